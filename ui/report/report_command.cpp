#include "ui/report/report_command.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <optional>

#include "calc/report.h"
#include "calc/report_name.h"
#include "calc/stale.h"
#include "ui/project/project_document.h"
#include "ui/report/report_annex.h"
#include "ui/report/report_pdf.h"
#include "ui/system/file_dialog.h"
#include "ui/system/settings.h"
#include "ui/windows/identification_dialog.h"

namespace ui {

namespace {

// Kept on the budget window, which lives for the whole run.
constexpr const char* kFolderProperty = "reportFolder";

QString StartFolder(const Form& budget) {
    const QString last = budget.property(kFolderProperty).toString();
    if (!last.isEmpty()) return last;
    // The folder of the last memorial of an earlier run, while it is there.
    const QString remembered = ReadRememberedReport().folder;
    if (QDir::isAbsolutePath(remembered) && QFileInfo(remembered).isDir()) return remembered;
    return DefaultFolder();
}

// Asks for the identification, pre-filled with the design's (confirmed last,
// or kept in its file), else with who signed the last memorial saved; what
// is confirmed becomes the design's even if the save is then given up.
std::optional<calc::Identification> Identify(Form& budget, ProjectDocument& document) {
    calc::Identification given;
    if (document.identification()) {
        given = *document.identification();
    } else {
        const RememberedReport remembered = ReadRememberedReport();
        given.engineer = remembered.engineer.toStdString();
        given.registration = remembered.registration.toStdString();
    }
    std::optional<calc::Identification> typed = AskIdentification(budget, given);
    if (typed) document.SetIdentification(*typed);
    return typed;
}

// The design file the memorial names, and the design it carries: exactly
// what the windows hold, whether or not it was saved.
calc::ProjectFileNote FileNote(const ProjectDocument& document) {
    if (document.path().isEmpty()) return {};
    return {document.name().toStdString(), document.modified()};
}

PdfAttachment DesignAttached(const ProjectDocument& document) {
    const QString name = document.path().isEmpty()
                             ? QString::fromUtf8(calc::kDefaultProjectFileName.data(),
                                                 calc::kDefaultProjectFileName.size())
                             : document.name();
    return {name, document.CurrentBytes(), kProjectMimeType};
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
    windows.Run([&windows, &budget](calc::Windows& fields) {
        ProjectDocument& document = ProjectDocument::Of(windows);
        calc::RefreshBudgetForReport(fields);
        if (!ResultsAreCurrent(fields, budget)) return;
        const std::optional<calc::Identification> identification = Identify(budget, document);
        if (!identification) return;
        const std::optional<calc::StudyAnnex> annex = DesignStudyAnnex(windows);
        const calc::Report report = calc::BuildReport(fields, *identification, FileNote(document),
                                                      annex ? &*annex : nullptr);
        const QString path = AskWhereToSave(
            budget, QString::fromStdString(calc::ReportFileName(identification->work)));
        if (path.isEmpty()) return;
        const QString shown = QDir::toNativeSeparators(path);
        // The document speaks in the face of the windows' text.
        const QString family = budget.control("Command4")->font().family();
        if (const auto reason = WriteReportPdf(report, QDate::currentDate(), family, path,
                                               DesignAttached(document), annex)) {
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
        QString saved = QStringLiteral("Memorial de cálculo salvo em:\n%1").arg(shown);
        if (const std::optional<QString> missing = annex ? std::nullopt : MissingAnnexNote(windows))
            saved += QStringLiteral("\n\n") + *missing;
        Tell(budget, QMessageBox::Information, "ReportSaved", saved);
    });
}

}  // namespace ui
