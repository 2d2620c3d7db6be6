// The alternatives study's window on the real windows: opened from each
// calculation window, its checks, a run off the interface thread, cancel,
// APLICAR typing a row through the windows' own buttons, COPIAR.
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>

#include "calc/numbers.h"
#include "calc/study/study_text.h"
#include "ui/program_fixture.h"
#include "ui/project/project_document.h"
#include "ui/windows/study_command.h"
#include "ui/windows/study_table.h"
#include "ui/windows/study_window.h"

namespace {

// Fixture whose helpers drive the study window by its controls' object names; study() is the form
// for Window::Study, checked against null before use once the study key has been pressed.
class StudyWindowTest : public ProgramTest {
  protected:
    ui::Form* study() { return form(Window::Study); }

    // The ASSERT inside a void helper only ends this helper, so callers go on even if the window
    // never appeared.
    void openStudy() {
        ui::OpenStudy(windows(), Window::Main);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(study()));
    }

    // Clears the box, then sends the text as key clicks, so the window gets the same key events as
    // a user's typing rather than a direct setText.
    void set(const char* box, const QString& text) {
        auto* edit = control<QLineEdit>(Window::Study, box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // A small floor under the axle-load example, every price typed.
    void enterStudy(const QString& x, const QString& y) {
        enterAxleExample();
        openStudy();
        control<QCheckBox>(Window::Study, "PISOPROJETO")->setChecked(false);
        set("COMPX", x);
        set("COMPY", y);
        set("PRECON20", "250");
        set("PRECON25", "280");
        set("PRECOKG", "6,5");
        set("PRECOJUNTA", "12");
        set("PRECOSUB", "150");
    }

    // Empty until a run has finished, so it is the signal that calculate() waits for.
    QString summary() { return text(Window::Study, "RESUMO"); }

    // Presses CALCULAR and waits for the summary, written last.
    bool calculate() {
        // Polls for up to 60000 ms and returns false on timeout, so callers wrap it in ASSERT_TRUE
        // and stop instead of reading an empty table.
        click(Window::Study, "Command1");
        return QTest::qWaitFor([this] { return !summary().isEmpty(); }, 60000);
    }

    QTableView* table() { return control<QTableView>(Window::Study, "TABELA"); }

    // Rows come back in the order the view shows them, so a sort by column is visible to the
    // tests.
    std::vector<calc::StudyRow> rowsShown() { return ui::StudyRowsAsShown(*table()); }

    // Reads the study form's session state, which stays true while a run is under way.
    bool running() { return ui::SessionOf(*study()).running(); }
};

TEST_F(StudyWindowTest, OpensFromEveryCalculationWindowWithATextBoxFocusedAndGoesBackThere) {
    struct Case {
        Window from;
        const char* box;
    };
    // Brings the program to the budget stage so that all three calculation windows can be opened
    // in turn.
    reachBudget();
    for (const Case& c : {Case{Window::Main, "CARGA"}, Case{Window::Mesh, "HADOT"},
                          Case{Window::Budget, "PRECON"}}) {
        SCOPED_TRACE(calc::WindowName(c.from));
        windows().Open(c.from);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form(c.from)));
        QWidget* box = control(c.from, c.box);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }));
        // Pressing the study key while a text box has focus is what opens the study here; no menu
        // or button is used.
        QTest::keyClick(box, ui::kStudyKey);
        ASSERT_NE(study(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(study()));
        // Each window is left twice: first through VOLTAR, then reopened with the key and closed
        // with Escape sent to whatever widget the study focused; both times the study must be
        // hidden and the calling window active again.
        for (const bool escape : {false, true}) {
            if (escape) {
                QTest::keyClick(box, ui::kStudyKey);
                ASSERT_TRUE(QTest::qWaitForWindowActive(study()));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                click(Window::Study, "Command3");  // VOLTAR
            }
            EXPECT_FALSE(study()->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(form(c.from)));
        }
    }
}

TEST_F(StudyWindowTest, FirstOpenTakesTheFloorAndPricesOfTheDesignAndKeepsWhatWasTypedAfter) {
    reachBudget();
    type(Window::Budget, "PRECON", "250");
    type(Window::Budget, "PREACO", "1,54");  // 10 R$/kg of 5,0 mm bars
    openStudy();
    EXPECT_EQ(text(Window::Study, "COMPX"), "10");  // NPX 2 × L 5
    EXPECT_EQ(text(Window::Study, "COMPY"), "12");  // NPY 3 × B 4
    EXPECT_TRUE(control<QCheckBox>(Window::Study, "PISOPROJETO")->isChecked());
    EXPECT_EQ(text(Window::Study, "LADOMIN"), "2");
    EXPECT_EQ(text(Window::Study, "LADOMAX"), "6");
    EXPECT_EQ(text(Window::Study, "PRECON20"), "250");
    EXPECT_EQ(text(Window::Study, "PRECOKG"), "10");
    EXPECT_TRUE(control<QCheckBox>(Window::Study, "D80")->isChecked());

    // Unticking the box and typing 30 m, then changing NPX in the main window and reopening,
    // checks that only the first open copies the design and later opens keep the typed values.
    control<QCheckBox>(Window::Study, "PISOPROJETO")->setChecked(false);
    set("COMPX", "30");
    click(Window::Study, "Command3");
    type(Window::Main, "NPX", "4");
    ui::OpenStudy(windows(), Window::Main);
    EXPECT_EQ(text(Window::Study, "COMPX"), "30");
}

