#include "calc/drawing/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/design_chain.h"
#include "calc/drawing/drawing_support.h"
#include "calc/failure.h"
#include "calc/fake_windows.h"
#include "calc/numbers.h"

namespace {

using namespace drawing_test;
using calc_test::FakeWindows;
using calc_test::RunDesign;
using Texts = std::vector<std::string>;
using Numbers = std::vector<double>;

TEST(DrawingTest, AxleLoadExamplePlanAndSingleMesh) {
    FakeWindows windows;
    RunDesign(windows, {});

    const calc::Drawings drawings = DrawingsOf(windows);

    const calc::PlanGeometry& plan = drawings.plan;
    ASSERT_TRUE(plan.drawn) << plan.missing;
    EXPECT_EQ(plan.platesX, 2);
    EXPECT_EQ(plan.platesY, 3);
    EXPECT_EQ(plan.length, 5);
    EXPECT_EQ(plan.width, 4);
    // 10 m of X in 150 mm: 1:66,7 rounded up the series.
    EXPECT_EQ(plan.scale, 75);
    EXPECT_EQ(plan.jointsX, (Numbers{5}));
    EXPECT_EQ(plan.jointsY, (Numbers{4, 8}));
    EXPECT_EQ(plan.everyX, 1);
    EXPECT_EQ(plan.everyY, 1);
    EXPECT_EQ(plan.overallX, "10,00 m");
    EXPECT_EQ(plan.overallY, "12,00 m");
    EXPECT_EQ(plan.plateX, "5,00 m");
    EXPECT_EQ(plan.plateY, "4,00 m");
    EXPECT_EQ(plan.count, "2 × 3 = 6 placas");
    for (std::string_view text : {"6 Desenhos", "Planta", "Corte", "10,00 m", "12,00 m", "5,00 m",
                                  "4,00 m", "2 × 3 = 6 placas", "X", "Y", "1,00 m"})
        EXPECT_TRUE(HasLabel(drawings, text)) << text;
    EXPECT_TRUE(AnyLabelContains(drawings, "Planta em escala 1:75"))
        << ::testing::PrintToString(LabelTexts(drawings));
    EXPECT_TRUE(AnyLabelContains(drawings, "todas ao longo de X; todas ao longo de Y"));
    // The floor on paper: 10 m x 12 m at 1:125, every joint a line across it.
    const calc::DrawingShapes& planPage = drawings.pages[0];
    const calc::Box floor = BoundsOf(planPage, calc::Stroke::Outline);
    EXPECT_NEAR(floor.width, 10000.0 / 75, 1e-9);
    EXPECT_NEAR(floor.height, 12000.0 / 75, 1e-9);
    EXPECT_EQ(std::count_if(planPage.lines.begin(), planPage.lines.end(),
                            [](const calc::Line& l) { return l.stroke == calc::Stroke::Joint; }),
              3);

    const calc::SectionGeometry& section = drawings.section;
    EXPECT_EQ(section.thickness, 12);
    EXPECT_EQ(section.subBase, 10);
    EXPECT_EQ(section.doubleMesh, false);
    EXPECT_EQ(section.meshDepths, (Numbers{4}));
    // A bar in the middle of the strip and every 15 cm either side of it.
    EXPECT_EQ(section.bars, (Numbers{5, 20, 35, 50, 65, 80, 95}));
    EXPECT_EQ(section.barDiameter, 5);
    EXPECT_EQ(section.thicknessLabel, "h = 12 cm");
    EXPECT_EQ(section.subBaseLabel, "sub-base 10,0 cm");
    EXPECT_EQ(section.barLabel, "Ø 5,0 mm c/ 15 cm");
    EXPECT_EQ(section.meshLabels, (Texts{"h/3 = 4,00 cm"}));
    EXPECT_EQ(section.coverLabels, (Texts{"cobrimento 3,75 cm"}));
    EXPECT_EQ(section.horizontalScale, 10);
    EXPECT_EQ(section.verticalScale, 4);
    for (const std::string& text :
         {section.thicknessLabel, section.subBaseLabel, section.barLabel, section.meshLabels[0],
          section.coverLabels[0], std::string("solo")})
        EXPECT_TRUE(HasLabel(drawings, text)) << text;
    EXPECT_TRUE(AnyLabelContains(drawings, "Escala horizontal 1:10; escala vertical 1:4"));
    EXPECT_TRUE(AnyLabelContains(drawings, "Malha simples a 1/3 h da superfície"));

    // One row of bars, 15 mm apart on paper (15 cm at 1:10), 10 mm under
    // the surface (4 cm at 1:4), in the slab: the concrete area.
    const calc::DrawingShapes& sectionPage = drawings.pages.back();
    ASSERT_EQ(sectionPage.discs.size(), 7u);
    const auto slab =
        std::find_if(sectionPage.areas.begin(), sectionPage.areas.end(),
                     [](const calc::Area& a) { return a.material == calc::Material::Concrete; });
    ASSERT_NE(slab, sectionPage.areas.end());
    EXPECT_NEAR(slab->box.width, 100, 1e-9);
    EXPECT_NEAR(slab->box.height, 30, 1e-9);
    for (std::size_t i = 0; i < sectionPage.discs.size(); ++i) {
        EXPECT_NEAR(sectionPage.discs[i].centre.x, slab->box.left + section.bars[i], 1e-9);
        EXPECT_NEAR(sectionPage.discs[i].centre.y, slab->box.top + 10, 1e-9);
    }
}

TEST(DrawingTest, DistributedLoadExampleHasTheDoubleMesh) {
    FakeWindows windows;
    RunDesign(windows, {.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"});

    const calc::Drawings drawings = DrawingsOf(windows);

    EXPECT_EQ(drawings.plan.scale, 75);
    EXPECT_EQ(drawings.plan.count, "2 × 3 = 6 placas");
    const calc::SectionGeometry& section = drawings.section;
    EXPECT_EQ(section.doubleMesh, true);
    // The upper layer at 1/3 h from the surface, the lower at 3 cm from the base.
    EXPECT_EQ(section.meshDepths, (Numbers{4, 9}));
    EXPECT_EQ(section.meshLabels, (Texts{"h/3 = 4,00 cm", "3 cm da base"}));
    EXPECT_EQ(section.coverLabels, (Texts{"cobrimento 3,75 cm", "cobrimento 2,75 cm"}));
    EXPECT_EQ(section.bars, (Numbers{5, 20, 35, 50, 65, 80, 95}));
    EXPECT_TRUE(
        AnyLabelContains(drawings, "Malha dupla: a superior a 1/3 h da superfície, a inferior"));
    const std::vector<calc::Disc>& discs = drawings.pages.back().discs;
    ASSERT_EQ(discs.size(), 14u);
    // Two rows of the same bars, 10 mm and 22,5 mm under the surface at 1:4.
    EXPECT_NEAR(discs.back().centre.y - discs.front().centre.y, 12.5, 1e-9);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(discs[i].centre.x, discs[i + 7].centre.x);
}

// Labels say what the bars drawn are: the spacing and thickness as the
// numbers read, the diameter and the sub-base as listed.
TEST(DrawingTest, LabelsFollowTheValuesDrawn) {
    const struct {
        const char* thickness;
        const char* diameter;
        const char* spacing;
        const char* subBase;
        const char* thicknessLabel;
        const char* barLabel;
        const char* subBaseLabel;
        Numbers bars;
    } cases[] = {
        {"12",
         "8,0",
         "20",
         "7.5",
         "h = 12 cm",
         "Ø 8,0 mm c/ 20 cm",
         "sub-base 7,5 cm",
         {10, 30, 50, 70, 90}},
        {"37,5",
         "4,2",
         "11,45",
         "12.5",
         "h = 37,5 cm",
         "Ø 4,2 mm c/ 11,45 cm",
         "sub-base 12,5 cm",
         {4.2, 15.65, 27.1, 38.55, 50, 61.45, 72.9, 84.35, 95.8}},
        // A point is a thousands mark: "5.0" is drawn and labelled as 50 mm.
        {" 14 ",
         "5.0",
         "1.5",
         "10",
         "h = 14 cm",
         "Ø 50 mm c/ 15 cm",
         "sub-base 10 cm",
         {5, 20, 35, 50, 65, 80, 95}},
        // Two bars, 60 cm apart about the middle: 100 ÷ 60 rounded up.
        {"10", "6,0", "60", "10.0", "h = 10 cm", "Ø 6,0 mm c/ 60 cm", "sub-base 10,0 cm", {20, 80}},
        // One bar, in the middle, when the spacing is the strip or more.
        {"10", "6,0", "100", "10.0", "h = 10 cm", "Ø 6,0 mm c/ 100 cm", "sub-base 10,0 cm", {50}},
        // Numbers from 1.000 up read with the thousands point.
        {"1234,5",
         "8,0",
         "1.500",
         "1500",
         "h = 1.234,5 cm",
         "Ø 8,0 mm c/ 1.500 cm",
         "sub-base 1.500 cm",
         {50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barLabel);
        FakeWindows windows;
        windows.Set("form1.TX", "3");
        windows.Set("form1.SUBASE", c.subBase);
        windows.Set("form2.HADOT", c.thickness);
        windows.Set("form2.DIAMETRO", c.diameter);
        windows.Set("form2.DISTADOT", c.spacing);

        const calc::Drawings drawings = DrawingsOf(windows);

        EXPECT_EQ(drawings.section.thicknessLabel, c.thicknessLabel);
        EXPECT_EQ(drawings.section.barLabel, c.barLabel);
        EXPECT_EQ(drawings.section.subBaseLabel, c.subBaseLabel);
        ASSERT_EQ(drawings.section.bars.size(), c.bars.size());
        for (std::size_t i = 0; i < c.bars.size(); ++i)
            EXPECT_NEAR(drawings.section.bars[i], c.bars[i], 1e-9);
        EXPECT_TRUE(HasLabel(drawings, c.barLabel));
    }
}

// Joints under 2 mm apart on paper are drawn one in k, counted from the
// first, which is always drawn: a direction with joints never shows none,
// and the one-plate dimension ends on a joint.
TEST(DrawingTest, JointsThinnedWhenUnder2MmOnPaper) {
    const struct {
        const char *platesX, *platesY, *length, *width;
        double scale, everyX, everyY;
        std::size_t jointsX, jointsY;
        const char* count;
    } cases[] = {
        // The plan's room on the page is 150 mm by about 200 mm.
        // 99 m square: 1:750, a plate 1,33 mm: the 1st, 3rd, ... 97th joint.
        {"99", "99", "1", "1", 750, 2, 2, 49, 49, "99 × 99 = 9.801 placas"},
        // Tall and narrow, 13,86 x 336 m: 1:2.000, plates 3,47 x 3,5 mm.
        {"2", "48", "6,93", "7", 2000, 1, 1, 1, 47, "2 × 48 = 96 placas"},
        // Wide and flat, 495 x 5 m: 1:4.000, plates 1,25 mm wide.
        {"99", "1", "5", "5", 4000, 2, 1, 49, 0, "99 × 1 = 99 placas"},
        {"99", "40", "0,5", "0,5", 400, 2, 2, 49, 20, "99 × 40 = 3.960 placas"},
        // 30 x 108 m: 1:600, plates 0,83 x 3 mm: one joint in three along X.
        {"60", "60", "0,5", "1,8", 600, 3, 1, 20, 59, "60 × 60 = 3.600 placas"},
        // Two rows of plates 1,5 mm deep on paper: their only joint is kept.
        {"99", "2", "0,6", "0,6", 400, 2, 2, 49, 1, "99 × 2 = 198 placas"},
        {"2", "99", "0,6", "0,6", 300, 1, 1, 1, 98, "2 × 99 = 198 placas"},
        // 198 m square: 1:1.500, plates 1,33 mm.
        {"99", "99", "2", "2", 1500, 2, 2, 49, 49, "99 × 99 = 9.801 placas"},
        // Three plates 0,33 mm wide at 1:30: only the first joint.
        {"3", "1", "0,01", "5", 30, 3, 1, 1, 0, "3 × 1 = 3 placas"},
        // A fractional count keeps the joints between whole plates.
        {"2,5", "1", "4", "3", 75, 1, 1, 2, 0, "2,5 × 1 = 2,5 placas"},
        // One plate: no joint at all.
        {"1", "1", "0,8", "0,6", 6, 1, 1, 0, 0, "1 × 1 = 1 placa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platesX) + " x " + c.platesY + " de " + c.length + " x " +
                     c.width);
        FakeWindows windows;
        windows.Set("form1.NPX", c.platesX);
        windows.Set("form1.NPY", c.platesY);
        windows.Set("form1.L", c.length);
        windows.Set("form1.B", c.width);

        const calc::Drawings drawings = DrawingsOf(windows);
        const calc::PlanGeometry& plan = drawings.plan;

        ASSERT_TRUE(plan.drawn);
        EXPECT_EQ(plan.scale, c.scale);
        EXPECT_EQ(plan.everyX, c.everyX);
        EXPECT_EQ(plan.everyY, c.everyY);
        EXPECT_EQ(plan.jointsX.size(), c.jointsX);
        EXPECT_EQ(plan.jointsY.size(), c.jointsY);
        EXPECT_EQ(plan.count, c.count);
        // The joints kept are the first and every k-th after it, each a
        // whole number of plates from the edge and at least 2 mm of paper
        // from the last.
        for (std::size_t i = 0; i < plan.jointsX.size(); ++i)
            EXPECT_NEAR(plan.jointsX[i], (1 + i * plan.everyX) * plan.length, 1e-9);
        for (std::size_t i = 0; i < plan.jointsY.size(); ++i)
            EXPECT_NEAR(plan.jointsY[i], (1 + i * plan.everyY) * plan.width, 1e-9);
        if (plan.jointsX.size() > 1) {
            EXPECT_GE(plan.length * plan.everyX * 1000 / plan.scale, 2);
        }
        if (plan.jointsY.size() > 1) {
            EXPECT_GE(plan.width * plan.everyY * 1000 / plan.scale, 2);
        }
        const bool thinned = plan.everyX > 1 || plan.everyY > 1;
        EXPECT_EQ(AnyLabelContains(drawings, "as demais omitidas por legibilidade"), thinned);
    }
}

TEST(DrawingTest, LargeFloorSaysWhichJointsAreDrawn) {
    FakeWindows windows;
    windows.Set("form1.NPX", "99");
    windows.Set("form1.NPY", "99");
    windows.Set("form1.L", "1");
    windows.Set("form1.B", "1");

    const calc::Drawings drawings = DrawingsOf(windows);

    EXPECT_EQ(drawings.plan.jointsX.front(), 1);
    EXPECT_EQ(drawings.plan.jointsX.back(), 97);
    EXPECT_EQ(drawings.plan.overallX, "99,00 m");
    EXPECT_EQ(drawings.plan.count, "99 × 99 = 9.801 placas");
    EXPECT_TRUE(
        AnyLabelContains(drawings,
                         "Juntas desenhadas: ao longo de X, a primeira e, depois dela, uma a cada "
                         "2; ao longo de Y, a primeira e, depois dela, uma a cada 2 (as demais"));
    EXPECT_TRUE(AnyLabelContains(drawings, "Planta em escala 1:750"));
}

// What is not calculated is said where it would be drawn; nothing is drawn
// from a value that is not there.
TEST(DrawingTest, MissingValuesAreNotInvented) {
    {
        SCOPED_TRACE("nothing typed");
        FakeWindows windows;
        const calc::Drawings drawings = DrawingsOf(windows);
        EXPECT_FALSE(drawings.plan.drawn);
        EXPECT_EQ(drawings.plan.missing, "NPX, NPY, L, B");
        EXPECT_TRUE(drawings.plan.count.empty());
        EXPECT_TRUE(HasLabel(drawings, "Planta não calculado (NPX, NPY, L, B)"));
        EXPECT_TRUE(HasLabel(drawings, "h = não calculado"));
        EXPECT_TRUE(HasLabel(drawings, "sub-base não calculado"));
        EXPECT_TRUE(HasLabel(drawings, "Ø não calculado c/ não calculado"));
        EXPECT_TRUE(HasLabel(drawings, "malha: não calculado"));
        EXPECT_TRUE(drawings.pages.back().discs.empty());
        EXPECT_FALSE(drawings.section.verticalScale);
        EXPECT_TRUE(AnyLabelContains(drawings, "escala vertical não calculado"));
        // Only the dashed outlines of the layers, no material in them.
        ASSERT_EQ(drawings.pages.back().areas.size(), 1u);
        EXPECT_EQ(drawings.pages.back().areas[0].material, calc::Material::Soil);
    }
    {
        SCOPED_TRACE("no diameter chosen, no CALCULAR MALHA");
        FakeWindows windows;
        RunDesign(windows, {});
        windows.Set("form2.DIAMETRO", "DIAMETRO");
        const calc::Drawings drawings = DrawingsOf(windows);
        EXPECT_TRUE(drawings.plan.drawn);
        EXPECT_EQ(drawings.section.barLabel, "Ø não calculado c/ 15 cm");
        EXPECT_EQ(drawings.section.meshDepths, (Numbers{4}));
        EXPECT_EQ(drawings.section.coverLabels, (Texts{"cobrimento não calculado"}));
        EXPECT_TRUE(drawings.section.bars.empty());
        EXPECT_TRUE(drawings.pages.back().discs.empty());
        EXPECT_TRUE(HasLabel(drawings, "h/3 = 4,00 cm"));
        // Where the bars would be, a dashed line across the strip.
        const std::vector<calc::Line>& lines = drawings.pages.back().lines;
        const double strip = 1000 / drawings.section.horizontalScale;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [strip](const calc::Line& l) {
                                    return l.stroke == calc::Stroke::Dashed && l.from.y == l.to.y &&
                                           std::abs(l.to.x - l.from.x - strip) < 1e-9;
                                }),
                  1);
    }
    {
        SCOPED_TRACE("no thickness, no spacing");
        FakeWindows windows;
        RunDesign(windows, {});
        windows.Set("form2.HADOT", "");
        windows.Set("form2.DISTADOT", "0");
        const calc::Drawings drawings = DrawingsOf(windows);
        EXPECT_EQ(drawings.section.thicknessLabel, "h = não calculado");
        EXPECT_EQ(drawings.section.barLabel, "Ø 5,0 mm c/ não calculado");
        EXPECT_TRUE(drawings.section.meshDepths.empty());
        EXPECT_TRUE(drawings.pages.back().discs.empty());
        EXPECT_TRUE(HasLabel(drawings, "malha: não calculado"));
        // The sub-base alone sets the vertical scale; the slab is dashed.
        EXPECT_EQ(drawings.section.verticalScale, 2);
        const std::vector<calc::Line>& lines = drawings.pages.back().lines;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const calc::Line& l) {
            return l.stroke == calc::Stroke::Dashed;
        }));
        EXPECT_TRUE(AnyLabelContains(drawings, "Tracejado: camada de espessura não calculada"));
    }
    {
        SCOPED_TRACE("plate side not a number, soil not typed");
        FakeWindows windows;
        RunDesign(windows, {});
        windows.Set("form1.L", "cinco");
        windows.Set("form1.TX", "");
        const calc::Drawings drawings = DrawingsOf(windows);
        EXPECT_FALSE(drawings.plan.drawn);
        EXPECT_EQ(drawings.plan.count, "2 × 3 = 6 placas");
        EXPECT_TRUE(HasLabel(drawings, "Planta não calculado (L)"));
        EXPECT_FALSE(AnyLabelContains(drawings, "12,00 m"));
        EXPECT_FALSE(drawings.section.doubleMesh);
        EXPECT_TRUE(HasLabel(drawings, "malha: não calculado"));
        EXPECT_TRUE(drawings.pages.back().discs.empty());
        EXPECT_FALSE(AnyLabelContains(drawings, "Malha simples"));
    }
}

