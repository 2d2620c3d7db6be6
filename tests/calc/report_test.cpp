#include "calc/report.h"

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

namespace calc {
// Rows print as the literals the tests are written in.
void PrintTo(const ReportRow& row, std::ostream* os) {
    *os << "{\"" << row.label << "\", \"" << row.formula << "\", \"" << row.value << "\"}";
}
}  // namespace calc

namespace {

using calc::ReportRow;
using calc_test::FailedField;
using calc_test::FailureOf;
using calc_test::FakeWindows;
using Rows = std::vector<ReportRow>;

constexpr std::string_view kNotCalculated = calc::kNotCalculated;

struct Design {
    const char* loadType = "CONCENTRADA (EIXO)";
    const char* load = "6";
    const char* soil = "4";
    const char* subBase = "10.0";
    const char* concrete = "20Mpa";
    const char* width = "4";
};

void EnterMainWindow(FakeWindows& windows, const Design& design) {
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
void RunChain(FakeWindows& windows, const Design& design, bool calculateMesh = true) {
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
calc::Report ReportOf(FakeWindows& windows) {
    windows.ClearCalls();
    calc::Report report = calc::BuildReport(windows);
    for (const std::string& call : windows.calls()) EXPECT_TRUE(call.starts_with("read ")) << call;
    return report;
}

const calc::ReportSection& Section(const calc::Report& report, std::string_view number) {
    for (const calc::ReportSection& section : report.sections)
        if (section.title.starts_with(number)) return section;
    ADD_FAILURE() << "no section " << number;
    return report.sections.front();
}

Rows RowsOf(const calc::ReportSection& section) {
    Rows rows;
    for (const calc::ReportTable& table : section.tables)
        rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    return rows;
}

std::vector<std::string> Captions(const calc::ReportSection& section) {
    std::vector<std::string> captions;
    for (const calc::ReportTable& table : section.tables) captions.push_back(table.caption);
    return captions;
}

TEST(ReportTest, AxleLoadExampleToTheDigit) {
    FakeWindows windows;
    RunChain(windows, {});

    const calc::Report report = ReportOf(windows);

    EXPECT_EQ(report.title, "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO");
    EXPECT_EQ(report.documentTitle, report.title);
    EXPECT_EQ(report.formLines, (std::vector<calc::FormLine>{{"Obra:", ""},
                                                             {"Cliente:", ""},
                                                             {"Local:", ""},
                                                             {"Responsável técnico:", ""},
                                                             {"CREA / ART:", ""}}));
    ASSERT_EQ(report.sections.size(), 5u);
    EXPECT_EQ(RowsOf(Section(report, "1 ")), (Rows{
                                                 {"Placas ao longo de X, NPX", "", "2"},
                                                 {"Placas ao longo de Y, NPY", "", "3"},
                                                 {"Número de placas, NPX × NPY", "", "6"},
                                                 {"Lado da placa em X, L (m)", "", "5"},
                                                 {"Lado da placa em Y, B (m)", "", "4"},
                                                 {"Classe do concreto, FCK", "", "20Mpa"},
                                                 {"Tipo de carregamento", "", "CONCENTRADA (EIXO)"},
                                                 {"Carga por eixo, CARGA (t)", "", "6"},
                                                 {"Resistência do solo, TX (kg/cm²)", "", "4"},
                                                 {"Sub-base, SUBASE (cm)", "", "10,0"},
                                             }));
    const calc::ReportSection& dimensioning = Section(report, "2 ");
    EXPECT_EQ(Captions(dimensioning),
              (std::vector<std::string>{"Coeficientes (carregamento CONCENTRADA (EIXO))",
                                        "Resultados", "Verificações"}));
    EXPECT_EQ(
        RowsOf(dimensioning),
        (Rows{
            {"Coeficiente do solo", "COEFTX = (1 − TX × 0,1) × 2 = (1 − 4 × 0,1) × 2", "1,2"},
            {"Coeficiente do lado X", "COEFL = 0,08 × L = 0,08 × 5", "0,4"},
            {"Coeficiente do lado Y", "COEFB = 0,08 × B = 0,08 × 4", "0,32"},
            {"Coeficiente da carga", "COEFP = (CARGA ÷ 2) × 0,35 × 5 = (6 ÷ 2) × 0,35 × 5", "5,25"},
            {"Coeficiente do solo e da sub-base",
             "COEFTX2 = 1 ÷ ((TX + SUBASE) ÷ 2) = 1 ÷ ((4 + 10) ÷ 2)", "0,1429"},
            {"Espessura antes dos ajustes (cm)",
             "COEFTX + 6 + COEFL + COEFB + COEFP + COEFTX2 = "
             "1,2 + 6 + 0,4 + 0,32 + 5,25 + 0,142857142857143",
             "13,3129"},
            {"Espessura calculada (cm)", "HCALC = TOTAL = 13,3128571428571", "13,31"},
            {"Lado máximo da placa (m)", "DMAX = 0,8 × TOTAL = 0,8 × 13,3128571428571", "10,6503"},
            {"Área de aço (mm²/m)",
             "AREAFERRO = (CARGA × 40)^0,8 + 50 + CARGA × 7 = (6 × 40)^0,8 + 50 + 6 × 7",
             "172,199"},
            {"Relação solo/carga", "TXRESIST = TX ÷ (CARGA ÷ 2) = 4 ÷ (6 ÷ 2)", "1,3333"},
            {"Limite de carga", "CARGA ≤ 14: 6 ≤ 14", "atende"},
            {"Lado X abaixo do lado máximo", "L < DMAX: 5 < 10,6502857142857", "atende"},
            {"Lado Y abaixo do lado máximo", "B < DMAX: 4 < 10,6502857142857", "atende"},
            {"Resistência do solo", "TXRESIST ≥ 1: 1,33333333333333 ≥ 1", "atende"},
            {"Recomendação de malha", "TX < 2: malha dupla; TX ≥ 2: malha simples",
             " O PISO DEVERA TER MALHA SIMPLES"},
        }));
    const calc::ReportSection& mesh = Section(report, "3 ");
    EXPECT_EQ(
        RowsOf(mesh),
        (Rows{
            {"Espessura adotada, HADOT (cm)", "", "12"},
            {"Espessura adotada até 3 × HCALC", "HADOT ≤ 3 × HCALC: 12 ≤ 3 × 13,31", "atende"},
            {"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 12 ≥ 13,31", "não atende"},
            {"Diâmetro da barra, DIAMETRO (mm)", "", "5,0"},
            {"Área da barra (mm²)", "AREABITOLA = 3,14 × DIAMETRO² ÷ 4 = 3,14 × 5² ÷ 4", "19,625"},
            {"Espaçamento calculado (cm, no máximo 20)",
             "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1) = "
             "100 ÷ (172,199007434992 × (13,31 ÷ 12) ÷ 19,625 − 1)",
             "11,45"},
            {"Espaçamento adotado, DISTADOT (cm)", "", "15"},
            {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 15 ≤ 11,45", "não atende"},
        }));
    // The example adopts less than it calculated, and says so first.
    EXPECT_EQ(report.conclusion,
              (std::vector<std::string>{"O PISO NÃO ATENDE às verificações: Espessura adotada ≥ "
                                        "calculada; Espaçamento adotado ≤ calculado."}));
    // The construction notes exactly as the mesh window shows them.
    EXPECT_EQ(mesh.notes, (std::vector<std::string>{windows.Text("form2.Label13"),
                                                    windows.Text("form2.Label14"),
                                                    windows.Text("form2.Label2")}));
    EXPECT_EQ(
        RowsOf(Section(report, "4 ")),
        (Rows{
            {"Total de placas", "NPX × NPY = 2 × 3", "6"},
            {"Número de placas inteiro", "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 3", "atende"},
            {"Volume de concreto (m³)",
             "conorc = NPX × NPY × L × B × HADOT ÷ 100 = 2 × 3 × 5 × 4 × 12 ÷ 100", "14,4"},
            {"Barras por metro", "N = 100 ÷ DISTADOT = 100 ÷ 15", "6,6667"},
            {"Malha", "TX ≥ 2: 4 ≥ 2", "simples"},
            {"Comprimento de aço (m)",
             "orcaco = NPY × NPX × (2 × N × L × B + L + B) = "
             "3 × 2 × (2 × 6,66666666666667 × 5 × 4 + 5 + 4)",
             "1.654,00"},
        }));
    EXPECT_EQ(
        RowsOf(Section(report, "5 ")),
        (Rows{
            {"Preço unitário do concreto (R$/m³)", "", "250"},
            {"Preço unitário do aço (R$/m)", "", "1,5"},
            {"Subtotal do concreto", "PRECON × conorc = 250 × 14,4", "R$ 3.600,00"},
            {"Subtotal do aço", "PREACO × orcaco = 1,5 × 1654", "R$ 2.481,00"},
            {"Total do orçamento",
             "ORCTOT = PRECON × conorc + PREACO × orcaco = 250 × 14,4 + 1,5 × 1654", "R$ 6.081,00"},
        }));
    EXPECT_TRUE(Section(report, "5 ").notes.empty());
    // Values a window shows appear exactly as shown.
    EXPECT_EQ(windows.Text("form2.HCALC"), "13,31");
    EXPECT_EQ(windows.Text("form2.DISTANCIA"), "11,45");
    EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 6.081,00");
}

// Distributed load, soil below 2: double mesh, and a spacing held at 20 cm.
// What was typed is printed as typed, blanks around it aside; an item of
// blanks only keeps its line to fill in by hand.
TEST(ReportTest, IdentificationAsTyped) {
    FakeWindows windows;
    RunChain(windows, {});
    const calc::Identification identification{
        .work = "  Galpão Logístico 3 — Bloco B ",
        .client = "Armazéns <Sul> & Cia \"ME\"",
        .site = " \t ",
        .engineer = "Eng.ª Ana Lúcia",
        .registration = "\n",
    };

    windows.ClearCalls();
    const calc::Report report = calc::BuildReport(windows, identification);

    for (const std::string& call : windows.calls()) EXPECT_TRUE(call.starts_with("read ")) << call;
    EXPECT_EQ(report.formLines, (std::vector<calc::FormLine>{
                                    {"Obra:", "Galpão Logístico 3 — Bloco B"},
                                    {"Cliente:", "Armazéns <Sul> & Cia \"ME\""},
                                    {"Local:", ""},
                                    {"Responsável técnico:", "Eng.ª Ana Lúcia"},
                                    {"CREA / ART:", ""},
                                }));
    EXPECT_EQ(report.title, "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO");
    EXPECT_EQ(report.documentTitle,
              "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO — Galpão Logístico 3 — Bloco B");
    // The identification adds to the memorial, names who signs it, and
    // changes nothing else in it.
    const calc::Report plain = calc::BuildReport(windows);
    ASSERT_EQ(report.sections.size(), plain.sections.size());
    for (std::size_t i = 0; i < plain.sections.size(); ++i) {
        ASSERT_EQ(report.sections[i].tables.size(), plain.sections[i].tables.size());
        for (std::size_t t = 0; t < plain.sections[i].tables.size(); ++t)
            EXPECT_EQ(report.sections[i].tables[t].rows, plain.sections[i].tables[t].rows);
        EXPECT_EQ(report.sections[i].notes, plain.sections[i].notes);
    }
    EXPECT_EQ(report.signature, (std::vector<std::string>{"Responsável técnico: Eng.ª Ana Lúcia",
                                                          "CREA / ART: ______"}));
    EXPECT_EQ(plain.signature,
              (std::vector<std::string>{"Responsável técnico: ______", "CREA / ART: ______"}));
}

// The design file closes the identification block, and says when the design
// no longer matches it; a design without a file has no such line.
TEST(ReportTest, DesignFileClosesTheIdentification) {
    FakeWindows windows;
    RunChain(windows, {});
    const struct {
        calc::ProjectFileNote file;
        std::optional<std::string> line;
    } cases[] = {
        {{"", false}, std::nullopt},
        {{"", true}, std::nullopt},
        {{"p1.varnelo", false}, "p1.varnelo"},
        {{"galpão b.varnelo", true},
         "galpão b.varnelo (alterado depois de salvo; o projeto exato vai anexo)"},
    };
    calc::Identification identification;
    identification.work = "Galpão";
    for (const auto& c : cases) {
        const calc::Report report = calc::BuildReport(windows, identification, c.file);
        ASSERT_EQ(report.formLines.size(), c.line ? 6u : 5u) << c.file.name;
        EXPECT_EQ(report.formLines[4].label, "CREA / ART:");
        if (c.line) {
            EXPECT_EQ(report.formLines[5], (calc::FormLine{"Arquivo do projeto:", *c.line}));
        }
    }
}

TEST(ReportTest, DistributedLoadExampleToTheDigit) {
    FakeWindows windows;
    RunChain(windows, {.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"});

    const calc::Report report = ReportOf(windows);

    EXPECT_EQ(RowsOf(Section(report, "1 "))[7],
              (ReportRow{"Carga distribuída, CARGA (t/m²)", "", "1,5"}));
    EXPECT_EQ(
        RowsOf(Section(report, "2 ")),
        (Rows{
            {"Coeficiente do solo", "COEFTX = (1 − TX × 0,1) × 2,5 = (1 − 1,8 × 0,1) × 2,5",
             "2,05"},
            {"Coeficiente do lado X", "COEFL = 0,08 × L = 0,08 × 5", "0,4"},
            {"Coeficiente do lado Y", "COEFB = 0,08 × B = 0,08 × 4", "0,32"},
            {"Coeficiente da carga", "COEFP = (CARGA ÷ 2) × 0,35 × 4,5 = (1,5 ÷ 2) × 0,35 × 4,5",
             "1,1813"},
            {"Coeficiente do solo e da sub-base",
             "COEFTX2 = 1 ÷ ((TX + SUBASE) ÷ 2) = 1 ÷ ((1,8 + 10) ÷ 2)", "0,1695"},
            {"Espessura antes dos ajustes (cm)",
             "COEFTX + 6 + COEFL + COEFB + COEFP + COEFTX2 = 2,05 + 6 + 0,4 + 0,32 + 1,18125 + "
             "0,169491525423729",
             "10,1207"},
            {"Espessura calculada (cm)", "HCALC = TOTAL = 10,1207415254237", "10,12"},
            {"Lado máximo da placa (m)", "DMAX = 0,8 × TOTAL = 0,8 × 10,1207415254237", "8,0966"},
            {"Área de aço (mm²/m)", "AREAFERRO = (CARGA × 15)^1,11 + 50 = (1,5 × 15)^1,11 + 50",
             "81,69"},
            {"Relação solo/carga", "TXRESIST = TX ÷ CARGA = 1,8 ÷ 1,5", "1,2"},
            {"Limite de carga", "CARGA ≤ 10: 1,5 ≤ 10", "atende"},
            {"Lado X abaixo do lado máximo", "L < DMAX: 5 < 8,09659322033896", "atende"},
            {"Lado Y abaixo do lado máximo", "B < DMAX: 4 < 8,09659322033896", "atende"},
            {"Resistência do solo", "TXRESIST ≥ 1: 1,2 ≥ 1", "atende"},
            {"Recomendação de malha", "TX < 2: malha dupla; TX ≥ 2: malha simples",
             " O PISO DEVERA TER MALHA DUPLA"},
        }));
    // 100 / (81,69 x 10,12 / 12 / 19,625 - 1) = 39,83, shown as the limit.
    EXPECT_EQ(RowsOf(Section(report, "3 "))[5],
              (ReportRow{"Espaçamento calculado (cm, no máximo 20)",
                         "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1) = "
                         "100 ÷ (81,6900259706212 × (10,12 ÷ 12) ÷ 19,625 − 1) = 39,83 > 20: "
                         "adota-se 20",
                         "20"}));
    const Rows quantities = RowsOf(Section(report, "4 "));
    EXPECT_EQ(quantities[4], (ReportRow{"Malha", "TX < 2: 1,8 < 2", "dupla"}));
    EXPECT_EQ(quantities[5], (ReportRow{"Comprimento de aço (m)",
                                        "orcaco = NPY × 2 × NPX × (2 × N × L × B + L + B) = "
                                        "3 × 2 × 2 × (2 × 6,66666666666667 × 5 × 4 + 5 + 4)",
                                        "3.308,00"}));
    EXPECT_EQ(RowsOf(Section(report, "5 ")).back().value, "R$ 8.562,00");
}

TEST(ReportTest, ThicknessAdjustmentsAppearOnlyWhenApplied) {
    const struct {
        const char* subBase;
        const char* concrete;
        Rows adjustments;  // empty: no table of adjustments
        const char* shown;
        const char* maxSide;
    } cases[] = {
        {"10.0", "20Mpa", {}, "13,31", "10,6503"},
        {"7.5",
         "20Mpa",
         {{"Sub-base de 7,5 cm", "espessura + 1", "+1 cm"},
          {"Espessura ajustada (cm)", "TOTAL = espessura + 1 = 13,3439130434783 + 1", "14,3439"}},
         "14,34",
         "11,4751"},
        {"12.5",
         "20Mpa",
         {{"Sub-base de 12,5 cm", "espessura − 1", "−1 cm"},
          {"Espessura ajustada (cm)", "TOTAL = espessura − 1 = 13,2912121212121 − 1", "12,2912"}},
         "12,29",
         "9,833"},
        {"10.0",
         "25Mpa",
         {{"Concreto 25Mpa", "espessura × 0,95", "× 0,95"},
          {"Espessura ajustada (cm)", "TOTAL = espessura × 0,95 = 13,3128571428571 × 0,95",
           "12,6472"}},
         "12,65",
         "10,1178"},
        {"7.5",
         "25Mpa",
         {{"Sub-base de 7,5 cm", "espessura + 1", "+1 cm"},
          {"Concreto 25Mpa", "espessura × 0,95", "× 0,95"},
          {"Espessura ajustada (cm)",
           "TOTAL = (espessura + 1) × 0,95 = (13,3439130434783 + 1) × 0,95", "13,6267"}},
         "13,63",
         "10,9014"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subBase) + " " + c.concrete);
        FakeWindows windows;
        RunChain(windows, {.subBase = c.subBase, .concrete = c.concrete});

        const calc::Report report = ReportOf(windows);
        const calc::ReportSection& section = Section(report, "2 ");

        const std::vector<std::string> captions = Captions(section);
        const bool listed = captions.size() == 4 && captions[1] == "Ajustes da espessura";
        EXPECT_EQ(listed, !c.adjustments.empty());
        if (listed) {
            EXPECT_EQ(section.tables[1].rows, c.adjustments);
        }
        const calc::ReportTable& results = section.tables[listed ? 2 : 1];
        ASSERT_EQ(results.caption, "Resultados");
        EXPECT_EQ(results.rows[0].value, c.shown);
        EXPECT_EQ(results.rows[0].value, windows.Text("form2.HCALC"));
        EXPECT_EQ(results.rows[1].value, c.maxSide);
    }
}

TEST(ReportTest, BudgetSectionWhenTotalledOrTheSentence) {
    const struct {
        const char* concretePrice;
        const char* steelPrice;
        bool totalled;
        Rows prices;  // the first two rows
    } cases[] = {
        {"250",
         "1,5",
         true,
         {{"Preço unitário do concreto (R$/m³)", "", "250"},
          {"Preço unitário do aço (R$/m)", "", "1,5"}}},
        {"",
         "1,5",
         false,
         {{"Preço unitário do concreto (R$/m³)", "", "não informado"},
          {"Preço unitário do aço (R$/m)", "", "1,5"}}},
        {"250",
         "  ",
         false,
         {{"Preço unitário do concreto (R$/m³)", "", "250"},
          {"Preço unitário do aço (R$/m)", "", "não informado"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.concretePrice) + "/" + c.steelPrice);
        FakeWindows windows;
        RunChain(windows, {});
        windows.Set("form3.ORCTOT", "R$ 1,00");  // a total of earlier quantities
        windows.Set("form3.PRECON", c.concretePrice);
        windows.Set("form3.PREACO", c.steelPrice);

        calc::RefreshBudgetForReport(windows);
        const calc::Report report = ReportOf(windows);
        const calc::ReportSection& section = Section(report, "5 ");

        const Rows rows = RowsOf(section);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(Rows(rows.begin(), rows.begin() + 2), c.prices);
        if (c.totalled) {
            EXPECT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows.back().value, "R$ 6.081,00");
            EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 6.081,00");
            EXPECT_TRUE(section.notes.empty());
        } else {
            EXPECT_EQ(rows.size(), 2u);
            EXPECT_EQ(section.notes,
                      (std::vector<std::string>{std::string(calc::kBudgetNotTotalled)}));
            EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 1,00");
        }
    }
}

// A price is printed whether or not the budget is totalled, so a typed one
// must be a number even beside an empty one; blanks alone are not judged.
TEST(ReportTest, PriceThatIsNotANumberFailsTheRefreshAndKeepsTheTotal) {
    const struct {
        const char* concretePrice;
        const char* steelPrice;
        const char* failed;  // the field named, or null when the refresh passes
        const char* text;
    } cases[] = {
        {"250", "1,5x", "form3.PREACO", "1,5x"},  // both given: the budget total reads them
        {"12a", "1,5", "form3.PRECON", "12a"},
        {"12a", "abc", "form3.PRECON", "12a"},  // the first box read is named
        {"12a", "", "form3.PRECON", "12a"},     // beside an empty box
        {"12a", "   ", "form3.PRECON", "12a"},  // beside a blank one
        {"", "abc", "form3.PREACO", "abc"},     // either box
        {" ", "R$ 5", "form3.PREACO", "R$ 5"},  // blank beside
        {"250", "", nullptr, nullptr},          // a number beside an empty box passes
        {"", "  ", nullptr, nullptr},           // nothing typed passes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.concretePrice) + "/" + c.steelPrice);
        FakeWindows windows;
        RunChain(windows, {});
        windows.Set("form3.PRECON", c.concretePrice);
        windows.Set("form3.PREACO", c.steelPrice);
        windows.ClearCalls();

        if (!c.failed) {
            EXPECT_NO_THROW(calc::RefreshBudgetForReport(windows));
            EXPECT_TRUE(windows.WrittenFields().empty());
            continue;
        }
        const auto failure = FailureOf([&] { calc::RefreshBudgetForReport(windows); });

        EXPECT_TRUE(windows.WrittenFields().empty());
        EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 6.081,00");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), calc::FailureKind::NotANumber);
        EXPECT_EQ(FailedField(*failure), c.failed);
        EXPECT_EQ(failure->text(), c.text);
    }
}

// The budget window is reachable without "CALCULAR MALHA": the mesh results
// still hold their initial texts.
TEST(ReportTest, MeshNotCalculatedIsSaidSo) {
    FakeWindows windows;
    RunChain(windows, {}, /*calculateMesh=*/false);

    const calc::Report report = ReportOf(windows);
    const Rows mesh = RowsOf(Section(report, "3 "));

    EXPECT_EQ(mesh[3], (ReportRow{"Diâmetro da barra, DIAMETRO (mm)", "", "não calculado"}));
    EXPECT_EQ(mesh[4], (ReportRow{"Área da barra (mm²)", "AREABITOLA = 3,14 × DIAMETRO² ÷ 4",
                                  "não calculado"}));
    EXPECT_EQ(mesh[5],
              (ReportRow{"Espaçamento calculado (cm, no máximo 20)",
                         "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1)",
                         "não calculado"}));
    EXPECT_EQ(mesh[6].value, "15");
    // Never "atende" against a spacing that was not calculated.
    EXPECT_EQ(mesh[7], (ReportRow{"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA",
                                  "não verificado"}));
    EXPECT_EQ(report.conclusion.back(),
              "Verificações não realizadas: Espaçamento adotado ≤ calculado.");
}

TEST(ReportTest, InitialTextsNeverFailTheReport) {
    FakeWindows windows;

    const calc::Report report = ReportOf(windows);

    ASSERT_EQ(report.sections.size(), 5u);
    EXPECT_EQ(RowsOf(Section(report, "1 "))[0].value, "não informado");
    EXPECT_EQ(RowsOf(Section(report, "1 "))[2].value, kNotCalculated);
    EXPECT_TRUE(Section(report, "2 ").tables.empty());
    EXPECT_EQ(Section(report, "2 ").notes,
              (std::vector<std::string>{
                  "Tipo de carregamento não reconhecido: dimensionamento não calculado."}));
    // Formulas in symbols only, nothing substituted.
    EXPECT_EQ(
        RowsOf(Section(report, "3 ")),
        (Rows{
            {"Espessura adotada, HADOT (cm)", "", "não informado"},
            {"Espessura adotada até 3 × HCALC", "HADOT ≤ 3 × HCALC", "não verificado"},
            {"Espessura adotada ≥ calculada", "HADOT ≥ HCALC", "não verificado"},
            {"Diâmetro da barra, DIAMETRO (mm)", "", "não calculado"},
            {"Área da barra (mm²)", "AREABITOLA = 3,14 × DIAMETRO² ÷ 4", "não calculado"},
            {"Espaçamento calculado (cm, no máximo 20)",
             "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1)", "não calculado"},
            {"Espaçamento adotado, DISTADOT (cm)", "", "não informado"},
            {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA", "não verificado"},
        }));
    EXPECT_EQ(report.conclusion,
              (std::vector<std::string>{
                  "Verificações não realizadas: verificações do dimensionamento; Espessura adotada "
                  "até 3 × HCALC; Espessura adotada ≥ calculada; Espaçamento adotado ≤ calculado; "
                  "Número de placas inteiro."}));
    EXPECT_EQ(RowsOf(Section(report, "4 ")),
              (Rows{
                  {"Total de placas", "NPX × NPY", "não calculado"},
                  {"Número de placas inteiro", "NPX e NPY inteiros ≥ 1", "não verificado"},
                  {"Volume de concreto (m³)", "conorc = NPX × NPY × L × B × HADOT ÷ 100",
                   "não calculado"},
                  {"Barras por metro", "N = 100 ÷ DISTADOT", "não calculado"},
                  {"Malha", "TX ≥ 2", "não calculado"},
                  {"Comprimento de aço (m)", "orcaco = NPY × NPX × (2 × N × L × B + L + B)",
                   "não calculado"},
              }));
    EXPECT_EQ(Section(report, "5 ").notes.size(), 1u);
}

// Inputs enter a substituted formula as the numbers they were read as; the
// data table shows them as typed.
TEST(ReportTest, InputsAppearAsReadInFormulasAndAsTypedInTheData) {
    FakeWindows windows;
    EnterMainWindow(windows, {.width = "1.234"});
    calc::DimensionSlab(windows);  // computes, then stops at the side limit
    ASSERT_EQ(windows.Text("form1.COEFB"), "98,72");

    const calc::Report report = ReportOf(windows);

    EXPECT_EQ(RowsOf(Section(report, "1 "))[4].value, "1.234 (lido como 1234)");
    const Rows dimensioning = RowsOf(Section(report, "2 "));
    EXPECT_EQ(dimensioning[2],
              (ReportRow{"Coeficiente do lado Y", "COEFB = 0,08 × B = 0,08 × 1234", "98,72"}));
    EXPECT_EQ(dimensioning[12], (ReportRow{"Lado Y abaixo do lado máximo",
                                           "B < DMAX: 1234 < 89,3702857142856", "não atende"}));
    EXPECT_EQ(dimensioning[14].value, kNotCalculated);  // no mesh advice given
}

// The arithmetic of a printed formula, as a reader would redo it: numbers
// with the decimal comma and "." grouping, × ÷ + − ( ), ^ and ².
class Evaluator {
  public:
    // Nothing when the text is not such an expression.
    static std::optional<double> Evaluate(std::string_view text) {
        Evaluator e{text};
        const std::optional<double> value = e.Sum();
        e.Blanks();
        if (!value || !e.text_.empty()) return std::nullopt;
        return value;
    }

  private:
    explicit Evaluator(std::string_view text) : text_(text) {}

    void Blanks() {
        while (!text_.empty() && text_.front() == ' ') text_.remove_prefix(1);
    }
    bool Take(std::string_view symbol) {
        Blanks();
        if (!text_.starts_with(symbol)) return false;
        text_.remove_prefix(symbol.size());
        return true;
    }
    std::optional<double> Sum() {
        std::optional<double> value = Product();
        while (value) {
            if (Take("+")) {
                const auto term = Product();
                value = term ? std::optional(*value + *term) : std::nullopt;
            } else if (Take("−")) {
                const auto term = Product();
                value = term ? std::optional(*value - *term) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> Product() {
        std::optional<double> value = Power();
        while (value) {
            if (Take("×")) {
                const auto factor = Power();
                value = factor ? std::optional(*value * *factor) : std::nullopt;
            } else if (Take("÷")) {
                const auto factor = Power();
                value = factor ? std::optional(*value / *factor) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> Power() {
        std::optional<double> base = Primary();
        if (base && Take("²")) return *base * *base;
        if (base && Take("^")) {
            const auto exponent = Primary();
            return exponent ? std::optional(std::pow(*base, *exponent)) : std::nullopt;
        }
        return base;
    }
    std::optional<double> Primary() {
        if (Take("(")) {
            const std::optional<double> value = Sum();
            return value && Take(")") ? value : std::nullopt;
        }
        if (Take("−") || Take("-")) {
            const auto value = Primary();
            return value ? std::optional(-*value) : std::nullopt;
        }
        Blanks();
        std::size_t end = 0;
        while (end < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == ',' ||
                text_[end] == '.' || (text_[end] == 'E' && end > 0) ||
                ((text_[end] == '+' || text_[end] == '-') && end > 0 && text_[end - 1] == 'E')))
            ++end;
        if (end == 0) return std::nullopt;
        const std::string_view number = text_.substr(0, end);
        text_.remove_prefix(end);
        try {
            return calc::TextToNumber(number);
        } catch (const calc::Failure&) {
            return std::nullopt;
        }
    }

    std::string_view text_;
};

// A printed number, money included, and half a unit of its last digit.
struct Printed {
    double value;
    double halfUnit;
};

std::optional<Printed> ReadPrinted(std::string_view text) {
    if (text.starts_with("R$ ")) text.remove_prefix(3);
    const std::optional<double> value = Evaluator::Evaluate(text);
    if (!value || text.find_first_of("0123456789") != 0) return std::nullopt;
    const std::size_t comma = text.find(',');
    const std::size_t exponent = text.find('E');
    const int decimals =
        comma == std::string_view::npos
            ? 0
            : static_cast<int>((exponent == std::string_view::npos ? text.size() : exponent) -
                               comma - 1);
    const int scale = exponent == std::string_view::npos
                          ? 0
                          : std::atoi(std::string(text.substr(exponent + 1)).c_str());
    return Printed{*value, 0.5 * std::pow(10.0, scale - decimals)};
}

// `computed` gives `printed` to its last printed digit; the slack covers only
// the order in which a reader may multiply (a few units in 10^15).
::testing::AssertionResult GivesPrinted(double computed, std::string_view printed) {
    const std::optional<Printed> p = ReadPrinted(printed);
    if (!p) return ::testing::AssertionFailure() << "not a number: " << printed;
    const double slack = p->halfUnit + 1e-14 * std::fabs(p->value);
    if (std::fabs(computed - p->value) <= slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "recomputed " << calc::PlainNumberText(computed) << ", printed " << printed;
}

// At the precision the program writes: 15 significant digits.
double AtFifteenDigits(double value) { return calc::TextToNumber(calc::PlainNumberText(value)); }

std::string_view After(std::string_view text, std::string_view mark) {
    const std::size_t at = text.rfind(mark);
    return at == std::string_view::npos ? text : text.substr(at + mark.size());
}

// Redoes the row from its own printed values: a result from its substituted
// formula, a limit from the value it replaced, a verdict from its two sides.
// False when the row's form is none of these.
bool Recompute(const ReportRow& row) {
    SCOPED_TRACE(row.formula);
    std::string_view formula = row.formula;
    // "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 3": both counts whole and at least one.
    if (formula.starts_with("NPX e NPY inteiros ≥ 1: ")) {
        bool whole = true;
        for (std::string_view count : {After(formula, "NPX = "), After(formula, "NPY = ")}) {
            const auto value = Evaluator::Evaluate(count.substr(0, count.find(';')));
            EXPECT_TRUE(value) << count;
            whole = whole && value && *value >= 1 && *value == std::floor(*value);
        }
        EXPECT_EQ(row.value, whole ? "atende" : "não atende");
        return true;
    }
    if (row.value == "atende" || row.value == "não atende") {
        const std::string_view sides = After(formula, ": ");
        for (const std::string_view op : {" ≤ ", " ≥ ", " < ", " > "}) {
            const std::size_t at = sides.find(op);
            if (at == std::string_view::npos) continue;
            const auto left = Evaluator::Evaluate(sides.substr(0, at));
            const auto right = Evaluator::Evaluate(sides.substr(at + op.size()));
            EXPECT_TRUE(left && right);
            if (!left || !right) return true;
            const double a = AtFifteenDigits(*left), b = AtFifteenDigits(*right);
            const bool passes = op == " ≤ "   ? a <= b
                                : op == " ≥ " ? a >= b
                                : op == " < " ? a < b
                                              : a > b;
            EXPECT_EQ(row.value, passes ? "atende" : "não atende");
            return true;
        }
        return false;
    }
    // "… = S = C > 20: adota-se 20" and "n = … = S = C ≤ 1: …; adota-se o máximo de 20 cm".
    if (formula.find(": adota-se 20") != std::string_view::npos ||
        formula.find(": uma barra por metro basta") != std::string_view::npos) {
        const bool atMost = formula.find(" ≤ 1: ") != std::string_view::npos;
        const std::string_view head = formula.substr(0, formula.find(": "));
        const std::size_t op = head.rfind(atMost ? " ≤ " : " > ");
        const std::string_view computed = After(head.substr(0, op), " = ");
        const std::string_view substituted = After(head.substr(0, op - computed.size() - 3), " = ");
        const auto value = Evaluator::Evaluate(substituted);
        EXPECT_TRUE(value) << substituted;
        if (value) {
            EXPECT_TRUE(GivesPrinted(*value, computed));
        }
        const auto shown = ReadPrinted(computed);
        EXPECT_TRUE(shown && (atMost ? shown->value <= 1 : shown->value > 20));
        EXPECT_EQ(row.value, "20");
        return true;
    }
    // "HADOT = 3 × HCALC = 3 × 10,42: adota-se o máximo de 3 × HCALC".
    if (const std::size_t colon = formula.find(": adota-se o máximo");
        colon != std::string_view::npos)
        formula = formula.substr(0, colon);
    if (!ReadPrinted(row.value) || formula.find(" = ") == std::string_view::npos) return false;
    const auto value = Evaluator::Evaluate(After(formula, " = "));
    if (!value) return false;
    EXPECT_TRUE(GivesPrinted(*value, row.value));
    return true;
}

// Every row with a substituted formula is redone; the rows that state a
// choice rather than a number are the only ones left.
void RecomputeEveryFormula(const calc::Report& report) {
    for (const calc::ReportSection& section : report.sections) {
        for (const calc::ReportTable& table : section.tables) {
            for (const ReportRow& row : table.rows) {
                const bool substituted =
                    row.formula.find_first_of("0123456789") != std::string::npos &&
                    row.value != kNotCalculated && row.value != "não verificado";
                const bool choice = row.label == "Malha" || row.label == "Recomendação de malha" ||
                                    row.formula.starts_with("espessura ");
                if (substituted && !choice) {
                    EXPECT_TRUE(Recompute(row)) << ::testing::PrintToString(row);
                }
            }
        }
    }
}

// The subtotals as printed, to the cent, add up to the total, or the note says
// why they do not.
void SubtotalNoteExactlyWhenNeeded(const calc::Report& report) {
    const calc::ReportSection& budget = Section(report, "5 ");
    const Rows rows = RowsOf(budget);
    if (rows.size() != 5) return;
    const auto cents = [](const std::string& money) {
        const auto printed = ReadPrinted(money);
        return printed ? std::llround(printed->value * 100) : -1;
    };
    const bool adds = cents(rows[2].value) + cents(rows[3].value) == cents(rows[4].value);
    const bool noted =
        budget.notes == std::vector<std::string>{std::string(calc::kRoundedSubtotals)};
    EXPECT_EQ(noted, !adds) << rows[2].value << " + " << rows[3].value << " = " << rows[4].value;
    EXPECT_TRUE(noted || budget.notes.empty());
}

TEST(ReportFormulaTest, EveryFormulaGivesItsPrintedResult) {
    const Design examples[] = {{},
                               {.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"},
                               {.subBase = "7.5", .concrete = "25Mpa"}};
    for (const Design& design : examples) {
        SCOPED_TRACE(design.loadType);
        FakeWindows windows;
        RunChain(windows, design);
        RecomputeEveryFormula(ReportOf(windows));
    }
    int notes = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FakeWindows windows;
        calc_test::RandomDesign(seed).Run(windows);
        const calc::Report report = ReportOf(windows);
        RecomputeEveryFormula(report);
        SubtotalNoteExactlyWhenNeeded(report);
        notes += !Section(report, "5 ").notes.empty();
    }
    // The sweep reaches both sides of the note.
    EXPECT_GT(notes, 0);
}

// The evaluator itself, so that a formula it could not read is not taken as
// recomputed.
TEST(ReportFormulaTest, EvaluatorReadsPrintedArithmetic) {
    const std::pair<const char*, double> cases[] = {
        {"(1 − 4 × 0,1) × 2", 1.2}, {"3,14 × 5² ÷ 4", 19.625},      {"(6 × 40)^0,8", 80.35},
        {"1.234 + 1,5", 1235.5},    {"1 ÷ ((4 + 10) ÷ 2)", 1 / 7.}, {"2,5E-07 × 2", 5e-7},
    };
    for (const auto& [text, value] : cases) {
        const auto computed = Evaluator::Evaluate(text);
        ASSERT_TRUE(computed) << text;
        EXPECT_NEAR(*computed, value, 0.01 * value) << text;
    }
    EXPECT_FALSE(Evaluator::Evaluate("HADOT × 2"));
    EXPECT_FALSE(Evaluator::Evaluate("(1 + 2"));
    EXPECT_TRUE(GivesPrinted(13.3128571428571, "13,31"));
    EXPECT_FALSE(GivesPrinted(465160.76, "465.157,14"));
    EXPECT_FALSE(GivesPrinted(10.6503, "10,6502"));
}

// HADOT lowered to 3 × HCALC by the mesh step is at its maximum, whatever
// 3 × HCALC gives in binary.
TEST(ReportCheckTest, ThicknessLoweredToTheMaximumPasses) {
    for (const char* calculated : {"10,42", "9,79", "11,70", "10,20", "13,31", "8,26"}) {
        SCOPED_TRACE(calculated);
        FakeWindows windows;
        windows.Set("form2.HCALC", calculated);
        windows.Set("form2.HADOT", "45");
        windows.Set("form2.DIAMETRO", "5,0");
        windows.Set("form1.AREAFERRO", "172,199");
        calc::CalculateMesh(windows);
        const std::string hcalc = calc::PlainNumberText(calc::TextToNumber(calculated));
        const std::string hadot = windows.Text("form2.HADOT");
        ASSERT_NE(hadot, "45");

        const Rows mesh = RowsOf(Section(ReportOf(windows), "3 "));

        EXPECT_EQ(mesh[0], (ReportRow{"Espessura adotada, HADOT (cm)",
                                      "HADOT = 3 × HCALC = 3 × " + hcalc +
                                          ": adota-se o máximo de 3 × HCALC",
                                      hadot}));
        EXPECT_EQ(mesh[1],
                  (ReportRow{"Espessura adotada até 3 × HCALC",
                             "HADOT ≤ 3 × HCALC: " + hadot + " ≤ 3 × " + hcalc, "atende"}));
        EXPECT_EQ(mesh[2].value, "atende");
        EXPECT_TRUE(Recompute(mesh[0]));
    }
}

// A typed thickness of exactly 3 × HCALC is the maximum too; one a hair
// above it is not, and fails at the printed precision.
TEST(ReportCheckTest, TypedThicknessAgainstTheMaximum) {
    const struct {
        const char* adopted;
        const char* verdict;
    } cases[] = {{"31,26", "atende"}, {"31,2600000000001", "não atende"}, {"31,25", "atende"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adopted);
        FakeWindows windows;
        windows.Set("form2.HCALC", "10,42");
        windows.Set("form2.HADOT", c.adopted);
        EXPECT_EQ(RowsOf(Section(ReportOf(windows), "3 "))[1].value, c.verdict);
    }
}

TEST(ReportCheckTest, AdoptedAgainstCalculatedAndTheConclusion) {
    const struct {
        const char* label;
        const char* adopted;  // HADOT
        const char* spacing;  // DISTADOT
        bool calculateMesh;
        Rows checks;  // the two new rows
        std::vector<std::string> conclusion;
    } cases[] = {
        {"both kept",
         "14",
         "10",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 14 ≥ 13,31", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 10 ≤ 13,62", "atende"}},
         {"O piso atende a todas as verificações."}},
        {"equal sides pass",
         "13,31",
         "12,86",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 13,31 ≥ 13,31", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 12,86 ≤ 12,86", "atende"}},
         {"O piso atende a todas as verificações."}},
        {"thinner than calculated",
         "8",
         "5",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 8 ≥ 13,31", "não atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 5 ≤ 7,35", "atende"}},
         {"O PISO NÃO ATENDE às verificações: Espessura adotada ≥ calculada."}},
        {"spacing wider than calculated",
         "14",
         "15",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 14 ≥ 13,31", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 15 ≤ 13,62", "não atende"}},
         {"O PISO NÃO ATENDE às verificações: Espaçamento adotado ≤ calculado."}},
        {"no mesh calculated",
         "14",
         "15",
         false,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 14 ≥ 13,31", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA", "não verificado"}},
         {"Verificações não realizadas: Espaçamento adotado ≤ calculado."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        EnterMainWindow(windows, {});
        calc::DimensionSlab(windows);
        windows.Set("form2.HADOT", c.adopted);
        windows.Set("form2.DIAMETRO", "5,0");
        if (c.calculateMesh) calc::CalculateMesh(windows);
        windows.Set("form2.DISTADOT", c.spacing);

        const calc::Report report = ReportOf(windows);
        const Rows mesh = RowsOf(Section(report, "3 "));

        ASSERT_EQ(mesh.size(), 8u);
        EXPECT_EQ(mesh[2], c.checks[0]);
        EXPECT_EQ(mesh[7], c.checks[1]);
        EXPECT_EQ(report.conclusion, c.conclusion);
    }
}

// Failing and unverified checks are named together, each by its row label.
TEST(ReportCheckTest, ConclusionNamesFailingAndUnverifiedChecks) {
    FakeWindows windows;
    EnterMainWindow(windows, {.width = "1.234"});
    calc::DimensionSlab(windows);  // stops at the side limit, HCALC shown
    windows.Set("form2.HADOT", "12");

    const calc::Report report = ReportOf(windows);
    EXPECT_EQ(report.conclusion,
              (std::vector<std::string>{"O PISO NÃO ATENDE às verificações: Lado Y abaixo do lado "
                                        "máximo; Espessura adotada ≥ calculada.",
                                        "Verificações não realizadas: Espaçamento adotado ≤ "
                                        "calculado."}));
    // The drawings pages repeat the failing line, and only that.
    EXPECT_EQ(calc::FailingVerdict(report), report.conclusion.front());

    windows.Set("form1.B", "4");
    calc::DimensionSlab(windows);
    windows.Set("form2.HADOT", "14");
    const calc::Report unverified = ReportOf(windows);
    ASSERT_EQ(unverified.conclusion.size(), 1u);
    EXPECT_TRUE(unverified.conclusion.front().starts_with("Verificações não realizadas"));
    EXPECT_EQ(calc::FailingVerdict(unverified), "");
}

// Plates come whole: a count that is not a whole number of at least one
// fails its check and the conclusion, and is still calculated and priced
// as the windows did. Counts from 1.000 up read with the thousands point.
TEST(ReportCheckTest, PlateCountsMustBeWhole) {
    const std::string fails = "O PISO NÃO ATENDE às verificações: Número de placas inteiro.";
    const struct {
        const char *platesX, *platesY;
        const char* plates;  // the count as the value column states it
        const char* formula;
        const char* verdict;
        std::string conclusion;
    } cases[] = {
        {"2", "3", "6", "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 3", "atende",
         std::string(calc::kAllChecksPass)},
        {"99", "99", "9.801", "NPX e NPY inteiros ≥ 1: NPX = 99; NPY = 99", "atende",
         std::string(calc::kAllChecksPass)},
        {"2,0", "1", "2", "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 1", "atende",
         std::string(calc::kAllChecksPass)},
        {",5", "3", "1,5", "NPX e NPY inteiros ≥ 1: NPX = 0,5; NPY = 3", "não atende", fails},
        {"2", "2,25", "4,5", "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 2,25", "não atende", fails},
        {"0", "3", "0", "NPX e NPY inteiros ≥ 1: NPX = 0; NPY = 3", "não atende", fails},
        {"-2", "3", "-6", "NPX e NPY inteiros ≥ 1: NPX = -2; NPY = 3", "não atende", fails},
        {"2", "", "não calculado", "NPX e NPY inteiros ≥ 1", "não verificado",
         "Verificações não realizadas: Número de placas inteiro."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platesX) + " × " + c.platesY);
        FakeWindows windows;
        EnterMainWindow(windows, {});
        windows.Set("form1.NPX", c.platesX);
        windows.Set("form1.NPY", c.platesY);
        calc::DimensionSlab(windows);
        windows.Set("form2.HADOT", "14");
        windows.Set("form2.DIAMETRO", "5,0");
        calc::CalculateMesh(windows);
        windows.Set("form2.DISTADOT", "10");
        try {
            calc::ComputeQuantities(windows);  // fails on the empty count, as in the window
        } catch (const calc::Failure&) {
        }

        const calc::Report report = ReportOf(windows);

        EXPECT_EQ(RowsOf(Section(report, "1 "))[2].value, c.plates);
        const Rows quantities = RowsOf(Section(report, "4 "));
        EXPECT_EQ(quantities[0].value, c.plates);
        EXPECT_EQ(quantities[1], (ReportRow{"Número de placas inteiro", c.formula, c.verdict}));
        EXPECT_EQ(report.conclusion, (std::vector<std::string>{c.conclusion}));
    }
}

// With at most one bar per metre the mesh step takes the maximum, and the
// memorial says why instead of a negative or undefined spacing.
TEST(ReportSpacingTest, OneBarPerMetreAndTheLimit) {
    const std::string formula =
        "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1) = 100 ÷ (";
    const std::string bars = "n = AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA = ";
    const struct {
        const char* label;
        const char* steel;  // AREAFERRO, with HCALC = HADOT = 10 and a bar of 19,625
        ReportRow row;
    } cases[] = {
        {"n below 1",
         "10",
         {"",
          bars + "10 × (10 ÷ 10) ÷ 19,625 = 0,5096 ≤ 1: uma barra por metro basta; "
                 "adota-se o máximo de 20 cm",
          "20"}},
        {"n exactly 1",
         "19,625",
         {"",
          bars + "19,625 × (10 ÷ 10) ÷ 19,625 = 1 ≤ 1: uma barra por metro basta; "
                 "adota-se o máximo de 20 cm",
          "20"}},
        {"n just above 1",
         "19,63",
         {"", formula + "19,63 × (10 ÷ 10) ÷ 19,625 − 1) = 392.500,00 > 20: adota-se 20", "20"}},
        {"20,00 kept as shown",
         "117,735283",
         {"", formula + "117,735283 × (10 ÷ 10) ÷ 19,625 − 1)", "20,00"}},
        {"below the limit", "170", {"", formula + "170 × (10 ÷ 10) ÷ 19,625 − 1)", "13,05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        windows.Set("form2.DIAMETRO", "5,0");
        windows.Set("form2.HCALC", "10,00");
        windows.Set("form2.HADOT", "10");
        windows.Set("form1.AREAFERRO", c.steel);
        calc::CalculateMesh(windows);

        ReportRow row = RowsOf(Section(ReportOf(windows), "3 "))[5];

        EXPECT_EQ(row.value, windows.Text("form2.DISTANCIA"));
        row.label.clear();
        EXPECT_EQ(row, c.row);
        EXPECT_TRUE(Recompute(row));
    }
}

// The total is of the unrounded products; a note explains a cent of difference.
TEST(ReportBudgetTest, SubtotalNoteWhenRoundedSubtotalsDoNotAddUp) {
    const struct {
        const char* volume;
        const char* concretePrice;
        const char* length;
        const char* steelPrice;
        const char* total;
        bool noted;
    } cases[] = {
        {"14,4", "250", "1654", "1,5", "R$ 6.081,00", false},
        {"1", "0,004", "1", "0,004", "R$ 0,01", true},   // 0,00 + 0,00
        {"1", "0,006", "1", "0,006", "R$ 0,01", true},   // 0,01 + 0,01
        {"1", "0,002", "1", "0,002", "R$ 0,00", false},  // 0,00 + 0,00
        {"2", "8879,0625", "1", "28674,43", "R$ 46.432,56", false},
        {"2", "8879,0625", "1", "28674,425", "R$ 46.432,55", true},  // 17.758,13 + 28.674,43
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.concretePrice) + " " + c.steelPrice);
        FakeWindows windows;
        windows.Set("form3.conorc", c.volume);
        windows.Set("form3.PRECON", c.concretePrice);
        windows.Set("form3.orcaco", c.length);
        windows.Set("form3.PREACO", c.steelPrice);
        calc::RefreshBudgetForReport(windows);
        ASSERT_EQ(windows.Text("form3.ORCTOT"), c.total);

        const calc::Report report = ReportOf(windows);

        EXPECT_EQ(!Section(report, "5 ").notes.empty(), c.noted);
        SubtotalNoteExactlyWhenNeeded(report);
    }
}

// A load over its limit stops the dimensioning after DMAX took its starting
// value 100: no side limit was derived, so none is stated or checked.
TEST(ReportCheckTest, LoadOverItsLimitDerivesNoSideLimit) {
    FakeWindows windows;
    EnterMainWindow(windows, {.load = "15"});
    calc::DimensionSlab(windows);
    ASSERT_EQ(windows.Text("form1.DMAX"), "100");

    const Rows rows = RowsOf(Section(ReportOf(windows), "2 "));

    EXPECT_EQ(rows[7],
              (ReportRow{"Lado máximo da placa (m)", "DMAX = 0,8 × TOTAL", "não calculado"}));
    EXPECT_EQ(rows[10], (ReportRow{"Limite de carga", "CARGA ≤ 14: 15 ≤ 14", "não atende"}));
    EXPECT_EQ(rows[11], (ReportRow{"Lado X abaixo do lado máximo", "L < DMAX", "não verificado"}));
    EXPECT_EQ(rows[12], (ReportRow{"Lado Y abaixo do lado máximo", "B < DMAX", "não verificado"}));
}

}  // namespace
