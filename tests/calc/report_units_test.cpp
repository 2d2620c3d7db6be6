// Numbers and units as an engineer writes them, over many designs: each
// quantity in one form wherever it is printed, no window spelling of a unit
// in the memorial's own words, and a failing verdict that quotes its figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report_notation.h"
#include "calc/report_support.h"

namespace {

using namespace report_test;

constexpr std::string_view kUnits[] = {"mm", "cm", "m", "t", "t/m²", "kg/cm²"};

std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : std::string(text) + ' ') {
        if (c == ' ' || c == '(' || c == ')' || c == ';') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    // A figure's unit is no operand.
    std::erase_if(tokens, [](const std::string& t) {
        for (std::string_view unit : kUnits)
            if (t == unit) return true;
        return false;
    });
    return tokens;
}

// "DIAMETRO²" and "5,0²" stand for "DIAMETRO" and "5,0".
std::string Bare(std::string token) {
    if (token.ends_with("²")) token.resize(token.size() - std::string_view("²").size());
    return token;
}

// The form of each quantity where it is a value: the rows it names
// ("HCALC = …", "Lado da placa em X, L (m)") and the money without its sign
// and unit.
std::map<std::string, std::string> ValueForms(const calc::Report& report) {
    std::map<std::string, std::string> forms;
    for (const calc::ReportSection& section : report.sections)
        for (const calc::ReportTable& table : section.tables)
            for (const ReportRow& row : table.rows) {
                if (row.value == kNotCalculated || row.value == "não informado") continue;
                std::string value = row.value;
                if (value.starts_with("R$ ")) value = value.substr(3, value.find('/') - 3);
                if (const std::size_t eq = row.formula.find(" = ");
                    eq != std::string::npos && row.formula.find(' ') == eq)
                    forms[row.formula.substr(0, eq)] = value;
                // The spacing held at its maximum, since one bar per metre is enough.
                if (row.formula.starts_with("n = ")) forms["DISTANCIA"] = value;
                const std::size_t comma = row.label.rfind(", ");
                if (row.formula.empty() && comma != std::string::npos &&
                    value.find("lido como") == std::string::npos) {
                    const std::vector<std::string> named = Tokens(row.label.substr(comma + 2));
                    if (named.size() == 1) forms[named.front()] = value;
                }
            }
    return forms;
}

// Every figure a formula substitutes for a symbol: the symbol's form where
// it is a value, and never more decimals than a working value is printed with.
void OneFormPerQuantity(const calc::Report& report) {
    const std::map<std::string, std::string> forms = ValueForms(report);
    for (const calc::ReportSection& section : report.sections)
        for (const calc::ReportTable& table : section.tables)
            for (const ReportRow& row : table.rows) {
                std::string_view formula = row.formula;
                if (formula.starts_with("HADOT = 3 × HCALC") ||  // a choice, not a sum
                    row.value == kNotCalculated || row.value == "não verificado")
                    continue;
                // "SYMBOL = symbols = figures", "symbols: figures".
                std::size_t split = formula.rfind(" = ");
                std::size_t width = 3;
                if (const std::size_t colon = formula.find(": "); colon != std::string::npos) {
                    formula = formula.substr(0, formula.find(": ", colon + 2));
                    split = colon;
                    width = 2;
                }
                if (split == std::string::npos ||
                    formula.substr(split + width).find(" = ") != std::string_view::npos)
                    continue;
                std::string_view symbols = formula.substr(0, split);
                if (const std::size_t eq = symbols.find(" = "); eq != std::string_view::npos)
                    symbols = symbols.substr(eq + 3);
                const std::vector<std::string> names = Tokens(symbols);
                const std::vector<std::string> figures = Tokens(formula.substr(split + width));
                if (names.size() != figures.size()) continue;  // prose, not a formula
                for (std::size_t i = 0; i < names.size(); ++i) {
                    const std::string name = Bare(names[i]), figure = Bare(figures[i]);
                    if (name == figure) continue;
                    SCOPED_TRACE(row.formula);
                    // A constant is no symbol; every symbol has a value somewhere.
                    if (name.find_first_not_of("0123456789,.") == std::string::npos) continue;
                    const auto form = forms.find(name);
                    ASSERT_NE(form, forms.end()) << name << " = " << figure;
                    EXPECT_EQ(figure, form->second) << name;
                }
            }
}

