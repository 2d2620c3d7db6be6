// What the alternatives study's window and memorial show of a study: the
// table's titles and cells, the text copied for a spreadsheet, the summary,
// the line on the design on screen and the chart's points.
#pragma once

#include <array>
#include <cstdint>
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
    Floor,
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
    PerSquareMetre,
    Total,
};

inline constexpr std::array<std::string_view, 17> kStudyColumnTitles{
    "Divisão",  "L × B (m)",        "Piso (m)",      "Classe",  "Sub-base (cm)", "h (cm)",
    "Ø (mm)",   "Espaçamento (cm)", "Concreto (m³)", "Aço (m)", "Juntas (m)",    "Concreto (R$)",
    "Aço (R$)", "Juntas (R$)",      "Sub-base (R$)", "R$/m²",   "Total (R$)"};

// "7 × 5": plates along X by plates along Y.
std::string DivisionText(const StudyRow& row);

// The floor a division's plates cover, nx × L by ny × B: "119,90 × 59,95".
std::string CoveredFloorText(const StudyRow& row);

// A rank in the study's order, from 0, as an ordinal: "1ª", "2726ª".
std::string RankText(std::size_t index);

// The same floor, class, sub-base, thickness and bar: what APLICAR types.
bool SameAlternative(const StudyRow& a, const StudyRow& b);

// How much dearer per m² a row is than the cheapest, on the row's own
// floor, from the costs per m² as shown (to the cent), so that the
// figures a line states work out from one another.
struct StudyGap {
    double dear = 0;         // R$/m², the row's, as shown
    double cheap = 0;        // the cheapest's
    std::int64_t cents = 0;  // per m², dear − cheap
    double money = 0;        // R$ on the row's floor: cents × area ÷ 100
    double percent = 0;      // of dear, to one decimal
};
StudyGap GapToCheapest(const StudyRow& row, const StudyRow& cheapest);

// "20,3": a percentage to one decimal, as the lines state it.
std::string PercentText(double percent);

// A row's cells in the columns' order: texts as the windows show them,
// quantities and money grouped by thousands with two decimals.
std::vector<std::string> StudyRowCells(const StudyRow& row);

// The titles and the rows, a line each, cells apart by tabs.
std::string StudyCopyText(const std::vector<StudyRow>& rows);

// One paragraph: alternatives tried, passed, and rejected for each reason.
std::string StudySummary(const StudyCounts& counts);

// The design on screen costed (or why it is not), per m² against the
// cheapest of the study, with the saving on the design's own floor;
// `applied` when it is the row APLICAR typed, named by its rank.
std::string StudyCurrentLine(const std::optional<StudyRow>& current,
                             const std::vector<StudyRow>& rows, bool applied = false);

// The chart of each division's cheapest and of the design on screen: the
// division it is, when it is one.
ChartInputs StudyChartInputs(const std::vector<StudyRow>& rows,
                             const std::optional<StudyRow>& current);

}  // namespace calc
