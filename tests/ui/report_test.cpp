// "RELATÓRIO" on the budget window: the save dialog, the PDF read back as
// text, and the failures, by real clicks and keys.
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "calc/report.h"
#include "program_fixture.h"
#include "ui/geometry.h"
#include "ui/report_command.h"
#include "ui/report_pdf.h"

namespace {

// What happened while the save dialog and the message boxes after it were
// answered.
struct Answered {
    bool dialogShown = false;
    QString title, directory, proposedName, filter, suffix;
    bool nativeDialog = true;
    QString question;  // asked before replacing a file
    QString messageName, message;
};

// The text of a PDF as poppler's pdftotext reads it, cell by cell, with
// every run of blanks and line ends made one blank.
QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString()
                      << " (installed by scripts/setup.sh)";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

class ReportTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    QString inFolder(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QStringList folderFiles() const {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    void enterPrices(const QString& concrete, const QString& steel) {
        type(Window::Budget, "PRECON", concrete);
        type(Window::Budget, "PREACO", steel);
    }

    // Runs `action`; the save dialog, when it opens, is given `fileName`
    // (put in its name box, then "Save") or cancelled when it is empty;
    // a question is answered yes, a message box after it is read and closed
    // with OK.
    Answered answer(const std::function<void()>& action, const QString& fileName) {
        Answered answered;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            // The dialog's own question before replacing a file: yes.
            if (QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr) {
                answered.question = box->text();
                QTest::mouseClick(yes, Qt::LeftButton);
                return;
            }
            if (box) {
                answered.messageName = box->objectName();
                answered.message = box->text();
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else {
                    ADD_FAILURE() << "unexpected question: " << box->text().toStdString();
                    box->reject();
                }
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog || !dialog->isVisible() || answered.dialogShown) return;
            answered.dialogShown = true;
            answered.title = dialog->windowTitle();
            answered.directory = dialog->directory().absolutePath();
            answered.proposedName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            answered.filter = dialog->selectedNameFilter();
            answered.suffix = dialog->defaultSuffix();
            answered.nativeDialog = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            // Set, not typed: typing would open the name completer's popup.
            if (!fileName.isEmpty())
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(fileName);
            QPushButton* press = buttons->button(fileName.isEmpty() ? QDialogButtonBox::Cancel
                                                                    : QDialogButtonBox::Save);
            // Outside this handler, so that the poll runs again for a question
            // the press may open.
            QTimer::singleShot(0, press, [press] { QTest::mouseClick(press, Qt::LeftButton); });
        });
        // A dialog left open would hang the test: close it and fail instead.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] {
            ADD_FAILURE() << "a dialog stayed open";
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        poll.start();
        limit.start(10000);
        action();
        poll.stop();
        return answered;
    }

    Answered clickReport(const QString& fileName) {
        return answer([this] { click(Window::Budget, "Command4"); }, fileName);
    }

    QTemporaryDir folder_;
};

TEST_F(ReportTest, ButtonNeverTakesTheFocusAndCtrlPOpensTheDialog) {
    reachBudget();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));
    auto* button = control<QPushButton>(Window::Budget, "Command4");
    EXPECT_EQ(button->text(), "RELATÓRIO");
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->toolTip(), "Gerar o memorial de cálculo em PDF (Ctrl+P)");
    EXPECT_EQ(button->geometry(), ui::TwipsRect(2970, 6780, 1275, 555));
    EXPECT_EQ(button->parentWidget(), control(Window::Budget, "Frame1"));
    // The designed order, round again, without RELATÓRIO.
    EXPECT_EQ(focusWalk(6),
              QStringList({"PREACO", "Command1", "ORCTOT", "Command3", "Command2", "PRECON"}));
    EXPECT_EQ(focusWalk(6, Qt::ShiftModifier),
              QStringList({"Command2", "Command3", "ORCTOT", "Command1", "PREACO", "PRECON"}));

    const Answered answered = answer(
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); }, {});

    EXPECT_TRUE(answered.dialogShown);
    EXPECT_EQ(answered.title, "Salvar memorial de cálculo");
    EXPECT_FALSE(answered.nativeDialog);
    EXPECT_EQ(answered.proposedName, ui::kReportFileName);
    EXPECT_TRUE(answered.filter.contains("*.pdf")) << answered.filter.toStdString();
    EXPECT_EQ(answered.suffix, "pdf");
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
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");  // not totalled by hand

    // The dialog adds ".pdf" to a name typed without it.
    const Answered answered = clickReport(inFolder("exemplo"));

    const QString path = inFolder("exemplo.pdf");
    EXPECT_EQ(answered.messageName, "ReportSaved");
    EXPECT_TRUE(answered.message.contains(path)) << answered.message.toStdString();
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.081,00");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(folderFiles(), QStringList({"exemplo.pdf"}));  // no temporary left beside it
    if (const QString keep = qEnvironmentVariable("VARNELO_EXAMPLE_REPORT"); !keep.isEmpty()) {
        QFile::remove(keep);
        EXPECT_TRUE(QFile::copy(path, keep)) << keep.toStdString();
    }

    const QString pdf = PdfText(path);
    for (const QString& expected : {
             QStringLiteral("MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO"),
             QStringLiteral("CONCENTRADA (EIXO)"),
             QStringLiteral("20Mpa"),
             QStringLiteral("10.0"),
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
    EXPECT_TRUE(pdf.contains(QRegularExpression("VARNELO versão \\d+\\.\\d+")))
        << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QString::fromStdString(std::string(calc::kBudgetNotTotalled))));

    // The next dialog opens in the folder used last.
    const Answered again = clickReport({});
    EXPECT_EQ(again.directory, QDir(folder_.path()).absolutePath());
}

