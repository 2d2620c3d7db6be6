#include "calc/mesh.h"

#include <cstdint>

#include "calc/fields.h"
#include "calc/numbers.h"

namespace calc {

namespace {

constexpr FieldRef kDiameter{Window::Mesh, "DIAMETRO"};
constexpr FieldRef kBarArea{Window::Mesh, "AREABITOLA"};
constexpr FieldRef kCalculatedThickness{Window::Mesh, "HCALC"};
constexpr FieldRef kAdoptedThickness{Window::Mesh, "HADOT"};
constexpr FieldRef kSpacing{Window::Mesh, "DISTANCIA"};
constexpr FieldRef kSteel{Window::Main, "AREAFERRO"};

using mesh::kMaxSpacing;
using mesh::kMaxThicknessFactor;
using mesh::kOneBarPerMetre;
using mesh::kPi;

}  // namespace

void CalculateMesh(Windows& windows) {
    const double diameter = ReadNumber(windows, kDiameter);
    WritePlain(windows, kBarArea, Divide(Multiply(Power(diameter, 2), kPi), 4));

    const double calculated = ReadNumber(windows, kCalculatedThickness);
    const double adopted = ReadNumber(windows, kAdoptedThickness);
    if (Multiply(kMaxThicknessFactor, calculated) < adopted) {
        WritePlain(windows, kAdoptedThickness,
                   Multiply(kMaxThicknessFactor, ReadNumber(windows, kCalculatedThickness)));
    }

    const double thickness = ReadNumber(windows, kCalculatedThickness);
    const double adoptedThickness = ReadNumber(windows, kAdoptedThickness);
    const double steel = ReadNumber(windows, kSteel);
    const double barArea = ReadNumber(windows, kBarArea);
    const double ratio = Divide(thickness, adoptedThickness);
    const double steelForAdopted = Multiply(steel, ratio);
    const double bars = Divide(steelForAdopted, barArea);
    // With at most one bar needed per metre any spacing carries the steel, and
    // 100 / (n - 1) would be negative or undefined: the maximum governs.
    if (bars <= kOneBarPerMetre) {
        WriteInteger(windows, kSpacing, kMaxSpacing);
        return;
    }
    WriteDisplay(windows, kSpacing, Divide(100, Subtract(bars, 1)));

    // The limit applies to the spacing as shown, rounded to two decimals.
    if (ReadNumber(windows, kSpacing) > kMaxSpacing) WriteInteger(windows, kSpacing, kMaxSpacing);
}

}  // namespace calc
