/*
 * Lays out the cost chart in two frame sizes and checks the resulting shapes. Every shape must lie
 * in its frame and every text must stay clear. Ticks must be round and evenly spaced, each
 * division's dot must sit on its value, and each special point needs exactly one mark and caption.
 * The axes, plot box and marks are rebuilt from the shapes: ticks are short thin strokes that
 * share an owner with a number label, the plot is the Outline strokes, and marks are Mark strokes
 * grouped by owner. ExpectChart runs these readers in turn, and the recovered axes supply the
 * value-to-paper mapping for the dot and mark checks. ChartTicks is also tested directly on fixed
 * ranges and on a sweep.
 */
#include "calc/drawing/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/drawing/drawing_checks.h"
#include "calc/drawing/drawing_support.h"
#include "calc/numbers.h"

namespace {

using calc::ChartInputs;
using calc::ChartPoint;

// Paper size of a chart frame, in the same units as the shapes; the 0,55 mm halo and the 1 mm
// ticks measured below are in these units too.
struct Frame {
    const char* name;
    double width, height;
};
// GRAFICO on the study window (9000 × 2325 twips, laid out at that size
// whatever the window's scale) and the memorial's annex.
constexpr Frame kFrames[] = {{"window", 158.75, 41}, {"memorial", 174, 130.5}};

calc::DrawingShapes Lay(const ChartInputs& inputs, const Frame& frame) {
    return calc::LayOutChart(inputs, frame.width, frame.height, drawing_test::TestWidth);
}

// Every division a 200 × 200 m floor allows with plates of 2 to 12 m, and
// more: each nx × ny of 1 to 99 as a dot, costs spread as a study's spread,
// the cheapest first. `lowest` is the cheapest's cost per m².
std::vector<ChartPoint> Cloud(double lowest) {
    std::vector<ChartPoint> points;
    for (int nx = 1; nx <= 99; ++nx) {
        for (int ny = 1; ny <= 99; ++ny) {
            // The index k = (53nx + 31ny) % 99 runs from 0 to 98, so side spans 2 to 12. For nx =
            // ny = 1, k = 84 and side ≈ 10,571.
            const double side = 2 + 10 * ((nx * 53 + ny * 31) % 99) / 98.0;
            // For nx = ny = 1 the index is 24, giving spread 10 and cost lowest + 0,4·3,571² + 10
            // ≈ lowest + 15,1. The parabola bottoms at side 7, so no cost falls below `lowest`.
            const double spread = 40 * ((nx * 17 + ny * 7) % 97) / 96.0;
            points.push_back({side, lowest + 0.4 * (side - 7) * (side - 7) + spread,
                              std::to_string(nx) + " × " + std::to_string(ny)});
        }
    }
    // A stable sort puts the cheapest at the front and the dearest at the back, which the cases
    // rely on. Ties keep their nx-major order.
    std::stable_sort(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) {
        return a.costPerSquareMetre < b.costPerSquareMetre;
    });
    return points;
}

// The point of the narrowest plates, or of the widest.
std::size_t Extreme(const std::vector<ChartPoint>& points, bool widest) {
    const auto side = [](const ChartPoint& a, const ChartPoint& b) { return a.side < b.side; };
    const auto at = widest ? std::max_element(points.begin(), points.end(), side)
                           : std::min_element(points.begin(), points.end(), side);
    // min_element and max_element return the first of equal sides, so the index is deterministic;
    // it serves as an `adopted` index.
    return static_cast<std::size_t>(at - points.begin());
}

std::vector<ChartPoint> Few() {
    // The cheapest comes first, as ExpectChart assumes; the rest are unordered. Sides 2,3–2,9 and
    // costs 118,3–131,04 match the ranges in the tick cases below.
    return {{2.5, 118.3, "80 × 24"}, {2.3, 131.04, "87 × 26"}, {2.9, 125, "69 × 21"}};
}

