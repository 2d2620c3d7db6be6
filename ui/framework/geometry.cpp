#include "ui/framework/geometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "calc/numbers.h"
#include "ui/framework/design.h"

namespace ui {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kPointsPerInch = 72;
// Below this the text could no longer be read: a screen too small even for
// it shows the window cut, as before.
constexpr double kSmallestFactor = 0.25;

const Control* Find(const WindowDesign& design, const char* name) {
    for (const Control& c : design.controls)
        if (name && std::string_view(name) == c.name) return &c;
    return nullptr;
}

// The controls the window shows; the picture is the background, stretched to
// whatever size the window has.
bool Shown(const Control& c) {
    return !c.hidden && c.kind != Kind::HiddenField && c.kind != Kind::Picture;
}

bool Fits(const WindowDesign& design, const Scale& scale, const Room& room) {
    const QSize outer = OuterSize(design, scale, room);
    if (outer.width() > room.available.width() || outer.height() > room.available.height())
        return false;
    if (!design.maximized) return true;  // its content is drawn at the same scale as its size
    const QRect client(QPoint(), room.available.shrunkBy(room.frame));
    for (const Control& c : design.controls) {
        if (c.parent || !Shown(c)) continue;  // a child is clipped to its container anyway
        QRect r = scale.Rect(c.left, c.top, c.width, c.height);
        if (&c == Find(design, design.panel)) {
            const PanelPlace place = PlacePanel(design, scale, outer);
            r.moveTopLeft(QPoint(scale.Pixels(place.left), scale.Pixels(place.top)));
        }
        if (!client.contains(r)) return false;
    }
    return true;
}

}  // namespace

double LogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int Scale::Pixels(double twips) const {
    return static_cast<int>(std::lround(twips * factor_ * LogicalDpi() / kTwipsPerInch));
}

float Scale::Twips(int pixels) const {
    return static_cast<float>(pixels * kTwipsPerInch / (LogicalDpi() * factor_));
}

QRect Scale::Rect(int left, int top, int width, int height) const {
    const int x = Pixels(left), y = Pixels(top);
    return QRect(x, y, Pixels(double(left) + width) - x, Pixels(double(top) + height) - y);
}

QSize Scale::Size(int width, int height) const { return QSize(Pixels(width), Pixels(height)); }

double Scale::Points(double points) const {
    if (factor_ == 1) return points;
    // Qt draws a face at a whole number of pixels, to the nearest: rounded
    // down instead, text drawn smaller never outgrows its place.
    const double pixels = std::floor(points * factor_ * LogicalDpi() / kPointsPerInch);
    return std::max(pixels, 1.0) * kPointsPerInch / LogicalDpi();
}

QFont Scale::Font(const QFont& design, const QString& caption) const {
    if (factor_ == 1) return design;
    QFont font = design;
    font.setPointSizeF(Points(design.pointSizeF()));
    // Where glyphs are drawn at whole-pixel advances (hinted, as on Windows)
    // a line's width does not shrink in step with the face.
    const double share = QFontMetricsF(design).horizontalAdvance(caption) * factor_;
    const double pixel = kPointsPerInch / LogicalDpi();
    while (font.pointSizeF() > pixel && QFontMetricsF(font).horizontalAdvance(caption) > share)
        font.setPointSizeF(font.pointSizeF() - pixel);
    return font;
}

int TwipsToPixels(double twips) { return Scale().Pixels(twips); }

float PixelsToTwips(int pixels) { return Scale().Twips(pixels); }

QRect TwipsRect(int left, int top, int width, int height) {
    return Scale().Rect(left, top, width, height);
}

QSize TwipsSize(int width, int height) { return Scale().Size(width, height); }

PanelPlace PlacePanel(float windowWidth, float windowHeight, float panelWidth, float panelHeight,
                      double leftDivisor, double topDivisor) {
    using calc::Divide;
    using calc::Subtract;
    const double left = Subtract(Divide(windowWidth, leftDivisor), Divide(panelWidth, 2));
    const double top = Subtract(Divide(windowHeight, topDivisor), Divide(panelHeight, 2));
    return {static_cast<float>(left), static_cast<float>(top)};
}

QSize OuterSize(const WindowDesign& design, const Scale& scale, const Room& room) {
    if (design.maximized) return room.available;
    return scale.Size(design.insideWidth, design.insideHeight).grownBy(room.frame);
}

PanelPlace PlacePanel(const WindowDesign& design, const Scale& scale, QSize outer) {
    const Control* panel = Find(design, design.panel);
    return PlacePanel(scale.Twips(outer.width()), scale.Twips(outer.height()),
                      static_cast<float>(panel->width), static_cast<float>(panel->height),
                      design.leftDivisor, design.topDivisor);
}

double FitFactor(const WindowDesign& design, const Room& room) {
    if (Fits(design, Scale(1), room)) return 1;
    // What fits at a factor fits at any smaller one, give or take the
    // rounding of a pixel: halving keeps the last factor that fitted.
    double fits = kSmallestFactor, fails = 1;
    for (int step = 0; step < 24; ++step) {
        const double middle = (fits + fails) / 2;
        (Fits(design, Scale(middle), room) ? fits : fails) = middle;
    }
    return fits;
}

}  // namespace ui