TEST_F(StudyWindowTest, BadCriteriaStopTheStudyWithAMessageNamingTheBox) {
    struct Case {
        const char* what;
        const char* box;  // typed into, or a check box unticked with its group
        QString text;
        QString named;       // in the message
        bool quoted = true;  // the message quotes the text typed
    };
    const std::vector<Case> cases = {
        {"letters", "COMPX", "dez", "Comprimento X (m)"},
        {"empty", "COMPY", "", "Largura Y (m)", false},
        {"negative", "ESPMIN", "-5", "Espaçamento mínimo (cm)"},
        {"least side above the largest", "LADOMIN", "13", "Lado mínimo da placa (m)"},
        {"all prices 0", "PRECOSUB", "0", "preços", false},
        // 15 m in 7 plates is 2,14 m; in 8, 1,88 m.
        {"no division fits", "LADOMAX", "2,1", "Largura Y (m)", false},
        {"no diameter ticked", "D42", "", "Diâmetro", false},
    };
    // The texts of a valid study are saved once and restored before each case, so every case
    // breaks exactly one criterion.
    enterStudy("20", "15");
    const calc::StudyTexts good = ui::StudyWindowTexts(*study());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::SetStudyWindowTexts(*study(), good);
        // Zeroing PRECOSUB alone would leave the other prices nonzero, so this case sets the four
        // other price boxes to 0 first.
        if (QString(c.what) == "all prices 0") {
            for (const char* price : {"PRECON20", "PRECON25", "PRECOKG", "PRECOJUNTA"})
                set(price, "0");
            set(c.box, c.text);
        } else if (QString(c.box).startsWith('D')) {
            for (const char* d : {"D42", "D45", "D50", "D56", "D60", "D80"})
                control<QCheckBox>(Window::Study, d)->setChecked(false);
        } else {
            set(c.box, c.text);
        }
        // With bad criteria, CALCULAR must show MENSAGEM, start no run and leave the summary
        // empty.
        click(Window::Study, "Command1");
        EXPECT_FALSE(running());
        QWidget* message = control(Window::Study, "MENSAGEM");
        EXPECT_TRUE(message->isVisible());
        EXPECT_TRUE(text(Window::Study, "MENSAGEM").contains(c.named))
            << text(Window::Study, "MENSAGEM").toStdString();
        // Cases with an empty text, or with a message that does not echo the input, set quoted to
        // false, because contains("") would pass regardless.
        if (c.quoted) {
            EXPECT_TRUE(text(Window::Study, "MENSAGEM").contains(c.text)) << "quotes the text";
        }
        EXPECT_EQ(summary(), "");
        EXPECT_TRUE(study()->isVisible());
    }
    // A valid run after the failures must hide the message again.
    ui::SetStudyWindowTexts(*study(), good);
    ASSERT_TRUE(calculate());
    EXPECT_FALSE(control(Window::Study, "MENSAGEM")->isVisible());
}

