/*
 * Drives calc::ComputeQuantities on a FakeWindows seeded by EnterExample. Tests check the recorded
 * reads, the quantities written to form3.conorc, form2.N and form3.orcaco, and the final step that
 * opens form3, hides form2 and focuses form3.PRECON. Only the adopted HADOT and DISTADOT feed the
 * result. Failures are checked for their kind, field and how far the writes got.
 */
#include "calc/quantities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/failure.h"
#include "calc/fake_windows.h"

namespace {

using calc::FailureKind;
using calc_test::FailedField;
using calc_test::FailureOf;
using calc_test::FakeWindows;
using Calls = std::vector<std::string>;

// Traced: concrete 2·5·4·12·3/100 = 14,4, read in the order NPX, L, B, HADOT, NPY; N = 100/15,
// written as 6,66666666666667.
void EnterExample(FakeWindows& windows) {
    windows.Set("form1.NPX", "2");
    windows.Set("form1.NPY", "3");
    windows.Set("form1.L", "5");
    windows.Set("form1.B", "4");
    windows.Set("form1.TX", "4");
    windows.Set("form2.HADOT", "12");
    windows.Set("form2.DISTADOT", "15");
    // The calculated values differ from the adopted ones, which alone count.
    windows.Set("form2.HCALC", "99,00");
    windows.Set("form2.DISTANCIA", "1,00");
    // A budget from an earlier run stays until it is totalled again.
    windows.Set("form3.PRECON", "250");
    windows.Set("form3.PREACO", "1,5");
    windows.Set("form3.ORCTOT", "R$ 6.081,00");
}

TEST(ComputeQuantitiesTest, WorkedExampleInOrder) {
    FakeWindows windows;
    EnterExample(windows);
    calc::ComputeQuantities(windows);

    EXPECT_EQ(windows.calls(), (Calls{"read form1.NPX",
                                      "read form1.L",
                                      "read form1.B",
                                      "read form2.HADOT",
                                      "read form1.NPY",
                                      "write form3.conorc=14,4",
                                      "read form2.DISTADOT",
                                      "write form2.N=6,66666666666667",
                                      "read form1.TX",
                                      "read form1.NPX",
                                      "read form1.NPY",
                                      "read form2.N",
                                      "read form1.L",
                                      "read form1.B",
                                      "read form1.L",
                                      "read form1.B",
                                      "write form3.orcaco=1.654,00",
                                      "open form3",
                                      "hide form2",
                                      "focus form3.PRECON"}));
    // The earlier total stays, since no call writes ORCTOT.
    EXPECT_EQ(windows.Text("form3.ORCTOT"), "R$ 6.081,00");
}

TEST(ComputeQuantitiesTest, SingleOrDoubleMeshAndFractionalPlates) {
    struct Case {
        const char* label;
        const char* platesX;
        const char* platesY;
        const char* thickness;
        const char* soil;
        const char* concrete;
        const char* steel;
    };
    // Steel reads no HADOT. It doubles when TX is below 2 and scales with NPX·NPY: 1,5·2,25 =
    // 3,375 is 0,5625 of 6, and 1.654·0,5625 ≈ 930,38.
    const Case cases[] = {
        {"soil exactly 2: single mesh", "2", "3", "12", "2", "14,4", "1.654,00"},
        {"soil 1,99: double mesh", "2", "3", "12", "1,99", "14,4", "3.308,00"},
        {"fractional plates as typed", "1,5", "2,25", "10", "4", "6,75", "930,38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        EnterExample(windows);
        windows.Set("form1.NPX", c.platesX);
        windows.Set("form1.NPY", c.platesY);
        windows.Set("form2.HADOT", c.thickness);
        windows.Set("form1.TX", c.soil);

        calc::ComputeQuantities(windows);

        EXPECT_EQ(windows.Text("form3.conorc"), c.concrete);
        EXPECT_EQ(windows.Text("form3.orcaco"), c.steel);
    }
}

TEST(ComputeQuantitiesTest, ZeroSpacingFailsAfterTheVolumeAndBeforeAnyWindowChange) {
    FakeWindows windows;
    EnterExample(windows);
    windows.Set("form2.DISTADOT", "0");

    const auto failure = FailureOf([&] { calc::ComputeQuantities(windows); });

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), FailureKind::DivisionByZero);
    // The DISTADOT read is the last call, so N is never written and form3 is never opened.
    EXPECT_EQ(windows.LastCalls(2), (Calls{"write form3.conorc=14,4", "read form2.DISTADOT"}));
}

TEST(ComputeQuantitiesTest, MissingInputFailsAtItsRead) {
    struct Case {
        const char* field;
        std::vector<std::string> written;
    };
    // Each case empties one field, and the written list shows the steps done before its read:
    // nothing before HADOT, the concrete before DISTADOT, and the concrete and N before TX.
    const Case cases[] = {
        {"form2.HADOT", {}},
        {"form2.DISTADOT", {"form3.conorc"}},
        {"form1.TX", {"form3.conorc", "form2.N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FakeWindows windows;
        EnterExample(windows);
        windows.Set(c.field, "");

        const auto failure = FailureOf([&] { calc::ComputeQuantities(windows); });

        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), FailureKind::NotANumber);
        EXPECT_EQ(FailedField(*failure), c.field);
        EXPECT_EQ(windows.WrittenFields(), c.written);
    }
}

}  // namespace
