// The design chain by real clicks and keys: main window, mesh window, budget.
#include "ui/program_fixture.h"

namespace {

// Adds nothing to ProgramTest. Its tests name windows through Window and controls by their object
// names.
class DesignChainTest : public ProgramTest {};

TEST_F(DesignChainTest, DimensioningHandsOverToTheMeshWindow) {
    dimension();
    ui::Form* mesh = form(Window::Mesh);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->objectName(), "form2");
    EXPECT_TRUE(mesh->isVisible());
    EXPECT_TRUE(mesh->windowState() & Qt::WindowMaximized);
    // The main window is hidden, not unloaded: form(Window::Main) still returns it.
    EXPECT_FALSE(form(Window::Main)->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mesh));
    // Waiting for activation comes first, because focusWidget reports nothing until the window is
    // active. The focus is then on HADOT, the thickness to adopt.
    EXPECT_EQ(QApplication::focusWidget(), control(Window::Mesh, "HADOT"));
    EXPECT_EQ(text(Window::Mesh, "HCALC"), "13,31");
    EXPECT_EQ(text(Window::Mesh, "MENSAGEM"), " O PISO DEVERA TER MALHA SIMPLES");
    EXPECT_TRUE(control(Window::Mesh, "MENSAGEM")->isVisible());
    // Fields the dimensioning does not write keep their design texts.
    EXPECT_EQ(text(Window::Mesh, "DIAMETRO"), "DIAMETRO");
    // currentIndex -1 means no item is chosen, so the box still shows its design text.
    EXPECT_EQ(control<QComboBox>(Window::Mesh, "DIAMETRO")->currentIndex(), -1);
    EXPECT_EQ(text(Window::Mesh, "AREABITOLA"), "AREABITOLA");
    EXPECT_EQ(text(Window::Mesh, "N"), "N");
    // Unlike the other fields the dimensioning does not write, DISTANCIA is empty.
    EXPECT_EQ(text(Window::Mesh, "DISTANCIA"), "");
}

TEST_F(DesignChainTest, MeshWindowTabOrderAndDisplayOnlyBoxes) {
    dimension();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Mesh)));
    // HADOT has the focus at the start, and the walk ends back on it, so six Tab presses cover the
    // whole cycle.
    EXPECT_EQ(focusWalk(6),
              QStringList({"DIAMETRO", "CALBIT", "DISTADOT", "Command2", "Command1", "HADOT"}));

    // Clicking and typing change nothing in either box, because both are disabled and only display
    // results.
    for (const char* box : {"HCALC", "DISTANCIA"}) {
        auto* widget = control<QLineEdit>(Window::Mesh, box);
        const QString before = widget->text();
        QTest::mouseClick(widget, Qt::LeftButton);
        // The keys go to whatever holds the focus, and that is never the disabled box.
        QTest::keyClicks(QApplication::focusWidget(), "9");
        EXPECT_EQ(widget->text(), before) << box;
        EXPECT_FALSE(widget->isEnabled()) << box;
    }
}

TEST_F(DesignChainTest, MeshCalculationShowsTheSpacing) {
    calculateMesh();
    // Worked out by hand: area 19,625; spacing 100 / (n - 1) = 11,4516...
    EXPECT_EQ(text(Window::Mesh, "AREABITOLA"), "19,625");
    EXPECT_EQ(text(Window::Mesh, "DISTANCIA"), "11,45");
    EXPECT_EQ(text(Window::Mesh, "HADOT"), "12");
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
}

// The diameter is never chosen, so the calculation is refused instead of carried out.
TEST_F(DesignChainTest, MeshCalculationWithoutDiameterIsReported) {
    dimension();
    type(Window::Mesh, "HADOT", "12");
    // The report closed during the click must name DIAMETRO and say its value is not a number.
    const QString report = dismissReport([this] { click(Window::Mesh, "CALBIT"); });
    EXPECT_TRUE(report.contains("DIAMETRO")) << report.toStdString();
    EXPECT_TRUE(report.contains("não é um número")) << report.toStdString();
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
    EXPECT_EQ(text(Window::Mesh, "HADOT"), "12");
    // AREABITOLA keeps its design text, so a refused calculation writes nothing.
    EXPECT_EQ(text(Window::Mesh, "AREABITOLA"), "AREABITOLA");
}

