/*
 * Works out the floor's concrete volume and steel bar length from the main and mesh windows. Each
 * intermediate is written back to its field and later inputs are read again from field text. At
 * the end the budget window is brought up.
 */
#include "calc/quantities.h"

#include "calc/dimensioning.h"
#include "calc/fields.h"
#include "calc/numbers.h"

namespace calc {

namespace {

constexpr FieldRef kPlatesX{Window::Main, "NPX"};
constexpr FieldRef kPlatesY{Window::Main, "NPY"};
constexpr FieldRef kLength{Window::Main, "L"};
constexpr FieldRef kWidth{Window::Main, "B"};
constexpr FieldRef kSoil{Window::Main, "TX"};
constexpr FieldRef kAdoptedThickness{Window::Mesh, "HADOT"};
constexpr FieldRef kAdoptedSpacing{Window::Mesh, "DISTADOT"};
constexpr FieldRef kBarsPerMetre{Window::Mesh, "N"};
constexpr FieldRef kConcrete{Window::Budget, "conorc"};
constexpr FieldRef kSteel{Window::Budget, "orcaco"};
constexpr FieldRef kConcretePrice{Window::Budget, "PRECON"};

}  // namespace

void ComputeQuantities(Windows& windows) {
    const double platesX = ReadNumber(windows, kPlatesX);
    const double length = ReadNumber(windows, kLength);
    const double width = ReadNumber(windows, kWidth);
    const double thickness = ReadNumber(windows, kAdoptedThickness);
    const double platesY = ReadNumber(windows, kPlatesY);
    double area = Multiply(platesX, platesY);
    area = Multiply(length, area);
    area = Multiply(width, area);
    // HADOT is in cm, hence the division by 100: 2 × 3 plates of 5 × 4 m at 15 cm give 120 m² ×
    // 0,15 = 18 m³.
    WritePlain(windows, kConcrete, Multiply(Divide(thickness, 100), area));

    // Bars per metre come from the adopted spacing in cm: 20 cm gives 5.
    WritePlain(windows, kBarsPerMetre, Divide(100, ReadNumber(windows, kAdoptedSpacing)));

    const bool doubleMesh = NeedsDoubleMesh(ReadNumber(windows, kSoil));

    const double barPlatesX = ReadNumber(windows, kPlatesX);
    const double barPlatesY = ReadNumber(windows, kPlatesY);
    // N is read back from its plain text, so the length below uses it as written, at 15
    // significant digits.
    const double barsPerMetre = ReadNumber(windows, kBarsPerMetre);
    const double productLength = ReadNumber(windows, kLength);
    const double productWidth = ReadNumber(windows, kWidth);
    const double edgeLength = ReadNumber(windows, kLength);
    const double edgeWidth = ReadNumber(windows, kWidth);
    // Bar length of one mesh layer on one plate: 2·N·L·B + L + B.
    double layer = Add(barsPerMetre, barsPerMetre);
    layer = Multiply(productLength, layer);
    layer = Multiply(productWidth, layer);
    layer = Add(edgeLength, layer);
    layer = Add(edgeWidth, layer);
    // With N 5, L 5 and B 4, a layer is 2·5·5·4 + 5 + 4 = 209. On 2 × 3 plates with a single mesh
    // the steel is 3 × 2 × 209 = 1254, and a double mesh doubles it.
    const double layersX = doubleMesh ? Add(barPlatesX, barPlatesX) : barPlatesX;
    WriteDisplay(windows, kSteel, Multiply(Multiply(barPlatesY, layersX), layer));

    // The window changes come after every write, so a failure leaves the windows as they were,
    // though fields already written keep their new text.
    windows.OpenWindow(Window::Budget);
    windows.HideWindow(Window::Mesh);
    windows.FocusField(kConcretePrice);
}

}  // namespace calc
