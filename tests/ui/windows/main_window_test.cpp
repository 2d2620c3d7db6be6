/*
 * Tests the main window as the program opens it, driving it through the ProgramTest fixture's
 * helpers: form and control find windows and widgets by name, while type, click and focusWalk act
 * on them. They check the opening state, the icon, the hidden working fields, the list items, the
 * Tab order, the length limits and the editable lists. They also check where the panel is placed,
 * the two ways to quit, and how a failed DIMENSIONAR press is reported. One test calls
 * ui::PlacePanel directly, without any window, to pin its arithmetic to worked numbers.
 */
#include <QScreen>

#include "ui/framework/geometry.h"
#include "ui/program_fixture.h"

namespace {

// The visible boxes and lists that must start empty; MENSAGEM is among them but is also hidden at
// start.
const char* const kBoxes[] = {"NPY", "NPX", "B", "L", "CARGA", "TX", "MENSAGEM"};
const char* const kLists[] = {"FCK", "TIPOCAREGA", "SUBASE"};

TEST_F(ProgramTest, StartsWithOnlyTheMaximizedMainWindow) {
    ui::Form* main = form(Window::Main);
    EXPECT_EQ(main->objectName(), "form1");
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(main->windowTitle().isEmpty());
    EXPECT_EQ(form(Window::Mesh), nullptr);
    EXPECT_EQ(form(Window::Budget), nullptr);
    EXPECT_EQ(form(Window::Readme), nullptr);
    // A bool adds as 0 or 1, so this counts the visible top-level widgets; exactly one means no
    // other window or dialog is open.
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) shown += top->isVisible();
    EXPECT_EQ(shown, 1);

    for (const char* name : kBoxes) EXPECT_EQ(text(Window::Main, name), "") << name;
    for (const char* name : kLists) {
        auto* list = control<QComboBox>(Window::Main, name);
        EXPECT_EQ(list->currentIndex(), -1) << name;
        EXPECT_EQ(list->currentText(), "") << name;
    }
    EXPECT_FALSE(control(Window::Main, "MENSAGEM")->isVisible());
    // The focus starts on NPY, which is also where the Tab walks below begin.
    EXPECT_EQ(QApplication::focusWidget(), control(Window::Main, "NPY"));
}

// The title bar and the task switcher show the program's own icon, at the
// sizes of its PNGs.
TEST_F(ProgramTest, WindowsCarryTheProgramIcon) {
    const QIcon icon = form(Window::Main)->windowIcon();
    // Exactly two sizes, 48 and 256, so a missing or extra image size fails the test.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {256, 256}}));
    EXPECT_FALSE(icon.pixmap(48).isNull());
}

TEST_F(ProgramTest, HiddenWorkingFieldsHoldTheirNames) {
    for (const char* name :
         {"COEFTX", "COEFL", "COEFB", "COEFP", "COEFTX2", "TOTAL", "AREAFERRO", "DMAX"}) {
        // Before any calculation these hidden fields hold their own name as text; the failure test
        // relies on COEFTX still reading "COEFTX" to show that a step never ran.
        EXPECT_EQ(text(Window::Main, name), name);
        EXPECT_FALSE(control(Window::Main, name)->isVisible()) << name;
    }
    EXPECT_EQ(text(Window::Main, "TXRESIST"), "");
    EXPECT_FALSE(control(Window::Main, "TXRESIST")->isVisible());
}

TEST_F(ProgramTest, ListsHoldTheirItemsInOrder) {
    const struct {
        const char* list;
        QStringList items;
    } rows[] = {
        {"FCK", {"20Mpa", "25Mpa"}},
        {"TIPOCAREGA", {"CONCENTRADA (EIXO)", "DISTRIBUIDA (M2)"}},
        {"SUBASE", {"7.5", "10.0", "12.5"}},
    };
    for (const auto& row : rows) {
        auto* list = control<QComboBox>(Window::Main, row.list);
        QStringList items;
        // QComboBox has no item-list getter, so the items are read one by one to compare their
        // order as well as their text.
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        EXPECT_EQ(items, row.items) << row.list;
    }
}

