// A design typed into the recording fake and run through the calculations
// as a user runs them, to the totalled budget; the axle-load example unless
// told otherwise.
#pragma once

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/quantities.h"

namespace calc_test {

struct ChainDesign {
    const char *platesX = "2", *platesY = "3", *length = "5", *width = "4";
    const char* loadType = "CONCENTRADA (EIXO)";
    const char* load = "6";
    const char* soil = "4";
    const char* thickness = "12";
    const char* diameter = "5,0";
    const char* spacing = "15";
};

inline void RunDesign(FakeWindows& windows, const ChainDesign& design) {
    windows.Set("form1.NPX", design.platesX);
    windows.Set("form1.NPY", design.platesY);
    windows.Set("form1.L", design.length);
    windows.Set("form1.B", design.width);
    windows.Set("form1.FCK", "20Mpa");
    windows.Set("form1.TIPOCAREGA", design.loadType);
    windows.Set("form1.CARGA", design.load);
    windows.Set("form1.TX", design.soil);
    windows.Set("form1.SUBASE", "10.0");
    calc::DimensionSlab(windows);
    windows.Set("form2.HADOT", design.thickness);
    windows.Set("form2.DIAMETRO", design.diameter);
    calc::CalculateMesh(windows);
    windows.Set("form2.DISTADOT", design.spacing);
    calc::ComputeQuantities(windows);
    windows.Set("form3.PRECON", "250");
    windows.Set("form3.PREACO", "1,5");
    calc::TotalBudget(windows);
}

}  // namespace calc_test
