/*
 * Tests DimensionSlab against a recording fake, down to the order of its reads and writes. A run
 * writes DMAX = 100, checks the load against its type's limit, writes COEFTX, COEFL, COEFB, COEFP,
 * COEFTX2 and TOTAL, the steel area and the soil ratio, adjusts TOTAL for sub-base and concrete,
 * writes HCALC and DMAX, then checks DMAX, the plate sides and the soil ratio. Passing every check
 * hides the main message and hands over to the mesh window with single- or double-mesh advice;
 * failing one shows its message in the main window; a failed read or arithmetic step throws and
 * leaves what was already written.
 */
#include "calc/dimensioning.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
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

// TIPOCAREGA must equal one of these texts exactly; a lowercase or space-padded type matches
// neither branch.
constexpr const char* kAxle = "CONCENTRADA (EIXO)";
constexpr const char* kDistributed = "DISTRIBUIDA (M2)";
constexpr const char* kLoadMessage = "CARGA DAS PLACAS EXAGERADAS! DIMINUA AS CARGAS";
constexpr const char* kSideMessage = "DIMENSOES DAS PLACAS EXAGERADAS! DIMINUA AS DIMENSÕES";
constexpr const char* kSoilMessage = "SOLO NAO RESISTE, REVER CAREGAMENTO OU SOLO";
// The advice texts begin with a space, exactly as written to form2.MENSAGEM.
constexpr const char* kSingleMesh = " O PISO DEVERA TER MALHA SIMPLES";
constexpr const char* kDoubleMesh = " O PISO DEVERA TER MALHA DUPLA";

struct Inputs {
    const char* loadType;
    const char* load;
    const char* length;
    const char* width;
    const char* soil;
    // With sub-base 10.0 and 20Mpa TOTAL gets no adjustment, so these defaults leave TOTAL at 6
    // plus the five coefficients.
    const char* subBase = "10.0";
    const char* concrete = "20Mpa";
};

// Axle load 6 on soil 4 with 5 × 4 m plates: 6 + 1,2 + 0,4 + 0,32 + 5,25 + 2 ÷ 14 gives TOTAL
// 13,3128571428571, and DMAX is 0,8 × TOTAL = 10,65.
const Inputs kAxleExample{kAxle, "6", "5", "4", "4"};

// Plate counts are not set: no run here reads NPX or NPY.
void Enter(FakeWindows& windows, const Inputs& inputs) {
    windows.Set("form1.TIPOCAREGA", inputs.loadType);
    windows.Set("form1.CARGA", inputs.load);
    windows.Set("form1.L", inputs.length);
    windows.Set("form1.B", inputs.width);
    windows.Set("form1.TX", inputs.soil);
    windows.Set("form1.SUBASE", inputs.subBase);
    windows.Set("form1.FCK", inputs.concrete);
}

// Any call other than a read or a write, such as show, hide, open or focus, counts as a change to
// the windows.
bool ChangedAnyWindow(const FakeWindows& windows) {
    for (const std::string& call : windows.calls()) {
        if (!call.starts_with("read ") && !call.starts_with("write ")) return true;
    }
    return false;
}

// Runs that compute and pass every check. Expected texts were worked out
// independently of this code (IEEE doubles, 15 significant digits).
struct HandOverCase {
    const char* label;
    Inputs inputs;
    // COEFTX, COEFL, COEFB, COEFP, COEFTX2, TOTAL, AREAFERRO, TXRESIST, DMAX.
    std::array<const char*, 9> working;
    // TOTAL to two decimals, as HCALC shows it.
    const char* shownThickness;
    const char* advice;
};

// Test names carry the label; the rest would print as raw bytes.
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.label; }

// Same order as HandOverCase::working, so the loop pairs each field with its expected text.
constexpr std::array<const char*, 9> kWorkingFields{
    "COEFTX", "COEFL", "COEFB", "COEFP", "COEFTX2", "TOTAL", "AREAFERRO", "TXRESIST", "DMAX"};

