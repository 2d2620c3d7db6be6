// The file dialogs: the platform's own where there is one, answered by a
// stand-in, since Qt's offscreen platform has none; Qt's own otherwise.
#include "ui/system/file_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <optional>
#include <vector>

#include "ui/framework/window_manager.h"
#include "ui/program_fixture.h"

namespace {

// The dialog as it was each time it was opened.
struct Shown {
    // Describe fills these fields by aggregate initialization in declaration order, so the order
    // here must match the order of the values Describe returns.
    QString objectName, title, directory, selected, suffix;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    // Holds testOption(DontUseNativeDialog). False means the dialog was set up to be the
    // platform's; true, the default, means Qt's own widget dialog.
    bool qtsOwn = true;
};

// Takes a snapshot while the dialog is shown, so a test can compare each opening after the dialog
// has closed. Only the first selected file is kept, and value(0) gives an empty string when
// nothing is selected.
Shown Describe(const QFileDialog& dialog) {
    return {dialog.objectName(),
            dialog.windowTitle(),
            dialog.directory().absolutePath(),
            dialog.selectedFiles().value(0),
            dialog.defaultSuffix(),
            dialog.nameFilters(),
            dialog.acceptMode(),
            dialog.fileMode(),
            dialog.testOption(QFileDialog::DontUseNativeDialog)};
}

class FileDialogTest : public ::testing::Test {
  protected:
    // Every test writes into or lists this folder, so a folder that could not be created stops the
    // test before any dialog opens.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString inFolder(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // Builds a fresh request on each call, so a test that edits its copy (as the open-dialog tests
    // do) leaves later calls untouched. tooLongObjectName is the object name the tests expect on
    // the box that refuses a long name.
    ui::FileRequest request() const {
        return {.objectName = "SaveSomething",
                .title = "Salvar memorial de cálculo",
                .filter = "Arquivos PDF (*.pdf)",
                .defaultSuffix = "pdf",
                .folder = folder_.path(),
                .proposedName = "memorial-galpao.pdf",
                .document = "o memorial",
                .tooLongObjectName = "SomethingNameTooLong"};
    }

    // Runs `action` with the platform's dialog answering `answers` in turn
    // (cancelling once they run out); each message box that opens meanwhile
    // is read and closed with OK.
    QString ask(const std::function<QString()>& action, const QStringList& answers) {
        // Captured by reference and advanced once per opening, so a dialog that opens again after
        // a refused name gets the next answer. For example, answers {longName, fine} give longName
        // to the first opening and fine to the second.
        qsizetype asked = 0;
        // Each opening is recorded in shown_ before its answer is returned, so shown_.size()
        // counts how many times the dialog opened.
        const ui::PlatformDialogStandIn standIn([&](QFileDialog& dialog) {
            shown_.push_back(Describe(dialog));
            return answers.value(asked++);
        });
        // A message box runs its own modal event loop, and action() does not return while it is
        // open. A repeating timer still fires inside that loop, which is how the test reaches and
        // closes the box.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            // Only the active modal widget is examined. A box that is not yet visible is left for
            // a later tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // Recorded as "objectName: text", so tests can tell which box spoke with startsWith.
            messages_ << box->objectName() + ": " + box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (ok) {
                // The box is closed by clicking its OK button, as a user would.
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                // A box without OK is asking a question this helper cannot answer. It is reported
                // as a failure and rejected, so its modal loop ends and the test does not hang.
                ADD_FAILURE() << "a question: " << box->text().toStdString();
                box->reject();
            }
        });
        // Started before action(), so the timer is already running when the first modal loop
        // begins.
        poll.start();
        const QString chosen = action();
        poll.stop();
        return chosen;
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir folder_;
    // Both lists grow across every ask call in one test. Tests that loop over cases clear them at
    // the start of each case.
    std::vector<Shown> shown_;
    QStringList messages_;
};

