/*
 * Tests TotalBudget against a recording fake: it reads the concrete volume, its price, the steel
 * length and its price from the budget window, in that order, and writes ORCTOT once as R$ text
 * grouped by thousands with two decimals. Further cases price the quantities ComputeQuantities
 * wrote, and check that a failed read or an overflowing product leaves ORCTOT as it was.
 */
#include "calc/budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/failure.h"
#include "calc/fake_windows.h"
#include "calc/quantities.h"

namespace {

using calc::FailureKind;
using calc_test::FailedField;
using calc_test::FailureOf;
using calc_test::FakeWindows;
using Calls = std::vector<std::string>;

struct Inputs {
    const char* concrete;
    const char* concretePrice;
    const char* steel;
    const char* steelPrice;
};

void Enter(FakeWindows& windows, const Inputs& inputs) {
    windows.Set("form3.conorc", inputs.concrete);
    windows.Set("form3.PRECON", inputs.concretePrice);
    windows.Set("form3.orcaco", inputs.steel);
    windows.Set("form3.PREACO", inputs.steelPrice);
}

TEST(TotalBudgetTest, WorkedExampleReadsThenWritesOnce) {
    FakeWindows windows;
    // 14,4 × 250 = 3.600 plus 1.654 × 1,5 = 2.481 gives R$ 6.081,00, written only after all four
    // reads.
    Enter(windows, {"14,4", "250", "1.654,00", "1,5"});

    calc::TotalBudget(windows);

    EXPECT_EQ(windows.calls(), (Calls{"read form3.conorc", "read form3.PRECON", "read form3.orcaco",
                                      "read form3.PREACO", "write form3.ORCTOT=R$ 6.081,00"}));
}

TEST(TotalBudgetTest, Totals) {
    // Prices may be zero or negative: 14,4 × −250 = −3.600 plus 2.481 is −1.119; 6,75 × 312,5 =
    // 2.109,375 plus 930,38 × 2,35 = 2.186,393 is 4.295,768, shown as 4.295,77.
    const std::pair<Inputs, const char*> cases[] = {
        {{"14,4", "0", "1.654,00", "0"}, "R$ 0,00"},
        {{"14,4", "-250", "1.654,00", "1,5"}, "R$ -1.119,00"},
        {{"6,75", "312,5", "930,38", "2,35"}, "R$ 4.295,77"},
    };
    for (const auto& [inputs, total] : cases) {
        FakeWindows windows;
        Enter(windows, inputs);

        calc::TotalBudget(windows);

        EXPECT_EQ(windows.Text("form3.ORCTOT"), total);
    }
}

// A floor of platesX x platesY plates of length x width metres on soil 4,
// with the adopted thickness and a 7 cm bar spacing, through ORÇAMENTO.
struct Floor {
    const char* platesX;
    const char* platesY;
    const char* length;
    const char* width;
    const char* thickness;
};

// Sets only what ComputeQuantities reads here; its writes to conorc and orcaco are what
// TotalBudget then totals.
void ComputeQuantitiesOf(FakeWindows& windows, const Floor& floor) {
    windows.Set("form1.NPX", floor.platesX);
    windows.Set("form1.NPY", floor.platesY);
    windows.Set("form1.L", floor.length);
    windows.Set("form1.B", floor.width);
    windows.Set("form1.TX", "4");
    windows.Set("form2.HADOT", floor.thickness);
    windows.Set("form2.DISTADOT", "7");
    calc::ComputeQuantities(windows);
}

// orcaco shows 3.482,57 for a length of 3482.5714...; the budget charges
// what the user sees (the unrounded length would give R$ 3.486.171,43).
TEST(TotalBudgetTest, SteelIsPricedAtItsShownLength) {
    FakeWindows windows;
    // 2 × 3 plates of 5 × 4 m at 12 cm hold 14,4 m³, so the total is 14,4 × 250 + 3.482,57 × 1000
    // = 3.486.170.
    ComputeQuantitiesOf(windows, {"2", "3", "5", "4", "12"});
    ASSERT_EQ(windows.Text("form3.orcaco"), "3.482,57");
    windows.Set("form3.PRECON", "250");
    windows.Set("form3.PREACO", "1000");

    calc::TotalBudget(windows);

    EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 3.486.170,00");
}

// The largest thickness on one 10 x 10 m plate makes a volume next to the
// largest double; its written text must still read back for the total.
TEST(TotalBudgetTest, VolumeNextToTheLargestNumberIsTotalled) {
    FakeWindows windows;
    ComputeQuantitiesOf(windows, {"1", "1", "10", "10", "1,7976931348623157E308"});
    ASSERT_EQ(windows.Text("form3.conorc"), "1,79769313486231E+308");
    windows.Set("form3.PRECON", "1");
    windows.Set("form3.PREACO", "0");

    calc::TotalBudget(windows);

    // 15 digits then 98 groups of three zeros make 309 digits, the scale of 1,79769313486231E+308
    // times a price of 1, with steel priced at 0.
    std::string total = "R$ 179.769.313.486.231";
    for (int g = 0; g < 98; ++g) total += ".000";
    EXPECT_EQ(windows.Text("form3.ORCTOT"), total + ",00");
}

TEST(TotalBudgetTest, FailuresLeaveTheTotalUntouched) {
    struct Case {
        Inputs inputs;
        FailureKind kind;
        const char* field;
    };
    // Arithmetic failures name no field, so FailedField gives an empty text: 1E300 × 1E10 and
    // 1E300 × −1E10 both overflow.
    const Case cases[] = {
        {{"14,4", "", "1.654,00", "1,5"}, FailureKind::NotANumber, "form3.PRECON"},
        {{"14,4", "250", "1.654,00", "abc"}, FailureKind::NotANumber, "form3.PREACO"},
        {{"1E300", "1E10", "1.654,00", "1,5"}, FailureKind::Overflow, ""},
        {{"14,4", "250", "1E300", "-1E10"}, FailureKind::Overflow, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs.concretePrice + std::string("/") + c.inputs.steelPrice);
        FakeWindows windows;
        Enter(windows, c.inputs);
        // Preset so the test can see the earlier total kept.
        windows.Set("form3.ORCTOT", "R$ 6.081,00");

        const auto failure = FailureOf([&] { calc::TotalBudget(windows); });

        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), c.kind);
        EXPECT_EQ(FailedField(*failure), c.field);
        // Nothing at all is written when a read or a product fails.
        EXPECT_TRUE(windows.WrittenFields().empty());
        EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 6.081,00");
    }
}

}  // namespace
