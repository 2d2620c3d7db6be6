#include "ui/report_command.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "calc/report.h"
#include "calc/stale.h"
#include "ui/report_pdf.h"

namespace ui {

namespace {

// Kept on the budget window, which lives for the whole run.
constexpr const char* kFolderProperty = "reportFolder";

QString StartFolder(const Form& budget) {
    const QString last = budget.property(kFolderProperty).toString();
    if (!last.isEmpty()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// The chosen path, or empty when the user cancels.
QString AskWhereToSave(Form& budget) {
    QFileDialog dialog(&budget, QStringLiteral("Salvar memorial de cálculo"), StartFolder(budget));
    dialog.setObjectName(kReportDialogName);
    // Qt's own dialog: the same everywhere, testable without a desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Arquivos PDF (*.pdf)"));
    // Added by the dialog, so that its question before replacing a file still comes.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(kReportFileName);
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
        const calc::Report report = calc::BuildReport(fields);
        const QString path = AskWhereToSave(budget);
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
        budget.setProperty(kFolderProperty, QFileInfo(path).absolutePath());
        Tell(budget, QMessageBox::Information, "ReportSaved",
             QStringLiteral("Memorial de cálculo salvo em:\n%1").arg(shown));
    });
}

}  // namespace ui
