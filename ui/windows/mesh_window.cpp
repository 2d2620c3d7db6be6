// form2: adopted thickness, bar diameter and spacing.
#include "calc/mesh.h"
#include "calc/quantities.h"
#include "ui/project/project_command.h"
#include "ui/windows/windows.h"

namespace ui {

namespace {

using enum Kind;

// Lays out form2 in twips. Frame2 shows the computed thickness HCALC beside the adopted HADOT.
// Frame3 picks the bar diameter and shows the computed spacing DISTANCIA beside the adopted
// DISTADOT. The display-only boxes HCALC and DISTANCIA are shown but not typed into. Tab runs from
// HADOT 5 through DIAMETRO 8, CALCULAR MALHA 9 and DISTADOT 14, then ORÇAMENTO 19 before VOLTA 20.
// AREABITOLA and N are hidden fields numbered after the panel.
WindowDesign Design() {
    // clang-format off
    std::vector<Control> c = {
        {.name = "Image1", .kind = Picture},
        {.name = "fr", .kind = Panel, .left = 2520, .top = 90, .width = 7125, .height = 8385, .tabIndex = 21},
        {.name = "Label1", .kind = TitleBand, .parent = "fr", .text = "VARNELO", .width = 7125, .height = 555},
        {.name = "Label3", .kind = HeadingBand, .parent = "fr", .text = "CÁLCULO", .top = 540, .width = 7125, .height = 375},
        {.name = "Frame2", .kind = GroupFrame, .parent = "fr", .text = "ALTURA DO PISO", .left = 1620, .top = 1170, .width = 3795, .height = 1365},
        {.name = "Frame3", .kind = GroupFrame, .parent = "fr", .text = "ESPAÇAMENTO DAS BARRAS", .left = 1620, .top = 2790, .width = 3795, .height = 2445},
        {.name = "MENSAGEM", .kind = AdviceLabel, .parent = "fr", .text = "Label3", .left = 270, .top = 5400, .width = 6675, .height = 375, .accessibleName = "Tipo de malha"},
        {.name = "Label13", .kind = NoteLabel, .parent = "fr", .text = "A sub-base será em concreto magro com consumo de cimento de 150Kg/m3.", .left = 810, .top = 5850, .width = 5865, .height = 495},
        {.name = "Label14", .kind = NoteLabel, .parent = "fr", .text = "Verificar barras de transferencia e juntas de dilatação.", .left = 810, .top = 6300, .width = 5865, .height = 315},
        {.name = "Label2", .kind = NoteLabel, .parent = "fr", .text = "Malha simples deverá ser posicionada a 1/3 H da superfície e no caso de malha " "dupla, a malha inferior será posicionada a 3 cm da base.", .left = 810, .top = 6570, .width = 5865, .height = 765},
        {.name = "Command1", .kind = Button, .parent = "fr", .text = "VOLTA", .left = 1440, .top = 7560, .width = 1275, .height = 465, .tabIndex = 20},
        {.name = "Command2", .kind = Button, .parent = "fr", .text = "ORÇAMENTO", .left = 4500, .top = 7560, .width = 1275, .height = 465, .tabIndex = 19},

        {.name = "Label8", .kind = CellLabel, .parent = "Frame2", .text = "CALCULADA", .left = 450, .top = 360, .width = 1365, .height = 285},
        {.name = "HCALC", .kind = NumberBox, .parent = "Frame2", .left = 1800, .top = 360, .width = 915, .height = 285, .tabIndex = 2, .points = 8.25, .displayOnly = true, .backgroundRole = QPalette::ToolTipBase, .shownAs = "ALTURA DO PISO CALCULADA", .accessibleName = "Espessura calculada (cm)"},
        {.name = "Label11", .kind = CellLabel, .parent = "Frame2", .text = "cm", .left = 2700, .top = 360, .width = 465, .height = 285, .centred = true},
        {.name = "Label9", .kind = CellLabel, .parent = "Frame2", .text = "A ADOTAR", .left = 450, .top = 810, .width = 1185, .height = 285},
        {.name = "HADOT", .kind = NumberBox, .parent = "Frame2", .left = 1620, .top = 810, .width = 825, .height = 285, .tabIndex = 5, .points = 8.25, .shownAs = "ALTURA DO PISO A ADOTAR", .takesNumber = true, .accessibleName = "Espessura a adotar (cm)"},
        {.name = "Label12", .kind = CellLabel, .parent = "Frame2", .text = "cm", .left = 2430, .top = 810, .width = 375, .height = 285, .centred = true},

        {.name = "DIAMETRO", .kind = ChoiceList, .parent = "Frame3", .text = "DIAMETRO", .left = 990, .top = 360, .width = 1815, .height = 360, .tabIndex = 8, .items = {"4,2", "4,5", "5,0", "5,6", "6,0", "8,0"},
         .shownAs = "DIAMETRO", .takesNumber = true, .accessibleName = "Diâmetro da barra (mm)"},
        {.name = "CALBIT", .kind = Button, .parent = "Frame3", .text = "CALCULAR MALHA", .left = 900, .top = 900, .width = 2085, .height = 465, .tabIndex = 9},
        {.name = "Label4", .kind = CellLabel, .parent = "Frame3", .text = "MALHA CALCULADA", .left = 360, .top = 1530, .width = 1995, .height = 285},
        {.name = "DISTANCIA", .kind = NumberBox, .parent = "Frame3", .left = 2340, .top = 1530, .width = 735, .height = 285, .tabIndex = 11, .points = 8.25, .displayOnly = true, .shownAs = "MALHA CALCULADA", .accessibleName = "Espaçamento calculado (cm)"},
        {.name = "Label10", .kind = CellLabel, .parent = "Frame3", .text = "cm", .left = 3060, .top = 1530, .width = 465, .height = 285, .centred = true},
        {.name = "Label15", .kind = CellLabel, .parent = "Frame3", .text = "MALHA A ADOTAR", .left = 360, .top = 1980, .width = 2025, .height = 285},
        {.name = "DISTADOT", .kind = NumberBox, .parent = "Frame3", .left = 2340, .top = 1980, .width = 735, .height = 285, .tabIndex = 14, .shownAs = "MALHA A ADOTAR", .takesNumber = true, .accessibleName = "Espaçamento a adotar (cm)"},
        {.name = "Label16", .kind = CellLabel, .parent = "Frame3", .text = "cm", .left = 3060, .top = 1980, .width = 465, .height = 285, .centred = true},

        // Working storage of the mesh and quantity calculations; never shown.
        {.name = "AREABITOLA", .kind = HiddenField, .text = "AREABITOLA", .tabIndex = 22},
        {.name = "N", .kind = HiddenField, .text = "N", .tabIndex = 23},
    };
    // clang-format on
    return {.name = "form2",
            .insideWidth = 9330,
            .insideHeight = 8775,
            .maximized = true,
            .centredOverMain = false,
            .panel = "fr",
            .leftDivisor = 1.5,
            .topDivisor = 2,
            .repaintAfterPlacing = true,
            .firstFocus = "HADOT",
            .controls = std::move(c)};
}

// Back to the main window; the mesh window starts afresh next time.
void Back(WindowManager& windows) {
    // Inside one windows.Run call, the main window is opened first and the mesh window is then
    // closed, not hidden as the budget window's Back does.
    windows.Run([&windows](calc::Windows&) {
        windows.Open(calc::Window::Main);
        windows.Close(calc::Window::Mesh);
    });
}

void Wire(Form& form, WindowManager& windows) {
    // CALCULAR MALHA hands calc::CalculateMesh to windows.Run, which calls it with the
    // calc::Windows.
    OnClick(form, "CALBIT", [&windows] { windows.Run(calc::CalculateMesh); });
    // ORÇAMENTO runs calc::ComputeQuantities only. The budget total is computed later, by
    // TOTALIZAR on form3.
    OnClick(form, "Command2", [&windows] { windows.Run(calc::ComputeQuantities); });
    OnClick(form, "Command1", [&windows] { Back(windows); });
    // The design-file shortcuts are added to form2 as well, even though this form has no ABRIR or
    // SALVAR button.
    AddProjectShortcuts(form, windows);
}

}  // namespace

// Design runs only on the first call, and both objects are statics shared by every caller. Back
// fills the slot where form1 puts its CloseBox, so closing form2's window returns to form1, as
// VOLTA does.
const WindowDefinition& MeshWindow() {
    static const WindowDesign design = Design();
    static const WindowDefinition definition{calc::Window::Mesh, design, Wire, Back, nullptr};
    return definition;
}

}  // namespace ui
