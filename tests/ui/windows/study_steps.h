// The study window driven as a user drives it, for the tests of what the
// design keeps of it and of the memorial's annex.
#pragma once

#include <QCheckBox>
#include <QFile>
#include <QTableView>

#include "ui/program_fixture.h"
#include "ui/project/project_command.h"
#include "ui/project/project_document.h"
#include "ui/project/project_file.h"
#include "ui/windows/study_window.h"

class StudyStepsTest : public ScratchFoldersTest {
  protected:
    ui::ProjectDocument& document() { return ui::ProjectDocument::Of(windows()); }
    ui::Form* study() { return form(Window::Study); }

    void openStudy() {
        ui::OpenStudy(windows(), Window::Main);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(study()));
    }

    void set(const char* box, const QString& text) {
        auto* edit = control<QLineEdit>(Window::Study, box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void toggle(const char* box) {
        QTest::mouseClick(control<QCheckBox>(Window::Study, box), Qt::LeftButton);
    }

    bool ticked(const char* box) { return control<QCheckBox>(Window::Study, box)->isChecked(); }

    // A floor under the axle-load example, not the design's, every price typed.
    void enterStudy(const QString& x = "20", const QString& y = "15") {
        enterAxleExample();
        openStudy();
        if (ticked("PISOPROJETO")) toggle("PISOPROJETO");  // a floor of its own
        set("COMPX", x);
        set("COMPY", y);
        set("PRECON20", "250");
        set("PRECON25", "280");
        set("PRECOKG", "6,5");
        set("PRECOJUNTA", "12");
        set("PRECOSUB", "150");
    }

    // CALCULAR, waiting for the summary, written last.
    bool calculate() {
        click(Window::Study, "Command1");
        return QTest::qWaitFor([this] { return !text(Window::Study, "RESUMO").isEmpty(); }, 60000);
    }

    // APLICAR on the table's row `row` (in the study's order).
    bool apply(int row) {
        if (row > 0) control<QTableView>(Window::Study, "TABELA")->selectRow(row);
        click(Window::Study, "Command2");
        return QTest::qWaitForWindowActive(form(Window::Budget));
    }

    // Saves through the command, as Ctrl+S does for a design that has `path`.
    void saveTo(const QString& path) {
        if (document().path() != path) document().Saved(path, ui::InitialProject());
        ui::SaveProject(windows(), *form(Window::Main));
    }

    void open(const QString& path) {
        ui::OpenProjectFile(windows(), *form(Window::Main), path);
        settle();
    }
};
