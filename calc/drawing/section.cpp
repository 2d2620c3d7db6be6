#include "calc/drawing/drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/numbers.h"

namespace calc {

namespace {

constexpr std::string_view kMissing = "não calculado";
constexpr double kPointMm = 25.4 / 72;
constexpr double kMmPerCm = 10;
constexpr double kMmPerM = 1000;
// A little more than promised, for the rounding of the printed text.
constexpr double kClearance = kLabelClearance + 0.1;

// --- Reading -----------------------------------------------------------------

DrawingValue ReadValue(Windows& windows, FieldRef field, bool positive = true,
                       double (*convert)(std::string_view) = TextToNumber) {
    DrawingValue value{windows.ReadText(field), std::nullopt};
    try {
        const double number = convert(value.text);
        if (!positive || number > 0) value.number = number;
    } catch (const Failure&) {
    }
    return value;
}

// A number typed the plain way ("5,0", "12") is shown as it stands, as the
// list items are; any other text that reads ("5.0" is 50) by the number read,
// so that a label always says what is drawn.
std::string AsWritten(const DrawingValue& value) {
    std::string_view text = value.text;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const std::size_t comma = text.find(',');
    const bool plain =
        !text.empty() && text.front() != ',' && text.back() != ',' &&
        text.find_first_not_of("0123456789,") == std::string_view::npos &&
        (comma == std::string_view::npos || text.find(',', comma + 1) == std::string_view::npos);
    return plain ? std::string(text) : GroupedPlainText(*value.number);
}

std::string SubBaseAsSelected(const DrawingValue& value) {
    return SubBaseItemText(value.text).value_or(GroupedPlainText(*value.number));
}

// --- Scales ------------------------------------------------------------------

// The smallest scale 1:N at or beyond `needed`, N a whole number of the
// series 1, 1,25, 1,5, 2, 2,5, 3, 4, 5, 6, 7,5 times a power of ten; none
// beyond 1:10^12.
std::optional<double> StandardScale(double needed) {
    constexpr std::array<double, 10> kSeries = {1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5};
    if (!(needed <= 1e12)) return std::nullopt;  // also not a number
    for (double power = 1; power <= 1e12; power *= 10) {
        for (double mantissa : kSeries) {
            const double scale = mantissa * power;
            if (scale == std::floor(scale) && scale >= needed) return scale;
        }
    }
    return std::nullopt;
}

std::string ScaleText(double scale) {
    return "1:" + GroupedCount(static_cast<std::uint64_t>(scale));
}

// --- Distances on paper --------------------------------------------------------

double Distance(Point p, const Box& box) {
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right()});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom()});
    return std::hypot(dx, dy);
}

double Distance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Does the segment meet the box? (Liang and Barsky's clipping.)
bool Meets(Point a, Point b, const Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right() - a.x, a.y - box.top, box.bottom() - a.y};
    double enter = 0, leave = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return enter <= leave;
}

double Distance(const Box& box, Point a, Point b) {
    if (Meets(a, b, box)) return 0;
    double nearest = std::min(Distance(a, box), Distance(b, box));
    for (const Point corner : {Point{box.left, box.top}, Point{box.right(), box.top},
                               Point{box.left, box.bottom()}, Point{box.right(), box.bottom()}})
        nearest = std::min(nearest, Distance(corner, a, b));
    return nearest;
}

double Distance(const Box& a, const Box& b) {
    const double dx = std::max({a.left - b.right(), 0.0, b.left - a.right()});
    const double dy = std::max({a.top - b.bottom(), 0.0, b.top - a.bottom()});
    return std::hypot(dx, dy);
}

Box ArrowBox(const Arrowhead& arrow) {
    const Point back{arrow.tip.x - arrow.dx * kArrowLength, arrow.tip.y - arrow.dy * kArrowLength};
    const double half = kArrowWidth / 2;
    const double left = std::min(arrow.tip.x, back.x - std::abs(arrow.dy) * half);
    const double right = std::max(arrow.tip.x, back.x + std::abs(arrow.dy) * half);
    const double top = std::min(arrow.tip.y, back.y - std::abs(arrow.dx) * half);
    const double bottom = std::max(arrow.tip.y, back.y + std::abs(arrow.dx) * half);
    return {left, top, right - left, bottom - top};
}

