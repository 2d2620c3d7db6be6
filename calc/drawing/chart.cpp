#include "calc/drawing/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/drawing/sheet.h"
#include "calc/numbers.h"

namespace calc {

using drawing_detail::CentredBox;
using drawing_detail::Distance;
using drawing_detail::kClearance;
using drawing_detail::Placer;
using drawing_detail::Sheet;

namespace {

constexpr double kTick = 1;       // mm, a tick mark outside the axis
constexpr double kGap = 1;        // mm, between a tick mark and its text, and around the frame
constexpr double kCross = 1.4;    // mm, half the arms of the design's cross
constexpr double kRing = 1.3;     // mm, half the square around the cheapest
constexpr double kDiamond = 1.9;  // mm, half the diagonal of the diamond on the adopted
// Between the axes and the farthest value: room for a mark and its halo, so
// that no mark crosses an axis.
constexpr double kInset = kDiamond + 0.6;

// From the x axis to the top of its tick texts: clear of the lowest y tick
// text, which is level with the axis.
const double kXTickText = TextHeight(TextStyle::Dimension) / 2 + kClearance;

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
    double X(double value) const {
        return At(value, x_, plot_.left + kInset, plot_.width - 2 * kInset);
    }
    double Y(double value) const {
        return At(value, y_, plot_.bottom() - kInset, 2 * kInset - plot_.height);
    }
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
        sheet.Text(text, {x - width / 2, plot.bottom() + kXTickText, width, textHeight},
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

// Texts put where they are clear of everything drawn: beside the point they
// name when there is room, else at the nearest clear place in the area, with
// a leader back to the point. Thousands of dots would make measuring each
// place against every dot slow, so a count of dots per square millimetre
// rules out most places first.
class Captions {
  public:
    // Texts lie in `area`; those not beside their point in `farArea`.
    Captions(Sheet& sheet, const Box& area, const Box& farArea, const Box& plot)
        : sheet_(sheet),
          area_(area),
          farArea_(farArea),
          plot_(plot),
          columns_(static_cast<int>(std::ceil(plot.width)) + 1),
          rows_(static_cast<int>(std::ceil(plot.height)) + 1),
          sums_(static_cast<std::size_t>((columns_ + 1) * (rows_ + 1))) {
        // The legend's dot, outside the plot, is measured as any other shape.
        for (const Disc& disc : sheet.page().discs)
            if (plot.Contains({disc.centre.x, disc.centre.y, 0, 0}))
                ++Sum(Column(disc.centre.x) + 1, Row(disc.centre.y) + 1);
        for (int r = 1; r <= rows_; ++r)
            for (int c = 1; c <= columns_; ++c)
                Sum(c, r) += Sum(c - 1, r) + Sum(c, r - 1) - Sum(c - 1, r - 1);
    }

    // `reach`: how far the strokes of the point's own mark go from it along
    // either axis, a square's or, for a `diamond`, a diamond's; a text with no
    // mark (reach 0) is centred on the point and has no leader. False when no
    // place was clear.
    bool Add(const std::string& text, Point point, double reach, bool diamond = false) {
        const double height = TextHeight(TextStyle::Note);
        const double width = sheet_.Width(text, TextStyle::Note);
        const double side = reach + kClearance;
        const auto at = [&](double x, double y) { return Box{x, y, width, height}; };
        const Box beside = reach == 0
                               ? CentredBox(point, width, height)
                               : Placer(sheet_, area_)
                                     .Place({at(point.x + side, point.y - height / 2),
                                             at(point.x - side - width, point.y - height / 2),
                                             at(point.x - width / 2, point.y - side - height),
                                             at(point.x - width / 2, point.y + side),
                                             at(point.x + side, point.y - side - height),
                                             at(point.x - side - width, point.y - side - height),
                                             at(point.x + side, point.y + side),
                                             at(point.x - side - width, point.y + side)},
                                            0);
        if (Clear(beside)) {
            sheet_.Text(text, beside, TextStyle::Note, Align::Left);
            return true;
        }
        if (Led(text, point, reach, diamond, width, height)) return true;
        sheet_.Text(text, beside, TextStyle::Note, Align::Left);
        return false;
    }

  private:
    // At the nearest clear place of the far area, with a leader from the
    // text to the square the mark fills.
    bool Led(const std::string& text, Point point, double reach, bool diamond, double width,
             double height) {
        std::vector<std::pair<double, Box>> places;
        for (double y = farArea_.top; y + height <= farArea_.bottom(); y += 1) {
            for (double x = farArea_.left; x + width <= farArea_.right(); x += 1) {
                const Box box{x, y, width, height};
                places.push_back({Distance(point, box), box});
            }
        }
        std::ranges::sort(places, {}, &std::pair<double, Box>::first);
        for (const auto& [distance, box] : places) {
            if (!Clear(box)) continue;
            const Point from{std::clamp(point.x, box.left, box.right()),
                             std::clamp(point.y, box.top, box.bottom())};
            const double dx = from.x - point.x, dy = from.y - point.y;
            const double k = reach / (diamond ? std::abs(dx) + std::abs(dy)
                                              : std::max(std::abs(dx), std::abs(dy)));
            const Point to{point.x + dx * k, point.y + dy * k};
            if (reach > 0 && !ClearOfTexts(from, to)) continue;
            const Owner owner = sheet_.NewOwner();
            if (reach > 0) sheet_.AddLine(from, to, Stroke::Thin, owner);
            sheet_.Text(text, box, TextStyle::Note, Align::Left, false, owner);
            return true;
        }
        return false;
    }

  private:
    int Column(double x) const { return Cell(x - plot_.left, columns_); }
    int Row(double y) const { return Cell(y - plot_.top, rows_); }
    // Clamped before it is made an int: a point far off the plot may not fit one.
    static int Cell(double offset, int count) {
        if (!(offset >= 0)) return 0;
        return static_cast<int>(std::floor(std::min(offset, static_cast<double>(count - 1))));
    }
    std::uint32_t& Sum(int column, int row) {
        return sums_[static_cast<std::size_t>(row * (columns_ + 1) + column)];
    }
    std::uint32_t Sum(int column, int row) const {
        return sums_[static_cast<std::size_t>(row * (columns_ + 1) + column)];
    }
    // Whether a dot may lie within the clearance of the box.
    bool DotsNear(const Box& box) const {
        const double reach = kClearance + kChartMarkRadius;
        if (box.right() + reach < plot_.left || box.left - reach > plot_.right() ||
            box.bottom() + reach < plot_.top || box.top - reach > plot_.bottom())
            return false;
        const int c0 = Column(box.left - reach), c1 = Column(box.right() + reach) + 1;
        const int r0 = Row(box.top - reach), r1 = Row(box.bottom() + reach) + 1;
        return Sum(c1, r1) - Sum(c0, r1) - Sum(c1, r0) + Sum(c0, r0) > 0;
    }
    bool Clear(const Box& box) const {
        return area_.Contains(box) && !DotsNear(box) && sheet_.Clearance(box, 0) >= kClearance;
    }
    bool ClearOfTexts(Point from, Point to) const {
        return std::ranges::all_of(sheet_.page().labels, [&](const Label& label) {
            return Distance(label.box, from, to) >= kClearance;
        });
    }

    Sheet& sheet_;
    Box area_, farArea_, plot_;
    int columns_, rows_;
    std::vector<std::uint32_t> sums_;  // dots in the cells above and left, for any block at once
};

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
        if (multiple * magnitude >= raw * (1 - 1e-9)) {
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

namespace {

// A mark of lines of its own owner, over the dots.
void Square(Sheet& sheet, Point c, double half) {
    const Owner owner = sheet.NewOwner();
    const Point a{c.x - half, c.y - half}, b{c.x + half, c.y - half}, d{c.x + half, c.y + half},
        e{c.x - half, c.y + half};
    for (auto [from, to] : {std::pair{a, b}, {b, d}, {d, e}, {e, a}})
        sheet.AddLine(from, to, Stroke::Mark, owner);
}

void Diamond(Sheet& sheet, Point c, double half) {
    const Owner owner = sheet.NewOwner();
    const Point a{c.x, c.y - half}, b{c.x + half, c.y}, d{c.x, c.y + half}, e{c.x - half, c.y};
    for (auto [from, to] : {std::pair{a, b}, {b, d}, {d, e}, {e, a}})
        sheet.AddLine(from, to, Stroke::Mark, owner);
}

void Cross(Sheet& sheet, Point c, double half) {
    const Owner owner = sheet.NewOwner();
    sheet.AddLine({c.x - half, c.y - half}, {c.x + half, c.y + half}, Stroke::Mark, owner);
    sheet.AddLine({c.x - half, c.y + half}, {c.x + half, c.y - half}, Stroke::Mark, owner);
}

// A dot and what it is, at the top right of the frame.
void Legend(Sheet& sheet, double width) {
    const double note = TextHeight(TextStyle::Note);
    const std::string text(kChartLegend);
    const double textWidth = sheet.Width(text, TextStyle::Note);
    const double left = width - kGap - textWidth;
    sheet.Text(text, {left, kGap / 2, textWidth, note}, TextStyle::Note, Align::Left);
    sheet.page().discs.push_back(
        {{left - kClearance - kChartMarkRadius, kGap / 2 + note / 2}, kChartMarkRadius});
}

// The chart with `band` mm kept free above the plot for the texts that find
// no clear place beside their marks; false when a text found none at all.
bool LayOut(DrawingShapes& shapes, const ChartInputs& inputs, double width, double height,
            const TextMeasure& measure, double band) {
    Sheet sheet(shapes, measure);
    const double dimension = TextHeight(TextStyle::Dimension);
    const double note = TextHeight(TextStyle::Note);
    if (!inputs.calculated) {
        const std::string prompt(kChartPrompt);
        sheet.Text(prompt,
                   CentredBox({width / 2, height / 2}, sheet.Width(prompt, TextStyle::Note), note),
                   TextStyle::Note);
        return true;
    }
    const Range sides = Around(inputs, &ChartPoint::side);
    const Range costs = Around(inputs, &ChartPoint::costPerSquareMetre);
    const bool legend = !inputs.divisions.empty();
    const double top = (legend ? kGap / 2 + note + kClearance : kGap) + band;
    const double bottom = kXTickText + dimension + kClearance + note + kGap;
    // No more ticks up the axis than their texts have room for.
    const double span = height - top - bottom - 2 * kInset;
    std::vector<double> xTicks = ChartTicks(sides.low, sides.high, 6);
    std::vector<double> yTicks = ChartTicks(costs.low, costs.high, 5);
    for (int count = 4;
         count > 0 && span / static_cast<double>(yTicks.size() - 1) < dimension + kClearance;
         --count)
        yTicks = ChartTicks(costs.low, costs.high, count);

    double yTextWidth = 0;
    for (double value : yTicks)
        yTextWidth = std::max(yTextWidth, sheet.Width(TickText(value), TextStyle::Dimension));
    const double lastXText = sheet.Width(TickText(xTicks.back()), TextStyle::Dimension);
    const double left = kGap + note + kClearance + yTextWidth + kGap / 2 + kTick;
    const double right = std::max(lastXText / 2 - kInset, 0.0) + kGap;
    const Box plot{left, top, width - left - right, height - top - bottom};
    if (plot.width < 10 + 2 * kInset || plot.height < 10 + 2 * kInset)
        return true;  // too small to say anything
    const Axes axes(plot, std::move(xTicks), std::move(yTicks));
    DrawAxes(sheet, plot, axes);

    const std::string xTitle = "Maior lado da placa (m)";
    sheet.Text(xTitle, {plot.left, height - kGap - note, plot.width, note}, TextStyle::Note);
    const std::string yTitle = "Custo (R$/m²)";
    sheet.Text(yTitle, {kGap, plot.top, note, plot.height}, TextStyle::Note, Align::Centre, true);

    for (const ChartPoint& point : inputs.divisions)
        shapes.discs.push_back({axes.At(point), kChartMarkRadius});
    if (legend) Legend(sheet, width);
    // The marks first, then the texts, placed clear of every mark.
    const bool adopted = inputs.adopted && *inputs.adopted < inputs.divisions.size();
    const bool cheapestAdopted = adopted && *inputs.adopted == 0;
    if (!inputs.divisions.empty()) Square(sheet, axes.At(inputs.divisions.front()), kRing);
    if (adopted && !cheapestAdopted)
        Diamond(sheet, axes.At(inputs.divisions[*inputs.adopted]), kDiamond);
    if (inputs.current) Cross(sheet, axes.At(*inputs.current), kCross);
    // Above the plot and right of it too, but clear of the axes.
    const Box area{plot.left + kClearance, 0, width - plot.left - kClearance,
                   plot.bottom() - kClearance};
    Captions captions(sheet, area, band > 0 ? Box{area.left, 0, area.width, plot.top} : area, plot);
    bool placed = true;
    if (inputs.divisions.empty()) {
        placed = captions.Add(std::string(kChartNothing),
                              {plot.left + plot.width / 2, plot.top + plot.height / 2}, 0);
    } else {
        const ChartPoint& cheapest = inputs.divisions.front();
        placed = captions.Add(
            (cheapestAdopted ? "mais econômica, adotada: " : "mais econômica: ") + cheapest.name,
            axes.At(cheapest), kRing);
    }
    if (adopted && !cheapestAdopted) {
        const ChartPoint& point = inputs.divisions[*inputs.adopted];
        placed = captions.Add("adotada: " + point.name, axes.At(point), kDiamond, true) && placed;
    }
    if (inputs.current)
        placed = captions.Add("projeto atual", axes.At(*inputs.current), kCross) && placed;
    return placed;
}

}  // namespace

DrawingShapes LayOutChart(const ChartInputs& inputs, double width, double height,
                          const TextMeasure& measure) {
    DrawingShapes shapes;
    // The texts go among the dots when there is room, else above them.
    if (!LayOut(shapes, inputs, width, height, measure, 0)) {
        shapes = {};
        LayOut(shapes, inputs, width, height, measure,
               TextHeight(TextStyle::Note) + kClearance + kChartMarkRadius);
    }
    return shapes;
}

}  // namespace calc
