// The plan of the floor: what it shows, the scale it takes in a frame and
// its drawing on a sheet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/drawing/drawing.h"
#include "calc/drawing/sheet.h"

namespace calc::drawing_detail {

// The counts and sizes the plan is drawn from, and what keeps it from being drawn.
void DescribePlan(PlanGeometry& plan, const DrawingInputs& in);

// The scale at which the floor and its dimensions fit a frame of this size.
std::optional<double> PlanScale(const PlanGeometry& plan, double frameWidth, double frameHeight);

// The frame height the plan takes at its scale: the floor and the margins
// for its dimensions, more where an upright dimension text is longer than
// the floor is high and must go above or below it.
double PlanHeight(const Sheet& sheet, const PlanGeometry& plan, std::optional<double> scale);

// The plan at a scale: which joints are drawn and the texts of its dimensions.
void PlanAt(PlanGeometry& plan, std::optional<double> scale);

// The notes under the plan: the count of plates, the scale and the joints drawn.
std::vector<std::string> PlanNotes(const PlanGeometry& plan);

// Draws the plan, as described at its scale, in the middle of `frame`.
void DrawPlan(Sheet& sheet, const PlanGeometry& plan, const Box& frame);

}  // namespace calc::drawing_detail
