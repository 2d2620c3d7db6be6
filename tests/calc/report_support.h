// What the memorial content tests share: a design typed into the recording
// fake and run to the totalled budget, and the report read section by section.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/quantities.h"
#include "calc/random_design.h"
#include "calc/report.h"

namespace calc {
// Rows print as the literals the tests are written in.
inline void PrintTo(const ReportRow& row, std::ostream* os) {
    *os << "{\"" << row.label << "\", \"" << row.formula << "\", \"" << row.value << "\"}";
}
}  // namespace calc

namespace report_test {

using calc::ReportRow;
using calc_test::FailedField;
using calc_test::FailureOf;
using calc_test::FakeWindows;
using Rows = std::vector<ReportRow>;

inline constexpr std::string_view kNotCalculated = calc::kNotCalculated;

struct Design {
    const char* loadType = "CONCENTRADA (EIXO)";
    const char* load = "6";
    const char* soil = "4";
    const char* subBase = "10.0";
    const char* concrete = "20Mpa";
    const char* width = "4";
};

inline void EnterMainWindow(FakeWindows& windows, const Design& design) {
    windows.Set("form1.NPX", "2");
    windows.Set("form1.NPY", "3");
    windows.Set("form1.L", "5");
    windows.Set("form1.B", design.width);
    windows.Set("form1.FCK", design.concrete);
    windows.Set("form1.TIPOCAREGA", design.loadType);
    windows.Set("form1.CARGA", design.load);
    windows.Set("form1.TX", design.soil);
    windows.Set("form1.SUBASE", design.subBase);
}

// The whole chain as a user runs it, to the totalled budget.
inline void RunChain(FakeWindows& windows, const Design& design, bool calculateMesh = true) {
    EnterMainWindow(windows, design);
    calc::DimensionSlab(windows);
    windows.Set("form2.HADOT", "12");
    if (calculateMesh) {
        windows.Set("form2.DIAMETRO", "5,0");
        calc::CalculateMesh(windows);
    }
    windows.Set("form2.DISTADOT", "15");
    calc::ComputeQuantities(windows);
    windows.Set("form3.PRECON", "250");
    windows.Set("form3.PREACO", "1,5");
    calc::RefreshBudgetForReport(windows);
}

// Builds the report and checks that it only read fields.
inline calc::Report ReportOf(FakeWindows& windows) {
    windows.ClearCalls();
    calc::Report report = calc::BuildReport(windows);
    for (const std::string& call : windows.calls()) EXPECT_TRUE(call.starts_with("read ")) << call;
    return report;
}

inline const calc::ReportSection& Section(const calc::Report& report, std::string_view number) {
    for (const calc::ReportSection& section : report.sections)
        if (section.title.starts_with(number)) return section;
    ADD_FAILURE() << "no section " << number;
    return report.sections.front();
}

inline Rows RowsOf(const calc::ReportSection& section) {
    Rows rows;
    for (const calc::ReportTable& table : section.tables)
        rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    return rows;
}

inline std::vector<std::string> Captions(const calc::ReportSection& section) {
    std::vector<std::string> captions;
    for (const calc::ReportTable& table : section.tables) captions.push_back(table.caption);
    return captions;
}

}  // namespace report_test
