// "RELATÓRIO" on the budget window: the save dialog, the PDF read back as
// text, and the failures, by real clicks and keys.
#include "ui/report/report_fixture.h"

namespace {

using namespace report_test;

TEST_F(ReportTest, ButtonNeverTakesTheFocusAndCtrlPOpensTheDialog) {
    reachBudget();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));
    auto* button = control<QPushButton>(Window::Budget, "Command4");
    EXPECT_EQ(button->text(), "RELATÓRIO");
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->toolTip(), "Gerar o memorial de cálculo em PDF (Ctrl+P)");
    // The expected position and size are written in twips and converted by ui::TwipsRect before
    // being compared with the widget's geometry.
    EXPECT_EQ(button->geometry(), ui::TwipsRect(2970, 6780, 1275, 555));
    EXPECT_EQ(button->parentWidget(), control(Window::Budget, "Frame1"));
    // The designed order, round again, without RELATÓRIO.
    EXPECT_EQ(focusWalk(6),
              QStringList({"PREACO", "Command1", "ORCTOT", "Command3", "Command2", "PRECON"}));
    // The forward walk ends back on PRECON after six Tabs, so Shift+Tab from there visits the same
    // ring in reverse: Command2, Command3, ORCTOT, Command1, PREACO, and PRECON again.
    EXPECT_EQ(focusWalk(6, Qt::ShiftModifier),
              QStringList({"Command2", "Command3", "ORCTOT", "Command1", "PREACO", "PRECON"}));

    // The key goes to whichever widget holds the focus, not to the button, so the shortcut must
    // work from any control of the window; the empty answer cancels the dialog, which is why no
    // message is expected below.
    const Answered answered = answer(
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); }, {});

    EXPECT_TRUE(answered.identificationShown);
    EXPECT_TRUE(answered.dialogShown);
    EXPECT_EQ(answered.title, "Salvar memorial de cálculo");
    // The Qt widget dialog, not the platform one, is what lets these tests find its line edit and
    // buttons by object name.
    EXPECT_FALSE(answered.nativeDialog);
    EXPECT_EQ(answered.proposedName, ui::kReportFileName);
    EXPECT_TRUE(answered.filter.contains("*.pdf")) << answered.filter.toStdString();
    EXPECT_EQ(answered.suffix, "pdf");
    // The proposed folder falls back to the home folder when the Documents location does not exist
    // on this machine.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(answered.directory,
              QDir(QDir(documents).exists() ? documents : QDir::homePath()).absolutePath());
    EXPECT_TRUE(answered.messageName.isEmpty());  // cancelled: nothing said, nothing written
    // The window's focus is where it was: RELATÓRIO never took it.
    EXPECT_EQ(form(Window::Budget)->focusWidget(), control(Window::Budget, "PRECON"));
}

