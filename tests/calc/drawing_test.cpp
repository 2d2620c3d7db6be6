#include "calc/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/design_chain.h"
#include "calc/fake_windows.h"
#include "calc/numbers.h"

namespace {

using calc_test::FakeWindows;
using calc_test::RunDesign;
using Texts = std::vector<std::string>;
using Numbers = std::vector<double>;

// The memorial's page body on A4: 174 mm wide, 255,2 mm between the bands.
constexpr double kBodyWidth = 174;
constexpr double kBodyHeight = 255.22;

// Reads the inputs, checking that nothing was written, and lays out the pages.
calc::Drawings DrawingsOf(FakeWindows& windows) {
    windows.ClearCalls();
    const calc::DrawingInputs inputs = calc::ReadDrawingInputs(windows);
    for (const std::string& call : windows.calls()) EXPECT_TRUE(call.starts_with("read ")) << call;
    return calc::LayOutDrawings(inputs, kBodyWidth, kBodyHeight);
}

// The texts of every page.
Texts LabelTexts(const calc::Drawings& drawings) {
    Texts texts;
    for (const calc::DrawingShapes& page : drawings.pages)
        for (const calc::Label& label : page.labels) texts.push_back(label.text);
    return texts;
}

bool HasLabel(const calc::Drawings& drawings, std::string_view text) {
    const Texts texts = LabelTexts(drawings);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Searches the texts of every page as one, so a note wrapped over lines reads whole.
bool AnyLabelContains(const calc::Drawings& drawings, std::string_view part) {
    std::string all;
    for (const std::string& text : LabelTexts(drawings)) all += text + " ";
    return all.find(part) != std::string::npos;
}

// The box round the lines of one stroke on a page.
calc::Box BoundsOf(const calc::DrawingShapes& page, calc::Stroke stroke) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const calc::Line& line : page.lines) {
        if (line.stroke != stroke) continue;
        for (const calc::Point& p : {line.from, line.to}) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    return {left, top, right - left, bottom - top};
}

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
    EXPECT_TRUE(AnyLabelContains(drawings, "todas ao longo de X, todas ao longo de Y"));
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
    const calc::DrawingShapes& sectionPage = drawings.pages[1];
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
    const std::vector<calc::Disc>& discs = drawings.pages[1].discs;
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
        // One bar when the next would fall outside the strip.
        {"10", "6,0", "60", "10.0", "h = 10 cm", "Ø 6,0 mm c/ 60 cm", "sub-base 10,0 cm", {50}},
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

TEST(DrawingTest, JointsThinnedWhenUnder2MmOnPaper) {
    const struct {
        const char *platesX, *platesY, *length, *width;
        double scale, everyX, everyY;
        std::size_t jointsX, jointsY;
        const char* count;
    } cases[] = {
        // The plan's room on the page is 150 mm by 202 mm.
        // 99 m square: 1:750, a plate 1,33 mm: every second joint.
        {"99", "99", "1", "1", 750, 2, 2, 49, 49, "99 × 99 = 9.801 placas"},
        // Tall and narrow, 13,86 x 336 m: 1:2.000, plates 3,47 x 3,5 mm.
        {"2", "48", "6,93", "7", 2000, 1, 1, 1, 47, "2 × 48 = 96 placas"},
        // Wide and flat, 495 x 5 m: 1:4.000, plates 1,25 mm wide.
        {"99", "1", "5", "5", 4000, 2, 1, 49, 0, "99 × 1 = 99 placas"},
        {"99", "40", "0,5", "0,5", 400, 2, 2, 49, 19, "99 × 40 = 3.960 placas"},
        // 30 x 108 m: 1:600, plates 0,83 x 3 mm: one joint in three along X.
        {"60", "60", "0,5", "1,8", 600, 3, 1, 19, 59, "60 × 60 = 3.600 placas"},
        // A fractional count keeps the joints between whole plates.
        {"2,5", "1", "4", "3", 75, 1, 1, 2, 0, "2,5 × 1 = 2,5 placas"},
        // One plate: no joint at all, its dimensions all the same.
        {"1", "1", "0,8", "0,6", 6, 1, 1, 0, 0, "1 × 1 = 1 placa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platesX) + " x " + c.platesY);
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
        // The joints kept are the k-th ones, each a whole number of plates
        // from the edge and at least 2 mm of paper from the last.
        const double pitchX = plan.length * plan.everyX * 1000 / plan.scale;
        for (std::size_t i = 0; i < plan.jointsX.size(); ++i)
            EXPECT_NEAR(plan.jointsX[i], (i + 1) * plan.everyX * plan.length, 1e-9);
        for (std::size_t i = 0; i < plan.jointsY.size(); ++i)
            EXPECT_NEAR(plan.jointsY[i], (i + 1) * plan.everyY * plan.width, 1e-9);
        if (!plan.jointsX.empty()) {
            EXPECT_GE(pitchX, 2);
        }
        if (!plan.jointsY.empty()) {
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

    EXPECT_EQ(drawings.plan.jointsX.front(), 2);
    EXPECT_EQ(drawings.plan.jointsX.back(), 98);
    EXPECT_EQ(drawings.plan.overallX, "99,00 m");
    EXPECT_EQ(drawings.plan.count, "99 × 99 = 9.801 placas");
    EXPECT_TRUE(
        AnyLabelContains(drawings, "uma a cada 2 ao longo de X, uma a cada 2 ao longo de Y"));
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
        EXPECT_TRUE(drawings.pages[1].discs.empty());
        EXPECT_FALSE(drawings.section.verticalScale);
        EXPECT_TRUE(AnyLabelContains(drawings, "escala vertical não calculado"));
        // Only the dashed outlines of the layers, no material in them.
        ASSERT_EQ(drawings.pages[1].areas.size(), 1u);
        EXPECT_EQ(drawings.pages[1].areas[0].material, calc::Material::Soil);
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
        EXPECT_TRUE(drawings.pages[1].discs.empty());
        EXPECT_TRUE(HasLabel(drawings, "h/3 = 4,00 cm"));
        // Where the bars would be, a dashed line across the strip.
        const std::vector<calc::Line>& lines = drawings.pages[1].lines;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const calc::Line& l) {
                                    return l.stroke == calc::Stroke::Dashed && l.from.y == l.to.y &&
                                           l.to.x - l.from.x == 100;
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
        EXPECT_TRUE(drawings.pages[1].discs.empty());
        EXPECT_TRUE(HasLabel(drawings, "malha: não calculado"));
        // The sub-base alone sets the vertical scale; the slab is dashed.
        EXPECT_EQ(drawings.section.verticalScale, 2);
        const std::vector<calc::Line>& lines = drawings.pages[1].lines;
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
        EXPECT_TRUE(drawings.pages[1].discs.empty());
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
        EXPECT_EQ(drawings.pages[1].discs.size(), 9 * c.depths.size());
        EXPECT_EQ(AnyLabelContains(drawings, "só a superior está desenhada"), !c.fits);
    }
}

// --- Every design fits its page -------------------------------------------------

struct Rng {
    std::mt19937 engine;
    // Uniform in [low, high] in steps of `step`, from the engine's own
    // output, the same on every platform.
    double Pick(double low, double high, double step = 1) {
        const auto steps = static_cast<std::uint32_t>(std::llround((high - low) / step)) + 1;
        return low + step * static_cast<double>(engine() % steps);
    }
    bool Chance(std::uint32_t percent) { return engine() % 100 < percent; }
};

// Does the segment pass through the inside of the box, more than a tenth
// of a millimetre in? (Liang and Barsky's clipping.)
bool Crosses(const calc::Line& line, const calc::Box& box) {
    const double inset = 0.1;
    const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line.from.x - (box.left + inset), box.right() - inset - line.from.x,
                        line.from.y - (box.top + inset), box.bottom() - inset - line.from.y};
    double enter = 0, leave = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return enter < leave;
}

TEST(DrawingTest, RandomDesignsStayInsideThePageAndNoTextsOverlap) {
    const calc::Box body{0, 0, kBodyWidth, kBodyHeight};
    const char* diameters[] = {"4,2", "4,5", "5,0", "5,6", "6,0", "8,0"};
    const char* subBases[] = {"7.5", "10.0", "12.5"};
    Rng rng{std::mt19937(20260315)};
    for (int design = 0; design < 400; ++design) {
        FakeWindows windows;
        const std::string npx = calc::PlainNumberText(rng.Pick(1, 99));
        const std::string npy = calc::PlainNumberText(rng.Pick(1, 99));
        const std::string l = calc::PlainNumberText(rng.Pick(0.5, 30, 0.01));
        const std::string b = calc::PlainNumberText(rng.Pick(0.5, 30, 0.01));
        // Now and then a thickness or a spacing no design would use.
        const std::string h =
            calc::PlainNumberText(rng.Chance(10) ? rng.Pick(1, 120, 0.5) : rng.Pick(5, 45, 0.5));
        const std::string s =
            calc::PlainNumberText(rng.Chance(10) ? rng.Pick(0.2, 80, 0.1) : rng.Pick(3, 30, 0.05));
        windows.Set("form1.NPX", npx);
        windows.Set("form1.NPY", npy);
        windows.Set("form1.L", l);
        windows.Set("form1.B", b);
        windows.Set("form1.TX", calc::PlainNumberText(rng.Pick(0.5, 5, 0.1)));
        windows.Set("form1.SUBASE", subBases[rng.engine() % 3]);
        windows.Set("form2.HADOT", rng.Chance(5) ? "" : h);
        windows.Set("form2.DIAMETRO", rng.Chance(5) ? "DIAMETRO" : diameters[rng.engine() % 6]);
        windows.Set("form2.DISTADOT", rng.Chance(5) ? "" : s);
        const std::string name = npx + " × " + npy + " de " + l + " × " + b + ", h " + h + ", c/ " +
                                 s + " (design " + std::to_string(design) + ")";
        SCOPED_TRACE(name);

        const calc::Drawings drawings = DrawingsOf(windows);

        ASSERT_TRUE(drawings.plan.drawn);
        for (const calc::DrawingShapes& page : drawings.pages) {
            for (const calc::Label& label : page.labels) {
                EXPECT_TRUE(body.Contains(label.box)) << label.text;
                // Every box holds its text.
                const double length = label.vertical ? label.box.height : label.box.width;
                EXPECT_GE(length + 1e-9, calc::TextWidth(label.text, label.style)) << label.text;
            }
            for (std::size_t i = 0; i < page.labels.size(); ++i)
                for (std::size_t j = i + 1; j < page.labels.size(); ++j)
                    EXPECT_FALSE(page.labels[i].box.Overlaps(page.labels[j].box))
                        << page.labels[i].text << " / " << page.labels[j].text;
            for (const calc::Line& line : page.lines) {
                for (const calc::Point& p : {line.from, line.to})
                    EXPECT_TRUE(body.Contains({p.x, p.y, 0, 0}));
                // No outline or joint runs through a text.
                if (line.stroke == calc::Stroke::Thin) continue;
                for (const calc::Label& label : page.labels)
                    EXPECT_FALSE(Crosses(line, label.box)) << label.text;
            }
            for (const calc::Disc& disc : page.discs)
                EXPECT_TRUE(body.Contains({disc.centre.x - disc.radius, disc.centre.y - disc.radius,
                                           2 * disc.radius, 2 * disc.radius}));
        }
        // Joints drawn at least 2 mm apart on paper.
        const calc::PlanGeometry& plan = drawings.plan;
        if (plan.jointsX.size() > 1) {
            EXPECT_GE((plan.jointsX[1] - plan.jointsX[0]) * 1000 / plan.scale, 2 - 1e-9);
        }
        if (plan.jointsY.size() > 1) {
            EXPECT_GE((plan.jointsY[1] - plan.jointsY[0]) * 1000 / plan.scale, 2 - 1e-9);
        }
        if (HasFailure()) break;  // one design's faults are enough to read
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
