// "RELATÓRIO" on the budget window: the save dialog, the PDF read back as
// text, and the failures, by real clicks and keys.
#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "calc/report.h"
#include "ui/framework/geometry.h"
#include "ui/poppler.h"
#include "ui/program_fixture.h"
#include "ui/project/project_command.h"
#include "ui/report/report_command.h"
#include "ui/report/report_pdf.h"
#include "ui/system/settings.h"
#include "ui/system/settings_folder.h"
#include "ui/windows/identification_dialog.h"

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

// What happened while the identification dialog, the save dialog and the
// message boxes after them were answered.
struct Answered {
    bool identificationShown = false;
    QStringList prefilled;  // the identification's boxes, in order, as it opened
    bool dialogShown = false;
    QString title, directory, proposedName, filter, suffix;
    bool nativeDialog = true;
    QString question;  // asked before replacing a file
    QString messageName, message;
};

// The identification dialog's boxes, in their order on screen.
constexpr const char* kIdentificationBoxes[] = {"OBRA", "CLIENTE", "LOCAL", "RESPONSAVEL", "CREA"};

// The text of a PDF as poppler's pdftotext reads it, cell by cell, with
// every run of blanks and line ends made one blank.
QString PdfText(const QString& path) {
    QString error;
    const auto text = RunPoppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, error);
    if (!text) {
        ADD_FAILURE() << "on " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    return QString::fromUtf8(*text).simplified();
}

// A word of a PDF with its box, in points from the page's top left, as
// poppler's pdftotext lays it out.
struct PdfWord {
    QString text;
    QRectF box;
    int page = 0;
};

struct PdfLayout {
    QString title;  // the document's own title
    std::vector<PdfWord> words;

    // The first word reading `text`; an empty word (and a failure) when none.
    PdfWord find(const QString& text) const {
        for (const PdfWord& word : words)
            if (word.text == text) return word;
        ADD_FAILURE() << "no word " << text.toStdString();
        return {};
    }
};

QString XmlText(QString text) {
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    return text.replace("&apos;", "'").replace("&#39;", "'").replace("&amp;", "&");
}