TEST_F(ProgramTest, TabFollowsTheDesignOrder) {
    // ABRIR, SALVAR and ALTERNATIVAS come after the buttons above them.
    const QStringList forward = {"NPX",      "B",        "L",        "FCK",      "TIPOCAREGA",
                                 "CARGA",    "TX",       "SUBASE",   "Command1", "Command2",
                                 "Command3", "Command4", "Command5", "Command6", "NPY"};
    // The walk starts on NPY, so fifteen presses run through every stop and wrap back to NPY; the
    // Shift walk from there goes backwards, beginning at Command6.
    EXPECT_EQ(focusWalk(forward.size()), forward);
    EXPECT_EQ(focusWalk(6, Qt::ShiftModifier), QStringList({"Command6", "Command5", "Command4",
                                                            "Command3", "Command2", "Command1"}));

    // The message field joins the order only while it shows.
    control(Window::Main, "MENSAGEM")->show();
    // After the Shift walk the focus is on Command1, so three presses give Command2, then the
    // now-visible MENSAGEM, then Command3.
    EXPECT_EQ(focusWalk(3), QStringList({"Command2", "MENSAGEM", "Command3"}));
}

TEST_F(ProgramTest, BoxesRefuseCharactersBeyondTheirLength) {
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
    } rows[] = {
        {"NPY", "123", "12"},
        {"NPX", "7,5", "7,"},
        {"B", "12,345", "12,34"},
        {"L", "123456", "12345"},
        {"CARGA", "1.234.567,891", "1.234.567,891"},
        {"TX", "12345678901234567890", "12345678901234567890"},
    };
    for (const auto& row : rows) {
        // Each box keeps only as many characters as its limit allows: "123" in NPY keeps "12", and
        // "123456" in L keeps "12345". The CARGA and TX rows are kept whole at the lengths shown.
        type(Window::Main, row.box, row.typed);
        EXPECT_EQ(text(Window::Main, row.box), row.kept) << row.box;
    }
}

TEST_F(ProgramTest, ListsKeepExactlyWhatWasTyped) {
    const struct {
        const char* list;
        const char* typed;
    } rows[] = {
        {"TIPOCAREGA", "concentrada (eixo)"},  // an item's words in another case
        {"TIPOCAREGA", "CONCENTRADA"},         // the start of an item
        {"FCK", "2"},
        {"FCK", "30Mpa"},
        {"SUBASE", "7,5"},
    };
    for (const auto& row : rows) {
        auto* list = control<QComboBox>(Window::Main, row.list);
        // The edit text is emptied first because the previous row may have left its text in the
        // same list.
        list->setEditText(QString());
        type(Window::Main, row.list, row.typed);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        // Return and then leaving the list are both needed, since either could commit the typed
        // text or swap it for a matching item.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // leave the list
        EXPECT_EQ(list->currentText(), row.typed) << row.list;
        // The item count is unchanged, three for SUBASE and two for the others, so the typed text
        // is never added as a new item.
        EXPECT_EQ(list->count(), row.list == std::string("SUBASE") ? 3 : 2) << "item added";
    }
}

TEST_F(ProgramTest, ChoosingAnItemPutsExactlyItsText) {
    auto* list = control<QComboBox>(Window::Main, "TIPOCAREGA");
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    // With nothing chosen, the first Down picks item 0 and the next one picks item 1.
    QTest::keyClick(list->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "CONCENTRADA (EIXO)");
    QTest::keyClick(list->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "DISTRIBUIDA (M2)");

    auto* subBase = control<QComboBox>(Window::Main, "SUBASE");
    QTest::mouseClick(subBase->lineEdit(), Qt::LeftButton);
    QTest::keyClick(subBase->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(subBase->currentText(), "7.5");
}

TEST_F(ProgramTest, LoadPlacesThePanelForTheMaximizedSize) {
    ui::Form* main = form(Window::Main);
    const QSize screen = main->screen()->availableGeometry().size();
    const ui::PanelPlace expected =
        ui::PlacePanel(ui::PixelsToTwips(screen.width()), ui::PixelsToTwips(screen.height()), 7125,
                       9015, 1.8, 1.9);
    EXPECT_EQ(main->panelPlace().left, expected.left);
    EXPECT_EQ(main->panelPlace().top, expected.top);
    QWidget* panel = control(Window::Main, "fr");
    EXPECT_EQ(panel->pos(),
              QPoint(ui::TwipsToPixels(expected.left), ui::TwipsToPixels(expected.top)));
    // The Image1 picture covers the whole window frame, while the fr panel keeps its own place.
    EXPECT_EQ(control(Window::Main, "Image1")->size(), main->frameGeometry().size());

    // Later size changes stretch the picture only; the panel stays.
    const QPoint placed = panel->pos();
    // Restoring from maximized and then resizing must move only the picture, because the panel is
    // placed once, at load.
    main->showNormal();
    main->resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->pos(), placed);
    EXPECT_EQ(control(Window::Main, "Image1")->size(), main->frameGeometry().size());
}

TEST(PanelPlacing, WorkedExampleInSinglePrecision) {
    const ui::PanelPlace place = ui::PlacePanel(10800, 9000, 7125, 8385, 1.8, 1.9);
    EXPECT_EQ(place.left, 2437.5f);
    // The expected top is worked out in double and then narrowed to float, so PlacePanel must
    // return exactly that single-precision value: 9000/1.9 − 8385/2 ≈ 544.34.
    EXPECT_EQ(place.top, static_cast<float>(9000 / 1.9 - 4192.5));
    EXPECT_NEAR(place.top, 544.34, 0.01);

    // A window smaller than its panel gives a negative place, not a clamped one.
    const ui::PanelPlace small = ui::PlacePanel(3000, 3000, 7125, 8385, 1.5, 2);
    // 3000/1.5 − 3562.5 = −1562.5 and 3000/2 − 4192.5 = −2692.5.
    EXPECT_EQ(small.left, -1562.5f);
    EXPECT_EQ(small.top, -2692.5f);
}

TEST_F(ProgramTest, SairEndsTheProgram) {
    EXPECT_TRUE(runsToEnd([this] { click(Window::Main, "Command2"); }));
    // settle lets the pending window deletion run before the form is looked up.
    settle();
    EXPECT_EQ(form(Window::Main), nullptr);
}

TEST_F(ProgramTest, CloseBoxOfTheMainWindowEndsTheProgram) {
    EXPECT_TRUE(runsToEnd([this] { form(Window::Main)->close(); }));
    EXPECT_EQ(form(Window::Main), nullptr);
}

TEST_F(ProgramTest, FailureIsReportedAndNothingTypedIsLost) {
    enterAxleExample();
    control<QLineEdit>(Window::Main, "TX")->clear();
    // "abc" in TX is the one bad entry; every other field keeps the valid axle example.
    type(Window::Main, "TX", "abc");
    const QString report = dismissReport([this] { click(Window::Main, "Command1"); });

    EXPECT_TRUE(report.contains("não é um número")) << report.toStdString();
    EXPECT_TRUE(report.contains("RESISTENCIA SOLO")) << report.toStdString();
    EXPECT_TRUE(report.contains("\"abc\"")) << report.toStdString();
    // The program goes on where it was, with the focus on the field to correct.
    EXPECT_TRUE(form(Window::Main)->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form(Window::Main)));
    EXPECT_EQ(QApplication::focusWidget(), control(Window::Main, "TX"));
    const struct {
        const char* field;
        const char* typed;
    } kept[] = {{"NPY", "3"},   {"NPX", "2"},     {"B", "4"},
                {"L", "5"},     {"FCK", "20Mpa"}, {"TIPOCAREGA", "CONCENTRADA (EIXO)"},
                {"CARGA", "6"}, {"TX", "abc"},    {"SUBASE", "10.0"}};
    for (const auto& row : kept) EXPECT_EQ(text(Window::Main, row.field), row.typed) << row.field;
    // Steps before the failing read stay done; nothing after it ran.
    EXPECT_EQ(text(Window::Main, "DMAX"), "100");
    EXPECT_EQ(text(Window::Main, "COEFTX"), "COEFTX");
    EXPECT_EQ(form(Window::Mesh), nullptr);

    // Corrected, the same press goes through.
    control<QLineEdit>(Window::Main, "TX")->clear();
    type(Window::Main, "TX", "4");
    // An empty report string means no report appeared, and the press went on to open the Mesh
    // window.
    EXPECT_EQ(dismissReport([this] { click(Window::Main, "Command1"); }), "");
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
}

}  // namespace
