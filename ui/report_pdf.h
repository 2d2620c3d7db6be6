// The memorial de cálculo as an A4 PDF: the content built by calc/report,
// laid out with QTextDocument and painted page by page on a QPdfWriter with
// a header (date of issue) and a footer (version, "Página N de M"), then the
// pages of drawings (ui/report_drawing).
#pragma once

#include <QDate>
#include <QIODevice>
#include <QString>
#include <optional>

#include "calc/report.h"

namespace ui {

// The document body as Qt rich text; the page header and footer are not in it.
QString ReportHtml(const calc::Report& report, const QDate& issued);

// Paints the whole document into `device`, which must be open for writing,
// in the font family given (the windows' own).
void RenderReportPdf(const calc::Report& report, const QDate& issued, const QString& family,
                     QIODevice& device);

// Writes the PDF to `path` whole or not at all: an existing file there is
// replaced only by a complete one. On failure, the reason in Portuguese.
std::optional<QString> WriteReportPdf(const calc::Report& report, const QDate& issued,
                                      const QString& family, const QString& path);

}  // namespace ui
