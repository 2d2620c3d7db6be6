/*
 * Ties the study window's boxes to the design's document. The stored texts are written into the
 * window once, then every box change is written back to the document. Opening another design
 * closes the window, and APLICAR's row is stored as applied-row texts.
 */
#include "ui/windows/study_state.h"

#include <QCheckBox>
#include <QLineEdit>

#include "calc/report_annex.h"
#include "ui/project/project_document.h"
#include "ui/windows/study_window.h"

namespace ui {

void KeepStudyWithDesign(Form& study, WindowManager& windows) {
    ProjectDocument& document = ProjectDocument::Of(windows);
    // A design with no stored study texts leaves the window's texts as they are.
    if (document.study()) SetStudyWindowTexts(study, calc::StudyTextsNamed(*document.study()));
    const auto tell = [&study, &document] {
        document.SetStudy(calc::NamedStudyTexts(StudyWindowTexts(study)));
    };
    // Called once at once, so the document holds the window's texts even when they came from the
    // window and not from the design.
    tell();
    // Only check boxes and line edits are watched; a listed box of any other kind is never written
    // back on change.
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes) {
        QWidget* widget = study.control(info.name);
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            QObject::connect(check, &QCheckBox::toggled, &study, tell);
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            QObject::connect(box, &QLineEdit::textChanged, &study, tell);
    }
    // The texts and results on the window were another design's.
    QObject::connect(&document, &ProjectDocument::Restored, &study,
                     [&windows] { windows.Close(calc::Window::Study); });
}

void RememberAppliedRow(WindowManager& windows, const calc::StudyApplyTexts& texts) {
    ProjectDocument::Of(windows).SetApplied(calc::AppliedRowTexts(texts));
}

}  // namespace ui
