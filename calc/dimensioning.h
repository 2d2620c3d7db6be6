// Slab dimensioning, started by the main window's "DIMENSIONAR".
#pragma once

#include "calc/window.h"

namespace calc {

// Below this soil resistance the floor needs a double mesh. The advice shown
// after dimensioning and the steel priced in the budget must agree on it.
constexpr bool NeedsDoubleMesh(double soilResistance) { return soilResistance < 2.0; }

// Computes thickness, steel and the admissible plate side from the main
// window's inputs, checks the limits and, when they pass, hands over to the
// mesh window. Throws a Failure at the first field or step that fails.
void DimensionSlab(Windows& windows);

}  // namespace calc
