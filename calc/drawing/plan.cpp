#include "calc/drawing/plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "calc/drawing/scales.h"
#include "calc/failure.h"
#include "calc/numbers.h"

namespace calc::drawing_detail {

namespace {

constexpr double kMmPerM = 1000;
constexpr double kPlanMargin = 12;                    // around the floor, for dimensions
constexpr double kDimOffset = 6;                      // from the floor to a dimension line
constexpr double kOutsideReach = kArrowLength + 1.2;  // of a short dimension's line past its ends
constexpr double kMissingPlanHeight = 20;             // the frame of a plan not drawn

std::string PlateCountText(const DrawingInputs& in) {
    const double x = *in.platesX.number, y = *in.platesY.number;
    const double plates = Multiply(x, y);
    // A whole count reads with its thousands point, as counts do: "9.801".
    const std::string count = plates == std::floor(plates) && plates >= 0 && plates < 1e15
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

// The floor's extent in metres, when it has one.
std::optional<std::pair<double, double>> FloorExtent(const PlanGeometry& plan) {
    if (!plan.missing.empty()) return std::nullopt;
    try {
        return std::pair{Multiply(plan.platesX, plan.length), Multiply(plan.platesY, plan.width)};
    } catch (const Failure&) {
        return std::nullopt;
    }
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

}  // namespace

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

}  // namespace calc::drawing_detail
