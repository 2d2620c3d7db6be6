// What the design-file tests share: the program with its files in scratch
// folders, saving and opening by real keys, and designs typed as a user would.
#pragma once

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <array>
#include <random>
#include <variant>

#include "calc/numbers.h"
#include "calc/report.h"
#include "calc/study/study_inputs.h"
#include "ui/framework/geometry.h"
#include "ui/program_fixture.h"
#include "ui/project/project_command.h"
#include "ui/project/project_document.h"
#include "ui/project/project_file.h"
#include "ui/system/settings.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace project_test {

using Button = QMessageBox::StandardButton;

// The windows as the framework holds them, read without loading any: what
// a memorial of the design on screen states.
class Reading : public calc::Windows {
  public:
    // Holds the window manager by reference, so a Reading must not outlive it; memorial() builds
    // one on the stack for each report.
    explicit Reading(ui::WindowManager& windows) : windows_(windows) {}
    // Reads go straight to the window manager's text for the field; every call that would change
    // the screen goes to Refuse instead, so a report that tried to write, show, open, hide or
    // focus would fail with a logic_error rather than alter the design under test.
    std::string ReadText(calc::FieldRef field) override { return windows_.Text(field); }
    void WriteText(calc::FieldRef, std::string_view) override { Refuse(); }
    void SetVisible(calc::FieldRef, bool) override { Refuse(); }
    void OpenWindow(calc::Window) override { Refuse(); }
    void HideWindow(calc::Window) override { Refuse(); }
    void FocusField(calc::FieldRef) override { Refuse(); }

  private:
    // Never returns; the throw is the only way out, which lets the overrides above have no body of
    // their own.
    [[noreturn]] static void Refuse() { throw std::logic_error("a memorial only reads"); }
    ui::WindowManager& windows_;
};

// A memorial's whole text, line by line.
inline QStringList MemorialText(const calc::Report& report) {
    // Lines come in a fixed order: the title, each form line as label and value joined by a space,
    // the conclusion lines, then per section its title, each table's caption followed by its rows,
    // and last the section's notes; a row with label "h", formula "a+b" and value "3" becomes "h |
    // a+b | 3".
    QStringList lines = {QString::fromStdString(report.title)};
    for (const calc::FormLine& line : report.formLines)
        lines << QString::fromStdString(line.label + " " + line.value);
    for (const std::string& line : report.conclusion) lines << QString::fromStdString(line);
    for (const calc::ReportSection& section : report.sections) {
        lines << QString::fromStdString(section.title);
        for (const calc::ReportTable& table : section.tables) {
            lines << QString::fromStdString(table.caption);
            for (const calc::ReportRow& row : table.rows)
                lines << QString::fromStdString(row.label + " | " + row.formula + " | " +
                                                row.value);
        }
        for (const std::string& note : section.notes) lines << QString::fromStdString(note);
    }
    return lines;
}

class ProjectTest : public ScratchFoldersTest {
  protected:
    // The project document is looked up from the current windows on each call, so it follows
    // whatever windows() returns at the time.
    ui::ProjectDocument& document() { return ui::ProjectDocument::Of(windows()); }

    // What opened while a command ran.
    struct Seen {
        QStringList dialogs;                             // objectNames, in the order they opened
        QString question;                                // the unsaved-changes question
        QString message;                                 // the last message
        QString title, directory, proposedName, filter;  // the last file dialog
    };

