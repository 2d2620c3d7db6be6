/*
 * Checks that the report builder turns the calculation windows' state into a memorial. The
 * memorial has a title, identification lines, and five sections of label/formula/value rows with
 * captions, notes and closing texts, followed by a conclusion, a summary and a signature. Most
 * tests fill a FakeWindows through RunChain from a Design, whose defaults give the axle-load
 * example, then read the report through ReportOf and find each section by its number prefix with
 * Section. Others call BuildReport directly with an identification or a design-file note, or call
 * RefreshBudgetForReport first. Figures use a decimal comma and a dot for thousands, as in
 * "1.654,00".
 */
#include "calc/report.h"

#include <gtest/gtest.h>

#include "calc/report_support.h"

namespace {

using namespace report_test;

// The default design is traced digit by digit: 2 × 3 plates of 5 × 4 m, 20 MPa, 6 t per axle, soil
// 4 and sub-base 10. COEFTX2 = 1 ÷ 7 = 0,142857 prints as 0,1429, and TOTAL 13,312857 prints as
// 13,3129. AREAFERRO = 240^0,8 + 50 + 42 ≈ 80,199 + 92 = 172,199.
TEST(ReportTest, AxleLoadExampleToTheDigit) {
    FakeWindows windows;
    RunChain(windows, {});

    const calc::Report report = ReportOf(windows);

    EXPECT_EQ(report.title, "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO");
    EXPECT_EQ(report.documentTitle, report.title);
    // A blank identification still yields all five form lines, in this fixed order, each with an
    // empty value.
    EXPECT_EQ(report.formLines, (std::vector<calc::FormLine>{{"Obra:", ""},
                                                             {"Cliente:", ""},
                                                             {"Local:", ""},
                                                             {"Responsável técnico:", ""},
                                                             {"CREA / ART:", ""}}));
    // The five sections are the data, dimensioning, mesh, quantities and budget, looked up below
    // by the prefixes "1 " to "5 ".
    ASSERT_EQ(report.sections.size(), 5u);
    // Inputs print as typed, with the unit written the engineer's way. The class typed "20Mpa"
    // shows as "20 MPa", and the sub-base keeps its one decimal, "10,0".
    EXPECT_EQ(RowsOf(Section(report, "1 ")), (Rows{
                                                 {"Placas ao longo de X, NPX", "", "2"},
                                                 {"Placas ao longo de Y, NPY", "", "3"},
                                                 {"Número de placas, NPX × NPY", "", "6"},
                                                 {"Lado da placa em X, L (m)", "", "5"},
                                                 {"Lado da placa em Y, B (m)", "", "4"},
                                                 {"Classe do concreto, FCK", "", "20 MPa"},
                                                 {"Tipo de carregamento", "", "CONCENTRADA (EIXO)"},
                                                 {"Carga por eixo, CARGA (t)", "", "6"},
                                                 {"Resistência do solo, TX (kg/cm²)", "", "4"},
                                                 {"Sub-base, SUBASE (cm)", "", "10,0"},
                                             }));
    // The dimensioning has three tables when no thickness adjustment applies. Otherwise an
    // "Ajustes da espessura" table is inserted second, as
    // ThicknessAdjustmentsAppearOnlyWhenApplied checks.
    const calc::ReportSection& dimensioning = Section(report, "2 ");
    EXPECT_EQ(Captions(dimensioning),
              (std::vector<std::string>{"Coeficientes (carregamento CONCENTRADA (EIXO))",
                                        "Resultados", "Verificações"}));
    // A result row's formula reads "NAME = symbols = figures". For example, DMAX = 0,8 × 13,3129 =
    // 10,65032 is printed to four decimals, and TXRESIST = 4 ÷ (6 ÷ 2) = 1,3333. Check rows read
    // "condition: figures" with "atende" or "não atende". HCALC keeps two decimals, 13,31, where
    // TOTAL keeps four.
    EXPECT_EQ(
        RowsOf(dimensioning),
        (Rows{
            {"Coeficiente do solo", "COEFTX = (1 − TX × 0,1) × 2 = (1 − 4 × 0,1) × 2", "1,2"},
            {"Coeficiente do lado X", "COEFL = 0,08 × L = 0,08 × 5", "0,4"},
            {"Coeficiente do lado Y", "COEFB = 0,08 × B = 0,08 × 4", "0,32"},
            {"Coeficiente da carga", "COEFP = (CARGA ÷ 2) × 0,35 × 5 = (6 ÷ 2) × 0,35 × 5", "5,25"},
            {"Coeficiente do solo e da sub-base",
             "COEFTX2 = 1 ÷ ((TX + SUBASE) ÷ 2) = 1 ÷ ((4 + 10,0) ÷ 2)", "0,1429"},
            {"Espessura sem ajustes (cm)",
             "TOTAL = COEFTX + 6 + COEFL + COEFB + COEFP + COEFTX2 = "
             "1,2 + 6 + 0,4 + 0,32 + 5,25 + 0,1429",
             "13,3129"},
            {"Espessura calculada (cm)", "HCALC = TOTAL = 13,3129", "13,31"},
            {"Lado máximo da placa (m)", "DMAX = 0,8 × TOTAL = 0,8 × 13,3129", "10,6503"},
            {"Área de aço do método (mm²)",
             "AREAFERRO = (CARGA × 40)^0,8 + 50 + CARGA × 7 = (6 × 40)^0,8 + 50 + 6 × 7",
             "172,199"},
            {"Relação solo/carga", "TXRESIST = TX ÷ (CARGA ÷ 2) = 4 ÷ (6 ÷ 2)", "1,3333"},
            {"Limite de carga", "CARGA ≤ 14 t: 6 t ≤ 14 t", "atende"},
            {"Lado X abaixo do lado máximo", "L < DMAX: 5 m < 10,6503 m", "atende"},
            {"Lado Y abaixo do lado máximo", "B < DMAX: 4 m < 10,6503 m", "atende"},
            {"Resistência do solo", "TXRESIST ≥ 1: 1,3333 ≥ 1", "atende"},
            {"Recomendação de malha", "TX ≥ 2 kg/cm²: 4 ≥ 2", "O piso deverá ter malha simples"},
        }));
    // The adopted 12 cm is below HCALC 13,31, so that check fails. For the spacing, 172,199 ×
    // (13,31 ÷ 12) ÷ 19,625 − 1 ≈ 8,7324, and 100 ÷ 8,7324 = 11,45, which the adopted 15 cm
    // exceeds. The mesh steel is 19,625 × 100 ÷ 15 = 130,83 mm²/m.
    const calc::ReportSection& mesh = Section(report, "3 ");
    EXPECT_EQ(
        RowsOf(mesh),
        (Rows{
            {"Espessura adotada, HADOT (cm)", "", "12"},
            {"Espessura adotada até 3 × HCALC", "HADOT ≤ 3 × HCALC: 12 cm ≤ 3 × 13,31 cm",
             "atende"},
            {"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 12 cm ≥ 13,31 cm", "não atende"},
            {"Diâmetro da barra, DIAMETRO (mm)", "", "5,0"},
            {"Área da barra (mm²)", "AREABITOLA = 3,14 × DIAMETRO² ÷ 4 = 3,14 × 5,0² ÷ 4",
             "19,625"},
            {"Espaçamento calculado (cm, no máximo 20 cm)",
             "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1) = "
             "100 ÷ (172,199 × (13,31 ÷ 12) ÷ 19,625 − 1)",
             "11,45"},
            {"Espaçamento adotado, DISTADOT (cm)", "", "15"},
            {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 15 cm ≤ 11,45 cm",
             "não atende"},
            {"Aço da malha adotada, em cada direção (mm²/m)",
             "AREABITOLA × 100 ÷ DISTADOT = 19,625 × 100 ÷ 15", "130,83"},
        }));
    // The example adopts less than it calculated, and says so first, with the figures.
    EXPECT_EQ(report.conclusion,
              (std::vector<std::string>{
                  "O PISO NÃO ATENDE às verificações: Espessura adotada ≥ calculada: 12 cm < "
                  "13,31 cm; Espaçamento adotado ≤ calculado: 15 cm > 11,45 cm."}));
    // The construction notes in the memorial's words, for the single mesh only;
    // the transfer bars and joints are recommended apart from every check.
    EXPECT_EQ(mesh.notes,
              (std::vector<std::string>{
                  "A sub-base será em concreto magro com consumo de cimento de 150 kg/m³.",
                  "A malha simples deverá ser posicionada a 1/3 h da superfície."}));
    // Exactly one closing block follows the mesh notes. Its first two paragraphs are matched only
    // by substring.
    ASSERT_EQ(mesh.closing.size(), 1u);
    EXPECT_EQ(mesh.closing[0].heading, "Recomendações");
    EXPECT_NE(mesh.closing[0].paragraphs[0].find("transferência"), std::string::npos);
    EXPECT_NE(mesh.closing[0].paragraphs[0].find("fora do escopo deste cálculo"),
              std::string::npos);
    EXPECT_NE(mesh.closing[0].paragraphs[1].find("camada de desgaste nem cura"), std::string::npos);
    // Quantities: the volume is 2 × 3 × 5 × 4 × 12 ÷ 100 = 14,40 m³, and N = 100 ÷ 15 = 6,66667
    // with five decimals. The steel is 6 × (2 × 6,66667 × 20 + 9) = 6 × 275,6667 = 1.654,00 m. The
    // steel formula names NPY before NPX, the reverse of the volume's order.
    EXPECT_EQ(
        RowsOf(Section(report, "4 ")),
        (Rows{
            {"Total de placas", "NPX × NPY = 2 × 3", "6"},
            {"Número de placas inteiro", "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 3", "atende"},
            {"Volume de concreto (m³)",
             "conorc = NPX × NPY × L × B × HADOT ÷ 100 = 2 × 3 × 5 × 4 × 12 ÷ 100", "14,40"},
            // Four decimals of N would give 1.654,01.
            {"Barras por metro", "N = 100 ÷ DISTADOT = 100 ÷ 15", "6,66667"},
            {"Malha", "TX ≥ 2 kg/cm²: 4 ≥ 2", "simples"},
            {"Comprimento de aço (m)",
             "orcaco = NPY × NPX × (2 × N × L × B + L + B) = "
             "3 × 2 × (2 × 6,66667 × 5 × 4 + 5 + 4)",
             "1.654,00"},
        }));
    // The concrete costs 250 × 14,40 = 3.600,00 and the steel 1,50 × 1.654,00 = 2.481,00, for a
    // total of 6.081,00. Unit prices carry their unit after a slash, and subtotals do not.
    EXPECT_EQ(RowsOf(Section(report, "5 ")),
              (Rows{
                  {"Preço unitário do concreto, PRECON", "", "R$ 250,00/m³"},
                  {"Preço unitário do aço, PREACO", "", "R$ 1,50/m"},
                  {"Subtotal do concreto", "PRECON × conorc = 250,00 × 14,40", "R$ 3.600,00"},
                  {"Subtotal do aço", "PREACO × orcaco = 1,50 × 1.654,00", "R$ 2.481,00"},
                  {"Total do orçamento",
                   "ORCTOT = PRECON × conorc + PREACO × orcaco = 250,00 × 14,40 + 1,50 × 1.654,00",
                   "R$ 6.081,00"},
              }));
    // What the total covers and leaves out.
    EXPECT_EQ(Section(report, "5 ").notes,
              (std::vector<std::string>{std::string(calc::kBudgetCovers)}));
    // kBudgetCovers is the only note of a totalled budget section; its scope sentence is checked
    // by substring.
    EXPECT_NE(calc::kBudgetCovers.find("não inclui juntas, sub-base, mão de obra nem impostos"),
              std::string::npos);
    // The results at a glance, as the sections print them.
    EXPECT_EQ(report.summary, (Rows{
                                  {"Placas", "", "2 × 3 = 6 placas de 5 × 4 m"},
                                  {"Espessura calculada, HCALC", "", "13,31 cm"},
                                  {"Espessura adotada, HADOT", "", "12 cm"},
                                  {"Malha", "", "Ø 5,0 mm a cada 15 cm, simples"},
                                  {"Concreto", "", "14,40 m³ — R$ 3.600,00"},
                                  {"Aço", "", "1.654,00 m — R$ 2.481,00"},
                                  {"Total", "", "R$ 6.081,00"},
                              }));
    // Values a window shows appear exactly as shown.
    EXPECT_EQ(windows.Text("form2.HCALC"), "13,31");
    // The texts the chain wrote to the windows are the same strings the report prints above,
    // rounding included.
    EXPECT_EQ(windows.Text("form2.DISTANCIA"), "11,45");
    EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 6.081,00");
}

// The method stated before the dimensioning gives each formula as the rows
// below print it, for the design's load type, and says whose checks they are.
TEST(ReportTest, MethodStatesTheFormulasAsTheRowsPrintThem) {
    // The three designs are the default axle load, a distributed load of 1,5 t/m², and a 12,5 cm
    // sub-base with 25 MPa concrete. The traced load type is shared by the first and third, since
    // the third keeps the default load.
    for (const Design& design : {Design{}, Design{.loadType = "DISTRIBUIDA (M2)", .load = "1,5"},
                                 Design{.subBase = "12.5", .concrete = "25Mpa"}}) {
        SCOPED_TRACE(design.loadType);
        FakeWindows windows;
        RunChain(windows, design);
        const calc::Report report = ReportOf(windows);
        const calc::ReportSection& dimensioning = Section(report, "2 ");
        // The dimensioning opens with a single "Método de cálculo" block. Its paragraphs are
        // joined with newlines so that each phrase is searched across the whole method text.
        ASSERT_EQ(dimensioning.opening.size(), 1u);
        EXPECT_EQ(dimensioning.opening[0].heading, "Método de cálculo");
        std::string method;
        for (const std::string& paragraph : dimensioning.opening[0].paragraphs)
            method += paragraph + "\n";
        // These phrases appear for every design, including the default one. Both sub-base
        // adjustments and the 25 MPa factor are stated even when none of them applies.
        for (const char* said : {"método empírico do programa",
                                 "Nenhuma das verificações deste memorial é de norma de projeto",
                                 "+1 cm com sub-base de 7,5 cm", "−1 cm com sub-base de 12,5 cm",
                                 "× 0,95 com concreto de 25 MPa", "as duas barras das bordas",
                                 "DISTANCIA = 100 ÷ (n − 1) cm", "π = 3,14"})
            EXPECT_NE(method.find(said), std::string::npos) << said;
        // Each named quantity's formula in symbols, as its row prints it.
        for (const ReportRow& row : RowsOf(dimensioning)) {
            // The first " = " ends the name and the second starts the figures. In "COEFL = 0,08 ×
            // L = 0,08 × 5" the text between them is "0,08 × L", which must occur in the method.
            // Check rows have no second " = " and are skipped, as are HCALC, TXRESIST and both
            // adjusted-thickness TOTAL forms.
            const std::size_t named = row.formula.find(" = ");
            // When named is npos, named + 3 wraps to 2 in unsigned arithmetic, but the npos test
            // below skips that row anyway.
            const std::size_t substituted = row.formula.find(" = ", named + 3);
            if (named == std::string::npos || substituted == std::string::npos ||
                row.formula.starts_with("HCALC") || row.formula.starts_with("TXRESIST") ||
                row.formula.starts_with("TOTAL = (espessura") ||
                row.formula.starts_with("TOTAL = espessura"))
                continue;
            const std::string symbols = row.formula.substr(named + 3, substituted - named - 3);
            EXPECT_NE(method.find(symbols), std::string::npos) << symbols << "\n" << method;
        }
        // The other load type's constants are not the design's.
        const bool axle = std::string(design.loadType) == "CONCENTRADA (EIXO)";
        // The axle formula raises to 0,8 and the distributed one to 1,11. The method for each load
        // type must therefore omit the other type's exponent.
        EXPECT_EQ(method.find(axle ? "^1,11" : "^0,8"), std::string::npos);
    }
    // No load type, no method to state.
    FakeWindows nothing;
    // Windows left untouched have no load type, so the dimensioning gets no opening block at all.
    const calc::Report report = ReportOf(nothing);
    EXPECT_TRUE(Section(report, "2 ").opening.empty());
}

// Distributed load, soil below 2: double mesh, and a spacing held at 20 cm.
// What was typed is printed as typed, blanks around it aside; an item of
// blanks only keeps its line to fill in by hand.
TEST(ReportTest, IdentificationAsTyped) {
    FakeWindows windows;
    RunChain(windows, {});
    // Each item is trimmed of leading and trailing blanks. Items that are blank only, like the tab
    // and the newline here, print as empty values. Characters such as <, & and quotes pass through
    // unchanged.
    const calc::Identification identification{
        .work = "  Galpão Logístico 3 — Bloco B ",
        .client = "Armazéns <Sul> & Cia \"ME\"",
        .site = " \t ",
        .engineer = "Eng.ª Ana Lúcia",
        .registration = "\n",
    };

    // Calls are cleared after the chain so that only BuildReport's calls are recorded. Each of
    // them must be a read, so building the report writes to no window.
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
    // The document title appends the trimmed work name after an em dash. Without a work it equals
    // the title, as in the first test.
    EXPECT_EQ(report.documentTitle,
              "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO — Galpão Logístico 3 — Bloco B");
    // The identification adds to the memorial, names who signs it, and
    // changes nothing else in it.
    const calc::Report plain = calc::BuildReport(windows);
    // This is compared against the report built without identification. Table rows and notes are
    // identical in every section; the identification shows only in the form lines, the document
    // title and the signature.
    ASSERT_EQ(report.sections.size(), plain.sections.size());
    for (std::size_t i = 0; i < plain.sections.size(); ++i) {
        ASSERT_EQ(report.sections[i].tables.size(), plain.sections[i].tables.size());
        for (std::size_t t = 0; t < plain.sections[i].tables.size(); ++t)
            EXPECT_EQ(report.sections[i].tables[t].rows, plain.sections[i].tables[t].rows);
        EXPECT_EQ(report.sections[i].notes, plain.sections[i].notes);
    }
    // The signature takes the engineer's name as typed. The blank registration prints as "______",
    // to be filled in by hand, and so does every item of the plain report.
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
    // Each case pairs a design-file note, made of a name and a flag, with the form line it should
    // add, or with none.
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
    // An empty file name adds no line, whatever its flag. A named file adds a sixth line after
    // CREA / ART, with the "alterado depois de salvo" remark only when the flag is set.
    for (const auto& c : cases) {
        const calc::Report report = calc::BuildReport(windows, identification, c.file);
        // The first five lines keep their places, so CREA / ART stays at index 4 and the file
        // line, when present, is at 5.
        ASSERT_EQ(report.formLines.size(), c.line ? 6u : 5u) << c.file.name;
        EXPECT_EQ(report.formLines[4].label, "CREA / ART:");
        if (c.line) {
            EXPECT_EQ(report.formLines[5], (calc::FormLine{"Arquivo do projeto:", *c.line}));
        }
    }
}

// For a distributed load of 1,5 t/m² on soil 1,8: COEFTX = (1 − 0,18) × 2,5 = 2,05, COEFP = 0,75 ×
// 0,35 × 4,5 = 1,18125, and COEFTX2 = 1 ÷ 5,9 = 0,169491, shown as 0,16949. TXRESIST divides the
// soil by the whole load, 1,8 ÷ 1,5 = 1,2, without the axle case's halving.
TEST(ReportTest, DistributedLoadExampleToTheDigit) {
    FakeWindows windows;
    RunChain(windows, {.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"});

    const calc::Report report = ReportOf(windows);

    // Index 7 is the load row, whose label and unit follow the load type: t per axle or t/m².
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
             "1,18125"},
            {"Coeficiente do solo e da sub-base",
             "COEFTX2 = 1 ÷ ((TX + SUBASE) ÷ 2) = 1 ÷ ((1,8 + 10,0) ÷ 2)", "0,16949"},
            // At four decimals the coefficients would add up to 10,1208, not 10,1207.
            {"Espessura sem ajustes (cm)",
             "TOTAL = COEFTX + 6 + COEFL + COEFB + COEFP + COEFTX2 = 2,05 + 6 + 0,4 + 0,32 + "
             "1,18125 + 0,16949",
             "10,12074"},
            {"Espessura calculada (cm)", "HCALC = TOTAL = 10,12074", "10,12"},
            {"Lado máximo da placa (m)", "DMAX = 0,8 × TOTAL = 0,8 × 10,12074", "8,09659"},
            {"Área de aço do método (mm²)",
             "AREAFERRO = (CARGA × 15)^1,11 + 50 = (1,5 × 15)^1,11 + 50", "81,69"},
            {"Relação solo/carga", "TXRESIST = TX ÷ CARGA = 1,8 ÷ 1,5", "1,2"},
            {"Limite de carga", "CARGA ≤ 10 t/m²: 1,5 t/m² ≤ 10 t/m²", "atende"},
            {"Lado X abaixo do lado máximo", "L < DMAX: 5 m < 8,09659 m", "atende"},
            {"Lado Y abaixo do lado máximo", "B < DMAX: 4 m < 8,09659 m", "atende"},
            {"Resistência do solo", "TXRESIST ≥ 1: 1,2 ≥ 1", "atende"},
            {"Recomendação de malha", "TX < 2 kg/cm²: 1,8 < 2", "O piso deverá ter malha dupla"},
        }));
    // 100 / (81,69 x 10,12 / 12 / 19,625 - 1) = 39,83, shown as the limit.
    const Rows mesh = RowsOf(Section(report, "3 "));
    // When the computed spacing exceeds 20 cm, the formula goes on with "> 20 cm: adota-se 20 cm"
    // and the row's value becomes 20. The adopted 15 cm then passes its check.
    EXPECT_EQ(mesh[5], (ReportRow{"Espaçamento calculado (cm, no máximo 20 cm)",
                                  "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − "
                                  "1) = 100 ÷ (81,69 × (10,12 ÷ 12) ÷ 19,625 − 1) = 39,83 > 20 cm: "
                                  "adota-se 20 cm",
                                  "20"}));
    // The double mesh's steel per layer and in both layers, as information.
    EXPECT_EQ(Rows(mesh.begin() + 8, mesh.end()),
              (Rows{{"Aço da malha adotada por camada, em cada direção (mm²/m)",
                     "AREABITOLA × 100 ÷ DISTADOT = 19,625 × 100 ÷ 15", "130,83"},
                    {"Aço das duas camadas, em cada direção (mm²/m)",
                     "2 × AREABITOLA × 100 ÷ DISTADOT = 2 × 19,625 × 100 ÷ 15", "261,67"}}));
    // A soil below 2 kg/cm² selects the double mesh, and the double mesh's placement note comes
    // last among the mesh notes.
    EXPECT_EQ(Section(report, "3 ").notes.back(),
              "Malha dupla: a malha superior a 1/3 h da superfície e a inferior a 3 cm da base.");
    const Rows quantities = RowsOf(Section(report, "4 "));
    // The double mesh doubles the steel length, 2 × 1.654,00 = 3.308,00 m. The budget total then
    // becomes 3.600,00 + 1,50 × 3.308,00 = 8.562,00.
    EXPECT_EQ(quantities[4], (ReportRow{"Malha", "TX < 2 kg/cm²: 1,8 < 2", "dupla"}));
    EXPECT_EQ(quantities[5], (ReportRow{"Comprimento de aço (m)",
                                        "orcaco = NPY × 2 × NPX × (2 × N × L × B + L + B) = "
                                        "3 × 2 × 2 × (2 × 6,66667 × 5 × 4 + 5 + 4)",
                                        "3.308,00"}));
    EXPECT_EQ(report.summary[3].value, "Ø 5,0 mm a cada 15 cm, dupla");
    EXPECT_EQ(RowsOf(Section(report, "5 ")).back().value, "R$ 8.562,00");
}

