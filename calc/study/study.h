// The alternatives study: every plate division, concrete class, sub-base,
// thickness and bar the criteria allow, each evaluated by the windows' own
// calculations as if typed into them, costed, and the cheapest per division
// kept.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/study/study_inputs.h"

namespace calc {

// Why an alternative fails, in the order the summary lists them.
enum class StudyRejection {
    Load,       // the dimensioning's load limit
    PlateSize,  // its plate-dimension limit
    Soil,       // its soil check
    Spacing,    // the adopted spacing below the least a crew places
    Failure,    // a calculation failure, or a dimensioning that ended without a design
};
inline constexpr std::size_t kStudyRejectionCount = 5;

struct StudyCounts {
    std::uint64_t tried = 0;
    std::uint64_t passed = 0;
    std::array<std::uint64_t, kStudyRejectionCount> rejected{};
    friend bool operator==(const StudyCounts&, const StudyCounts&) = default;
};

// R$; unrounded, each as its own product. The total is their sum, in this order.
struct StudyCost {
    double concrete = 0;
    double steel = 0;
    double joints = 0;
    double subBase = 0;
    double total = 0;
    friend bool operator==(const StudyCost&, const StudyCost&) = default;
};

// One floor as the windows hold it once designed, with its cost.
struct StudyRow {
    int platesX = 0;                  // NPX
    int platesY = 0;                  // NPY
    std::string length;               // L
    std::string width;                // B
    std::size_t concrete = 0;         // index into kStudyConcretes
    std::size_t subBase = 0;          // into kStudySubBases
    std::size_t diameter = 0;         // into kStudyDiameters
    std::string calculatedThickness;  // HCALC
    std::string thickness;            // HADOT
    std::string calculatedSpacing;    // DISTANCIA
    std::string spacing;              // DISTADOT
    std::string concreteVolume;       // conorc, m³
    std::string steelLength;          // orcaco, m
    double jointLength = 0;           // m of sawn joints
    double area = 0;                  // m², nx × L × ny × B
    StudyCost cost;
    friend bool operator==(const StudyRow&, const StudyRow&) = default;
};

// Cheaper per m² of the floor it covers (total ÷ area, to R$ 0,0001/m²);
// then fewer plates, thinner floor, larger spacing, smaller nx, then the
// lists' order.
bool CheaperRow(const StudyRow& a, const StudyRow& b);

struct StudyResult {
    bool cancelled = false;
    StudyCounts counts;
    // Each division's cheapest passing alternative, cheapest per m² first.
    std::vector<StudyRow> rows;
};

// Called with the fraction done, about a hundred times in a study.
using StudyProgress = std::function<void(double fraction)>;

// Runs the study, sharing between alternatives the calculations whose
// inputs they share. Setting `cancel` stops it within a few milliseconds,
// with a result marked cancelled. A Failure inside an alternative rejects it.
StudyResult RunStudy(const StudyCriteria& criteria, const std::atomic<bool>& cancel,
                     const StudyProgress& progress = {});

// The same study with every alternative taken through the whole chain, from
// DIMENSIONAR to TOTALIZAR ORÇAMENTO, on its own: the reference the shared
// work is checked against.
StudyResult RunStudyOneByOne(const StudyCriteria& criteria, const std::atomic<bool>& cancel,
                             const StudyProgress& progress = {});

// The design on the windows, as their texts stand.
struct StudyScreenTexts {
    std::string platesX, platesY, length, width;  // NPX, NPY, L, B
    std::string concrete, subBase;                // FCK, SUBASE
    StudyLoadTexts load;                          // TIPOCAREGA, CARGA, TX
    std::string calculatedThickness, thickness;   // HCALC, HADOT
    std::string diameter;                         // DIAMETRO
    std::string calculatedSpacing, spacing;       // DISTANCIA, DISTADOT
    std::string concreteVolume, steelLength;      // conorc, orcaco
};

// The design on screen costed by the study's rule and prices, when it has
// been dimensioned, meshed and budgeted as its texts now stand (running the
// chain again gives the texts shown), its lists hold their items and it
// passes the study's checks; nothing otherwise.
std::optional<StudyRow> EvaluateScreenDesign(const StudyScreenTexts& screen,
                                             const StudyCriteria& criteria);

// What APLICAR types into the windows for a row.
struct StudyApplyTexts {
    std::string platesX, platesY, length, width, concrete, subBase;  // main window
    std::string thickness, diameter, spacing;                        // mesh window
    std::string concretePrice, steelPrice;                           // PRECON, PREACO
};
StudyApplyTexts ApplyTexts(const StudyRow& row, const StudyCriteria& criteria);

}  // namespace calc
