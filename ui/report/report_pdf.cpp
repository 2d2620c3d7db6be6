#include "ui/report/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/report/pdf_text_layer.h"
#include "ui/report/report_annex.h"
#include "ui/report/report_drawing.h"
#include "ui/system/atomic_file.h"

namespace ui {

namespace {

constexpr int kResolution = 300;  // dots per inch of the layout; the text stays vector
constexpr double kBodyPoints = 9;
constexpr double kBandPoints = 7.5;
constexpr double kBandInches = 0.35;  // of header and of footer
const QMarginsF kMarginsMillimetres(18, 12, 18, 12);
const QString kClosingDate = QStringLiteral("Data: ");
constexpr const char* kAnnexChartCaption =
    "Custo por m² da alternativa mais econômica de cada divisão";
const QStringList kNotationTitles = {QStringLiteral("Símbolo"), QStringLiteral("Significado"),
                                     QStringLiteral("Unidade"), QStringLiteral("Campo na tela")};

// Layout lengths are in device pixels at kResolution.
constexpr double Points(double points) { return points * kResolution / 72.0; }
constexpr double kCellPadding = Points(2.5);  // above and below a row's texts
// Between the texts of neighbouring cells, with a margin over the 2 mm a
// reader needs to see two columns.
constexpr double kColumnGap = Points(2.5 / 25.4 * 72);
constexpr double kCellInset = kColumnGap / 2;
constexpr std::size_t kRowsKeptTogether = 3;  // at the end of a table
constexpr double kSectionPoints = 11.5;       // a section's heading, and the notation's

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QFont Face(const QString& family, double points, bool bold = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// A text laid out at a given width on the PDF's resolution, painted at any
// place later.
std::unique_ptr<QTextDocument> LaidOut(QPaintDevice& device, const QFont& font, double width) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&device);
    document->setDocumentMargin(0);
    document->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: 0px; }"));
    document->setDefaultFont(font);
    document->setTextWidth(width);
    return document;
}

// One piece of the body: never split across pages. A table row remembers
// its table's header, which is repeated on every page the table runs over.
struct Piece {
    std::vector<std::unique_ptr<QTextDocument>> cells;  // one for a text, one per column for a row
    std::vector<double> columnLefts;
    double cellTop = 0;  // of the texts within the piece
    double height = 0;
    double gapBefore = 0;       // dropped at the top of a page
    bool keepWithNext = false;  // a heading, a caption, a table's header
    bool framed = false;
    bool shaded = false;
    bool ruled = false;                 // a thin line under a table row
    std::optional<std::size_t> header;  // of a table row: its table's header piece
};

class Body {
  public:
    Body(QPaintDevice& device, const QString& family, double width)
        : device_(device), family_(family), width_(width) {}

    void Text(const QString& html, double gapBefore, bool keepWithNext = false,
              bool framed = false) {
        Piece piece;
        const double inset = framed ? Points(6) : 0;
        auto document = LaidOut(device_, Face(family_, kBodyPoints), width_ - 2 * inset);
        document->setHtml(html);
        piece.height = document->size().height() + 2 * inset;
        piece.columnLefts = {inset};
        piece.cellTop = inset;
        piece.cells.push_back(std::move(document));
        piece.gapBefore = gapBefore;
        piece.keepWithNext = keepWithNext;
        piece.framed = framed;
        pieces_.push_back(std::move(piece));
    }