TEST_F(ReportTest, WholeChainToThePdfOfTheExample) {
    reachBudget();
    enterPrices("250", "1,5");
    // ORCTOT starts empty, so the total checked after the click can only have come from RELATÓRIO
    // refreshing it.
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");  // not totalled by hand

    // The dialog adds ".pdf" to a name typed without it.
    const Answered answered = clickReport(inFolder("exemplo"));

    // The name typed had no suffix; the saved file is this one, with ".pdf" added.
    const QString path = inFolder("exemplo.pdf");
    EXPECT_EQ(answered.messageName, "ReportSaved");
    // The message shows the path with native separators, so it is compared in that form.
    EXPECT_TRUE(answered.message.contains(QDir::toNativeSeparators(path)))
        << answered.message.toStdString();
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.081,00");
    ASSERT_TRUE(QFile::exists(path));
    // Only the final file may be in the folder; any temporary the writer used must be gone by the
    // time the message appears.
    EXPECT_EQ(folderFiles(), QStringList({"exemplo.pdf"}));  // no temporary left beside it

    // Each phrase is checked on its own, so a failure names exactly the text missing from the PDF.
    const QString pdf = PdfText(path);
    for (const QString& expected : {
             QStringLiteral("MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO"),
             QStringLiteral("CONCENTRADA (EIXO)"),
             QStringLiteral("20 MPa"),
             QStringLiteral("10,0"),
             QStringLiteral("Número de placas inteiro"),
             QStringLiteral("COEFL = 0,08 × L = 0,08 × 5"),
             QStringLiteral("13,31"),
             QStringLiteral("Espaçamento adotado, DISTADOT (cm)"),
             QStringLiteral("11,45"),
             QStringLiteral("14,4"),
             QStringLiteral("1.654,00"),
             QStringLiteral("R$ 6.081,00"),
             QStringLiteral("Obra:"),
             QStringLiteral("CREA / ART:"),
             QStringLiteral("Responsável técnico"),
             QStringLiteral("Página 1 de "),
             QDate::currentDate().toString("dd/MM/yyyy"),
         }) {
        EXPECT_TRUE(pdf.contains(expected)) << expected.toStdString();
    }
    // Any version of the form digits, dot, digits passes, so the test does not tie itself to one
    // version number.
    EXPECT_TRUE(pdf.contains(QRegularExpression("VARNELO versão \\d+\\.\\d+")))
        << pdf.toStdString();
    // With both prices given, the sentence saying the budget was not totalled must not appear.
    EXPECT_FALSE(pdf.contains(QString::fromStdString(std::string(calc::kBudgetNotTotalled))));

    // The next dialog opens in the folder used last.
    const Answered again = clickReport({});
    // The folder is the one the previous save used, not Documents or home.
    EXPECT_EQ(again.directory, QDir(folder_.path()).absolutePath());
}

// The dialog adds the suffix itself, so it sees the file it would replace.
// The README's worked example: a 14 cm floor against 13,31 calculated and
// bars every 13,5 cm against 13,62, which passes every check; its memorial
// says so and has no warning above the signature.
TEST_F(ReportTest, PassingExampleSaysSoOnItsFirstPage) {
    dimension();
    type(Window::Mesh, "HADOT", "14");
    chooseDiameter("5,0");
    click(Window::Mesh, "CALBIT");
    EXPECT_EQ(text(Window::Mesh, "HCALC"), "13,31");
    EXPECT_EQ(text(Window::Mesh, "DISTANCIA"), "13,62");
    // 13,5 cm is below the 13,62 cm calculated spacing, just as the 14 cm adopted thickness is
    // above the calculated 13,31 cm, so both checks pass.
    type(Window::Mesh, "DISTADOT", "13,5");
    // Command2 leads on to the budget window, where the prices are entered.
    click(Window::Mesh, "Command2");
    enterPrices("250", "1,5");

    // Typed with the suffix already, the name gives the same path as a name typed without it.
    const Answered answered = clickReport(inFolder("exemplo.pdf"));
    const QString path = inFolder("exemplo.pdf");
    ASSERT_EQ(answered.messageName, "ReportSaved");
    // The total differs from the R$ 6.081,00 reached elsewhere with the same prices, because the
    // thickness and spacing adopted here are different.
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.947,67");
    // Setting the variable copies the PDF out for inspection; the old copy is removed first
    // because QFile::copy does not overwrite an existing file.
    if (const QString keep = qEnvironmentVariable("VARNELO_EXAMPLE_REPORT"); !keep.isEmpty()) {
        QFile::remove(keep);
        EXPECT_TRUE(QFile::copy(path, keep)) << keep.toStdString();
    }
    const QString pdf = PdfText(path);
    EXPECT_TRUE(pdf.contains("O piso atende a todas as verificações.")) << pdf.toStdString();
    for (const char* absent : {"NÃO ATENDE", "Documento com verificações não atendidas"})
        EXPECT_FALSE(pdf.contains(QString::fromUtf8(absent))) << absent;
    for (const char* shown : {"16,8", "1.831,78", "R$ 6.947,67"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(shown))) << shown;
}