// The conclusion quotes each failing check with its figures, the comparison
// turned to the one that holds.
void VerdictQuotesTheFigures(const calc::Report& report) {
    const std::string verdict = calc::FailingVerdict(report);
    bool fails = false;
    for (const calc::ReportSection& section : report.sections)
        for (const calc::ReportTable& table : section.tables)
            for (const ReportRow& row : table.rows) {
                if (row.value != "não atende") continue;
                fails = true;
                const std::size_t colon = row.formula.find(": ");
                ASSERT_NE(colon, std::string::npos) << row.formula;
                std::string figures = row.formula.substr(colon + 2);
                for (const auto& [holds, fails] :
                     {std::pair{" ≤ ", " > "}, {" ≥ ", " < "}, {" < ", " ≥ "}, {" > ", " ≤ "}})
                    if (const std::size_t at = figures.find(holds); at != std::string::npos) {
                        figures.replace(at, std::string_view(holds).size(), fails);
                        break;
                    }
                EXPECT_NE(verdict.find(row.label + ": " + figures), std::string::npos)
                    << verdict << "\n"
                    << row.formula;
            }
    EXPECT_EQ(fails, !verdict.empty());
}

// No unit spelt as the windows spell it, outside the boxes' captions.
void NoWindowSpellings(const calc::Report& report) {
    std::vector<std::string> texts = calc::PrintedTexts(report, nullptr);
    for (const calc::NotationEntry& entry : report.notation)
        texts.insert(texts.end(), {entry.symbol, entry.meaning, entry.unit});
    for (const std::string& text : texts)
        for (std::string_view spelling : {"Mpa", "Kg", "TON", "M3", "DEVERA", "transferencia"})
            EXPECT_EQ(text.find(spelling), std::string::npos) << text;
}

TEST(ReportUnitsTest, OneFormPerQuantityAndTheVerdictsFiguresOverManyDesigns) {
    int failing = 0, concrete25 = 0;
    const auto check = [&](FakeWindows& windows) {
        const calc::Report report = ReportOf(windows);
        OneFormPerQuantity(report);
        VerdictQuotesTheFigures(report);
        NoWindowSpellings(report);
        failing += !calc::FailingVerdict(report).empty();
        concrete25 += windows.Text("form1.FCK") == "25Mpa";
    };
    for (const Design& design :
         {Design{}, Design{.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"},
          Design{.subBase = "7.5", .concrete = "25Mpa"}}) {
        FakeWindows windows;
        RunChain(windows, design);
        check(windows);
    }
    calc_test::ForEachRandomDesign(300, check);
    // The sweep reaches failing designs and the window's own class spelling.
    EXPECT_GT(failing, 10);
    EXPECT_GT(concrete25, 10);
}

TEST(ReportUnitsTest, TheExampleAsAnEngineerWritesIt) {
    FakeWindows windows;
    RunChain(windows, {});
    const calc::Report report = ReportOf(windows);
    // The figures of the example, and the thickness alike in results and checks.
    EXPECT_EQ(calc::FailingVerdict(report),
              "O PISO NÃO ATENDE às verificações: Espessura adotada ≥ calculada: 12 cm < 13,31 "
              "cm; Espaçamento adotado ≤ calculado: 15 cm > 11,45 cm.");
    const Rows inputs = RowsOf(Section(report, "1 "));
    EXPECT_EQ(inputs[5], (ReportRow{"Classe do concreto, FCK", "", "20 MPa"}));
    const Rows budget = RowsOf(Section(report, "5 "));
    EXPECT_EQ(budget[0].value, "R$ 250,00/m³");
    EXPECT_EQ(budget[1].value, "R$ 1,50/m");
    EXPECT_EQ(budget[2].formula, "PRECON × conorc = 250,00 × 14,40");
    EXPECT_EQ(budget[3].formula, "PREACO × orcaco = 1,50 × 1.654,00");
    // A unit price typed with more decimals keeps them.
    windows.Set("form3.PREACO", "1,23046");
    calc::RefreshBudgetForReport(windows);
    EXPECT_EQ(RowsOf(Section(ReportOf(windows), "5 "))[1].value, "R$ 1,23046/m");
}

}  // namespace