    // Runs `action`, answering as a user would: each file dialog with the
    // next of `files` (an empty name cancels it), the unsaved-changes
    // question with `reply` (NoButton: Esc), the question before replacing a
    // file with yes, any other message with OK.
    Seen answering(const std::function<void()>& action, QStringList files = {},
                   Button reply = QMessageBox::Cancel) {
        // Collects what the dialogs showed; onModal writes into it by reference while the action
        // runs, and it is returned once whileAnswering is done.
        Seen seen;
        const auto later = [](QWidget* target, std::function<void()> step) {
            // Outside the poll, so that it runs again for what the step opens.
            QTimer::singleShot(0, target, std::move(step));
        };
        // Each poll handles only the current active modal widget, and the "answered" property
        // marks it so that later polls leave it alone until its deferred answer closes it.
        const auto onModal = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal->property("answered").toBool()) return;
            modal->setProperty("answered", true);
            seen.dialogs << modal->objectName();
            // Message boxes are told apart in order: the unsaved-changes question by its name,
            // then any box offering Yes (the replace question), and only then a plain message,
            // whose text is kept and which is closed with OK.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (box->objectName() == ui::kUnsavedChangesName) {
                    seen.question = box->text();
                    // NoButton stands for dismissing the question with Esc rather than clicking
                    // one of its buttons.
                    if (reply == QMessageBox::NoButton) {
                        later(box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
                    } else {
                        QAbstractButton* button = box->button(reply);
                        later(box, [button] { QTest::mouseClick(button, Qt::LeftButton); });
                    }
                } else if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    later(box, [yes] { QTest::mouseClick(yes, Qt::LeftButton); });
                } else {
                    seen.message = box->text();
                    QAbstractButton* ok = box->button(QMessageBox::Ok);
                    later(box, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
                    // A file dialog that says why it keeps a name is answered again.
                    if (auto* owner = qobject_cast<QFileDialog*>(box->parentWidget()))
                        owner->setProperty("answered", false);
                }
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "unexpected dialog " << modal->objectName().toStdString();
                return;
            }
            // The dialog's title, folder, proposed name and filter are recorded before any name is
            // set, so they show what the program offered.
            seen.title = dialog->windowTitle();
            seen.directory = dialog->directory().absolutePath();
            seen.proposedName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            seen.filter = dialog->selectedNameFilter();
            // Names are consumed front to back, one per file dialog; once the list is empty each
            // further file dialog gets an empty name and is cancelled.
            const QString file = files.isEmpty() ? QString() : files.takeFirst();
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            if (!file.isEmpty()) {
                // Set, not typed (typing would open the completer's popup);
                // the file selected in the list gives way to the name, as
                // it does to a name typed.
                dialog->findChild<QAbstractItemView*>("listView")->clearSelection();
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
            }
            // An empty name presses Cancel; otherwise Save or Open is chosen by the dialog's
            // accept mode, so one list of names serves both saving and opening.
            QPushButton* press = buttons->button(file.isEmpty() ? QDialogButtonBox::Cancel
                                                 : dialog->acceptMode() == QFileDialog::AcceptSave
                                                     ? QDialogButtonBox::Save
                                                     : QDialogButtonBox::Open);
            later(press, [press] { QTest::mouseClick(press, Qt::LeftButton); });
        };
        whileAnswering(onModal, action);
        return seen;
    }

    // The calculation window a user works in: the one that shows (the
    // offscreen platform gives the activation back to no window when a
    // dialog closes).
    Window front() {
        // Budget is checked before Mesh and Mesh before Main, so when several windows show, the
        // later one in the chain counts as the front.
        for (Window window : {Window::Budget, Window::Mesh, Window::Main})
            if (form(window) && form(window)->isVisible()) return window;
        // Main is returned after the failure only so the caller still has a window to act on.
        ADD_FAILURE() << "no calculation window shows";
        return Window::Main;
    }

    // Keys pressed on a window, where it has the focus.
    void press(Window window, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // The window is activated and waited for, so the key goes to the focused control inside it
        // when there is one, and otherwise to the window itself.
        ui::Form* f = form(window);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && f->isAncestorOf(focus) ? focus : f, Qt::Key(key), modifiers);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        press(front(), key, modifiers);
    }

    // Ctrl+S, with the file dialog answered by path; the unsaved-changes question, if asked, is
    // answered with the default Cancel.
    Seen saveWithKeys(const QString& path) {
        return answering([this] { press(Qt::Key_S); }, {path});
    }
    Seen openWithKeys(const QString& path, Button reply = QMessageBox::Cancel) {
        return answering([this] { press(Qt::Key_O); }, {path}, reply);
    }

    // Whether the program ended while `action` ran.
    bool ends(const std::function<void()>& action) {
        // The action runs from a zero timer inside exec, so it runs under a live event loop; ended
        // is captured by reference, which holds because exec blocks until the loop ends.
        bool ended = false;
        QTimer::singleShot(0, [&] {
            action();
            // A missing main window is taken as the program having ended; while it still exists,
            // exit(0) leaves the loop so exec returns here.
            ended = form(Window::Main) == nullptr;
            if (!ended) QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        return ended;
    }

    // Everything a user sees: each window's state, each named control's
    // text and whether it shows.
    QStringList screen() {
        // Each of the four windows gives a header line with whether it is loaded, whether it shows
        // and its title, with "*" appended when it is marked modified; an unloaded window gives
        // only that line.
        QStringList lines;
        for (Window window : {Window::Main, Window::Mesh, Window::Budget, Window::Readme}) {
            ui::Form* f = form(window);
            lines << QStringLiteral("%1 loaded=%2 visible=%3 title=%4")
                         .arg(calc::WindowName(window))
                         .arg(f != nullptr)
                         .arg(f && f->isVisible())
                         .arg(f ? f->windowTitle() + (f->isWindowModified() ? "*" : "") : "");
            if (!f) continue;
            // Controls without an objectName are skipped; the text comes from a line edit, a
            // combo's current text or a label, and any other kind of control reports empty text
            // with its hidden flag.
            for (QWidget* widget : f->findChildren<QWidget*>()) {
                if (widget->objectName().isEmpty()) continue;
                QString text;
                if (auto* box = qobject_cast<QLineEdit*>(widget)) text = box->text();
                if (auto* list = qobject_cast<QComboBox*>(widget)) text = list->currentText();
                if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
                lines << QStringLiteral("  %1 = \"%2\" hidden=%3")
                             .arg(widget->objectName(), text)
                             .arg(widget->isHidden());
            }
        }
        return lines;
    }

    calc::Report memorial() {
        // The note carries an empty name while the document has no path, else the document's name,
        // plus its modified flag; a document without identification reports a default one.
        Reading reading(windows());
        const calc::ProjectFileNote note{
            document().path().isEmpty() ? "" : document().name().toStdString(),
            document().modified()};
        return calc::BuildReport(
            reading, document().identification().value_or(calc::Identification{}), note);
    }

    // Clicks `button`; a failure report it opens is dismissed.
    void clickThrough(Window window, const char* button) {
        // Unlike a plain click, a failure report opened by the button is dismissed, so the next
        // step finds no modal dialog in the way.
        dismissReport([&] { click(window, button); });
    }
};

// A design typed and calculated as a user would, as far as it goes.
struct TypedDesign {
    // Names the case in test output.
    QString what{};
    std::vector<std::pair<const char*, QString>> main{};  // typed into the main window
    // False stops after typing the main window's inputs, so no other window is loaded.
    bool dimension = true;
    // On the mesh window; empty: not reached.
    QString thickness{}, diameter{}, spacing{};
    // False leaves CALBIT unpressed, so the mesh is not calculated before moving on.
    bool calculateMesh = true;
    bool back = false;            // VOLTA after the mesh window
    QString concrete{}, steel{};  // on the budget window; "-": not reached
    std::optional<calc::Identification> identification{};
};

// The nine main-window field names are paired with the values in the order of the parameters.
inline std::vector<std::pair<const char*, QString>> MainInputs(
    const QString& x, const QString& y, const QString& length, const QString& width,
    const QString& fck, const QString& type, const QString& load, const QString& soil,
    const QString& subBase) {
    return {{"NPX", x},           {"NPY", y},      {"L", length}, {"B", width},       {"FCK", fck},
            {"TIPOCAREGA", type}, {"CARGA", load}, {"TX", soil},  {"SUBASE", subBase}};
}

// The client is fixed with a quote, an ampersand and a backslash, so every identified design
// carries those characters through a round trip.
inline calc::Identification Identified(const QString& work, const QString& engineer) {
    calc::Identification identification;
    identification.work = work.toStdString();
    identification.client = "Cliente \"A\" & B\\C";
    identification.engineer = engineer.toStdString();
    return identification;
}

// Plausible designs of every kind, from a seed.
inline TypedDesign RandomDesign(std::uint32_t seed) {
    // Every value is drawn from the one generator seeded with seed; pick takes a uniform index
    // into the list.
    std::mt19937 random(seed);
    const auto pick = [&](const QStringList& items) {
        return items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(random)];
    };
    // Values are rounded to two decimals before formatting: 3.14159 gives 314.159, rounded to 314,
    // then 3.14.
    const auto decimal = [&](double low, double high) {
        const double value = std::uniform_real_distribution<double>(low, high)(random);
        return QString::fromStdString(calc::PlainNumberText(std::round(value * 100) / 100));
    };
    // The load kind also sets the load range: 0.5 to 15 for an axle load, 0.2 to 11 for a
    // distributed one.
    const bool axle = random() % 2;
    TypedDesign design;
    design.what = QStringLiteral("random design %1").arg(seed);
    design.main = MainInputs(
        QString::number(1 + random() % 40), QString::number(1 + random() % 99), decimal(1, 9),
        decimal(1, 9), pick({"20Mpa", "25Mpa"}), axle ? "CONCENTRADA (EIXO)" : "DISTRIBUIDA (M2)",
        axle ? decimal(0.5, 15) : decimal(0.2, 11), decimal(0.5, 8), pick({"7.5", "10.0", "12.5"}));
    design.thickness = decimal(8, 30);
    design.diameter = pick({"4,2", "4,5", "5,0", "5,6", "6,0", "8,0"});
    design.spacing = decimal(3, 25);
    // Roughly one design in ten skips the mesh calculation, one in four stops before the budget
    // ("-"), one in five leaves the steel price empty, and half get an identification.
    design.calculateMesh = random() % 10 != 0;
    design.concrete = random() % 4 == 0 ? "-" : decimal(90, 900);
    design.steel = random() % 5 == 0 ? "" : decimal(0.3, 12);
    if (random() % 2) design.identification = Identified("Obra " + decimal(1, 99), "Eng. Ana");
    return design;
}

