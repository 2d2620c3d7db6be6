/*
 * Turns a calc::Report into the A4 memorial de cálculo PDF. ReportHtml writes the body as Qt rich
 * text, and RenderReportPdf lays it out in a QTextDocument sized to the page body. KeepTogether
 * then moves page breaks, and only after that is the page count taken, because every band prints
 * "Página N de M". The text pages are painted slice by slice under the header and footer, followed
 * by the drawing pages. WriteReportPdf renders into memory and passes the finished bytes to
 * WriteFileAtomically.
 */
#include "ui/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <string_view>

#include "ui/atomic_file.h"

#include "ui/report_drawing.h"

namespace ui {

namespace {

constexpr int kResolution = 300;  // dots per inch of the layout; the text stays vector
constexpr double kBodyPoints = 9;
constexpr double kBandPoints = 7.5;
// KeepTogether finds the closing paragraph by this prefix, so ReportHtml must keep it as the first
// text of that block.
const QString kClosingDate = QStringLiteral("Data: ");

// Escaped so that a label holding "<" or "&" shows literally instead of being read as markup.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QFont Face(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString TableHtml(const calc::ReportTable& table) {
    // With formulas the table has three columns (30/50/20 %), without them two (60/40 %), so every
    // row matches its header.
    const bool formulas = table.HasFormulas();
    // Rows ruled by a thin line under each, the header shaded; repeated on
    // every page the table runs over.
    const QString cell =
        QStringLiteral("<td%1 style=\"border-bottom: 1px solid #b0b0b0;\">%2</td>");
    QString html;
    if (!table.caption.empty()) html += QStringLiteral("<h3>%1</h3>").arg(Html(table.caption));
    html += QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" "
        "style=\"border-collapse: collapse;\">"
        "<thead><tr style=\"background-color: #e4e4e4;\">");
    html += formulas ? QStringLiteral(
                           "<th width=\"30%\" align=\"left\">Grandeza</th>"
                           "<th width=\"50%\" align=\"left\">Fórmula</th>"
                           "<th width=\"20%\" align=\"right\">Valor</th>")
                     : QStringLiteral(
                           "<th width=\"60%\" align=\"left\">Dado</th>"
                           "<th width=\"40%\" align=\"right\">Valor</th>");
    html += QStringLiteral("</tr></thead>");
    for (const calc::ReportRow& row : table.rows) {
        // The empty first argument leaves the cell without an align attribute; only the value cell
        // is right-aligned.
        html += QStringLiteral("<tr>") + cell.arg(QString(), Html(row.label));
        if (formulas) html += cell.arg(QString(), Html(row.formula));
        html +=
            cell.arg(QStringLiteral(" align=\"right\""), Html(row.value)) + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Moves to the next page a heading that would end a page without what it
// heads, and the closing date without its signature line.
void KeepTogether(QTextDocument& document, double pageHeight) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Used to turn the point allowances below into device pixels.
    const double point = kResolution / 72.0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        const bool closing = block.text().startsWith(kClosingDate);
        if (level == 0 && !closing) continue;
        const double top = layout->blockBoundingRect(block).top();
        // The closing date needs everything from itself to the end of the document, the signature
        // included. A level 1 or 2 heading needs 90 pt (375 px) and a deeper one 60 pt (250 px).
        const double need =
            closing ? layout->documentSize().height() - top : (level <= 2 ? 90 : 60) * point;
        // Example: with a 3000 px body, a block at top 5200 is on the second page, which ends at
        // 6000. That leaves 800 px, so a heading needing 375 px stays where it is.
        const double pageEnd = (std::floor(top / pageHeight) + 1) * pageHeight;
        if (pageEnd - top >= need) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Header and footer of one page, in the margins left by the body.
void DrawBands(QPainter& painter, const QRectF& page, double band, int number, int count,
               const QDate& issued, const QString& family) {
    painter.save();
    painter.setFont(Face(family, kBandPoints));
    painter.setPen(QColor(80, 80, 80));
    // Each band uses only 0.6 of the margin it sits in, leaving a gap between the rule and the
    // body.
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
    // Width 0 makes a cosmetic pen, one device pixel wide.
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.drawLine(QLineF(header.bottomLeft(), header.bottomRight()));
    painter.drawLine(QLineF(footer.topLeft(), footer.topRight()));
    painter.restore();
}

}  // namespace

QString ReportHtml(const calc::Report& report, const QDate& issued) {
    QString html = QStringLiteral(
        "<html><head><style>"
        "h2 { font-size: 11.5pt; margin-top: 16px; margin-bottom: 4px; }"
        "h3 { font-size: 9.5pt; margin-top: 8px; margin-bottom: 3px; }"
        "p { margin-top: 3px; margin-bottom: 3px; }"
        "</style></head><body>");
    html += QStringLiteral(
                "<p align=\"center\" style=\"font-size: 13pt; font-weight: bold; "
                "margin-bottom: 12px;\">%1</p>")
                .arg(Html(report.title));
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"5\">");
    // What was typed follows its label (and wraps within its cell); an item
    // left empty keeps a rule to fill in by hand.
    for (const calc::FormLine& line : report.formLines) {
        // An empty value gets a ruled cell so it can be filled in by hand.
        html += line.value.empty()
                    ? QStringLiteral(
                          "<tr><td width=\"22%\">%1</td><td style=\"border-bottom: 1px solid "
                          "#000000;\">&nbsp;</td></tr>")
                          .arg(Html(line.label))
                    : QStringLiteral("<tr><td width=\"22%\">%1</td><td>%2</td></tr>")
                          .arg(Html(line.label), Html(line.value));
    }
    html += QStringLiteral("</table>");
    for (const calc::ReportSection& section : report.sections) {
        html += QStringLiteral("<h2>%1</h2>").arg(Html(section.title));
        for (const calc::ReportTable& table : section.tables) html += TableHtml(table);
        for (const std::string& note : section.notes)
            html += QStringLiteral("<p>%1</p>").arg(Html(note));
    }
    // The closing date paragraph starts with kClosingDate, which is how KeepTogether finds it.
    html += QStringLiteral("<p style=\"margin-top: 28px;\">%1%2</p>")
                .arg(kClosingDate, DateText(issued));
    html += QStringLiteral(
                "<table align=\"center\" width=\"55%\" cellspacing=\"0\" cellpadding=\"4\" "
                "style=\"margin-top: 48px;\"><tr><td align=\"center\" "
                "style=\"border-top: 1px solid #000000;\">%1</td></tr></table>")
                .arg(Html(report.signature));
    return html + QStringLiteral("</body></html>");
}

