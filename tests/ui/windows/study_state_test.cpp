// The study's inputs and the row it applied as part of the design: a change
// marks it, saving keeps them, opening puts them back into the window when
// it next opens, the recovery copy carries them, and a damaged study in a
// file leaves everything as it was.
#include <QDir>

#include "calc/report_annex.h"
#include "ui/project/recovery.h"
#include "ui/windows/study_steps.h"

namespace {

class StudyStateTest : public StudyStepsTest {
  protected:
    std::string study(const char* box) { return document().study()->at(box); }
    using StudyStepsTest::study;
};

TEST_F(StudyStateTest, KeptWithTheDesignAndBackWhenTheWindowNextOpens) {
    enterAxleExample();
    EXPECT_FALSE(document().study());
    openStudy();
    // Opened, the window's inputs are the design's: the floor of 2 × 5 m by 3 × 4 m.
    ASSERT_TRUE(document().study());
    EXPECT_EQ(study("COMPX"), "10");
    EXPECT_EQ(study("COMPY"), "12");

    toggle("PISOPROJETO");
    set("COMPX", "20");
    set("COMPY", "15");
    set("PRECON20", "250");
    set("PRECON25", "280");
    set("PRECOKG", "6,5");
    set("PRECOJUNTA", "12");
    set("PRECOSUB", "150");
    toggle("D80");
    EXPECT_EQ(study("COMPX"), "20");
    EXPECT_EQ(study("D80"), "0");
    EXPECT_EQ(study("D60"), "1");
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(apply(0));
    ASSERT_TRUE(document().applied());
    for (const calc::FieldRef& field : calc::kAppliedRowFields)
        EXPECT_EQ(document().applied()->at(std::string(field.name)), windows().Text(field))
            << field.name;

    const QString path = inFolder("estudo.varnelo");
    saveTo(path);
    EXPECT_FALSE(document().modified());
    const QByteArray saved = FileBytes(path);
    EXPECT_TRUE(saved.contains("\"COMPX\": \"20\",\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"D80\": \"0\",\n"));
    EXPECT_TRUE(saved.contains("\"HADOT\": \"" + text(Window::Mesh, "HADOT").toUtf8() + "\","));
    EXPECT_TRUE(saved.contains("\"versao\": 2\n"));

    // A study input changed marks the design; typed back, the mark goes.
    openStudy();
    set("PRECOSUB", "151");
    EXPECT_TRUE(document().modified());
    EXPECT_TRUE(form(Window::Main)->isWindowModified());
    set("PRECOSUB", "150");
    EXPECT_FALSE(document().modified());
    toggle("SUB125");
    EXPECT_TRUE(document().modified());
    toggle("SUB125");
    EXPECT_FALSE(document().modified());

    // In a new run the window is loaded only when opened, with what was kept.
    restart();
    open(path);
    EXPECT_FALSE(study());
    EXPECT_FALSE(document().modified());
    openStudy();
    EXPECT_EQ(text(Window::Study, "COMPX"), "20");
    EXPECT_EQ(text(Window::Study, "PRECOKG"), "6,5");
    EXPECT_FALSE(ticked("D80"));
    EXPECT_TRUE(ticked("D60"));
    EXPECT_FALSE(document().modified());
    saveTo(path);
    EXPECT_EQ(FileBytes(path).toStdString(), saved.toStdString());
}

// Another design opened takes the window's texts and results away; a file
// written before the study opens with the window never opened, which then
// starts from that design.
TEST_F(StudyStateTest, AnotherDesignLeavesNothingOfTheStudyBefore) {
    enterStudy();
    ASSERT_TRUE(calculate());
    ui::Project first = ui::InitialProject();
    first.texts["form1"]["NPX"] = "4";
    first.texts["form1"]["L"] = "6";
    first.texts["form1"]["NPY"] = "1";
    first.texts["form1"]["B"] = "5";
    QByteArray bytes = ui::ProjectFileBytes(first);
    bytes.replace("    \"aplicada\": null,\n    \"estudo\": null,\n", "");
    bytes.replace("\"versao\": 2", "\"versao\": 1");
    const QString path = inFolder("antigo.varnelo");
    ASSERT_TRUE(WriteBytes(path, bytes));
    whileAnswering(
        [] {
            // Whether to save the design on screen first: no.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Discard)->click();
        },
        [&] { open(path); });

    EXPECT_EQ(text(Window::Main, "NPX"), "4");
    EXPECT_FALSE(study());
    EXPECT_FALSE(document().study());
    EXPECT_FALSE(document().modified());
    openStudy();
    EXPECT_EQ(text(Window::Study, "COMPX"), "24");
    EXPECT_EQ(text(Window::Study, "RESUMO"), "");
    EXPECT_EQ(study("COMPX"), "24");
}

// Ticked, the study's floor is the design's, whatever changes it and after
// a save and reopen; unticked, it is what the user typed.
TEST_F(StudyStateTest, TheDesignsFloorFollowsTheDesignWhileTicked) {
    enterAxleExample();
    openStudy();
    ASSERT_TRUE(ticked("PISOPROJETO"));
    // The window is another after a restart.
    const auto x = [this] { return control<QLineEdit>(Window::Study, "COMPX"); };
    const auto y = [this] { return control<QLineEdit>(Window::Study, "COMPY"); };
    EXPECT_TRUE(x()->isReadOnly());
    EXPECT_TRUE(y()->isReadOnly());
    const auto floor = [&] { return (x()->text() + " × " + y()->text()).toStdString(); };
    EXPECT_EQ(floor(), "10 × 12");  // 2 × 5 by 3 × 4

    // Typed into, the boxes keep the design's floor.
    QTest::keyClicks(x(), "7");
    EXPECT_EQ(floor(), "10 × 12");

    struct Change {
        const char* field;
        const char* text;
        const char* floor;
    };
    const Change changes[] = {{"NPX", "7", "35 × 12"},    {"L", "8,57", "59,99 × 12"},
                              {"NPY", "5", "59,99 × 20"}, {"B", "12", "59,99 × 60"},
                              {"L", "x", " × 60"},        {"L", "8,5", "59,5 × 60"}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.field);
        // With the study window hidden and shown.
        click(Window::Study, "Command3");
        control<QLineEdit>(Window::Main, change.field)->setText(change.text);
        EXPECT_EQ(floor(), change.floor);
        EXPECT_EQ(study("COMPX") + " × " + study("COMPY"), change.floor);
        openStudy();
        EXPECT_EQ(floor(), change.floor);
    }

