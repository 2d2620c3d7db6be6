/*
 * Drives calc::CalculateMesh against a FakeWindows, which records each field read and write as a
 * text call. Each test seeds the four input fields through Enter, then checks the recorded call
 * order, the text left in a field, or the list of written fields. The asserted values fit two
 * formulas. The bar area written to form2.AREABITOLA is 3,14·d²/4. The spacing written to
 * form2.DISTANCIA is 100 / (n − 1), where n is AREAFERRO·HCALC/HADOT divided by that area.
 * Failures are caught with FailureOf and checked for their kind, the field they name and how far
 * the writes got.
 */
#include "calc/mesh.h"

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

// The four texts as typed into the windows, in comma-decimal form; any of them may be a non-number
// so that a test can provoke a failure.
struct Inputs {
    const char* diameter;
    const char* calculated;  // HCALC, as the dimensioning shows it
    const char* adopted;     // HADOT
    const char* steel;       // form1.AREAFERRO
};

// Set is not recorded as a call, so calls() starts with the first read made by CalculateMesh.
void Enter(FakeWindows& windows, const Inputs& inputs) {
    windows.Set("form2.DIAMETRO", inputs.diameter);
    windows.Set("form2.HCALC", inputs.calculated);
    windows.Set("form2.HADOT", inputs.adopted);
    windows.Set("form1.AREAFERRO", inputs.steel);
}

// Traced: area 3,14·25/4 = 19,625; steel 170·10/12 ≈ 141,67; n ≈ 141,67/19,625 ≈ 7,22 bars;
// spacing 100/6,22 ≈ 16,08.
const Inputs kExample{"5,0", "10,00", "12", "170"};

TEST(CalculateMeshTest, WorkedExampleInOrder) {
    FakeWindows windows;
    Enter(windows, kExample);

    // HCALC and HADOT are each read twice, and DISTANCIA is read back after its write; any change
    // to that sequence fails this test.
    calc::CalculateMesh(windows);

    // No message, no window change, no focus move.
    EXPECT_EQ(
        windows.calls(),
        (Calls{"read form2.DIAMETRO", "write form2.AREABITOLA=19,625", "read form2.HCALC",
               "read form2.HADOT", "read form2.HCALC", "read form2.HADOT", "read form1.AREAFERRO",
               "read form2.AREABITOLA", "write form2.DISTANCIA=16,08", "read form2.DISTANCIA"}));
}

// Each expected area is 3,14·d²/4 of the typed diameter, written with as many decimals as it has,
// e.g. 4,2 gives 3,14·17,64/4 = 13,8474.
TEST(CalculateMeshTest, BarAreaOfEachDiameter) {
    const std::pair<const char*, const char*> cases[] = {
        {"4,2", "13,8474"}, {"4,5", "15,89625"}, {"5,0", "19,625"},
        {"5,6", "24,6176"}, {"6,0", "28,26"},    {"8,0", "50,24"},
    };
    for (const auto& [diameter, area] : cases) {
        FakeWindows windows;
        Enter(windows, {diameter, "10,00", "12", "170"});

        calc::CalculateMesh(windows);

        EXPECT_EQ(windows.Text("form2.AREABITOLA"), area) << diameter;
    }
}

TEST(CalculateMeshTest, AdoptedThicknessIsCappedAtThreeTimesTheCalculated) {
    FakeWindows windows;
    // With HCALC 12,50, three times is 37,5, so the typed 40 is over the cap and is replaced.
    Enter(windows, {"5,0", "12,50", "40", "500"});

    calc::CalculateMesh(windows);

    EXPECT_EQ(windows.Text("form2.HADOT"), "37,5");
    // 13,35 with 37,5; the typed 40 would give 14,37.
    EXPECT_EQ(windows.Text("form2.DISTANCIA"), "13,35");
    // HADOT becomes a written field only because it was capped, and it is written between the area
    // and the spacing.
    EXPECT_EQ(windows.WrittenFields(),
              (std::vector<std::string>{"form2.AREABITOLA", "form2.HADOT", "form2.DISTANCIA"}));
}

// 30 is exactly three times 10,00, so the cap applies only above that. HADOT keeps its typed text
// and is never written. The spacing equals the capped case because HCALC/HADOT is one third in
// both.
TEST(CalculateMeshTest, AdoptedThicknessOfExactlyThreeTimesIsKept) {
    FakeWindows windows;
    Enter(windows, {"5,0", "10,00", "30", "500"});

    calc::CalculateMesh(windows);

    EXPECT_EQ(windows.Text("form2.HADOT"), "30");
    EXPECT_EQ(windows.Text("form2.DISTANCIA"), "13,35");
    EXPECT_EQ(windows.WrittenFields(),
              (std::vector<std::string>{"form2.AREABITOLA", "form2.DISTANCIA"}));
}

