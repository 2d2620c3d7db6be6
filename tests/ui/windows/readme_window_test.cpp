/*
 * Tests the readme window, FLeiame, which shows the cad.htm page from the program's folder in a
 * text browser. It opens centred on the main window at its design size and blocks input to the
 * main window until VOLTAR or its close box is used. Each test opens it through openReadme and
 * closes it before checking the main window again.
 */
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "ui/framework/geometry.h"
#include "ui/program_fixture.h"

namespace {

class ReadmeTest : public ProgramTest {
  protected:
    QTextBrowser* view() { return control<QTextBrowser>(Window::Readme, "brwWebBrowser"); }
};

TEST_F(ReadmeTest, OpensCentredAtItsDesignSizeWithThePageFromBesideTheProgram) {
    ui::Form* readme = openReadme();
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(readme->objectName(), "FLeiame");
    EXPECT_TRUE(readme->isVisible());
    EXPECT_FALSE(readme->windowState() & Qt::WindowMaximized);
    // 7035 × 8085 twips is the design size; the window is not maximized like the main window.
    EXPECT_EQ(readme->size(), ui::TwipsSize(7035, 8085));
    EXPECT_EQ(readme->frameGeometry().center(), form(Window::Main)->frameGeometry().center());

    const QString page = QDir(QCoreApplication::applicationDirPath()).filePath("cad.htm");
    EXPECT_EQ(view()->source(), QUrl::fromLocalFile(page));
    EXPECT_TRUE(view()->toPlainText().contains("DIMENSIONAR"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(readme));
    // The focus starts on Command2 (VOLTAR), and one Tab moves it on to the page view.
    EXPECT_EQ(QApplication::focusWidget(), control(Window::Readme, "Command2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view());
}

// While the readme is open, typing, both buttons and even closing the main window do nothing to
// it.
TEST_F(ReadmeTest, MainWindowRefusesInputUntilVoltar) {
    openReadme();
    type(Window::Main, "NPY", "12");
    EXPECT_EQ(text(Window::Main, "NPY"), "");
    click(Window::Main, "Command1");  // DIMENSIONAR
    EXPECT_EQ(text(Window::Main, "DMAX"), "DMAX");
    click(Window::Main, "Command2");  // SAIR
    form(Window::Main)->close();
    EXPECT_NE(form(Window::Main), nullptr);
    EXPECT_TRUE(form(Window::Main)->isVisible());
    EXPECT_NE(form(Window::Readme), nullptr);

    click(Window::Readme, "Command2");  // VOLTAR
    // settle lets the readme's deletion finish before the form is expected to be gone.
    settle();
    EXPECT_EQ(form(Window::Readme), nullptr);
    EXPECT_TRUE(windows().InputAccepted(Window::Main));
    type(Window::Main, "NPY", "12");
    EXPECT_EQ(text(Window::Main, "NPY"), "12");
}

TEST_F(ReadmeTest, CloseBoxActsAsVoltar) {
    openReadme();
    form(Window::Readme)->close();
    settle();
    EXPECT_EQ(form(Window::Readme), nullptr);
    type(Window::Main, "NPX", "4");
    EXPECT_EQ(text(Window::Main, "NPX"), "4");
}

TEST_F(ReadmeTest, EachOpeningStartsAtTheTopOfThePage) {
    openReadme();
    QScrollBar* scroll = view()->verticalScrollBar();
    // The page must be taller than the view, or scrolling to the end would leave the value at 0
    // and the test would prove nothing.
    ASSERT_GT(scroll->maximum(), 0) << "the page is longer than the view";
    scroll->setValue(scroll->maximum());
    click(Window::Readme, "Command2");
    settle();

    openReadme();
    EXPECT_EQ(view()->verticalScrollBar()->value(), 0);
}

TEST_F(ReadmeTest, MissingPageLeavesTheWindowWorking) {
    QTemporaryDir empty;
    // Pointing the program folder at an empty temporary folder leaves cad.htm missing; the window
    // must still open, show an empty page and close as usual.
    windows().SetProgramFolder(QDir::toNativeSeparators(empty.path()).toStdString());
    ui::Form* readme = openReadme();
    ASSERT_NE(readme, nullptr);
    EXPECT_TRUE(readme->isVisible());
    EXPECT_TRUE(view()->toPlainText().trimmed().isEmpty());
    click(Window::Readme, "Command2");
    settle();
    EXPECT_EQ(form(Window::Readme), nullptr);
    EXPECT_TRUE(windows().InputAccepted(Window::Main));
}

}  // namespace
