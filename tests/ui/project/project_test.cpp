// Design files in the running program: saved and opened by real keys and
// clicks, reopened exactly, refused whole, the titles, and the question
// before unsaved changes are lost.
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

namespace {

using Button = QMessageBox::StandardButton;

// The windows as the framework holds them, read without loading any: what
// a memorial of the design on screen states.
class Reading : public calc::Windows {
  public:
    explicit Reading(ui::WindowManager& windows) : windows_(windows) {}
    std::string ReadText(calc::FieldRef field) override { return windows_.Text(field); }
    void WriteText(calc::FieldRef, std::string_view) override { Refuse(); }
    void SetVisible(calc::FieldRef, bool) override { Refuse(); }
    void OpenWindow(calc::Window) override { Refuse(); }
    void HideWindow(calc::Window) override { Refuse(); }
    void FocusField(calc::FieldRef) override { Refuse(); }

  private:
    [[noreturn]] static void Refuse() { throw std::logic_error("a memorial only reads"); }
    ui::WindowManager& windows_;
};

// A memorial's whole text, line by line.
QStringList MemorialText(const calc::Report& report) {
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

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ProjectTest : public ScratchFoldersTest {
  protected:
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
        Seen seen;
        const auto later = [](QWidget* target, std::function<void()> step) {
            // Outside the poll, so that it runs again for what the step opens.
            QTimer::singleShot(0, target, std::move(step));
        };
        const auto onModal = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal->property("answered").toBool()) return;
            modal->setProperty("answered", true);
            seen.dialogs << modal->objectName();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (box->objectName() == ui::kUnsavedChangesName) {
                    seen.question = box->text();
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
            seen.title = dialog->windowTitle();
            seen.directory = dialog->directory().absolutePath();
            seen.proposedName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            seen.filter = dialog->selectedNameFilter();
            const QString file = files.isEmpty() ? QString() : files.takeFirst();
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            if (!file.isEmpty()) {
                // Set, not typed (typing would open the completer's popup);
                // the file selected in the list gives way to the name, as
                // it does to a name typed.
                dialog->findChild<QAbstractItemView*>("listView")->clearSelection();
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
            }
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
        for (Window window : {Window::Budget, Window::Mesh, Window::Main})
            if (form(window) && form(window)->isVisible()) return window;
        ADD_FAILURE() << "no calculation window shows";
        return Window::Main;
    }

    // Keys pressed on a window, where it has the focus.
    void press(Window window, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        ui::Form* f = form(window);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && f->isAncestorOf(focus) ? focus : f, Qt::Key(key), modifiers);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        press(front(), key, modifiers);
    }

    Seen saveWithKeys(const QString& path) {
        return answering([this] { press(Qt::Key_S); }, {path});
    }
    Seen openWithKeys(const QString& path, Button reply = QMessageBox::Cancel) {
        return answering([this] { press(Qt::Key_O); }, {path}, reply);
    }

