/*
 * Opens, saves and quits for the design on screen. Each public command runs its steps through
 * WindowManager::Run, works on the window manager's shared ProjectDocument, and asks the user
 * through modal dialogs parented to `from`. Saving checks the design, picks a path and writes the
 * bytes atomically, and only then marks the document saved and remembers the folder. Opening reads
 * the file first, then settles unsaved changes, then replaces what the windows hold; quitting
 * settles changes before ending the program.
 */
#include "ui/project/project_command.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <optional>
#include <variant>

#include "calc/report_name.h"
#include "ui/project/project_document.h"
#include "ui/project/project_file.h"
#include "ui/system/atomic_file.h"
#include "ui/system/command_line.h"
#include "ui/system/file_dialog.h"
#include "ui/system/settings.h"

namespace ui {

namespace {

const QString kFilter = QStringLiteral("Projetos VARNELO (*.varnelo)");
const QString kSuffix = QStringLiteral("varnelo");

// How the question before losing changes ended.
enum class Settled { Unchanged, Saved, Discarded, Kept };

// Modal error box; its objectName tells each message apart.
void Tell(QWidget& parent, const char* name, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VARNELO"), text, QMessageBox::Ok,
                    &parent);
    box.setObjectName(QString::fromLatin1(name));
    box.exec();
}

// The design's own folder, else the last one a design was opened from or
// saved to, else the documents folder.
QString StartFolder(const ProjectDocument& document) {
    // The design's own folder is used only if it still exists; the remembered folder must also be
    // absolute and existing.
    if (!document.path().isEmpty()) {
        const QString own = QFileInfo(document.path()).absolutePath();
        if (QFileInfo(own).isDir()) return own;
    }
    const QString last = ReadProjectFolder();
    if (QDir::isAbsolutePath(last) && QFileInfo(last).isDir()) return last;
    return DefaultFolder();
}

QString ProposedName(const ProjectDocument& document) {
    // A design with a file proposes that file's name; a new one gets a name derived from the
    // work's title, or from an empty title when no identification was given.
    if (!document.path().isEmpty()) return QFileInfo(document.path()).fileName();
    const std::string work = document.identification() ? document.identification()->work : "";
    return QString::fromStdString(calc::ProjectFileName(work));
}

QString AskWhereToSave(QWidget& from, const ProjectDocument& document) {
    return AskSaveFile(&from, {.objectName = kProjectSaveDialogName,
                               .title = QStringLiteral("Salvar projeto"),
                               .filter = kFilter,
                               .defaultSuffix = kSuffix,
                               .folder = StartFolder(document),
                               .proposedName = ProposedName(document),
                               .document = QStringLiteral("o projeto"),
                               .tooLongObjectName = QStringLiteral("ProjectNameTooLong")});
}

QString AskWhichToOpen(QWidget& from, const ProjectDocument& document) {
    return AskOpenFile(&from, {.objectName = kProjectOpenDialogName,
                               .title = QStringLiteral("Abrir projeto"),
                               .filter = kFilter,
                               .defaultSuffix = kSuffix,
                               .folder = StartFolder(document),
                               .proposedName = {},
                               .document = QStringLiteral("o projeto"),
                               .tooLongObjectName = {}});
}

void TellNotSaved(QWidget& from, const QString& path, const QString& reason) {
    // With no path yet, as for a never-saved design refused before any question, the file line is
    // left out of the message.
    const QString file = path.isEmpty()
                             ? QString()
                             : QStringLiteral("Arquivo: %1\n").arg(QDir::toNativeSeparators(path));
    Tell(from, "ProjectNotSaved",
         QStringLiteral("Não foi possível salvar o projeto.\n\n%1Motivo: %2\n\n"
                        "Nada do que foi digitado se perdeu.")
             .arg(file, reason));
}

// Saves the design as the windows hold it, to its file or where the user
// says; whether it was saved. A design its file could not hold is named
// before anything is asked, and nothing is written.
bool Save(WindowManager& windows, QWidget& from, bool askWhere) {
    ProjectDocument& document = ProjectDocument::Of(windows);
    // One snapshot, so the design checked, written and recorded as saved is the same one.
    const Project project = document.Current();
    if (const QString problem = ProjectProblem(project); !problem.isEmpty()) {
        TellNotSaved(from, document.path(), problem);
        return false;
    }
    // Asks only for Save As or a design never saved; an empty answer means the user cancelled, and
    // nothing is written.
    const QString path =
        askWhere || document.path().isEmpty() ? AskWhereToSave(from, document) : document.path();
    if (path.isEmpty()) return false;
    const QByteArray bytes = ProjectFileBytes(project);
    const QString absolute = AbsolutePath(path);
    // On a write failure the document keeps its old path and modified state, so the changes can
    // still be saved.
    if (const auto error = WriteFileAtomically(
            SystemPath(absolute),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        TellNotSaved(from, path, QString::fromStdString(SaveFailureReason(*error)));
        return false;
    }
    // Records the absolute path and the snapshot as saved; the title and the modified state follow
    // from this.
    document.Saved(absolute, project);
    RememberProjectFolder(QFileInfo(absolute).absolutePath());
    return true;
}

// With unsaved changes, asks whether to save them first.
Settled SettleChanges(WindowManager& windows, QWidget& from) {
    const ProjectDocument& document = ProjectDocument::Of(windows);
    if (!document.modified()) return Settled::Unchanged;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("VARNELO"),
                    QStringLiteral("O projeto \"%1\" tem alterações que não foram salvas.")
                        .arg(document.name()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &from);
    box.setObjectName(kUnsavedChangesName);
    box.button(QMessageBox::Save)->setText(QStringLiteral("Salvar"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Não salvar"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // A Save that fails or is cancelled counts as Kept, as do Cancel and Escape, so no caller goes
    // on to lose changes the user chose to keep.
    switch (box.exec()) {
        case QMessageBox::Save:
            return Save(windows, from, false) ? Settled::Saved : Settled::Kept;
        case QMessageBox::Discard:
            return Settled::Discarded;
        default:
            return Settled::Kept;
    }
}

// The design at `path`, or nothing once the user has been told why not.
std::optional<Project> ReadOrRefuse(QWidget& from, const QString& path) {
    std::variant<Project, QString> read = ReadProjectFile(path);
    // The variant holds either the parsed project or the reason text shown to the user.
    if (auto* project = std::get_if<Project>(&read)) return std::move(*project);
    Tell(from, "ProjectNotOpened",
         QStringLiteral("Não foi possível abrir o projeto.\n\nArquivo: %1\nMotivo: %2\n\n"
                        "O projeto na tela não foi alterado.")
             .arg(QDir::toNativeSeparators(path), std::get<QString>(read)));
    return std::nullopt;
}

// The design replaces the one on screen; the main window shows it.
void Replace(WindowManager& windows, const Project& project, const QString& path) {
    const QString absolute = AbsolutePath(path);
    ProjectDocument::Of(windows).Restore(project, absolute);
    RememberProjectFolder(QFileInfo(absolute).absolutePath());
    windows.Open(calc::Window::Main);
    // Mesh and Budget are hidden so that only the main window shows the opened design; focus goes
    // to the field the main design names as first.
    windows.Hide(calc::Window::Mesh);
    windows.Hide(calc::Window::Budget);
    windows.Focus({calc::Window::Main, Definition(calc::Window::Main).design.firstFocus});
}

void Open(WindowManager& windows, QWidget& from, const QString& path) {
    std::optional<Project> project = ReadOrRefuse(from, path);
    if (!project) return;
    // The file is read before the question about changes, so an unreadable file never asks it.
    const Settled settled = SettleChanges(windows, from);
    if (settled == Settled::Kept) return;
    // Saving may have replaced the very file to open.
    if (settled == Settled::Saved && !(project = ReadOrRefuse(from, path))) return;
    Replace(windows, *project, path);
}

}  // namespace

void OpenProject(WindowManager& windows, QWidget& from) {
    // Run turns a failure in these steps into a report, so a failing command leaves the program
    // running.
    windows.Run([&windows, &from](calc::Windows&) {
        const QString path = AskWhichToOpen(from, ProjectDocument::Of(windows));
        if (!path.isEmpty()) Open(windows, from, path);
    });
}

void OpenProjectFile(WindowManager& windows, QWidget& from, const QString& path) {
    windows.Run([&](calc::Windows&) { Open(windows, from, path); });
}

void SaveProject(WindowManager& windows, QWidget& from) {
    windows.Run([&](calc::Windows&) { Save(windows, from, false); });
}

void SaveProjectAs(WindowManager& windows, QWidget& from) {
    windows.Run([&](calc::Windows&) { Save(windows, from, true); });
}

void QuitProgram(WindowManager& windows, QWidget& from) {
    windows.Run([&](calc::Windows&) {
        // Unchanged, Saved and Discarded all end the program; only Kept leaves it open.
        if (SettleChanges(windows, from) != Settled::Kept) windows.EndProgram();
    });
}

void AddProjectShortcuts(Form& form, WindowManager& windows) {
    const auto add = [&form, &windows](QKeySequence keys,
                                       void (*command)(WindowManager&, QWidget&)) {
        // A child of the form, so it fires only while that form's window is active and goes away
        // with it.
        auto* shortcut = new QShortcut(keys, &form);
        QObject::connect(shortcut, &QShortcut::activated, &form,
                         [&form, &windows, command] { command(windows, form); });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_O), OpenProject);
    add(QKeySequence(Qt::CTRL | Qt::Key_S), SaveProject);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), SaveProjectAs);
}

}  // namespace ui
