// Window geometry: twips are the unit of every design, pixels of the screen.
// All conversions between the two live here, at a window's scale: 1 where
// its design fits the screen, less where the whole window is drawn smaller
// so that it fits.
#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace ui {

struct WindowDesign;

// Logical dots per inch of the primary screen; 1440 twips make an inch.
double LogicalDpi();

class Scale {
  public:
    explicit Scale(double factor = 1) : factor_(factor) {}

    double factor() const { return factor_; }
    int Pixels(double twips) const;
    float Twips(int pixels) const;
    // Edges are rounded rather than sizes, so that controls that touch in the
    // design still touch, and never overlap, at any scale.
    QRect Rect(int left, int top, int width, int height) const;
    QSize Size(int width, int height) const;
    double Points(double points) const;  // a font's size
    // `design` at this scale, in whole pixels, smaller still where the glyphs'
    // own rounding would make `caption` take more than its share of the
    // width it takes at the design size: a caption that fits its control in
    // the design fits it at every scale.
    QFont Font(const QFont& design, const QString& caption) const;

  private:
    double factor_;
};

// At the design's own size.
int TwipsToPixels(double twips);
float PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);

struct PanelPlace {
    float left;
    float top;
};

// The panel's place, set when its window loads: the window's outer size
// over the divisors, less half the panel, in single precision, never clamped.
// Throws calc::ArithmeticFailure like any other checked computation.
PanelPlace PlacePanel(float windowWidth, float windowHeight, float panelWidth, float panelHeight,
                      double leftDivisor, double topDivisor);

// Where a window is shown: the screen's available area (without the task
// bar) and the frame the window manager puts around the window.
struct Room {
    QSize available;
    QMargins frame;
    bool operator==(const Room&) const = default;
};

// The window's outer size: a maximized window fills the available area.
QSize OuterSize(const WindowDesign& design, const Scale& scale, const Room& room);

// The design's panel placed in a window of that outer size, at that scale.
PanelPlace PlacePanel(const WindowDesign& design, const Scale& scale, QSize outer);

// The largest factor, never above 1, at which the window's frame lies in
// the available area and everything it shows lies inside the window.
double FitFactor(const WindowDesign& design, const Room& room);

}  // namespace ui