// An axis as drawn: its tick values and where their marks are on paper.
struct Axis {
    std::vector<double> values, places;
    // Maps a value linearly between the first and last ticks. With values 2,3…2,9 at places 10…70,
    // At(2,5) = 10 + 0,2/0,6 · 60 = 30. It needs two ticks of different value.
    double At(double value) const {
        return places.front() + (value - values.front()) / (values.back() - values.front()) *
                                    (places.back() - places.front());
    }
};

// The ticks are the thin lines that share an owner with a number text.
Axis AxisOf(const calc::DrawingShapes& shapes, bool x) {
    Axis axis;
    for (const calc::Label& label : shapes.labels) {
        for (const calc::Line& line : shapes.lines) {
            // Each label is paired with each thin line of its owner, so a tick's number and its
            // stroke must share an owner. Values follow label order, which ExpectAxis expects to
            // rise.
            if (line.owner != label.owner || line.stroke != calc::Stroke::Thin) continue;
            // X ticks are the upright strokes and Y ticks the level ones.
            if ((line.from.x == line.to.x) != x) continue;
            // Not a leader, which is thin and may be upright too.
            if (std::hypot(line.to.x - line.from.x, line.to.y - line.from.y) > 1 + 1e-9) continue;
            // Tick texts use the decimal comma, so they are parsed with TextToNumber rather than a
            // C locale conversion.
            axis.values.push_back(calc::TextToNumber(label.text));
            axis.places.push_back(x ? line.from.x : line.from.y);
        }
    }
    return axis;
}

void ExpectInside(const calc::DrawingShapes& shapes, const Frame& frame) {
    const calc::Box whole{0, 0, frame.width, frame.height};
    const auto in = [&](calc::Point p) {
        return p.x >= -1e-9 && p.y >= -1e-9 && p.x <= frame.width + 1e-9 &&
               p.y <= frame.height + 1e-9;
    };
    // A tolerance of 1e-9 allows for rounding at the frame's edges.
    for (const calc::Line& line : shapes.lines) EXPECT_TRUE(in(line.from) && in(line.to));
    for (const calc::Label& label : shapes.labels)
        EXPECT_TRUE(whole.Contains(label.box)) << label.text;
    for (const calc::Disc& disc : shapes.discs) {
        // A disc must fit inside the frame as its bounding square.
        EXPECT_TRUE(whole.Contains({disc.centre.x - disc.radius, disc.centre.y - disc.radius,
                                    2 * disc.radius, 2 * disc.radius}));
    }
}

// Ticks evenly spaced in value and on paper, written with the decimal
// comma, and every point of the chart within them.
void ExpectAxis(const Axis& axis, const std::vector<double>& values, const char* name) {
    ASSERT_GE(axis.values.size(), 2u) << name;
    // The first gap sets the expected step in value and on paper, and every other gap must match
    // it.
    const double step = axis.values[1] - axis.values[0];
    const double gap = axis.places[1] - axis.places[0];
    EXPECT_GT(step, 0) << name;
    for (std::size_t i = 1; i < axis.values.size(); ++i) {
        EXPECT_NEAR(axis.values[i] - axis.values[i - 1], step, 1e-9) << name;
        EXPECT_NEAR(axis.places[i] - axis.places[i - 1], gap, 1e-9) << name;
    }
    // Each plotted value, including the design on screen, must lie between the end ticks.
    for (double value : values) {
        EXPECT_GE(value, axis.values.front()) << name;
        EXPECT_LE(value, axis.values.back()) << name;
    }
}

const calc::Label* LabelStarting(const calc::DrawingShapes& shapes, const std::string& start) {
    for (const calc::Label& label : shapes.labels)
        if (label.text.starts_with(start)) return &label;
    return nullptr;
}

