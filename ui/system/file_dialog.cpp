#include "ui/system/file_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "ui/system/atomic_file.h"
#include "ui/system/settings_folder.h"

namespace ui {

namespace {

const PlatformDialogStandIn::Answer* standIn = nullptr;

// Says why a chosen name cannot be saved.
void TellNameProblem(QWidget* parent, const FileRequest& request, const QString& problem) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("VARNELO"), problem, QMessageBox::Ok,
                    parent);
    box.setObjectName(request.tooLongObjectName);
    box.exec();
}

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
            TellNameProblem(this, request_, problem);
            return;
        }
        QFileDialog::accept();
    }

  private:
    QString Problem() const {
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : NameProblem(files.constFirst(), request_.document);
    }

    const FileRequest& request_;
};

// Qt's list of files writes sizes and dates in the system's locale, and
// names a folder in English where its translation lacks the word: all three
// are written again in the program's locale.
class FileListInProgramsLocale : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant qts = QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || qts.toString().isEmpty()) return qts;
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
            case 1:
                return QLocale().formattedDataSize(files->size(file));
            case 2:
                return files->isDir(file) ? QStringLiteral("Pasta") : qts;
            case 3:
                return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
            default:
                return qts;
        }
    }
};

// Qt's own dialog in the program's locale, its titles and places whole (the
// platform's dialog speaks the desktop's language).
void SpeakProgramsLocale(QFileDialog& dialog) {
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details) return;
    QHeaderView* header = details->header();
    // A new model resets the columns' widths, which Qt has just set or
    // restored from the last dialog.
    const QByteArray widths = header->saveState();
    dialog.setProxyModel(new FileListInProgramsLocale(&dialog));
    header->restoreState(widths);
    // Qt sizes the columns for English titles; the translated ones are longer.
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(
            column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    // "Computador" whole, whatever width a dialog closed at once has left.
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !split || split->count() < 2) return;
    QList<int> parts = split->sizes();
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth();
    if (parts[0] >= wanted) return;
    parts[1] -= wanted - parts[0];
    parts[0] = wanted;
    split->setSizes(parts);
}

enum class Purpose { Save, Open };

void Describe(QFileDialog& dialog, const FileRequest& request, Purpose purpose) {
    dialog.setObjectName(request.objectName);
    dialog.setNameFilter(request.filter);
    // Added by the dialog, so that its question before replacing a file still comes.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (purpose == Purpose::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.proposedName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
}

QString Chosen(QFileDialog& dialog) {
    if (standIn) return (*standIn)(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Whether Qt shows the platform's own file dialog (Windows' Explorer
// dialog; on Linux the desktop's, through Qt's GTK, KDE or portal theme),
// which it knows to do when it makes a dialog: it then builds none of its
// own widgets. The platform stays the same while the program runs.
bool PlatformHasDialog() {
    if (standIn) return true;
    static const bool has = [] {
        // The probe, never shown, would save its state (a sidebar too narrow
        // for "Computador") over the one the next dialog restores.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("/dev/null"));
        bool platforms = false;
        {
            const QFileDialog probe;
            platforms = probe.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) == nullptr;
        }
        KeepQtStateInSettingsFolder();
        return platforms;
    }();
    return has;
}

// The platform's dialog checks nothing of ours while it is open: a name the
// file system cannot hold is said when it returns, and asked for again.
QString AskPlatformSaveFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder);
    Describe(dialog, request, Purpose::Save);
    for (;;) {
        const QString chosen = Chosen(dialog);
        const QString problem =
            chosen.isEmpty() ? QString() : NameProblem(chosen, request.document);
        if (problem.isEmpty()) return chosen;
        TellNameProblem(parent, request, problem);
        dialog.selectFile(chosen);
    }
}

}  // namespace

QString NameProblem(const QString& chosen, const QString& document) {
    const std::filesystem::path path = QFileInfo(chosen).filesystemAbsoluteFilePath();
    const std::size_t longest = LongestName(path.parent_path());
    const std::filesystem::path parts = path.relative_path();
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        const std::size_t length = NameLength(*part);
        if (length <= longest) continue;
        const QString name = QString::fromStdU16String(part->u16string());
        // Where the file system counts bytes.
        const QString note = static_cast<std::size_t>(name.size()) < length
                                 ? QStringLiteral(" (letras acentuadas ocupam mais de um byte)")
                                 : QString();
        const QString what = std::next(part) == parts.end()
                                 ? QStringLiteral("O nome do arquivo")
                                 : QStringLiteral("O nome da pasta \"%1…\"").arg(name.left(30));
        const std::string_view unit = NameLengthUnit();
        return QStringLiteral(
                   "%1 tem %2 %3, e o sistema de arquivos aceita no máximo %4%5.\n\n"
                   "Encurte o nome para salvar %6.")
            .arg(what)
            .arg(length)
            .arg(QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size())))
            .arg(longest)
            .arg(note, document);
    }
    return {};
}

QString AskSaveFile(QWidget* parent, const FileRequest& request) {
    KeepQtStateInSettingsFolder();
    if (PlatformHasDialog()) return AskPlatformSaveFile(parent, request);
    SaveDialog dialog(parent, request);
    SpeakProgramsLocale(dialog);
    Describe(dialog, request, Purpose::Save);
    return Chosen(dialog);
}

QString AskOpenFile(QWidget* parent, const FileRequest& request) {
    KeepQtStateInSettingsFolder();
    QFileDialog dialog(parent, request.title, request.folder);
    if (!PlatformHasDialog()) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        SpeakProgramsLocale(dialog);
    }
    Describe(dialog, request, Purpose::Open);
    return Chosen(dialog);
}

QString DefaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    // Qt falls back to the root folder when there is no home folder.
    const QString home = QDir::homePath();
    return home != QDir::rootPath() && QFileInfo(home).isDir() ? home : QDir::currentPath();
}

PlatformDialogStandIn::PlatformDialogStandIn(Answer answer) : answer_(std::move(answer)) {
    standIn = &answer_;
}

PlatformDialogStandIn::~PlatformDialogStandIn() { standIn = nullptr; }

}  // namespace ui
