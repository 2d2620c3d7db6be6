// The cross-section of a 1,00 m strip of the slab: what it shows and its
// drawing on a sheet.
#pragma once

#include <string>
#include <vector>

#include "calc/drawing/drawing.h"
#include "calc/drawing/sheet.h"

namespace calc::drawing_detail {

// The layers, the mesh and the bars the section shows, and their labels.
void DescribeSection(SectionGeometry& section, const DrawingInputs& in);

// Lays out the section at the top of `frame`; returns its notes, and in
// `bottom` where the drawing ends.
std::vector<std::string> LayOutSection(Sheet& sheet, SectionGeometry& section,
                                       const DrawingInputs& in, const Box& frame, double& bottom);

}  // namespace calc::drawing_detail
