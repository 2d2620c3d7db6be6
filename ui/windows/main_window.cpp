// form1: data entry, the slab dimensioning and the design files.
#include "calc/dimensioning.h"
#include "ui/project/project_command.h"
#include "ui/windows/study_window.h"
#include "ui/windows/windows.h"

namespace ui {

namespace {

using enum Kind;

// Builds thirteen PlateRect drawings: twelve small plates in a 3-by-4 block inside Frame1 and one
// large plate inside Frame2. All share the name Shape1 and are told apart by index 0 to 12.
std::vector<Control> PlateGrid() {
    std::vector<Control> plates;
    // Three rows of four plates; neighbours overlap by 15 twips to share edges.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // For example, row 1, column 2 gives left 1440 + 1080 = 2520, top 360 + 360 = 720 and
            // index 4·1 + 2 = 6. The width 555 is 15 more than the 540 step and the height 375 is
            // 15 more than the 360 step, which makes the overlap.
            plates.push_back({.name = "Shape1",
                              .kind = PlateRect,
                              .parent = "Frame1",
                              .left = 1440 + 540 * column,
                              .top = 360 + 360 * row,
                              .width = 555,
                              .height = 375,
                              .index = 4 * row + column});
        }
    }
    // Frame2's single plate takes index 12, right after the last grid plate, since row 2, column 3
    // gives 4·2 + 3 = 11.
    plates.push_back({.name = "Shape1",
                      .kind = PlateRect,
                      .parent = "Frame2",
                      .left = 1440,
                      .top = 450,
                      .width = 1275,
                      .height = 1005,
                      .index = 12});
    return plates;
}

// Lays out form1 in twips. Frame1 holds the plate counts, Frame2 the plate sides, Frame4 the
// concrete class and load, and Frame3 the soil and sub-base. The Tab order follows tabIndex: NPY
// 2, NPX 4, B 7, L 9, FCK 12, TIPOCAREGA 14, CARGA 15, TX 19, SUBASE 22, DIMENSIONAR 23. The
// hidden fields take 24 to 32, ahead of SAIR 34 and MENSAGEM 35. LEIAME 38 and the file buttons 39
// to 41 come last, even though LEIAME sits first in its row.
WindowDesign Design() {
    // The group frames get a palette role rather than a fixed colour, so their shade comes from
    // the current palette.
    const auto workspace = QPalette::Dark;  // Qt's colour for an application workspace
    // clang-format off
    std::vector<Control> c = {
        {.name = "Image1", .kind = Picture},
        {.name = "fr", .kind = Panel, .left = 1620, .top = 90, .width = 7125, .height = 9015, .tabIndex = 33},
        {.name = "Label7", .kind = TitleBand, .parent = "fr", .text = "VARNELO", .width = 7125, .height = 555},
        {.name = "Label12", .kind = HeadingBand, .parent = "fr", .text = "ENTRADA DE DADOS", .top = 540, .width = 7125, .height = 465},
        {.name = "Frame1", .kind = GroupFrame, .parent = "fr", .text = "NUMERO DE QUADROS", .left = 90, .top = 1170, .width = 3795, .height = 2355, .backgroundRole = workspace},
        {.name = "Frame2", .kind = GroupFrame, .parent = "fr", .text = "DIMENSOES (M)", .left = 3960, .top = 1170, .width = 3075, .height = 2355, .backgroundRole = workspace},
        {.name = "Frame4", .kind = GroupFrame, .parent = "fr", .left = 90, .top = 3690, .width = 6945, .height = 1725, .backgroundRole = workspace},
        {.name = "Frame3", .kind = GroupFrame, .parent = "fr", .text = "CARACTERISTIDAS DA BASE", .left = 90, .top = 5580, .width = 6945, .height = 1185, .backgroundRole = workspace},
        {.name = "Command3", .kind = Button, .parent = "fr", .text = "LEIAME", .left = 360, .top = 7110, .width = 1635, .height = 555, .tabIndex = 38},
        {.name = "Command1", .kind = Button, .parent = "fr", .text = "DIMENSIONAR", .left = 2970, .top = 7110, .width = 1635, .height = 555, .tabIndex = 23},
        {.name = "Command2", .kind = Button, .parent = "fr", .text = "SAIR", .left = 5310, .top = 7110, .width = 1635, .height = 555, .tabIndex = 34},
        // A row of their own under the message, so that a failed design can
        // still be saved or another one opened; left 5310 is kept for the row's next button.
        {.name = "Command4", .kind = Button, .parent = "fr", .text = "ABRIR", .left = 360, .top = 8370, .width = 1635, .height = 555, .tabIndex = 39},
        {.name = "Command5", .kind = Button, .parent = "fr", .text = "SALVAR", .left = 2970, .top = 8370, .width = 1635, .height = 555, .tabIndex = 40},
        {.name = "Command6", .kind = Button, .parent = "fr", .text = "ALTERNATIVAS", .left = 5310, .top = 8370, .width = 1635, .height = 555, .tabIndex = 41},
        {.name = "MENSAGEM", .kind = MessageBox, .parent = "fr", .left = 90, .top = 7830, .width = 6945, .height = 375, .tabIndex = 35, .hidden = true, .accessibleName = "Mensagem"},

        {.name = "Label2", .kind = CellLabel, .parent = "Frame1", .text = "Y", .left = 180, .top = 1080, .width = 555, .height = 375, .centred = true},
        {.name = "NPY", .kind = NumberBox, .parent = "Frame1", .left = 720, .top = 1080, .width = 555, .height = 375, .tabIndex = 2, .maxLength = 2, .shownAs = "NUMERO DE QUADROS Y", .takesNumber = true, .accessibleName = "Número de placas em Y"},
        {.name = "Label3", .kind = CellLabel, .parent = "Frame1", .text = "X", .left = 1440, .top = 1620, .width = 555, .height = 375, .centred = true},
        {.name = "NPX", .kind = NumberBox, .parent = "Frame1", .left = 1980, .top = 1620, .width = 555, .height = 375, .tabIndex = 4, .maxLength = 2, .shownAs = "NUMERO DE QUADROS X", .takesNumber = true, .accessibleName = "Número de placas em X"},

        {.name = "Label1", .kind = CellLabel, .parent = "Frame2", .text = "Y", .left = 180, .top = 630, .width = 555, .height = 375, .centred = true},
        {.name = "B", .kind = NumberBox, .parent = "Frame2", .left = 720, .top = 630, .width = 555, .height = 375, .tabIndex = 7, .maxLength = 5, .shownAs = "DIMENSOES (M) Y", .takesNumber = true, .accessibleName = "Lado Y da placa, B (m)"},
        {.name = "Label4", .kind = CellLabel, .parent = "Frame2", .text = "X", .left = 1440, .top = 1620, .width = 555, .height = 375, .centred = true},
        {.name = "L", .kind = NumberBox, .parent = "Frame2", .left = 1980, .top = 1620, .width = 555, .height = 375, .tabIndex = 9, .maxLength = 5, .shownAs = "DIMENSOES (M) X", .takesNumber = true, .accessibleName = "Lado X da placa, L (m)"},

        {.name = "Label5", .kind = CellLabel, .parent = "Frame4", .text = "CONCRETO", .left = 270, .top = 360, .width = 1275, .height = 375},
        {.name = "FCK", .kind = ChoiceList, .parent = "Frame4", .left = 1530, .top = 360, .width = 1905, .height = 360, .tabIndex = 12, .items = {"20Mpa", "25Mpa"},
         .shownAs = "CONCRETO", .accessibleName = "Classe do concreto"},
        {.name = "Label10", .kind = CellLabel, .parent = "Frame4", .text = "CARREGAMENTO", .left = 270, .top = 900, .width = 1905, .height = 375},
        {.name = "TIPOCAREGA", .kind = ChoiceList, .parent = "Frame4", .left = 2160, .top = 900, .width = 2625, .height = 360, .tabIndex = 14, .items = {"CONCENTRADA (EIXO)", "DISTRIBUIDA (M2)"},
         .shownAs = "CARREGAMENTO", .accessibleName = "Tipo de carregamento"},
        {.name = "CARGA", .kind = NumberBox, .parent = "Frame4", .left = 4950, .top = 900, .width = 1185, .height = 375, .tabIndex = 15, .shownAs = "CARREGAMENTO (TON)", .takesNumber = true, .accessibleName = "Carga (t)"},
        {.name = "Label11", .kind = CellLabel, .parent = "Frame4", .text = "TON", .left = 6120, .top = 900, .width = 555, .height = 375, .centred = true},

        {.name = "Label9", .kind = CellLabel, .parent = "Frame3", .text = "RESISTENCIA SOLO", .left = 180, .top = 360, .width = 1995, .height = 375},
        {.name = "TX", .kind = NumberBox, .parent = "Frame3", .left = 2160, .top = 360, .width = 555, .height = 375, .tabIndex = 19, .shownAs = "RESISTENCIA SOLO", .takesNumber = true, .accessibleName = "Resistência do solo (kg/cm²)"},
        {.name = "Label6", .kind = CellLabel, .parent = "Frame3", .text = "Kg/cm2", .left = 2700, .top = 360, .width = 825, .height = 375},
        {.name = "Label8", .kind = CellLabel, .parent = "Frame3", .text = "SUB-BASE (cm)", .left = 3600, .top = 360, .width = 1635, .height = 375},
        {.name = "SUBASE", .kind = ChoiceList, .parent = "Frame3", .left = 5220, .top = 360, .width = 1455, .height = 360, .tabIndex = 22, .items = {"7.5", "10.0", "12.5"},
         .shownAs = "SUB-BASE (cm)", .takesNumber = true, .accessibleName = "Espessura da sub-base (cm)"},

        // Working storage of the slab dimensioning; never shown.
        {.name = "COEFTX", .kind = HiddenField, .text = "COEFTX", .tabIndex = 24},
        {.name = "COEFL", .kind = HiddenField, .text = "COEFL", .tabIndex = 25},
        {.name = "COEFB", .kind = HiddenField, .text = "COEFB", .tabIndex = 26},
        {.name = "COEFP", .kind = HiddenField, .text = "COEFP", .tabIndex = 27},
        {.name = "COEFTX2", .kind = HiddenField, .text = "COEFTX2", .tabIndex = 28},
        {.name = "TOTAL", .kind = HiddenField, .text = "TOTAL", .tabIndex = 29},
        {.name = "AREAFERRO", .kind = HiddenField, .text = "AREAFERRO", .tabIndex = 30},
        {.name = "TXRESIST", .kind = HiddenField, .tabIndex = 31},
        {.name = "DMAX", .kind = HiddenField, .text = "DMAX", .tabIndex = 32},
    };
    // clang-format on
    for (Control& plate : PlateGrid()) c.push_back(std::move(plate));
    // This panel is 9015 twips tall, against 8385 on form2 and form3, to make room for the extra
    // button row, so the inside size is larger too. Unlike those forms, it asks for no repaint
    // after placing.
    return {.name = "form1",
            .insideWidth = 10800,
            .insideHeight = 9225,
            .maximized = true,
            .centredOverMain = false,
            .panel = "fr",
            .leftDivisor = 1.8,
            .topDivisor = 1.9,
            .repaintAfterPlacing = false,
            .firstFocus = "NPY",
            .controls = std::move(c)};
}

// Wires form1's buttons. The calculations and window changes go through windows.Run, and the
// design-file commands receive the form itself.
void Wire(Form& form, WindowManager& windows) {
    // DIMENSIONAR hands calc::DimensionSlab to windows.Run, which calls it with the calc::Windows.
    OnClick(form, "Command1", [&windows] { windows.Run(calc::DimensionSlab); });
    OnClick(form, "Command2", [&windows, &form] { QuitProgram(windows, form); });
    // LEIAME opens the readme window and then switches off input to form1, both within a single
    // windows.Run call.
    OnClick(form, "Command3", [&windows] {
        windows.Run([&windows](calc::Windows&) {
            windows.Open(calc::Window::Readme);
            windows.SetInputAccepted(calc::Window::Main, false);
        });
    });
    // ABRIR and SALVAR pass form1 along with the manager. The Ctrl+O and Ctrl+S keys named in the
    // tooltips are not bound by these two calls.
    OnClick(form, "Command4", [&windows, &form] { OpenProject(windows, form); });
    OnClick(form, "Command5", [&windows, &form] { SaveProject(windows, form); });
    form.control("Command4")->setToolTip(QStringLiteral("Abrir um projeto (Ctrl+O)"));
    form.control("Command5")->setToolTip(QStringLiteral("Salvar o projeto (Ctrl+S)"));
    // ALTERNATIVAS opens the study and tells it the main window is the one it came from.
    // QString::arg puts kStudyKeyName in place of %1 in the tooltip, and AddStudyShortcut adds a
    // keyboard route to the same study.
    OnClick(form, "Command6", [&windows] { OpenStudy(windows, calc::Window::Main); });
    form.control("Command6")->setToolTip(
        QStringLiteral("Estudo de alternativas: o piso mais econômico (%1)").arg(kStudyKeyName));
    AddStudyShortcut(form, windows);
    AddProjectShortcuts(form, windows);
}

// The close box receives only the manager, so it fetches form1 through windows.Load and then quits
// exactly as SAIR does.
void CloseBox(WindowManager& windows) { QuitProgram(windows, windows.Load(calc::Window::Main)); }

}  // namespace

// Design runs only on the first call, and the definition is a static shared by every caller.
// Unlike form2 and form3, whose close box goes back, form1's close box quits the program.
const WindowDefinition& MainWindow() {
    static const WindowDesign design = Design();
    static const WindowDefinition definition{calc::Window::Main, design, Wire, CloseBox, nullptr};
    return definition;
}

}  // namespace ui
