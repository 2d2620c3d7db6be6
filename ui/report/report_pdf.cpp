/*
 * Builds the whole memorial as a PDF on a QPdfWriter. The report is composed into a Body as HTML
 * pieces and paginated to the body's height, and the optional annex likewise into a second Body.
 * The drawings are laid out to leave room for the closing on their last page. The closing names
 * the annex pages, whose numbers depend on how many drawing pages there are, and the drawings
 * depend on the closing's height, so the two are computed again together a few times. Pages are
 * then painted in order (text, drawings with the closing, annex text, annex chart), each with its
 * header and footer bands. WriteReportPdf renders into memory, mends the text layer and writes the
 * file in one step.
 */
#include "ui/report/report_pdf.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/report/pdf_text_layer.h"
#include "ui/report/report_annex.h"
#include "ui/report/report_body.h"
#include "ui/report/report_closing.h"
#include "ui/report/report_drawing.h"
#include "ui/system/atomic_file.h"

namespace ui {

namespace {

using report_detail::Body;
using report_detail::Face;
using report_detail::Html;
using report_detail::kBodyPoints;
using report_detail::kResolution;
using report_detail::LaidOut;
using report_detail::Points;

// One band is 0.35 × 72 = 25.2 points, or kResolution × 0.35 pixels on the writer.
constexpr double kBandInches = 0.35;  // of header and of footer
// Left, top, right and bottom in millimetres, given both to the writer and to ReportGeometry, so
// the geometry that ReportGeometry reports matches the pages that are painted.
const QMarginsF kMarginsMillimetres(18, 12, 18, 12);
constexpr const char* kAnnexChartCaption =
    "Custo por m² da alternativa mais econômica de cada divisão";
const QStringList kNotationTitles = {QStringLiteral("Símbolo"), QStringLiteral("Significado"),
                                     QStringLiteral("Unidade"), QStringLiteral("Campo na tela")};
constexpr double kSectionPoints = 11.5;  // a section's heading, and the notation's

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

// Each part's heading, then its paragraphs in order; an empty heading still adds an empty bold
// paragraph.
void Paragraphs(Body& body, const std::vector<calc::ReportParagraphs>& parts) {
    for (const calc::ReportParagraphs& part : parts) {
        body.Text(HeadingHtml(part.heading, 9.5), Points(6), true);
        for (const std::string& paragraph : part.paragraphs)
            body.Text(QStringLiteral("<p>%1</p>").arg(Html(paragraph)), Points(4));
    }
}

// The document as pieces in reading order, laid out at the body's width;
// the drawings and the closing follow on pages of their own.
void Compose(Body& body, const calc::Report& report) {
    // Reading order: title, identification, conclusion, then the summary and the notation only
    // when they have rows, then for each section its opening, captioned tables, notes and closing.
    body.Text(QStringLiteral("<p align=\"center\" style=\"font-size: 13pt; font-weight: bold;\">"
                             "%1</p>")
                  .arg(Html(report.title)),
              0);
    body.Text(IdentificationHtml(report), Points(8));
    body.Text(ConclusionHtml(report), Points(10), false, true);
    if (!report.summary.empty()) {
        body.Text(HeadingHtml(std::string(calc::kSummaryTitle), 9.5), Points(8), true);
        // The summary goes in as a ReportTable with no caption, so Body lays it out like any other
        // table.
        body.Table(calc::ReportTable{{}, report.summary});
    }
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
        Paragraphs(body, section.opening);
        for (const calc::ReportTable& table : section.tables) {
            if (!table.caption.empty()) body.Text(HeadingHtml(table.caption, 9.5), Points(6), true);
            body.Table(table);
        }
        for (const std::string& note : section.notes)
            body.Text(QStringLiteral("<p>%1</p>").arg(Html(note)), Points(4));
        Paragraphs(body, section.closing);
    }
}

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

// Annex tables bring their own column titles and their marked set, and Body receives both with the
// rows.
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
    // The ten shares sum to 1.00, one per column of the alternatives table; the eight shares of
    // the costs table below also sum to 1.00.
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
    // The caption is laid out at the body's width; its height plus Points(8) is where the chart
    // starts, in a box as wide as the body and three quarters as high, e.g. 500 px wide gives 375
    // px high.
    auto caption = LaidOut(*painter.device(), Face(family, kBodyPoints), body.width());
    caption->setHtml(HeadingHtml(kAnnexChartCaption, kSectionPoints));
    painter.save();
    // The caption's document paints from its own origin, so the painter is moved to the body's
    // corner and then restored, because the chart takes page coordinates.
    painter.translate(body.topLeft());
    caption->drawContents(&painter);
    painter.restore();
    const double top = caption->size().height() + Points(8);
    PaintAnnexChart(painter, annex.chart,
                    QRectF(body.left(), body.top() + top, body.width(), body.width() * 0.75),
                    kResolution, family);
}

// The closing where the drawings left room for it, `top` millimetres into
// the body; one too high for what is left of the page is cut at the body's end.
void PaintClosing(QPainter& painter, QTextDocument& closing, const QRectF& body, double top) {
    painter.save();
    painter.setClipRect(body);
    // top is in millimetres; × kResolution / 25.4 turns it into pixels, e.g. 100 mm at 300 dpi is
    // about 1181 px below the body's top.
    painter.translate(0, body.top() + top * kResolution / 25.4);
    closing.drawContents(&painter);
    painter.restore();
}

}  // namespace

// Each list of shares sums to 1.00, as do the notation's 0.14 + 0.37 + 0.11 + 0.38.
std::vector<double> ReportColumnWidths(bool formulas) {
    // The value column holds the mesh advice in two lines; the label column
    // the longest check's label in one.
    return formulas ? std::vector<double>{0.31, 0.47, 0.22} : std::vector<double>{0.60, 0.40};
}