TEST_F(DesignChainTest, VoltaReturnsAndTheNextDimensioningLoadsAFreshMeshWindow) {
    calculateMesh();
    type(Window::Mesh, "DISTADOT", "15");
    // Command1 on the mesh window is VOLTA. After settle() the mesh window is unloaded, not just
    // hidden.
    click(Window::Mesh, "Command1");
    settle();
    EXPECT_TRUE(form(Window::Main)->isVisible());
    EXPECT_EQ(form(Window::Mesh), nullptr);

    // Command1 on the main window dimensions again. The new mesh window has forgotten the 15 typed
    // into DISTADOT, yet shows the same computed HCALC.
    click(Window::Main, "Command1");
    ASSERT_NE(form(Window::Mesh), nullptr);
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
    EXPECT_EQ(text(Window::Mesh, "HADOT"), "");
    EXPECT_EQ(text(Window::Mesh, "DISTADOT"), "");
    EXPECT_EQ(text(Window::Mesh, "DISTANCIA"), "");
    EXPECT_EQ(text(Window::Mesh, "DIAMETRO"), "DIAMETRO");
    EXPECT_EQ(text(Window::Mesh, "HCALC"), "13,31");
}

TEST_F(DesignChainTest, CloseBoxOfTheMeshWindowActsAsVolta) {
    dimension();
    // The close box leads to the same state as VOLTA.
    form(Window::Mesh)->close();
    settle();
    EXPECT_TRUE(form(Window::Main)->isVisible());
    EXPECT_EQ(form(Window::Mesh), nullptr);
}

TEST_F(DesignChainTest, FailedCheckKeepsTheUserInTheMainWindow) {
    enterAxleExample();
    // L is cleared first, so the field holds only 12 instead of adding it to the example's 5.
    control<QLineEdit>(Window::Main, "L")->clear();
    type(Window::Main, "L", "12");
    click(Window::Main, "Command1");
    auto* message = control<QLineEdit>(Window::Main, "MENSAGEM");
    EXPECT_TRUE(message->isVisible());
    // With plates 12 m long the check fails, and the message appears in the main window.
    EXPECT_EQ(message->text(), "DIMENSOES DAS PLACAS EXAGERADAS! DIMINUA AS DIMENSÕES");
    EXPECT_TRUE(form(Window::Main)->isVisible());
    // The mesh window was written into, so it is loaded, but it stays hidden.
    ASSERT_NE(form(Window::Mesh), nullptr);
    EXPECT_FALSE(form(Window::Mesh)->isVisible());
    // HCALC is 13,87 instead of 13,31 because L changed: the dimensioning wrote into the mesh
    // window before the check failed.
    EXPECT_EQ(text(Window::Mesh, "HCALC"), "13,87");

    // Corrected, the next run hides the message and keeps its text.
    control<QLineEdit>(Window::Main, "L")->clear();
    type(Window::Main, "L", "5");
    click(Window::Main, "Command1");
    // The message is hidden but its text stays.
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(message->text(), "DIMENSOES DAS PLACAS EXAGERADAS! DIMINUA AS DIMENSÕES");
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
}

TEST_F(DesignChainTest, NonNumericLoadIsReportedAndTheProgramGoesOn) {
    enterAxleExample();
    control<QLineEdit>(Window::Main, "CARGA")->clear();
    type(Window::Main, "CARGA", "seis");
    // A word in the load field raises a report that quotes the value and names the load field.
    // Nothing moves on to the mesh window.
    const QString report = dismissReport([this] { click(Window::Main, "Command1"); });
    EXPECT_TRUE(report.contains("\"seis\"")) << report.toStdString();
    EXPECT_TRUE(report.contains("CARREGAMENTO")) << report.toStdString();
    EXPECT_TRUE(form(Window::Main)->isVisible());
    EXPECT_EQ(form(Window::Mesh), nullptr);
    // Every field keeps its value, so the user can correct the load alone.
    EXPECT_EQ(text(Window::Main, "CARGA"), "seis");
    EXPECT_EQ(text(Window::Main, "L"), "5");
    EXPECT_EQ(text(Window::Main, "TIPOCAREGA"), "CONCENTRADA (EIXO)");
}

TEST_F(DesignChainTest, WholeChainToThePricedBudget) {
    calculateMesh();
    type(Window::Mesh, "DISTADOT", "15");
    // Command2 on the mesh window goes on to the budget.
    click(Window::Mesh, "Command2");

    ui::Form* budget = form(Window::Budget);
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->objectName(), "form3");
    EXPECT_TRUE(budget->isVisible());
    EXPECT_FALSE(form(Window::Mesh)->isVisible());
    EXPECT_FALSE(form(Window::Main)->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(budget));
    // The focus starts on the concrete price.
    EXPECT_EQ(QApplication::focusWidget(), control(Window::Budget, "PRECON"));
    // 2 x 3 plates of 5 x 4 m at 12 cm; bars every 15 cm, single mesh.
    EXPECT_EQ(text(Window::Budget, "conorc"), "14,4");
    // N is shown unrounded.
    EXPECT_EQ(text(Window::Mesh, "N"), "6,66666666666667");
    EXPECT_EQ(text(Window::Budget, "orcaco"), "1.654,00");
    // The total stays empty until TOTALIZAR ORÇAMENTO is pressed.
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");

    type(Window::Budget, "PRECON", "250");
    type(Window::Budget, "PREACO", "1,5");
    click(Window::Budget, "Command1");
    // 14,4 m³ × 250 + 1.654,00 m × 1,5 = 3.600 + 2.481 = 6.081,00, written with a thousands point
    // and "R$ ".
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.081,00");
    EXPECT_TRUE(budget->isVisible());
}