    // Whether the program ended while `action` ran.
    bool ends(const std::function<void()>& action) {
        bool ended = false;
        QTimer::singleShot(0, [&] {
            action();
            ended = form(Window::Main) == nullptr;
            if (!ended) QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        return ended;
    }

    // Everything a user sees: each window's state, each named control's
    // text and whether it shows.
    QStringList screen() {
        QStringList lines;
        for (Window window : {Window::Main, Window::Mesh, Window::Budget, Window::Readme}) {
            ui::Form* f = form(window);
            lines << QStringLiteral("%1 loaded=%2 visible=%3 title=%4")
                         .arg(calc::WindowName(window))
                         .arg(f != nullptr)
                         .arg(f && f->isVisible())
                         .arg(f ? f->windowTitle() + (f->isWindowModified() ? "*" : "") : "");
            if (!f) continue;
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
        Reading reading(windows());
        const calc::ProjectFileNote note{
            document().path().isEmpty() ? "" : document().name().toStdString(),
            document().modified()};
        return calc::BuildReport(
            reading, document().identification().value_or(calc::Identification{}), note);
    }

    // Clicks `button`; a failure report it opens is dismissed.
    void clickThrough(Window window, const char* button) {
        dismissReport([&] { click(window, button); });
    }
};

// A design typed and calculated as a user would, as far as it goes.
struct TypedDesign {
    QString what{};
    std::vector<std::pair<const char*, QString>> main{};  // typed into the main window
    bool dimension = true;
    // On the mesh window; empty: not reached.
    QString thickness{}, diameter{}, spacing{};
    bool calculateMesh = true;
    bool back = false;            // VOLTA after the mesh window
    QString concrete{}, steel{};  // on the budget window; "-": not reached
    std::optional<calc::Identification> identification{};
};

std::vector<std::pair<const char*, QString>> MainInputs(const QString& x, const QString& y,
                                                        const QString& length, const QString& width,
                                                        const QString& fck, const QString& type,
                                                        const QString& load, const QString& soil,
                                                        const QString& subBase) {
    return {{"NPX", x},           {"NPY", y},      {"L", length}, {"B", width},       {"FCK", fck},
            {"TIPOCAREGA", type}, {"CARGA", load}, {"TX", soil},  {"SUBASE", subBase}};
}

calc::Identification Identified(const QString& work, const QString& engineer) {
    calc::Identification identification;
    identification.work = work.toStdString();
    identification.client = "Cliente \"A\" & B\\C";
    identification.engineer = engineer.toStdString();
    return identification;
}

// Plausible designs of every kind, from a seed.
TypedDesign RandomDesign(std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto pick = [&](const QStringList& items) {
        return items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(random)];
    };
    const auto decimal = [&](double low, double high) {
        const double value = std::uniform_real_distribution<double>(low, high)(random);
        return QString::fromStdString(calc::PlainNumberText(std::round(value * 100) / 100));
    };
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
    design.calculateMesh = random() % 10 != 0;
    design.concrete = random() % 4 == 0 ? "-" : decimal(90, 900);
    design.steel = random() % 5 == 0 ? "" : decimal(0.3, 12);
    if (random() % 2) design.identification = Identified("Obra " + decimal(1, 99), "Eng. Ana");
    return design;
}

std::vector<TypedDesign> Designs() {
    const auto axle = [](const QString& load, const QString& soil, const QString& length) {
        return MainInputs("2", "3", length, "4", "20Mpa", "CONCENTRADA (EIXO)", load, soil, "10.0");
    };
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
    for (std::uint32_t seed = 1; seed <= 24; ++seed) designs.push_back(RandomDesign(seed));
    return designs;
}

class ProjectRoundTrip : public ProjectTest {
  protected:
    // Typed, or pasted where the keyboard has no key for it.
    void enter(Window window, const char* field, const QString& text) {
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            type(window, field, text);
            return;
        }
        type(window, field, {});
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V);
    }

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

// Saved, opened in a fresh run and saved again, every design comes back
// exactly: every field, the visibilities, the identification, the windows
// never loaded, the same file and the same memorial.
TEST_F(ProjectRoundTrip, EveryDesignComesBackExactly) {
    int count = 0;
    for (const TypedDesign& design : Designs()) {
        SCOPED_TRACE(design.what.toStdString());
        restart();
        drive(design);
        if (design.identification) document().SetIdentification(*design.identification);
        const QString path = inFolder(QStringLiteral("p%1.varnelo").arg(++count));
        std::map<Window, bool> loaded;
        for (Window window : {Window::Mesh, Window::Budget}) loaded[window] = form(window);
        const QByteArray designed = ui::ProjectFileBytes(document().Current());

        const Seen saved = saveWithKeys(path);
        ASSERT_EQ(saved.dialogs, QStringList({ui::kProjectSaveDialogName}));
        const QByteArray file = FileBytes(path);
        ASSERT_EQ(file.toStdString(), designed.toStdString());
        EXPECT_FALSE(document().modified());
        const QStringList written = MemorialText(memorial());

        restart();
        const Seen opened = openWithKeys(path);
        ASSERT_EQ(opened.dialogs, QStringList({ui::kProjectOpenDialogName}));
        EXPECT_EQ(ui::ProjectFileBytes(document().Current()).toStdString(), file.toStdString());
        EXPECT_FALSE(document().modified());
        EXPECT_EQ(document().path(), QFileInfo(path).absoluteFilePath());
        // A window that held only what it is loaded with was not loaded for it.
        for (Window window : {Window::Mesh, Window::Budget}) {
            if (!loaded[window]) {
                EXPECT_EQ(form(window), nullptr) << calc::WindowName(window);
            }
        }
        EXPECT_TRUE(form(Window::Main)->isVisible());
        EXPECT_EQ(MemorialText(memorial()), written);

        // Saved again under the same name: no dialog, the same bytes.
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_TRUE(saveWithKeys({}).dialogs.isEmpty());
        EXPECT_EQ(FileBytes(path).toStdString(), file.toStdString());
    }
}

// Every reason a file is refused, each on a design being worked on: the
// message names the file and the problem, and nothing on screen changes.
TEST_F(ProjectTest, DamagedFileIsRefusedWholeAndTheScreenStaysAsItWas) {
    ui::Project sound = ui::InitialProject();
    sound.texts["form1"]["NPX"] = "2";
    sound.texts["form2"]["HADOT"] = "12";
    sound.texts["form3"]["PRECON"] = "250";
    sound.study.emplace();
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes)
        (*sound.study)[std::string(info.name)] = std::string(info.initial);
    (*sound.study)["COMPX"] = "120";
    const QJsonObject base = QJsonDocument::fromJson(ui::ProjectFileBytes(sound)).object();
    // A sound file with one change; `value` undefined removes the key.
    const auto edited = [&base](const QStringList& where, const QJsonValue& value) {
        std::function<QJsonObject(QJsonObject, qsizetype)> edit = [&](QJsonObject object,
                                                                      qsizetype depth) {
            const QString& key = where[depth];
            if (depth + 1 == where.size()) {
                if (value.isUndefined())
                    object.remove(key);
                else
                    object[key] = value;
            } else {
                object[key] = edit(object[key].toObject(), depth + 1);
            }
            return object;
        };
        return QJsonDocument(edit(base, 0)).toJson();
    };
    const QByteArray valid = ui::ProjectFileBytes(sound);
    QByteArray large = valid;
    large.insert(1, QByteArray(ui::kLargestProjectFile, ' '));
    QByteArray badUtf8 = valid;
    badUtf8.replace("\"250\"", "\"2\xff\xfe\"");
    // The sound file with `from` replaced by `to`, once.
    const auto replaced = [&valid](const char* from, const char* to) {
        EXPECT_EQ(valid.count(from), 1) << from;
        return QByteArray(valid).replace(from, to);
    };

    struct Case {
        const char* what;
        std::function<bool(const QString& path)> make;  // false: cannot be made here
        const char* problem;
    };
    const auto bytes = [](const QByteArray& content) {
        return [content](const QString& path) { return WriteBytes(path, content); };
    };
    const Case cases[] = {
        {"missing", [](const QString&) { return true; }, "o arquivo não existe."},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); },
         "o caminho indicado é uma pasta, não um arquivo."},
        {"no permission",
         [&valid](const QString& path) {
             // Nothing is unreadable to the administrator.
             return WriteBytes(path, valid) && QFile::setPermissions(path, {}) &&
                    !QFileInfo(path).isReadable();
         },
         "sem permissão para ler o arquivo."},
