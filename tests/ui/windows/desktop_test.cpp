// The program on a real desktop with a Brazilian user's habits: Qt's own
// texts in Portuguese, the keypad and Enter keys, the help window kept in
// front, the names shown to the window manager and to screen readers.
#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWindow>

#include "ui/program_fixture.h"

namespace {

class DesktopTest : public ProgramTest {
  protected:
    // Right-clicks `widget` at `place`; the texts of the menu that opens,
    // without "&" and shortcuts. The menu is closed again.
    static QStringList contextMenu(QWidget* widget, QPoint place) {
        // sendEvent delivers the event at once, so when it returns, any menu the widget opened is
        // already the active popup.
        QContextMenuEvent event(QContextMenuEvent::Mouse, place, widget->mapToGlobal(place));
        QCoreApplication::sendEvent(widget, &event);
        QStringList texts;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return texts;
        }
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text().section('\t', 0, 0).remove('&');
        // Closed so that the next call does not find this menu still open.
        menu->close();
        return texts;
    }

    static bool translationInstalled() {
        return QFile::exists(QDir(ui::QtTranslationsFolder()).filePath("qtbase_pt_BR.qm"));
    }

    // A key of the main keyboard or of the keypad.
    struct Press {
        Qt::Key key;
        // When true, the key event carries Qt::KeypadModifier, as a keypad key does.
        bool keypad;
    };

    // Clicks into the field, clears it, types `before`, presses `keys` and
    // types `after`, all where the focus receives them.
    void press(Window window, const char* field, const char* before, const std::vector<Press>& keys,
               const char* after) {
        // The window is opened and made active first, so the click and the keys reach the focus
        // inside it.
        showActive(window);
        QWidget* widget = control(window, field);
        auto* box = qobject_cast<QLineEdit*>(widget);
        // For an editable list, typing goes into its line edit, so box points there.
        if (auto* list = qobject_cast<QComboBox*>(widget)) box = list->lineEdit();
        box->clear();
        QTest::mouseClick(box, Qt::LeftButton);
        // The keys go to the focus widget, not to box, so wherever the click leaves the focus is
        // part of what is tested.
        QTest::keyClicks(QApplication::focusWidget(), before);
        for (const Press& press : keys)
            QTest::keyClick(QApplication::focusWidget(), press.key,
                            press.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QTest::keyClicks(QApplication::focusWidget(), after);
    }

    void showActive(Window window) {
        windows().Open(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form(window)));
    }
};