// A caption names its mark: beside it (at a corner of the largest mark, the
// diamond's), or joined to it by a leader.
void ExpectCaptionOf(const calc::DrawingShapes& shapes, const std::string& text, calc::Point mark) {
    const calc::Label* caption = LabelStarting(shapes, text);
    ASSERT_NE(caption, nullptr) << text;
    // A caption whose box comes within 4,3 of the mark's centre counts as beside it, and no leader
    // is looked for.
    if (calc_test::Nearest(caption->box, {mark.x, mark.y, 0, 0}) <= 4.3) return;
    // A leader is a line of the caption's owner that starts on or inside the caption box and ends
    // within 2 of the mark.
    const bool led = std::any_of(shapes.lines.begin(), shapes.lines.end(), [&](const auto& line) {
        return line.owner == caption->owner &&
               calc_test::Nearest(caption->box, line.from, line.from) < 1e-9 &&
               std::hypot(line.to.x - mark.x, line.to.y - mark.y) <= 2;
    });
    EXPECT_TRUE(led) << text << " neither beside its mark nor led to it";
}

// The marks, each the mark strokes of one owner: the square round the
// cheapest (level and upright lines), the diamond on the adopted (four
// slanted) and the cross on the design on screen (two slanted).
struct Marks {
    std::optional<calc::Box> square, diamond, cross;  // where their strokes reach
};

Marks MarksOf(const calc::DrawingShapes& shapes) {
    // A std::map keyed by owner gives a stable order and collects each mark's strokes together.
    std::map<calc::Owner, std::vector<calc::Line>> owned;
    for (const calc::Line& line : shapes.lines)
        if (line.stroke == calc::Stroke::Mark) owned[line.owner].push_back(line);
    Marks marks;
    for (const auto& [owner, lines] : owned) {
        // The sentinels are replaced by the first stroke's ends, since each owner here has at
        // least one line.
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        bool slanted = false;
        for (const calc::Line& line : lines) {
            left = std::min({left, line.from.x, line.to.x});
            right = std::max({right, line.from.x, line.to.x});
            top = std::min({top, line.from.y, line.to.y});
            bottom = std::max({bottom, line.from.y, line.to.y});
            slanted = slanted || (line.from.x != line.to.x && line.from.y != line.to.y);
        }
        // The mark kind comes from the stroke pattern. No slanted stroke means the square, four
        // strokes with a slant the diamond, and any other slanted set the cross.
        std::optional<calc::Box>& mark = !slanted            ? marks.square
                                         : lines.size() == 4 ? marks.diamond
                                                             : marks.cross;
        // A chart shows each kind of mark at most once.
        EXPECT_FALSE(mark.has_value()) << "two marks of a kind";
        mark = calc::Box{left, top, right - left, bottom - top};
    }
    return marks;
}

calc::Point Centre(const calc::Box& box) {
    return {box.left + box.width / 2, box.top + box.height / 2};
}

// The box the axes bound: the long outline strokes.
std::optional<calc::Box> PlotOf(const calc::DrawingShapes& shapes) {
    std::optional<calc::Line> xAxis, yAxis;
    for (const calc::Line& line : shapes.lines) {
        if (line.stroke != calc::Stroke::Outline) continue;
        (line.from.y == line.to.y ? xAxis : yAxis) = line;
    }
    // The last level Outline stroke is taken as the X axis and the last other one as the Y axis.
    if (!xAxis || !yAxis) return std::nullopt;
    const double top = std::min(yAxis->from.y, yAxis->to.y);
    // Paper y grows downwards. The box therefore runs from the Y axis's upper end down to the X
    // axis, and across the X axis from its start, assumed to be its left end.
    return calc::Box{xAxis->from.x, top, xAxis->to.x - xAxis->from.x, xAxis->from.y - top};
}