#ifndef Q_OS_WIN
        {"a pipe, which would never end",
         [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "o caminho indicado não é um arquivo comum."},
#endif
        {"larger than 1 MB", bytes(large), "grande demais para ser um projeto do VARNELO"},
        {"not JSON", bytes(valid.left(valid.size() / 2)), "não é JSON válido"},
        {"not UTF-8", bytes(badUtf8), "não é JSON válido"},
        {"not UTF-8, named", bytes(badUtf8), "um texto tem bytes que não são UTF-8 válido"},
        {"an overlong UTF-8 form", bytes(replaced("\"250\"", "\"2\xc0\xaf\"")),
         "não são UTF-8 válido"},
        {"a surrogate in UTF-8", bytes(replaced("\"250\"", "\"\xed\xa0\x80\"")),
         "não são UTF-8 válido"},
        {"an escape JSON does not have", bytes(replaced("\"250\"", "\"10\\0\"")),
         "a sequência de escape \"\\0\" não existe em JSON"},
        {"a backslash before a letter", bytes(replaced("\"250\"", "\"CONCEN\\RADA\"")),
         "a sequência de escape \"\\R\" não existe em JSON"},
        {"a raw control character", bytes(replaced("\"250\"", "\"25\x01\"")),
         "um texto tem um caractere de controle (U+0001) sem escape"},
        {"a raw tab", bytes(replaced("\"250\"", "\"25\t\"")), "(U+0009) sem escape"},
        {"a lone high surrogate", bytes(replaced("\"250\"", "\"\\ud800\"")),
         "o escape \"\\uD800\" é metade de um par UTF-16"},
        {"a lone low surrogate", bytes(replaced("\"250\"", "\"\\udc00\"")),
         "o escape \"\\uDC00\" é metade de um par UTF-16"},
        {"a high surrogate with no low one after it",
         bytes(replaced("\"250\"", "\"\\ud83d\\u0041\"")), "\"\\uD83D\" é metade"},
        {"a short \\u escape", bytes(replaced("\"250\"", "\"\\u25\"")),
         "sem quatro algarismos hexadecimais"},
        {"a field given twice",
         bytes(replaced("\"NPX\": \"2\",", "\"NPX\": \"2\", \"NPX\": \"99\",")),
         "a chave \"NPX\" aparece duas vezes no mesmo objeto"},
        {"a field given twice, once escaped",
         bytes(replaced("\"NPX\": \"2\",", "\"NPX\": \"2\", \"NP\\u0058\": \"99\",")),
         "a chave \"NPX\" aparece duas vezes"},
        {"the version given twice",
         bytes(replaced("\"formato\": \"varnelo-projeto\",",
                        "\"versao\": 1, \"formato\": \"varnelo-projeto\",")),
         "a chave \"versao\" aparece duas vezes"},
        {"the format given twice",
         bytes(replaced("\"identificacao\"", "\"formato\": \"planilha\", \"identificacao\"")),
         "a chave \"formato\" aparece duas vezes"},
        {"a comma too many", bytes(replaced("\"TXRESIST\": \"\"", "\"TXRESIST\": \"\",")),
         "era esperada uma chave entre aspas"},
        {"more after the end", bytes(valid + "{}"), "há mais conteúdo depois do fim do JSON"},
        {"nested without end", bytes(QByteArray(100000, '[')), "uns dentro dos outros demais"},
        {"a number beyond any double", bytes(replaced("\"versao\": 2", "\"versao\": 1e400")),
         "um número grande demais"},
        {"empty", bytes({}), "não é JSON válido"},
        {"JSON of something else", bytes("[1, 2, 3]"), "não é um projeto do VARNELO"},
        {"another format", bytes(edited({"formato"}, "planilha")), "não é um projeto do VARNELO"},
        {"a newer version", bytes(edited({"versao"}, 3)),
         "feito por uma versão mais nova do VARNELO"},
        {"a version that is no number", bytes(edited({"versao"}, "1")), "versão do formato"},
        {"a broken version", bytes(edited({"versao"}, 1.5)), "versão do formato"},
        {"a version beyond any integer", bytes(edited({"versao"}, 1e19)),
         "feito por uma versão mais nova do VARNELO (formato 1e+19;"},
        {"the largest version",
         bytes(replaced("\"versao\": 2", "\"versao\": 1.7976931348623157e308")),
         "(formato 1.7976931348623157e+308;"},
        {"a hugely negative version", bytes(edited({"versao"}, -1e300)), "versão do formato"},
        {"a version below one", bytes(edited({"versao"}, 0)), "versão do formato"},
        {"no windows", bytes(edited({"janelas"}, QJsonValue::Undefined)),
         "falta a chave \"janelas\" no arquivo"},
        {"a key of no format", bytes(edited({"extra"}, true)),
         "a chave \"extra\" no arquivo não faz parte do formato"},
        {"a program that is no text", bytes(edited({"programa"}, 1)), "\"programa\""},
        {"a window missing", bytes(edited({"janelas", "form3"}, QJsonValue::Undefined)),
         "falta a janela form3"},
        {"a window the program does not have", bytes(edited({"janelas", "form4"}, QJsonObject())),
         "o VARNELO não tem a janela \"form4\""},
        {"a window that is no object", bytes(edited({"janelas", "form2"}, "x")),
         "a janela \"form2\" deveria ser um objeto"},
        {"a field missing", bytes(edited({"janelas", "form1", "CARGA"}, QJsonValue::Undefined)),
         "falta o campo form1.CARGA"},
        {"a field the window does not have", bytes(edited({"janelas", "form2", "XYZ"}, "1")),
         "a janela form2 não tem o campo \"XYZ\""},
        {"a number instead of a text", bytes(edited({"janelas", "form1", "NPX"}, 2)),
         "o valor de form1.NPX não é um texto"},
        {"null instead of a text", bytes(edited({"janelas", "form3", "ORCTOT"}, QJsonValue())),
         "o valor de form3.ORCTOT não é um texto"},
        {"longer than its box", bytes(edited({"janelas", "form1", "NPX"}, "123")),
         "(form1.NPX) tem 3 caracteres, e cabem nele no máximo 2"},
        {"longer than any box", bytes(edited({"janelas", "form1", "CARGA"}, QString(32768, '6'))),
         "(form1.CARGA) tem 32768 caracteres, e cabem nele no máximo 32767"},
        {"a line break", bytes(edited({"janelas", "form2", "HADOT"}, "12\n")),
         "(form2.HADOT) tem uma quebra de linha na posição 3"},
        {"a control character", bytes(edited({"janelas", "form2", "N"}, "\x1b")),
         "o campo form2.N tem um caractere de controle (U+001B)"},
        {"a visibility that is no boolean",
         bytes(edited({"mensagens_visiveis", "form1.MENSAGEM"}, "sim")), "true ou false"},
        {"a visibility missing",
         bytes(edited({"mensagens_visiveis", "form2.MENSAGEM"}, QJsonValue::Undefined)),
         "falta a chave \"form2.MENSAGEM\" em \"mensagens_visiveis\""},
        {"an identification that is a text", bytes(edited({"identificacao"}, "Galpão")),
         "\"identificacao\" deveria ser um objeto ou null"},
        {"an identification item missing",
         bytes(edited({"identificacao"}, QJsonObject{{"obra", "Galpão"}})),
         "falta a chave \"cliente\" na identificação"},
        {"an identification item that is no text",
         bytes(edited({"identificacao"}, QJsonObject{{"obra", 3},
                                                     {"cliente", ""},
                                                     {"local", ""},
                                                     {"responsavel", ""},
                                                     {"crea_art", ""}})),
         "o item \"Obra\" da identificação não é um texto"},
        {"an identification item with a control character",
         bytes(edited({"identificacao"}, QJsonObject{{"obra", "Galpão\u202e"},
                                                     {"cliente", ""},
                                                     {"local", ""},
                                                     {"responsavel", ""},
                                                     {"crea_art", ""}})),
         "o item \"Obra\" da identificação tem um caractere de controle (U+202E)"},
        {"a study that is a text", bytes(edited({"estudo"}, "COMPX=120")),
         "\"estudo\" deveria ser um objeto ou null"},
        {"a study box missing", bytes(edited({"estudo", "LADOMAX"}, QJsonValue::Undefined)),
         "falta a chave \"LADOMAX\" em \"estudo\""},
        {"a box the study does not have", bytes(edited({"estudo", "PRECOACO"}, "9")),
         "a chave \"PRECOACO\" em \"estudo\" não faz parte do formato"},
        {"a study box that is a number", bytes(edited({"estudo", "COMPX"}, 120)),
         "o valor de \"COMPX\" em \"estudo\" não é um texto"},
        {"a check box that is a boolean", bytes(edited({"estudo", "SUB75"}, true)),
         "o valor de \"SUB75\" em \"estudo\" não é um texto"},
        {"a check box neither \"0\" nor \"1\"", bytes(edited({"estudo", "D42"}, "2")),
         "(estudo.D42) é uma caixa de marcar"},
        {"a study box with a control character", bytes(edited({"estudo", "LADOMIN"}, "2\x07")),
         "(estudo.LADOMIN) tem um caractere de controle (U+0007) na posição 2"},
        {"a study box too long", bytes(edited({"estudo", "COMPY"}, QString(32768, '6'))),
         "(estudo.COMPY) tem 32768 caracteres"},
        {"a study missing from a second-version file",
         bytes(edited({"estudo"}, QJsonValue::Undefined)), "falta a chave \"estudo\" no arquivo"},
        {"a study in a first-version file", bytes(edited({"versao"}, 1)),
         "a chave \"aplicada\" no arquivo não faz parte do formato"},
        {"an applied row that is a list", bytes(edited({"aplicada"}, QJsonArray{"7", "5"})),
         "\"aplicada\" deveria ser um objeto ou null"},
        {"an applied row without its texts", bytes(edited({"aplicada", "NPX"}, "7")),
         "falta a chave \"NPY\" em \"aplicada\""},
#ifndef Q_OS_WIN
        {"links in a loop",
         [](const QString&
                path) { return QFile::link(path + ".b", path) && QFile::link(path, path + ".b"); },
         "o caminho passa por links simbólicos que apontam uns para os outros em ciclo."},
        {"a name longer than the system allows",
         [](const QString& path) { return QFile::link(QString(300, u'n'), path); },
         "o caminho é mais longo do que o sistema permite"},
#endif
    };

    // A design being worked on, with unsaved changes: a refusal must not
    // even ask about them.
    dimension();
    type(Window::Mesh, "HADOT", "12");
    const QStringList before = screen();
    ASSERT_TRUE(document().modified());
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = inFolder(QStringLiteral("%1.varnelo").arg(++made));
        if (!c.make(path)) continue;
        const Seen seen =
            answering([&] { ui::OpenProjectFile(windows(), *form(Window::Main), path); });
        EXPECT_EQ(seen.dialogs, QStringList({"ProjectNotOpened"}));
        EXPECT_TRUE(seen.message.startsWith("Não foi possível abrir o projeto.\n\nArquivo: " +
                                            QDir::toNativeSeparators(path) + "\nMotivo: "))
            << seen.message.toStdString();
        EXPECT_TRUE(seen.message.endsWith("\n\nO projeto na tela não foi alterado."));
        EXPECT_TRUE(seen.message.contains(QString::fromUtf8(c.problem)))
            << seen.message.toStdString();
        EXPECT_EQ(screen(), before);
        EXPECT_TRUE(document().modified());
        EXPECT_TRUE(document().path().isEmpty());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The same through ABRIR: only the message.
    const Seen seen =
        answering([this] { click(Window::Main, "Command4"); }, {inFolder("5.varnelo")});
    EXPECT_EQ(seen.dialogs, QStringList({ui::kProjectOpenDialogName, "ProjectNotOpened"}));
    EXPECT_EQ(screen(), before);
}