    // A table under its header row: a data table's values line up on the
    // right, a list of words' last column on the left.
    // A row `bold` stands out, as the design's own among others.
    void Table(const QStringList& titles, const std::vector<double>& widths,
               const std::vector<QStringList>& rows, bool valuesRight,
               std::optional<std::size_t> bold = {}) {
        Piece header = Row(titles, widths, true, valuesRight);
        header.gapBefore = Points(2);
        header.keepWithNext = true;
        header.shaded = true;
        pieces_.push_back(std::move(header));
        const std::size_t headerIndex = pieces_.size() - 1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            Piece piece = Row(rows[r], widths, bold == r, valuesRight);
            piece.ruled = true;
            piece.header = headerIndex;
            // The last rows go together, so that a page never starts with
            // one or two rows of a table begun on the page before.
            piece.keepWithNext = r + 1 < rows.size() && r + kRowsKeptTogether >= rows.size();
            pieces_.push_back(std::move(piece));
        }
    }

    void Table(const calc::ReportTable& table) {
        const bool formulas = table.HasFormulas();
        const QStringList titles =
            formulas ? QStringList{QStringLiteral("Grandeza"), QStringLiteral("Fórmula"),
                                   QStringLiteral("Valor")}
                     : QStringList{QStringLiteral("Dado"), QStringLiteral("Valor")};
        std::vector<QStringList> rows;
        for (const calc::ReportRow& row : table.rows) {
            QStringList texts{QString::fromStdString(row.label)};
            if (formulas) texts << QString::fromStdString(row.formula);
            rows.push_back(texts << QString::fromStdString(row.value));
        }
        Table(titles, ReportColumnWidths(formulas), rows, true);
    }

    // Pieces placed on pages: the index of each and its top within the body.
    struct Placed {
        std::size_t piece;
        double top;
    };
    using Page = std::vector<Placed>;

    std::vector<Page> Paginate(double bodyHeight) {
        std::vector<Page> pages(1);
        double y = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& piece = pieces_[i];
            const double gap = y > 0 ? piece.gapBefore : 0;
            // A heading goes with what it heads, a header with its first row.
            double need = gap + piece.height;
            for (std::size_t k = i; k + 1 < pieces_.size() && pieces_[k].keepWithNext; ++k)
                need += pieces_[k + 1].gapBefore + pieces_[k + 1].height;
            if (y > 0 && y + need > bodyHeight) {
                pages.emplace_back();
                y = 0;
                // A row continuing its table on the new page comes under its header again.
                if (piece.header) {
                    pages.back().push_back({*piece.header, y});
                    y += pieces_[*piece.header].height;
                }
            }
            y += y > 0 ? piece.gapBefore : 0;
            pages.back().push_back({i, y});
            y += piece.height;
        }
        return pages;
    }

    void Paint(QPainter& painter, const Page& page) const {
        for (const Placed& placed : page) {
            const Piece& piece = pieces_[placed.piece];
            const QRectF area(0, placed.top, width_, piece.height);
            painter.save();
            if (piece.shaded) painter.fillRect(area, QColor(0xe4, 0xe4, 0xe4));
            painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), Points(0.5)));
            if (piece.ruled) painter.drawLine(area.bottomLeft(), area.bottomRight());
            painter.setPen(QPen(Qt::black, Points(0.75)));
            if (piece.framed) painter.drawRect(area);
            for (std::size_t c = 0; c < piece.cells.size(); ++c) {
                painter.save();
                painter.translate(piece.columnLefts[c], placed.top + piece.cellTop);
                piece.cells[c]->drawContents(&painter);
                painter.restore();
            }
            painter.restore();
        }
    }

  private:
    Piece Row(const QStringList& texts, const std::vector<double>& widths, bool bold,
              bool valuesRight) {
        Piece piece;
        piece.cellTop = kCellPadding;
        double left = 0;
        for (qsizetype c = 0; c < texts.size(); ++c) {
            const double width = widths[static_cast<std::size_t>(c)] * width_;
            auto cell = LaidOut(device_, Face(family_, kBodyPoints, bold), width - 2 * kCellInset);
            // Values line up on the right, words on the left.
            QTextOption option = cell->defaultTextOption();
            option.setAlignment(valuesRight && c + 1 == texts.size() ? Qt::AlignRight
                                                                     : Qt::AlignLeft);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            cell->setDefaultTextOption(option);
            cell->setPlainText(texts[c]);
            piece.height = std::max(piece.height, cell->size().height() + 2 * kCellPadding);
            piece.columnLefts.push_back(left + kCellInset);
            piece.cells.push_back(std::move(cell));
            left += width;
        }
        return piece;
    }

    QPaintDevice& device_;
    QString family_;
    double width_;
    std::vector<Piece> pieces_;
};

