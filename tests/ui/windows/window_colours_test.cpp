// The windows keep their colours whether they are in front or not, even where
// the system gives an inactive window colours of its own, as Windows does
// (pale title bands with black text behind a dialog).
#include <QMetaEnum>

#include "ui/program_fixture.h"

namespace {

class WindowColoursTest : public ProgramTest {
  protected:
    void SetUp() override {
        system_ = QApplication::palette();
        // Every inactive colour unlike its active one.
        QPalette differing = system_;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole) continue;
            const QColor active = differing.color(QPalette::Active, r);
            differing.setColor(QPalette::Inactive, r,
                               QColor(255 - active.red(), 255 - active.green(), 128));
        }
        QApplication::setPalette(differing);
        ProgramTest::SetUp();
    }

    void TearDown() override {
        ProgramTest::TearDown();
        QApplication::setPalette(system_);
    }

    // The window as drawn in front, then behind another window.
    static std::pair<QImage, QImage> frontAndBehind(ui::Form* window) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Only the focus, which only the window in front shows, differs.
        if (QWidget* focus = window->focusWidget()) focus->clearFocus();
        const QImage front = window->grab().toImage();
        QWidget other;
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_FALSE(window->isActiveWindow());
        return {front, window->grab().toImage()};
    }

  private:
    QPalette system_;
};

TEST_F(WindowColoursTest, EveryWindowLooksTheSameInFrontOrBehind) {
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (Window window :
         {Window::Main, Window::Readme, Window::Mesh, Window::Budget, Window::Study}) {
        if (window == Window::Readme) {
            openReadme();
        } else {
            windows().Open(window);
        }
        ui::Form* shown = form(window);
        ASSERT_NE(shown, nullptr);
        const std::string name = calc::WindowName(window);
        for (const QWidget* widget : shown->findChildren<QWidget*>()) {
            std::string changing;  // the roles whose colour changes behind another window
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = static_cast<QPalette::ColorRole>(role);
                if (r != QPalette::NoRole && widget->palette().color(QPalette::Active, r) !=
                                                 widget->palette().color(QPalette::Inactive, r))
                    changing += std::string(" ") + roles.valueToKey(r);
            }
            EXPECT_EQ(changing, "") << name << "." << widget->objectName().toStdString();
        }
        const auto [front, behind] = frontAndBehind(shown);
        EXPECT_EQ(front, behind) << name;
        if (window == Window::Readme) click(Window::Readme, "Command2");  // VOLTAR
    }
}

}  // namespace