    const QString path = inFolder("piso.varnelo");
    saveTo(path);
    EXPECT_TRUE(FileBytes(path).contains("\"PISOPROJETO\": \"1\""));
    restart();
    open(path);
    openStudy();
    EXPECT_TRUE(ticked("PISOPROJETO"));
    EXPECT_EQ(floor(), "59,5 × 60");
    control<QLineEdit>(Window::Main, "NPY")->setText("4");
    EXPECT_EQ(floor(), "59,5 × 48");

    // Unticked, the floor is the user's and stays as typed.
    toggle("PISOPROJETO");
    EXPECT_FALSE(x()->isReadOnly());
    set("COMPX", "120");
    control<QLineEdit>(Window::Main, "NPX")->setText("9");
    EXPECT_EQ(floor(), "120 × 48");
    saveTo(path);
    restart();
    open(path);
    openStudy();
    EXPECT_FALSE(ticked("PISOPROJETO"));
    EXPECT_EQ(floor(), "120 × 48");
    // Ticked again, it is the design's at once.
    toggle("PISOPROJETO");
    EXPECT_EQ(floor(), "76,5 × 48");
}

// A file whose study is damaged is refused whole: the study window and the
// design keep what they held.
TEST_F(StudyStateTest, ADamagedStudyChangesNothing) {
    enterStudy();
    set("COMPX", "33");
    toggle("D42");
    const ui::Project before = document().Current();
    ui::Project damaged = before;
    (*damaged.study)["D42"] = "2";
    const QString path = inFolder("danificado.varnelo");
    ASSERT_TRUE(WriteBytes(path, ui::ProjectFileBytes(damaged)));
    const QString message = dismissReport([&] { open(path); });
    EXPECT_TRUE(message.contains("(estudo.D42) é uma caixa de marcar")) << message.toStdString();
    EXPECT_TRUE(document().Current() == before);
    ASSERT_TRUE(study());
    EXPECT_EQ(text(Window::Study, "COMPX"), "33");
    EXPECT_FALSE(ticked("D42"));
}

// While the design differs from its file the recovery copy holds the study too.
TEST_F(StudyStateTest, TheRecoveryCopyCarriesTheStudy) {
    ui::StartRecovery(windows());
    enterStudy();
    toggle("SUB75");
    const QDir settings(QDir(config_.path()).filePath("varnelo"));
    QByteArray copy;
    const bool copied = QTest::qWaitFor(
        [&] {
            const QStringList copies = settings.entryList({"recuperacao-*.varnelo"}, QDir::Files);
            copy = copies.size() == 1 ? FileBytes(settings.filePath(copies[0])) : QByteArray();
            return copy.contains("\"SUB75\": \"0\"");
        },
        10000);
    EXPECT_TRUE(copied) << copy.toStdString();
    EXPECT_TRUE(copy.contains("\"COMPX\": \"20\""));
}

}  // namespace