TEST_F(FileDialogTest, PlatformSaveDialogIsSetUpAsQtsOwn) {
    const QString chosen =
        ask([this] { return ui::AskSaveFile(nullptr, request()); }, {inFolder("obra.pdf")});

    EXPECT_EQ(chosen, inFolder("obra.pdf"));
    ASSERT_EQ(shown_.size(), 1u);
    const Shown& shown = shown_[0];
    // The dialog was set up for the platform, yet every setting checked below is one that Qt's own
    // dialog would carry too.
    EXPECT_FALSE(shown.qtsOwn);
    EXPECT_EQ(shown.objectName, "SaveSomething");
    EXPECT_EQ(shown.title, "Salvar memorial de cálculo");
    EXPECT_EQ(shown.filters, QStringList({"Arquivos PDF (*.pdf)"}));
    EXPECT_EQ(shown.suffix, "pdf");
    EXPECT_EQ(shown.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(shown.directory, QDir(folder_.path()).absolutePath());
    // The proposed name from request() arrives preselected as a full path in the request's folder.
    EXPECT_EQ(shown.selected, inFolder("memorial-galpao.pdf"));
    // No box appeared, since the chosen name is short enough to be saved.
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

// What Qt's own dialog checks while it is open is checked when the
// platform's returns: the name is refused with the message and the dialog
// opens again on it, until a name that can be saved or "Cancelar".
TEST_F(FileDialogTest, PlatformSaveDialogOpensAgainOnANameTheFileSystemCannotHold) {
    // 300 letters plus ".pdf" make a 304-character name, above the 255 the message cites. That is
    // why each expected text reads "tem 304 ".
    const QString longName = inFolder(QString(300, 'a') + ".pdf");
    // Here the file name is short but one folder in the path has 300 letters, so the message names
    // the folder and begins with its first letters.
    const QString longFolder = inFolder(QString(300, 'p') + "/memorial.pdf");
    const QString fine = inFolder("memorial.pdf");
    const struct {
        const char* what;
        QStringList answers;
        QString chosen;
        QString said;
    } cases[] = {
        {"a name too long, then a shorter one",
         {longName, fine},
         fine,
         "SomethingNameTooLong: O nome do arquivo tem 304 "},
        {"a name too long, then Cancelar",
         {longName, ""},
         "",
         "SomethingNameTooLong: O nome do arquivo tem 304 "},
        {"a folder name too long",
         {longFolder, ""},
         "",
         "SomethingNameTooLong: O nome da pasta \"ppp"},
    };
    // Each case runs the whole dialog sequence again on the same fixture, so the recorded openings
    // and messages are cleared first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown_.clear();
        messages_.clear();

        const QString chosen =
            ask([this] { return ui::AskSaveFile(nullptr, request()); }, c.answers);

        EXPECT_EQ(chosen, c.chosen);
        // Exactly one message is expected, for the refused first answer; the second answer is
        // either short or empty and raises none.
        ASSERT_EQ(messages_.size(), 1) << messages_.join('\n').toStdString();
        EXPECT_TRUE(messages_[0].startsWith(c.said)) << messages_[0].toStdString();
        EXPECT_TRUE(messages_[0].contains("no máximo 255")) << messages_[0].toStdString();
        EXPECT_TRUE(messages_[0].endsWith("Encurte o nome para salvar o memorial."));
        ASSERT_EQ(shown_.size(), 2u);
        // The dialog opens again with the refused name preselected, so the user can shorten it
        // instead of typing it anew.
        EXPECT_EQ(shown_[1].selected, c.answers[0]);
        EXPECT_FALSE(shown_[1].qtsOwn);
        EXPECT_EQ(shown_[1].title, shown_[0].title);
        EXPECT_EQ(shown_[1].filters, shown_[0].filters);
    }
    // No case writes a file, because the dialog only returns a path. The folder is still empty
    // after all three cases.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

// The platform's dialog asks before replacing a file; no second question.
TEST_F(FileDialogTest, PlatformSaveDialogReplacesWithoutASecondQuestionAndCancels) {
    // An empty file that already exists, so choosing it means replacing it.
    QFile existing(inFolder("antigo.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    // Given the existing path, AskSaveFile returns it unchanged and shows no box of its own.
    EXPECT_EQ(ask([this] { return ui::AskSaveFile(nullptr, request()); }, {existing.fileName()}),
              existing.fileName());
    // With no answers, the first opening gets an empty one, and the call returns an empty string.
    EXPECT_EQ(ask([this] { return ui::AskSaveFile(nullptr, request()); }, {}), QString());
    // One opening per call, two in all.
    EXPECT_EQ(shown_.size(), 2u);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(FileDialogTest, OpenDialogIsThePlatformsWhereThereIsOneElseQtsOwn) {
    // Starts from the save request and changes only what differs for opening. The proposed name is
    // cleared, so no file is preselected.
    ui::FileRequest open = request();
    open.title = "Abrir projeto";
    open.filter = "Projetos VARNELO (*.varnelo)";
    open.proposedName.clear();
    const QString project = inFolder("obra.varnelo");

    // [&] captures open by reference, so the lambda sees the edited request.
    EXPECT_EQ(ask([&] { return ui::AskOpenFile(nullptr, open); }, {project}), project);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_FALSE(shown_[0].qtsOwn);
    EXPECT_EQ(shown_[0].title, "Abrir projeto");
    EXPECT_EQ(shown_[0].filters, QStringList({"Projetos VARNELO (*.varnelo)"}));
    EXPECT_EQ(shown_[0].mode, QFileDialog::AcceptOpen);
    // ExistingFile allows only a file that already exists to be chosen.
    EXPECT_EQ(shown_[0].fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(shown_[0].directory, QDir(folder_.path()).absolutePath());

    // Offscreen Qt has no platform dialog: its own opens, and is cancelled.
    std::optional<Shown> qtsOwn;
    // This poll takes a single snapshot: once qtsOwn is set, later ticks return at once, even
    // though the timer keeps firing until the dialog has closed.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || qtsOwn) return;
        qtsOwn = Describe(*dialog);
        // reject is queued with singleShot(0), so the dialog closes from the event loop after this
        // timer slot has returned.
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    poll.start();
    EXPECT_EQ(ui::AskOpenFile(nullptr, open), QString());
    poll.stop();
    ASSERT_TRUE(qtsOwn);
    EXPECT_TRUE(qtsOwn->qtsOwn);
    EXPECT_EQ(qtsOwn->title, "Abrir projeto");
    EXPECT_EQ(qtsOwn->fileMode, QFileDialog::ExistingFile);
}

// Qt's own dialog, whatever the system's language: its list's titles,
// sizes, dates and kinds in Portuguese, each title whole.
TEST_F(FileDialogTest, QtsOwnDialogListsFilesInPortuguese) {
    // Without Qt's Brazilian Portuguese catalogue the list's texts stay untranslated, so the test
    // is skipped rather than failed.
    if (!QFile::exists(QDir(ui::QtTranslationsFolder()).filePath("qtbase_pt_BR.qm")))
        GTEST_SKIP() << "qtbase_pt_BR.qm is not installed";
    ASSERT_TRUE(QDir(folder_.path()).mkdir("obras"));
    QFile pdf(inFolder("memorial.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // 1640 bytes are listed as "1,60 KiB": 1640 / 1024 = 1,6015..., shown with two decimals and a
    // comma.
    pdf.write(QByteArray(1640, 'x'));
    pdf.flush();
    // A fixed modification time makes the date column predictable.
    ASSERT_TRUE(pdf.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(14, 2)),
                                QFileDevice::FileModificationTime));
    pdf.close();

    struct Listed {
        // titles holds the header labels. folder and file hold columns 1 onward of the "obras" row
        // and of the other row.
        QStringList titles, folder, file;
        // titlesWhole drops to false if any header section is narrower than its size hint.
        // placesWhole starts false, so a missing sidebar fails its check.
        bool titlesWhole = true;
        bool placesWhole = false;
    };
    // The list once Qt has read the folder's two entries and the file's details.
    const auto read = [](QFileDialog& dialog) -> std::optional<Listed> {
        // "treeView" and "sidebar" are object names inside Qt's widget file dialog. A missing view
        // or model returns nullopt, and the poll tries again on a later tick.
        auto* view = dialog.findChild<QTreeView*>("treeView");
        if (!view || !view->model()) return std::nullopt;
        const QAbstractItemModel& model = *view->model();
        const QModelIndex root = view->rootIndex();
        Listed listed;
        // The name in column 0 decides which list receives a row's other columns. Any entry not
        // named "obras" goes to file.
        for (int row = 0; row < model.rowCount(root); ++row) {
            QStringList texts;
            for (int column = 1; column < model.columnCount(root); ++column)
                texts << model.index(row, column, root).data().toString();
            const QString name = model.index(row, 0, root).data().toString();
            (name == "obras" ? listed.folder : listed.file) = texts;
        }
        // The model fills in the folder's contents and details later. Until the folder row exists
        // and the file's third detail (column 3, the date) is filled, the reading is retried.
        if (listed.folder.isEmpty() || listed.file.value(2).isEmpty()) return std::nullopt;
        // "Computador", whatever state an earlier dialog left.
        if (auto* places = dialog.findChild<QListView*>("sidebar"))
            listed.placesWhole = places->viewport()->width() >= places->sizeHintForColumn(0);
        QHeaderView* header = view->header();
        for (int column = 0; column < header->count(); ++column) {
            listed.titles << model.headerData(column, Qt::Horizontal).toString();
            // The size hint is the width a title needs, so a narrower section means the title is
            // cut.
            if (header->sectionSize(column) < header->sectionSizeHint(column))
                listed.titlesWhole = false;
        }
        return listed;
    };

    // The open request reuses the save request without the proposed name.
    ui::FileRequest open = request();
    open.proposedName.clear();
    const struct {
        const char* what;
        std::function<QString()> ask;
    } dialogs[] = {
        {"open", [&] { return ui::AskOpenFile(nullptr, open); }},
        {"save", [&] { return ui::AskSaveFile(nullptr, request()); }},
    };
    // Each dialog kind gets its own poll, counter and result, so one kind's reading cannot stand
    // in for the other's.
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        std::optional<Listed> listed;
        int waited = 0;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Once listed is set the slot does nothing more, so reject is queued only once.
            if (!shown || !shown->isVisible() || listed) return;
            listed = read(*shown);
            // Never left open: after 10 s the list is taken as it is.
            if (!listed && ++waited > 1000) listed = Listed{};
            // Either a full reading or the timeout closes the dialog. A Listed{} taken on timeout
            // has no titles and placesWhole false, so the checks below fail instead of the test
            // hanging.
            if (listed) QTimer::singleShot(0, shown, &QDialog::reject);
        });
        poll.start();
        // A rejected dialog makes either call return an empty string.
        EXPECT_EQ(dialog.ask(), QString());
        poll.stop();

        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->titles.join(" | ").toStdString(),
                  "Nome | Tamanho | Tipo | Data de modificação");
        EXPECT_TRUE(listed->titlesWhole);
        EXPECT_TRUE(listed->placesWhole);
        // value(1) is column 2 of the folder row: its kind.
        EXPECT_EQ(listed->folder.value(1).toStdString(), "Pasta");
        EXPECT_EQ(listed->file.join(" | ").toStdString(),
                  "1,60 KiB | Documento PDF | 13/12/2026 14:02");
    }
}

#ifndef Q_OS_WIN
// The same in a run started under a C or an English locale, as Qt reads the
// system's locale from the environment once. (Windows takes it from the
// user's settings.)
TEST(FileDialogUnderAnotherLanguage, ListsFilesInPortuguese) {
    // Skipped for the same reason as the test it runs.
    if (!QFile::exists(QDir(ui::QtTranslationsFolder()).filePath("qtbase_pt_BR.qm")))
        GTEST_SKIP() << "qtbase_pt_BR.qm is not installed";
    // For each locale, the Portuguese listing test runs in a child process of this same test
    // binary, so it sees a locale read fresh at start-up.
    for (const char* locale : {"C", "en_US.UTF-8"}) {
        SCOPED_TRACE(locale);
        // Starts from this process's environment. LANG and LC_ALL are both set, so no other locale
        // variable takes over.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANG", locale);
        environment.insert("LC_ALL", locale);
        // The child needs no display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess run;
        run.setProcessEnvironment(environment);
        // applicationFilePath is this test executable, filtered down to the one test.
        run.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=FileDialogTest.QtsOwnDialogListsFilesInPortuguese"});
        // A child that hangs fails the test after 60 s instead of blocking the run.
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString output = QString::fromUtf8(run.readAllStandardOutput());
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        // An exit code of 0 also follows a skipped or unmatched test. This line proves that one
        // test actually ran and passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    }
}
#endif

}  // namespace
