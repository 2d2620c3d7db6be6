/*
 * Converts design sizes in twips to screen pixels and back at the primary screen's logical DPI,
 * and places a panel with calc's checked arithmetic.
 */
#include "ui/geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "calc/numbers.h"

namespace ui {

namespace {
constexpr double kTwipsPerInch = 1440;
}

double LogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, 96 DPI is assumed, so 1440 twips still map to 96 pixels.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int TwipsToPixels(double twips) {
    // Rounded to the nearest pixel: at 96 DPI, 150 twips give 150 × 96 / 1440 = 10 pixels.
    return static_cast<int>(std::lround(twips * LogicalDpi() / kTwipsPerInch));
}

float PixelsToTwips(int pixels) {
    return static_cast<float>(pixels * kTwipsPerInch / LogicalDpi());
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

QSize TwipsSize(int width, int height) {
    return QSize(TwipsToPixels(width), TwipsToPixels(height));
}

PanelPlace PlacePanel(float windowWidth, float windowHeight, float panelWidth, float panelHeight,
                      double leftDivisor, double topDivisor) {
    using calc::Divide;
    using calc::Subtract;
    // Example: a 9000-wide window, divisor 2 and a 4000-wide panel give 4500 − 2000 = 2500.
    const double left = Subtract(Divide(windowWidth, leftDivisor), Divide(panelWidth, 2));
    const double top = Subtract(Divide(windowHeight, topDivisor), Divide(panelHeight, 2));
    return {static_cast<float>(left), static_cast<float>(top)};
}

}  // namespace ui
