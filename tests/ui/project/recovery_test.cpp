// The recovery copy: kept while the design differs from its file, gone at a
// clean end, offered back after a run that died, never taken from a run that
// lives. A real program, typed into and killed, where it matters.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <fstream>
#include <optional>
#include <utility>
#include <variant>

#include "ui/program_fixture.h"
#include "ui/project/project_command.h"
#include "ui/project/project_document.h"
#include "ui/project/project_file.h"
#include "ui/project/recovery.h"

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace {

// What a recovery copy holds: the design, and the file it was meant for.
struct Copy {
    ui::Project project;
    QString path;
};

std::optional<Copy> ReadCopy(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonObject copy = QJsonDocument::fromJson(in.readAll()).object();
    if (copy.value("formato") != "varnelo-recuperacao") return std::nullopt;
    auto read = ui::ParseProject(QJsonDocument(copy.value("projeto").toObject()).toJson());
    if (!std::holds_alternative<ui::Project>(read)) return std::nullopt;
    // A name that is no text is kept exactly as its UTF-16 units in hexadecimal.
    QString path = copy.value("arquivo").toString();
    if (const QString units = copy.value("arquivo_exato").toString(); !units.isEmpty()) {
        path.clear();
        for (qsizetype at = 0; at + 4 <= units.size(); at += 4)
            path += QChar(static_cast<char16_t>(units.mid(at, 4).toUShort(nullptr, 16)));
    }
    return Copy{std::get<ui::Project>(read), path};
}

std::string Text(const ui::Project& project, const char* window, const char* field) {
    return project.texts.at(window).at(field);
}

QByteArray CopyBytes(const ui::Project& project, const QString& path) {
    QJsonObject copy;
    copy.insert("formato", "varnelo-recuperacao");
    copy.insert("arquivo", path);
    copy.insert("projeto", QJsonDocument::fromJson(ui::ProjectFileBytes(project)).object());
    return QJsonDocument(copy).toJson();
}

class RecoveryTest : public ScratchFoldersTest {
  protected:
    ui::ProjectDocument& document() { return ui::ProjectDocument::Of(windows()); }

    QString settingsFolder() const { return QDir(config_.path()).filePath("varnelo"); }
    QString inSettings(const QString& name) const { return QDir(settingsFolder()).filePath(name); }

    // Everything in the settings folder, by name.
    QStringList settingsFiles() const {
        return QDir(settingsFolder())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    QStringList copies() const {
        return QDir(settingsFolder())
            .entryList({"recuperacao-*.varnelo"}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Waits for the one copy of the design to hold what `holds` wants; the
    // copy, or none when it did not come. Read a few times a second, as a
    // file another program holds open cannot be replaced on Windows.
    std::optional<Copy> waitForCopy(const std::function<bool(const Copy&)>& holds) {
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(250);
            const QStringList all = copies();
            std::optional<Copy> found =
                all.size() == 1 ? ReadCopy(inSettings(all[0])) : std::nullopt;
            if (found && holds(*found)) return found;
        }
        return std::nullopt;
    }

    // Starts the recovery as the program does once its window is painted,
    // answering its question by pressing `answer`; the questions asked, and
    // the messages about copies not read. Esc is tried first: the question
    // has no escape.
    QStringList startRecovery(const QString& answer) {
        QStringList asked;
        whileAnswering(
            [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible() || box->property("answered").toBool()) return;
                box->setProperty("answered", true);
                asked << box->text();
                if (box->objectName() == ui::kRecoveryNotReadName) {
                    QTimer::singleShot(0, box, [box] { box->accept(); });
                    return;
                }
                EXPECT_EQ(box->objectName(), ui::kRecoveryName);
                QTimer::singleShot(0, box, [box, answer] {
                    QTest::keyClick(box, Qt::Key_Escape);
                    EXPECT_TRUE(box->isVisible()) << "Esc answered the question";
                    for (QAbstractButton* button : box->buttons())
                        if (button->text() == answer) QTest::mouseClick(button, Qt::LeftButton);
                });
            },
            [&] { ui::StartRecovery(windows()); });
        return asked;
    }
};

// A copy follows the design while it differs from its file, a moment after
// each change and never within it; a design its file could not keep leaves
// the last copy that could be kept; back to what the file holds, no copy and
// no lock are left.
TEST_F(RecoveryTest, CopyFollowsTheDesignWhileItDiffersFromItsFile) {
    EXPECT_TRUE(startRecovery("Recuperar").isEmpty());
    type(Window::Main, "NPX", "2");
    // Not at the keystroke: a moment later, with what follows it.
    QTest::qWait(200);
    EXPECT_TRUE(copies().isEmpty()) << "copied at the keystroke";
    const auto first =
        waitForCopy([](const Copy& c) { return Text(c.project, "form1", "NPX") == "2"; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, "");
    EXPECT_EQ(first->project, document().Current());
    const QString name = copies().value(0);
    EXPECT_EQ(settingsFiles(), QStringList({name, name + ".lock"}));

    type(Window::Main, "NPY", "3");
    ASSERT_TRUE(waitForCopy([](const Copy& c) { return Text(c.project, "form1", "NPY") == "3"; }));
    EXPECT_EQ(copies(), QStringList({name}));

    // A line break no file keeps; the copy keeps the design before it.
    windows().SetText({Window::Main, "CARGA"}, "6\n");
    QTest::qWait(3000);
    const auto kept = ReadCopy(inSettings(name));
    ASSERT_TRUE(kept);
    EXPECT_EQ(Text(kept->project, "form1", "CARGA"), "");
    EXPECT_EQ(Text(kept->project, "form1", "NPY"), "3");
    windows().SetText({Window::Main, "CARGA"}, "6");
    ASSERT_TRUE(
        waitForCopy([](const Copy& c) { return Text(c.project, "form1", "CARGA") == "6"; }));

    // Typed back to the design as it started.
    for (const char* field : {"NPX", "NPY", "CARGA"}) {
        auto* box = control<QLineEdit>(Window::Main, field);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    }
    EXPECT_FALSE(document().modified());
    EXPECT_TRUE(QTest::qWaitFor([&] { return settingsFiles().isEmpty(); }, 10000))
        << settingsFiles().join(' ').toStdString();
}

// However the program ends without dying, it leaves no copy: "SAIR", the
// close box, or its event loop ending for any other reason.
TEST_F(RecoveryTest, CleanEndLeavesNoCopy) {
    const struct {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"SAIR", [this] { click(Window::Main, "Command2"); }},
        {"close box", [this] { form(Window::Main)->close(); }},
        {"event loop ended", [] { QCoreApplication::exit(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        startRecovery("Recuperar");
        type(Window::Main, "CARGA", "6");
        ASSERT_TRUE(waitForCopy(
            [](const Copy& copy) { return Text(copy.project, "form1", "CARGA") == "6"; }));

        const bool ended = runsToEnd([&] {
            whileAnswering(
                [] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (box && box->objectName() == ui::kUnsavedChangesName && box->isVisible())
                        QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
                },
                c.end);
        });

        EXPECT_TRUE(ended);
        EXPECT_TRUE(settingsFiles().isEmpty()) << settingsFiles().join(' ').toStdString();
    }
}

// What a dead run left is offered once, then gone whatever the answer; a
// copy that cannot be read is said and left, as it may still hold what was
// typed; anything else is left alone.
TEST_F(RecoveryTest, CopyLeftBehindIsOfferedOnceAndOneNotReadIsSaidAndLeft) {
    ui::Project typed = ui::InitialProject();
    typed.texts["form1"]["NPX"] = "2";
    typed.texts["form1"]["CARGA"] = "6";
    typed.texts["form2"]["HADOT"] = "12";
    typed.shown["form2.MENSAGEM"] = true;
    calc::Identification identification;
    // A U+FEFF first, which Qt's JSON reader would drop.
    identification.work = "\ufeffGalpão B";
    typed.identification = identification;
    ui::Project damaged = typed;
    damaged.texts["form1"]["NPX"] = "2\x1b";
    const QString file = QDir(folder_.path()).filePath("p1.varnelo");
    const QString copy = "recuperacao-morto.varnelo";
    QByteArray twice = CopyBytes(typed, file);
    twice.replace("\"NPX\": \"2\",", "\"NPX\": \"2\", \"NPX\": \"99\",");

    enum class After { Recovered, New, Left };
    const struct {
        const char* what;
        QByteArray bytes;
        QString answer;
        QString question;  // empty: none asked
        After after;
    } cases[] = {
        {"recovered, with its file", CopyBytes(typed, file), "Recuperar",
         "O VARNELO foi encerrado sem salvar o projeto \"p1.varnelo\". Recuperar o que foi "
         "digitado?",
         After::Recovered},
        {"recovered, never saved", CopyBytes(typed, ""), "Recuperar",
         "O VARNELO foi encerrado sem salvar o projeto \"sem título\". Recuperar o que foi "
         "digitado?",
         After::Recovered},
        {"discarded", CopyBytes(typed, file), "Descartar",
         "O VARNELO foi encerrado sem salvar o projeto \"p1.varnelo\". Recuperar o que foi "
         "digitado?",
         After::New},
        {"not JSON", "{\"formato\": \"varnelo-recup", "Recuperar", "não é JSON válido",
         After::Left},
        {"not a copy", ui::ProjectFileBytes(typed), "Recuperar",
         "não é uma cópia de recuperação do VARNELO", After::Left},
        {"a design no file could keep", CopyBytes(damaged, file), "Recuperar",
         "(form1.NPX) tem um caractere de controle (U+001B)", After::Left},
        {"a field given twice", twice, "Recuperar", "a chave \"NPX\" aparece duas vezes",
         After::Left},
        // As an earlier version kept a name that is no UTF-8: a lone surrogate.
        {"a file name no JSON text holds",
         CopyBytes(typed, QString("caf") + QChar(0xDCE9) + ".varnelo"), "Recuperar",
         "é metade de um par UTF-16", After::Left},
        {"an exact name that is no name",
         CopyBytes(typed, file).replace("\"arquivo\"", "\"arquivo_exato\": \"00g1\", \"arquivo\""),
         "Recuperar", "não é uma cópia de recuperação do VARNELO", After::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ASSERT_TRUE(QDir().mkpath(settingsFolder()));
        ASSERT_TRUE(WriteBytes(inSettings(copy), c.bytes));

        const QStringList asked = startRecovery(c.answer);

        EXPECT_FALSE(QFileInfo::exists(inSettings(copy + ".lock")));
        if (c.after == After::Left) {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].startsWith(
                "Uma cópia de recuperação de um projeto não pôde ser lida e foi mantida onde "
                "está.\n\nArquivo: " +
                QDir::toNativeSeparators(inSettings(copy)) + "\nMotivo: "))
                << asked[0].toStdString();
            EXPECT_TRUE(asked[0].contains(c.question)) << asked[0].toStdString();
            EXPECT_EQ(FileBytes(inSettings(copy)), c.bytes);
            EXPECT_EQ(document().Current(), ui::InitialProject());
            // Said again at the next start, never removed.
            restart();
            EXPECT_EQ(startRecovery(c.answer).size(), 1);
            EXPECT_EQ(FileBytes(inSettings(copy)), c.bytes);
            continue;
        }
        EXPECT_EQ(asked, QStringList({c.question}));
        EXPECT_FALSE(QFileInfo::exists(inSettings(copy)));
        if (c.after == After::Recovered) {
            EXPECT_EQ(document().Current(), typed);
            EXPECT_TRUE(document().modified());
            EXPECT_EQ(text(Window::Main, "NPX"), "2");
            EXPECT_EQ(text(Window::Mesh, "HADOT"), "12");
            const QString path = c.bytes.contains("p1.varnelo") ? file : QString();
            EXPECT_EQ(document().path(), path);
            EXPECT_EQ(form(Window::Main)->windowTitle(), path.isEmpty() ? "" : "p1.varnelo[*]");
            EXPECT_EQ(form(Window::Main)->isWindowModified(), !path.isEmpty());
            // Kept again at once, as this run's own copy.
            const auto again = waitForCopy([&](const Copy& kept) { return kept.project == typed; });
            ASSERT_TRUE(again);
            EXPECT_EQ(again->path, path);
        } else {
            EXPECT_EQ(document().Current(), ui::InitialProject());
            EXPECT_FALSE(document().modified());
        }
    }
}

// A copy whose run still lives, or that is not a file the program wrote, is
// neither offered nor touched.
TEST_F(RecoveryTest, CopyOfALiveRunOrOfAnotherKindIsLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    ui::Project typed = ui::InitialProject();
    typed.texts["form1"]["NPX"] = "2";
    const QByteArray bytes = CopyBytes(typed, "");
    const QString live = inSettings("recuperacao-viva.varnelo");
    ASSERT_TRUE(WriteBytes(live, bytes));
    QLockFile lock(live + ".lock");
    ASSERT_TRUE(lock.tryLock(0));
#ifdef Q_OS_LINUX
    // A pipe would block its reader for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(inSettings("recuperacao-cano.varnelo")).constData(), 0600),
              0);
    const QString piped = inSettings("recuperacao-trancada.varnelo");
    ASSERT_TRUE(WriteBytes(piped, bytes));
    ASSERT_EQ(::mkfifo(QFile::encodeName(piped + ".lock").constData(), 0600), 0);
#endif
    const QStringList before = settingsFiles();

    EXPECT_TRUE(startRecovery("Recuperar").isEmpty());

    EXPECT_EQ(settingsFiles(), before);
    EXPECT_EQ(FileBytes(live), bytes);
    EXPECT_EQ(document().Current(), ui::InitialProject());
}

// With no settings folder, or something else in its place, there is no
// recovery: nothing is written, nothing is said, and the program goes on.
TEST_F(RecoveryTest, NoSettingsFolderNoRecovery) {
    const struct {
        const char* what;
        QString config;  // the configuration folder
        bool fileInPlace;
    } cases[] = {
        {"no configuration folder", QDir(config_.path()).filePath("nao-existe"), false},
        {"a file in the settings folder's place", config_.path(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fileInPlace) {
            ASSERT_TRUE(WriteBytes(settingsFolder(), "x"));
        }
        useConfigFolder(c.config);
        restart();
        const QStringList before =
            QDir(config_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList said;
        whileAnswering(
            [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    said << modal->objectName();
                    modal->close();
                }
            },
            [&] {
                ui::StartRecovery(windows());
                type(Window::Main, "NPX", "2");
                QTest::qWait(3000);
            });
        EXPECT_TRUE(said.isEmpty()) << said.join(' ').toStdString();
        EXPECT_EQ(
            QDir(config_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            before);
        EXPECT_EQ(text(Window::Main, "NPX"), "2");
        if (c.fileInPlace) {
            EXPECT_EQ(FileBytes(settingsFolder()), "x");
        }
    }
}

#ifdef Q_OS_LINUX

// The keyboard of a program running on Qt's VNC platform, over the RFB
// protocol: what a user types, from outside the process.
class VncKeyboard {
  public:
    static constexpr quint32 kTab = 0xff09;
    static constexpr quint32 kBackspace = 0xff08;

    // A port no one listens on now.
    static int FreePort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(probe);
        return port;
    }

    // Connects to the program's server, waiting for it to listen.
    bool Connect(int port) {
        for (int attempt = 0; attempt < 200 && socket_ < 0; ++attempt) {
            socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<quint16>(port));
            if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(socket_);
                socket_ = -1;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (socket_ < 0) return false;
        // Version 3.3, no security, a shared session; the server's
        // description is read and passed over.
        QByteArray version = Read(12);
        if (!version.startsWith("RFB ") || !Send("RFB 003.003\n")) return false;
        if (Read(4) != QByteArray("\0\0\0\1", 4) || !Send(QByteArray(1, '\1'))) return false;
        const QByteArray init = Read(24);
        if (init.size() != 24) return false;
        const quint32 nameLength = (quint8(init[20]) << 24) | (quint8(init[21]) << 16) |
                                   (quint8(init[22]) << 8) | quint8(init[23]);
        return Read(static_cast<int>(nameLength)).size() == static_cast<int>(nameLength);
    }

    ~VncKeyboard() {
        if (socket_ >= 0) ::close(socket_);
    }

    void Press(quint32 keysym) {
        Key(keysym, true);
        Key(keysym, false);
        // A pace a person could type at, so that no key is lost.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Latin-1 characters are their own keysyms.
    void Type(const QString& text) {
        for (const QChar c : text) Press(c == u'\t' ? kTab : c.unicode());
    }

  private:
    void Key(quint32 keysym, bool down) {
        const char event[8] = {4,
                               char(down),
                               0,
                               0,
                               char(keysym >> 24),
                               char(keysym >> 16),
                               char(keysym >> 8),
                               char(keysym)};
        Send(QByteArray(event, 8));
    }

    bool Send(const QByteArray& bytes) {
        return ::send(socket_, bytes.constData(), bytes.size(), MSG_NOSIGNAL) == bytes.size();
    }

    QByteArray Read(int size) {
        QByteArray bytes(size, '\0');
        int done = 0;
        while (done < size) {
            const ssize_t got = ::recv(socket_, bytes.data() + done, size - done, 0);
            if (got <= 0) return bytes.left(done);
            done += static_cast<int>(got);
        }
        return bytes;
    }

    int socket_ = -1;
};

// A real program, typed into, whose copy a live program never takes; once
// it is killed, the next start offers its copy, and "Recuperar" puts every
// field back. A lock its killed run left without a copy just goes.
TEST_F(RecoveryTest, KilledProgramIsRecoveredAndALiveOneIsLeftAlone) {
    ui::Project saved = ui::InitialProject();
    saved.texts["form1"]["CARGA"] = "5";
    const QString file = QDir(folder_.path()).filePath("p1.varnelo");
    ASSERT_TRUE(WriteBytes(file, ui::ProjectFileBytes(saved)));
    // Latin-1 "café": the byte 0xE9 comes to the program as U+DCE9.
    const QByteArray latin1 = QFile::encodeName(folder_.path()) + "/caf\xe9.varnelo";
    std::ofstream(latin1.toStdString()) << ui::ProjectFileBytes(saved).toStdString();
    const QString latin1File =
        QDir(folder_.path()).filePath(QString("caf") + QChar(0xDCE9) + ".varnelo");
    const struct {
        const char* what;
        QString argument;  // a design to open, or none
        bool copyGone;     // the copy removed by hand after the kill, its lock left
    } cases[] = {
        {"never saved", "", false},
        {"opened from its file", file, false},
        {"lock without its copy", "", true},
        {"opened from a name that is no UTF-8", latin1File, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(settingsFolder()).removeRecursively();
        restart();
        const int port = VncKeyboard::FreePort();
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", QString("vnc:size=1024x768:port=%1").arg(port));
        environment.insert("XDG_CONFIG_HOME", config_.path());
        program.setProcessEnvironment(environment);
        if (c.argument == latin1File) {
            // QProcess would hand over the name as UTF-8: the shell gives its bytes.
            program.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf \"$1\")\"", VARNELO_EXECUTABLE,
                                      QDir(folder_.path()).filePath("caf\\351.varnelo")});
        } else {
            program.start(VARNELO_EXECUTABLE,
                          c.argument.isEmpty() ? QStringList() : QStringList({c.argument}));
        }
        ASSERT_TRUE(program.waitForStarted());
        VncKeyboard keyboard;
        ASSERT_TRUE(keyboard.Connect(port));
        if (!c.argument.isEmpty()) {
            // It remembers the folder of a design once it has opened it.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return !QSettings(inSettings("varnelo.ini"), QSettings::IniFormat)
                                .value("projeto/pasta")
                                .toString()
                                .isEmpty();
                },
                10000));
        }
        // Keys sent before the window takes them are lost: the first field
        // is typed again until the copy shows it.
        std::optional<Copy> copy;
        for (int attempt = 0; attempt < 5 && !copy; ++attempt) {
            keyboard.Press(VncKeyboard::kBackspace);
            keyboard.Type("3");
            copy =
                waitForCopy([](const Copy& c) { return Text(c.project, "form1", "NPY") == "3"; });
        }
        ASSERT_TRUE(copy);
        // The axle-load example, DIMENSIONAR, then the mesh window's thickness.
        keyboard.Type("\t2\t4\t5\t20Mpa\tCONCENTRADA (EIXO)\t6\t4\t10.0\t ");
        copy =
            waitForCopy([](const Copy& c) { return !Text(c.project, "form2", "HCALC").empty(); });
        keyboard.Type("12");
        copy = waitForCopy([](const Copy& c) { return Text(c.project, "form2", "HADOT") == "12"; });
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->path, c.argument);
        const QString name = copies().value(0);
        const QByteArray bytes = FileBytes(inSettings(name));

        // Alive: not offered, not touched.
        EXPECT_TRUE(startRecovery("Recuperar").isEmpty());
        EXPECT_EQ(FileBytes(inSettings(name)), bytes);
        EXPECT_TRUE(QFileInfo::exists(inSettings(name + ".lock")));

        program.kill();
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        if (c.copyGone) QFile::remove(inSettings(name));
        restart();
        const QStringList asked = startRecovery("Recuperar");

        EXPECT_FALSE(QFileInfo::exists(inSettings(name)));
        EXPECT_FALSE(QFileInfo::exists(inSettings(name + ".lock")));
        if (c.copyGone) {
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_EQ(document().Current(), ui::InitialProject());
            continue;
        }
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(document().Current(), copy->project);
        EXPECT_EQ(document().path(), copy->path);
        EXPECT_TRUE(document().modified());
        for (const auto& [window, field, typed] :
             {std::tuple{Window::Main, "NPY", "3"},
              {Window::Main, "TIPOCAREGA", "CONCENTRADA (EIXO)"},
              {Window::Main, "SUBASE", "10.0"},
              {Window::Mesh, "HADOT", "12"}})
            EXPECT_EQ(text(window, field), typed) << field;
    }
}

#endif  // Q_OS_LINUX

}  // namespace