std::vector<double> NotationColumnWidths() { return {0.14, 0.37, 0.11, 0.38}; }

// Geometry in points, the unit of fullRectPoints and paintRect(Point): the body is the printable
// rectangle less 25.2 points at the top and at the bottom, from the same A4 portrait page and
// margins that the writer uses.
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
    // Band height in pixels; bodyHeight is what is left between the two bands, and both Bodies
    // paginate to it.
    const double band = kResolution * kBandInches;
    const double bodyHeight = page.height() - 2 * band;
    const QString work = QString::fromStdString(report_detail::WorkOf(report));
    // The Body lays its pieces out against the writer at the page's width, so the heights measured
    // here match what gets painted.
    Body body(writer, family, page.width());
    Compose(body, report);
    const std::vector<Body::Page> pages = body.Paginate(bodyHeight);
    const int textPages = static_cast<int>(pages.size());
    const QRectF bodyRect(0, band, page.width(), bodyHeight);
    Body annexBody(writer, family, page.width());
    if (annex) ComposeAnnex(annexBody, *annex);
    const std::vector<Body::Page> annexPages =
        annex ? annexBody.Paginate(bodyHeight) : std::vector<Body::Page>{};
    // The annex's pages are named before the signature, and the drawings
    // leave room for that line: laid out again until the numbers hold.
    const int annexCount = annex ? static_cast<int>(annexPages.size()) + 1 : 0;  // and the chart
    // following starts empty, so the first closing names no annex pages.
    std::optional<report_detail::FollowingPages> following;
    std::unique_ptr<QTextDocument> closing;
    calc::Drawings drawings;
    int signedPage = 0;
    // Each attempt builds the closing with the current annex page range, lays out the drawings to
    // leave its height free, and takes the last drawing page as the signed page. With no annex the
    // first attempt stands; otherwise the loop stops once the named range starts right after the
    // signed page, e.g. 5 text pages and 2 drawing pages give signed page 7, so an annex of 3
    // pages plus the chart is named as pages 8 to 11. At most four attempts are made.
    for (int attempt = 0; attempt < 4; ++attempt) {
        closing = report_detail::Closing(writer, report, issued, family, page.width(), following);
        drawings = LayOutDrawingPages(report.drawing, calc::FailingVerdict(report), writer,
                                      bodyRect.size(), closing->size().height(), family);
        signedPage = textPages + static_cast<int>(drawings.pages.size());
        if (!annex || (following && following->first == signedPage + 1)) break;
        following = {QString::fromStdString(annex->title), signedPage + 1, signedPage + annexCount};
    }
    // Every page the document has, for "Página N de M".
    const int count = signedPage + annexCount;
    QPainter painter(&writer);
    // Header and footer for page `number` of `count`, with the issue date and the obra.
    const auto bands = [&](int number) {
        report_detail::DrawBands(painter, page, band, number, count, issued, family, work);
    };

    // The first text page uses the page the writer opens with; each later one asks for a new page.
    // The body is shifted below the header and clipped to the body's height.
    for (int index = 0; index < textPages; ++index) {
        if (index > 0) writer.newPage();
        bands(index + 1);
        painter.save();
        painter.translate(0, band);
        painter.setClipRect(QRectF(0, 0, page.width(), bodyHeight));
        body.Paint(painter, pages[static_cast<std::size_t>(index)]);
        painter.restore();
    }
    // Drawing pages are numbered straight after the text pages.
    for (int index = textPages; index < signedPage; ++index) {
        writer.newPage();
        bands(index + 1);
        PaintDrawingPage(painter, drawings.pages[index - textPages], bodyRect, kResolution, family);
    }
    // The closing goes on the page opened last, which is the last drawing page, or the last text
    // page when there are no drawing pages, at closingTop millimetres into the body.
    PaintClosing(painter, *closing, bodyRect, drawings.closingTop);
    // Annex pages are numbered from the page after the signed one, matching the range the closing
    // names when the loop above settled.
    for (std::size_t index = 0; index < annexPages.size(); ++index) {
        writer.newPage();
        bands(signedPage + static_cast<int>(index) + 1);
        painter.save();
        painter.translate(0, band);
        painter.setClipRect(QRectF(0, 0, page.width(), bodyHeight));
        annexBody.Paint(painter, annexPages[index]);
        painter.restore();
    }
    // The chart takes the final page, whose number is count.
    if (annex) {
        writer.newPage();
        bands(count);
        PaintAnnexChartPage(painter, *annex, bodyRect, family);
    }
    // Ending the painter completes the PDF in the device.
    painter.end();
    // annexPages in the result includes the chart page.
    return {textPages, drawings, annexCount};
}

std::optional<QString> WriteReportPdf(const calc::Report& report, const QDate& issued,
                                      const QString& family, const QString& path,
                                      const std::optional<PdfAttachment>& attachment,
                                      const std::optional<calc::StudyAnnex>& annex) {
    // The document is built in memory, so nothing is written at path until the whole PDF and its
    // mended text layer exist; only the bytes are used from the render.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    RenderReportPdf(report, issued, family, pdf, attachment, annex);
    // Text copied from the memorial reads as it is printed.
    const std::string bytes = MendTextLayer(pdf.data().toStdString());
    // A failed write yields SaveFailureReason's text; nullopt tells the caller the file was saved.
    const auto error = WriteFileAtomically(QFileInfo(path).filesystemAbsoluteFilePath(), bytes);
    if (error) return QString::fromStdString(SaveFailureReason(*error));
    return std::nullopt;
}

}  // namespace ui
