// What the alternatives study's window and memorial show of a study: the
// table's titles and cells, the text copied for a spreadsheet, the summary,
// the line on the design on screen and the chart's points.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/drawing/chart.h"
#include "calc/study/study.h"

namespace calc {

enum class StudyColumn {
    Division,
    Sides,
    Concrete,
    SubBase,
    Thickness,
    Diameter,
    Spacing,
    ConcreteVolume,
    SteelLength,
    JointLength,
    ConcreteCost,
    SteelCost,
    JointCost,
    SubBaseCost,
    Total,
    PerSquareMetre,
};

inline constexpr std::array<std::string_view, 16> kStudyColumnTitles{
    "Divisão",          "L × B (m)",     "Classe",     "Sub-base (cm)", "h (cm)",        "Ø (mm)",
    "Espaçamento (cm)", "Concreto (m³)", "Aço (m)",    "Juntas (m)",    "Concreto (R$)", "Aço (R$)",
    "Juntas (R$)",      "Sub-base (R$)", "Total (R$)", "R$/m²"};

// "7 × 5": plates along X by plates along Y.
std::string DivisionText(const StudyRow& row);

// A row's cells in the columns' order, numbers as the windows show them.
std::vector<std::string> StudyRowCells(const StudyRow& row);

// The titles and the rows, a line each, cells apart by tabs.
std::string StudyCopyText(const std::vector<StudyRow>& rows);

// One paragraph: alternatives tried, passed, and rejected for each reason.
std::string StudySummary(const StudyCounts& counts);

// The design on screen costed (or why it is not), with what the cheapest of
// the study saves against it.
std::string StudyCurrentLine(const std::optional<StudyRow>& current,
                             const std::vector<StudyRow>& rows);

// The chart of each division's cheapest and of the design on screen: the
// division it is, when it is one.
ChartInputs StudyChartInputs(const std::vector<StudyRow>& rows,
                             const std::optional<StudyRow>& current);

}  // namespace calc