// The expectations agree with COEFTX2 = 2 ÷ (TX + SUBASE), COEFP = 0,875 × load for an axle and
// 0,7875 × load distributed, and a soil ratio of 2 × TX ÷ load for an axle and TX ÷ load
// distributed: 2 ÷ 11,8 = 0,169491…, 1,5 × 0,7875 = 1,18125, 1,8 ÷ 1,5 = 1,2.
const HandOverCase kHandOverCases[] = {
    {"AxleExample",
     kAxleExample,
     {"1,2", "0,4", "0,32", "5,25", "0,142857142857143", "13,3128571428571", "172,199007434992",
      "1,33333333333333", "10,6502857142857"},
     "13,31",
     kSingleMesh},
    {"DistributedExample",
     {kDistributed, "1,5", "5", "4", "1,8"},
     {"2,05", "0,4", "0,32", "1,18125", "0,169491525423729", "10,1207415254237", "81,6900259706212",
      "1,2", "8,09659322033896"},
     "10,12",
     kDoubleMesh},
    {"AxleLoadAtItsLimit",
     {kAxle, "14", "5", "4", "8"},
     {"0,4", "0,4", "0,32", "12,25", "0,111111111111111", "19,4811111111111", "305,961199010183",
      "1,14285714285714", "15,5848888888889"},
     "19,48",
     kSingleMesh},
    // Also a soil ratio of exactly 1, and a thickness of 14.695 shown rounded up.
    {"DistributedLoadAtItsLimit",
     {kDistributed, "10", "5", "4", "10"},
     {"0", "0,4", "0,32", "7,875", "0,1", "14,695", "310,292285979684", "1", "11,756"},
     "14,70",
     kSingleMesh},
    {"SoilExactly2GivesSingleMesh",
     {kDistributed, "2", "5", "4", "2"},
     {"2", "0,4", "0,32", "1,575", "0,166666666666667", "10,4616666666667", "93,6118583397691", "1",
      "8,36933333333336"},
     "10,46",
     kSingleMesh},
    {"SoilJustBelow2GivesDoubleMesh",
     {kDistributed, "1,5", "5", "4", "1,99"},
     {"2,0025", "0,4", "0,32", "1,18125", "0,166805671392827", "10,0705556713928",
      "81,6900259706212", "1,32666666666667", "8,05644453711424"},
     "10,07",
     kDoubleMesh},
    {"Length11BelowItsLimit",
     {kAxle, "6", "11", "4", "4"},
     {"1,2", "0,88", "0,32", "5,25", "0,142857142857143", "13,7928571428571", "172,199007434992",
      "1,33333333333333", "11,0342857142857"},
     "13,79",
     kSingleMesh},
    // The thickness adjustments reach TOTAL, HCALC and DMAX.
    {"SubBase7_5AddsOne",
     {kAxle, "6", "5", "4", "4", "7.5"},
     {"1,2", "0,4", "0,32", "5,25", "0,173913043478261", "14,3439130434783", "172,199007434992",
      "1,33333333333333", "11,4751304347826"},
     "14,34",
     kSingleMesh},
    {"SubBase12_5SubtractsOne",
     {kAxle, "6", "5", "4", "4", "12.5"},
     {"1,2", "0,4", "0,32", "5,25", "0,121212121212121", "12,2912121212121", "172,199007434992",
      "1,33333333333333", "9,83296969696968"},
     "12,29",
     kSingleMesh},
    {"Concrete25Scales",
     {kAxle, "6", "5", "4", "4", "10.0", "25Mpa"},
     {"1,2", "0,4", "0,32", "5,25", "0,142857142857143", "12,6472142857142", "172,199007434992",
      "1,33333333333333", "10,1177714285714"},
     "12,65",
     kSingleMesh},
    {"SubBase7_5AndConcrete25",
     {kAxle, "6", "5", "4", "4", "7.5", "25Mpa"},
     {"1,2", "0,4", "0,32", "5,25", "0,173913043478261", "13,6267173913044", "172,199007434992",
      "1,33333333333333", "10,9013739130435"},
     "13,63",
     kSingleMesh},
    {"SubBase12_5AndConcrete25Distributed",
     {kDistributed, "1,5", "5", "4", "1,8", "12.5", "25Mpa"},
     {"2,05", "0,4", "0,32", "1,18125", "0,13986013986014", "8,6365546328671", "81,6900259706212",
      "1,2", "6,90924370629368"},
     "8,64",
     kDoubleMesh},
};