// The first save goes ahead without a question; the second, to the same name, asks before
// replacing, and the fixture's answer lets it proceed.
TEST_F(ReportTest, ReplacingAFileIsAskedFirst) {
    reachBudget();
    const Answered first = clickReport(inFolder("memorial"));
    ASSERT_EQ(first.messageName, "ReportSaved");
    EXPECT_TRUE(first.question.isEmpty());

    // The name is typed without ".pdf"; since the dialog adds the suffix itself, it sees the
    // existing memorial.pdf and asks about it.
    const Answered second = clickReport(inFolder("memorial"));

    EXPECT_FALSE(second.question.isEmpty());
    EXPECT_TRUE(second.question.contains("memorial.pdf")) << second.question.toStdString();
    EXPECT_EQ(second.messageName, "ReportSaved");
    // The replacement is made in place: there is still exactly one file.
    EXPECT_EQ(folderFiles(), QStringList({"memorial.pdf"}));
}

// A price of only a space counts as not given, so the report is still saved without costs; text
// such as "12a" instead stops the report entirely, as PriceReportTest shows.
TEST_F(ReportTest, EmptyPriceLeavesTheBudgetOutAndSaysSo) {
    reachBudget();
    enterPrices(" ", "1,5");

    const Answered answered = clickReport(inFolder("sem-precos.pdf"));

    EXPECT_EQ(answered.messageName, "ReportSaved");
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");
    const QString pdf = PdfText(inFolder("sem-precos.pdf"));
    EXPECT_TRUE(pdf.contains("Orçamento não totalizado: preços unitários não informados."))
        << pdf.toStdString();
    // The prices typed are stated; no cost is.
    for (const char* cost : {"Subtotal", "Total do orçamento", "R$ 3.600,00"})
        EXPECT_FALSE(pdf.contains(QString::fromUtf8(cost))) << cost;
    // The steel price that was typed is still stated, with its unit.
    EXPECT_TRUE(pdf.contains("R$ 1,50/m")) << pdf.toStdString();
}

// The total is refreshed before the dialog opens, so cancelling leaves it filled in even though no
// file is written.
TEST_F(ReportTest, CancelWritesNothingAndKeepsTheRefreshedTotal) {
    reachBudget();
    enterPrices("250", "1,5");

    const Answered answered = clickReport({});

    EXPECT_TRUE(answered.dialogShown);
    EXPECT_TRUE(answered.messageName.isEmpty());
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.081,00");
    EXPECT_TRUE(form(Window::Budget)->isVisible());
}

// A subfolder that does not exist is not created: the save fails with the path and its reason, and
// the prices typed are kept.
TEST_F(ReportTest, TargetInAMissingFolderIsReportedAndNothingIsWritten) {
    reachBudget();
    enterPrices("250", "1,5");
    const QString path = inFolder("nao-existe/memorial.pdf");

    const Answered answered = clickReport(path);

    EXPECT_EQ(answered.messageName, "ReportNotSaved");
    EXPECT_TRUE(answered.message.contains(QDir::toNativeSeparators(path)))
        << answered.message.toStdString();
    EXPECT_TRUE(answered.message.contains("a pasta indicada não existe"))
        << answered.message.toStdString();
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_EQ(text(Window::Budget, "PRECON"), "250");
    EXPECT_EQ(text(Window::Budget, "PREACO"), "1,5");
    EXPECT_TRUE(form(Window::Budget)->isVisible());
}

