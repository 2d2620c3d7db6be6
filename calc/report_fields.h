// The fields the memorial reads, each read once, with the figure each one
// prints in: a typed value as typed, a shown one as shown, a working value
// with as few decimals as let every formula that uses it be redone from
// what it prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/dimensioning.h"
#include "calc/report.h"
#include "calc/report_rows.h"
#include "calc/window.h"

namespace calc::report_parts {

using report_rows::Reading;
using report_rows::Text;

struct Fields {
    Reading platesX, platesY, length, width, concrete, loadType, load, soil, subBase;
    Reading soilCoef, lengthCoef, widthCoef, loadCoef, subBaseCoef, thickness, steel, soilRatio,
        maxSide;
    Reading shownThickness, advice, adoptedThickness, diameter, barArea, spacing, adoptedSpacing,
        barsPerMetre;
    Reading volume, steelLength, concretePrice, steelPrice, total;
    // The thickness as the dimensioning summed it, before any adjustment.
    Reading before;
    // Bars the steel asks for across a metre, from the printed figures.
    Reading bars;
    const LoadType* type = nullptr;  // none when TIPOCAREGA names no load type
};

Fields ReadFields(Windows& windows);

std::optional<double> PlateCount(const Fields& f);

// The thickness adjustments the dimensioning applies to this design.
bool ThinSubBase(const Fields& f);
bool ThickSubBase(const Fields& f);
bool StrongConcrete(const Fields& f);

// Whether the floor takes a double mesh; none while TX is no number.
std::optional<bool> DoubleMesh(const Fields& f);

// The section builders, in the memorial's order.
ReportSection Dimensioning(const Fields& f);
ReportSection Mesh(const Fields& f);
ReportSection Quantities(const Fields& f);
ReportSection Budget(const Fields& f, bool studyAnnex);

}  // namespace calc::report_parts
