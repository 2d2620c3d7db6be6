#include "calc/drawing/chart.h"

#include <algorithm>
#include <cmath>

#include "calc/drawing/sheet.h"
#include "calc/numbers.h"

namespace calc {

using drawing_detail::CentredBox;
using drawing_detail::kClearance;
using drawing_detail::Placer;
using drawing_detail::Sheet;

namespace {

constexpr double kTick = 1;     // mm, a tick mark outside the axis
constexpr double kGap = 1;      // mm, between a tick mark and its text, and around the frame
constexpr double kCross = 1.4;  // mm, half the arms of the design's cross
constexpr double kRing = 1.3;   // mm, half the square around the cheapest

struct Range {
    double low, high;
};

Range Around(const ChartInputs& inputs, double ChartPoint::*value) {
    Range range{HUGE_VAL, -HUGE_VAL};
    auto take = [&](const ChartPoint& point) {
        range.low = std::min(range.low, point.*value);
        range.high = std::max(range.high, point.*value);
    };
    for (const ChartPoint& point : inputs.divisions) take(point);
    if (inputs.current) take(*inputs.current);
    if (range.low > range.high) return {0, 1};
    return range;
}

std::string TickText(double value) { return GroupedRoundedText(value); }

// Paper coordinates of values within the axes' ticks.
class Axes {
  public:
    Axes(const Box& plot, std::vector<double> x, std::vector<double> y)
        : plot_(plot), x_(std::move(x)), y_(std::move(y)) {}
    double X(double value) const { return At(value, x_, plot_.left, plot_.width); }
    double Y(double value) const { return At(value, y_, plot_.bottom(), -plot_.height); }
    Point At(const ChartPoint& point) const { return {X(point.side), Y(point.costPerSquareMetre)}; }
    const std::vector<double>& xTicks() const { return x_; }
    const std::vector<double>& yTicks() const { return y_; }