// Header and footer of one page, in the margins left by the body.
void DrawBands(QPainter& painter, const QRectF& page, double band, int number, int count,
               const QDate& issued, const QString& family) {
    painter.save();
    painter.setFont(Face(family, kBandPoints));
    painter.setPen(QColor(80, 80, 80));
    const QRectF header(page.left(), page.top(), page.width(), band * 0.6);
    const QRectF footer(page.left(), page.bottom() - band * 0.6, page.width(), band * 0.6);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("VARNELO — Memorial de cálculo"));
    painter.drawText(header, Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("Emitido em %1").arg(DateText(issued)));
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("VARNELO versão %1").arg(QStringLiteral(VARNELO_VERSION)));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Página %1 de %2").arg(number).arg(count));
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.drawLine(QLineF(header.bottomLeft(), header.bottomRight()));
    painter.drawLine(QLineF(footer.topLeft(), footer.topRight()));
    painter.restore();
}

QString IdentificationHtml(const calc::Report& report) {
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"5\">");
    // What was typed follows its label (and wraps within its cell); an item
    // left empty keeps a rule to fill in by hand.
    for (const calc::FormLine& line : report.formLines) {
        html += line.value.empty()
                    ? QStringLiteral(
                          "<tr><td width=\"22%\">%1</td><td style=\"border-bottom: 1px solid "
                          "#000000;\">&nbsp;</td></tr>")
                          .arg(Html(line.label))
                    : QStringLiteral("<tr><td width=\"22%\">%1</td><td>%2</td></tr>")
                          .arg(Html(line.label), Html(line.value));
    }
    return html + QStringLiteral("</table>");
}

QString ConclusionHtml(const calc::Report& report) {
    QString html = QStringLiteral("<p style=\"font-weight: bold;\">Conclusão</p>");
    for (const std::string& line : report.conclusion)
        html += QStringLiteral("<p style=\"margin-top: 3px; font-weight: bold;\">%1</p>")
                    .arg(Html(line));
    return html;
}

QString HeadingHtml(const std::string& text, double points) {
    return QStringLiteral("<p style=\"font-size: %1pt; font-weight: bold;\">%2</p>")
        .arg(points)
        .arg(Html(text));
}

// The document as pieces in reading order, laid out at the body's width;
// the drawings and the closing follow on pages of their own.
void Compose(Body& body, const calc::Report& report) {
    body.Text(QStringLiteral("<p align=\"center\" style=\"font-size: 13pt; font-weight: bold;\">"
                             "%1</p>")
                  .arg(Html(report.title)),
              0);
    body.Text(IdentificationHtml(report), Points(8));
    body.Text(ConclusionHtml(report), Points(10), false, true);
    if (!report.notation.empty()) {
        body.Text(HeadingHtml(std::string(calc::kNotationTitle), kSectionPoints), Points(14), true);
        std::vector<QStringList> rows;
        for (const calc::NotationEntry& entry : report.notation)
            rows.push_back(
                {QString::fromStdString(entry.symbol), QString::fromStdString(entry.meaning),
                 QString::fromStdString(entry.unit), QString::fromStdString(entry.shownIn)});
        body.Table(kNotationTitles, NotationColumnWidths(), rows, false);
    }
    for (const calc::ReportSection& section : report.sections) {
        body.Text(HeadingHtml(section.title, kSectionPoints), Points(14), true);
        for (const calc::ReportTable& table : section.tables) {
            if (!table.caption.empty()) body.Text(HeadingHtml(table.caption, 9.5), Points(6), true);
            body.Table(table);
        }
        for (const std::string& note : section.notes)
            body.Text(QStringLiteral("<p>%1</p>").arg(Html(note)), Points(4));
    }
}

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

void AnnexTable(Body& body, const calc::StudyAnnexTable& table, const std::vector<double>& widths) {
    std::vector<QStringList> rows;
    for (const std::vector<std::string>& row : table.rows) rows.push_back(Texts(row));
    body.Table(Texts(table.titles), widths, rows, true, table.marked);
}

