// A number box left holding a point that groups no thousands is pointed out
// beside it, in the window itself, without stopping the typing.
#include <algorithm>

#include "ui/framework/point_warning.h"
#include "ui/program_fixture.h"

namespace {

struct NumberBox {
    calc::Window window;
    const char* name;
};

const NumberBox kNumberBoxes[] = {
    {calc::Window::Main, "NPY"},      {calc::Window::Main, "NPX"},
    {calc::Window::Main, "B"},        {calc::Window::Main, "L"},
    {calc::Window::Main, "CARGA"},    {calc::Window::Main, "TX"},
    {calc::Window::Main, "SUBASE"},   {calc::Window::Mesh, "HADOT"},
    {calc::Window::Mesh, "DIAMETRO"}, {calc::Window::Mesh, "DISTADOT"},
    {calc::Window::Budget, "PRECON"}, {calc::Window::Budget, "PREACO"},
};

QString Warning(const char* typed, const char* readAs) {
    return QStringLiteral(
               "%1 foi lido como %2: o ponto separa milhares; para decimais use a "
               "vírgula")
        .arg(QString::fromUtf8(typed), QString::fromUtf8(readAs));
}

class PointWarningTest : public ProgramTest {
  protected:
    QLineEdit* edit(const NumberBox& box) {
        QWidget* widget = control(box.window, box.name);
        if (auto* list = qobject_cast<QComboBox*>(widget)) return list->lineEdit();
        return qobject_cast<QLineEdit*>(widget);
    }

    QLabel* warning(calc::Window window) {
        return control<QLabel>(window, ui::PointWarning::kName);
    }

    // Types into the emptied box and leaves it with Tab.
    void enter(const NumberBox& box, const char* typed) {
        if (!form(box.window) || !form(box.window)->isActiveWindow()) {
            windows().Open(box.window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(form(box.window)));
        }
        edit(box)->clear();
        type(box.window, box.name, QString::fromUtf8(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

TEST_F(PointWarningTest, EveryNumberBoxOfTheWindowsIsInTheTable) {
    for (calc::Window window : {calc::Window::Main, calc::Window::Mesh, calc::Window::Budget}) {
        for (const ui::Control* c : ui::WindowManager::FieldsOf(window)) {
            if (!c->takesNumber || c->displayOnly) continue;
            EXPECT_TRUE(std::any_of(std::begin(kNumberBoxes), std::end(kNumberBoxes),
                                    [&](const NumberBox& box) {
                                        return box.window == window &&
                                               box.name == std::string(c->name);
                                    }))
                << c->name;
        }
    }
}

TEST_F(PointWarningTest, ShownForAPointThatGroupsNoThousandsInEveryBox) {
    const struct {
        const char* typed;
        const char* readAs;  // null: no warning
    } texts[] = {
        {"4.5", "45"},   {"1.00", "100"},    {"12.5", "125"},  {"1.234,5", nullptr},
        {"12", nullptr}, {"1.234", nullptr}, {"4,5", nullptr},
    };
    for (const NumberBox& box : kNumberBoxes) {
        for (const auto& row : texts) {
            SCOPED_TRACE(std::string(box.name) + " " + row.typed);
            enter(box, row.typed);
            const QString kept = edit(box)->text();
            QLabel* label = warning(box.window);
            ASSERT_NE(label, nullptr);
            // The two-digit plate counts cannot hold such a text; the
            // sub-base list's own items are read as listed.
            const bool cut = kept != QString::fromUtf8(row.typed);
            const bool item = box.name == std::string("SUBASE") && kept == "12.5";
            if (!row.readAs || cut || item) {
                EXPECT_FALSE(label->isVisible()) << label->text().toStdString();
                EXPECT_EQ(edit(box)->accessibleDescription(), "");
                continue;
            }
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->text().toStdString(), Warning(row.typed, row.readAs).toStdString());
            // Not a window of its own, and the typing went on to the next box.
            EXPECT_EQ(label->window(), form(box.window));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_NE(QApplication::focusWidget(), edit(box));
            EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
            // A screen reader hears it with the box, and finds it by its name.
            EXPECT_EQ(edit(box)->accessibleDescription(), label->text());
            EXPECT_EQ(label->buddy(), edit(box));
            EXPECT_FALSE(label->accessibleName().isEmpty());

            // Corrected, it goes at once, while the box is still being typed in.
            QTest::mouseClick(edit(box), Qt::LeftButton);
            edit(box)->selectAll();
            QTest::keyClicks(edit(box), QStringLiteral("4,5"));
            EXPECT_FALSE(label->isVisible());
            EXPECT_EQ(edit(box)->accessibleDescription(), "");
        }
    }
}

TEST_F(PointWarningTest, OnlyLeavingTheBoxRaisesIt) {
    type(Window::Main, "TX", "4.5");
    EXPECT_FALSE(warning(Window::Main)->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter moves on, as Tab
    EXPECT_TRUE(warning(Window::Main)->isVisible());
    // Typed on, it follows the text.
    type(Window::Main, "TX", "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(warning(Window::Main)->text().toStdString(), Warning("4.55", "455").toStdString());
}

TEST_F(PointWarningTest, SubBaseItemsAreNoMistakeButOtherTextsWithAPointAre) {
    const NumberBox subBase{Window::Main, "SUBASE"};
    for (const char* item : {"7.5", "10.0", "12.5"}) {
        enter(subBase, item);
        EXPECT_FALSE(warning(Window::Main)->isVisible()) << item;
    }
    enter(subBase, "17.5");
    EXPECT_EQ(warning(Window::Main)->text(), Warning("17.5", "175"));
    EXPECT_TRUE(warning(Window::Main)->isVisible());
}

// The last box left is the one spoken of; when it is corrected, another
// that still holds such a text is spoken of again.
TEST_F(PointWarningTest, SpeaksOfTheLastBoxLeftThatStillNeedsIt) {
    enter({Window::Main, "TX"}, "4.5");
    enter({Window::Main, "CARGA"}, "1.00");
    QLabel* label = warning(Window::Main);
    EXPECT_EQ(label->text(), Warning("1.00", "100"));
    EXPECT_EQ(label->buddy(), control(Window::Main, "CARGA"));

    control<QLineEdit>(Window::Main, "CARGA")->setText("1,00");  // as a design file opening would
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), Warning("4.5", "45"));
    EXPECT_EQ(label->buddy(), control(Window::Main, "TX"));

    control<QLineEdit>(Window::Main, "TX")->clear();
    EXPECT_FALSE(label->isVisible());
}

}  // namespace