// The rule's lower layer, 3 cm from the base, lies above the upper one in a
// slab of 4,5 cm or less: only the upper is drawn, and the note says why.
TEST(DrawingTest, ThinSlabKeepsOnlyTheUpperLayerOfADoubleMesh) {
    const struct {
        const char* thickness;
        Numbers depths;
        bool fits;
    } cases[] = {{"4,5", {1.5}, false}, {"2", {2.0 / 3}, false}, {"4,6", {4.6 / 3, 1.6}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thickness);
        FakeWindows windows;
        windows.Set("form1.TX", "1");
        windows.Set("form1.SUBASE", "10.0");
        windows.Set("form2.HADOT", c.thickness);
        windows.Set("form2.DIAMETRO", "4,2");
        windows.Set("form2.DISTADOT", "10");

        const calc::Drawings drawings = DrawingsOf(windows);

        EXPECT_EQ(drawings.section.doubleMesh, true);
        EXPECT_EQ(drawings.section.lowerMeshDoesNotFit, !c.fits);
        ASSERT_EQ(drawings.section.meshDepths.size(), c.depths.size());
        for (std::size_t i = 0; i < c.depths.size(); ++i)
            EXPECT_NEAR(drawings.section.meshDepths[i], c.depths[i], 1e-12);
        EXPECT_EQ(drawings.pages.back().discs.size(), 10 * c.depths.size());
        EXPECT_EQ(AnyLabelContains(drawings, "só a superior está desenhada"), !c.fits);
    }
}

