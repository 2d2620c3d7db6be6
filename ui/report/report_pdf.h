// The memorial de cálculo as an A4 PDF: the content built by calc/report,
// each piece (a paragraph, a table row) laid out with QTextDocument, placed
// on pages whole (ui/report/report_body), and painted on a QPdfWriter with a
// header (the obra, date of issue) and a footer (version, "Página N de M"),
// then the pages of drawings (ui/report/report_drawing), the last of which
// ends with the closing (ui/report/report_closing): the pages that follow the
// signature named, the date and the signature; after it only the annex on the
// alternatives study, on pages of its own.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "calc/drawing/drawing.h"
#include "calc/report.h"
#include "calc/report_annex.h"

namespace ui {

// Where things are on a page, in points from the paper's top left: the
// body lies between the header and footer bands.
struct ReportPageGeometry {
    QRectF paper;
    QRectF body;
};
ReportPageGeometry ReportGeometry();

// The share of the body's width each column of a table takes: label,
// formula and value, or label and value for a table of data.
std::vector<double> ReportColumnWidths(bool formulas);
// Likewise for the notation: symbol, meaning, unit and the box on screen.
std::vector<double> NotationColumnWidths();

// A file carried inside the document, which PDF readers list as attached.
struct PdfAttachment {
    QString name;
    QByteArray data;
    QString mimeType;
};

// What went where: the pages of text before the drawings, the drawings as
// laid out in millimetres of the page body, and the annex's pages.
struct RenderedReport {
    int textPages = 0;
    calc::Drawings drawings;
    int annexPages = 0;
};

// Paints the whole document into `device`, which must be open for writing,
// in the font family given (the windows' own), with the attachment and the
// study's annex if any.
RenderedReport RenderReportPdf(const calc::Report& report, const QDate& issued,
                               const QString& family, QIODevice& device,
                               const std::optional<PdfAttachment>& attachment = {},
                               const std::optional<calc::StudyAnnex>& annex = {});

// Writes the PDF to `path` whole or not at all: an existing file there is
// replaced only by a complete one. On failure, the reason in Portuguese.
std::optional<QString> WriteReportPdf(const calc::Report& report, const QDate& issued,
                                      const QString& family, const QString& path,
                                      const std::optional<PdfAttachment>& attachment = {},
                                      const std::optional<calc::StudyAnnex>& annex = {});

}  // namespace ui
