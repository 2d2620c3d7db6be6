// Design file commands in the running program: the question before unsaved
// changes are lost, the titles, the keys and buttons, the program's argument.
#include <filesystem>
#include <fstream>

#include "ui/project/project_fixture.h"
#include "ui/system/command_line.h"
#include "ui/windows/study_window.h"

namespace {

using namespace project_test;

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

    // A study box's text, through the study window and back to the file.
    restart();
    ui::Project studied = ui::InitialProject();
    studied.study.emplace();
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes)
        (*studied.study)[std::string(info.name)] = std::string(info.initial);
    // The floor typed, not the design's, so that COMPX is the user's text.
    (*studied.study)["PISOPROJETO"] = std::string(calc::kUnticked);
    (*studied.study)["COMPX"] = "\ufeff120";
    const QString study = inFolder("estudo.varnelo");
    ASSERT_TRUE(WriteBytes(study, ui::ProjectFileBytes(studied)));
    openWithKeys(study);
    answering([this] { ui::OpenStudy(windows(), Window::Main); });
    EXPECT_EQ(text(Window::Study, "COMPX"), QString(QChar(0xFEFF)) + "120");
    EXPECT_EQ(document().Current(), studied);
    EXPECT_FALSE(document().modified());
    saveWithKeys({});
    EXPECT_TRUE(FileBytes(study).contains(R"("COMPX": "\ufeff120")"));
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

#ifndef Q_OS_WIN
// A relative name that is no UTF-8 (Latin-1 "café"), as the command line
// hands it: SALVAR writes the very file opened, not a new one whose name
// holds U+FFFD.
TEST_F(ProjectTest, SavingARelativeNameThatIsNoUtf8WritesTheFileOpened) {
    namespace fs = std::filesystem;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    struct Back {
        QString folder;
        ~Back() { QDir::setCurrent(folder); }
    } back{previous};
    QByteArray name = "caf\xe9.varnelo";
    const QByteArray opened = ui::ProjectFileBytes(ui::InitialProject());
    std::ofstream(name.toStdString(), std::ios::binary).write(opened.constData(), opened.size());
    char program[] = "varnelo";
    char* argv[] = {program, name.data()};
    const QString argument = ui::DesignToOpen(ui::ProgramArguments(2, argv));

    EXPECT_TRUE(answering([&] {
                    ui::OpenProjectFile(windows(), *form(Window::Main), argument);
                }).dialogs.isEmpty());
    type(Window::Main, "NPX", "3");
    const Seen saved = answering([this] { press(Qt::Key_S); });
    EXPECT_TRUE(saved.dialogs.isEmpty()) << saved.message.toStdString();

    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().native());
    EXPECT_EQ(names, std::vector<std::string>{name.toStdString()});
    std::ifstream file(name.toStdString(), std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(written.find("\"NPX\": \"3\""), std::string::npos);
    EXPECT_EQ(ui::SystemPath(document().path()), fs::current_path() / name.toStdString());
    EXPECT_FALSE(document().modified());
}
#endif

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
