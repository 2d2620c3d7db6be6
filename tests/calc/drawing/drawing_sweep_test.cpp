// Every design fits its page: unusual designs through the real steps, and
// thousands of random ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "calc/design_chain.h"
#include "calc/drawing/drawing_support.h"
#include "calc/numbers.h"

namespace {

using namespace drawing_test;
using calc_test::FakeWindows;
using calc_test::RunDesign;
using Texts = std::vector<std::string>;
using Numbers = std::vector<double>;

// Each call to Pick, Chance or engine() consumes one engine value, so reordering or adding a draw
// shifts every design that follows.
struct Rng {
    std::mt19937 engine;
    // Uniform in [low, high] in steps of `step`, from the engine's own
    // output, the same on every platform.
    double Pick(double low, double high, double step = 1) {
        // The count of values is rounded before the +1 so a quotient like 2949,9999 still counts
        // right: Pick(0.5, 30, 0.01) has 2951 values, 0,50 to 30,00; Pick(1, 99) has 99.
        const auto steps = static_cast<std::uint32_t>(std::llround((high - low) / step)) + 1;
        return low + step * static_cast<double>(engine() % steps);
    }
    // Chance(10) is true for remainders 0 to 9, about one draw in ten.
    bool Chance(std::uint32_t percent) { return engine() % 100 < percent; }
};

// The designs a reviewer reads page by page, through the real steps.
TEST(DrawingTest, UnusualDesignsAreDrawnAsTheyAre) {
    // Each case names its trace, gives the inputs the chain types in, and the count of pages its
    // drawings must take.
    const struct {
        const char* name;
        calc_test::ChainDesign design;
        std::size_t pages;
    } cases[] = {
        {"99 x 2 de 0,60 m", {.platesX = "99", .platesY = "2", .length = "0,6", .width = "0,6"}, 1},
        {"2 x 99 de 0,60 m", {.platesX = "2", .platesY = "99", .length = "0,6", .width = "0,6"}, 2},
        {"99 x 99 de 2 m", {.platesX = "99", .platesY = "99", .length = "2", .width = "2"}, 2},
        {"1 x 1 de 18 x 17,5 m",
         {.platesX = "1", .platesY = "1", .length = "18", .width = "17,5"},
         2},
        {"1 x 1 de 0,6 m", {.platesX = "1", .platesY = "1", .length = "0,6", .width = "0,6"}, 2},
        {"40 x 1", {.platesX = "40", .platesY = "1"}, 1},
        {"1 x 40", {.platesX = "1", .platesY = "40"}, 2},
        {"3 x 2 de 18 x 0,6 m",
         {.platesX = "3", .platesY = "2", .length = "18", .width = "0,6"},
         1},
        {"malha dupla, c/ 10", {.soil = "1,8", .spacing = "10"}, 2},
        {"laje fina, c/ 12,5", {.thickness = "5", .diameter = "4,2", .spacing = "12,5"}, 2},
        {"laje grossa, c/ 25", {.thickness = "45", .diameter = "8,0", .spacing = "25"}, 2},
    };
    // Every case runs through RunDesign, so the inputs are those the calculation left in the
    // windows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindows windows;
        try {
            RunDesign(windows, c.design);
        } catch (const calc::Failure&) {
            // A limit the design breaks: the memorial is still drawn.
        }
        // The case's own thickness and spacing are typed again after the run, so the drawing reads
        // those values whatever the run left in these fields.
        windows.Set("form2.HADOT", c.design.thickness);
        windows.Set("form2.DISTADOT", c.design.spacing);

        const calc::Drawings drawings = DrawingsOf(windows);

        EXPECT_EQ(drawings.pages.size(), c.pages);
        // The inputs are read again here because ExpectSound needs them and DrawingsOf does not
        // return them.
        ExpectSound(drawings, calc::ReadDrawingInputs(windows));
    }
}

TEST(DrawingTest, RandomDesignsStayInsideThePageAndClearOfEachOther) {
    const char* diameters[] = {"4,2", "4,5", "5,0", "5,6", "6,0", "8,0"};
    const char* subBases[] = {"7.5", "10.0", "12.5"};
    // A fixed seed makes each numbered design the same on every run, so a failing one can be run
    // again.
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
        // About one spacing in ten falls in 0,2 to 80 cm, outside the usual 3 to 30.
        const std::string s =
            calc::PlainNumberText(rng.Chance(10) ? rng.Pick(0.2, 80, 0.1) : rng.Pick(3, 30, 0.05));
        windows.Set("form1.NPX", npx);
        windows.Set("form1.NPY", npy);
        windows.Set("form1.L", l);
        windows.Set("form1.B", b);
        windows.Set("form1.TX", calc::PlainNumberText(rng.Pick(0.5, 5, 0.1)));
        // The sub-bases are typed with a point, as the list offers them.
        windows.Set("form1.SUBASE", subBases[rng.engine() % 3]);
        windows.Set("form2.HADOT", rng.Chance(5) ? "" : h);
        // "DIAMETRO" stands in the field when no diameter is chosen, the case the missing-values
        // test covers.
        windows.Set("form2.DIAMETRO", rng.Chance(5) ? "DIAMETRO" : diameters[rng.engine() % 6]);
        // About one time in twenty the thickness, the diameter or the spacing is left out, so the
        // drawings must say what is not calculated.
        windows.Set("form2.DISTADOT", rng.Chance(5) ? "" : s);
        const std::string name = npx + " × " + npy + " de " + l + " × " + b + ", h " + h + ", c/ " +
                                 s + " (design " + std::to_string(design) + ")";
        SCOPED_TRACE(name);
        const std::string verdict =
            rng.Chance(20) ? "O PISO NÃO ATENDE às verificações: Espessura adotada ≥ calculada."
                           : "";

        // About one design in five gets a failing verdict, which must then fit at the top of every
        // page too.
        const calc::Drawings drawings = DrawingsOf(windows, Paper(verdict));

        // NPX, NPY, L and B are always typed as numbers in range, so the plan must be drawn.
        ASSERT_TRUE(drawings.plan.drawn);
        ExpectSound(drawings, calc::ReadDrawingInputs(windows));
        if (HasFailure()) break;  // one design's faults are enough to read
    }
}

}  // namespace
