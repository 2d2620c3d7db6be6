// The "Notação" of the memorial: the formulas keep the windows' names, so
// that each value can be found on screen, and this list reads them for a
// reviewer who has not got the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/report.h"

namespace calc {

struct StudyAnnex;

// Every text the memorial prints besides its drawings: the summary, the
// sections and, when given, the study's annex.
std::vector<std::string> PrintedTexts(const Report& report, const StudyAnnex* annex);

// The formulas among them: where a symbol that is also a word of the
// prose ("espessura") stands for a value.
std::vector<std::string> PrintedFormulas(const Report& report);

// Every symbol those texts and the drawings print, once, in the order the
// memorial's reader meets them; CARGA in the unit of the design's load.
std::vector<NotationEntry> Notation(const std::vector<std::string>& printed,
                                    const std::vector<std::string>& formulas,
                                    std::string_view loadUnit);

}  // namespace calc