// A mark wholly inside the axes, its white halo (0,55 mm) touching neither.
void ExpectInPlot(const calc::Box& mark, const calc::Box& plot, const std::string& what) {
    // The mark's strokes must keep 0,55 from every side of the plot box.
    const double halo = 0.55;
    EXPECT_GE(mark.left - plot.left, halo) << what;
    EXPECT_GE(plot.right() - mark.right(), halo) << what;
    EXPECT_GE(mark.top - plot.top, halo) << what;
    EXPECT_GE(plot.bottom() - mark.bottom(), halo) << what;
}

void ExpectChart(const ChartInputs& inputs, const Frame& frame) {
    const calc::DrawingShapes shapes = Lay(inputs, frame);
    ExpectInside(shapes, frame);
    calc_test::ExpectClear(shapes, calc_test::TextsOf(shapes), calc::kLabelClearance);

    // The design on screen has no dot, but the axes must still cover it.
    std::vector<ChartPoint> all = inputs.divisions;
    if (inputs.current) all.push_back(*inputs.current);
    std::vector<double> sides, costs;
    for (const ChartPoint& point : all) {
        sides.push_back(point.side);
        costs.push_back(point.costPerSquareMetre);
    }
    const Axis x = AxisOf(shapes, true), y = AxisOf(shapes, false);
    ExpectAxis(x, sides, "x");
    ExpectAxis(y, costs, "y");
    // At divides by the tick span, so without two ticks on each axis the remaining checks are
    // skipped.
    if (x.values.size() < 2 || y.values.size() < 2) return;
    const auto at = [&](const ChartPoint& p) {
        return calc::Point{x.At(p.side), y.At(p.costPerSquareMetre)};
    };
    // Costs grow upwards.
    EXPECT_LT(y.places.back(), y.places.front());

    // Each division's dot, then the legend's.
    const bool legend = !inputs.divisions.empty();
    // One disc per division in input order, plus the legend's dot last whenever there is a
    // division. The design on screen gets a cross, not a disc.
    ASSERT_EQ(shapes.discs.size(), inputs.divisions.size() + (legend ? 1 : 0));
    for (std::size_t i = 0; i < inputs.divisions.size(); ++i) {
        const calc::Point p = at(inputs.divisions[i]);
        EXPECT_NEAR(shapes.discs[i].centre.x, p.x, 1e-6) << inputs.divisions[i].name;
        EXPECT_NEAR(shapes.discs[i].centre.y, p.y, 1e-6) << inputs.divisions[i].name;
    }
    const calc::Label* key = LabelStarting(shapes, std::string(calc::kChartLegend));
    EXPECT_EQ(key != nullptr, legend);
    if (key) {
        const calc::Disc& dot = shapes.discs.back();
        // The legend's sample dot lies within 2 of its text and has the mark radius.
        EXPECT_LE(calc_test::Nearest(key->box, {dot.centre.x, dot.centre.y, 0, 0}), 2);
        EXPECT_EQ(dot.radius, calc::kChartMarkRadius);
    }

    const std::optional<calc::Box> plot = PlotOf(shapes);
    ASSERT_TRUE(plot.has_value());
    const Marks marks = MarksOf(shapes);
    const bool adopted = inputs.adopted.has_value();
    // Adopting index 0 means the cheapest is adopted. Its square caption then gets the "adotada"
    // wording, and no diamond is drawn.
    const bool cheapestAdopted = adopted && *inputs.adopted == 0;
    EXPECT_EQ(marks.square.has_value(), !inputs.divisions.empty());
    EXPECT_EQ(marks.diamond.has_value(), adopted && !cheapestAdopted);
    EXPECT_EQ(marks.cross.has_value(), inputs.current.has_value());
    const auto expectMark = [&](const std::optional<calc::Box>& mark, const ChartPoint& point,
                                const std::string& caption) {
        if (!mark) return;
        const calc::Point p = at(point);
        EXPECT_NEAR(Centre(*mark).x, p.x, 1e-6) << caption;
        EXPECT_NEAR(Centre(*mark).y, p.y, 1e-6) << caption;
        ExpectInPlot(*mark, *plot, caption);
        ExpectCaptionOf(shapes, caption, p);
    };
    if (!inputs.divisions.empty()) {
        // This relies on the divisions being sorted, cheapest first.
        const ChartPoint& cheapest = inputs.divisions.front();
        expectMark(
            marks.square, cheapest,
            (cheapestAdopted ? "mais econômica, adotada: " : "mais econômica: ") + cheapest.name);
    }
    if (adopted && !cheapestAdopted) {
        const ChartPoint& point = inputs.divisions[*inputs.adopted];
        expectMark(marks.diamond, point, "adotada: " + point.name);
    }
    if (inputs.current) expectMark(marks.cross, *inputs.current, "projeto atual");
    // One caption a mark, no more.
    EXPECT_EQ(LabelStarting(shapes, "adotada") != nullptr, adopted && !cheapestAdopted);
    EXPECT_EQ(LabelStarting(shapes, "projeto atual") != nullptr, inputs.current.has_value());
    EXPECT_EQ(LabelStarting(shapes, "Nenhuma alternativa atende") != nullptr,
              inputs.divisions.empty());
    EXPECT_NE(LabelStarting(shapes, "Maior lado da placa (m)"), nullptr);
    EXPECT_NE(LabelStarting(shapes, "Custo (R$/m²)"), nullptr);
}