// A 7,5 cm sub-base makes COEFTX2 = 1 ÷ 5,75 = 0,173913, so the unadjusted 13,3439 gains 1 cm to
// 14,3439, and DMAX = 0,8 × 14,3439 = 11,4751. A 12,5 cm sub-base gives 1 ÷ 8,25 = 0,121212, so
// 13,2912 − 1 = 12,2912. With both adjustments, +1 is applied before × 0,95: 14,3439 × 0,95 =
// 13,6267.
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
          {"Espessura ajustada (cm)", "TOTAL = espessura + 1 = 13,3439 + 1", "14,3439"}},
         "14,34",
         "11,4751"},
        {"12.5",
         "20Mpa",
         {{"Sub-base de 12,5 cm", "espessura − 1", "−1 cm"},
          {"Espessura ajustada (cm)", "TOTAL = espessura − 1 = 13,2912 − 1", "12,2912"}},
         "12,29",
         "9,833"},
        {"10.0",
         "25Mpa",
         // 13,3129 × 0,95 gives 12,6473 and 13,31286 × 0,95 12,64722: six
         // decimals redo 12,647214 to its last digit.
         {{"Concreto de 25 MPa", "espessura × 0,95", "× 0,95"},
          {"Espessura ajustada (cm)", "TOTAL = espessura × 0,95 = 13,312857 × 0,95", "12,647214"}},
         "12,65",
         "10,117771"},
        {"7.5",
         "25Mpa",
         {{"Sub-base de 7,5 cm", "espessura + 1", "+1 cm"},
          {"Concreto de 25 MPa", "espessura × 0,95", "× 0,95"},
          {"Espessura ajustada (cm)", "TOTAL = (espessura + 1) × 0,95 = (13,3439 + 1) × 0,95",
           "13,6267"}},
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
        // The adjustments table is found by count and position: four captions, with "Ajustes da
        // espessura" second. The results table then moves from index 1 to 2.
        const bool listed = captions.size() == 4 && captions[1] == "Ajustes da espessura";
        EXPECT_EQ(listed, !c.adjustments.empty());
        if (listed) {
            EXPECT_EQ(section.tables[1].rows, c.adjustments);
        }
        const calc::ReportTable& results = section.tables[listed ? 2 : 1];
        ASSERT_EQ(results.caption, "Resultados");
        EXPECT_EQ(results.rows[0].value, c.shown);
        // The HCALC printed, adjustments included, equals the text the chain wrote to form2.HCALC.
        EXPECT_EQ(results.rows[0].value, windows.Text("form2.HCALC"));
        // DMAX drops trailing zeros: 0,8 × 12,2912 = 9,83296 rounds to 9,8330 and prints as 9,833.
        EXPECT_EQ(results.rows[1].value, c.maxSide);
    }
}