// The dialog steps into a folder rather than accept it, so the writer is
// given one directly; a file already there is left as it was.
TEST_F(ReportTest, WriterRefusesAFolderAndLeavesNoPartialFile) {
    // The report is built straight from the fixture's fields, bypassing the dialog, which would
    // step into a folder rather than return it.
    const calc::Report report = calc::BuildReport(windows().Fields());
    // A folder occupies the target name, so the writer is handed a path it cannot write a file to.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("memorial.pdf"));

    // WriteReportPdf returns an optional reason: set on failure, empty on success, as the
    // EXPECT_FALSE further down relies on.
    const auto folderReason =
        ui::WriteReportPdf(report, QDate(2026, 1, 2), "Liberation Sans", inFolder("memorial.pdf"));

    ASSERT_TRUE(folderReason);
    EXPECT_TRUE(folderReason->contains("pasta")) << folderReason->toStdString();
    EXPECT_EQ(folderFiles(), QStringList({"memorial.pdf"}));
    // The folder is still a folder afterwards, with nothing written beside or inside it.
    EXPECT_TRUE(QFileInfo(inFolder("memorial.pdf")).isDir());

    // A file with non-PDF content already sits at the target; the successful write must replace
    // it.
    QFile existing(inFolder("antigo.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("antigo");
    existing.close();
    EXPECT_FALSE(
        ui::WriteReportPdf(report, QDate(2026, 1, 2), "Liberation Sans", inFolder("antigo.pdf")));
    // QDate(2026, 1, 2) prints as 02/01/2026, so finding that text proves the new PDF replaced the
    // old content.
    EXPECT_TRUE(PdfText(inFolder("antigo.pdf")).contains("02/01/2026"));
}

// A price that is not a number stops "RELATÓRIO" at its first step, whether
// or not the other price is given.
struct PriceCase {
    // Text typed into PRECON.
    const char* concrete;
    // Text typed into PREACO; an empty string leaves the field blank.
    const char* steel;
    const char* field;  // the box named, which gets the focus back
    // The field's label, as the failure message names it.
    const char* shownAs;
    // The offending text, in quotes, as the message repeats it.
    const char* quoted;
};

class PriceReportTest : public ReportTest, public ::testing::WithParamInterface<PriceCase> {};

// A price that is not a number fails before the identification step and before any file dialog, so
// neither is shown.
TEST_P(PriceReportTest, TextThatIsNotANumberGivesTheFailureReportAndNoFile) {
    const PriceCase& c = GetParam();
    reachBudget();
    enterPrices(c.concrete, c.steel);

    const Answered answered = clickReport(inFolder("memorial.pdf"));

    EXPECT_FALSE(answered.identificationShown);
    EXPECT_FALSE(answered.dialogShown);
    EXPECT_EQ(answered.messageName, "FailureReport");
    EXPECT_TRUE(answered.message.contains(c.quoted)) << answered.message.toStdString();
    EXPECT_TRUE(answered.message.contains(c.shownAs)) << answered.message.toStdString();
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_EQ(text(Window::Budget, "PRECON"), c.concrete);
    // No total is written from a price that cannot be read.
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");
    // The failure report hands the focus to the field to correct.
    QWidget* price = control(Window::Budget, c.field);
    // The focus can move only after the message box closes, so the check polls instead of testing
    // just once.
    EXPECT_TRUE(QTest::qWaitFor([price] { return QApplication::focusWidget() == price; }));
}

// A result printed under formulas it no longer follows from would mislead:
// "RELATÓRIO" names the button to press again, writes nothing and keeps
// everything typed.
TEST_F(ReportTest, DiameterChangedAfterTheMeshIsStaleUntilCalculatedAgain) {
    reachBudget();
    enterPrices("250", "1,5");
    // Command3 is VOLTAR and returns to the mesh window.
    click(Window::Budget, "Command3");  // VOLTAR to the mesh window
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Mesh)));
    // Changing the diameter alone makes the mesh results out of date until CALCULAR MALHA is
    // pressed again.
    chooseDiameter("6,0");
    click(Window::Mesh, "Command2");  // ORÇAMENTO, without CALCULAR MALHA
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));

    // The report refuses the stale mesh before any dialog opens.
    const Answered stale = clickReport(inFolder("memorial.pdf"));

    EXPECT_FALSE(stale.dialogShown);
    EXPECT_EQ(stale.messageName, "ReportStale");
    EXPECT_EQ(stale.message,
              "O diâmetro ou a espessura adotada foram alterados depois de CALCULAR MALHA. Volte à "
              "janela de cálculo e pressione CALCULAR MALHA antes de gerar o memorial.");
    EXPECT_TRUE(folderFiles().isEmpty());
    // Everything typed is kept: the new diameter, the 12 cm thickness and the spacing still
    // calculated for the old diameter.
    EXPECT_EQ(text(Window::Mesh, "DIAMETRO"), "6,0");
    EXPECT_EQ(text(Window::Mesh, "HADOT"), "12");
    EXPECT_EQ(text(Window::Mesh, "DISTANCIA"), "11,45");
    EXPECT_EQ(text(Window::Budget, "PRECON"), "250");
    EXPECT_TRUE(form(Window::Budget)->isVisible());

    // Going back, recalculating with CALBIT and returning to the budget clears the stale state.
    click(Window::Budget, "Command3");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Mesh)));
    click(Window::Mesh, "CALBIT");
    click(Window::Mesh, "Command2");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));

    const Answered fresh = clickReport(inFolder("memorial.pdf"));

    EXPECT_EQ(fresh.messageName, "ReportSaved");
    EXPECT_EQ(folderFiles(), QStringList({"memorial.pdf"}));
    const QString pdf = PdfText(inFolder("memorial.pdf"));
    // The formula now shows the 6,0 diameter the mesh was recalculated with.
    EXPECT_TRUE(pdf.contains("AREABITOLA = 3,14 × DIAMETRO² ÷ 4 = 3,14 × 6,0² ÷ 4"))
        << pdf.toStdString();
}

