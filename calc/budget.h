// Budget totals, started by the budget window's "TOTALIZAR ORÇAMENTO".
#pragma once

#include "calc/window.h"

namespace calc {

// Prices the quantities in the budget window at the typed unit prices and
// writes the money total into ORCTOT, which is left untouched on a Failure.
void TotalBudget(Windows& windows);

}  // namespace calc