// The question before unsaved changes are lost, from each place that would
// lose them, with each answer, by real clicks and close events.
TEST_F(ProjectTest, UnsavedChangesAreAskedAboutWithThreeAnswers) {
    enum class Trigger { MainSair, BudgetSair, CloseBox, Abrir };
    enum class Outcome { Stays, Ends, Opens };
    const struct {
        const char* what;
        Trigger trigger;
        Button reply;
        QString saveAs;  // where "Salvar" saves; empty: the save dialog is cancelled
        Outcome outcome;
    } cases[] = {
        {"SAIR, Salvar", Trigger::MainSair, QMessageBox::Save, "salvo.varnelo", Outcome::Ends},
        {"SAIR, Salvar then cancelled", Trigger::MainSair, QMessageBox::Save, "", Outcome::Stays},
        {"SAIR, Não salvar", Trigger::MainSair, QMessageBox::Discard, "", Outcome::Ends},
        {"SAIR, Cancelar", Trigger::MainSair, QMessageBox::Cancel, "", Outcome::Stays},
        {"SAIR, Esc", Trigger::MainSair, QMessageBox::NoButton, "", Outcome::Stays},
        {"budget's SAIR, Salvar", Trigger::BudgetSair, QMessageBox::Save, "orcado.varnelo",
         Outcome::Ends},
        {"budget's SAIR, Não salvar", Trigger::BudgetSair, QMessageBox::Discard, "", Outcome::Ends},
        {"budget's SAIR, Cancelar", Trigger::BudgetSair, QMessageBox::Cancel, "", Outcome::Stays},
        {"close box, Salvar", Trigger::CloseBox, QMessageBox::Save, "fechado.varnelo",
         Outcome::Ends},
        {"close box, Não salvar", Trigger::CloseBox, QMessageBox::Discard, "", Outcome::Ends},
        {"close box, Cancelar", Trigger::CloseBox, QMessageBox::Cancel, "", Outcome::Stays},
        {"ABRIR, Salvar", Trigger::Abrir, QMessageBox::Save, "antes.varnelo", Outcome::Opens},
        {"ABRIR, Salvar then cancelled", Trigger::Abrir, QMessageBox::Save, "", Outcome::Stays},
        {"ABRIR, Não salvar", Trigger::Abrir, QMessageBox::Discard, "", Outcome::Opens},
        {"ABRIR, Cancelar", Trigger::Abrir, QMessageBox::Cancel, "", Outcome::Stays},
    };
    // The design to open: another one, saved.
    ui::Project other = ui::InitialProject();
    other.texts["form1"]["NPX"] = "9";
    const QString otherPath = inFolder("outro.varnelo");
    ASSERT_TRUE(WriteBytes(otherPath, ui::ProjectFileBytes(other)));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (c.trigger == Trigger::BudgetSair) {
            reachBudget();
        } else {
            type(Window::Main, "NPY", "3");
        }
        const QStringList before = screen();
        const QByteArray typed = ui::ProjectFileBytes(document().Current());
        QStringList files;
        if (c.trigger == Trigger::Abrir) files << otherPath;
        if (c.reply == QMessageBox::Save) files << (c.saveAs.isEmpty() ? "" : inFolder(c.saveAs));
        Seen seen;
        const bool ended = ends([&] {
            seen = answering(
                [&] {
                    switch (c.trigger) {
                        case Trigger::MainSair:
                            click(Window::Main, "Command2");
                            break;
                        case Trigger::BudgetSair:
                            click(Window::Budget, "Command2");
                            break;
                        case Trigger::CloseBox:
                            form(Window::Main)->close();
                            break;
                        case Trigger::Abrir:
                            click(Window::Main, "Command4");
                            break;
                    }
                },
                files, c.reply);
        });
        EXPECT_EQ(seen.question, "O projeto \"sem título\" tem alterações que não foram salvas.");
        EXPECT_TRUE(seen.dialogs.contains(ui::kUnsavedChangesName))
            << seen.dialogs.join(' ').toStdString();
        EXPECT_EQ(ended, c.outcome == Outcome::Ends);
        if (c.reply == QMessageBox::Save && !c.saveAs.isEmpty()) {
            EXPECT_EQ(FileBytes(inFolder(c.saveAs)).toStdString(), typed.toStdString());
        } else {
            EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList({"outro.varnelo"}));
        }
        if (c.outcome == Outcome::Stays) {
            EXPECT_EQ(screen(), before);
            EXPECT_TRUE(document().modified());
        }
        if (c.outcome == Outcome::Opens) {
            EXPECT_EQ(text(Window::Main, "NPX"), "9");
            EXPECT_EQ(text(Window::Main, "NPY"), "");
            EXPECT_EQ(document().path(), QFileInfo(otherPath).absoluteFilePath());
            EXPECT_FALSE(document().modified());
        }
        if (!c.saveAs.isEmpty()) QFile::remove(inFolder(c.saveAs));
    }
}