void RenderReportPdf(const calc::Report& report, const QDate& issued, const QString& family,
                     QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(18, 12, 18, 12), QPageLayout::Millimeter);
    writer.setResolution(kResolution);
    writer.setTitle(
        QString::fromStdString(report.documentTitle.empty() ? report.title : report.documentTitle));
    writer.setCreator(QStringLiteral("VARNELO %1").arg(QStringLiteral(VARNELO_VERSION)));

    QTextDocument document;
    // The fonts are measured on the writer itself, so the layout's pixels are the PDF's pixels at
    // kResolution.
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(Face(family, kBodyPoints));
    document.setHtml(ReportHtml(report, issued));

    // The painter's origin is the top left of the printable area.
    const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(kResolution).size());
    // 0.35 inch is 105 px, taken from the top of the printable area and again from the bottom.
    const double band = kResolution * 0.35;  // inches of header and of footer
    const double bodyHeight = page.height() - 2 * band;
    // The document's page height equals the body height, so its pages and breaks match the slices
    // painted below.
    document.setPageSize(QSizeF(page.width(), bodyHeight));
    // Forced breaks can add pages, so this runs before pageCount is read.
    KeepTogether(document, bodyHeight);
    const int textPages = document.pageCount();
    const QRectF body(0, band, page.width(), bodyHeight);
    const calc::Drawings drawings = LayOutDrawingPages(report.drawing, body.size(), kResolution);
    // The drawing pages are counted too, so the total printed on the text pages is right.
    const int count = textPages + static_cast<int>(drawings.pages.size());

    QPainter painter(&writer);
    for (int index = 0; index < textPages; ++index) {
        // The writer starts on its first page, so a new page is opened only between pages.
        if (index > 0) writer.newPage();
        DrawBands(painter, page, band, index + 1, count, issued, family);
        painter.save();
        // Shifts slice `index` of the document up to just under the header. For index 1 the offset
        // is 105 − bodyHeight, so document y = bodyHeight lands at 105.
        painter.translate(0, band - index * bodyHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        // The clip is in document coordinates, applied after the translation, so lines of the next
        // slice are not painted into the footer.
        context.clip = QRectF(0, index * bodyHeight, page.width(), bodyHeight);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    for (int index = textPages; index < count; ++index) {
        writer.newPage();
        DrawBands(painter, page, band, index + 1, count, issued, family);
        // The drawing pages come after the text pages, so the drawing index is offset by
        // textPages.
        PaintDrawingPage(painter, drawings.pages[index - textPages], body, kResolution, family);
    }
    painter.end();
}

std::optional<QString> WriteReportPdf(const calc::Report& report, const QDate& issued,
                                      const QString& family, const QString& path) {
    // Rendering goes to memory, so the target file is touched only once the whole PDF exists.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    RenderReportPdf(report, issued, family, pdf);
    const QByteArray& bytes = pdf.data();
    // The absolute path is used for the write; the writer itself resolves links and puts its
    // temporary file in the target's folder.
    const auto error = WriteFileAtomically(
        QFileInfo(path).filesystemAbsoluteFilePath(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The reason is in Portuguese and is returned for the caller to show; std::nullopt means the
    // file was written.
    if (error) return QString::fromStdString(SaveFailureReason(*error));
    return std::nullopt;
}

}  // namespace ui
