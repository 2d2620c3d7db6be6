/*
 * Asks the user for a file to save or open through Qt's own non-native dialog, after
 * KeepQtStateInSettingsFolder. Saving goes through SaveDialog, which checks the chosen path with
 * NameProblem when accepted. If any part of the path is longer than the nearest existing folder
 * allows, it shows a warning and stays open. Both requests return the first selected path, or an
 * empty string when cancelled. DefaultFolder picks Documents, then the home folder, then the
 * current folder.
 */
#include "ui/file_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "ui/atomic_file.h"
#include "ui/settings_folder.h"

namespace ui {

namespace {

// Qt's own dialog (the same everywhere, testable without a desktop) that
// says why it keeps a name the file system cannot hold, and keeps it for
// the user to shorten.
class SaveDialog : public QFileDialog {
  public:
    SaveDialog(QWidget* parent, const FileRequest& request)
        : QFileDialog(parent, request.title, request.folder), request_(request) {
        setOption(QFileDialog::DontUseNativeDialog);
        // Qt disables "Salvar" for a name it counts as too long, again on
        // each step through the folders; pressing it must say why instead.
        const auto keepEnabled = [this] {
            auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
            // The button is re-enabled only when NameProblem finds a name too long, so Qt's other
            // reasons for disabling it, such as an empty name, still hold.
            if (save && !save->isEnabled() && !Problem().isEmpty()) save->setEnabled(true);
        };
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(name, &QLineEdit::textChanged, this, keepEnabled);
        // After Qt's own update, which these signals may precede.
        connect(this, &QFileDialog::directoryEntered, this, keepEnabled, Qt::QueuedConnection);
        connect(this, &QFileDialog::currentChanged, this, keepEnabled, Qt::QueuedConnection);
    }

    void accept() override {
        if (const QString problem = Problem(); !problem.isEmpty()) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("VARNELO"), problem,
                            QMessageBox::Ok, this);
            // The object name comes from the request, so the warning can be found by name.
            box.setObjectName(request_.tooLongObjectName);
            box.exec();
            // Returning without QFileDialog::accept leaves the dialog open with the typed name
            // still in place.
            return;
        }
        QFileDialog::accept();
    }

  private:
    QString Problem() const {
        const QStringList files = selectedFiles();
        // With nothing selected there is no problem to report, and Qt's accept handles it.
        return files.isEmpty() ? QString() : NameProblem(files.constFirst(), request_.document);
    }

    // The dialog holds only a reference, so the request must outlive it; AskSaveFile's argument
    // does.
    const FileRequest& request_;
};

void Describe(QFileDialog& dialog, const FileRequest& request) {
    dialog.setObjectName(request.objectName);
    dialog.setNameFilter(request.filter);
    // Added by the dialog, so that its question before replacing a file still comes.
    dialog.setDefaultSuffix(request.defaultSuffix);
}

QString Chosen(QFileDialog& dialog) {
    // Cancelling or accepting with no selection both yield an empty QString.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString NameProblem(const QString& chosen, const QString& document) {
    const std::filesystem::path path = QFileInfo(chosen).filesystemAbsoluteFilePath();
    // The chosen folder may not exist yet, so the loop walks up to the nearest existing directory.
    // For example, /home/u/new/sub/f.txt with only /home/u present stops at /home/u. The
    // error_code overload reports failures instead of throwing.
    std::filesystem::path existing = path.parent_path();
    std::error_code error;
    while (existing.has_relative_path() && !std::filesystem::is_directory(existing, error))
        existing = existing.parent_path();
    const std::size_t longest = LongestName(existing);
    const std::filesystem::path parts = path.relative_path();
    // Every component of the path is checked, folders included, and the first one over the limit
    // is the one reported.
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        const std::size_t length = NameLength(*part);
        if (length <= longest) continue;
        const QString name = QString::fromStdU16String(part->u16string());
#ifdef Q_OS_WIN
        const QString unit = QStringLiteral("caracteres");
        const QString note;
#else
        const QString unit = QStringLiteral("bytes");
        // The note appears when the byte count exceeds the UTF-16 length. For example, "ação" is 4
        // characters but 6 bytes in UTF-8.
        const QString note = static_cast<std::size_t>(name.size()) < length
                                 ? QStringLiteral(" (letras acentuadas ocupam mais de um byte)")
                                 : QString();
#endif
        // The last component is the file itself; a folder is named by its first 30 characters.
        const QString what = std::next(part) == parts.end()
                                 ? QStringLiteral("O nome do arquivo")
                                 : QStringLiteral("O nome da pasta \"%1…\"").arg(name.left(30));
        return QStringLiteral(
                   "%1 tem %2 %3, e o sistema de arquivos aceita no máximo %4%5.\n\n"
                   "Encurte o nome para salvar %6.")
            .arg(what)
            .arg(length)
            .arg(unit)
            .arg(longest)
            .arg(note, document);
    }
    return {};
}

QString AskSaveFile(QWidget* parent, const FileRequest& request) {
    KeepQtStateInSettingsFolder();
    SaveDialog dialog(parent, request);
    Describe(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(request.proposedName);
    return Chosen(dialog);
}

QString AskOpenFile(QWidget* parent, const FileRequest& request) {
    KeepQtStateInSettingsFolder();
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    Describe(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Chosen(dialog);
}

QString DefaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Documents is used only if Qt names it and it exists on disk.
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    // Qt falls back to the root folder when there is no home folder.
    const QString home = QDir::homePath();
    // Home is rejected when it is the root folder or not a directory, and the current folder is
    // used instead.
    return home != QDir::rootPath() && QFileInfo(home).isDir() ? home : QDir::currentPath();
}

}  // namespace ui