// Each case sets both unit prices. An empty or blank price leaves the budget untotalled and prints
// as "não informado" in its row.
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
         {{"Preço unitário do concreto, PRECON", "", "R$ 250,00/m³"},
          {"Preço unitário do aço, PREACO", "", "R$ 1,50/m"}}},
        {"",
         "1,5",
         false,
         {{"Preço unitário do concreto, PRECON", "", "não informado"},
          {"Preço unitário do aço, PREACO", "", "R$ 1,50/m"}}},
        {"250",
         "  ",
         false,
         {{"Preço unitário do concreto, PRECON", "", "R$ 250,00/m³"},
          {"Preço unitário do aço, PREACO", "", "não informado"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.concretePrice) + "/" + c.steelPrice);
        FakeWindows windows;
        RunChain(windows, {});
        // A stale total is set first. The untotalled cases then show that RefreshBudgetForReport
        // leaves ORCTOT untouched, while the totalled case overwrites it with 6.081,00.
        windows.Set("form3.ORCTOT", "R$ 1,00");  // a total of earlier quantities
        windows.Set("form3.PRECON", c.concretePrice);
        windows.Set("form3.PREACO", c.steelPrice);

        calc::RefreshBudgetForReport(windows);
        const calc::Report report = ReportOf(windows);
        const calc::ReportSection& section = Section(report, "5 ");

        const Rows rows = RowsOf(section);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(Rows(rows.begin(), rows.begin() + 2), c.prices);
        // A totalled budget has the two price rows, two subtotals, the total and the coverage
        // note. An untotalled one has the two price rows only, with the kBudgetNotTotalled note.
        if (c.totalled) {
            EXPECT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows.back().value, "R$ 6.081,00");
            EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 6.081,00");
            EXPECT_EQ(section.notes, (std::vector<std::string>{std::string(calc::kBudgetCovers)}));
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
    // The failure names the first box read that is not a number, concrete before steel. Empty or
    // blank boxes are never judged, and "R$ 5" fails as typed.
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
        // Calls are cleared here so that WrittenFields shows only the writes made by the refresh.
        windows.ClearCalls();

        if (!c.failed) {
            // A refresh with one price missing and no bad text passes and writes no field, so the
            // chain's total stays.
            EXPECT_NO_THROW(calc::RefreshBudgetForReport(windows));
            EXPECT_TRUE(windows.WrittenFields().empty());
            continue;
        }
        // The refresh runs inside FailureOf, which must return a NotANumber failure carrying the
        // named box and its text exactly as typed.
        const auto failure = FailureOf([&] { calc::RefreshBudgetForReport(windows); });

        EXPECT_TRUE(windows.WrittenFields().empty());
        // A failing refresh writes nothing, so the total of R$ 6.081,00 that the chain computed
        // survives.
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
    // The third argument stops the chain before the mesh is calculated, so the mesh result boxes
    // keep their initial texts.
    RunChain(windows, {}, /*calculateMesh=*/false);

    const calc::Report report = ReportOf(windows);
    const Rows mesh = RowsOf(Section(report, "3 "));

    // Mesh results that were never set print "não calculado" and keep their formulas in symbols
    // only, with no figures substituted.
    EXPECT_EQ(mesh[3], (ReportRow{"Diâmetro da barra, DIAMETRO (mm)", "", "não calculado"}));
    EXPECT_EQ(mesh[4], (ReportRow{"Área da barra (mm²)", "AREABITOLA = 3,14 × DIAMETRO² ÷ 4",
                                  "não calculado"}));
    EXPECT_EQ(mesh[5],
              (ReportRow{"Espaçamento calculado (cm, no máximo 20 cm)",
                         "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1)",
                         "não calculado"}));
    // The adopted spacing is an input, so it prints as typed even though nothing was calculated
    // from it.
    EXPECT_EQ(mesh[6].value, "15");
    // Never "atende" against a spacing that was not calculated.
    EXPECT_EQ(mesh[7], (ReportRow{"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA",
                                  "não verificado"}));
    // The check that could not run is listed last in the conclusion, under "Verificações não
    // realizadas".
    EXPECT_EQ(report.conclusion.back(),
              "Verificações não realizadas: Espaçamento adotado ≤ calculado.");
}