  private:
    static double At(double value, const std::vector<double>& ticks, double start, double span) {
        return start + (value - ticks.front()) / (ticks.back() - ticks.front()) * span;
    }
    Box plot_;
    std::vector<double> x_, y_;
};

void DrawAxes(Sheet& sheet, const Box& plot, const Axes& axes) {
    const double textHeight = TextHeight(TextStyle::Dimension);
    sheet.AddLine({plot.left, plot.bottom()}, {plot.right(), plot.bottom()}, Stroke::Outline);
    sheet.AddLine({plot.left, plot.bottom()}, {plot.left, plot.top}, Stroke::Outline);
    for (double value : axes.xTicks()) {
        const double x = axes.X(value);
        const Owner owner = sheet.NewOwner();
        sheet.AddLine({x, plot.bottom()}, {x, plot.bottom() + kTick}, Stroke::Thin, owner);
        const std::string text = TickText(value);
        const double width = sheet.Width(text, TextStyle::Dimension);
        sheet.Text(text, {x - width / 2, plot.bottom() + kTick + kGap / 2, width, textHeight},
                   TextStyle::Dimension, Align::Centre, false, owner);
    }
    for (double value : axes.yTicks()) {
        const double y = axes.Y(value);
        const Owner owner = sheet.NewOwner();
        sheet.AddLine({plot.left - kTick, y}, {plot.left, y}, Stroke::Thin, owner);
        const std::string text = TickText(value);
        const double width = sheet.Width(text, TextStyle::Dimension);
        sheet.Text(text,
                   {plot.left - kTick - kGap / 2 - width, y - textHeight / 2, width, textHeight},
                   TextStyle::Dimension, Align::Right, false, owner);
    }
}

// A text beside a mark, where it is clear of everything drawn.
void Caption(Sheet& sheet, const Box& frame, Point mark, double reach, const std::string& text) {
    const double height = TextHeight(TextStyle::Note);
    const double width = sheet.Width(text, TextStyle::Note);
    const double side = reach + kClearance;
    const Placer placer(sheet, frame);
    const Box box = placer.Place({{mark.x + side, mark.y - height / 2, width, height},
                                  {mark.x - side - width, mark.y - height / 2, width, height},
                                  {mark.x - width / 2, mark.y - side - height, width, height},
                                  {mark.x - width / 2, mark.y + side, width, height},
                                  {mark.x + side, mark.y - side - height, width, height},
                                  {mark.x - side - width, mark.y - side - height, width, height},
                                  {mark.x + side, mark.y + side, width, height},
                                  {mark.x - side - width, mark.y + side, width, height}},
                                 0);
    sheet.Text(text, box, TextStyle::Note, Align::Left);
}

}  // namespace

std::vector<double> ChartTicks(double low, double high, int count) {
    if (!(high > low)) {
        const double pad = std::max(1.0, std::abs(low) * 0.1);
        low -= pad;
        high += pad;
    }
    const double raw = (high - low) / std::max(count, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * magnitude;
    for (double multiple : {1.0, 2.0, 2.5, 5.0}) {
        if (multiple * magnitude >= raw) {
            step = multiple * magnitude;
            break;
        }
    }
    // Whole multiples of the step, so that 0,1 × 3 prints as 0,3.
    const double first = std::floor(low / step + 1e-9), last = std::ceil(high / step - 1e-9);
    std::vector<double> ticks;
    for (double k = first; k <= last; ++k) ticks.push_back(k * step);
    if (ticks.size() < 2) ticks.push_back((last + 1) * step);
    return ticks;
}

DrawingShapes LayOutChart(const ChartInputs& inputs, double width, double height,
                          const TextMeasure& measure) {
    DrawingShapes shapes;
    Sheet sheet(shapes, measure);
    const double dimension = TextHeight(TextStyle::Dimension);
    const double note = TextHeight(TextStyle::Note);
    const Range sides = Around(inputs, &ChartPoint::side);
    const Range costs = Around(inputs, &ChartPoint::costPerSquareMetre);
    std::vector<double> xTicks = ChartTicks(sides.low, sides.high, 6);
    std::vector<double> yTicks = ChartTicks(costs.low, costs.high, 5);

    double yTextWidth = 0;
    for (double value : yTicks)
        yTextWidth = std::max(yTextWidth, sheet.Width(TickText(value), TextStyle::Dimension));
    const double lastXText = sheet.Width(TickText(xTicks.back()), TextStyle::Dimension);
    const double left = kGap + note + kGap + yTextWidth + kGap / 2 + kTick;
    const double bottom = kTick + kGap / 2 + dimension + kGap + note + kGap;
    const double top = dimension / 2 + kGap;
    const double right = lastXText / 2 + kGap;
    const Box plot{left, top, width - left - right, height - top - bottom};
    if (plot.width < 10 || plot.height < 10) return shapes;  // too small to say anything
    const Axes axes(plot, std::move(xTicks), std::move(yTicks));
    DrawAxes(sheet, plot, axes);

    const std::string xTitle = "Maior lado da placa (m)";
    sheet.Text(xTitle, {plot.left, height - kGap - note, plot.width, note}, TextStyle::Note);
    const std::string yTitle = "Custo (R$/m²)";
    sheet.Text(yTitle, {kGap, plot.top, note, plot.height}, TextStyle::Note, Align::Centre, true);

    const Box frame{plot.left, 0, width - plot.left, plot.bottom()};
    if (inputs.divisions.empty()) {
        const std::string none = "Nenhuma alternativa atende";
        sheet.Text(none,
                   CentredBox({plot.left + plot.width / 2, plot.top + plot.height / 2},
                              sheet.Width(none, TextStyle::Note), note),
                   TextStyle::Note);
    }
    for (const ChartPoint& point : inputs.divisions)
        shapes.discs.push_back({axes.At(point), kChartMarkRadius});
    // The marks first, then their captions, placed clear of every mark.
    std::optional<Point> cheapest, current;
    if (!inputs.divisions.empty()) {
        cheapest = axes.At(inputs.divisions.front());
        sheet.Rectangle(CentredBox(*cheapest, 2 * kRing, 2 * kRing), Stroke::Outline);
    }
    if (inputs.current) {
        current = axes.At(*inputs.current);
        const Point c = *current;
        sheet.AddLine({c.x - kCross, c.y - kCross}, {c.x + kCross, c.y + kCross}, Stroke::Outline);
        sheet.AddLine({c.x - kCross, c.y + kCross}, {c.x + kCross, c.y - kCross}, Stroke::Outline);
    }
    if (cheapest)
        Caption(sheet, frame, *cheapest, kRing, "mais econômica: " + inputs.divisions.front().name);
    if (current) Caption(sheet, frame, *current, kCross, "projeto atual");
    return shapes;
}

}  // namespace calc