// The first case has a valid concrete price and a bad steel price; the second has a bad concrete
// price with steel left blank, so a blank price does not hide the failure of the other one.
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceReportTest,
    ::testing::Values(PriceCase{"250", "um real", "PREACO", "PREÇO (R$) do aço", "\"um real\""},
                      PriceCase{"12a", "", "PRECON", "PREÇO (R$) do concreto", "\"12a\""}));

#ifdef Q_OS_LINUX
// A name the file system cannot hold is refused with a reason when "Salvar"
// is pressed, and the dialog stays open with the name to shorten.
TEST_F(ReportTest, NameTooLongForTheFileSystemIsSaidAndKept) {
    // Each case gives the name typed and the start of the message expected for it.
    const struct {
        const char* what;
        QString typed;
        QString said;
    } cases[] = {
        {"300 characters", QString(300, 'a'), "O nome do arquivo tem 304 bytes"},
        // 134 characters, which Qt's own check lets through.
        {"264 bytes", QString(130, QChar(0xE7)) + ".pdf", "O nome do arquivo tem 264 bytes"},
        {"a folder that cannot exist", QString(300, 'p') + "/memorial.pdf",
         "O nome da pasta \"ppp"},
    };
    reachBudget();
    for (const auto& c : cases) {
        // SCOPED_TRACE tags every failure with the case it came from.
        SCOPED_TRACE(c.what);
        int stage = 0;
        QString said, kept;
        bool stillOpen = false;
        // The handler is called once for each modal widget and advances through stages: 0 types
        // the name and saves, 1 reads and closes the message box, 2 checks that the dialog is
        // still open and cancels it.
        const auto onModal = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* box = qobject_cast<QMessageBox*>(modal);
            // The identification dialog can appear before the file dialog and is passed with
            // Continuar whenever it shows.
            if (QDialog* identification = IdentificationDialog(modal)) {
                PressContinuar(*identification);
            } else if (stage == 0 && dialog && dialog->isVisible()) {
                stage = 1;
                // The dialog is pointed at the temporary folder, so any file written would show up
                // in folderFiles.
                dialog->setDirectory(folder_.path());
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                // Ctrl+A selects the proposed name, so the keys typed replace it instead of being
                // added to it.
                QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                // Key by key; QTest::keyClicks takes only ASCII.
                for (const QChar letter : c.typed)
                    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(letter),
                                        Qt::NoModifier);
                QPushButton* save = dialog->findChild<QDialogButtonBox*>("buttonBox")
                                        ->button(QDialogButtonBox::Save);
                // The click is posted to the event loop, so this handler returns before Save runs
                // and the message box Save opens reaches a later call of the handler.
                QTimer::singleShot(0, save, [save] { QTest::mouseClick(save, Qt::LeftButton); });
            } else if (stage == 1 && box) {
                stage = 2;
                EXPECT_EQ(box->objectName(), "ReportNameTooLong");
                said = box->text();
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
            } else if (stage == 2 && dialog) {
                stage = 3;
                stillOpen = dialog->isVisible();
                kept = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                QPushButton* cancel = dialog->findChild<QDialogButtonBox*>("buttonBox")
                                          ->button(QDialogButtonBox::Cancel);
                QTimer::singleShot(0, cancel,
                                   [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
            }
        };
        // whileAnswering runs onModal for the modal widgets that come up while the click on
        // Command4 is being handled.
        whileAnswering(onModal, [this] { click(Window::Budget, "Command4"); });

        // Reaching stage 3 shows that the box came up and that the dialog stayed open after it.
        EXPECT_EQ(stage, 3);
        // 300 characters plus the ".pdf" the dialog adds gives 304 bytes; 130 characters of two
        // bytes each plus ".pdf" gives 264.
        EXPECT_TRUE(said.startsWith(c.said)) << said.toStdString();
        EXPECT_TRUE(said.contains("no máximo 255")) << said.toStdString();
        EXPECT_TRUE(stillOpen);
        // The name is kept exactly as typed, with no suffix added, so it can be shortened in
        // place.
        EXPECT_EQ(kept, c.typed);
        EXPECT_TRUE(folderFiles().isEmpty());
    }
}

