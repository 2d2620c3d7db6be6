/*
 * Tests the reading of the study's boxes into calc::StudyCriteria, along with the helpers built on
 * the same number rules. ReadStudyCriteria returns either criteria or a StudyInputError that holds
 * a control name and a message. The tests cover defaults, required prices, range and format
 * errors, and how a long text is quoted. Other tests pin plate-side texts, the mass per metre of
 * each diameter, and prefilling the boxes from the design. They also cover EvaluateScreenDesign,
 * which costs the design on the windows by the study's rule, or returns nothing when the texts no
 * longer stand as computed.
 */
#include "calc/study/study_inputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "calc/design_chain.h"
#include "calc/fake_windows.h"
#include "calc/numbers.h"
#include "calc/study/study.h"
#include "calc/study/study_texts.h"

namespace {

using calc::StudyBox;
using calc_test::BoxTexts;
using calc_test::Criteria;
using calc_test::kAxle;
using calc_test::kDistributed;
using calc_test::Texts;

// Only the floor sides are typed, so every other field below is the default read from its box,
// with every concrete, sub-base and diameter index ticked.
TEST(StudyInputsTest, DefaultsRead) {
    const calc::StudyCriteria c = Criteria(Texts("120", "60"), {kAxle, "6", "4"});
    EXPECT_EQ(c.lengthX, 120);
    EXPECT_EQ(c.widthY, 60);
    EXPECT_EQ(c.minSide, 2);
    EXPECT_EQ(c.maxSide, 6);
    EXPECT_EQ(c.concretes, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(c.subBases, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(c.diameters, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(c.thicknessMargin, 5);
    // spacingStep is in hundredths: the brute force truncates DISTANCIA × 100 to a multiple of it,
    // so the default 50 adopts spacings in steps of 0,5 (13,62 gives 13,5).
    EXPECT_EQ(c.spacingStep, 50);
    EXPECT_EQ(c.minSpacing, 5);
    EXPECT_EQ(c.concretePrice, (std::array<double, 2>{450, 485}));
    EXPECT_EQ(c.steelPrice, 7.8);
    EXPECT_EQ(c.jointPrice, 14);
    EXPECT_EQ(c.subBasePrice, 160);
}

// An empty price box is never taken for 0: a class counted free would top
// every ranking. "0" typed is a price.
TEST(StudyInputsTest, EveryPriceInUseMustBeTyped) {
    // control is the box that must be named; message, when non-null, must match exactly, and a
    // null message accepts any text.
    struct Case {
        const char* name;
        BoxTexts boxes;
        const char* control;  // null when the study starts
        const char* message;
    };
    const Case cases[] = {
        {"a ticked class's price empty",
         {{StudyBox::Price25, ""}},
         "PRECON25",
         "Preço do concreto 25Mpa vazio: informe o preço ou desmarque 25Mpa."},
        {"blanks are empty",
         {{StudyBox::Price20, " \t"}},
         "PRECON20",
         "Preço do concreto 20Mpa vazio: informe o preço ou desmarque 20Mpa."},
        {"steel",
         {{StudyBox::PriceSteel, ""}},
         "PRECOKG",
         "Preço do aço vazio: informe o preço em \"Aço (R$/kg)\"; toda alternativa leva aço."},
        {"joints",
         {{StudyBox::PriceJoint, ""}},
         "PRECOJUNTA",
         "Preço da junta vazio: informe o preço em \"Junta serrada e selada (R$/m)\"; toda "
         "divisão em mais de uma placa tem juntas."},
        {"sub-base",
         {{StudyBox::PriceSub, ""}},
         "PRECOSUB",
         "Preço da sub-base vazio: informe o preço em \"Sub-base (R$/m³)\"; toda alternativa "
         "leva uma das sub-bases marcadas."},
        {"the first empty in the window's order",
         {{StudyBox::PriceSub, ""}, {StudyBox::PriceSteel, ""}},
         "PRECOKG",
         nullptr},
        {"an unticked class's price may stay empty",
         {{StudyBox::Fck25, "0"}, {StudyBox::Price25, ""}},
         nullptr,
         nullptr},
        {"but what it holds must still be a number",
         {{StudyBox::Fck25, "0"}, {StudyBox::Price25, "x"}},
         "PRECON25",
         nullptr},
        {"0 is a price",
         {{StudyBox::Price20, "0"}, {StudyBox::PriceJoint, "0"}, {StudyBox::PriceSub, "0,00"}},
         nullptr,
         nullptr},
        {"every price in use at 0",
         {{StudyBox::Fck20, "0"},
          {StudyBox::Price20, "300"},
          {StudyBox::Price25, "0"},
          {StudyBox::PriceSteel, "0"},
          {StudyBox::PriceJoint, "0"},
          {StudyBox::PriceSub, "0"}},
         "PRECON25",
         "Todos os preços estão em 0; informe ao menos um preço acima de 0."},
    };
    for (const Case& c : cases) {
        const auto read = calc::ReadStudyCriteria(Texts("120", "60", c.boxes), {kAxle, "6", "4"});
        const auto* error = std::get_if<calc::StudyInputError>(&read);
        // With no control, criteria are expected; the streamed error->message is evaluated only
        // when the expectation fails, which means error is non-null then.
        if (!c.control) {
            EXPECT_EQ(error, nullptr) << c.name << ": " << error->message;
            continue;
        }
        // ASSERT ends the whole test at the first case that reads without error.
        ASSERT_NE(error, nullptr) << c.name;
        EXPECT_EQ(error->control, c.control) << c.name;
        if (c.message) {
            EXPECT_EQ(error->message, c.message) << c.name;
        }
    }

    // Zeros read as zeros.
    const calc::StudyCriteria zero =
        Criteria(Texts("120", "60", {{StudyBox::Price20, "0"}, {StudyBox::PriceJoint, "0"}}),
                 {kAxle, "6", "4"});
    // Only Price20 was typed as 0; index 1 keeps its default of 485, so a typed 0 is stored as 0
    // and not replaced.
    EXPECT_EQ(zero.concretePrice, (std::array<double, 2>{0, 485}));
    EXPECT_EQ(zero.jointPrice, 0);
}

TEST(StudyInputsTest, BadInputsNameTheBoxAndQuoteTheText) {
    struct Case {
        BoxTexts boxes;
        calc::StudyLoadTexts load;
        const char* control;
        std::vector<const char*> words;  // what the message must say
    };
    const calc::StudyLoadTexts axle{kAxle, "6", "4"};
    // In the no-division cases, a length of 1 with sides from 2 to 6 m gives 1/n ≤ 0,5 for every n
    // ≥ 1. A width of 25 with sides from 9 to 10 gives 25/2 = 12,5 and 25/3 = 8,33, so no plate
    // count fits either. Load cases pass empty boxes and change only the load texts.
    const Case cases[] = {
        {{{StudyBox::LengthX, "doze"}},
         axle,
         "COMPX",
         {"\"Comprimento X (m)\"", "\"doze\"", "não é um número"}},
        {{{StudyBox::WidthY, ""}}, axle, "COMPY", {"\"Largura Y (m)\"", "vazio"}},
        {{{StudyBox::MinSide, "-2"}},
         axle,
         "LADOMIN",
         {"\"Lado mínimo da placa (m)\"", "\"-2\"", "fora do intervalo de 0,5 a 50"}},
        {{{StudyBox::MaxSide, "12,5x"}}, axle, "LADOMAX", {"\"12,5x\"", "não é um número"}},
        {{{StudyBox::MinSide, "7"}},
         axle,
         "LADOMIN",
         {"\"Lado mínimo da placa (m)\" \"7\"", "maior", "\"Lado máximo da placa (m)\" \"6\""}},
        {{{StudyBox::Fck20, "0"}, {StudyBox::Fck25, "0"}},
         axle,
         "FCK20",
         {"ao menos uma", "\"Concreto\""}},
        {{{StudyBox::Sub75, "0"}, {StudyBox::Sub100, "0"}, {StudyBox::Sub125, "0"}},
         axle,
         "SUB75",
         {"\"Sub-base (cm)\""}},
        {{{StudyBox::D42, "0"},
          {StudyBox::D45, "0"},
          {StudyBox::D50, "0"},
          {StudyBox::D56, "0"},
          {StudyBox::D60, "0"},
          {StudyBox::D80, "0"}},
         axle,
         "D42",
         {"\"Diâmetro (mm)\""}},
        {{{StudyBox::Margin, "2,5"}}, axle, "FOLGAH", {"\"2,5\"", "inteiro"}},
        // Beyond any int: refused by its range before it is made a whole number.
        {{{StudyBox::Margin, "1e308"}}, axle, "FOLGAH", {"\"1e308\"", "de 0 a 20"}},
        {{{StudyBox::Margin, "-1e308"}}, axle, "FOLGAH", {"\"-1e308\"", "de 0 a 20"}},
        {{{StudyBox::Margin, "3000000000"}}, axle, "FOLGAH", {"fora do intervalo"}},
        {{{StudyBox::Step, "0,125"}}, axle, "PASSOESP", {"\"0,125\"", "duas casas"}},
        {{{StudyBox::MinSpacing, "0"}}, axle, "ESPMIN", {"\"0\"", "de 0,01 a 20"}},
        {{{StudyBox::PriceJoint, "-1"}}, axle, "PRECOJUNTA", {"\"-1\"", "fora do intervalo"}},
        {{{StudyBox::LengthX, "1"}},
         axle,
         "COMPX",
         {"Nenhuma divisão", "\"Comprimento X (m)\" \"1\"", "de 2 a 6 m"}},
        {{{StudyBox::WidthY, "25"}, {StudyBox::MinSide, "9"}, {StudyBox::MaxSide, "10"}},
         axle,
         "COMPY",
         {"Nenhuma divisão", "\"25\""}},
        {{}, {"", "6", "4"}, "TIPOCAREGA", {"\"CARREGAMENTO\"", "\"\""}},
        {{}, {kAxle, "seis", "4"}, "CARGA", {"\"seis\"", "não é um número"}},
        {{}, {kDistributed, "1", ""}, "TX", {"\"RESISTENCIA SOLO\"", "\"\""}},
    };
    for (const Case& c : cases) {
        const auto read = calc::ReadStudyCriteria(Texts("120", "60", c.boxes), c.load);
        const auto* error = std::get_if<calc::StudyInputError>(&read);
        ASSERT_NE(error, nullptr) << c.control;
        EXPECT_EQ(error->control, c.control);
        for (const char* word : c.words) {
            // Each listed word must appear somewhere in the message, in any order.
            EXPECT_NE(error->message.find(word), std::string::npos)
                << error->message << " lacks " << word;
        }
    }

    // A pasted page is quoted by its start and its length.
    const std::string page(500, 'x');
    // A 500-character length text: the message quotes the first 60 characters, an ellipsis and the
    // count, and never 61 characters in a row.
    const auto read = calc::ReadStudyCriteria(Texts(page.c_str(), "60"), {kAxle, "6", "4"});
    const std::string message = std::get<calc::StudyInputError>(read).message;
    EXPECT_NE(message.find(std::string(60, 'x') + "…\" (500 caracteres)"), std::string::npos);
    EXPECT_EQ(message.find(std::string(61, 'x')), std::string::npos);
}

TEST(StudyInputsTest, PlateSidesAreCentimetresHalvesUpOfTheFifteenDigitText) {
    // Each side is total / plates, rounded half up to the cent on its 15-digit text. For example,
    // 16,25 / 2 = 8,125 gives 8,13, and 0,5 / 99 = 0,00505 gives 0,01. Whole results drop their
    // decimals (120 / 15 gives "8"). SideByHand is the test's own version of this rule and must
    // agree with PlateSideText.
    const std::tuple<double, int, const char*> cases[] = {
        {60, 7, "8,57"},   {15, 2, "7,5"},    {120, 15, "8"},    {16.25, 2, "8,13"},
        {2.01, 2, "1,01"},  // 1,005 in 15 digits, just below it in binary
        {200, 3, "66,67"}, {4950, 1, "4950"}, {0.5, 99, "0,01"}, {10, 4, "2,5"},
    };
    for (const auto& [total, plates, side] : cases) {
        EXPECT_EQ(calc::PlateSideText(total, plates), side) << total << " / " << plates;
        EXPECT_EQ(calc_test::SideByHand(total, plates), side) << total << " / " << plates;
    }

    // Both bounds belong to the range.
    std::vector<int> plates;
    // A 24 m length with sides from 2 to 12 m gives 24 / 2 = 12 and 24 / 12 = 2, both equal to a
    // bound, so plate counts 2 and 12 are both kept.
    for (const calc::StudySides& sides : calc::StudySideChoices(24, 2, 12)) {
        plates.push_back(sides.plates);
    }
    EXPECT_EQ(plates, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(StudyInputsTest, MassPerMetreOfEachDiameter) {
    // One mass per entry of kStudyDiameters, in order; EXPECT_EQ compares doubles exactly, so
    // MassPerMetre must return these very values.
    const double masses[] = {0.109, 0.125, 0.154, 0.193, 0.222, 0.395};
    for (std::size_t k = 0; k < calc::kStudyDiameters.size(); ++k) {
        EXPECT_EQ(calc::MassPerMetre(k), masses[k]) << calc::kStudyDiameters[k].item;
    }
}

TEST(StudyInputsTest, PrefillFromTheDesign) {
    calc::StudyTexts texts;
    // The floor sides are plates × side: 7 × 8,57 = 59,99 and 5 × 12 = 60. Only the price box of
    // the design's concrete class is filled. The steel per kg is the per-metre price over the
    // bar's mass per metre: 1,2 / 0,154 = 7,7922….
    calc::PrefillStudy(texts, {.platesX = "7",
                               .platesY = "5",
                               .length = "8,57",
                               .width = "12",
                               .concrete = "25Mpa",
                               .diameter = "5,0",
                               .concretePrice = "485",
                               .steelPrice = "1,2"});
    EXPECT_EQ(texts[StudyBox::LengthX], "59,99");
    EXPECT_EQ(texts[StudyBox::WidthY], "60");
    EXPECT_EQ(texts[StudyBox::Price25], "485");
    EXPECT_EQ(texts[StudyBox::Price20], "");
    EXPECT_EQ(texts[StudyBox::PriceSteel], "7,79");  // 7,7922…

    // The steel to the cent, halves away from zero, whatever the bar.
    const std::tuple<const char*, const char*, const char*> steel[] = {
        {"1,23", "5,0", "7,99"},  // 7,98701…
        {"1,232", "5,0", "8"},
        {"0,05", "4,2", "0,46"},  // 0,4587…
        {"0", "8,0", "0"},
        {"1000", "8,0", "2531,65"}};
    // Each per-kg text is the per-metre price over that bar's mass: 1,232 / 0,154 = 8 exactly, and
    // 1000 / 0,395 = 2531,6455… gives 2531,65.
    for (const auto& [perMetre, diameter, perKg] : steel) {
        calc::StudyTexts t;
        calc::StudyDesignTexts design;
        design.diameter = diameter;
        design.steelPrice = perMetre;
        calc::PrefillStudy(t, design);
        EXPECT_EQ(t[StudyBox::PriceSteel], perKg) << perMetre << " / " << diameter;
    }

    // Only what reads as a number; the rest keeps its text.
    calc::StudyTexts kept;
    kept[StudyBox::LengthX] = "30";
    // An empty NPX leaves LengthX at 30, a width of "x" leaves WidthY empty, an empty concrete
    // price leaves Price20 empty, and the unchosen "DIAMETRO" leaves the steel price empty.
    calc::PrefillStudy(kept, {.platesX = "",
                              .platesY = "2",
                              .length = "5",
                              .width = "x",
                              .concrete = "20Mpa",
                              .diameter = "DIAMETRO",
                              .concretePrice = "",
                              .steelPrice = "1,5"});
    EXPECT_EQ(kept[StudyBox::LengthX], "30");
    EXPECT_EQ(kept[StudyBox::WidthY], "");
    EXPECT_EQ(kept[StudyBox::Price20], "");
    EXPECT_EQ(kept[StudyBox::PriceSteel], "");
}

// ---------------------------------------------------------------------------

// The axle-load example at 14 cm, c/ 13 (its calculated spacing is 13,62),
// dimensioned, meshed and budgeted on the windows.
calc_test::ChainDesign Example(const char* spacing = "13") {
    // Only the adopted thickness and spacing differ from ChainDesign's defaults; RunDesign then
    // presses the buttons with them.
    calc_test::ChainDesign design;
    design.thickness = "14";
    design.spacing = spacing;
    return design;
}

// Gathers texts from the three windows into StudyScreenTexts, the only input EvaluateScreenDesign
// reads from the screen.
calc::StudyScreenTexts ScreenOf(calc_test::FakeWindows& w) {
    return {.platesX = w.Text("form1.NPX"),
            .platesY = w.Text("form1.NPY"),
            .length = w.Text("form1.L"),
            .width = w.Text("form1.B"),
            .concrete = w.Text("form1.FCK"),
            .subBase = w.Text("form1.SUBASE"),
            .load = {w.Text("form1.TIPOCAREGA"), w.Text("form1.CARGA"), w.Text("form1.TX")},
            .calculatedThickness = w.Text("form2.HCALC"),
            .thickness = w.Text("form2.HADOT"),
            .diameter = w.Text("form2.DIAMETRO"),
            .calculatedSpacing = w.Text("form2.DISTANCIA"),
            .spacing = w.Text("form2.DISTADOT"),
            .concreteVolume = w.Text("form3.conorc"),
            .steelLength = w.Text("form3.orcaco")};
}

TEST(StudyScreenTest, TheDesignOnScreenIsCostedByTheSameRule) {
    calc_test::FakeWindows w;
    calc_test::RunDesign(w, Example());
    ASSERT_EQ(w.Text("form2.DISTANCIA"), "13,62");
    // The criteria floor of 10 × 12 equals the design's 2 × 5 by 3 × 4, so the screen design is
    // one the study could choose.
    const calc::StudyCriteria criteria = Criteria(Texts("10", "12"), {kAxle, "6", "4"});
    const auto current = calc::EvaluateScreenDesign(ScreenOf(w), criteria);
    ASSERT_TRUE(current.has_value());
    // 2 × 3 plates of 5 × 4 m.
    const double concrete = 450 * calc::TextToNumber(w.Text("form3.conorc"));
    // The steel price per metre goes through PlainNumberText first, as typing it into the windows
    // would, so the expected cost uses the same rounded figure.
    const double steel = calc::TextToNumber(calc::PlainNumberText(7.8 * 0.154)) *
                         calc::TextToNumber(w.Text("form3.orcaco"));
    // Joint length is (nx − 1)·ny·B + (ny − 1)·nx·L = 1·3·4 + 2·2·5 = 32 m, priced at 14 per
    // metre.
    const double joints = (1 * 3 * 4 + 2 * 2 * 5) * 14.0;
    const double subBase = 120 * 10.0 / 100 * 160;
    // The comparison is exact, so EvaluateScreenDesign must add the four parts in this order with
    // these same products.
    EXPECT_EQ(current->cost.total, concrete + steel + joints + subBase);
    EXPECT_EQ(current->jointLength, 32);
    EXPECT_EQ(current->area, 120);
}

TEST(StudyScreenTest, ADesignNotAsItsTextsStandOrFailingACheckHasNoCost) {
    using Change = void (*)(calc::StudyScreenTexts&);
    // Each change breaks one text from what the buttons produced, or leaves a required choice
    // unset; any of them must leave the design without a cost.
    const std::pair<const char*, Change> changes[] = {
        {"L typed after dimensioning", [](calc::StudyScreenTexts& s) { s.length = "5,5"; }},
        {"HADOT typed after meshing", [](calc::StudyScreenTexts& s) { s.thickness = "15"; }},
        {"DISTADOT typed after the budget", [](calc::StudyScreenTexts& s) { s.spacing = "12"; }},
        {"no diameter chosen", [](calc::StudyScreenTexts& s) { s.diameter = "DIAMETRO"; }},
        {"no class chosen", [](calc::StudyScreenTexts& s) { s.concrete = ""; }},
        {"never budgeted", [](calc::StudyScreenTexts& s) { s.concreteVolume = ""; }},
    };
    const calc::StudyCriteria criteria = Criteria(Texts("10", "12"), {kAxle, "6", "4"});
    for (const auto& [name, change] : changes) {
        calc_test::FakeWindows w;
        calc_test::RunDesign(w, Example());
        calc::StudyScreenTexts screen = ScreenOf(w);
        change(screen);
        EXPECT_FALSE(calc::EvaluateScreenDesign(screen, criteria).has_value()) << name;
    }

    // Checks: a spacing wider than calculated, or below the study's minimum.
    const std::pair<const char*, const char*> spacings[] = {{"spacing above DISTANCIA", "20"},
                                                            {"spacing below ESPMIN", "4"}};
    // 20 is wider than the calculated 13,62, and 4 is below the default minimum spacing of 5.
    for (const auto& [name, spacing] : spacings) {
        calc_test::FakeWindows w;
        calc_test::RunDesign(w, Example(spacing));
        EXPECT_FALSE(calc::EvaluateScreenDesign(ScreenOf(w), criteria).has_value()) << name;
    }
}

// ---------------------------------------------------------------------------

}  // namespace