// A bar's symbol is sized by its diameter alone: the same in a thin slab as
// in a thick one (whatever the vertical scale), larger for a larger bar.
TEST(DrawingTest, BarSymbolGrowsWithTheDiameterAlone) {
    double smaller = 0;
    for (const char* diameter : {"4,2", "4,5", "5,0", "5,6", "6,0", "8,0"}) {
        SCOPED_TRACE(diameter);
        std::optional<double> radius;
        for (const char* thickness : {"5", "12", "45", "120"}) {
            FakeWindows windows;
            windows.Set("form1.TX", "3");
            windows.Set("form1.SUBASE", "10.0");
            windows.Set("form2.HADOT", thickness);
            windows.Set("form2.DIAMETRO", diameter);
            windows.Set("form2.DISTADOT", "15");
            const calc::Drawings drawings = DrawingsOf(windows);
            const std::vector<calc::Disc>& discs = drawings.pages.back().discs;
            ASSERT_FALSE(discs.empty());
            if (!radius) radius = discs.front().radius;
            EXPECT_EQ(discs.front().radius, *radius) << "h = " << thickness;
        }
        EXPECT_GT(*radius, smaller);
        smaller = *radius;
    }
}

// A floor much longer than wide leaves room under its plan: the section and
// the closing come on the same page, the plan at the scale it has on a page
// of its own.
TEST(DrawingTest, LongNarrowFloorSharesItsPageWithTheSection) {
    const struct {
        const char *platesX, *platesY, *length, *width;
        std::size_t pages;
    } cases[] = {
        {"40", "1", "5", "4", 1}, {"99", "2", "0,6", "0,6", 1}, {"1", "40", "5", "4", 2},
        {"2", "3", "5", "4", 2},  {"1", "1", "18", "17,5", 2},  {"10", "5", "5", "4", 1},
        {"10", "8", "5", "4", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platesX) + " x " + c.platesY);
        FakeWindows windows;
        RunDesign(
            windows,
            {.platesX = c.platesX, .platesY = c.platesY, .length = c.length, .width = c.width});

        const calc::Drawings drawings = DrawingsOf(windows);
        calc::DrawingPaper alonePaper = Paper();
        alonePaper.closingHeight = kBodyHeight;  // nothing fits under the plan
        const calc::Drawings alone = DrawingsOf(windows, alonePaper);

        ASSERT_EQ(drawings.pages.size(), c.pages);
        ASSERT_EQ(alone.pages.size(), 2u);
        EXPECT_EQ(drawings.plan.scale, alone.plan.scale);
        if (c.pages == 1) {
            // The section under the plan and its notes.
            const calc::DrawingShapes& page = drawings.pages[0];
            const calc::Box joints = BoundsOf(page, calc::Stroke::Joint);
            const auto corte = std::find_if(page.labels.begin(), page.labels.end(),
                                            [](const calc::Label& l) { return l.text == "Corte"; });
            ASSERT_NE(corte, page.labels.end());
            for (const calc::Label& label : page.labels) {
                if (label.text.starts_with("Planta em escala")) {
                    EXPECT_LT(label.box.bottom(), corte->box.top);
                }
            }
            EXPECT_LT(joints.bottom(), corte->box.top);
            EXPECT_EQ(page.discs.size(), drawings.section.bars.size());
        }
    }
}