PdfLayout PdfWords(const QString& path) {
    QString error;
    const auto output = RunPoppler(QStringLiteral("pdftotext"), {"-bbox-layout", path, "-"}, error);
    if (!output) {
        ADD_FAILURE() << "on " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    const QString xml = QString::fromUtf8(*output);
    PdfLayout layout;
    const QRegularExpression title("<title>(.*)</title>");
    layout.title = XmlText(title.match(xml).captured(1));
    const QRegularExpression item(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = -1;
    for (const QRegularExpressionMatch& m : item.globalMatch(xml)) {
        if (m.captured(0) == "<page ") {
            ++page;
            continue;
        }
        layout.words.push_back({XmlText(m.captured(5)),
                                QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                                page});
    }
    return layout;
}

// Page 1 of a PDF as pixels, kPixelsPerPoint to a point, without smoothing.
constexpr double kPixelsPerPoint = 2;
QImage FirstPage(const QString& path, const QString& scratch) {
    QString error;
    if (!RunPoppler(QStringLiteral("pdftoppm"),
                    {"-r", QString::number(72 * kPixelsPerPoint), "-f", "1", "-l", "1", "-aa", "no",
                     "-aaVector", "no", "-gray", "-png", "-singlefile", path, scratch},
                    error)) {
        ADD_FAILURE() << "on " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    return QImage(scratch + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// Whether a dark horizontal line runs across [left, right] somewhere
// between `top` and `bottom` (points).
bool RuleWithin(const QImage& page, double top, double bottom, double left, double right) {
    const int x0 = int(left * kPixelsPerPoint), x1 = int(right * kPixelsPerPoint);
    for (int y = int(top * kPixelsPerPoint); y < int(bottom * kPixelsPerPoint); ++y) {
        if (y < 0 || y >= page.height()) continue;
        const uchar* row = page.constScanLine(y);
        int dark = 0;
        for (int x = x0; x < x1 && x < page.width(); ++x) dark += row[x] < 128;
        if (dark >= (x1 - x0) * 95 / 100) return true;
    }
    return false;
}

class ReportTest : public ScratchFoldersTest {
  protected:
    void enterPrices(const QString& concrete, const QString& steel) {
        type(Window::Budget, "PRECON", concrete);
        type(Window::Budget, "PREACO", steel);
    }

    // Runs `action`; the identification dialog, when it opens, is handed to
    // `identify` (by default "Continuar" is clicked); the save dialog is given
    // `fileName` (put in its name box, then "Save") or cancelled when it is
    // empty; a question is answered yes, a message box after it is read and
    // closed with OK.
    Answered answer(const std::function<void()>& action, const QString& fileName,
                    const std::function<void(QDialog&)>& identify = {}) {
        Answered answered;
        const auto onModal = [&] {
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
            if (auto* identification = IdentificationDialog(modal)) {
                if (answered.identificationShown) return;
                answered.identificationShown = true;
                for (const char* name : kIdentificationBoxes)
                    answered.prefilled << identification->findChild<QLineEdit*>(name)->text();
                QTimer::singleShot(0, identification, [identification, &identify] {
                    if (identify) {
                        identify(*identification);
                    } else {
                        PressContinuar(*identification);
                    }
                });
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
        };
        whileAnswering(onModal, action);
        return answered;
    }

    // The identification dialog when `modal` is it, shown.
    static QDialog* IdentificationDialog(QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        return dialog && dialog->isVisible() &&
                       dialog->objectName() == ui::kIdentificationDialogName
                   ? dialog
                   : nullptr;
    }

    static void PressContinuar(QDialog& identification) {
        QTest::mouseClick(identification.findChild<QPushButton*>("Continuar"), Qt::LeftButton);
    }

    Answered clickReport(const QString& fileName,
                         const std::function<void(QDialog&)>& identify = {}) {
        return answer([this] { click(Window::Budget, "Command4"); }, fileName, identify);
    }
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

    EXPECT_TRUE(answered.identificationShown);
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
    EXPECT_TRUE(answered.message.contains(QDir::toNativeSeparators(path)))
        << answered.message.toStdString();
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

// A price that is not a number stops "RELATÓRIO" at its first step, whether
// or not the other price is given.
struct PriceCase {
    const char* concrete;
    const char* steel;
    const char* field;  // the box named, which gets the focus back
    const char* shownAs;
    const char* quoted;
};

class PriceReportTest : public ReportTest, public ::testing::WithParamInterface<PriceCase> {};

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
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "");
    // The failure report hands the focus to the field to correct.
    QWidget* price = control(Window::Budget, c.field);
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

INSTANTIATE_TEST_SUITE_P(
    Prices, PriceReportTest,
    ::testing::Values(PriceCase{"250", "um real", "PREACO", "PREÇO (R$) do aço", "\"um real\""},
                      PriceCase{"12a", "", "PRECON", "PREÇO (R$) do concreto", "\"12a\""}));

#ifdef Q_OS_LINUX
// A name the file system cannot hold is refused with a reason when "Salvar"
// is pressed, and the dialog stays open with the name to shorten.
TEST_F(ReportTest, NameTooLongForTheFileSystemIsSaidAndKept) {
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
        SCOPED_TRACE(c.what);
        int stage = 0;
        QString said, kept;
        bool stillOpen = false;
        const auto onModal = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (QDialog* identification = IdentificationDialog(modal)) {
                PressContinuar(*identification);
            } else if (stage == 0 && dialog && dialog->isVisible()) {
                stage = 1;
                dialog->setDirectory(folder_.path());
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                // Key by key; QTest::keyClicks takes only ASCII.
                for (const QChar letter : c.typed)
                    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(letter),
                                        Qt::NoModifier);
                QPushButton* save = dialog->findChild<QDialogButtonBox*>("buttonBox")
                                        ->button(QDialogButtonBox::Save);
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
        whileAnswering(onModal, [this] { click(Window::Budget, "Command4"); });

        EXPECT_EQ(stage, 3);
        EXPECT_TRUE(said.startsWith(c.said)) << said.toStdString();
        EXPECT_TRUE(said.contains("no máximo 255")) << said.toStdString();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(kept, c.typed);
        EXPECT_TRUE(folderFiles().isEmpty());
    }
}

// The writer's temporary name is short: a long name is replaced as well as
// it was created.
TEST_F(ReportTest, NameNearTheByteLimitIsSavedAndReplaced) {
    reachBudget();
    const QString name = QString(125, QChar(0xE7)) + ".pdf";  // 254 bytes
    ASSERT_EQ(QFile::encodeName(name).size(), 254);

    const Answered first = clickReport(inFolder(name));
    const Answered second = clickReport(inFolder(name));

    EXPECT_EQ(first.messageName, "ReportSaved") << first.message.toStdString();
    EXPECT_TRUE(second.question.contains(name.left(20))) << second.question.toStdString();
    EXPECT_EQ(second.messageName, "ReportSaved") << second.message.toStdString();
    EXPECT_EQ(folderFiles(), QStringList({name}));
}

// Home-folder and configuration variables, set for one test and restored,
// with Qt's dialog state following them as it does at start.
class Environment {
  public:
    Environment(std::optional<QString> home, std::optional<QString> configuration) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
        Set("HOME", home);
        Set("XDG_CONFIG_HOME", configuration);
        folder_ = QDir::currentPath();
        ui::KeepQtStateInSettingsFolder();
    }
    ~Environment() {
        Set("HOME", saved_[0] ? std::optional(QString::fromLocal8Bit(*saved_[0])) : std::nullopt);
        Set("XDG_CONFIG_HOME",
            saved_[1] ? std::optional(QString::fromLocal8Bit(*saved_[1])) : std::nullopt);
        QDir::setCurrent(folder_);
        ui::KeepQtStateInSettingsFolder();
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    static void Set(const char* name, const std::optional<QString>& value) {
        if (value) {
            qputenv(name, QFile::encodeName(*value));
        } else {
            qunsetenv(name);
        }
    }
    std::vector<std::optional<QByteArray>> saved_;
    QString folder_;
};

// Qt's dialog keeps its state in the program's settings folder, never as
// ~/.config/QtProject.conf.
TEST_F(ReportTest, DialogStateGoesOnlyIntoTheSettingsFolder) {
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
        const Environment environment(home.path(), c.configuration);

        EXPECT_TRUE(clickReport(inFolder("memorial.pdf")).dialogShown);

        EXPECT_TRUE(QFileInfo::exists(c.settings + "/QtProject.conf"));
        EXPECT_EQ(
            QDir(c.settings).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"QtProject.conf", "varnelo.ini"}));
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/.config/QtProject.conf"));
        EXPECT_FALSE(QFileInfo::exists(configuration.path() + "/QtProject.conf"));
    }
}

// With no usable home folder nothing is created, not even the home folder,
// and the dialog offers the current folder, not the root folder.
class NoHomeTest : public ReportTest {
  protected:
    void saveWithHome(const std::optional<QString>& home) {
        const QStringList rootBefore = QDir::root().entryList(QDir::AllEntries | QDir::Hidden);
        reachBudget();
        const Environment environment(home, std::nullopt);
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
    saveWithHome(base.path() + "/casa");
    EXPECT_TRUE(QDir(base.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(NoHomeTest, HomeUnset) { saveWithHome(std::nullopt); }
#endif  // Q_OS_LINUX

// Replaces what the identification's boxes hold, as a user does (Ctrl+A,
// then the new text); `values` in the boxes' order.
void Fill(QDialog& dialog, const QStringList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        auto* box = dialog.findChild<QLineEdit*>(kIdentificationBoxes[i]);
        ASSERT_TRUE(box) << kIdentificationBoxes[i];
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (values[i].isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        // One key a character, accented ones too (keyClicks knows only ASCII).
        for (const QChar c : values[i])
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Press(QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Fills the identification with `values`, then "Continuar".
std::function<void(QDialog&)> Confirm(const QStringList& values) {
    return [values](QDialog& dialog) {
        Fill(dialog, values);
        Press(dialog, "Continuar");
    };
}

void Cancel(QDialog& dialog) { Press(dialog, "Cancelar"); }

const QStringList kNothingGiven(5, QString());

// What a folder holds, all the way down, with the sizes of the files; Qt's
// own file dialog's state aside.
QStringList Tree(const QString& folder) {
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        if (entry.fileName() == "QtProject.conf") continue;
        entries << QDir(folder).relativeFilePath(entry.filePath()) + " " +
                       (entry.isDir() ? QString("folder") : QString::number(entry.size()));
    }
    entries.sort();
    return entries;
}

TEST_F(ReportTest, IdentificationIsAskedFirstAndEscWritesNothing) {
    reachBudget();
    enterPrices("250", "1,5");
    QString title, focused;
    QStringList rows, walk, back;
    bool proceedIsDefault = false;

    const Answered answered = clickReport(inFolder("memorial.pdf"), [&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* form = dialog.findChild<QFormLayout*>();
        for (int row = 0; form && row < form->rowCount(); ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto* box =
                qobject_cast<QLineEdit*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            ASSERT_TRUE(label && box);
            rows << QStringList{label->text(), box->objectName(), box->accessibleName(),
                                label->buddy() == box ? "buddy" : "no buddy"}
                        .join(" | ");
        }
        proceedIsDefault = dialog.findChild<QPushButton*>("Continuar")->isDefault();
        focused = focusName();
        walk = focusWalk(8);
        back = focusWalk(8, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });

    EXPECT_TRUE(answered.identificationShown);
    EXPECT_EQ(title, "Identificação do memorial");
    EXPECT_EQ(rows, QStringList({
                        "Obra | OBRA | Obra | buddy",
                        "Cliente | CLIENTE | Cliente | buddy",
                        "Local | LOCAL | Local | buddy",
                        "Responsável técnico | RESPONSAVEL | Responsável técnico | buddy",
                        "CREA / ART | CREA | CREA / ART | buddy",
                    }));
    EXPECT_EQ(answered.prefilled, kNothingGiven);
    EXPECT_TRUE(proceedIsDefault);
    EXPECT_EQ(focused, "OBRA");
    EXPECT_EQ(walk, QStringList({"CLIENTE", "LOCAL", "RESPONSAVEL", "CREA", "Continuar", "Cancelar",
                                 "OBRA", "CLIENTE"}));
    EXPECT_EQ(back, QStringList({"OBRA", "Cancelar", "Continuar", "CREA", "RESPONSAVEL", "LOCAL",
                                 "CLIENTE", "OBRA"}));
    // Esc: no save dialog, nothing said, nothing written or remembered; the
    // total was refreshed before the question.
    EXPECT_FALSE(answered.dialogShown);
    EXPECT_TRUE(answered.messageName.isEmpty());
    EXPECT_TRUE(folderFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ui::SettingsFile()));
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.081,00");
    EXPECT_EQ(text(Window::Budget, "PRECON"), "250");
}

TEST_F(ReportTest, CancelarWritesNothingAndKeepsNothingOfWhatWasTyped) {
    reachBudget();

    const Answered cancelled = clickReport(inFolder("memorial.pdf"), [](QDialog& dialog) {
        Fill(dialog, {"Obra desistida", "", "", "Fulano", "CREA 1"});
        Cancel(dialog);
    });

    EXPECT_TRUE(cancelled.identificationShown);
    EXPECT_FALSE(cancelled.dialogShown);
    EXPECT_TRUE(cancelled.messageName.isEmpty());
    EXPECT_TRUE(folderFiles().isEmpty());
    // Only "Continuar" keeps what was typed.
    EXPECT_EQ(clickReport({}, Cancel).prefilled, kNothingGiven);
}

TEST_F(ReportTest, EnterContinuesAndTheObraNamesTheFileAndHeadsTheMemorial) {
    reachBudget();
    const QString work = "Galpão Logístico 3 — Bloco B";
    const QString client = "Armazéns & Cia <b>Sul</b> \"Ltda\" 'SC'";

    const Answered answered =
        clickReport(inFolder("memorial-galpao-logistico-3-bloco-b.pdf"), [&](QDialog& dialog) {
            Fill(dialog, {work, client});
            // In a box, Enter is the default button's.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });

    EXPECT_TRUE(answered.dialogShown);
    EXPECT_EQ(answered.proposedName, "memorial-galpao-logistico-3-bloco-b.pdf");
    ASSERT_EQ(answered.messageName, "ReportSaved");
    const QString path = inFolder(answered.proposedName);
    const QString pdf = PdfText(path);
    EXPECT_TRUE(pdf.contains("Obra: " + work)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Cliente: " + client)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Local: Responsável técnico: CREA / ART: Conclusão"))
        << pdf.toStdString();
    EXPECT_EQ(PdfWords(path).title, "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO — " + work);
}

TEST_F(ReportTest, ValuesComeBackWithinTheRunAndTheEngineerInTheNextRun) {
    reachBudget();
    // A comma and an "@" would make other kinds of value of a careless settings file.
    const QStringList saved = {"Galpão 3", "Armazéns Sul", "Itajaí, SC", "@Eng.ª Ana Lúcia",
                               "CREA-SC 12345/D, ART 2026-7"};
    const QStringList given = {"Galpão 4", "Outro cliente", "", "Eng. Beltrano", "CREA-PR 999"};

    const Answered first = clickReport(inFolder("primeiro.pdf"), Confirm(saved));
    ASSERT_EQ(first.messageName, "ReportSaved");
    EXPECT_EQ(first.prefilled, kNothingGiven);
    // All five come back in the same run, even when the save is then cancelled.
    const Answered second = clickReport({}, Confirm(given));
    EXPECT_EQ(second.prefilled, saved);
    EXPECT_TRUE(second.dialogShown);
    EXPECT_TRUE(second.messageName.isEmpty());
    EXPECT_EQ(clickReport({}, Cancel).prefilled, given);
    EXPECT_EQ(folderFiles(), QStringList({"primeiro.pdf"}));

    // The next run: only who signed the last memorial saved, and its folder.
    const QString settings = QDir(config_.path()).filePath("varnelo/varnelo.ini");
    EXPECT_EQ(ui::SettingsFile(), settings);
    EXPECT_TRUE(QFileInfo(settings).isFile());
    restart();
    reachBudget();
    const Answered next = clickReport({}, Cancel);
    EXPECT_EQ(next.prefilled, QStringList({"", "", "", saved[3], saved[4]}));
    const Answered saving = clickReport({}, Confirm(given));
    EXPECT_EQ(saving.directory, QDir(folder_.path()).absolutePath());
}

// Settings only spare typing: whatever stands in their place, the memorial is
// written and nothing is said; only the pre-fill is lost, and settings are
// written again only where that is sound.
TEST_F(ReportTest, SettingsThatCannotBeUsedChangeNothingButThePrefill) {
    const auto write = [](const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
#ifdef Q_OS_LINUX
    const auto fifo = [](const QString& path) {
        return QDir().mkpath(QFileInfo(path).absolutePath()) &&
               ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const auto age = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime);
    };
#endif
    QByteArray garbage(4096, '\0');
    std::mt19937 random(15);
    for (char& byte : garbage) byte = char(random() % 256);
    const QByteArray tooLarge =
        "[memorial]\nresponsavel_tecnico=Intruso\n" + QByteArray(5 * 1024 * 1024, ';') + "\n";
    struct Case {
        const char* what;
        // Sets the configuration folder up; the folder the program is to use,
        // or empty when the case cannot be made here.
        std::function<QString(const QString& config, const QString& file)> prepare;
        bool remembered;  // the engineer comes back in the next run
    };
    const Case cases[] = {
        {"random bytes",
         [&](const QString& config, const QString& file) {
             return write(file, garbage) ? config : QString();
         },
         true},
        {"damaged file holding the keys",
         [&](const QString& config, const QString& file) {
             return write(file, "[memorial]\nresponsavel_tecnico=Intruso\ncrea_art=X\n[oops\n")
                        ? config
                        : QString();
         },
         true},
        {"values of other kinds",
         [&](const QString& config, const QString& file) {
             return write(file,
                          "[memorial]\nresponsavel_tecnico=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3"
                          "xyz)\ncrea_art=a, b, c\npasta=@ByteArray(/)\n")
                        ? config
                        : QString();
         },
         true},
        {"text longer than a box holds",
         [&](const QString& config, const QString& file) {
             return write(file, "[memorial]\nresponsavel_tecnico=" + QByteArray(40000, 'x') +
                                    "\ncrea_art=" + QByteArray(40000, 'y') + "\n")
                        ? config
                        : QString();
         },
         true},
        {"texts with control characters",
         [&](const QString& config, const QString& file) {
             return write(file,
                          "[memorial]\nresponsavel_tecnico=Eng \\x1b[31mAna\ncrea_art=CREA "
                          "\xE2\x80\xAE 1\npasta=/tmp\\n/x\n")
                        ? config
                        : QString();
         },
         true},
#ifdef Q_OS_LINUX
        // A pipe blocks its reader for good: whatever the program or Qt
        // would read there is passed over.
        {"pipe as the file",
         [&](const QString& config, const QString& file) {
             return fifo(file) ? config : QString();
         },
         false},
        {"pipe as the file's lock",
         [&](const QString& config, const QString& file) {
             return fifo(file + ".lock") ? config : QString();
         },
         false},
        {"stale lock whose remover is a pipe",
         [&](const QString& config, const QString& file) {
             return write(file + ".lock", "") && age(file + ".lock") && fifo(file + ".lock.rmlock")
                        ? config
                        : QString();
         },
         false},
        {"pipe as Qt's dialog state",
         [&](const QString& config, const QString& file) {
             return fifo(QFileInfo(file).absolutePath() + "/QtProject.conf") ? config : QString();
         },
         true},
        {"pipe as the lock of Qt's dialog state",
         [&](const QString& config, const QString& file) {
             return fifo(QFileInfo(file).absolutePath() + "/QtProject.conf.lock") ? config
                                                                                  : QString();
         },
         true},
#endif
        {"file too large to be the program's",
         [&](const QString& config, const QString& file) {
             return write(file, tooLarge) ? config : QString();
         },
         false},
        {"folder in the file's place",
         [](const QString& config, const QString& file) {
             return QDir().mkpath(file) ? config : QString();
         },
         false},
        {"file in the settings folder's place",
         [&](const QString& config, const QString& file) {
             return write(QFileInfo(file).absolutePath(), "x") ? config : QString();
         },
         false},
        {"lock that cannot be taken",
         [](const QString& config, const QString& file) {
             return QDir().mkpath(file + ".lock") ? config : QString();
         },
         false},
        {"file that cannot be read",
         [&](const QString& config, const QString& file) {
             if (!write(file, "[memorial]\nresponsavel_tecnico=Intruso\n") ||
                 !QFile::setPermissions(file, {}))
                 return QString();
             // Nothing is unreadable to the administrator.
             return QFileInfo(file).isReadable() ? QString() : config;
         },
         false},
        {"settings folder that cannot be written",
         [](const QString& config, const QString& file) {
             const QString folder = QFileInfo(file).absolutePath();
             if (!QDir().mkpath(folder) ||
                 !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
                 return QString();
             return QFileInfo(folder).isWritable() ? QString() : config;
         },
         false},
        {"no configuration folder",
         [](const QString& config, const QString&) { return config + "/nao-existe"; }, false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString file = QDir(scratch.path()).filePath("varnelo/varnelo.ini");
        const QString config = c.prepare(scratch.path(), file);
        if (config.isEmpty()) continue;
        useConfigFolder(config);
        const QStringList before = Tree(scratch.path());
        restart();
        windows().Open(Window::Budget);
        const QString memorial = inFolder(QStringLiteral("%1.pdf").arg(folderFiles().size()));

        const Answered answered =
            clickReport(memorial, Confirm({"Obra", "", "", "Fulano", "CREA 1"}));

        EXPECT_EQ(answered.prefilled, kNothingGiven);
        EXPECT_EQ(answered.messageName, "ReportSaved");
        EXPECT_TRUE(QFileInfo(memorial).isFile());
        // Left as it was: nothing changed, nothing created.
        if (!c.remembered) {
            EXPECT_EQ(Tree(scratch.path()), before);
        }
        restart();
        windows().Open(Window::Budget);
        EXPECT_EQ(clickReport({}, Cancel).prefilled,
                  c.remembered ? QStringList({"", "", "", "Fulano", "CREA 1"}) : kNothingGiven);
        // What the scratch folder's removal needs.
        QFile::setPermissions(QFileInfo(file).absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(ReportTest, IdentificationPrintedAsTypedOrLeftToFillInByHand) {
    calc::Identification identification;
    identification.work = "Galpão Logístico 3";
    identification.client = "Construtora A & B <b>Norte</b> \"Aço\" 'Sul' &amp; <i>x</i>";
    identification.engineer = "Eng.";
    for (int i = 0; i < 30; ++i) identification.engineer += " Fulano de Tal";
    identification.registration = std::string(150, 'x');  // no place to break it
    const calc::Report report = calc::BuildReport(windows().Fields(), identification);
    const QString path = inFolder("identificado.pdf");
    ASSERT_FALSE(ui::WriteReportPdf(report, QDate(2026, 1, 2), "Liberation Sans", path));

    const QString pdf = PdfText(path);
    EXPECT_TRUE(
        pdf.contains("Obra: Galpão Logístico 3 Cliente: Construtora A & B <b>Norte</b> "
                     "\"Aço\" 'Sul' &amp; <i>x</i> Local: Responsável técnico: Eng. Fulano"))
        << pdf.toStdString();
    const PdfLayout layout = PdfWords(path);
    EXPECT_EQ(layout.title,
              "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO — Galpão Logístico 3");

    // A filled item follows its label on the same line; an empty one keeps
    // its rule.
    const QStringList labels = {"Obra:", "Cliente:", "Local:", "Responsável", "CREA"};
    std::vector<PdfWord> label;
    for (const QString& text : labels) label.push_back(layout.find(text));
    // The conclusion box comes next, its frame a little above its heading.
    const PdfWord heading = layout.find("Conclusão");
    const PdfWord work = layout.find("Galpão");
    EXPECT_NEAR(work.box.top(), label[0].box.top(), 0.5);
    const double column = work.box.left();
    EXPECT_GT(column, layout.find("técnico:").box.right());
    const double pageRight = 595 - 52;  // the right margin is 18 mm
    const QImage page = FirstPage(path, inFolder("pagina"));
    ASSERT_FALSE(page.isNull());
    const bool ruled[] = {false, false, true, false, false};
    for (std::size_t i = 0; i < label.size(); ++i) {
        const double bottom = i + 1 < label.size() ? label[i + 1].box.top() : heading.box.top() - 8;
        EXPECT_EQ(RuleWithin(page, label[i].box.top(), bottom, column, pageRight), ruled[i])
            << labels[qsizetype(i)].toStdString();
    }
    // Long texts wrap within their cell, above the next item.
    std::set<double> lines;
    for (const PdfWord& word : layout.words) {
        if (word.page != 0 || word.box.top() < label[3].box.top() ||
            word.box.top() >= heading.box.top())
            continue;
        if (word.text != "Fulano" && !word.text.startsWith("xxx")) continue;
        EXPECT_GE(word.box.left(), column - 0.5) << word.text.toStdString();
        EXPECT_LE(word.box.right(), pageRight) << word.text.toStdString();
        if (word.text == "Fulano") {
            lines.insert(word.box.top());
            EXPECT_LT(word.box.bottom(), label[4].box.top());
        }
    }
    EXPECT_GE(lines.size(), 3u);
    // Under the signature line at the end, the same items whole, by their labels.
    const int last =
        std::max_element(layout.words.begin(), layout.words.end(),
                         [](const PdfWord& a, const PdfWord& b) { return a.page < b.page; })
            ->page;
    const PdfWord date = layout.find("Data:");
    EXPECT_EQ(date.page, last);
    QString registration, signature;
    for (const PdfWord& word : layout.words) {
        if (word.text.startsWith("xxx") && word.page == 0) registration += word.text;
        if (word.page == last && word.box.top() > date.box.top()) signature += word.text + " ";
    }
    EXPECT_EQ(registration, QString(150, 'x'));
    QString engineer = QStringLiteral("Responsável técnico: Eng.");
    for (int i = 0; i < 30; ++i) engineer += " Fulano de Tal";
    EXPECT_TRUE(signature.startsWith(engineer + " CREA / ART: xxx")) << signature.toStdString();
    EXPECT_EQ(signature.count('x'), 150) << signature.toStdString();
}

// The memorial names the design file it was written from and carries the
// design itself: extracted, it opens and gives the same memorial.
TEST_F(ReportTest, MemorialCarriesItsDesign) {
    const auto run = [](const QString& program, const QStringList& arguments) {
        QString error;
        const auto output = RunPoppler(program, arguments, error);
        EXPECT_TRUE(output) << error.toStdString();
        return QString::fromUtf8(output.value_or(QByteArray()));
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The memorial's text; its dates are those of the day it is written.
    const auto memorialText = [](const QString& path) {
        return PdfText(path).replace(QRegularExpression("\\d\\d/\\d\\d/\\d{4}"), "dd/mm/aaaa");
    };
    reachBudget();
    enterPrices("250", "1,5");
    const QStringList given = {"Galpão B", "Armazéns Sul", "Itajaí", "Eng.ª Ana", "CREA 1"};
    ASSERT_FALSE(clickReport({}, Confirm(given)).messageName.size());

    // Without a file: no line, the design attached as projeto.varnelo.
    ASSERT_EQ(clickReport(inFolder("sem-arquivo.pdf")).messageName, "ReportSaved");
    EXPECT_FALSE(PdfText(inFolder("sem-arquivo.pdf")).contains("Arquivo do projeto"));
    EXPECT_TRUE(
        run("pdfdetach", {"-list", inFolder("sem-arquivo.pdf")}).contains("1: projeto.varnelo"));

    // Saved, the design names its file; the identification came with it.
    ui::Form* budget = form(Window::Budget);
    budget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(budget));
    const Answered saved =
        answer([budget] { QTest::keyClick(budget->focusWidget(), Qt::Key_S, Qt::ControlModifier); },
               inFolder("galpao-b.varnelo"));
    EXPECT_EQ(saved.proposedName, "galpao-b.varnelo");
    const QByteArray design = read(inFolder("galpao-b.varnelo"));
    ASSERT_FALSE(design.isEmpty());
    const Answered first = clickReport(inFolder("m1.pdf"));
    ASSERT_EQ(first.messageName, "ReportSaved");
    EXPECT_EQ(first.prefilled, given);
    const QString written = memorialText(inFolder("m1.pdf"));
    EXPECT_TRUE(
        written.contains("CREA / ART: CREA 1 Arquivo do projeto: galpao-b.varnelo Conclusão"))
        << written.toStdString();
    EXPECT_TRUE(run("qpdf", {"--check", inFolder("m1.pdf")})
                    .contains("No syntax or stream encoding errors"));
    EXPECT_TRUE(run("pdfdetach", {"-list", inFolder("m1.pdf")}).contains("1: galpao-b.varnelo"));
    EXPECT_TRUE(QString::fromLatin1(read(inFolder("m1.pdf")))
                    .contains(QRegularExpression("/Subtype ?/application#2Fx-varnelo")));
    ASSERT_TRUE(QDir(folder_.path()).mkdir("extraido"));
    const QString extracted = inFolder("extraido/galpao-b.varnelo");
    run("pdfdetach", {"-save", "1", "-o", extracted, inFolder("m1.pdf")});
    EXPECT_EQ(read(extracted), design);

    // Changed since: said so, and the design attached is the one on screen.
    // "1,5" made "1,50": the same price, another text.
    QTest::keyClick(control(Window::Budget, "PREACO"), Qt::Key_End);
    QTest::keyClicks(control(Window::Budget, "PREACO"), "0");
    ASSERT_EQ(clickReport(inFolder("m2.pdf")).messageName, "ReportSaved");
    EXPECT_TRUE(PdfText(inFolder("m2.pdf"))
                    .contains("Arquivo do projeto: galpao-b.varnelo (alterado depois de salvo; o "
                              "projeto exato vai anexo) Conclusão"));
    run("pdfdetach",
        {"-save", "1", "-o", inFolder("extraido/alterado.varnelo"), inFolder("m2.pdf")});
    const QByteArray changed = read(inFolder("extraido/alterado.varnelo"));
    EXPECT_NE(changed, design);
    EXPECT_TRUE(changed.contains("\"PREACO\": \"1,50\""));

    // Opened in a new run, the extracted design gives the same memorial.
    restart();
    ui::OpenProjectFile(windows(), *form(Window::Main), extracted);
    windows().Open(Window::Budget);
    const Answered again = clickReport(inFolder("m3.pdf"));
    ASSERT_EQ(again.messageName, "ReportSaved");
    EXPECT_EQ(again.prefilled, given);
    EXPECT_EQ(memorialText(inFolder("m3.pdf")), written);
}

}  // namespace