TEST_F(DesktopTest, QtMenusSpeakPortuguese) {
    if (!translationInstalled()) GTEST_SKIP() << "qtbase_pt_BR.qm is not installed";
    // One plain text field and one field typed into a list.
    for (const char* box : {"NPY", "CARGA"}) {
        type(Window::Main, box, "12");
        const QStringList texts = contextMenu(control(Window::Main, box), QPoint(5, 5));
        EXPECT_TRUE(texts.contains("Copiar")) << box << ": " << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("Colar")) << box << ": " << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains("Paste")) << box;
    }

    // The help page, on a link: its menu offers to copy the link's address.
    QTemporaryDir folder;
    QFile page(QDir(folder.path()).filePath("cad.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // The link text is long enough that a point inside it can be found from the cursor of the
    // found text.
    page.write("<html><body><p><a href=\"outra.htm\">LINKLINKLINKLINK</a></p></body></html>");
    page.close();
    // The help window is pointed at the temporary folder, so it opens the page written above.
    windows().SetProgramFolder(QDir::toNativeSeparators(folder.path()).toStdString());
    ASSERT_NE(openReadme(), nullptr);
    auto* view = control<QTextBrowser>(Window::Readme, "brwWebBrowser");
    QTextCursor onLink = view->document()->find("LINKLINK");
    ASSERT_FALSE(onLink.isNull());
    // The found cursor sits at the end of the match; 20 pixels to the left of it lands inside the
    // link.
    const QPoint place = view->cursorRect(onLink).center() - QPoint(20, 0);
    const QStringList texts = contextMenu(view->viewport(), place);
    // The expected text comes from Qt's own catalogue, so the test does not depend on the exact
    // Portuguese wording. The next line checks that a translation was actually applied.
    const QString copyLink =
        QCoreApplication::translate("QWidgetTextControl", "Copy &Link Location").remove('&');
    EXPECT_NE(copyLink, "Copy Link Location");
    EXPECT_TRUE(texts.contains(copyLink)) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Copiar")) << texts.join('|').toStdString();
}

TEST_F(DesktopTest, KeypadDecimalKeyTypesACommaInNumberFields) {
    // Each Press pairs a key with whether the keypad sent it.
    const Press keypadPoint{Qt::Key_Period, true}, keypadComma{Qt::Key_Comma, true},
        point{Qt::Key_Period, false}, home{Qt::Key_Home, false}, keypadDelete{Qt::Key_Delete, true};
    const struct {
        Window window;
        const char* field;
        const char* before;
        std::vector<Press> keys;
        const char* after;
        const char* expected;
    } rows[] = {
        {Window::Main, "L", "2", {keypadPoint}, "5", "2,5"},
        {Window::Main, "L", "2", {point}, "5", "2.5"},
        {Window::Main, "L", "2", {keypadComma}, "5", "2,5"},
        // The length limit still holds.
        {Window::Main, "NPY", "7", {keypadPoint}, "5", "7,"},
        // The keypad's Delete (NumLock off) still deletes.
        {Window::Main, "CARGA", "25", {home, keypadDelete}, "", "5"},
        {Window::Main, "SUBASE", "7", {keypadPoint}, "5", "7,5"},
        {Window::Mesh, "DIAMETRO", "5", {keypadPoint}, "0", "5,0"},
        {Window::Budget, "PREACO", "1", {keypadPoint}, "5", "1,5"},
        // Fields that take no typed number keep the key's own character.
        {Window::Main, "FCK", "2", {keypadPoint}, "5", "2.5"},
        {Window::Main, "TIPOCAREGA", "2", {keypadPoint}, "", "2."},
        {Window::Budget, "ORCTOT", "2", {keypadPoint}, "5", "2.5"},
    };
    // press clears the field first, so rows that share a field do not depend on each other.
    for (const auto& row : rows) {
        press(row.window, row.field, row.before, row.keys, row.after);
        // For example, "2", the keypad's point and "5" give "2,5" in L, while the main keyboard's
        // point stays "2.5".
        EXPECT_EQ(text(row.window, row.field), row.expected) << row.field;
    }
}

TEST_F(DesktopTest, EnterMovesOnFromTextBoxesAndClosedLists) {
    const struct {
        const char* field;
        const char* typed;
        Qt::Key key;
        const char* next;
    } rows[] = {
        {"NPY", "3", Qt::Key_Return, "NPX"},
        {"L", "5", Qt::Key_Enter, "FCK"},
        {"TIPOCAREGA", "concentrada (eixo)", Qt::Key_Return, "CARGA"},
        {"SUBASE", "10.0", Qt::Key_Enter, "Command1"},
    };
    for (const auto& row : rows) {
        type(Window::Main, row.field, row.typed);
        // The keypad's Enter carries KeypadModifier; Return does not.
        QTest::keyClick(QApplication::focusWidget(), row.key,
                        row.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Enter moves the focus to the next field in tab order; after SUBASE that is the
        // dimensioning button.
        EXPECT_EQ(focusName(), row.next) << row.field;
        // Exactly what was typed stays; no item is added or chosen.
        EXPECT_EQ(text(Window::Main, row.field), row.typed) << row.field;
    }
    // The list still has its two items and none is chosen, even though the typed text matches an
    // item apart from case.
    EXPECT_EQ(control<QComboBox>(Window::Main, "TIPOCAREGA")->count(), 2);
    EXPECT_EQ(control<QComboBox>(Window::Main, "TIPOCAREGA")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(Window::Main, "SUBASE")->count(), 3);
    // Enter pressed no default button: pressing Command1 would have loaded the mesh window.
    EXPECT_EQ(form(Window::Mesh), nullptr) << "Enter in a box pressed no button";
}

TEST_F(DesktopTest, EnterInAnOpenDropDownPicksTheHighlightedItem) {
    auto* list = control<QComboBox>(Window::Main, "TIPOCAREGA");
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    // Alt+Down opens the list's drop-down from its text part.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // Two Downs move the highlight. The highlighted item is read before Return, so the choice can
    // be compared with it.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Down);
    const QString highlighted = list->view()->currentIndex().data().toString();
    ASSERT_FALSE(highlighted.isEmpty());
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(list->currentText(), highlighted);
    EXPECT_EQ(list->count(), 2);
    // The focus returns to the list once the drop-down closes.
    EXPECT_EQ(focusName(), "TIPOCAREGA");
}

// The drop-down is built only when first opened; it still shows the list's
// face, then and after the face changes (another scale).
TEST_F(DesktopTest, DropDownShowsItsListsFace) {
    // Fonts are compared only by family, point size and boldness, so other font attributes do not
    // count.
    const auto sameFace = [](const QFont& a, const QFont& b) {
        return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() && a.bold() == b.bold();
    };
    for (const char* name : {"TIPOCAREGA", "SUBASE"}) {
        auto* list = control<QComboBox>(Window::Main, name);
        // No item view exists before the drop-down is first shown.
        EXPECT_EQ(list->findChild<QAbstractItemView*>(), nullptr) << name;
        // The list's face differs from the application's; otherwise the check below would pass
        // without proving anything.
        ASSERT_FALSE(sameFace(list->font(), QApplication::font())) << name;
        // 0.0 keeps the current font. 14 points then changes the face, as another scale would.
        for (const double points : {0.0, 14.0}) {
            if (points > 0) {
                QFont larger = list->font();
                larger.setPointSizeF(points);
                list->setFont(larger);
            }
            list->showPopup();
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << name;
            EXPECT_TRUE(sameFace(list->view()->font(), list->font()))
                << name << " at " << points << ": "
                << list->view()->font().toString().toStdString();
            list->hidePopup();
        }
    }
}

TEST_F(DesktopTest, EnterOnAFocusedButtonPressesIt) {
    enterAxleExample();
    // The focus is set directly, so Return reaches the button and nothing else.
    control(Window::Main, "Command1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_NE(form(Window::Mesh), nullptr);
    EXPECT_TRUE(form(Window::Mesh)->isVisible());
    EXPECT_EQ(text(Window::Mesh, "HCALC"), "13,31");

    // The keypad's Enter on "VOLTA" goes back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Mesh)));
    control(Window::Mesh, "Command1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(form(Window::Mesh), nullptr);
    EXPECT_TRUE(form(Window::Main)->isVisible());
}

TEST_F(DesktopTest, HelpWindowIsModalOverTheMainWindow) {
    ui::Form* readme = openReadme();
    ASSERT_NE(readme, nullptr);
    ui::Form* main = form(Window::Main);
    EXPECT_TRUE(readme->isWindow());
    // The help window is a top-level window whose parent is the main window.
    EXPECT_EQ(readme->parentWidget(), main);
    EXPECT_EQ(readme->windowModality(), Qt::WindowModal);
    // On X11 Qt names the parent to the window manager only for dialogs.
    EXPECT_EQ(readme->windowType(), Qt::Dialog);
    ASSERT_NE(readme->windowHandle(), nullptr);
    // transientParent ties the help window's native window to the main window's.
    EXPECT_EQ(readme->windowHandle()->transientParent(), main->windowHandle());
    EXPECT_EQ(QApplication::activeModalWidget(), readme);
    EXPECT_TRUE(main->isVisible());

    // A click on the main window hands the keyboard back to the help window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(readme));
    // The main window is asked to become active while the modal help window is open. Once events
    // are processed, the help window is active again.
    main->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitForWindowActive(readme));
    EXPECT_EQ(QApplication::activeWindow(), readme);

    // Keys sent straight to the main window's controls are refused too.
    QTest::keyClicks(control(Window::Main, "NPY"), "12");
    EXPECT_EQ(text(Window::Main, "NPY"), "");
    // Return and Space on the dimensioning button do nothing: no report appears, and DMAX keeps
    // its design text.
    const QString report = dismissReport([this] {
        QTest::keyClick(control(Window::Main, "Command1"), Qt::Key_Return);
        QTest::keyClick(control(Window::Main, "Command1"), Qt::Key_Space);
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(text(Window::Main, "DMAX"), "DMAX");

    click(Window::Readme, "Command2");  // VOLTAR
    settle();
    // No modal window is left, and typing into the main window works again.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    type(Window::Main, "NPY", "12");
    EXPECT_EQ(text(Window::Main, "NPY"), "12");
}

TEST_F(DesktopTest, WindowTitlesStayEmptyUnderTheProgramsName) {
    // The program's name is the application's display name, while each window title below stays
    // empty.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "VARNELO");
    openReadme();
    windows().Load(Window::Mesh);
    windows().Load(Window::Budget);
    for (Window window : {Window::Main, Window::Mesh, Window::Budget, Window::Readme}) {
        ASSERT_NE(form(window), nullptr);
        EXPECT_TRUE(form(window)->windowTitle().isEmpty()) << calc::WindowName(window);
    }
}

// Every caption is drawn whole, in the face the program asks for: wine's
// "MS Sans Serif" has no capital I ("LE AME"), so on Windows the program
// brings Liberation Sans along.
TEST_F(DesktopTest, CaptionsAreDrawnWholeInTheFaceAskedFor) {
    openReadme();
    windows().Load(Window::Mesh);
    windows().Load(Window::Budget);
    // captions counts the widgets checked. The final check fails a search that found almost
    // nothing.
    int captions = 0;
    for (Window window : {Window::Main, Window::Mesh, Window::Budget, Window::Readme}) {
        ASSERT_NE(form(window), nullptr);
        for (QWidget* widget : form(window)->findChildren<QWidget*>()) {
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(widget))
                caption = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                caption = button->text();
            if (caption.isEmpty()) continue;
            ++captions;
            const std::string name = widget->objectName().toStdString();
            // QFontInfo reports the face actually matched. The same family as requested means it
            // was not replaced by another.
            const QFontInfo face(widget->font());
            EXPECT_EQ(face.family(), widget->font().family()) << name;
#ifdef Q_OS_WIN
            EXPECT_EQ(face.family(), "Liberation Sans") << name;
#endif
            const QFontMetrics metrics(widget->font());
            // Each visible letter must have a glyph in the face; a missing one would be drawn as a
            // box or left out.
            for (QChar letter : caption) {
                if (letter.isSpace()) continue;
                EXPECT_TRUE(metrics.inFont(letter))
                    << name << ": " << QString(letter).toStdString();
            }
        }
    }
    EXPECT_GT(captions, 20);
}

TEST_F(DesktopTest, PastedTextIsNeverCut) {
    QString long40k;
    // 4000 × 10 characters make a 40 000-character text, longer than QLineEdit's default maxLength
    // of 32767.
    for (int i = 0; i < 4000; ++i) long40k += "1234567890";
    const struct {
        Window window;
        const char* field;
        QString kept;
    } rows[] = {
        {Window::Main, "CARGA", long40k},  {Window::Main, "TX", long40k},
        {Window::Main, "SUBASE", long40k}, {Window::Mesh, "DIAMETRO", long40k},
        {Window::Main, "L", "12345"},  // designed limits stay
        {Window::Main, "NPX", "12"},
    };
    QGuiApplication::clipboard()->setText(long40k);
    for (const auto& row : rows) {
        showActive(row.window);
        QWidget* widget = control(row.window, row.field);
        // The list's edit text is emptied first, so the pasted text is all it holds.
        if (auto* list = qobject_cast<QComboBox*>(widget)) list->setEditText(QString());
        type(row.window, row.field, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // Fields with a designed limit keep only the first characters: L the first five, NPX the
        // first two.
        const QString kept = text(row.window, row.field);
        // Sizes are compared first, and the text only through EXPECT_TRUE, so a failure prints a
        // short message instead of two 40 000-character strings.
        EXPECT_EQ(kept.size(), row.kept.size()) << row.field;
        EXPECT_TRUE(kept == row.kept) << row.field;
    }
}

TEST_F(DesktopTest, ScreenReadersTellTheFieldsApart) {
    windows().Load(Window::Mesh);
    windows().Load(Window::Budget);
    const struct {
        Window window;
        const char* field;
        const char* name;
    } rows[] = {
        {Window::Main, "NPY", "Número de placas em Y"},
        {Window::Main, "NPX", "Número de placas em X"},
        {Window::Main, "B", "Lado Y da placa, B (m)"},
        {Window::Main, "L", "Lado X da placa, L (m)"},
        {Window::Main, "FCK", "Classe do concreto"},
        {Window::Main, "TIPOCAREGA", "Tipo de carregamento"},
        {Window::Main, "CARGA", "Carga (t)"},
        {Window::Main, "TX", "Resistência do solo (kg/cm²)"},
        {Window::Main, "SUBASE", "Espessura da sub-base (cm)"},
        {Window::Main, "MENSAGEM", "Mensagem"},
        {Window::Mesh, "HCALC", "Espessura calculada (cm)"},
        {Window::Mesh, "HADOT", "Espessura a adotar (cm)"},
        {Window::Mesh, "DIAMETRO", "Diâmetro da barra (mm)"},
        {Window::Mesh, "DISTANCIA", "Espaçamento calculado (cm)"},
        {Window::Mesh, "DISTADOT", "Espaçamento a adotar (cm)"},
        {Window::Mesh, "MENSAGEM", "Tipo de malha"},
        {Window::Budget, "conorc", "Volume de concreto (m³)"},
        {Window::Budget, "PRECON", "Preço do concreto (R$/m³)"},
        {Window::Budget, "orcaco", "Comprimento de aço (m)"},
        {Window::Budget, "PREACO", "Preço do aço (R$/m)"},
        {Window::Budget, "ORCTOT", "Total do orçamento (R$)"},
        // Buttons keep their captions as their names.
        {Window::Main, "Command1", "DIMENSIONAR"},
        {Window::Mesh, "CALBIT", "CALCULAR MALHA"},
        {Window::Budget, "Command1", "TOTALIZAR ORÇAMENTO"},
    };
    for (const auto& row : rows) {
        QWidget* widget = control(row.window, row.field);
        // A list's text part is what takes the focus and is read out.
        if (auto* list = qobject_cast<QComboBox*>(widget)) widget = list->lineEdit();
        // The name a screen reader speaks is the interface's QAccessible::Name text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr) << row.field;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.name) << row.field;
    }
}

// The desktop ties the windows to the menu entry, and a software centre the
// entry to its description, only when all four give the same name.
TEST(Program, DesktopEntryAndAppStreamIdAreTheOneNameQtGives) {
    // The id is the desktop file name the application reports to the system.
    const QString id = QGuiApplication::desktopFileName();
    EXPECT_TRUE(id.startsWith("br.com.varnelo.")) << id.toStdString();
    // The source tree's resources folder, found through a path fixed when the test is built.
    const QDir resources(VARNELO_SOURCE_DIR "/resources");
    EXPECT_TRUE(resources.exists(id + ".desktop")) << id.toStdString();
    QFile metainfo(resources.filePath(id + ".metainfo.xml"));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly)) << id.toStdString();
    const QString description = QString::fromUtf8(metainfo.readAll());
    EXPECT_TRUE(description.contains("<id>" + id + "</id>"));
    EXPECT_TRUE(
        description.contains("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"));
    // Exactly one desktop entry and one metainfo file exist, both named after the id.
    EXPECT_EQ(resources.entryList({"*.desktop", "*.metainfo.xml"}).join(' ').toStdString(),
              (id + ".desktop " + id + ".metainfo.xml").toStdString());
}

TEST(Program, IgnoresQtsCommandLineOptions) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The environment still chooses the platform: without a display only
    // "offscreen" can start.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // With no display variables, the platform could only come from the -platform option, if the
    // program honoured it.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    program.setProcessEnvironment(environment);
    // Qt stops at once when asked for a platform plugin it cannot find, so a program still running
    // after 3 s has ignored the option.
    program.start(VARNELO_EXECUTABLE, {"-platform", "nosuchplugin"});
    ASSERT_TRUE(program.waitForStarted());
    const bool ended = program.waitForFinished(3000);
    EXPECT_FALSE(ended) << "ended with " << program.exitCode() << ": "
                        << program.readAllStandardError().toStdString();
    // Otherwise the program would keep running after the test, so it is killed and waited for.
    program.kill();
    program.waitForFinished();
}

}  // namespace