TEST(ChartTest, EveryChartStaysInItsFrameWithItsTextsClearAndItsMarksOnTheirValues) {
    const std::vector<ChartPoint> cloud = Cloud(95);
    struct Case {
        const char* what;
        ChartInputs inputs;
    };
    // Each case's inputs are braced in the order divisions, design on screen, adopted index. The
    // cases put points on ticks, on the plot's edges and under the cheapest, where a mark or
    // caption has the least room.
    const Case cases[] = {
        {"nothing", {}},
        {"only the design on screen", {{}, ChartPoint{5, 130, ""}}},
        {"one division", {{{8.57, 102.39, "7 × 5"}}, std::nullopt}},
        {"one division, the design on it",
         {{{8.57, 102.39, "7 × 5"}}, ChartPoint{8.57, 102.39, ""}}},
        {"a few", {Few(), ChartPoint{2.4, 140.2, ""}}},
        {"a few, the design below the cheapest", {Few(), ChartPoint{2.5, 117.9, ""}}},
        {"thousands", {cloud, ChartPoint{7.2, 118, ""}}},
        // On the lowest tick: no room under it.
        {"thousands, the cheapest on a tick", {Cloud(90), ChartPoint{11.9, 150, ""}}},
        {"thousands, the design far above", {cloud, ChartPoint{12, 400, ""}}},
        {"a few, the cheapest adopted", {Few(), std::nullopt, 0}},
        {"a few, another adopted", {Few(), std::nullopt, 1}},
        {"thousands, one adopted, the design elsewhere", {cloud, ChartPoint{7.2, 118, ""}, 500}},
        // On the plot's edges: the dearest on the top tick, the narrowest
        // and the widest plates on the first and the last.
        {"thousands, the dearest adopted", {cloud, std::nullopt, cloud.size() - 1}},
        {"thousands, the narrowest adopted", {cloud, std::nullopt, Extreme(cloud, false)}},
        {"thousands, the widest adopted", {cloud, std::nullopt, Extreme(cloud, true)}},
        {"thousands, the design on the widest and dearest",
         {cloud, ChartPoint{12, cloud.back().costPerSquareMetre, ""}}},
    };
    for (const Frame& frame : kFrames) {
        for (const Case& c : cases) {
            // The trace names the frame and case on any failure, since the helpers' messages do
            // not.
            SCOPED_TRACE(std::string(frame.name) + ": " + c.what);
            ExpectChart(c.inputs, frame);
        }
    }
}