// A design as it was started, or as it was saved or opened, is asked
// nothing: the program ends, or the other design opens, at once.
TEST_F(ProjectTest, NothingIsAskedWhenNothingWouldBeLost) {
    EXPECT_TRUE(ends([this] {
        EXPECT_TRUE(answering([this] { click(Window::Main, "Command2"); }).dialogs.isEmpty());
    }));

    restart();
    type(Window::Main, "CARGA", "6");
    saveWithKeys(inFolder("p1.varnelo"));
    // Typed, then typed back to what the file holds.
    type(Window::Main, "CARGA", "5");
    EXPECT_TRUE(document().modified());
    QTest::keyClick(control(Window::Main, "CARGA"), Qt::Key_Backspace);
    EXPECT_FALSE(document().modified());
    EXPECT_TRUE(ends([this] {
        EXPECT_TRUE(answering([this] { form(Window::Main)->close(); }).dialogs.isEmpty());
    }));

    restart();
    const Seen opened = openWithKeys(inFolder("p1.varnelo"));
    EXPECT_EQ(opened.dialogs, QStringList({ui::kProjectOpenDialogName}));
    EXPECT_EQ(text(Window::Main, "CARGA"), "6");
    const Seen again = openWithKeys(inFolder("p1.varnelo"));
    EXPECT_EQ(again.dialogs, QStringList({ui::kProjectOpenDialogName}));
}