// The dialog adds the suffix itself, so it sees the file it would replace.
TEST_F(ReportTest, ReplacingAFileIsAskedFirst) {
    reachBudget();
    const Answered first = clickReport(inFolder("memorial"));
    ASSERT_EQ(first.messageName, "ReportSaved");
    EXPECT_TRUE(first.question.isEmpty());

    const Answered second = clickReport(inFolder("memorial"));

    EXPECT_FALSE(second.question.isEmpty());
    EXPECT_TRUE(second.question.contains("memorial.pdf")) << second.question.toStdString();
    EXPECT_EQ(second.messageName, "ReportSaved");
    EXPECT_EQ(folderFiles(), QStringList({"memorial.pdf"}));
}

TEST_F(ReportTest, EmptyPriceLeavesTheBudgetOutAndSaysSo) {
    reachBudget();
    enterPrices(" ", "1,5");

    const Answered answered = clickReport(inFolder("sem-precos.pdf"));

    EXPECT_EQ(answered.messageName, "ReportSaved");
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");
    const QString pdf = PdfText(inFolder("sem-precos.pdf"));
    EXPECT_TRUE(pdf.contains("Orçamento não totalizado: preços unitários não informados."))
        << pdf.toStdString();
    EXPECT_FALSE(pdf.contains("R$ ")) << pdf.toStdString();
}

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

TEST_F(ReportTest, TargetInAMissingFolderIsReportedAndNothingIsWritten) {
    reachBudget();
    enterPrices("250", "1,5");
    const QString path = inFolder("nao-existe/memorial.pdf");

    const Answered answered = clickReport(path);

    EXPECT_EQ(answered.messageName, "ReportNotSaved");
    EXPECT_TRUE(answered.message.contains(path)) << answered.message.toStdString();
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
    const calc::Report report = calc::BuildReport(windows().Fields());
    ASSERT_TRUE(QDir(folder_.path()).mkdir("memorial.pdf"));

    const auto folderReason =
        ui::WriteReportPdf(report, QDate(2026, 1, 2), "Liberation Sans", inFolder("memorial.pdf"));

    ASSERT_TRUE(folderReason);
    EXPECT_TRUE(folderReason->contains("pasta")) << folderReason->toStdString();
    EXPECT_EQ(folderFiles(), QStringList({"memorial.pdf"}));
    EXPECT_TRUE(QFileInfo(inFolder("memorial.pdf")).isDir());

    QFile existing(inFolder("antigo.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("antigo");
    existing.close();
    EXPECT_FALSE(
        ui::WriteReportPdf(report, QDate(2026, 1, 2), "Liberation Sans", inFolder("antigo.pdf")));
    EXPECT_TRUE(PdfText(inFolder("antigo.pdf")).contains("02/01/2026"));
}

TEST_F(ReportTest, PriceThatIsNotANumberGivesTheFailureReportAndNoFile) {
    reachBudget();
    enterPrices("250", "um real");

    const Answered answered = clickReport(inFolder("memorial.pdf"));

    EXPECT_FALSE(answered.dialogShown);
    EXPECT_EQ(answered.messageName, "FailureReport");
    EXPECT_TRUE(answered.message.contains("\"um real\"")) << answered.message.toStdString();
    EXPECT_TRUE(answered.message.contains("PREÇO (R$) do aço")) << answered.message.toStdString();
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");
    // The failure report hands the focus to the field to correct.
    QWidget* price = control(Window::Budget, "PREACO");
    EXPECT_TRUE(QTest::qWaitFor([price] { return QApplication::focusWidget() == price; }));
}

// A result printed under formulas it no longer follows from would mislead:
// "RELATÓRIO" names the button to press again, writes nothing and keeps
// everything typed.
TEST_F(ReportTest, DiameterChangedAfterTheMeshIsStaleUntilCalculatedAgain) {
    reachBudget();
    enterPrices("250", "1,5");
    click(Window::Budget, "Command3");  // VOLTAR to the mesh window
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Mesh)));
    chooseDiameter("6,0");
    click(Window::Mesh, "Command2");  // ORÇAMENTO, without CALCULAR MALHA
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));

    const Answered stale = clickReport(inFolder("memorial.pdf"));

    EXPECT_FALSE(stale.dialogShown);
    EXPECT_EQ(stale.messageName, "ReportStale");
    EXPECT_EQ(stale.message,
              "O diâmetro ou a espessura adotada foram alterados depois de CALCULAR MALHA. Volte à "
              "janela de cálculo e pressione CALCULAR MALHA antes de gerar o memorial.");
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_EQ(text(Window::Mesh, "DIAMETRO"), "6,0");
    EXPECT_EQ(text(Window::Mesh, "HADOT"), "12");
    EXPECT_EQ(text(Window::Mesh, "DISTANCIA"), "11,45");
    EXPECT_EQ(text(Window::Budget, "PRECON"), "250");
    EXPECT_TRUE(form(Window::Budget)->isVisible());

    click(Window::Budget, "Command3");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Mesh)));
    click(Window::Mesh, "CALBIT");
    click(Window::Mesh, "Command2");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Budget)));

    const Answered fresh = clickReport(inFolder("memorial.pdf"));

    EXPECT_EQ(fresh.messageName, "ReportSaved");
    EXPECT_EQ(folderFiles(), QStringList({"memorial.pdf"}));
    const QString pdf = PdfText(inFolder("memorial.pdf"));
    EXPECT_TRUE(pdf.contains("AREABITOLA = 3,14 × DIAMETRO² ÷ 4 = 3,14 × 6² ÷ 4"))
        << pdf.toStdString();
}

}  // namespace
