// The memorial's annex on the alternatives study: whether the design on the
// windows carries one, and its chart painted on the page.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>

#include "calc/report_annex.h"
#include "ui/framework/window_manager.h"

namespace ui {

// The annex of the design the windows hold: the study it keeps run again,
// when the windows still hold every text of the row it applied.
std::optional<calc::StudyAnnex> DesignStudyAnnex(WindowManager& windows);

// Why the design on the windows goes without the annex (DesignStudyAnnex
// gave none) although a study row was applied: the design changed since
// APLICAR (the first field changed, by its caption, and its texts now and
// then), or the study kept no longer gives that row. Nothing when no row
// was applied.
std::optional<QString> MissingAnnexNote(WindowManager& windows);

// The chart laid out for `area`, pixels of the painter's device at
// `resolution` dots per inch, and painted there in the font family given.
void PaintAnnexChart(QPainter& painter, const calc::ChartInputs& chart, const QRectF& area,
                     double resolution, const QString& family);

}  // namespace ui