// The study's annex, read after the signed page as a document of its own.
void ComposeAnnex(Body& body, const calc::StudyAnnex& annex) {
    body.Text(QStringLiteral("<p align=\"center\" style=\"font-size: 13pt; font-weight: bold;\">"
                             "%1</p>")
                  .arg(Html(annex.title)),
              0);
    body.Text(HeadingHtml("Critérios e preços", kSectionPoints), Points(14), true);
    std::vector<QStringList> criteria;
    for (const calc::ReportRow& row : annex.criteria)
        criteria.push_back({QString::fromStdString(row.label), QString::fromStdString(row.value)});
    body.Table({QStringLiteral("Dado"), QStringLiteral("Valor")}, ReportColumnWidths(false),
               criteria, true);
    body.Text(HeadingHtml("Alternativas testadas", kSectionPoints), Points(14), true);
    body.Text(QStringLiteral("<p>%1</p>").arg(Html(annex.counts)), Points(4));
    body.Text(HeadingHtml("As mais econômicas", kSectionPoints), Points(14), true);
    AnnexTable(body, annex.alternatives,
               {0.06, 0.10, 0.12, 0.08, 0.10, 0.06, 0.07, 0.15, 0.12, 0.14});
    body.Text(HeadingHtml("Quantidades e custos", 9.5), Points(10), true);
    AnnexTable(body, annex.costs, {0.06, 0.13, 0.13, 0.12, 0.15, 0.14, 0.13, 0.14});
    body.Text(HeadingHtml("Conciliação com o orçamento", 9.5), Points(10), true);
    body.Table(calc::ReportTable{{}, annex.reconciliation});
    for (const std::string& note : annex.notes)
        body.Text(QStringLiteral("<p>%1</p>").arg(Html(note)), Points(4));
}

// The annex's chart fills the top of a page of its own under its caption.
void PaintAnnexChartPage(QPainter& painter, const calc::StudyAnnex& annex, const QRectF& body,
                         const QString& family) {
    auto caption = LaidOut(*painter.device(), Face(family, kBodyPoints), body.width());
    caption->setHtml(HeadingHtml(kAnnexChartCaption, kSectionPoints));
    painter.save();
    painter.translate(body.topLeft());
    caption->drawContents(&painter);
    painter.restore();
    const double top = caption->size().height() + Points(8);
    PaintAnnexChart(painter, annex.chart,
                    QRectF(body.left(), body.top() + top, body.width(), body.width() * 0.75),
                    kResolution, family);
}

// The date and, centred under a line to sign on, who signs and the registration.
std::unique_ptr<QTextDocument> Closing(QPaintDevice& device, const calc::Report& report,
                                       const QDate& issued, const QString& family, double width) {
    QString signature;
    for (const std::string& line : report.signature)
        signature += (signature.isEmpty() ? QString() : QStringLiteral("<br>")) + Html(line);
    // Whoever is handed a failing design to sign reads so where the pen goes.
    const QString warning =
        report.signatureWarning.empty()
            ? QString()
            : QStringLiteral("<p style=\"margin-top: 12px; font-weight: bold;\">%1</p>")
                  .arg(Html(report.signatureWarning));
    auto closing = LaidOut(device, Face(family, kBodyPoints), width);
    closing->setHtml(
        QStringLiteral("<p>%1%2</p>%4<table align=\"center\" width=\"55%\" cellspacing=\"0\" "
                       "cellpadding=\"4\" style=\"margin-top: 48px;\"><tr><td "
                       "align=\"center\" style=\"border-top: 1px solid #000000;\">%3"
                       "</td></tr></table>")
            .arg(kClosingDate, DateText(issued), signature, warning));
    return closing;
}

// The closing where the drawings left room for it, `top` millimetres into
// the body; one too high for what is left of the page is cut at the body's end.
void PaintClosing(QPainter& painter, QTextDocument& closing, const QRectF& body, double top) {
    painter.save();
    painter.setClipRect(body);
    painter.translate(0, body.top() + top * kResolution / 25.4);
    closing.drawContents(&painter);
    painter.restore();
}

}  // namespace

std::vector<double> ReportColumnWidths(bool formulas) {
    // The value column holds the mesh advice in two lines; the label column
    // the longest check's label in one.
    return formulas ? std::vector<double>{0.31, 0.47, 0.22} : std::vector<double>{0.60, 0.40};
}

std::vector<double> NotationColumnWidths() { return {0.14, 0.37, 0.11, 0.38}; }

ReportPageGeometry ReportGeometry() {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMillimetres,
                             QPageLayout::Millimeter);
    const QRectF paper = layout.fullRectPoints();
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    const double band = kBandInches * 72;
    return {paper, QRectF(printable.left(), printable.top() + band, printable.width(),
                          printable.height() - 2 * band)};
}

