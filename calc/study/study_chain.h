// The steps of one alternative as a user takes them through the windows,
// and the rules that price it: shared by the study's two searches and the
// evaluation of the design on screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "calc/study/study.h"
#include "calc/study/study_windows.h"

namespace calc::study_detail {

inline constexpr FieldRef kPlatesX{Window::Main, "NPX"};
inline constexpr FieldRef kPlatesY{Window::Main, "NPY"};
inline constexpr FieldRef kLength{Window::Main, "L"};
inline constexpr FieldRef kWidth{Window::Main, "B"};
inline constexpr FieldRef kConcrete{Window::Main, "FCK"};
inline constexpr FieldRef kSubBase{Window::Main, "SUBASE"};
inline constexpr FieldRef kLoadType{Window::Main, "TIPOCAREGA"};
inline constexpr FieldRef kLoad{Window::Main, "CARGA"};
inline constexpr FieldRef kSoil{Window::Main, "TX"};
inline constexpr FieldRef kSteelArea{Window::Main, "AREAFERRO"};
inline constexpr FieldRef kCalculatedThickness{Window::Mesh, "HCALC"};
inline constexpr FieldRef kThickness{Window::Mesh, "HADOT"};
inline constexpr FieldRef kDiameter{Window::Mesh, "DIAMETRO"};
inline constexpr FieldRef kCalculatedSpacing{Window::Mesh, "DISTANCIA"};
inline constexpr FieldRef kSpacing{Window::Mesh, "DISTADOT"};
inline constexpr FieldRef kConcreteVolume{Window::Budget, "conorc"};
inline constexpr FieldRef kSteelLength{Window::Budget, "orcaco"};
inline constexpr FieldRef kConcretePrice{Window::Budget, "PRECON"};
inline constexpr FieldRef kSteelPrice{Window::Budget, "PREACO"};

// The unit prices as typed into the budget window and read back by it.
struct UnitPrices {
    std::array<std::string, kStudyConcretes.size()> concreteText;
    std::array<double, kStudyConcretes.size()> concrete{};
    std::array<std::string, kStudyDiameters.size()> steelText;  // per metre of bar
    std::array<double, kStudyDiameters.size()> steel{};
};
UnitPrices UnitPricesOf(const StudyCriteria& criteria);

// What costing needs of a floor of nx × ny plates of L × B, whatever is cast on it.
struct FloorCosts {
    double area = 0;
    double jointLength = 0;
    double joints = 0;
    std::array<double, kStudySubBases.size()> subBase{};
};
FloorCosts FloorCostsOf(double platesX, double platesY, double length, double width,
                        const StudyCriteria& criteria);

StudyCost CostOf(const FloorCosts& floor, std::size_t subBase, double concreteUnit,
                 double concreteVolume, double steelUnit, double steelLength);

// The whole thicknesses tried over a calculated one: from its ceiling, as
// many more as the margin allows, none above the mesh window's cap.
struct Thicknesses {
    int first = 0;
    int last = -1;
    double cap = 0;
    bool Contains(int thickness) const { return !(cap < thickness); }
};
Thicknesses ThicknessesOf(double calculated, int margin);

// The spacing typed into DISTADOT for a calculated one: rounded down to the step.
struct Adopted {
    std::int64_t hundredths = 0;
    std::string text;
    double value = 0;
};
Adopted AdoptSpacing(const std::string& calculated, std::int64_t step);
bool PlaceableSpacing(const Adopted& spacing, const StudyCriteria& criteria);

// The ranking: the cost per m² of the floor covered, to R$ 0,0001/m², then
// the order of equal costs; the fields a division's alternatives share
// decide nothing between them.
using TieKey =
    std::tuple<std::int64_t, int, double, double, int, std::size_t, std::size_t, std::size_t>;
TieKey TieKeyOf(const StudyCost& cost, double area, int platesX, int platesY, double thickness,
                double spacing, std::size_t concrete, std::size_t subBase, std::size_t diameter);

// The windows, driven step by step as the buttons drive them.
class Chain {
  public:
    explicit Chain(const StudyCriteria& criteria);

    void TypeDivision(const StudySides& x, const StudySides& y);
    // DIMENSIONAR with a class and sub-base: nothing when it hands over to
    // the mesh window, else why not. Throws a Failure.
    std::optional<StudyRejection> Dimension(std::size_t concrete, std::size_t subBase);
    // CALCULAR MALHA: DISTANCIA.
    const std::string& Mesh(const std::string& thickness, std::size_t diameter);
    // ORÇAMENTO: conorc and orcaco.
    void Quantities(const std::string& thickness, const std::string& spacing);
    // TOTALIZAR ORÇAMENTO at the row's prices.
    void Budget(const UnitPrices& prices, std::size_t concrete, std::size_t diameter);

    StudyWindows& windows() { return windows_; }

  private:
    StudyWindows windows_;
};

}  // namespace calc::study_detail
