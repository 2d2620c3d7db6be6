/*
 * Supplies the steps both searches share: a Chain that types an alternative's texts into its
 * StudyWindows and runs the windows' own dimensioning, mesh, quantity and budget calculations,
 * plus the arithmetic that turns their results into prices, floor costs, thickness ranges, adopted
 * spacings and comparison keys. A Chain is built with the load texts, then each division is typed,
 * then Dimension, Mesh and Quantities run in that order, each reading what the previous step left
 * in the windows. Prices are formatted to text and parsed back, so each cost uses the number that
 * typing that text would give.
 */
#include "calc/study/study_chain.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/quantities.h"

namespace calc::study_detail {

namespace {

// The limit messages as the dimensioning shows them.
struct LimitMessage {
    std::string_view text;
    StudyRejection rejection;
};
// Dimension compares the window's message exactly against each entry, in this order.
constexpr LimitMessage kLimitMessages[] = {
    {slab::kLoadMessage, StudyRejection::Load},
    {slab::kSideMessage, StudyRejection::PlateSize},
    {slab::kSoilMessage, StudyRejection::Soil},
};

// Far beyond any thickness a dimensioning hands over; keeps the conversion defined.
constexpr double kThicknessBound = 10'000;

}  // namespace

// Each price is stored both as the text Budget types and as that text parsed back, so costs use
// exactly what the windows would.
UnitPrices UnitPricesOf(const StudyCriteria& criteria) {
    UnitPrices prices;
    for (std::size_t k = 0; k < kStudyConcretes.size(); ++k) {
        prices.concreteText[k] = PlainNumberText(criteria.concretePrice[k]);
        prices.concrete[k] = TextToNumber(prices.concreteText[k]);
    }
    for (std::size_t k = 0; k < kStudyDiameters.size(); ++k) {
        // The steel price per metre of bar is the criteria's steelPrice times the mass per metre
        // of diameter k.
        prices.steelText[k] = PlainNumberText(Multiply(criteria.steelPrice, MassPerMetre(k)));
        prices.steel[k] = TextToNumber(prices.steelText[k]);
    }
    return prices;
}

FloorCosts FloorCostsOf(double platesX, double platesY, double length, double width,
                        const StudyCriteria& criteria) {
    FloorCosts floor;
    // Example: nx 3, ny 2, L 4, B 5 give an area of 120 and joints of 2 × 2 × 5 + 1 × 3 × 4 = 32
    // m, the interior lines in each direction.
    floor.area = Multiply(Multiply(Multiply(platesX, length), platesY), width);
    floor.jointLength = Add(Multiply(Multiply(Subtract(platesX, 1), platesY), width),
                            Multiply(Multiply(Subtract(platesY, 1), platesX), length));
    floor.joints = Multiply(floor.jointLength, criteria.jointPrice);
    for (std::size_t k = 0; k < kStudySubBases.size(); ++k) {
        // The depth read from the item's text is divided by 100 before the area times it is
        // priced.
        const double depth = SubBaseNumber(kStudySubBases[k].item);
        floor.subBase[k] =
            Multiply(Divide(Multiply(floor.area, depth), 100), criteria.subBasePrice);
    }
    return floor;
}

StudyCost CostOf(const FloorCosts& floor, std::size_t subBase, double concreteUnit,
                 double concreteVolume, double steelUnit, double steelLength) {
    StudyCost cost;
    cost.concrete = Multiply(concreteUnit, concreteVolume);
    cost.steel = Multiply(steelUnit, steelLength);
    cost.joints = floor.joints;
    cost.subBase = floor.subBase[subBase];
    // Summed in StudyCost's field order, so both searches and the screen design total alike.
    cost.total = Add(Add(Add(cost.concrete, cost.steel), cost.joints), cost.subBase);
    return cost;
}

Thicknesses ThicknessesOf(double calculated, int margin) {
    Thicknesses range;
    // Example: a calculated 14.3 with a margin of 2 gives thicknesses 15 to 17; the clamp keeps
    // the conversion to int defined.
    range.first =
        static_cast<int>(std::ceil(std::clamp(calculated, -kThicknessBound, kThicknessBound)));
    range.last = range.first + margin;
    range.cap = Multiply(mesh::kMaxThicknessFactor, calculated);
    return range;
}

Adopted AdoptSpacing(const std::string& calculated, std::int64_t step) {
    // DISTANCIA holds at most two decimals: its hundredths are exact.
    const double shown = std::clamp(TextToNumber(calculated), -1e12, 1e12);
    const std::int64_t hundredths = std::llround(shown * 100);
    Adopted adopted;
    // Rounds down to a multiple of step hundredths: 23.47 with step 50 gives 2347, then 2300, then
    // text "23"; since division truncates toward zero, −2347 first becomes −2300 and the next line
    // takes it to −2350.
    adopted.hundredths = hundredths / step * step;
    if (adopted.hundredths > hundredths) adopted.hundredths -= step;  // negative: still down
    adopted.text = PlainNumberText(static_cast<double>(adopted.hundredths) / 100);
    adopted.value = TextToNumber(adopted.text);
    return adopted;
}

bool PlaceableSpacing(const Adopted& spacing, const StudyCriteria& criteria) {
    return spacing.value > 0 && spacing.value >= criteria.minSpacing;
}

// Fields compare in order. Example: a total of 15 000 over 120 m² is 125 per m², key 1 250 000;
// spacing is negated so the larger spacing ranks first.
TieKey TieKeyOf(const StudyCost& cost, double area, int platesX, int platesY, double thickness,
                double spacing, std::size_t concrete, std::size_t subBase, std::size_t diameter) {
    // Divisions rounded to the centimetre cover a little more or less than
    // the floor: their totals are not comparable, their costs per m² are.
    return {std::llround(cost.total / area * 10'000),
            platesX * platesY,
            thickness,
            -spacing,
            platesX,
            concrete,
            subBase,
            diameter};
}

// Only the load fields are typed here; they stay for every alternative the Chain runs.
Chain::Chain(const StudyCriteria& criteria) {
    windows_.Type(kLoadType, criteria.load.loadType);
    windows_.Type(kLoad, criteria.load.load);
    windows_.Type(kSoil, criteria.load.soil);
}

void Chain::TypeDivision(const StudySides& x, const StudySides& y) {
    windows_.Type(kPlatesX, IntegerText(static_cast<std::int16_t>(x.plates)));
    windows_.Type(kPlatesY, IntegerText(static_cast<std::int16_t>(y.plates)));
    windows_.Type(kLength, x.text);
    windows_.Type(kWidth, y.text);
}

std::optional<StudyRejection> Chain::Dimension(std::size_t concrete, std::size_t subBase) {
    windows_.Type(kConcrete, kStudyConcretes[concrete].item);
    windows_.Type(kSubBase, kStudySubBases[subBase].item);
    windows_.StartDimensioning();
    DimensionSlab(windows_);
    // A dimensioning that passes opens the mesh window; otherwise its message gives the reason.
    if (windows_.MeshOpened()) return std::nullopt;
    for (const LimitMessage& limit : kLimitMessages) {
        if (windows_.Message() == limit.text) return limit.rejection;
    }
    // Ended without a message: a floor too thick for any plate side to be
    // limited, which no crew would cast.
    return StudyRejection::Failure;
}

// Returns the window's own text, which the next write replaces; callers copy it or compare it at
// once.
const std::string& Chain::Mesh(const std::string& thickness, std::size_t diameter) {
    windows_.Type(kThickness, thickness);
    windows_.Type(kDiameter, kStudyDiameters[diameter].item);
    CalculateMesh(windows_);
    return windows_.Text(kCalculatedSpacing);
}

// Types both texts every time, since another alternative may have left different ones.
void Chain::Quantities(const std::string& thickness, const std::string& spacing) {
    windows_.Type(kThickness, thickness);
    windows_.Type(kSpacing, spacing);
    ComputeQuantities(windows_);
}

// Types the price texts for the given class and bar before totalling, so the budget uses this
// alternative's prices.
void Chain::Budget(const UnitPrices& prices, std::size_t concrete, std::size_t diameter) {
    windows_.Type(kConcretePrice, prices.concreteText[concrete]);
    windows_.Type(kSteelPrice, prices.steelText[diameter]);
    TotalBudget(windows_);
}

}  // namespace calc::study_detail
