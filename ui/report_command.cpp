#include "ui/report_command.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <optional>

#include "calc/report.h"
#include "calc/report_name.h"
#include "calc/stale.h"
#include "ui/file_dialog.h"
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

// The chosen path, or empty when the user cancels.
QString AskWhereToSave(Form& budget, const QString& proposedName) {
    return AskSaveFile(&budget, {.objectName = kReportDialogName,
                                 .title = QStringLiteral("Salvar memorial de cálculo"),
                                 .filter = QStringLiteral("Arquivos PDF (*.pdf)"),
                                 .defaultSuffix = QStringLiteral("pdf"),
                                 .folder = StartFolder(budget),
                                 .proposedName = proposedName,
                                 .document = QStringLiteral("o memorial"),
                                 .tooLongObjectName = QStringLiteral("ReportNameTooLong")});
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
