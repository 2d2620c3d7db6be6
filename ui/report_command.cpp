#include "ui/report_command.h"

#include <QDate>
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
#include <optional>
#include <system_error>

#include "calc/report.h"
#include "calc/report_name.h"
#include "calc/stale.h"
#include "ui/atomic_file.h"
#include "ui/identification_dialog.h"
#include "ui/report_pdf.h"
#include "ui/settings.h"

namespace ui {

namespace {

// Kept on the budget window, which lives for the whole run.
constexpr const char* kFolderProperty = "reportFolder";
constexpr const char* kIdentificationProperty = "reportIdentification";

QString StartFolder(const Form& budget) {
    const QString last = budget.property(kFolderProperty).toString();
    if (!last.isEmpty()) return last;
    // The folder of the last memorial of an earlier run, while it is there.
    const QString remembered = ReadRememberedReport().folder;
    if (QDir::isAbsolutePath(remembered) && QFileInfo(remembered).isDir()) return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    // Qt falls back to the root folder when there is no home folder.
    const QString home = QDir::homePath();
    return home != QDir::rootPath() && QFileInfo(home).isDir() ? home : QDir::currentPath();
}

// Asks for the identification, pre-filled with what was confirmed last in
// this run, else with who signed the last memorial saved; what is confirmed
// is kept for the next time even if the save is then given up.
std::optional<calc::Identification> Identify(Form& budget) {
    const QVariant last = budget.property(kIdentificationProperty);
    calc::Identification given;
    if (last.metaType() == QMetaType::fromType<calc::Identification>()) {
        given = last.value<calc::Identification>();
    } else {
        const RememberedReport remembered = ReadRememberedReport();
        given.engineer = remembered.engineer.toStdString();
        given.registration = remembered.registration.toStdString();
    }
    std::optional<calc::Identification> typed = AskIdentification(budget, given);
    if (typed) budget.setProperty(kIdentificationProperty, QVariant::fromValue(*typed));
    return typed;
}

// Why the file system cannot hold `chosen`, or empty: a file or folder name
// longer than its limit. Qt's dialog counts characters where Linux counts
// bytes, and would keep a name over the limit without a word.
QString NameProblem(const QString& chosen) {
    const std::filesystem::path path = QFileInfo(chosen).filesystemAbsoluteFilePath();
    std::filesystem::path existing = path.parent_path();
    std::error_code error;
    while (existing.has_relative_path() && !std::filesystem::is_directory(existing, error))
        existing = existing.parent_path();
    const std::size_t longest = LongestName(existing);
    const std::filesystem::path parts = path.relative_path();
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        const std::size_t length = NameLength(*part);
        if (length <= longest) continue;
        const QString name = QString::fromStdU16String(part->u16string());
#ifdef Q_OS_WIN
        const QString unit = QStringLiteral("caracteres");
        const QString note;
#else
        const QString unit = QStringLiteral("bytes");
        const QString note = static_cast<std::size_t>(name.size()) < length
                                 ? QStringLiteral(" (letras acentuadas ocupam mais de um byte)")
                                 : QString();
#endif
        const QString what = std::next(part) == parts.end()
                                 ? QStringLiteral("O nome do arquivo")
                                 : QStringLiteral("O nome da pasta \"%1…\"").arg(name.left(30));
        return QStringLiteral(
                   "%1 tem %2 %3, e o sistema de arquivos aceita no máximo %4%5.\n\n"
                   "Encurte o nome para salvar o memorial.")
            .arg(what)
            .arg(length)
            .arg(unit)
            .arg(longest)
            .arg(note);
    }
    return {};
}

// Qt's own dialog (the same everywhere, testable without a desktop) that
// says why it keeps a name the file system cannot hold, and keeps it for
// the user to shorten.
class SaveDialog : public QFileDialog {
  public:
    SaveDialog(QWidget* parent, const QString& folder)
        : QFileDialog(parent, QStringLiteral("Salvar memorial de cálculo"), folder) {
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
            QMessageBox box(QMessageBox::Warning, QStringLiteral("VARNELO"), problem,
                            QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("ReportNameTooLong"));
            box.exec();
            return;
        }
        QFileDialog::accept();
    }

  private:
    QString Problem() const {
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : NameProblem(files.constFirst());
    }
};

// The chosen path, or empty when the user cancels.
QString AskWhereToSave(Form& budget, const QString& proposedName) {
    SaveDialog dialog(&budget, StartFolder(budget));
    dialog.setObjectName(kReportDialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Arquivos PDF (*.pdf)"));
    // Added by the dialog, so that its question before replacing a file still comes.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void Tell(Form& budget, QMessageBox::Icon icon, const char* name, const QString& text) {
    QMessageBox box(icon, QStringLiteral("VARNELO"), text, QMessageBox::Ok, &budget);
    box.setObjectName(QString::fromLatin1(name));
    box.exec();
}

// A memorial states only results that follow from the inputs it states; a
// step to run again is named, and nothing typed is touched.
bool ResultsAreCurrent(calc::Windows& fields, Form& budget) {
    const std::optional<std::string> stale = calc::StaleResultMessage(fields);
    if (!stale) return true;
    Tell(budget, QMessageBox::Warning, "ReportStale", QString::fromStdString(*stale));
    return false;
}

}  // namespace

void SaveReport(WindowManager& windows, Form& budget) {
    windows.Run([&budget](calc::Windows& fields) {
        calc::RefreshBudgetForReport(fields);
        if (!ResultsAreCurrent(fields, budget)) return;
        const std::optional<calc::Identification> identification = Identify(budget);
        if (!identification) return;
        const calc::Report report = calc::BuildReport(fields, *identification);
        const QString path = AskWhereToSave(
            budget, QString::fromStdString(calc::ReportFileName(identification->work)));
        if (path.isEmpty()) return;
        const QString shown = QDir::toNativeSeparators(path);
        // The document speaks in the face of the windows' text.
        const QString family = budget.control("Command4")->font().family();
        if (const auto reason = WriteReportPdf(report, QDate::currentDate(), family, path)) {
            Tell(budget, QMessageBox::Critical, "ReportNotSaved",
                 QStringLiteral("Não foi possível salvar o memorial de cálculo.\n\n"
                                "Arquivo: %1\nMotivo: %2\n\n"
                                "Nada do que foi digitado se perdeu.")
                     .arg(shown, *reason));
            return;
        }
        const QString folder = QFileInfo(path).absolutePath();
        budget.setProperty(kFolderProperty, folder);
        RememberReport({QString::fromStdString(identification->engineer),
                        QString::fromStdString(identification->registration), folder});
        Tell(budget, QMessageBox::Information, "ReportSaved",
             QStringLiteral("Memorial de cálculo salvo em:\n%1").arg(shown));
    });
}

}  // namespace ui
