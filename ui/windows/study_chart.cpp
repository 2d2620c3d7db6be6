#include "ui/windows/study_chart.h"

#include <QPainter>

#include "ui/framework/form.h"
#include "ui/report/report_drawing.h"

namespace ui {

StudyChart::StudyChart(QWidget* parent) : QWidget(parent) {
    inputs_.calculated = false;  // until the first study
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void StudyChart::SetInputs(calc::ChartInputs inputs) {
    inputs_ = std::move(inputs);
    update();
}

void StudyChart::paintEvent(QPaintEvent*) {
    // Laid out at the window's design size and drawn at its scale, like the
    // window's other texts: the chart's texts keep their room on a small screen.
    const auto* form = qobject_cast<const Form*>(window());
    const double factor = form ? form->scale().factor() : 1;
    const QSizeF design = QSizeF(size()) / factor;
    const double millimetres = 25.4 / logicalDpiX();
    const QString family = font().family();
    shapes_ = calc::LayOutChart(inputs_, design.width() * millimetres,
                                design.height() * millimetres, DrawingTextMeasure(family, *this));
    QPainter painter(this);
    painter.scale(factor, factor);
    PaintDrawingPage(painter, shapes_, QRectF(QPointF(), design), logicalDpiX(), family);
    painter.resetTransform();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui
