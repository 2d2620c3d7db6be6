// Mesh calculation, started by the mesh window's "CALCULAR MALHA".
#pragma once

#include <cstdint>

#include "calc/window.h"

namespace calc {

// Shared with the report that restates the formulas.
namespace mesh {
// The design tables use 3.14, not the full value of pi.
inline constexpr double kPi = 3.14;
inline constexpr double kMaxThicknessFactor = 3;  // HADOT is capped at 3 x HCALC
inline constexpr std::int16_t kMaxSpacing = 20;   // cm
// Bars needed per metre at or below which the spacing is the maximum.
inline constexpr double kOneBarPerMetre = 1;
}  // namespace mesh

// From the chosen bar diameter, the adopted thickness (capped at three times
// the calculated one) and the steel of the last dimensioning, works out the
// bar spacing shown in DISTANCIA, at most kMaxSpacing. Throws a Failure at the first field or step
// that fails.
void CalculateMesh(Windows& windows);

}  // namespace calc