// The windows are never filled, so every box holds its initial text, and the report must still
// build all five sections without failing.
TEST(ReportTest, InitialTextsNeverFailTheReport) {
    FakeWindows windows;

    const calc::Report report = ReportOf(windows);

    ASSERT_EQ(report.sections.size(), 5u);
    // A missing typed input prints "não informado", while a derived value such as the plate count
    // NPX × NPY prints kNotCalculated.
    EXPECT_EQ(RowsOf(Section(report, "1 "))[0].value, "não informado");
    EXPECT_EQ(RowsOf(Section(report, "1 "))[2].value, kNotCalculated);
    // An unrecognised load type yields no dimensioning tables, only a note saying the dimensioning
    // was not calculated.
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
            {"Espaçamento calculado (cm, no máximo 20 cm)",
             "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1)", "não calculado"},
            {"Espaçamento adotado, DISTADOT (cm)", "", "não informado"},
            {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA", "não verificado"},
            {"Aço da malha adotada, em cada direção (mm²/m)", "AREABITOLA × 100 ÷ DISTADOT",
             "não calculado"},
        }));
    EXPECT_EQ(report.summary[2], (ReportRow{"Espessura adotada, HADOT", "", "não informado"}));
    EXPECT_EQ(report.summary[6], (ReportRow{"Total", "", "não calculado"}));
    // Without a soil, neither mesh's note.
    EXPECT_EQ(Section(report, "3 ").notes.size(), 1u);
    // Every check that could not run is listed in report order, with the dimensioning's own checks
    // summed up as a single item.
    EXPECT_EQ(report.conclusion,
              (std::vector<std::string>{
                  "Verificações não realizadas: verificações do dimensionamento; Espessura adotada "
                  "até 3 × HCALC; Espessura adotada ≥ calculada; Espaçamento adotado ≤ calculado; "
                  "Número de placas inteiro."}));
    // Every quantity row keeps its symbolic formula and reports that it was not calculated or not
    // verified.
    EXPECT_EQ(RowsOf(Section(report, "4 ")),
              (Rows{
                  {"Total de placas", "NPX × NPY", "não calculado"},
                  {"Número de placas inteiro", "NPX e NPY inteiros ≥ 1", "não verificado"},
                  {"Volume de concreto (m³)", "conorc = NPX × NPY × L × B × HADOT ÷ 100",
                   "não calculado"},
                  {"Barras por metro", "N = 100 ÷ DISTADOT", "não calculado"},
                  {"Malha", "TX ≥ 2 kg/cm²", "não calculado"},
                  {"Comprimento de aço (m)", "orcaco = NPY × NPX × (2 × N × L × B + L + B)",
                   "não calculado"},
              }));
    // The budget section still carries one note when there is nothing to total.
    EXPECT_EQ(Section(report, "5 ").notes.size(), 1u);
}

