/*
 * Decides whether the memorial carries the alternatives-study annex, and paints that annex's
 * chart. DesignStudyAnnex and MissingAnnexNote both read the study and the applied row that the
 * project document keeps, and both give nothing when either is absent. The first rebuilds the
 * annex from the windows' fields. The second explains why the annex is absent, naming the first
 * field changed since the row was applied. PaintAnnexChart lays the chart out in millimetres, then
 * paints it in device pixels.
 */
#include "ui/report/report_annex.h"

#include "calc/failure.h"

#include "ui/project/project_document.h"
#include "ui/report/report_drawing.h"

namespace ui {

std::optional<calc::StudyAnnex> DesignStudyAnnex(WindowManager& windows) {
    const ProjectDocument& document = ProjectDocument::Of(windows);
    if (!document.study() || !document.applied()) return std::nullopt;
    return calc::BuildStudyAnnex(windows.Fields(), calc::StudyTextsNamed(*document.study()),
                                 *document.applied());
}

std::optional<QString> MissingAnnexNote(WindowManager& windows) {
    const ProjectDocument& document = ProjectDocument::Of(windows);
    if (!document.study() || !document.applied()) return std::nullopt;
    const auto change = calc::FirstChangeSinceApplied(
        windows.Fields(), calc::StudyTextsNamed(*document.study()), *document.applied());
    // No field differs from the applied row's texts, so the edits are not the cause; the note
    // blames the study that is run again instead.
    if (!change) {
        return QStringLiteral(
            "Sem o anexo do estudo de alternativas: as janelas ainda têm os textos da alternativa "
            "aplicada, mas o estudo guardado, refeito com a carga e o solo de agora, não a dá "
            "mais (a carga, o solo ou uma entrada do estudo mudou depois de APLICAR).");
    }
    const Form* form = windows.Find(change->field.window);
    // A window or control that is not found gives a null design, and the caption then falls back
    // to the raw field name.
    const Control* design = form ? form->controlDesign(change->field.name) : nullptr;
    const std::string name(change->field.name);
    // The caption prefers shownAs, then accessibleName, then the field name.
    const QString caption =
        QString::fromUtf8(design && design->shownAs          ? design->shownAs
                          : design && design->accessibleName ? design->accessibleName
                                                             : name.c_str());
    return QStringLiteral(
               "Sem o anexo do estudo de alternativas: o projeto mudou depois de "
               "APLICAR. Primeiro campo alterado: %1 (%2), %3 em vez de %4.")
        .arg(caption, QString::fromStdString(name),
             QString::fromStdString(calc::QuotedText(change->now)),
             QString::fromStdString(calc::QuotedText(change->applied)));
}

void PaintAnnexChart(QPainter& painter, const calc::ChartInputs& chart, const QRectF& area,
                     double resolution, const QString& family) {
    // Millimetres per device pixel. At 300 dots per inch this is 25.4 / 300 ≈ 0.0847, so an area
    // 1200 pixels wide is laid out as about 101.6 mm.
    const double millimetres = 25.4 / resolution;
    const calc::DrawingShapes shapes =
        calc::LayOutChart(chart, area.width() * millimetres, area.height() * millimetres,
                          DrawingTextMeasure(family, *painter.device()));
    PaintDrawingPage(painter, shapes, area, resolution, family);
}

}  // namespace ui