TEST_F(DesignChainTest, BudgetKeepsPricesAndTotalAcrossVoltar) {
    calculateMesh();
    type(Window::Mesh, "DISTADOT", "15");
    click(Window::Mesh, "Command2");
    type(Window::Budget, "PRECON", "250");
    type(Window::Budget, "PREACO", "1,5");
    click(Window::Budget, "Command1");
    ui::Form* budget = form(Window::Budget);

    click(Window::Budget, "Command3");  // VOLTAR
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
    EXPECT_FALSE(budget->isVisible());
    EXPECT_EQ(form(Window::Budget), budget);  // hidden, not unloaded

    control<QLineEdit>(Window::Mesh, "DISTADOT")->clear();
    // With spacing 30 the steel length falls to 854,00. The concrete volume does not change.
    type(Window::Mesh, "DISTADOT", "30");
    click(Window::Mesh, "Command2");
    EXPECT_EQ(form(Window::Budget), budget);
    EXPECT_TRUE(budget->isVisible());
    EXPECT_EQ(text(Window::Budget, "PRECON"), "250");
    EXPECT_EQ(text(Window::Budget, "PREACO"), "1,5");
    EXPECT_EQ(text(Window::Budget, "orcaco"), "854,00");
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.081,00");  // until totalled again
    click(Window::Budget, "Command1");
    // 14,4 × 250 + 854 × 1,5 = 3.600 + 1.281 = 4.881,00.
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 4.881,00");
}

TEST_F(DesignChainTest, BudgetTabOrderAndDisplayOnlyQuantities) {
    calculateMesh();
    type(Window::Mesh, "DISTADOT", "15");
    click(Window::Mesh, "Command2");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));
    // PRECON has the focus first, and the walk ends back on it.
    EXPECT_EQ(focusWalk(6),
              QStringList({"PREACO", "Command1", "ORCTOT", "Command3", "Command2", "PRECON"}));
    for (const char* box : {"conorc", "orcaco"}) {
        auto* widget = control<QLineEdit>(Window::Budget, box);
        QTest::mouseClick(widget, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), "9");
        // Both quantities are display-only; their values below are unchanged.
        EXPECT_FALSE(widget->isEnabled()) << box;
    }
    EXPECT_EQ(text(Window::Budget, "conorc"), "14,4");
    EXPECT_EQ(text(Window::Budget, "orcaco"), "1.654,00");
}

TEST_F(DesignChainTest, CloseBoxOfTheBudgetWindowReturnsToTheMeshWindow) {
    calculateMesh();
    type(Window::Mesh, "DISTADOT", "15");
    click(Window::Mesh, "Command2");
    ui::Form* budget = form(Window::Budget);
    // The close box hides the budget window but keeps it loaded, as VOLTAR does.
    budget->close();
    settle();
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
    EXPECT_EQ(form(Window::Budget), budget);
    EXPECT_FALSE(budget->isVisible());
}

TEST_F(DesignChainTest, SairOnTheBudgetWindowEndsTheProgram) {
    calculateMesh();
    type(Window::Mesh, "DISTADOT", "15");
    click(Window::Mesh, "Command2");
    // What was typed is not saved: the program asks first.
    QString asked;
    // Answers only the box named UnsavedChanges, and only the first time. Once asked is set, a
    // second box is left alone.
    const auto discard = [&asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != "UnsavedChanges" || !asked.isEmpty()) return;
        asked = box->text();
        QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
    };
    EXPECT_TRUE(
        runsToEnd([&] { whileAnswering(discard, [this] { click(Window::Budget, "Command2"); }); }));
    EXPECT_EQ(asked, "O projeto \"sem título\" tem alterações que não foram salvas.");
    settle();
    // All three windows are unloaded.
    EXPECT_EQ(form(Window::Main), nullptr);
    EXPECT_EQ(form(Window::Mesh), nullptr);
    EXPECT_EQ(form(Window::Budget), nullptr);
}

}  // namespace