Box CentredBox(Point centre, double width, double height) {
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// --- Drawing helpers ---------------------------------------------------------

// One page being drawn: its shapes, the measure of its texts, and the owners
// handed out on it.
class Sheet {
  public:
    Sheet(DrawingShapes& page, const TextMeasure& measure) : page_(page), measure_(measure) {}

    Owner NewOwner() { return ++lastOwner_; }
    double Width(std::string_view text, TextStyle style) const { return measure_(text, style); }

    void AddLine(Point from, Point to, Stroke stroke, Owner owner = 0) {
        page_.lines.push_back({from, to, stroke, owner});
    }
    void Rectangle(const Box& box, Stroke stroke) {
        const Point a{box.left, box.top}, b{box.right(), box.top}, c{box.right(), box.bottom()},
            d{box.left, box.bottom()};
        AddLine(a, b, stroke);
        AddLine(b, c, stroke);
        AddLine(c, d, stroke);
        AddLine(d, a, stroke);
    }
    // A text that names no line is its own owner.
    void Text(std::string text, const Box& box, TextStyle style, Align align = Align::Centre,
              bool vertical = false, Owner owner = 0) {
        if (owner == 0) owner = NewOwner();
        page_.labels.push_back({std::move(text), box, style, align, vertical, owner});
    }
    void Arrow(Point tip, double dx, double dy, Owner owner) {
        page_.arrows.push_back({tip, dx, dy, owner});
    }

    // A dimension line from `a` to `b` (horizontal or vertical) with its
    // arrows inside, or outside pointing in when the span is too short; returns
    // the extent of what was drawn along the line.
    std::pair<double, double> DimensionLine(Point a, Point b, Owner owner) {
        const bool horizontal = a.y == b.y;
        const double start = horizontal ? a.x : a.y, end = horizontal ? b.x : b.y;
        const auto at = [&](double along) {
            return horizontal ? Point{along, a.y} : Point{a.x, along};
        };
        const double ux = horizontal ? 1 : 0, uy = horizontal ? 0 : 1;
        if (end - start >= 2 * kArrowLength + 1) {
            AddLine(a, b, Stroke::Thin, owner);
            Arrow(a, -ux, -uy, owner);
            Arrow(b, ux, uy, owner);
            return {start, end};
        }
        const double reach = kArrowLength + 1.2;
        AddLine(at(start - reach), at(end + reach), Stroke::Thin, owner);
        Arrow(a, ux, uy, owner);
        Arrow(b, -ux, -uy, owner);
        return {start - reach, end + reach};
    }

    // How near the box comes to what is on the page that `owner` does not
    // own: texts, lines, arrows, bars and areas.
    double Clearance(const Box& box, Owner owner) const {
        double nearest = std::numeric_limits<double>::infinity();
        for (const Label& label : page_.labels)
            nearest = std::min(nearest, Distance(box, label.box));
        for (const Line& line : page_.lines)
            if (owner == 0 || line.owner != owner)
                nearest = std::min(nearest, Distance(box, line.from, line.to));
        for (const Arrowhead& arrow : page_.arrows)
            if (owner == 0 || arrow.owner != owner)
                nearest = std::min(nearest, Distance(box, ArrowBox(arrow)));
        for (const Disc& disc : page_.discs)
            nearest = std::min(nearest, std::max(Distance(disc.centre, box) - disc.radius, 0.0));
        for (const Area& area : page_.areas) nearest = std::min(nearest, Distance(box, area.box));
        return nearest;
    }

    DrawingShapes& page() { return page_; }

  private:
    DrawingShapes& page_;
    const TextMeasure& measure_;
    Owner lastOwner_ = 0;
};

// Texts go to the first of their candidate boxes that lies in the frame and
// clear of everything else; failing that, to the one in the frame that
// comes least near to anything.
class Placer {
  public:
    Placer(const Sheet& sheet, Box frame) : sheet_(sheet), frame_(frame) {}
    void KeepOut(const Box& box) { keptOut_.push_back(box); }
    Box Place(std::initializer_list<Box> candidates, Owner owner) const {
        const Box* best = nullptr;
        double bestClearance = -1;
        for (const Box& candidate : candidates) {
            if (!frame_.Contains(candidate)) continue;
            double clearance = sheet_.Clearance(candidate, owner);
            for (const Box& box : keptOut_)
                clearance = std::min(clearance, Distance(candidate, box));
            if (clearance >= kClearance) return candidate;
            if (clearance > bestClearance) {
                best = &candidate;
                bestClearance = clearance;
            }
        }
        return best ? *best : *candidates.begin();
    }

  private:
    const Sheet& sheet_;
    Box frame_;
    std::vector<Box> keptOut_;
};

// Splits a text into lines no wider than `width`, at blanks.
std::vector<std::string> Wrapped(const Sheet& sheet, std::string_view text, TextStyle style,
                                 double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = text.find(' ', i);
        if (next == std::string_view::npos) next = text.size();
        const std::string_view word = text.substr(i, next - i);
        const std::string candidate =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && sheet.Width(candidate, style) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = candidate;
        }
        i = next + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

constexpr double kNoteGap = 0.6;  // between lines of a paragraph

// Paragraphs from `top` down, each line a label and each paragraph one
// owner; returns the bottom of the last.
double Paragraphs(Sheet& sheet, const std::vector<std::string>& paragraphs, TextStyle style,
                  double left, double top, double width) {
    const double height = TextHeight(style);
    double bottom = top;
    for (const std::string& paragraph : paragraphs) {
        const Owner owner = sheet.NewOwner();
        for (std::string& line : Wrapped(sheet, paragraph, style, width)) {
            sheet.Text(std::move(line), {left, top, width, height}, style, Align::Left, false,
                       owner);
            bottom = top + height;
            top = bottom + kNoteGap;
        }
        top += kClearance - kNoteGap;
    }
    return bottom;
}

// --- Plan --------------------------------------------------------------------

constexpr double kPlanMargin = 12;   // around the floor, for dimensions
constexpr double kDimOffset = 6;     // from the floor to a dimension line
constexpr double kTextOffset = 0.7;  // from a dimension line to its text
constexpr double kExtensionGap = 1;  // between an object and an extension line
constexpr double kOvershoot = 1;     // of an extension line past its dimension line
constexpr double kOutsideReach = kArrowLength + 1.2;  // of a short dimension's line past its ends
constexpr double kMissingPlanHeight = 20;             // the frame of a plan not drawn

std::string Metres(double value) { return DisplayText(value) + " m"; }

std::string PlateCountText(const DrawingInputs& in) {
    const double x = *in.platesX.number, y = *in.platesY.number;
    const double plates = Multiply(x, y);
    // A whole count reads with its thousands point, as counts do: "9.801".
    const std::string count = plates == std::floor(plates) && plates < 1e15
                                  ? GroupedCount(static_cast<std::uint64_t>(plates))
                                  : GroupedPlainText(plates);
    return PlainNumberText(x) + " × " + PlainNumberText(y) + " = " + count +
           (plates == 1 ? " placa" : " placas");
}

// The joints drawn along one direction: the first, then every `every`-th,
// as distances from the edge; a count that is not whole has its joints
// between the whole plates.
std::vector<double> Joints(double count, double pitch, double every) {
    std::vector<double> joints;
    for (double i = 1; i < count; i += every) joints.push_back(i * pitch);
    return joints;
}

// Joints under 2 mm apart on paper are drawn one in k.
double KeptEvery(double pitchOnPaper, double count) {
    if (pitchOnPaper >= kThinnestJoint) return 1;
    return std::min(std::ceil(kThinnestJoint / pitchOnPaper), std::max(std::ceil(count), 1.0));
}

// Which joints along one axis the plan shows, and whether some are left out.
std::pair<std::string, bool> JointsDrawn(std::size_t drawn, double count, double every,
                                         std::string_view axis) {
    const std::string along = "ao longo de " + std::string(axis);
    const double there = std::ceil(count) - 1;
    if (there < 1) return {along + ", sem juntas internas", false};
    if (static_cast<double>(drawn) == there) return {"todas " + along, false};
    if (drawn == 1) return {along + ", só a primeira", true};
    return {along + ", a primeira e, depois dela, uma a cada " + GroupedPlainText(every), true};
}

std::string MissingNames(const DrawingInputs& in) {
    std::string names;
    const std::pair<const DrawingValue*, std::string_view> values[] = {
        {&in.platesX, "NPX"}, {&in.platesY, "NPY"}, {&in.length, "L"}, {&in.width, "B"}};
    for (const auto& [value, name] : values) {
        if (value->number) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

// The counts and sizes the plan is drawn from, and what keeps it from being drawn.
void DescribePlan(PlanGeometry& plan, const DrawingInputs& in) {
    if (in.platesX.number && in.platesY.number) {
        try {
            plan.count = PlateCountText(in);
        } catch (const Failure&) {
        }
    }
    plan.missing = MissingNames(in);
    if (!plan.missing.empty()) return;
    plan.platesX = *in.platesX.number;
    plan.platesY = *in.platesY.number;
    plan.length = *in.length.number;
    plan.width = *in.width.number;
}

// The floor's extent in metres, when it has one.
std::optional<std::pair<double, double>> FloorExtent(const PlanGeometry& plan) {
    if (!plan.missing.empty()) return std::nullopt;
    try {
        return std::pair{Multiply(plan.platesX, plan.length), Multiply(plan.platesY, plan.width)};
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The scale at which the floor and its dimensions fit a frame of this size.
std::optional<double> PlanScale(const PlanGeometry& plan, double frameWidth, double frameHeight) {
    const auto extent = FloorExtent(plan);
    if (!extent) return std::nullopt;
    const double roomX = std::max(frameWidth - 2 * kPlanMargin, 1.0);
    const double roomY = std::max(frameHeight - 2 * kPlanMargin, 1.0);
    return StandardScale(
        std::max({1.0, extent->first * kMmPerM / roomX, extent->second * kMmPerM / roomY}));
}

// The frame height the plan takes at its scale: the floor and the margins
// for its dimensions, more where an upright dimension text is longer than
// the floor is high and must go above or below it.
double PlanHeight(const Sheet& sheet, const PlanGeometry& plan, std::optional<double> scale) {
    const auto extent = FloorExtent(plan);
    if (!scale || !extent) return kMissingPlanHeight;
    const double height = extent->second * kMmPerM / *scale;
    const double upright = std::max(sheet.Width(Metres(extent->second), TextStyle::Dimension),
                                    sheet.Width(Metres(plan.width), TextStyle::Dimension));
    const double margin = height >= upright + 1
                              ? kPlanMargin
                              : std::max(kPlanMargin, kOutsideReach + 1 + upright + kClearance);
    return height + 2 * margin;
}

// A horizontal dimension of [x1, x2] from an edge at `objectY`; the text
// goes on the far side of the line from the object.
void HorizontalDimension(Sheet& sheet, const Placer& placer, double x1, double x2, double objectY,
                         double lineY, const std::string& text) {
    const Owner owner = sheet.NewOwner();
    const double away = lineY > objectY ? 1 : -1;
    for (double x : {x1, x2})
        sheet.AddLine({x, objectY + away * kExtensionGap}, {x, lineY + away * kOvershoot},
                      Stroke::Thin, owner);
    const auto [from, to] = sheet.DimensionLine({x1, lineY}, {x2, lineY}, owner);
    const double width = sheet.Width(text, TextStyle::Dimension);
    const double height = TextHeight(TextStyle::Dimension);
    const double centreY = lineY + away * (kTextOffset + height / 2);
    const double top = centreY - height / 2;
    const Box centred = CentredBox({(x1 + x2) / 2, centreY}, width, height);
    const Box after{to + kClearance, top, width, height};
    const Box before{from - kClearance - width, top, width, height};
    // Further out, past the extension lines of a neighbour.
    const Box farAfter{to + 3 * kClearance + kArrowLength, top, width, height};
    const Box farBefore{from - 3 * kClearance - kArrowLength - width, top, width, height};
    const Box box = x2 - x1 >= width + 1
                        ? placer.Place({centred, after, before, farAfter, farBefore}, owner)
                        : placer.Place({after, before, farAfter, farBefore, centred}, owner);
    sheet.Text(text, box, TextStyle::Dimension, Align::Centre, false, owner);
}

// A vertical dimension of [y1, y2] from an edge at `objectX`, its text
// written upwards on the far side of the line.
void VerticalDimension(Sheet& sheet, const Placer& placer, double y1, double y2, double objectX,
                       double lineX, const std::string& text) {
    const Owner owner = sheet.NewOwner();
    const double away = lineX > objectX ? 1 : -1;
    for (double y : {y1, y2})
        sheet.AddLine({objectX + away * kExtensionGap, y}, {lineX + away * kOvershoot, y},
                      Stroke::Thin, owner);
    const auto [from, to] = sheet.DimensionLine({lineX, y1}, {lineX, y2}, owner);
    const double length = sheet.Width(text, TextStyle::Dimension);
    const double thickness = TextHeight(TextStyle::Dimension);
    const double centreX = lineX + away * (kTextOffset + thickness / 2);
    const double left = centreX - thickness / 2;
    const Box centred = CentredBox({centreX, (y1 + y2) / 2}, thickness, length);
    const Box above{left, from - kClearance - length, thickness, length};
    const Box below{left, to + kClearance, thickness, length};
    const Box farAbove{left, from - 3 * kClearance - kArrowLength - length, thickness, length};
    const Box farBelow{left, to + 3 * kClearance + kArrowLength, thickness, length};
    const Box box = y2 - y1 >= length + 1
                        ? placer.Place({centred, above, below, farAbove, farBelow}, owner)
                        : placer.Place({above, below, farAbove, farBelow, centred}, owner);
    sheet.Text(text, box, TextStyle::Dimension, Align::Centre, true, owner);
}

// The X and Y directions as the main window names them: X to the right, Y up.
void DirectionArrows(Sheet& sheet, Point origin) {
    constexpr double kLength = 5;
    const Owner owner = sheet.NewOwner();
    const double size = TextHeight(TextStyle::Dimension);
    sheet.AddLine(origin, {origin.x + kLength, origin.y}, Stroke::Thin, owner);
    sheet.Arrow({origin.x + kLength, origin.y}, 1, 0, owner);
    sheet.AddLine(origin, {origin.x, origin.y - kLength}, Stroke::Thin, owner);
    sheet.Arrow({origin.x, origin.y - kLength}, 0, -1, owner);
    const Box x{origin.x + kLength + 0.6, origin.y - size / 2,
                sheet.Width("X", TextStyle::Dimension), size};
    const Box y = CentredBox({origin.x, origin.y - kLength - 0.6 - size / 2},
                             sheet.Width("Y", TextStyle::Dimension), size);
    sheet.Text("X", x, TextStyle::Dimension, Align::Centre, false, owner);
    sheet.Text("Y", y, TextStyle::Dimension, Align::Centre, false, owner);
}

// A count that is not whole is drawn as typed, the last plate a part of one.
std::string PartPlates(double count, std::string_view name, std::string_view axis) {
    if (count == std::floor(count)) return {};
    return std::string(name) + " = " + PlainNumberText(count) +
           " não é um número inteiro de placas: o desenho mostra " + PlainNumberText(count) +
           " placa" + (count < 2 ? "" : "s") + " ao longo de " + std::string(axis) +
           ", como nas quantidades.";
}

// The plan at a scale: which joints are drawn and the texts of its dimensions.
void PlanAt(PlanGeometry& plan, std::optional<double> scale) {
    const auto extent = FloorExtent(plan);
    plan.jointsX.clear();
    plan.jointsY.clear();
    plan.drawn = scale && extent;
    if (!plan.drawn) {
        if (plan.missing.empty()) plan.missing = "dimensões fora do alcance do desenho";
        return;
    }
    plan.scale = *scale;
    const double unit = kMmPerM / plan.scale;  // paper millimetres per metre
    plan.everyX = KeptEvery(plan.length * unit, plan.platesX);
    plan.everyY = KeptEvery(plan.width * unit, plan.platesY);
    plan.jointsX = Joints(plan.platesX, plan.length, plan.everyX);
    plan.jointsY = Joints(plan.platesY, plan.width, plan.everyY);
    plan.overallX = Metres(extent->first);
    plan.overallY = Metres(extent->second);
    plan.plateX = Metres(plan.length);
    plan.plateY = Metres(plan.width);
}

std::vector<std::string> PlanNotes(const PlanGeometry& plan) {
    std::vector<std::string> notes;
    if (!plan.count.empty()) notes.push_back(plan.count);
    if (!plan.drawn) return notes;
    const auto [jointsX, omittedX] =
        JointsDrawn(plan.jointsX.size(), plan.platesX, plan.everyX, "X");
    const auto [jointsY, omittedY] =
        JointsDrawn(plan.jointsY.size(), plan.platesY, plan.everyY, "Y");
    std::string note = "Planta em escala " + ScaleText(plan.scale) +
                       ", cotas em metros; placa de " + plan.plateX + " (X) × " + plan.plateY +
                       " (Y). Juntas desenhadas: " + jointsX + "; " + jointsY;
    if (omittedX || omittedY)
        note +=
            " (as demais omitidas por legibilidade; o contorno e as cotas valem para o "
            "piso inteiro)";
    notes.push_back(note + ".");
    for (const std::string& part :
         {PartPlates(plan.platesX, "NPX", "X"), PartPlates(plan.platesY, "NPY", "Y")})
        if (!part.empty()) notes.push_back(part);
    return notes;
}

// Draws the plan, as described at its scale, in the middle of `frame`.
void DrawPlan(Sheet& sheet, const PlanGeometry& plan, const Box& frame) {
    if (!plan.drawn) {
        const double height = TextHeight(TextStyle::Dimension);
        const std::string text = "Planta " + std::string(kMissing) + " (" + plan.missing + ")";
        sheet.Text(text,
                   CentredBox({frame.left + frame.width / 2, frame.top + frame.height / 2},
                              sheet.Width(text, TextStyle::Dimension), height),
                   TextStyle::Dimension);
        return;
    }
    const auto [extentX, extentY] = *FloorExtent(plan);
    const double unit = kMmPerM / plan.scale;
    const double width = extentX * unit, height = extentY * unit;
    const Box floor{frame.left + (frame.width - width) / 2, frame.top + (frame.height - height) / 2,
                    width, height};
    for (double x : plan.jointsX)
        sheet.AddLine({floor.left + x * unit, floor.top}, {floor.left + x * unit, floor.bottom()},
                      Stroke::Joint);
    for (double y : plan.jointsY)
        sheet.AddLine({floor.left, floor.bottom() - y * unit},
                      {floor.right(), floor.bottom() - y * unit}, Stroke::Joint);
    sheet.Rectangle(floor, Stroke::Outline);
    DirectionArrows(sheet, {floor.left - kPlanMargin + 2, floor.bottom() + kPlanMargin - 2});

    Placer placer(sheet, frame);
    placer.KeepOut(floor);
    HorizontalDimension(sheet, placer, floor.left, floor.right(), floor.bottom(),
                        floor.bottom() + kDimOffset, plan.overallX);
    VerticalDimension(sheet, placer, floor.top, floor.bottom(), floor.left, floor.left - kDimOffset,
                      plan.overallY);
    // One plate, from the outline to the first joint: along X on top, along
    // Y on the right. With one plate or less the overall dimension says it all.
    if (!plan.jointsX.empty())
        HorizontalDimension(sheet, placer, floor.left, floor.left + plan.jointsX.front() * unit,
                            floor.top, floor.top - kDimOffset, plan.plateX);
    if (!plan.jointsY.empty())
        VerticalDimension(sheet, placer, floor.bottom() - plan.jointsY.front() * unit,
                          floor.bottom(), floor.right(), floor.right() + kDimOffset, plan.plateY);
}

// --- Section -----------------------------------------------------------------

constexpr double kSoilBand = 6;      // mm of paper: the soil has no thickness
constexpr double kUnknownLayer = 9;  // mm of paper for a layer of no known thickness
constexpr double kTopRow = 9;        // above the slab: the bar spacing
constexpr double kBottomRow = 9;     // under the soil: the strip's width
constexpr double kSideDim = 4;       // from the strip to the side dimension lines
// From a side dimension line to its texts: past the extension lines' ends.
constexpr double kSideGap = kOvershoot + kClearance + 0.1;

std::string Centimetres(double value) { return DisplayText(value) + " cm"; }

// Texts beside a column of dimensions, each wanted at a height; they are
// moved apart where they would come near, within [top, bottom], and linked
// to their place by a leader when moved.
struct SideText {
    std::string text;
    double wantedY;
    Owner owner;
};

void SideColumn(Sheet& sheet, std::vector<SideText> texts, double lineX, bool right, double top,
                double bottom) {
    if (texts.empty()) return;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const SideText& a, const SideText& b) { return a.wantedY < b.wantedY; });
    const double height = TextHeight(TextStyle::Dimension);
    const double pitch = height + kClearance;
    std::vector<double> centres;
    for (const SideText& text : texts) {
        double centre = std::max(text.wantedY, top + height / 2);
        if (!centres.empty()) centre = std::max(centre, centres.back() + pitch);
        centres.push_back(centre);
    }
    for (std::size_t i = centres.size(); i-- > 0;) {
        const double limit = i + 1 == centres.size() ? bottom - height / 2 : centres[i + 1] - pitch;
        centres[i] = std::min(centres[i], limit);
    }
    const double side = right ? 1 : -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double width = sheet.Width(texts[i].text, TextStyle::Dimension);
        const double left = right ? lineX + kSideGap : lineX - kSideGap - width;
        sheet.Text(texts[i].text, {left, centres[i] - height / 2, width, height},
                   TextStyle::Dimension, right ? Align::Left : Align::Right, false, texts[i].owner);
        // A leader that bends out of the column before it reaches the texts.
        if (std::abs(centres[i] - texts[i].wantedY) > height / 2) {
            const Point bend{lineX + side * kOvershoot, centres[i]};
            sheet.AddLine({lineX, texts[i].wantedY}, bend, Stroke::Thin, texts[i].owner);
            sheet.AddLine(bend, {lineX + side * (kSideGap - 0.3), centres[i]}, Stroke::Thin,
                          texts[i].owner);
        }
    }
}

// 100 ÷ spacing bars rounded up, at the spacing and symmetric about the
// middle of the strip: for a spacing that divides the metre, exactly the
// bars per metre of the quantities.
std::vector<double> BarPositions(double spacing) {
    const double count = std::max(std::ceil(kStripWidth / spacing - 1e-9), 1.0);
    std::vector<double> bars;
    for (double i = 0; i < count; ++i)
        bars.push_back(kStripWidth / 2 + (i - (count - 1) / 2) * spacing);
    return bars;
}

void DescribeSection(SectionGeometry& section, const DrawingInputs& in) {
    section.thickness = in.thickness.number;
    section.subBase = in.subBase.number;
    if (in.soil.number) section.doubleMesh = NeedsDoubleMesh(*in.soil.number);
    section.barDiameter = in.diameter.number;
    const std::string missing(kMissing);
    section.thicknessLabel =
        "h = " + (section.thickness ? GroupedPlainText(*section.thickness) + " cm" : missing);
    section.subBaseLabel =
        "sub-base " + (section.subBase ? SubBaseAsSelected(in.subBase) + " cm" : missing);
    section.barLabel = "Ø " + (in.diameter.number ? AsWritten(in.diameter) + " mm" : missing) +
                       " c/ " +
                       (in.spacing.number ? GroupedPlainText(*in.spacing.number) + " cm" : missing);
    if (!section.thickness || !section.doubleMesh) {
        section.meshLabels.push_back("malha: " + missing);
        return;
    }
    const double h = *section.thickness;
    section.meshDepths.push_back(h / 3);
    section.meshLabels.push_back("h/3 = " + Centimetres(h / 3));
    // In a slab of 4,5 cm or less the lower layer would not lie below the upper one.
    section.lowerMeshDoesNotFit = *section.doubleMesh && h - kLowerMeshFromBase <= h / 3;
    if (*section.doubleMesh && !section.lowerMeshDoesNotFit) {
        section.meshDepths.push_back(h - kLowerMeshFromBase);
        section.meshLabels.push_back(PlainNumberText(kLowerMeshFromBase) + " cm da base");
    }
    const double radius = section.barDiameter ? *section.barDiameter / 2 / kMmPerCm : 0;
    const std::array<double, 2> covers = {h / 3 - radius, kLowerMeshFromBase - radius};
    for (std::size_t i = 0; i < section.meshDepths.size(); ++i) {
        section.coverLabels.push_back("cobrimento " +
                                      (section.barDiameter ? Centimetres(covers[i]) : missing));
    }
    if (!section.barDiameter || !in.spacing.number) return;
    if (*in.spacing.number < 1) {
        section.barsTooClose = true;
        return;
    }
    section.bars = BarPositions(*in.spacing.number);
}

// The rule the bars are drawn by, with the numbers of this design.
std::string BarsNote(const SectionGeometry& section, double spacing) {
    const std::string count = PlainNumberText(static_cast<double>(section.bars.size()));
    return "Barras na faixa: 100 ÷ DISTADOT, arredondado para cima quando não é inteiro (" + count +
           (section.bars.size() == 1 ? " barra" : " barras") + " a " + GroupedPlainText(spacing) +
           " cm umas das outras, simétricas em relação ao meio da faixa); as quantidades contam "
           "N = 100 ÷ DISTADOT barras por metro.";
}

// Lays out the section at the top of `frame`; returns its notes, and in
// `bottom` where the drawing ends.
std::vector<std::string> LayOutSection(Sheet& sheet, SectionGeometry& section,
                                       const DrawingInputs& in, const Box& frame, double& bottom) {
    const std::string missing(kMissing);
    const std::size_t firstLabel = sheet.page().labels.size();

    // Side columns as wide as their texts.
    double leftText = std::max(sheet.Width(section.thicknessLabel, TextStyle::Dimension),
                               sheet.Width(section.subBaseLabel, TextStyle::Dimension));
    double rightText = sheet.Width("solo", TextStyle::Dimension);
    for (const auto* labels : {&section.meshLabels, &section.coverLabels})
        for (const std::string& label : *labels)
            rightText = std::max(rightText, sheet.Width(label, TextStyle::Dimension));
    const double leftColumn = kSideDim + kSideGap + leftText + 1;
    const double rightColumn = kSideDim + kSideGap + rightText + 1;
    const double room = std::max(frame.width - leftColumn - rightColumn, 1.0);
    section.horizontalScale = *StandardScale(kStripWidth * kMmPerCm / room);
    const double across = kMmPerCm / section.horizontalScale;  // paper mm per cm of strip
    const double stripWidth = kStripWidth * across;
    const double stripLeft =
        frame.left + (frame.width - leftColumn - stripWidth - rightColumn) / 2 + leftColumn;
    const double stripRight = stripLeft + stripWidth;

    // Heights: the known layers to one vertical scale, the unknown ones
    // dashed at a fixed size.
    const double layersRoom =
        frame.height - kTopRow - kSoilBand - kBottomRow -
        kUnknownLayer * ((section.thickness ? 0 : 1) + (section.subBase ? 0 : 1));
    const double known = section.thickness.value_or(0) + section.subBase.value_or(0);
    if (known > 0)
        section.verticalScale = StandardScale(known * kMmPerCm / std::max(layersRoom, 1.0));
    // Beyond any scale, a thickness is drawn as one not known.
    const bool slabKnown = section.thickness && section.verticalScale;
    const bool baseKnown = section.subBase && section.verticalScale;
    const double down = section.verticalScale ? kMmPerCm / *section.verticalScale : 0;
    const double slabTop = frame.top + kTopRow;
    const double slabHeight = slabKnown ? *section.thickness * down : kUnknownLayer;
    const double baseTop = slabTop + slabHeight;
    const double baseHeight = baseKnown ? *section.subBase * down : kUnknownLayer;
    const double soilTop = baseTop + baseHeight;
    const double soilBottom = soilTop + kSoilBand;

    const Box slab{stripLeft, slabTop, stripWidth, slabHeight};
    const Box base{stripLeft, baseTop, stripWidth, baseHeight};
    sheet.page().areas.push_back({{stripLeft, soilTop, stripWidth, kSoilBand}, Material::Soil});
    if (baseKnown) sheet.page().areas.push_back({base, Material::SubBase});
    if (slabKnown) sheet.page().areas.push_back({slab, Material::Concrete});
    sheet.Rectangle(base, baseKnown ? Stroke::Outline : Stroke::Dashed);
    sheet.Rectangle(slab, slabKnown ? Stroke::Outline : Stroke::Dashed);

    // The bars; a line for each layer when they are too close to draw, a
    // dashed one when they are not known.
    const double radius = section.barDiameter ? BarSymbolRadius(*section.barDiameter) : 0;
    for (double depth : slabKnown ? section.meshDepths : std::vector<double>{}) {
        const double y = slabTop + depth * down;
        if (section.barsTooClose) sheet.AddLine({stripLeft, y}, {stripRight, y}, Stroke::Outline);
        if (section.bars.empty() && !section.barsTooClose)
            sheet.AddLine({stripLeft, y}, {stripRight, y}, Stroke::Dashed);
        for (double bar : section.bars)
            sheet.page().discs.push_back({{stripLeft + bar * across, y}, radius});
    }

    // Left: the slab and the sub-base.
    const double leftLine = stripLeft - kSideDim;
    std::vector<SideText> left;
    const auto layerDimension = [&](double top, double bottom) {
        const Owner owner = sheet.NewOwner();
        sheet.AddLine({stripLeft - kExtensionGap, top}, {leftLine - kOvershoot, top}, Stroke::Thin,
                      owner);
        sheet.AddLine({stripLeft - kExtensionGap, bottom}, {leftLine - kOvershoot, bottom},
                      Stroke::Thin, owner);
        sheet.DimensionLine({leftLine, top}, {leftLine, bottom}, owner);
        return owner;
    };
    const Owner slabOwner = slabKnown ? layerDimension(slabTop, baseTop) : sheet.NewOwner();
    const Owner baseOwner = baseKnown ? layerDimension(baseTop, soilTop) : sheet.NewOwner();
    left.push_back({section.thicknessLabel, slabTop + slabHeight / 2, slabOwner});
    left.push_back({section.subBaseLabel, baseTop + baseHeight / 2, baseOwner});
    SideColumn(sheet, left, leftLine, false, frame.top + kTopRow, frame.bottom());

    // Right: where each layer of the mesh lies and its cover, and the soil.
    const double rightLine = stripRight + kSideDim;
    std::vector<SideText> right;
    const auto extension = [&](double y, Owner owner) {
        sheet.AddLine({stripRight + kExtensionGap, y}, {rightLine + kOvershoot, y}, Stroke::Thin,
                      owner);
    };
    if (section.meshDepths.empty() || !slabKnown) {
        right.push_back({section.meshLabels.front(), slabTop + slabHeight / 2, sheet.NewOwner()});
    } else {
        const double upper = slabTop + section.meshDepths.front() * down;
        const Owner upperOwner = sheet.NewOwner();
        extension(slabTop, upperOwner);
        extension(upper, upperOwner);
        sheet.DimensionLine({rightLine, slabTop}, {rightLine, upper}, upperOwner);
        right.push_back({section.meshLabels[0], (slabTop + upper) / 2, upperOwner});
        right.push_back({section.coverLabels[0], upper + 0.01, sheet.NewOwner()});
        if (section.meshDepths.size() > 1) {
            const double lower = slabTop + section.meshDepths[1] * down;
            const Owner lowerOwner = sheet.NewOwner();
            extension(lower, lowerOwner);
            extension(baseTop, lowerOwner);
            sheet.DimensionLine({rightLine, std::min(lower, baseTop)},
                                {rightLine, std::max(lower, baseTop)}, lowerOwner);
            right.push_back({section.meshLabels[1], (lower + baseTop) / 2, lowerOwner});
            right.push_back({section.coverLabels[1], lower - 0.01, sheet.NewOwner()});
        }
    }
    right.push_back({"solo", soilTop + kSoilBand / 2, sheet.NewOwner()});
    SideColumn(sheet, right, rightLine, true, frame.top + kTopRow, frame.bottom());

    Placer placer(sheet, frame);
    placer.KeepOut({stripLeft, slabTop, stripWidth, soilBottom - slabTop});

    // Above: the bars and their spacing, between the two bars nearest the
    // middle (the middle one and the next when there is one in the middle).
    const double labelY = slabTop - 3;
    if (section.bars.size() > 1) {
        const std::size_t first = (section.bars.size() - 1) / 2;
        const double bar = stripLeft + section.bars[first] * across;
        const double next = stripLeft + section.bars[first + 1] * across;
        HorizontalDimension(sheet, placer, bar, next, slabTop, labelY, section.barLabel);
    } else {
        const double height = TextHeight(TextStyle::Dimension);
        const Owner owner = sheet.NewOwner();
        const Box box =
            placer.Place({CentredBox({stripLeft + stripWidth / 2, labelY - height / 2},
                                     sheet.Width(section.barLabel, TextStyle::Dimension), height)},
                         owner);
        sheet.Text(section.barLabel, box, TextStyle::Dimension, Align::Centre, false, owner);
    }

    // Below: the strip's width.
    HorizontalDimension(sheet, placer, stripLeft, stripRight, soilBottom, soilBottom + 4,
                        Metres(kStripWidth / 100));
    bottom = soilBottom + kBottomRow;
    for (std::size_t i = firstLabel; i < sheet.page().labels.size(); ++i)
        bottom = std::max(bottom, sheet.page().labels[i].box.bottom());

    std::vector<std::string> notes;
    std::string scales = "Corte de uma faixa de 1,00 m. ";
    if (section.verticalScale && *section.verticalScale == section.horizontalScale) {
        scales += "Escala " + ScaleText(section.horizontalScale) + " nas duas direções";
    } else {
        scales +=
            "Escala horizontal " + ScaleText(section.horizontalScale) + "; escala vertical " +
            (section.verticalScale ? ScaleText(*section.verticalScale) + " (as escalas diferem)"
                                   : missing);
    }
    notes.push_back(scales +
                    "; o solo e o diâmetro das barras não estão em escala (o símbolo de uma barra "
                    "cresce com o seu diâmetro, igual em todo memorial).");
    if (section.doubleMesh) {
        notes.push_back(*section.doubleMesh
                            ? "Malha dupla: a superior a 1/3 h da superfície, a inferior a 3 cm "
                              "da base (cotas até o eixo das barras; cobrimento até a face)."
                            : "Malha simples a 1/3 h da superfície (cota até o eixo das barras; "
                              "cobrimento até a face).");
    }
    if (!section.bars.empty() && slabKnown && !section.meshDepths.empty())
        notes.push_back(BarsNote(section, *in.spacing.number));
    if (section.lowerMeshDoesNotFit)
        notes.push_back("Com " + section.thicknessLabel +
                        ", a malha inferior a 3 cm da base não ficaria abaixo da superior: só a "
                        "superior está desenhada.");
    if (section.barsTooClose)
        notes.push_back(
            "Barras a menos de 1 cm umas das outras: cada malha desenhada como uma "
            "linha.");
    if (!slabKnown || !baseKnown)
        notes.push_back("Tracejado: camada de espessura não calculada, fora de escala.");
    return notes;
}

// --- Pages -------------------------------------------------------------------

constexpr double kSectionFrame = 95;
constexpr double kNoteLines = 4;   // kept free under the plan when it sets its scale
constexpr double kBlockGap = 6;    // between the plan's notes and the section
constexpr double kClosingGap = 8;  // between the last notes and the date

// Lays out texts and drawings from the top of a page down.
class Column {
  public:
    Column(Sheet& sheet, double width) : sheet_(sheet), width_(width) {}
    double y() const { return y_; }
    void Skip(double by) { y_ += by; }
    void Title(const std::string& text, TextStyle style) {
        sheet_.Text(text, {0, y_, width_, TextHeight(style)}, style, Align::Left, false,
                    sheet_.NewOwner());
        y_ += TextHeight(style) + 1;
    }
    void Notes(const std::vector<std::string>& paragraphs, TextStyle style = TextStyle::Note) {
        if (paragraphs.empty()) return;
        y_ = Paragraphs(sheet_, paragraphs, style, 0, y_ + kClearance, width_);
    }
    // The verdict of a failing design, in bold under the page's heading.
    void Verdict(const std::string& verdict) {
        if (verdict.empty()) return;
        Notes({verdict}, TextStyle::Title);
        y_ += 3;
    }
    Box Frame(double height) {
        const Box frame{0, y_, width_, height};
        y_ += height;
        return frame;
    }
    // What was drawn in the last frame ends higher than the frame.
    void EndAt(double y) { y_ = y; }

  private:
    Sheet& sheet_;
    double width_;
    double y_ = 0;
};

void PageHeading(Column& column, const DrawingPaper& paper) {
    column.Title("6 Desenhos", TextStyle::Heading);
    column.Skip(2);
    column.Verdict(paper.verdict);
}

// How high paragraphs come out at the page's width.
double ParagraphsHeight(const Sheet& sheet, const std::vector<std::string>& paragraphs,
                        double width) {
    double height = 0;
    for (const std::string& paragraph : paragraphs) {
        const auto lines =
            static_cast<double>(Wrapped(sheet, paragraph, TextStyle::Note, width).size());
        height += lines * (TextHeight(TextStyle::Note) + kNoteGap) + kClearance;
    }
    return height;
}

// The plan under the page's heading: at the scale it takes when it has the
// page to itself, its notes under it, in a frame no higher than it needs.
void PlanBlock(Sheet& sheet, Column& column, Drawings& drawings, const DrawingPaper& paper) {
    column.Title("Planta", TextStyle::Title);
    PlanGeometry& plan = drawings.plan;
    // The notes name the scale, and their height bounds it: settled in a
    // few rounds, from a guess of four lines.
    double notes = kNoteLines * (TextHeight(TextStyle::Note) + kNoteGap);
    double available = 0;
    for (int round = 0; round < 3; ++round) {
        available = paper.height - column.y() - notes - kClearance;
        PlanAt(plan, PlanScale(plan, paper.width, available));
        const double needed = ParagraphsHeight(sheet, PlanNotes(plan), paper.width);
        if (needed <= notes) break;
        notes = needed;
    }
    const double height = std::min(
        available, PlanHeight(sheet, plan, plan.drawn ? std::optional(plan.scale) : std::nullopt));
    const Box frame = column.Frame(std::max(height, 1.0));
    DrawPlan(sheet, plan, frame);
    column.Notes(PlanNotes(plan));
}

void SectionBlock(Sheet& sheet, Column& column, Drawings& drawings, const DrawingInputs& in,
                  const DrawingPaper& paper) {
    column.Title("Corte", TextStyle::Title);
    // As high wherever it starts, so that it keeps its scales on a shared page.
    const double notes = 6 * (TextHeight(TextStyle::Note) + kNoteGap);
    const double height = std::min(kSectionFrame, paper.height - notes - paper.closingHeight -
                                                      3 * TextHeight(TextStyle::Title));
    const Box frame = column.Frame(std::max(height, 1.0));
    double bottom = frame.bottom();
    const std::vector<std::string> sectionNotes =
        LayOutSection(sheet, drawings.section, in, frame, bottom);
    column.EndAt(bottom);
    column.Notes(sectionNotes);
}

// Where the date and signature go under the last notes, if they fit.
std::optional<double> ClosingTop(const Column& column, const DrawingPaper& paper) {
    const double top = column.y() + kClosingGap;
    if (top + paper.closingHeight > paper.height) return std::nullopt;
    return top;
}

}  // namespace

bool Box::Overlaps(const Box& other) const {
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom();
}

bool Box::Contains(const Box& other) const {
    return other.left >= left && other.right() <= right() && other.top >= top &&
           other.bottom() <= bottom();
}

double TextPoints(TextStyle style) {
    switch (style) {
        case TextStyle::Heading:
            return 11.5;
        case TextStyle::Title:
            return 9.5;
        case TextStyle::Dimension:
            return 7;
        case TextStyle::Note:
            return 7.5;
    }
    return 7;
}

bool TextBold(TextStyle style) { return style == TextStyle::Heading || style == TextStyle::Title; }

double TextHeight(TextStyle style) { return 1.2 * TextPoints(style) * kPointMm; }

double BarSymbolRadius(double diameter) {
    // From 0,3 mm for the thinnest towards 1,5 mm, never reached.
    const double d = std::max(diameter, 0.0);
    return 0.3 + 1.2 * d / (d + 10);
}

DrawingInputs ReadDrawingInputs(Windows& windows) {
    DrawingInputs in;
    in.platesX = ReadValue(windows, {Window::Main, "NPX"});
    in.platesY = ReadValue(windows, {Window::Main, "NPY"});
    in.length = ReadValue(windows, {Window::Main, "L"});
    in.width = ReadValue(windows, {Window::Main, "B"});
    in.soil = ReadValue(windows, {Window::Main, "TX"}, false);
    in.subBase = ReadValue(windows, {Window::Main, "SUBASE"}, true, SubBaseNumber);
    in.thickness = ReadValue(windows, {Window::Mesh, "HADOT"});
    in.diameter = ReadValue(windows, {Window::Mesh, "DIAMETRO"});
    in.spacing = ReadValue(windows, {Window::Mesh, "DISTADOT"});
    return in;
}

Drawings LayOutDrawings(const DrawingInputs& inputs, const DrawingPaper& paper) {
    Drawings drawings;
    DescribePlan(drawings.plan, inputs);
    DescribeSection(drawings.section, inputs);

    // One page, when the section and the closing fit under the plan.
    {
        Drawings shared = drawings;
        shared.pages.resize(1);
        Sheet sheet(shared.pages[0], paper.measure);
        Column column(sheet, paper.width);
        PageHeading(column, paper);
        PlanBlock(sheet, column, shared, paper);
        column.Skip(kBlockGap);
        SectionBlock(sheet, column, shared, inputs, paper);
        if (const auto closing = ClosingTop(column, paper)) {
            shared.closingTop = *closing;
            return shared;
        }
    }

    drawings.pages.resize(2);
    Sheet planSheet(drawings.pages[0], paper.measure);
    Column planColumn(planSheet, paper.width);
    PageHeading(planColumn, paper);
    PlanBlock(planSheet, planColumn, drawings, paper);

    Sheet sectionSheet(drawings.pages[1], paper.measure);
    Column sectionColumn(sectionSheet, paper.width);
    sectionColumn.Verdict(paper.verdict);
    SectionBlock(sectionSheet, sectionColumn, drawings, inputs, paper);
    // Under the section even when it runs past the page: never over the drawing.
    drawings.closingTop = sectionColumn.y() + kClosingGap;
    return drawings;
}

}  // namespace calc
