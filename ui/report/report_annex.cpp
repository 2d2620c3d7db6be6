#include "ui/report/report_annex.h"

#include "ui/project/project_document.h"
#include "ui/report/report_drawing.h"

namespace ui {

std::optional<calc::StudyAnnex> DesignStudyAnnex(WindowManager& windows) {
    const ProjectDocument& document = ProjectDocument::Of(windows);
    if (!document.study() || !document.applied()) return std::nullopt;
    return calc::BuildStudyAnnex(windows.Fields(), calc::StudyTextsNamed(*document.study()),
                                 *document.applied());
}

void PaintAnnexChart(QPainter& painter, const calc::ChartInputs& chart, const QRectF& area,
                     double resolution, const QString& family) {
    const double millimetres = 25.4 / resolution;
    const calc::DrawingShapes shapes =
        calc::LayOutChart(chart, area.width() * millimetres, area.height() * millimetres,
                          DrawingTextMeasure(family, *painter.device()));
    PaintDrawingPage(painter, shapes, area, resolution, family);
}

}  // namespace ui