// A U+FEFF that begins a text (pasted from a file saved with a byte-order
// mark) is kept in the file, and the identification's comes back from it:
// the design reopened is the design saved, and its title shows no change.
TEST_F(ProjectRoundTrip, FeffBeginningATextIsKept) {
    enter(Window::Main, "CARGA", QString(QChar(0xFEFF)) + "6");
    ASSERT_EQ(document().Current().texts.at("form1").at("CARGA"), "\ufeff6");
    saveWithKeys(inFolder("campo.varnelo"));
    const QByteArray field = FileBytes(inFolder("campo.varnelo"));
    EXPECT_TRUE(field.contains(R"("CARGA": "\ufeff6")")) << field.toStdString();
    // Opened back into the box whole, so the design is not taken for changed.
    restart();
    openWithKeys(inFolder("campo.varnelo"));
    EXPECT_EQ(text(Window::Main, "CARGA"), QString(QChar(0xFEFF)) + "6");
    EXPECT_FALSE(document().modified());

    restart();
    calc::Identification identification;
    identification.work = "\ufeffGalpão B";
    identification.client = "\ufeff\ufeff";
    document().SetIdentification(identification);
    const ui::Project typed = document().Current();
    const QString path = inFolder("p1.varnelo");
    saveWithKeys(path);
    const QByteArray file = FileBytes(path);
    EXPECT_TRUE(file.contains(R"("cliente": "\ufeff\ufeff")")) << file.toStdString();

    restart();
    openWithKeys(path);
    EXPECT_EQ(document().identification(), identification);
    EXPECT_EQ(document().Current(), typed);
    EXPECT_FALSE(document().modified());
    EXPECT_FALSE(form(Window::Main)->isWindowModified());
}

// The title names the file and marks, at once, every difference from it.
TEST_F(ProjectTest, TitleNamesTheFileAndMarksEveryChange) {
    const auto titles = [this] {
        QStringList shown;
        for (Window window : {Window::Main, Window::Mesh, Window::Budget}) {
            ui::Form* f = form(window);
            shown << (f ? f->windowTitle() + (f->isWindowModified() ? " modified" : "") : "-");
        }
        return shown;
    };
    dimension();
    EXPECT_EQ(titles(), QStringList({"", "", "-"}));

    const Seen saved = saveWithKeys(inFolder("p1.varnelo"));
    ASSERT_EQ(saved.dialogs, QStringList({ui::kProjectSaveDialogName}));
    EXPECT_EQ(titles(), QStringList({"p1.varnelo[*]", "p1.varnelo[*]", "-"}));
    // What the window system shows: the name once, the marker only while it differs.
    EXPECT_EQ(form(Window::Mesh)->windowHandle()->title(), "p1.varnelo");

    type(Window::Mesh, "HADOT", "1");
    EXPECT_EQ(titles(), QStringList({"p1.varnelo[*] modified", "p1.varnelo[*] modified", "-"}));
    EXPECT_EQ(form(Window::Mesh)->windowHandle()->title(), "p1.varnelo*");
    QTest::keyClick(control(Window::Mesh, "HADOT"), Qt::Key_Backspace);
    EXPECT_EQ(titles(), QStringList({"p1.varnelo[*]", "p1.varnelo[*]", "-"}));

    // A window loaded later shows it too.
    windows().Load(Window::Budget);
    EXPECT_EQ(titles(), QStringList({"p1.varnelo[*]", "p1.varnelo[*]", "p1.varnelo[*]"}));

    // What a calculation writes.
    type(Window::Mesh, "HADOT", "12");
    chooseDiameter("5,0");
    saveWithKeys({});
    click(Window::Mesh, "CALBIT");
    EXPECT_TRUE(document().modified());
    saveWithKeys({});
    EXPECT_FALSE(document().modified());

    // The mesh window unloaded by VOLTA reads as it is loaded.
    click(Window::Mesh, "Command1");
    EXPECT_EQ(form(Window::Mesh), nullptr);
    EXPECT_TRUE(document().modified());
    EXPECT_EQ(titles(), QStringList({"p1.varnelo[*] modified", "-", "p1.varnelo[*] modified"}));

    // A message a calculation shows.
    saveWithKeys({});
    QTest::keyClick(control(Window::Main, "CARGA"), Qt::Key_End);
    QTest::keyClicks(control(Window::Main, "CARGA"), "0");  // 60 t: over the limit
    saveWithKeys({});
    EXPECT_FALSE(document().modified());
    clickThrough(Window::Main, "Command1");
    EXPECT_TRUE(control(Window::Main, "MENSAGEM")->isVisible());
    EXPECT_TRUE(document().modified());

    // The identification confirmed is the design's.
    saveWithKeys({});
    document().SetIdentification(Identified("Galpão", ""));
    EXPECT_TRUE(document().modified());
}

// A design put back as not saved (what a recovered design is) carries its
// file's name and the marker until it is saved; every change is told.
TEST_F(ProjectTest, DesignRestoredUnsavedCarriesItsNameAndTheMarker) {
    QSignalSpy changes(&document(), &ui::ProjectDocument::Changed);
    type(Window::Main, "NPX", "2");
    EXPECT_EQ(changes.count(), 1);
    ui::Project kept = ui::InitialProject();
    kept.texts["form2"]["HADOT"] = "12";
    kept.shown["form1.MENSAGEM"] = true;
    const QString path = inFolder("p1.varnelo");

    document().RestoreUnsaved(kept, path);
    EXPECT_EQ(ui::ProjectFileBytes(document().Current()), ui::ProjectFileBytes(kept));
    EXPECT_EQ(text(Window::Main, "NPX"), "");
    EXPECT_EQ(text(Window::Mesh, "HADOT"), "12");
    EXPECT_FALSE(control(Window::Main, "MENSAGEM")->isHidden());
    EXPECT_TRUE(document().modified());
    EXPECT_EQ(form(Window::Main)->windowTitle(), "p1.varnelo[*]");
    EXPECT_TRUE(form(Window::Main)->isWindowModified());
    EXPECT_EQ(document().CurrentBytes(), ui::ProjectFileBytes(kept));
    EXPECT_GE(changes.count(), 2);

    // Asked about before the program ends; saved where it belongs.
    const Seen asked =
        answering([this] { click(Window::Main, "Command2"); }, {}, QMessageBox::Cancel);
    EXPECT_EQ(asked.question, "O projeto \"p1.varnelo\" tem alterações que não foram salvas.");
    EXPECT_TRUE(saveWithKeys({}).dialogs.isEmpty());
    EXPECT_EQ(FileBytes(path), ui::ProjectFileBytes(kept));
    EXPECT_FALSE(form(Window::Main)->isWindowModified());
}

