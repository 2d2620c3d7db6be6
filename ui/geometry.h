// Window geometry: twips are the unit of every design, pixels of the screen.
// All conversions between the two live here.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// Logical dots per inch of the primary screen; 1440 twips make an inch.
double LogicalDpi();
int TwipsToPixels(double twips);
float PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);

struct PanelPlace {
    float left;
    float top;
};

// The panel's place, set once when its window loads: the window's outer size
// over the divisors, less half the panel, in single precision, never clamped.
// Throws calc::ArithmeticFailure like any other checked computation.
PanelPlace PlacePanel(float windowWidth, float windowHeight, float panelWidth, float panelHeight,
                      double leftDivisor, double topDivisor);

}  // namespace ui