// Inputs enter a substituted formula as the numbers they were read as; the
// data table shows them as typed.
TEST(ReportTest, InputsAppearAsReadInFormulasAndAsTypedInTheData) {
    FakeWindows windows;
    // A width typed "1.234" is read as 1234, so COEFB = 0,08 × 1234 = 98,72. TOTAL becomes 13,3129
    // − 0,32 + 98,72 = 111,7129, giving DMAX = 0,8 × 111,7129 = 89,3703.
    EnterMainWindow(windows, {.width = "1.234"});
    calc::DimensionSlab(windows);  // computes, then stops at the side limit
    ASSERT_EQ(windows.Text("form1.COEFB"), "98,72");

    const calc::Report report = ReportOf(windows);

    // The data table shows the typed text together with the number it was read as; formulas use
    // only the number.
    EXPECT_EQ(RowsOf(Section(report, "1 "))[4].value, "1.234 (lido como 1234)");
    const Rows dimensioning = RowsOf(Section(report, "2 "));
    EXPECT_EQ(dimensioning[2],
              (ReportRow{"Coeficiente do lado Y", "COEFB = 0,08 × B = 0,08 × 1234", "98,72"}));
    // B = 1234 m is far above DMAX, so this check fails. The mesh advice row at index 14 then
    // stays not calculated.
    EXPECT_EQ(dimensioning[12], (ReportRow{"Lado Y abaixo do lado máximo",
                                           "B < DMAX: 1234 m < 89,3703 m", "não atende"}));
    EXPECT_EQ(dimensioning[14].value, kNotCalculated);  // no mesh advice given
}

}  // namespace