RenderedReport RenderReportPdf(const calc::Report& report, const QDate& issued,
                               const QString& family, QIODevice& device,
                               const std::optional<PdfAttachment>& attachment,
                               const std::optional<calc::StudyAnnex>& annex) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(kMarginsMillimetres, QPageLayout::Millimeter);
    writer.setResolution(kResolution);
    writer.setTitle(
        QString::fromStdString(report.documentTitle.empty() ? report.title : report.documentTitle));
    writer.setCreator(QStringLiteral("VARNELO %1").arg(QStringLiteral(VARNELO_VERSION)));
    if (attachment)
        writer.addFileAttachment(attachment->name, attachment->data, attachment->mimeType);

    // The painter's origin is the top left of the printable area.
    const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(kResolution).size());
    const double band = kResolution * kBandInches;
    const double bodyHeight = page.height() - 2 * band;
    Body body(writer, family, page.width());
    Compose(body, report);
    const std::vector<Body::Page> pages = body.Paginate(bodyHeight);
    const int textPages = static_cast<int>(pages.size());
    const QRectF bodyRect(0, band, page.width(), bodyHeight);
    const std::unique_ptr<QTextDocument> closing =
        Closing(writer, report, issued, family, page.width());
    const calc::Drawings drawings =
        LayOutDrawingPages(report.drawing, calc::FailingVerdict(report), writer, bodyRect.size(),
                           closing->size().height(), family);
    Body annexBody(writer, family, page.width());
    if (annex) ComposeAnnex(annexBody, *annex);
    const std::vector<Body::Page> annexPages =
        annex ? annexBody.Paginate(bodyHeight) : std::vector<Body::Page>{};
    const int signedPage = textPages + static_cast<int>(drawings.pages.size());
    // Every page the document has, for "Página N de M": the chart takes one.
    const int count = signedPage + (annex ? static_cast<int>(annexPages.size()) + 1 : 0);

    QPainter painter(&writer);
    for (int index = 0; index < textPages; ++index) {
        if (index > 0) writer.newPage();
        DrawBands(painter, page, band, index + 1, count, issued, family);
        painter.save();
        painter.translate(0, band);
        painter.setClipRect(QRectF(0, 0, page.width(), bodyHeight));
        body.Paint(painter, pages[static_cast<std::size_t>(index)]);
        painter.restore();
    }
    for (int index = textPages; index < signedPage; ++index) {
        writer.newPage();
        DrawBands(painter, page, band, index + 1, count, issued, family);
        PaintDrawingPage(painter, drawings.pages[index - textPages], bodyRect, kResolution, family);
    }
    PaintClosing(painter, *closing, bodyRect, drawings.closingTop);
    for (std::size_t index = 0; index < annexPages.size(); ++index) {
        writer.newPage();
        DrawBands(painter, page, band, signedPage + static_cast<int>(index) + 1, count, issued,
                  family);
        painter.save();
        painter.translate(0, band);
        painter.setClipRect(QRectF(0, 0, page.width(), bodyHeight));
        annexBody.Paint(painter, annexPages[index]);
        painter.restore();
    }
    if (annex) {
        writer.newPage();
        DrawBands(painter, page, band, count, count, issued, family);
        PaintAnnexChartPage(painter, *annex, bodyRect, family);
    }
    painter.end();
    return {textPages, drawings, annex ? static_cast<int>(annexPages.size()) + 1 : 0};
}

std::optional<QString> WriteReportPdf(const calc::Report& report, const QDate& issued,
                                      const QString& family, const QString& path,
                                      const std::optional<PdfAttachment>& attachment,
                                      const std::optional<calc::StudyAnnex>& annex) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    RenderReportPdf(report, issued, family, pdf, attachment, annex);
    // Text copied from the memorial reads as it is printed.
    const std::string bytes = MendTextLayer(pdf.data().toStdString());
    const auto error = WriteFileAtomically(QFileInfo(path).filesystemAbsoluteFilePath(), bytes);
    if (error) return QString::fromStdString(SaveFailureReason(*error));
    return std::nullopt;
}

}  // namespace ui