class HandOverTest : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverTest, WritesEveryResultThenOpensTheMeshWindow) {
    const HandOverCase& c = GetParam();
    FakeWindows windows;
    Enter(windows, c.inputs);

    calc::DimensionSlab(windows);

    for (std::size_t i = 0; i < kWorkingFields.size(); ++i) {
        EXPECT_EQ(windows.Text(std::string("form1.") + kWorkingFields[i]), c.working[i])
            << kWorkingFields[i];
    }
    // A TOTAL of 14,695 shows as 14,70 in the DistributedLoadAtItsLimit case.
    EXPECT_EQ(windows.Text("form2.HCALC"), c.shownThickness);
    EXPECT_EQ(windows.Text("form2.MENSAGEM"), c.advice);
    EXPECT_FALSE(windows.Visible("form1.MENSAGEM"));
    // TX is read again after the soil-ratio check to choose the advice: soil 2 gives single mesh,
    // 1,99 and 1,8 give double.
    EXPECT_EQ(windows.LastCalls(7),
              (Calls{"hide-field form1.MENSAGEM", "read form1.TX", "show form2.MENSAGEM",
                     std::string("write form2.MENSAGEM=") + c.advice, "open form2", "hide form1",
                     "focus form2.HADOT"}));
}

// The generator names each test after its label, which must therefore be a valid test-name
// identifier.
INSTANTIATE_TEST_SUITE_P(Dimensioning, HandOverTest, testing::ValuesIn(kHandOverCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Every read happens at its moment and every result is written at once; the
// sub-base is read once for each of its two thickness adjustments.
TEST(DimensionSlabTest, ReadsAndWritesInOrder) {
    FakeWindows windows;
    Enter(windows, {kAxle, "6", "5", "4", "4", "7.5", "25Mpa"});

    calc::DimensionSlab(windows);

    // TOTAL is written three times: 6 + 1,2 + 0,4 + 0,32 + 5,25 + 2 ÷ 11,5 = 13,3439…, then
    // 14,3439… as sub-base 7.5 adds 1, then × 0,95 for 25Mpa = 13,6267…; HCALC and DMAX = 0,8 ×
    // 13,6267… = 10,9013… take the last.
    EXPECT_EQ(windows.calls(), (Calls{
                                   "write form1.DMAX=100",
                                   "read form1.TIPOCAREGA",
                                   "read form1.CARGA",
                                   "read form1.TX",
                                   "write form1.COEFTX=1,2",
                                   "read form1.L",
                                   "write form1.COEFL=0,4",
                                   "read form1.B",
                                   "write form1.COEFB=0,32",
                                   "read form1.CARGA",
                                   "write form1.COEFP=5,25",
                                   "read form1.TX",
                                   "read form1.SUBASE",
                                   "write form1.COEFTX2=0,173913043478261",
                                   "read form1.COEFTX",
                                   "read form1.COEFL",
                                   "read form1.COEFB",
                                   "read form1.COEFP",
                                   "read form1.COEFTX2",
                                   "write form1.TOTAL=13,3439130434783",
                                   "read form1.CARGA",
                                   "read form1.CARGA",
                                   "write form1.AREAFERRO=172,199007434992",
                                   "read form1.CARGA",
                                   "read form1.TX",
                                   "write form1.TXRESIST=1,33333333333333",
                                   "read form1.SUBASE",
                                   "read form1.TOTAL",
                                   "write form1.TOTAL=14,3439130434783",
                                   "read form1.SUBASE",
                                   "read form1.FCK",
                                   "read form1.TOTAL",
                                   "write form1.TOTAL=13,6267173913044",
                                   "read form1.TOTAL",
                                   "write form2.HCALC=13,63",
                                   "read form1.TOTAL",
                                   "write form1.DMAX=10,9013739130435",
                                   "read form1.TIPOCAREGA",
                                   "read form1.DMAX",
                                   "read form1.DMAX",
                                   "read form1.L",
                                   "read form1.DMAX",
                                   "read form1.B",
                                   "read form1.TXRESIST",
                                   "hide-field form1.MENSAGEM",
                                   "read form1.TX",
                                   "show form2.MENSAGEM",
                                   "write form2.MENSAGEM= O PISO DEVERA TER MALHA SIMPLES",
                                   "open form2",
                                   "hide form1",
                                   "focus form2.HADOT",
                               }));
}

// A load above the limit stops its branch: DMAX keeps "100", so the first
// check ends the run without a second message.
TEST(DimensionSlabTest, LoadAboveItsLimitShowsTheLoadMessageOnly) {
    struct Case {
        Inputs inputs;
        Calls calls;
    };
    // The limits 14 for an axle and 10 distributed pass in the handover cases, while 14,01 and
    // 10,01 fail; the distributed run reads TIPOCAREGA twice because the axle test comes first.
    const Case cases[] = {
        {{kAxle, "14,01", "5", "4", "8"},
         {"write form1.DMAX=100", "read form1.TIPOCAREGA", "read form1.CARGA",
          "show form1.MENSAGEM", std::string("write form1.MENSAGEM=") + kLoadMessage,
          "read form1.TIPOCAREGA", "read form1.DMAX"}},
        {{kDistributed, "10,01", "5", "4", "10"},
         {"write form1.DMAX=100", "read form1.TIPOCAREGA", "read form1.TIPOCAREGA",
          "read form1.CARGA", "show form1.MENSAGEM",
          std::string("write form1.MENSAGEM=") + kLoadMessage, "read form1.DMAX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs.loadType);
        FakeWindows windows;
        Enter(windows, c.inputs);
        // Preset so the test shows HCALC is not written when the load check fails.
        windows.Set("form2.HCALC", "13,31");

        calc::DimensionSlab(windows);

        EXPECT_EQ(windows.calls(), c.calls);
        EXPECT_TRUE(windows.Visible("form1.MENSAGEM"));
        // An unwritten TOTAL still holds the fake's initial text.
        EXPECT_EQ(windows.Text("form1.TOTAL"), "TOTAL");
        EXPECT_EQ(windows.Text("form2.HCALC"), "13,31");
    }
}

// Limits checked after the load branch computed: every working field and
// HCALC are already written, and the user stays in the main window.
struct LimitCase {
    const char* label;
    Inputs inputs;
    // The last read before the message tells which check failed: B for the plate sides, TXRESIST
    // for the soil.
    const char* lastRead;
    const char* message;
    const char* shownThickness;
    // DMAX as written, 0,8 × TOTAL, which each plate side must stay strictly below.
    const char* maxSide;
    const char* soilRatio;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

// Soil1_5 gives 2 × 1,5 ÷ 6 = 0,5 and AxleLoadAtLimitOnWeakSoil 2 × 4 ÷ 14 = 0,5714…, both failing
// the soil check, while the ratio of exactly 1 in DistributedLoadAtItsLimit passes.
const LimitCase kLimitCases[] = {
    {"Length12",
     {kAxle, "6", "12", "4", "4"},
     "read form1.B",
     kSideMessage,
     "13,87",
     "11,0982857142857",
     "1,33333333333333"},
    // A plate side equal to the limit fails too.
    {"LengthEqualToLimit",
     {kAxle, "5", "10", "5", "6"},
     "read form1.B",
     kSideMessage,
     "12,50",
     "10",
     "2,4"},
    {"WidthEqualToLimit",
     {kAxle, "5", "5", "10", "6"},
     "read form1.B",
     kSideMessage,
     "12,50",
     "10",
     "2,4"},
    {"Soil1_5",
     {kAxle, "6", "5", "4", "1,5"},
     "read form1.TXRESIST",
     kSoilMessage,
     "13,84",
     "11,0751304347826",
     "0,5"},
    {"AxleLoadAtLimitOnWeakSoil",
     {kAxle, "14", "5", "4", "4"},
     "read form1.TXRESIST",
     kSoilMessage,
     "20,31",
     "16,2502857142857",
     "0,571428571428571"},
};

class LimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, ShowsItsMessageAndStaysInTheMainWindow) {
    const LimitCase& c = GetParam();
    FakeWindows windows;
    Enter(windows, c.inputs);

    calc::DimensionSlab(windows);

    EXPECT_EQ(windows.LastCalls(3), (Calls{c.lastRead, "show form1.MENSAGEM",
                                           std::string("write form1.MENSAGEM=") + c.message}));
    EXPECT_EQ(windows.Text("form2.HCALC"), c.shownThickness);
    EXPECT_EQ(windows.Text("form1.DMAX"), c.maxSide);
    EXPECT_EQ(windows.Text("form1.TXRESIST"), c.soilRatio);
    // The mesh window's message keeps the fake's initial text, since of form2 only HCALC is
    // written before a check fails.
    EXPECT_EQ(windows.Text("form2.MENSAGEM"), "Label3");
}

INSTANTIATE_TEST_SUITE_P(Dimensioning, LimitTest, testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Without a matching branch the run writes DMAX = 100, reads TIPOCAREGA once for each branch and
// ends at the first DMAX check.
TEST(DimensionSlabTest, UnmatchedLoadTypeChangesOnlyDmaxAndLeavesAnEarlierMessage) {
    // An empty type, a lowercase one and one with a trailing space all miss both branches.
    for (const char* loadType : {"", "concentrada (eixo)", "DISTRIBUIDA (M2) "}) {
        SCOPED_TRACE(loadType);
        FakeWindows windows;
        Enter(windows, {loadType, "6", "5", "4", "4", "7.5", "25Mpa"});
        windows.Set("form1.MENSAGEM", kSoilMessage);
        // Shows an earlier message so the test can see it is neither hidden nor replaced.
        windows.SetVisibleForTest("form1.MENSAGEM", true);

        calc::DimensionSlab(windows);

        // No thickness adjustment either: nothing reads SUBASE or TOTAL.
        EXPECT_EQ(windows.calls(), (Calls{"write form1.DMAX=100", "read form1.TIPOCAREGA",
                                          "read form1.TIPOCAREGA", "read form1.DMAX"}));
        EXPECT_TRUE(windows.Visible("form1.MENSAGEM"));
        EXPECT_EQ(windows.Text("form1.MENSAGEM"), kSoilMessage);
    }
}

TEST(DimensionSlabTest, ThicknessOf125OrMoreEndsSilently) {
    FakeWindows windows;
    // Plates of 1000 × 600 m give COEFL 80 and COEFB 48, so TOTAL = 6 + 1,2 + 80 + 48 + 5,25 + 2 ÷
    // 14 = 140,5928… and DMAX = 112,47….
    Enter(windows, {kAxle, "6", "1000", "600", "4"});
    windows.Set("form1.MENSAGEM", kSideMessage);
    windows.SetVisibleForTest("form1.MENSAGEM", true);

    calc::DimensionSlab(windows);

    EXPECT_EQ(windows.Text("form1.TOTAL"), "140,592857142857");
    EXPECT_EQ(windows.Text("form2.HCALC"), "140,59");
    // The run stops at the first DMAX check, before the side check could show its message, so the
    // earlier message stays.
    EXPECT_EQ(windows.LastCalls(3), (Calls{"write form1.DMAX=112,474285714286",
                                           "read form1.TIPOCAREGA", "read form1.DMAX"}));
    EXPECT_TRUE(windows.Visible("form1.MENSAGEM"));
    EXPECT_EQ(windows.Text("form1.MENSAGEM"), kSideMessage);
}

TEST(DimensionSlabTest, SuccessHidesAnEarlierMessageWithoutClearingIt) {
    FakeWindows windows;
    Enter(windows, kAxleExample);
    windows.Set("form1.MENSAGEM", kSoilMessage);
    windows.SetVisibleForTest("form1.MENSAGEM", true);

    calc::DimensionSlab(windows);

    // Hiding leaves the old text in form1.MENSAGEM, as the next line checks.
    EXPECT_FALSE(windows.Visible("form1.MENSAGEM"));
    EXPECT_EQ(windows.Text("form1.MENSAGEM"), kSoilMessage);
    EXPECT_TRUE(windows.Called("open form2"));
}

// A failure stops the run at its read or step: what was written stays, and
// no window changes.
struct FailureCase {
    const char* label;
    Inputs inputs;
    FailureKind kind;
    const char* field;
    // Fields written before the failure, in the order written.
    std::vector<std::string> written;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

// EmptyLoad fails at the first read of CARGA, in the load check; SoilPlusSubBaseZero divides by
// −10 + 10 at COEFTX2; the negative loads fail after TOTAL, in the steel-area step; a zero load
// fails at the soil ratio, 2 × TX ÷ 0.
const FailureCase kFailureCases[] = {
    {"EmptyLoad",
     {kAxle, "", "5", "4", "4"},
     FailureKind::NotANumber,
     "form1.CARGA",
     {"form1.DMAX"}},
    {"EmptySoil", {kAxle, "6", "5", "4", ""}, FailureKind::NotANumber, "form1.TX", {"form1.DMAX"}},
    {"EmptyLength",
     {kAxle, "6", "", "4", "4"},
     FailureKind::NotANumber,
     "form1.L",
     {"form1.DMAX", "form1.COEFTX"}},
    {"EmptySubBase",
     {kAxle, "6", "5", "4", "4", ""},
     FailureKind::NotANumber,
     "form1.SUBASE",
     {"form1.DMAX", "form1.COEFTX", "form1.COEFL", "form1.COEFB", "form1.COEFP"}},
    {"SoilPlusSubBaseZero",
     {kAxle, "6", "5", "4", "-10"},
     FailureKind::DivisionByZero,
     "",
     {"form1.DMAX", "form1.COEFTX", "form1.COEFL", "form1.COEFB", "form1.COEFP"}},
    {"NegativeAxleLoad",
     {kAxle, "-1", "5", "4", "4"},
     FailureKind::InvalidOperation,
     "",
     {"form1.DMAX", "form1.COEFTX", "form1.COEFL", "form1.COEFB", "form1.COEFP", "form1.COEFTX2",
      "form1.TOTAL"}},
    {"NegativeDistributedLoad",
     {kDistributed, "-1", "5", "4", "1,8"},
     FailureKind::InvalidOperation,
     "",
     {"form1.DMAX", "form1.COEFTX", "form1.COEFL", "form1.COEFB", "form1.COEFP", "form1.COEFTX2",
      "form1.TOTAL"}},
    {"ZeroLoadAtTheSoilRatio",
     {kAxle, "0", "5", "4", "4"},
     FailureKind::DivisionByZero,
     "",
     {"form1.DMAX", "form1.COEFTX", "form1.COEFL", "form1.COEFB", "form1.COEFP", "form1.COEFTX2",
      "form1.TOTAL", "form1.AREAFERRO"}},
};

class FailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, StopsAtTheFailingStep) {
    const FailureCase& c = GetParam();
    FakeWindows windows;
    Enter(windows, c.inputs);

    // FailureOf runs the call and yields the failure it throws, if any.
    const auto failure = FailureOf([&] { calc::DimensionSlab(windows); });

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), c.kind);
    // Arithmetic failures carry no field, so FailedField gives an empty text for them.
    EXPECT_EQ(FailedField(*failure), c.field);
    EXPECT_EQ(windows.WrittenFields(), c.written);
    // In these cases no run gets as far as showing, hiding, opening or focusing anything.
    EXPECT_FALSE(ChangedAnyWindow(windows));
}

INSTANTIATE_TEST_SUITE_P(Dimensioning, FailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(DimensionSlabTest, ZeroLoadWritesItsSteelBeforeFailing) {
    FakeWindows windows;
    Enter(windows, {kAxle, "0", "5", "4", "4"});
    // Preset to show the soil ratio is never written when its division fails.
    windows.Set("form1.TXRESIST", "1,2");

    EXPECT_THROW(calc::DimensionSlab(windows), calc::ArithmeticFailure);

    EXPECT_EQ(windows.Text("form1.COEFP"), "0");
    // With COEFP 0, TOTAL is 6 + 1,2 + 0,4 + 0,32 + 0 + 2 ÷ 14 = 8,0628…; the steel area of 50 is
    // written before the soil ratio divides by zero.
    EXPECT_EQ(windows.Text("form1.TOTAL"), "8,06285714285714");
    EXPECT_EQ(windows.Text("form1.AREAFERRO"), "50");
    EXPECT_EQ(windows.Text("form1.TXRESIST"), "1,2");
}

}  // namespace
