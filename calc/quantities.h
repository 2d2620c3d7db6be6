// Material quantities, started by the mesh window's "ORÇAMENTO".
#pragma once

#include "calc/window.h"

namespace calc {

// Writes the concrete volume and the steel bar length of the whole floor
// into the budget window and brings that window up. Throws a Failure at the
// first field or step that fails, before any window change.
void ComputeQuantities(Windows& windows);

}  // namespace calc