// The shortcuts on each calculation window, the dialogs they open and what
// those propose.
TEST_F(ProjectTest, ShortcutsOnEveryCalculationWindow) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString start =
        QDir(QDir(documents).exists() ? documents : QDir::homePath()).absolutePath();
    reachBudget();
    for (Window window : {Window::Main, Window::Mesh, Window::Budget}) {
        SCOPED_TRACE(calc::WindowName(window));
        windows().Open(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form(window)));
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QString dialog;
            const char* title;
        } keys[] = {
            {Qt::Key_O, Qt::ControlModifier, ui::kProjectOpenDialogName, "Abrir projeto"},
            {Qt::Key_S, Qt::ControlModifier, ui::kProjectSaveDialogName, "Salvar projeto"},
            {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, ui::kProjectSaveDialogName,
             "Salvar projeto"},
        };
        for (const auto& k : keys) {
            const Seen seen = answering([&] { press(window, k.key, k.modifiers); });
            EXPECT_EQ(seen.dialogs, QStringList({k.dialog}));
            EXPECT_EQ(seen.title, k.title);
            EXPECT_EQ(seen.filter, "Projetos VARNELO (*.varnelo)");
            EXPECT_EQ(seen.directory, start);
            if (k.dialog == ui::kProjectSaveDialogName) {
                EXPECT_EQ(seen.proposedName, "projeto.varnelo");
            }
        }
    }
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());

    // The obra names a design without a file; a design with one, its file.
    document().SetIdentification(Identified("Galpão B", ""));
    EXPECT_EQ(answering([this] { press(Qt::Key_S); }).proposedName, "galpao-b.varnelo");
    const Seen first = answering([this] { press(Qt::Key_S); }, {inFolder("galpao-b")});
    EXPECT_EQ(first.dialogs, QStringList({ui::kProjectSaveDialogName}));
    EXPECT_TRUE(QFileInfo(inFolder("galpao-b.varnelo")).isFile());
    type(Window::Budget, "PRECON", "1");
    EXPECT_TRUE(answering([this] { press(Qt::Key_S); }).dialogs.isEmpty());
    EXPECT_FALSE(document().modified());
    const Seen as = answering([this] { press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
                              {inFolder("copia.varnelo")});
    EXPECT_EQ(as.proposedName, "galpao-b.varnelo");
    EXPECT_EQ(as.directory, QDir(folder_.path()).absolutePath());
    EXPECT_EQ(document().path(), QFileInfo(inFolder("copia.varnelo")).absoluteFilePath());
    EXPECT_EQ(form(Window::Budget)->windowTitle(), "copia.varnelo[*]");

    // The next run starts in the folder used last.
    restart();
    const Seen next = answering([this] { press(Qt::Key_O); });
    EXPECT_EQ(next.directory, QDir(folder_.path()).absolutePath());
    EXPECT_EQ(ui::ReadProjectFolder(), QDir(folder_.path()).absolutePath());
}

// The two buttons in the main window's row under the message, and what they do.
TEST_F(ProjectTest, AbrirAndSalvarOnTheMainWindow) {
    const struct {
        const char* name;
        const char* caption;
        int left;
        const char* under;
        const char* tip;
    } buttons[] = {
        {"Command4", "ABRIR", 360, "Command3", "Abrir um projeto (Ctrl+O)"},
        {"Command5", "SALVAR", 2970, "Command1", "Salvar o projeto (Ctrl+S)"},
    };
    QWidget* message = control(Window::Main, "MENSAGEM");
    for (const auto& b : buttons) {
        auto* button = control<QPushButton>(Window::Main, b.name);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->geometry(), ui::TwipsRect(b.left, 8370, 1635, 555));
        EXPECT_EQ(button->size(), control(Window::Main, "Command3")->size());
        EXPECT_EQ(button->x(), control(Window::Main, b.under)->x());
        EXPECT_EQ(button->toolTip(), b.tip);
        EXPECT_EQ(button->parentWidget(), control(Window::Main, "fr"));
        // The message, when it shows, is read over them.
        const auto siblings = button->parentWidget()->children();
        EXPECT_GT(siblings.indexOf(message), siblings.indexOf(button));
    }
    type(Window::Main, "NPX", "4");
    const Seen saved =
        answering([this] { click(Window::Main, "Command5"); }, {inFolder("botao.varnelo")});
    EXPECT_EQ(saved.dialogs, QStringList({ui::kProjectSaveDialogName}));
    type(Window::Main, "NPX", "4");
    const Seen opened = answering([this] { click(Window::Main, "Command4"); },
                                  {inFolder("botao.varnelo")}, QMessageBox::Discard);
    EXPECT_EQ(opened.dialogs, QStringList({ui::kProjectOpenDialogName, ui::kUnsavedChangesName}));
    EXPECT_EQ(text(Window::Main, "NPX"), "4");
    EXPECT_FALSE(document().modified());
}

// Opening shows the main window, whichever window it was asked from.
TEST_F(ProjectTest, OpeningShowsTheMainWindowAndHidesTheOthers) {
    reachBudget();
    saveWithKeys(inFolder("orcamento.varnelo"));
    ASSERT_TRUE(form(Window::Budget)->isVisible());
    openWithKeys(inFolder("orcamento.varnelo"));
    EXPECT_TRUE(form(Window::Main)->isVisible());
    EXPECT_FALSE(form(Window::Mesh)->isVisible());
    EXPECT_FALSE(form(Window::Budget)->isVisible());
    QWidget* first = control(Window::Main, "NPY");
    EXPECT_TRUE(QTest::qWaitFor([first] { return QApplication::focusWidget() == first; }));
    EXPECT_EQ(text(Window::Budget, "orcaco"), "1.654,00");
}

