// The memorial's annex on the alternatives study: its criteria and prices,
// its counts, its cheapest rows with the one adopted marked, and its chart,
// printed only while the windows still hold every text of the row applied.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/drawing/chart.h"
#include "calc/report.h"
#include "calc/study/study.h"
#include "calc/window.h"

namespace calc {

inline constexpr std::string_view kStudyAnnexTitle = "Anexo — Estudo de alternativas";
// The annex lists the ten cheapest rows ("dez" in its notes).
inline constexpr std::size_t kStudyAnnexRows = 10;

// The fields whose texts name the row APLICAR typed: its division, sides,
// class, sub-base, thickness, diameter and spacing.
inline constexpr std::array<FieldRef, 9> kAppliedRowFields{{
    {Window::Main, "NPX"},
    {Window::Main, "NPY"},
    {Window::Main, "L"},
    {Window::Main, "B"},
    {Window::Main, "FCK"},
    {Window::Main, "SUBASE"},
    {Window::Mesh, "HADOT"},
    {Window::Mesh, "DIAMETRO"},
    {Window::Mesh, "DISTADOT"},
}};

// The study window's texts by box name, as the design file keeps them, and
// back; a box not named keeps its initial text.
std::map<std::string, std::string> NamedStudyTexts(const StudyTexts& texts);
StudyTexts StudyTextsNamed(const std::map<std::string, std::string>& named);

// Those texts of a row as APLICAR types them, by field name.
std::map<std::string, std::string> AppliedRowTexts(const StudyApplyTexts& texts);

// A table of the annex: its titles and rows, one row marked (the adopted).
struct StudyAnnexTable {
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;
    std::size_t marked = 0;
};

struct StudyAnnex {
    std::string title{kStudyAnnexTitle};
    std::vector<ReportRow> criteria;  // label and value
    std::string counts;               // the study's summary
    StudyAnnexTable alternatives;     // what each row is, its total and R$/m²
    StudyAnnexTable costs;            // its quantities and the cost of each part
    // The adopted row's costs from the memorial's budget (concrete and
    // steel) through joints and sub-base to the study's total; label,
    // how it is made, value; the lines add up to the cent.
    std::vector<ReportRow> reconciliation;
    std::vector<std::string> notes;  // which row is adopted, how a cost is made
    ChartInputs chart;               // the adopted row as the design
};

// The texts the windows hold once APLICAR has typed `row` and run the
// buttons, by field: those naming it, and what the calculations and the
// budget's prices then show.
std::vector<std::pair<FieldRef, std::string>> StudyRowOnWindows(const StudyRow& row,
                                                                const StudyCriteria& criteria);

// The annex of the study the kept texts describe, run again over the main
// window's load; none when the texts no longer read as criteria, when the
// row `applied` names is not among the study's, or when any text the row
// states differs from what the windows hold.
std::optional<StudyAnnex> BuildStudyAnnex(Windows& windows, const StudyTexts& texts,
                                          const std::map<std::string, std::string>& applied);

// A text of the row applied that the windows no longer hold.
struct StudyAnnexChange {
    FieldRef field;
    std::string applied;  // as APLICAR left it
    std::string now;      // as the windows hold it
};

// Why a design whose row was applied carries no annex: the first field, in
// the order APLICAR types and calculates them, whose text has changed
// since; none when every text is still the row's (the study's own inputs
// changed instead).
std::optional<StudyAnnexChange> FirstChangeSinceApplied(
    Windows& windows, const StudyTexts& texts, const std::map<std::string, std::string>& applied);

// The same from a study already run with `criteria`.
std::optional<StudyAnnex> StudyAnnexOf(Windows& windows, const StudyCriteria& criteria,
                                       const StudyResult& result,
                                       const std::map<std::string, std::string>& applied);

}  // namespace calc