// The limit of 20 applies to the spacing as shown with two decimals.
TEST(CalculateMeshTest, SpacingLimit) {
    struct Case {
        const char* label;
        Inputs inputs;
        // Every write to DISTANCIA in order; a limited case writes the computed value first and
        // then 20 over it.
        Calls spacingWrites;
    };
    const Case cases[] = {
        {"39,39 is limited",
         {"6,0", "10,00", "10", "100"},
         {"write form2.DISTANCIA=39,39", "write form2.DISTANCIA=20"}},
        {"20,006 shows as 20,01 and is limited",
         {"5,0", "10,00", "10", "117,720571"},
         {"write form2.DISTANCIA=20,01", "write form2.DISTANCIA=20"}},
        {"20,003 shows as 20,00 and is kept",
         {"5,0", "10,00", "10", "117,735283"},
         {"write form2.DISTANCIA=20,00"}},
        {"19,996 shows as 20,00 and is kept",
         {"5,0", "10,00", "10", "117,769629"},
         {"write form2.DISTANCIA=20,00"}},
        // At most one bar per metre: any spacing carries the steel, so the
        // maximum, where 100 / (n - 1) would be negative or undefined.
        {"fewer than one bar takes the maximum",
         {"5,0", "10,00", "10", "10"},
         {"write form2.DISTANCIA=20"}},
        {"exactly one bar takes the maximum",
         {"5,0", "10,00", "10", "19,625"},
         {"write form2.DISTANCIA=20"}},
        {"just above one bar is computed, then limited",
         {"5,0", "10,00", "10", "19,63"},
         {"write form2.DISTANCIA=392.500,00", "write form2.DISTANCIA=20"}},
        {"two bars give 100 cm, limited",
         {"5,0", "10,00", "10", "39,25"},
         {"write form2.DISTANCIA=100,00", "write form2.DISTANCIA=20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        Enter(windows, c.inputs);

        calc::CalculateMesh(windows);

        // Only the DISTANCIA writes are compared, so other reads and writes may change without
        // failing these cases.
        Calls spacingWrites;
        for (const std::string& call : windows.calls()) {
            if (call.starts_with("write form2.DISTANCIA=")) spacingWrites.push_back(call);
        }
        EXPECT_EQ(spacingWrites, c.spacingWrites);
    }
}

TEST(CalculateMeshTest, Failures) {
    struct Case {
        const char* label;
        Inputs inputs;
        FailureKind kind;
        const char* field;
        // The fields written before the failure, which shows how far the calculation got.
        std::vector<std::string> written;
    };
    // A failure at DIAMETRO comes before any write, and every later one comes after AREABITOLA is
    // written. Diameter 0 writes its zero area and then divides by it. Division failures name no
    // field, so their expected field is empty.
    const Case cases[] = {
        {"no diameter chosen",
         {"DIAMETRO", "10,00", "12", "170"},
         FailureKind::NotANumber,
         "form2.DIAMETRO",
         {}},
        {"no adopted thickness",
         {"5,0", "10,00", "", "170"},
         FailureKind::NotANumber,
         "form2.HADOT",
         {"form2.AREABITOLA"}},
        {"no dimensioning yet",
         {"5,0", "10,00", "12", "AREAFERRO"},
         FailureKind::NotANumber,
         "form1.AREAFERRO",
         {"form2.AREABITOLA"}},
        {"adopted thickness 0",
         {"5,0", "10,00", "0", "170"},
         FailureKind::DivisionByZero,
         "",
         {"form2.AREABITOLA"}},
        {"diameter 0",
         {"0", "10,00", "12", "170"},
         FailureKind::DivisionByZero,
         "",
         {"form2.AREABITOLA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        Enter(windows, c.inputs);

        // FailureOf runs the call and yields the caught failure, testing false when nothing
        // failed, so ASSERT_TRUE ends a case that ran through.
        const auto failure = FailureOf([&] { calc::CalculateMesh(windows); });

        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), c.kind);
        EXPECT_EQ(FailedField(*failure), c.field);
        EXPECT_EQ(windows.WrittenFields(), c.written);
    }
}

}  // namespace
