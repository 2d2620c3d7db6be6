// Slab dimensioning, started by the main window's "DIMENSIONAR".
#pragma once

#include <optional>
#include <string_view>

#include "calc/window.h"

namespace calc {

// The constants of the dimensioning that depend on the load type.
struct LoadType {
    std::string_view name;  // the TIPOCAREGA item
    double loadLimit;
    double soilMultiplier;
    double loadMultiplier;
    // Steel: (CARGA x steelFactor) ^ steelExponent + 50 [+ CARGA x steelLinearFactor].
    double steelFactor;
    double steelExponent;
    std::optional<double> steelLinearFactor;
    // The soil bears half of an axle load, all of a distributed one.
    double loadShareDivisor;
};

inline constexpr LoadType kAxleLoad{"CONCENTRADA (EIXO)", 14, 2, 5, 40, 0.8, 7, 2};
inline constexpr LoadType kDistributedLoad{"DISTRIBUIDA (M2)", 10, 2.5, 4.5, 15, 1.11,
                                           std::nullopt,       1};

// The constants common to both load types, shared with the report that
// restates the formulas.
namespace slab {
inline constexpr double kSoilStep = 0.1;       // COEFTX = (1 - TX x kSoilStep) x multiplier
inline constexpr double kSideFactor = 0.08;    // COEFL, COEFB
inline constexpr double kLoadFactor = 0.35;    // COEFP = CARGA / 2 x kLoadFactor x multiplier
inline constexpr double kBaseThickness = 6;    // added to the coefficients
inline constexpr double kSteelBase = 50;       // added to the steel power term
inline constexpr double kMaxSideFactor = 0.8;  // DMAX = TOTAL x kMaxSideFactor
inline constexpr double kThinSubBase = 7.5;    // adds kSubBaseStep to the thickness
inline constexpr double kThickSubBase = 12.5;  // takes kSubBaseStep from it
inline constexpr double kSubBaseStep = 1;
inline constexpr std::string_view kStrongConcrete = "25Mpa";
inline constexpr double kStrongConcreteFactor = 0.95;
inline constexpr double kMinSoilRatio = 1;  // TXRESIST below it: the soil does not bear
inline constexpr double kDoubleMeshSoil = 2.0;
// The limit messages, which the alternatives study also reads to class a rejection.
inline constexpr std::string_view kLoadMessage = "CARGA DAS PLACAS EXAGERADAS! DIMINUA AS CARGAS";
inline constexpr std::string_view kSideMessage =
    "DIMENSOES DAS PLACAS EXAGERADAS! DIMINUA AS DIMENSÕES";
inline constexpr std::string_view kSoilMessage = "SOLO NAO RESISTE, REVER CAREGAMENTO OU SOLO";
}  // namespace slab

// Below this soil resistance the floor needs a double mesh. The advice shown
// after dimensioning and the steel priced in the budget must agree on it.
constexpr bool NeedsDoubleMesh(double soilResistance) {
    return soilResistance < slab::kDoubleMeshSoil;
}

// Computes thickness, steel and the admissible plate side from the main
// window's inputs, checks the limits and, when they pass, hands over to the
// mesh window. Throws a Failure at the first field or step that fails.
void DimensionSlab(Windows& windows);

}  // namespace calc
