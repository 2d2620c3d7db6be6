// GRAFICO: the study's chart, laid out by calc/drawing/chart and painted by
// the memorial's own painter.
#pragma once

#include <QWidget>

#include "calc/drawing/chart.h"

namespace ui {

class StudyChart : public QWidget {
    Q_OBJECT
  public:
    explicit StudyChart(QWidget* parent);

    void SetInputs(calc::ChartInputs inputs);
    const calc::ChartInputs& inputs() const { return inputs_; }
    // What was painted last, in millimetres from the widget's top left at
    // the window's design size.
    const calc::DrawingShapes& shapes() const { return shapes_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    calc::ChartInputs inputs_;
    calc::DrawingShapes shapes_;
};

}  // namespace ui