inline std::vector<TypedDesign> Designs() {
    // Only load, soil and length vary; every other main input is fixed, so each case differs just
    // where its limit or chain is under test.
    const auto axle = [](const QString& load, const QString& soil, const QString& length) {
        return MainInputs("2", "3", length, "4", "20Mpa", "CONCENTRADA (EIXO)", load, soil, "10.0");
    };
    // The first case types a non-ASCII, quoted and markup-like soil value and stops before
    // dimensioning, so only the main window is ever loaded.
    std::vector<TypedDesign> designs = {
        {.what = "never dimensioned: the other windows never loaded",
         .main = {{"NPX", "2"}, {"CARGA", "1.234"}, {"TX", "ã \" \\ / <b>"}},
         .dimension = false},
        {.what = "load over its limit", .main = axle("99", "4", "5"), .thickness = {}},
        {.what = "plate side over its limit", .main = axle("6", "4", "90")},
        {.what = "soil that does not resist", .main = axle("15", "0,6", "5")},
        {.what = "single mesh, whole chain",
         .main = axle("6", "4", "5"),
         .thickness = "12",
         .diameter = "5,0",
         .spacing = "15",
         .concrete = "250",
         .steel = "1,5",
         .identification = Identified("Galpão B", "Eng.ª Ana Lúcia")},
        {.what = "double mesh, whole chain",
         .main = axle("6", "1", "5"),
         .thickness = "14",
         .diameter = "6,0",
         .spacing = "10",
         .concrete = "300",
         .steel = "2"},
        {.what = "mesh window left by VOLTA",
         .main = axle("6", "4", "5"),
         .thickness = "12",
         .diameter = "5,0",
         .back = true},
        {.what = "budget never opened",
         .main = axle("6", "4", "5"),
         .thickness = "12",
         .diameter = "8,0",
         .spacing = "20",
         .concrete = "-"},
        {.what = "prices that are not numbers are kept as typed",
         .main = axle("6", "4", "5"),
         .thickness = "12",
         .diameter = "5,0",
         .spacing = "15",
         .concrete = "R$ 2.5€0,00 😀",
         .steel = "1.5",
         .identification = calc::Identification{}},
    };
    // Twenty-four random designs, seeds 1 to 24, follow the fixed cases.
    for (std::uint32_t seed = 1; seed <= 24; ++seed) designs.push_back(RandomDesign(seed));
    return designs;
}

