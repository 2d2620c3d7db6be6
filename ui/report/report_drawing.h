// The drawings pages of the memorial de cálculo: the plan and the section
// laid out by calc/drawing with the texts measured in the face that paints
// them, painted as vector shapes and text.
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string>

#include "calc/drawing/drawing.h"

namespace ui {

// The drawings laid out for a page body of `body` pixels of `device`, in the
// font family given, with `closingHeight` pixels kept free at the end of the
// last page and the verdict of a failing design on every page.
calc::Drawings LayOutDrawingPages(const calc::DrawingInputs& inputs, const std::string& verdict,
                                  QPaintDevice& device, const QSizeF& body, double closingHeight,
                                  const QString& family);

// The widths of texts as `device` lays them out in the font family given,
// for shapes laid out elsewhere, such as the alternatives study's chart.
calc::TextMeasure DrawingTextMeasure(const QString& family, QPaintDevice& device);

// Paints one page of the drawings into `body` in the font family given.
void PaintDrawingPage(QPainter& painter, const calc::DrawingShapes& page, const QRectF& body,
                      double resolution, const QString& family);

}  // namespace ui