// A design its file could not hold is named before anything is asked; a
// write that fails says why; neither writes anything or loses anything.
TEST_F(ProjectTest, SaveThatCannotBeMadeSaysWhyAndWritesNothing) {
    QString long40k;
    for (int i = 0; i < 4000; ++i) long40k += "1234567890";
    QGuiApplication::clipboard()->setText(long40k);
    type(Window::Main, "CARGA", "");
    press(Qt::Key_V);
    ASSERT_EQ(text(Window::Main, "CARGA").size(), 40000);
    const Seen tooLong = answering([this] { press(Qt::Key_S); }, {inFolder("longo.varnelo")});
    EXPECT_EQ(tooLong.dialogs, QStringList({"ProjectNotSaved"}));
    EXPECT_EQ(tooLong.message,
              "Não foi possível salvar o projeto.\n\nMotivo: o campo \"CARREGAMENTO (TON)\" "
              "(form1.CARGA) tem 40000 caracteres, e cabem nele no máximo 32767.\n\n"
              "Nada do que foi digitado se perdeu.");
    EXPECT_EQ(text(Window::Main, "CARGA"), long40k);

    control<QLineEdit>(Window::Main, "CARGA")->setText("6");
    // A name the file system cannot hold is said, and kept to be shortened.
    const Seen tooLongName =
        answering([this] { press(Qt::Key_S); }, {inFolder(QString(300, 'p')), ""});
    EXPECT_EQ(tooLongName.dialogs, QStringList({ui::kProjectSaveDialogName, "ProjectNameTooLong",
                                                ui::kProjectSaveDialogName}));
    EXPECT_TRUE(tooLongName.message.contains("Encurte o nome para salvar o projeto."))
        << tooLongName.message.toStdString();
    const QString missing = inFolder("nao-existe/p1.varnelo");
    const Seen failed = answering([this] { press(Qt::Key_S); }, {missing});
    EXPECT_EQ(failed.dialogs, QStringList({ui::kProjectSaveDialogName, "ProjectNotSaved"}));
    EXPECT_TRUE(failed.message.contains("Arquivo: " + QDir::toNativeSeparators(missing) +
                                        "\nMotivo: a pasta indicada não existe."))
        << failed.message.toStdString();
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
    EXPECT_TRUE(document().path().isEmpty());
    EXPECT_TRUE(document().modified());
    EXPECT_EQ(text(Window::Main, "CARGA"), "6");
}

// The framework reads a window not loaded as it would be loaded, without
// loading it.
TEST_F(ProjectTest, WindowNotLoadedReadsAsItWouldLoad) {
    for (Window window : {Window::Mesh, Window::Budget}) {
        std::vector<std::pair<std::string, std::string>> unloaded;
        std::vector<std::pair<std::string, bool>> shown;
        for (const ui::Control* field : ui::WindowManager::FieldsOf(window)) {
            unloaded.emplace_back(field->name, windows().Text({window, field->name}));
            shown.emplace_back(field->name, windows().Shown({window, field->name}));
        }
        EXPECT_EQ(form(window), nullptr);
        windows().Load(window);
        for (const auto& [name, text] : unloaded)
            EXPECT_EQ(windows().Text({window, name}), text) << name;
        for (const auto& [name, visible] : shown)
            EXPECT_EQ(windows().Shown({window, name}), visible) << name;
    }
}

// "varnelo PATH" opens the design; a file it cannot open leaves the program
// running with a new design. The program remembers the folder of a design it
// opened, which tells from outside that it did.
TEST(ProgramArgument, OpensTheDesignGiven) {
    QTemporaryDir folder, config;
    ASSERT_TRUE(folder.isValid() && config.isValid());
    ui::Project project = ui::InitialProject();
    project.texts["form1"]["NPX"] = "2";
    const QString path = QDir(folder.path()).filePath("galpão b.varnelo");
    ASSERT_TRUE(WriteBytes(path, ui::ProjectFileBytes(project)));
    const QString settings = QDir(config.path()).filePath("varnelo/varnelo.ini");

    const auto start = [&](const QStringList& arguments) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", config.path());
        environment.insert("APPDATA", config.path());
        program->setProcessEnvironment(environment);
        program->start(arguments.startsWith("-c") ? "/bin/sh" : VARNELO_EXECUTABLE, arguments);
        EXPECT_TRUE(program->waitForStarted());
        return program;
    };
    const auto remembered = [&] {
        QSettings ini(settings, QSettings::IniFormat);
        return ini.value("projeto/pasta").toString();
    };

    auto refused =
        start({"-platform", "nosuchplugin", QDir(folder.path()).filePath("nao.varnelo")});
    EXPECT_FALSE(refused->waitForFinished(2000));
    EXPECT_TRUE(remembered().isEmpty());
    refused->kill();
    refused->waitForFinished();

    auto opened = start({"-platform", "nosuchplugin", path});
    // Generous: under wine on a busy machine a start can take many seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !remembered().isEmpty(); }, 30000));
    EXPECT_EQ(remembered(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(opened->state(), QProcess::Running);
    opened->kill();
    opened->waitForFinished();

#ifndef Q_OS_WIN
    // A name that is no UTF-8 (Latin-1 "galpão"), which a QString cannot
    // hold: the shell hands the program its bytes.
    QFile::remove(settings);
    const QByteArray latin1 = QFile::encodeName(folder.path()) + "/galp\xe3o.varnelo";
    ASSERT_EQ(::symlink(QFile::encodeName(path).constData(), latin1.constData()), 0);
    auto raw = start({"-c", "exec \"$0\" -platform nosuchplugin \"$1$(printf '\\343')o.varnelo\"",
                      VARNELO_EXECUTABLE, QDir(folder.path()).filePath("galp")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !remembered().isEmpty(); }, 30000));
    EXPECT_EQ(remembered(), QDir(folder.path()).absolutePath());
    raw->kill();
    raw->waitForFinished();
#endif
}

}  // namespace