// A failing design says so at the top of every drawings page.
TEST(DrawingTest, FailingVerdictOnEveryPage) {
    const std::string verdict =
        "O PISO NÃO ATENDE às verificações: Espessura adotada ≥ calculada; Espaçamento adotado ≤ "
        "calculado.";
    for (const char* platesX : {"2", "40"}) {
        SCOPED_TRACE(platesX);
        FakeWindows windows;
        RunDesign(windows, {.platesX = platesX, .thickness = "8", .spacing = "20"});

        for (const std::string& given : {verdict, std::string()}) {
            const calc::Drawings drawings = DrawingsOf(windows, Paper(given));
            for (const calc::DrawingShapes& page : drawings.pages) {
                std::string text;
                for (const calc::Label& label : page.labels) text += label.text + " ";
                EXPECT_EQ(text.find("O PISO NÃO ATENDE") != std::string::npos, !given.empty());
                if (!given.empty()) {
                    EXPECT_NE(text.find(verdict), std::string::npos) << text;
                }
            }
        }
    }
}

// A plate count that is not whole is drawn as the quantities count it: the
// joints between the whole plates, the part plate at the end, and a note.
TEST(DrawingTest, FractionalPlateCountsAreDrawnAsTyped) {
    const struct {
        const char *platesX, *platesY;
        Numbers jointsX;
        const char* count;
        const char* note;
    } cases[] = {
        {",5", "3", {}, "0,5 × 3 = 1,5 placas", "NPX = 0,5 não é um número inteiro de placas"},
        {"1,5", "3", {5}, "1,5 × 3 = 4,5 placas", "NPX = 1,5 não é um número inteiro de placas"},
        {"2,5", "3", {5, 10}, "2,5 × 3 = 7,5 placas", "o desenho mostra 2,5 placas ao longo de X"},
        {"0,25", "0,5", {}, "0,25 × 0,5 = 0,125 placas", "NPY = 0,5 não é um número inteiro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platesX);
        FakeWindows windows;
        RunDesign(windows, {});
        windows.Set("form1.NPX", c.platesX);
        windows.Set("form1.NPY", c.platesY);

        const calc::Drawings drawings = DrawingsOf(windows);

        ASSERT_TRUE(drawings.plan.drawn);
        EXPECT_EQ(drawings.plan.jointsX, c.jointsX);
        EXPECT_EQ(drawings.plan.count, c.count);
        EXPECT_TRUE(HasLabel(drawings, c.count));
        EXPECT_TRUE(AnyLabelContains(drawings, c.note));
        const calc::Box floor = BoundsOf(drawings.pages[0], calc::Stroke::Outline);
        EXPECT_NEAR(floor.width, calc::TextToNumber(c.platesX) * 5 * 1000 / drawings.plan.scale,
                    1e-9);
        ExpectSound(drawings, calc::ReadDrawingInputs(windows));
    }
}

// The plan's count of plates reads with the thousands point, whole or not.
TEST(DrawingTest, PlateCountGroupedFromAThousand) {
    const std::pair<const char*, const char*> cases[] = {
        {"99", "99 × 99 = 9.801 placas"},
        {"10,5", "99 × 10,5 = 1.039,5 placas"},
    };
    for (const auto& [platesY, count] : cases) {
        FakeWindows windows;
        windows.Set("form1.NPX", "99");
        windows.Set("form1.NPY", platesY);
        windows.Set("form1.L", "1");
        windows.Set("form1.B", "1");
        EXPECT_EQ(DrawingsOf(windows).plan.count, count);
    }
}

}  // namespace
