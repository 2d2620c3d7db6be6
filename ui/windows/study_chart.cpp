#include "ui/windows/study_chart.h"

#include <QPainter>

#include "ui/report/report_drawing.h"

namespace ui {

StudyChart::StudyChart(QWidget* parent) : QWidget(parent) {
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
    const double millimetres = 25.4 / logicalDpiX();
    const QString family = font().family();
    shapes_ = calc::LayOutChart(inputs_, width() * millimetres, height() * millimetres,
                                DrawingTextMeasure(family, *this));
    QPainter painter(this);
    PaintDrawingPage(painter, shapes_, QRectF(rect()), logicalDpiX(), family);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui
