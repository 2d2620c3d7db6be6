// form3: quantities, unit prices, the budget total and the memorial de cálculo.
#include <QAbstractButton>
#include <QShortcut>

#include "calc/budget.h"
#include "ui/project/project_command.h"
#include "ui/report/report_command.h"
#include "ui/windows/windows.h"

namespace ui {

namespace {

using enum Kind;

// Lays out form3 in twips. Frame2 pairs each computed quantity (conorc, orcaco) with a typed unit
// price (PRECON, PREACO) and holds the total button and ORCTOT. The tabIndex values give the Tab
// order: PRECON 5, PREACO 7, TOTALIZAR 8, ORCTOT 9, then VOLTAR 16 and SAIR 17. Command4 has no
// tabIndex, in keeping with its comment. ORCTOT's fixed pale yellow background sets the total
// apart.
WindowDesign Design() {
    // clang-format off
    std::vector<Control> c = {
        {.name = "Image1", .kind = Picture},
        {.name = "Frame1", .kind = Panel, .left = 2430, .top = 180, .width = 7125, .height = 8385, .tabIndex = 0, .bordered = true},
        {.name = "Label7", .kind = TitleBand, .parent = "Frame1", .text = "VARNELO", .width = 7125, .height = 555},
        {.name = "Label8", .kind = HeadingBand, .parent = "Frame1", .text = "ORÇAMENTO", .top = 540, .width = 7125, .height = 465},
        {.name = "Frame2", .kind = GroupFrame, .parent = "Frame1", .left = 450, .top = 1710, .width = 6135, .height = 3345},
        {.name = "Command3", .kind = Button, .parent = "Frame1", .text = "VOLTAR", .left = 2160, .top = 6030, .width = 1275, .height = 555, .tabIndex = 16},
        {.name = "Command2", .kind = Button, .parent = "Frame1", .text = "SAIR", .left = 3780, .top = 6030, .width = 1275, .height = 555, .tabIndex = 17},
        // Never takes the focus, so the designed Tab order stays; Ctrl+P stands for it.
        {.name = "Command4", .kind = Button, .parent = "Frame1", .text = "RELATÓRIO", .left = 2970, .top = 6780, .width = 1275, .height = 555},

        {.name = "Label1", .kind = CellLabel, .parent = "Frame2", .text = "CONCRETO(M3)", .left = 450, .top = 810, .width = 1725, .height = 285},
        {.name = "conorc", .kind = NumberBox, .parent = "Frame2", .left = 2160, .top = 810, .width = 1035, .height = 285, .tabIndex = 6, .points = 8.25, .displayOnly = true, .shownAs = "CONCRETO(M3)", .accessibleName = "Volume de concreto (m³)"},
        {.name = "Label2", .kind = CellLabel, .parent = "Frame2", .text = "PREÇO (R$)", .left = 3330, .top = 810, .width = 1185, .height = 285},
        {.name = "PRECON", .kind = NumberBox, .parent = "Frame2", .left = 4500, .top = 810, .width = 645, .height = 285, .tabIndex = 5, .points = 8.25, .shownAs = "PREÇO (R$) do concreto, por M3", .takesNumber = true, .accessibleName = "Preço do concreto (R$/m³)"},
        {.name = "Label3", .kind = CellLabel, .parent = "Frame2", .text = "M3", .left = 5130, .top = 810, .width = 375, .height = 285, .centred = true},
        {.name = "Label5", .kind = CellLabel, .parent = "Frame2", .text = "AÇO (M)", .left = 450, .top = 1350, .width = 1725, .height = 285},
        {.name = "orcaco", .kind = NumberBox, .parent = "Frame2", .left = 2160, .top = 1350, .width = 1035, .height = 285, .tabIndex = 4, .points = 8.25, .displayOnly = true, .shownAs = "AÇO (M)", .accessibleName = "Comprimento de aço (m)"},
        {.name = "Label6", .kind = CellLabel, .parent = "Frame2", .text = "PREÇO (R$)", .left = 3330, .top = 1350, .width = 1185, .height = 285},
        {.name = "PREACO", .kind = NumberBox, .parent = "Frame2", .left = 4500, .top = 1350, .width = 645, .height = 285, .tabIndex = 7, .points = 8.25, .shownAs = "PREÇO (R$) do aço, por M", .takesNumber = true, .accessibleName = "Preço do aço (R$/m)"},
        {.name = "Label4", .kind = CellLabel, .parent = "Frame2", .text = "M", .left = 5130, .top = 1350, .width = 375, .height = 285, .points = 8.25, .centred = true},
        {.name = "Command1", .kind = Button, .parent = "Frame2", .text = "TOTALIZAR ORÇAMENTO", .left = 1260, .top = 2070, .width = 1545, .height = 525, .tabIndex = 8},
        {.name = "ORCTOT", .kind = NumberBox, .parent = "Frame2", .left = 3060, .top = 2160, .width = 2445, .height = 345, .tabIndex = 9, .background = QColor(255, 255, 128), .shownAs = "ORÇAMENTO TOTAL", .accessibleName = "Total do orçamento (R$)"},
    };
    // clang-format on
    return {.name = "form3",
            .insideWidth = 9465,
            .insideHeight = 8775,
            .maximized = true,
            .centredOverMain = false,
            .panel = "Frame1",
            .leftDivisor = 1.5,
            .topDivisor = 2,
            .repaintAfterPlacing = true,
            .firstFocus = "PRECON",
            .controls = std::move(c)};
}

// Back to the mesh window; the budget window keeps its prices and total.
void Back(WindowManager& windows) {
    // Opens the mesh window and only hides the budget window, both inside a single windows.Run
    // call. The mesh window's own Back closes its window instead of hiding it.
    windows.Run([&windows](calc::Windows&) {
        windows.Open(calc::Window::Mesh);
        windows.Hide(calc::Window::Budget);
    });
}

void Wire(Form& form, WindowManager& windows) {
    // TOTALIZAR hands calc::TotalBudget to windows.Run, which calls it with the calc::Windows, the
    // same way the lambdas here receive it.
    OnClick(form, "Command1", [&windows] { windows.Run(calc::TotalBudget); });
    OnClick(form, "Command3", [&windows] { Back(windows); });
    OnClick(form, "Command2", [&windows, &form] { QuitProgram(windows, form); });

    // Command4 must be built as a button, as its Button kind in Design makes it, because the cast
    // result is used directly on the next line.
    auto* report = qobject_cast<QAbstractButton*>(form.control("Command4"));
    report->setToolTip(QStringLiteral("Gerar o memorial de cálculo em PDF (Ctrl+P)"));
    // The shortcut is parented to the form, so it lives as long as the form and is active while
    // the form's window is active, even though Command4 never holds focus. It clicks the button
    // rather than calling SaveReport itself, so Ctrl+P and a mouse click go through the same
    // handler.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &form);
    QObject::connect(shortcut, &QShortcut::activated, report, &QAbstractButton::click);
    OnClick(form, "Command4", [&windows, &form] { SaveReport(windows, form); });
    // The design-file shortcuts are added to form3 as well as to form1 and form2, even though this
    // form has no ABRIR or SALVAR button.
    AddProjectShortcuts(form, windows);
}

}  // namespace

// Design runs only on the first call, and both objects are statics shared by every later caller.
// Back fills the slot where form1 puts its CloseBox, so closing form3's window goes back to the
// mesh window, like VOLTAR.
const WindowDefinition& BudgetWindow() {
    static const WindowDesign design = Design();
    static const WindowDefinition definition{calc::Window::Budget, design, Wire, Back, nullptr};
    return definition;
}

}  // namespace ui