TEST_F(StudyWindowTest, ApplyLeavesEveryWindowTextAsTheRowStates) {
    struct Floor {
        QString x, y;
        int row;  // of the table as the study orders it
    };
    for (const Floor& floor : {Floor{"20", "15", 0}, Floor{"33,3", "12", 2}, Floor{"9", "40", 1}}) {
        SCOPED_TRACE((floor.x + " × " + floor.y).toStdString());
        // Each floor starts from a fresh program so that values applied by the previous case
        // cannot leak into it.
        restart();
        enterStudy(floor.x, floor.y);
        ASSERT_TRUE(calculate());
        const std::vector<calc::StudyRow> rows = rowsShown();
        ASSERT_GT(rows.size(), std::size_t(floor.row));
        const calc::StudyRow& row = rows[std::size_t(floor.row)];
        // Row 0 is applied without selecting anything, so APLICAR falls back to the first row when
        // there is no selection.
        if (floor.row > 0) table()->selectRow(floor.row);
        click(Window::Study, "Command2");  // APLICAR

        // After APLICAR the study closes and the budget window becomes the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));
        EXPECT_FALSE(study()->isVisible());
        EXPECT_EQ(text(Window::Main, "NPX").toInt(), row.platesX);
        EXPECT_EQ(text(Window::Main, "NPY").toInt(), row.platesY);
        EXPECT_EQ(text(Window::Main, "L").toStdString(), row.length);
        EXPECT_EQ(text(Window::Main, "B").toStdString(), row.width);
        EXPECT_EQ(text(Window::Mesh, "HCALC").toStdString(), row.calculatedThickness);
        EXPECT_EQ(text(Window::Mesh, "HADOT").toStdString(), row.thickness);
        EXPECT_EQ(text(Window::Mesh, "DISTANCIA").toStdString(), row.calculatedSpacing);
        EXPECT_EQ(text(Window::Mesh, "DISTADOT").toStdString(), row.spacing);
        EXPECT_EQ(text(Window::Budget, "conorc").toStdString(), row.concreteVolume);
        EXPECT_EQ(text(Window::Budget, "orcaco").toStdString(), row.steelLength);
        // ORCTOT is compared with the money text of concrete plus steel cost, not with cost.total.
        EXPECT_EQ(text(Window::Budget, "ORCTOT").toStdString(),
                  calc::MoneyText(row.cost.concrete + row.cost.steel));
        // Applying a row marks the project as modified and records the row as the session's
        // applied alternative.
        EXPECT_TRUE(ui::ProjectDocument::Of(windows()).modified());
        ASSERT_TRUE(ui::SessionOf(*study()).applied.has_value());
        EXPECT_EQ(ui::SessionOf(*study()).applied->first, row);

        // Back in the study, ATUAL names the row the windows now hold.
        openStudy();
        const QString current = text(Window::Study, "ATUAL");
        EXPECT_TRUE(current.startsWith(QString::fromStdString(
            "Projeto atual: a alternativa aplicada, " + calc::RankText(std::size_t(floor.row)) +
            " da tabela, " + calc::DivisionText(row) + " placas de " + row.length)))
            << current.toStdString();
        // Only the first row in the study's order ends with the cheapest-alternative sentence.
        EXPECT_EQ(current.endsWith("É a mais econômica do estudo."), floor.row == 0)
            << current.toStdString();
        // Changed since, it is the design on screen again, costed per m² or not at all.
        click(Window::Study, "Command3");
        // Editing DISTADOT after the apply means the windows no longer hold the applied row, so
        // ATUAL stops calling it "aplicada".
        type(Window::Mesh, "DISTADOT", "5");
        openStudy();
        EXPECT_FALSE(text(Window::Study, "ATUAL").contains("aplicada"))
            << text(Window::Study, "ATUAL").toStdString();
    }
}

TEST_F(StudyWindowTest, CancelKeepsTheLastCompleteTableAndASecondCalcularStartsNothing) {
    enterStudy("20", "15");
    ASSERT_TRUE(calculate());
    const std::vector<calc::StudyRow> first = rowsShown();
    const QString firstSummary = summary();

    // A floor large enough to be still running when cancelled.
    set("COMPX", "200");
    set("COMPY", "200");
    click(Window::Study, "Command1");
    // running() is true right after the click and the summary is already cleared, so the run is
    // off the interface thread and the window is not blocked.
    ASSERT_TRUE(running());
    EXPECT_EQ(summary(), "");
    // Pressed again meanwhile, with another floor: the run under way goes on.
    set("COMPX", "30");
    // A second CALCULAR with a different COMPX neither restarts nor stops the run that is already
    // going.
    click(Window::Study, "Command1");
    EXPECT_TRUE(running());
    QTest::qWait(50);
    click(Window::Study, "Command5");  // CANCELAR
    // Cancel must end the run within 2000 ms; the table and summary then show the last complete
    // run, not a partial one.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !running(); }, 2000));
    EXPECT_EQ(rowsShown(), first);
    EXPECT_EQ(summary(), firstSummary);
    // CANCELAR is disabled once no run is going.
    EXPECT_FALSE(control(Window::Study, "Command5")->isEnabled());
}

TEST_F(StudyWindowTest, TheTableSortsByAnyColumnAndCopiesAsShown) {
    enterStudy("20", "15");
    ASSERT_TRUE(calculate());
    const std::vector<calc::StudyRow> rows = rowsShown();
    ASSERT_GT(rows.size(), 2u);
    // Cheapest per m² of the floor each covers first.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(std::round(rows[i - 1].cost.total / rows[i - 1].area * 10000),
                  std::round(rows[i].cost.total / rows[i].area * 10000));
    EXPECT_EQ(text(Window::Study, "ATUAL").left(14), "Projeto atual:");

    // By the thickness, by its value: "9" before "10".
    table()->sortByColumn(int(calc::StudyColumn::Thickness), Qt::AscendingOrder);
    const std::vector<calc::StudyRow> sorted = rowsShown();
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(calc::TextToNumber(sorted[i - 1].thickness),
                  calc::TextToNumber(sorted[i].thickness));

    QApplication::clipboard()->clear();
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    // SkipEmptyParts drops the empty piece left after a trailing newline, which leaves one header
    // line plus one line per row.
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), qsizetype(sorted.size() + 1));
    EXPECT_TRUE(lines[0].startsWith("Divisão\t"));
    // The first data line must be the sorted view's first row, its cells joined by tabs in the
    // order StudyRowCells gives them.
    EXPECT_EQ(lines[1].toStdString(), [&] {
        std::string line;
        for (const std::string& cell : calc::StudyRowCells(sorted[0]))
            line += (line.empty() ? "" : "\t") + cell;
        return line;
    }());
    // Fails only for a line that has a point and no comma at all.
    EXPECT_FALSE(lines[1].contains('.') && !lines[1].contains(',')) << "decimal commas";
}

}  // namespace