// The writer's temporary name is short: a long name is replaced as well as
// it was created.
TEST_F(ReportTest, NameNearTheByteLimitIsSavedAndReplaced) {
    // The name sits just under the 255-byte limit, so the save must work, and the replacement must
    // work too even though a longer temporary name would go over it.
    reachBudget();
    const QString name = QString(125, QChar(0xE7)) + ".pdf";  // 254 bytes
    // Each of the 125 characters takes two bytes in the file-name encoding: 250 plus the 4 bytes
    // of ".pdf".
    ASSERT_EQ(QFile::encodeName(name).size(), 254);

    const Answered first = clickReport(inFolder(name));
    const Answered second = clickReport(inFolder(name));

    EXPECT_EQ(first.messageName, "ReportSaved") << first.message.toStdString();
    // Only the first 20 characters are checked, which leaves the question free to shorten a long
    // name.
    EXPECT_TRUE(second.question.contains(name.left(20))) << second.question.toStdString();
    EXPECT_EQ(second.messageName, "ReportSaved") << second.message.toStdString();
    EXPECT_EQ(folderFiles(), QStringList({name}));
}

// Home-folder and configuration variables, set for one test and restored,
// with Qt's dialog state following them as it does at start.
class Environment {
  public:
    // Each variable's previous value is saved first, with nullopt marking an unset variable so it
    // can be unset again rather than set to empty.
    Environment(std::optional<QString> home, std::optional<QString> configuration) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
        Set("HOME", home);
        Set("XDG_CONFIG_HOME", configuration);
        // The current folder is saved as well, because tests that use this class move it.
        folder_ = QDir::currentPath();
        // The Qt state location is applied again so that it follows the new variables.
        ui::KeepQtStateInSettingsFolder();
    }
    // The variables are restored in the same order they were saved, index 0 for HOME and index 1
    // for XDG_CONFIG_HOME, and the Qt state location is applied once more afterwards.
    ~Environment() {
        Set("HOME", saved_[0] ? std::optional(QString::fromLocal8Bit(*saved_[0])) : std::nullopt);
        Set("XDG_CONFIG_HOME",
            saved_[1] ? std::optional(QString::fromLocal8Bit(*saved_[1])) : std::nullopt);
        QDir::setCurrent(folder_);
        ui::KeepQtStateInSettingsFolder();
    }
    // Copying is deleted so the restore runs exactly once.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    static void Set(const char* name, const std::optional<QString>& value) {
        // A nullopt value unsets the variable; any other value is set in the file-name encoding.
        if (value) {
            qputenv(name, QFile::encodeName(*value));
        } else {
            qunsetenv(name);
        }
    }
    // In the order of the constructor's loop: HOME, then XDG_CONFIG_HOME.
    std::vector<std::optional<QByteArray>> saved_;
    QString folder_;
};

