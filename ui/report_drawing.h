// The drawings page of the memorial de cálculo: the plan and the section
// laid out by calc/drawing, painted as vector shapes and text.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "calc/drawing.h"

namespace ui {

// The drawings laid out for a page body of `body` device pixels at
// `resolution` dots per inch, one entry a page.
calc::Drawings LayOutDrawingPages(const calc::DrawingInputs& inputs, const QSizeF& body,
                                  double resolution);

// Paints one page of the drawings into `body` in the font family given.
void PaintDrawingPage(QPainter& painter, const calc::DrawingShapes& page, const QRectF& body,
                      double resolution, const QString& family);

}  // namespace ui