// Before the first study there is nothing to plot: only how to get it.
TEST(ChartTest, BeforeAStudyOnlyAsksForOne) {
    ChartInputs before;
    // When not calculated, the chart draws only the prompt, whatever else the inputs hold.
    before.calculated = false;
    for (const Frame& frame : kFrames) {
        const calc::DrawingShapes shapes = Lay(before, frame);
        ASSERT_EQ(shapes.labels.size(), 1u) << frame.name;
        EXPECT_EQ(shapes.labels[0].text, "Pressione CALCULAR");
        EXPECT_TRUE(calc::Box({0, 0, frame.width, frame.height}).Contains(shapes.labels[0].box));
        EXPECT_TRUE(shapes.lines.empty());
        EXPECT_TRUE(shapes.discs.empty());
    }
    // A study that found nothing says so instead.
    const calc::DrawingShapes none = Lay({}, kFrames[0]);
    // Default inputs count as a finished study with no divisions, which gets the no-result message
    // instead of the prompt.
    EXPECT_NE(LabelStarting(none, "Nenhuma alternativa atende"), nullptr);
    EXPECT_EQ(LabelStarting(none, "Pressione CALCULAR"), nullptr);
}

TEST(ChartTest, TickTextsHaveTheDecimalComma) {
    const calc::DrawingShapes shapes = Lay({Few(), std::nullopt}, kFrames[0]);
    std::vector<std::string> texts;
    for (const calc::Label& label : shapes.labels) texts.push_back(label.text);
    // With Few(), the X axis steps by 0,1 from 2,3 to 2,9, matching the first tick case. Each
    // listed text must appear exactly as written.
    for (const char* tick : {"2,3", "2,4", "2,5", "2,8", "2,9"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), tick), texts.end()) << tick;
    // No label text may trigger calc::PointMisuseWarning.
    for (const std::string& text : texts) EXPECT_FALSE(calc::PointMisuseWarning(text)) << text;
}

TEST(ChartTest, TicksCoverTheRangeInRoundSteps) {
    struct Case {
        double low, high;
        int count;
        std::vector<double> ticks;
    };
    // Each case is low, high, the wanted count and the expected ticks. For 118,3 to 131,04 with 5
    // ticks, the step is 5 and the ticks run 115 to 135: 118,3 lies below 120 and 131,04 above
    // 130, so one step is added at each end.
    const Case cases[] = {
        {2.3, 2.9, 6, {2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9}},
        {2.3, 2.9, 5, {2.2, 2.4, 2.6, 2.8, 3}},
        {118.3, 131.04, 5, {115, 120, 125, 130, 135}},
        {2, 12, 6, {2, 4, 6, 8, 10, 12}},
        {0, 0.9, 5, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {95, 95, 5, {85, 90, 95, 100, 105}},  // one value: a span round it
        {1500, 4200, 5, {1000, 2000, 3000, 4000, 5000}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = calc::ChartTicks(c.low, c.high, c.count);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
    // Over a sweep of ranges: the ends covered, a round step, about `count`.
    for (double low = 0.013; low < 5000; low *= 3.7) {
        for (double span : {0.001, 0.37, 1.0, 13.0, 250.0}) {
            const std::vector<double> ticks = calc::ChartTicks(low, low + span * low, 5);
            ASSERT_GE(ticks.size(), 2u);
            const double step = ticks[1] - ticks[0];
            // The ends must be covered up to a tolerance proportional to the step.
            EXPECT_LE(ticks.front(), low + step * 1e-9);
            EXPECT_GE(ticks.back(), low + span * low - step * 1e-9);
            EXPECT_LE(ticks.size(), 11u);
            // The +1e-9 stops an exact power of ten from flooring one decade too low. For a step
            // of 0,2, log10 ≈ −0,699 floors to −1, giving a mantissa of 2.
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 ||
                        std::abs(mantissa - 2.5) < 1e-6 || std::abs(mantissa - 5) < 1e-6)
                << step;
        }
    }
}

}  // namespace