// Qt's dialog keeps its state in the program's settings folder, never as
// ~/.config/QtProject.conf.
TEST_F(ReportTest, DialogStateGoesOnlyIntoTheSettingsFolder) {
    // Both temporary folders serve every case; each case sets its own environment on top of them.
    QTemporaryDir home, configuration;
    ASSERT_TRUE(home.isValid() && configuration.isValid());
    reachBudget();
    const struct {
        const char* what;
        std::optional<QString> configuration;
        QString settings;  // the folder that alone may appear
    } cases[] = {
        {"XDG_CONFIG_HOME", configuration.path(), configuration.path() + "/varnelo"},
        {"home folder", std::nullopt, home.path() + "/.config/varnelo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The environment is restored at the end of each iteration, before the next case sets its
        // own.
        const Environment environment(home.path(), c.configuration);

        EXPECT_TRUE(clickReport(inFolder("memorial.pdf")).dialogShown);

        EXPECT_TRUE(QFileInfo::exists(c.settings + "/QtProject.conf"));
        // The settings folder holds exactly Qt's state file and the program's own settings file,
        // and nothing else.
        EXPECT_EQ(
            QDir(c.settings).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"QtProject.conf", "varnelo.ini"}));
        // Qt's usual location for the state file is checked under both possible config roots.
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/.config/QtProject.conf"));
        EXPECT_FALSE(QFileInfo::exists(configuration.path() + "/QtProject.conf"));
    }
}

// With no usable home folder nothing is created, not even the home folder,
// and the dialog offers the current folder, not the root folder.
class NoHomeTest : public ReportTest {
  protected:
    void saveWithHome(const std::optional<QString>& home) {
        // The root folder is listed first, so anything the save creates there shows up in the
        // comparison at the end.
        const QStringList rootBefore = QDir::root().entryList(QDir::AllEntries | QDir::Hidden);
        reachBudget();
        const Environment environment(home, std::nullopt);
        // The current folder is the temporary one, so the dialog is expected to offer it when no
        // home folder can be used.
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));

        const Answered answered = clickReport(inFolder("memorial.pdf"));
        // Once more, with the first dialog's state to read back.
        const Answered again = clickReport({});

        EXPECT_EQ(answered.directory, QDir(folder_.path()).absolutePath());
        EXPECT_EQ(answered.messageName, "ReportSaved");
        EXPECT_EQ(folderFiles(), QStringList({"memorial.pdf"}));
        EXPECT_TRUE(again.dialogShown);
        EXPECT_EQ(QDir::root().entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
    }
};

TEST_F(NoHomeTest, HomeFolderMissing) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // HOME points to a folder that does not exist inside a fresh temporary folder.
    saveWithHome(base.path() + "/casa");
    // The base folder is still empty: the missing home folder was not created.
    EXPECT_TRUE(QDir(base.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(NoHomeTest, HomeUnset) { saveWithHome(std::nullopt); }
#endif  // Q_OS_LINUX
}  // namespace
