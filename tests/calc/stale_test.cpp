/*
 * Checks calc::StaleResultMessage, which compares the windows with what the last run of each
 * button used and names the button to press again. Each case runs RunExample on a fresh
 * FakeWindows, applies one edit and clears the call log. It then expects either no message or one
 * quoting the button in two fixed phrases. It also expects every call made while checking to be a
 * read. Two further tests pin one full message, with the typed texts left in place, and expect no
 * message before any button has run.
 */
#include "calc/stale.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/quantities.h"
#include "calc/report.h"

namespace {

using calc_test::FakeWindows;

// Button labels the messages quote; each case's expected button points at one of these, or is null
// when nothing is stale.
constexpr const char* kDimension = "DIMENSIONAR";
constexpr const char* kMesh = "CALCULAR MALHA";
constexpr const char* kQuantities = "ORÇAMENTO";

// The axle-load example, pressed through to the totalled budget.
void RunExample(FakeWindows& w, bool calculateMesh = true) {
    // Keys are prefixed with "form1." to address the main window; all of them are typed before
    // DimensionSlab reads them.
    for (const auto& [field, text] : {std::pair{"NPX", "2"},
                                      {"NPY", "3"},
                                      {"L", "5"},
                                      {"B", "4"},
                                      {"FCK", "20Mpa"},
                                      {"TIPOCAREGA", "CONCENTRADA (EIXO)"},
                                      {"CARGA", "6"},
                                      {"TX", "4"},
                                      {"SUBASE", "10.0"}})
        w.Set(std::string("form1.") + field, text);
    calc::DimensionSlab(w);
    w.Set("form2.HADOT", "12");
    w.Set("form2.DIAMETRO", "5,0");
    // With calculateMesh false the mesh step is skipped but ComputeQuantities still runs; that
    // case expects no message, because the rows themselves report that no mesh was calculated.
    if (calculateMesh) calc::CalculateMesh(w);
    w.Set("form2.DISTADOT", "15");
    calc::ComputeQuantities(w);
    w.Set("form3.PRECON", "250");
    w.Set("form3.PREACO", "1,5");
    calc::RefreshBudgetForReport(w);
}

TEST(StaleResultTest, NamesTheButtonOfTheStepToRunAgain) {
    const struct {
        const char* label;
        bool calculateMesh;
        std::function<void(FakeWindows&)> change;
        const char* button;  // null: nothing stale
    } cases[] = {
        {"a fresh chain", true, [](FakeWindows&) {}, nullptr},
        {"no mesh calculated: its rows say so", false, [](FakeWindows&) {}, nullptr},
        {"the diameter", true, [](FakeWindows& w) { w.Set("form2.DIAMETRO", "4,5"); }, kMesh},
        {"the adopted thickness", true, [](FakeWindows& w) { w.Set("form2.HADOT", "14"); }, kMesh},
        // The step would lower it to 3 × HCALC, unlike the memorial's 45.
        {"a thickness above the maximum", true, [](FakeWindows& w) { w.Set("form2.HADOT", "45"); },
         kMesh},
        {"a diameter that is not a number", true,
         [](FakeWindows& w) { w.Set("form2.DIAMETRO", "cinco"); }, kMesh},
        {"a change undone", true,
         [](FakeWindows& w) {
             // The diameter is set to another value and then back, so its final text matches what
             // CalculateMesh used. The case expects no message: staleness follows the text, not
             // whether a Set happened.
             w.Set("form2.DIAMETRO", "8,0");
             w.Set("form2.DIAMETRO", "5,0");
         },
         nullptr},
        {"the adopted spacing", true, [](FakeWindows& w) { w.Set("form2.DISTADOT", "12"); },
         kQuantities},
        {"a plate side", true, [](FakeWindows& w) { w.Set("form1.L", "5,5"); }, kDimension},
        {"the load type", true,
         [](FakeWindows& w) { w.Set("form1.TIPOCAREGA", "DISTRIBUIDA (M2)"); }, kDimension},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        RunExample(windows, c.calculateMesh);
        c.change(windows);
        // Only the calls StaleResultMessage makes are left in the log for the read-only check
        // below.
        windows.ClearCalls();

        const std::optional<std::string> message = calc::StaleResultMessage(windows);

        // Streaming the message shows what was produced when a case expected nothing to be stale.
        ASSERT_EQ(message.has_value(), c.button != nullptr) << message.value_or("");
        if (message) {
            const std::string button = c.button;
            EXPECT_NE(message->find("depois de " + button + "."), std::string::npos) << *message;
            EXPECT_NE(message->find("pressione " + button + " antes de gerar o memorial."),
                      std::string::npos)
                << *message;
        }
        // Run on a scratch copy: the windows are only read.
        for (const std::string& call : windows.calls())
            EXPECT_TRUE(call.starts_with("read ")) << call;
    }
}

TEST(StaleResultTest, TheMeshMessageInFull) {
    FakeWindows windows;
    RunExample(windows);
    windows.Set("form2.DIAMETRO", "4,5");

    EXPECT_EQ(calc::StaleResultMessage(windows),
              "O diâmetro ou a espessura adotada foram alterados depois de CALCULAR MALHA. Volte "
              "à janela de cálculo e pressione CALCULAR MALHA antes de gerar o memorial.");
    // What the user typed is still there.
    EXPECT_EQ(windows.Text("form2.DIAMETRO"), "4,5");
    // This still holds the value from the last CalculateMesh run, not one for 4,5, so producing
    // the message did not rerun the mesh step on the windows.
    EXPECT_EQ(windows.Text("form2.AREABITOLA"), "19,625");
}

// Before any button: nothing has run, so nothing can be stale.
TEST(StaleResultTest, InitialTextsAreNotStale) {
    // A default FakeWindows has had no step run.
    FakeWindows windows;
    EXPECT_EQ(calc::StaleResultMessage(windows), std::nullopt);
}

}  // namespace