class ProjectRoundTrip : public ProjectTest {
  protected:
    // Typed, or pasted where the keyboard has no key for it.
    void enter(Window window, const char* field, const QString& text) {
        // Text made only of ASCII code units is typed; anything else clears the field by typing
        // nothing and is then pasted with Ctrl+V through the clipboard.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            type(window, field, text);
            return;
        }
        type(window, field, {});
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V);
    }

    // Each step mirrors a TypedDesign field and each early return is where that design stops: a
    // main window that is never dimensioned, a mesh window that does not show or has no thickness,
    // VOLTA, no spacing, a "-" concrete price, or a budget window that does not show.
    void drive(const TypedDesign& design) {
        for (const auto& [field, text] : design.main) enter(Window::Main, field, text);
        if (!design.dimension) return;
        clickThrough(Window::Main, "Command1");
        ui::Form* mesh = form(Window::Mesh);
        if (!mesh || !mesh->isVisible() || design.thickness.isEmpty()) return;
        type(Window::Mesh, "HADOT", design.thickness);
        chooseDiameter(design.diameter);
        if (design.calculateMesh) clickThrough(Window::Mesh, "CALBIT");
        if (design.back) {
            // A plain click here, not clickThrough; settle() follows before returning.
            click(Window::Mesh, "Command1");
            settle();
            return;
        }
        if (design.spacing.isEmpty()) return;
        type(Window::Mesh, "DISTADOT", design.spacing);
        if (design.concrete == "-") return;
        clickThrough(Window::Mesh, "Command2");
        if (!form(Window::Budget) || !form(Window::Budget)->isVisible()) return;
        enter(Window::Budget, "PRECON", design.concrete);
        enter(Window::Budget, "PREACO", design.steel);
        clickThrough(Window::Budget, "Command1");
    }
};

}  // namespace project_test
