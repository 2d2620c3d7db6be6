/*
 * Works out the slab from the main window's inputs and reports whether it passes. DimensionSlab
 * resets DMAX, then runs the load branch that matches TIPOCAREGA. That branch writes each
 * coefficient into a main-window field and reads it back, so every later step uses the values the
 * fields hold. DimensionSlab then reads DMAX and TXRESIST back to test the plate-side and soil
 * limits. It shows the first limit message that applies, or else writes the mesh advice and hands
 * over to the mesh window.
 */
#include "calc/dimensioning.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "calc/fields.h"
#include "calc/numbers.h"

namespace calc {

namespace {

constexpr FieldRef kLoadType{Window::Main, "TIPOCAREGA"};
constexpr FieldRef kLoad{Window::Main, "CARGA"};
constexpr FieldRef kSoil{Window::Main, "TX"};
constexpr FieldRef kLength{Window::Main, "L"};
constexpr FieldRef kWidth{Window::Main, "B"};
constexpr FieldRef kSubBase{Window::Main, "SUBASE"};
constexpr FieldRef kConcrete{Window::Main, "FCK"};
constexpr FieldRef kMessage{Window::Main, "MENSAGEM"};

constexpr FieldRef kMaxSide{Window::Main, "DMAX"};
constexpr FieldRef kSoilCoef{Window::Main, "COEFTX"};
constexpr FieldRef kLengthCoef{Window::Main, "COEFL"};
constexpr FieldRef kWidthCoef{Window::Main, "COEFB"};
constexpr FieldRef kLoadCoef{Window::Main, "COEFP"};
constexpr FieldRef kSubBaseCoef{Window::Main, "COEFTX2"};
constexpr FieldRef kThickness{Window::Main, "TOTAL"};
constexpr FieldRef kSteel{Window::Main, "AREAFERRO"};
constexpr FieldRef kSoilRatio{Window::Main, "TXRESIST"};

constexpr FieldRef kShownThickness{Window::Mesh, "HCALC"};
constexpr FieldRef kAdvice{Window::Mesh, "MENSAGEM"};
constexpr FieldRef kAdoptedThickness{Window::Mesh, "HADOT"};

using slab::kLoadMessage;
using slab::kSideMessage;
using slab::kSoilMessage;
constexpr std::string_view kDoubleMesh = " O PISO DEVERA TER MALHA DUPLA";
constexpr std::string_view kSingleMesh = " O PISO DEVERA TER MALHA SIMPLES";

// DMAX starts every run at this value; a side limit below it means a load
// branch computed in this run.
constexpr std::int16_t kNoSideLimit = 100;

// The message box is made visible before its text is written, so each limit message appears even
// when an earlier pass hid it.
void ShowMessage(Windows& windows, std::string_view text) {
    windows.SetVisible(kMessage, true);
    windows.WriteText(kMessage, text);
}

// Reads TOTAL, applies the operation and writes TOTAL back, so successive adjustments compound on
// the stored value.
void AdjustThickness(Windows& windows, double (*operation)(double, double), double operand) {
    WritePlain(windows, kThickness, operation(ReadNumber(windows, kThickness), operand));
}

void RunLoadBranch(Windows& windows, const LoadType& type) {
    // Leaves DMAX at kNoSideLimit, so DimensionSlab stops after this message. For example, an axle
    // load of 20 exceeds the limit of 14.
    if (ReadNumber(windows, kLoad) > type.loadLimit) {
        ShowMessage(windows, kLoadMessage);
        return;
    }

    // COEFTX = (1 - TX x 0.1) x multiplier; for an axle with TX 4 this is (1 - 0.4) x 2 = 1.2.
    WritePlain(windows, kSoilCoef,
               Multiply(Subtract(1, Multiply(ReadNumber(windows, kSoil), slab::kSoilStep)),
                        type.soilMultiplier));
    // With L 5 and B 4 this gives COEFL 0.4 and COEFB 0.32.
    WritePlain(windows, kLengthCoef, Multiply(ReadNumber(windows, kLength), slab::kSideFactor));
    WritePlain(windows, kWidthCoef, Multiply(ReadNumber(windows, kWidth), slab::kSideFactor));
    // For an axle with CARGA 6: 6 / 2 x 0.35 x 5 = 5.25.
    WritePlain(windows, kLoadCoef,
               Multiply(Multiply(Divide(ReadNumber(windows, kLoad), 2), slab::kLoadFactor),
                        type.loadMultiplier));

    const double soil = ReadNumber(windows, kSoil);
    const double subBase = ReadSubBase(windows, kSubBase);
    // COEFTX2 = 1 / ((TX + SUBASE) / 2); with TX 4 and SUBASE 10 this is 1 / 7, about 0.143.
    WritePlain(windows, kSubBaseCoef, Divide(1, Divide(Add(soil, subBase), 2)));

    // The coefficients are read back from their fields rather than taken from local values. With
    // the numbers above, the sum is about 1.2 + 6 + 0.4 + 0.32 + 5.25 + 0.143 = 13.31.
    double thickness = Add(ReadNumber(windows, kSoilCoef), slab::kBaseThickness);
    for (FieldRef coefficient : {kLengthCoef, kWidthCoef, kLoadCoef, kSubBaseCoef}) {
        thickness = Add(thickness, ReadNumber(windows, coefficient));
    }
    WritePlain(windows, kThickness, thickness);

    // For an axle with CARGA 6: (6 x 40) ^ 0.8 + 50 gives about 130.2, and the linear term adds 6
    // x 7, for about 172.2.
    double steel =
        Add(Power(Multiply(ReadNumber(windows, kLoad), type.steelFactor), type.steelExponent),
            slab::kSteelBase);
    if (type.steelLinearFactor) {
        steel = Add(steel, Multiply(ReadNumber(windows, kLoad), *type.steelLinearFactor));
    }
    WritePlain(windows, kSteel, steel);

    // TXRESIST = TX / (CARGA / divisor); for an axle with CARGA 6 and TX 4 this is 4 / 3, about
    // 1.33.
    const double loadShare = Divide(ReadNumber(windows, kLoad), type.loadShareDivisor);
    WritePlain(windows, kSoilRatio, Divide(ReadNumber(windows, kSoil), loadShare));

    // Sub-base and concrete class act on the thickness before it is shown, so
    // the user sees their effect in HCALC and in the plate-side limit.
    if (ReadSubBase(windows, kSubBase) == slab::kThinSubBase) {
        // Only SUBASE 7.5 or 12.5 changes the thickness, by 1 each way; any other value leaves it
        // as it is.
        AdjustThickness(windows, Add, slab::kSubBaseStep);
    }
    if (ReadSubBase(windows, kSubBase) == slab::kThickSubBase) {
        AdjustThickness(windows, Subtract, slab::kSubBaseStep);
    }
    if (SameText(windows.ReadText(kConcrete), slab::kStrongConcrete)) {
        // Only 25Mpa thins the slab, by 5 percent; 20Mpa leaves TOTAL as it is.
        AdjustThickness(windows, Multiply, slab::kStrongConcreteFactor);
    }

    WriteDisplay(windows, kShownThickness, ReadNumber(windows, kThickness));
    // The side limit comes from the adjusted thickness: 13.31 x 0.8 gives about 10.65.
    WritePlain(windows, kMaxSide, Multiply(ReadNumber(windows, kThickness), slab::kMaxSideFactor));
}

}  // namespace

void DimensionSlab(Windows& windows) {
    // Reset on every run, so a DMAX left over from an earlier run cannot pass as this run's limit.
    WriteInteger(windows, kMaxSide, kNoSideLimit);
    // The two names differ, so at most one branch runs; a load type matching neither runs no
    // branch.
    if (SameText(windows.ReadText(kLoadType), kAxleLoad.name)) RunLoadBranch(windows, kAxleLoad);
    if (SameText(windows.ReadText(kLoadType), kDistributedLoad.name)) {
        RunLoadBranch(windows, kDistributedLoad);
    }

    // No load branch computed, the load limit failed, or the floor is so thick
    // that no plate side is limited: nothing to report.
    if (ReadNumber(windows, kMaxSide) >= kNoSideLimit) return;

    // The same DMAX bounds both the length and the width.
    const double maxSideForLength = ReadNumber(windows, kMaxSide);
    const double length = ReadNumber(windows, kLength);
    const double maxSideForWidth = ReadNumber(windows, kMaxSide);
    const double width = ReadNumber(windows, kWidth);
    // A side equal to the limit also fails, since the test is >=; 5 and 4 against 10.65 pass.
    if (length >= maxSideForLength || width >= maxSideForWidth) {
        ShowMessage(windows, kSideMessage);
        return;
    }
    // The soil check comes only after the sides pass; a TXRESIST of 1.33 is not below 1, so it
    // passes.
    if (ReadNumber(windows, kSoilRatio) < slab::kMinSoilRatio) {
        ShowMessage(windows, kSoilMessage);
        return;
    }

    windows.SetVisible(kMessage, false);
    // The advice depends on TX alone: TX 4 is not below 2.0, so a single mesh is advised.
    const bool doubleMesh = NeedsDoubleMesh(ReadNumber(windows, kSoil));
    windows.SetVisible(kAdvice, true);
    windows.WriteText(kAdvice, doubleMesh ? kDoubleMesh : kSingleMesh);

    // The mesh window opens before the main one hides, and HADOT then takes the focus for the
    // adopted thickness.
    windows.OpenWindow(Window::Mesh);
    windows.HideWindow(Window::Main);
    windows.FocusField(kAdoptedThickness);
}

}  // namespace calc
