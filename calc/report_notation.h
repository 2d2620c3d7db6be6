// The "Notação" of the memorial: the formulas keep the windows' names, so
// that each value can be found on screen, and this list reads them for a
// reviewer who has not got the program.
#pragma once

#include <string>
#include <vector>

#include "calc/report.h"

namespace calc {

// Every symbol the sections print in a label or a formula, once, in the
// order the memorial's reader meets them.
std::vector<NotationEntry> Notation(const std::vector<ReportSection>& sections);

}  // namespace calc
