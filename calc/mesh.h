// Mesh calculation, started by the mesh window's "CALCULAR MALHA".
#pragma once

#include "calc/window.h"

namespace calc {

// From the chosen bar diameter, the adopted thickness (capped at three times
// the calculated one) and the steel of the last dimensioning, works out the
// bar spacing shown in DISTANCIA. Throws a Failure at the first field or step
// that fails.
void CalculateMesh(Windows& windows);

}  // namespace calc
