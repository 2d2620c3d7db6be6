// The memorial's annex on the alternatives study, on the real windows: after
// APLICAR it follows the signed page on pages of its own; any text the row
// states changed takes it away; saved and opened in a new run, it is back.
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "calc/report.h"
#include "ui/poppler.h"
#include "ui/report/report_annex.h"
#include "ui/report/report_command.h"
#include "ui/report/report_pdf.h"
#include "ui/windows/identification_dialog.h"
#include "ui/windows/study_steps.h"

namespace {

// Each page's text as pdftotext reads it, blanks made one; with `layout`, line
// by printed line, so that a table's row reads as one whatever the reading
// order poppler guesses from the glyphs' spacing (which differs by system).
QStringList PdfPages(const QString& path, bool layout = false) {
    QString error;
    QStringList arguments = {path, QStringLiteral("-")};
    if (layout) arguments.prepend(QStringLiteral("-layout"));
    const auto text = RunPoppler(QStringLiteral("pdftotext"), arguments, error);
    if (!text) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(*text).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages) page = page.simplified();
    return pages;
}

class ReportAnnexTest : public StudyStepsTest {
  protected:
    // The memorial of the design on the windows with `annex`, page by page.
    QStringList memorial(const std::optional<calc::StudyAnnex>& annex) {
        calc::Identification identification;
        identification.engineer = "Eng.ª Ana";
        const calc::Report report = calc::BuildReport(windows().Fields(), identification);
        const QString path = inFolder("memorial.pdf");
        EXPECT_FALSE(ui::WriteReportPdf(report, QDate(2026, 1, 2), "Liberation Sans", path,
                                        std::nullopt, annex));
        return PdfPages(path);
    }

    // RELATÓRIO pressed, the identification confirmed and the memorial
    // saved at `path`; its pages.
    QStringList reportCommand(const QString& path) {
        saved.clear();
        whileAnswering(
            [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible() || modal->property("answered").toBool()) return;
                modal->setProperty("answered", true);
                QAbstractButton* press = nullptr;
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    if (box->objectName() == "ReportSaved") saved = box->text();
                    press = box->button(QMessageBox::Ok);
                } else if (modal->objectName() == ui::kIdentificationDialogName) {
                    press = modal->findChild<QPushButton*>("Continuar");
                } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                    press = dialog->findChild<QDialogButtonBox*>("buttonBox")
                                ->button(QDialogButtonBox::Save);
                }
                ASSERT_TRUE(press) << modal->objectName().toStdString();
                QTimer::singleShot(0, press, [press] { QTest::mouseClick(press, Qt::LeftButton); });
            },
            [&] { click(Window::Budget, "Command4"); });
        return PdfPages(path);
    }

    QString saved;  // what the message on the memorial saved said
};

TEST_F(ReportAnnexTest, FollowsTheSignedPageOnPagesOfItsOwn) {
    const struct {
        const char *x, *y;
        int row;
    } floors[] = {{"20", "15", 0}, {"33,3", "12", 2}, {"9", "40", 1}};
    for (const auto& floor : floors) {
        SCOPED_TRACE(std::string(floor.x) + " × " + floor.y);
        restart();
        enterStudy(floor.x, floor.y);
        ASSERT_TRUE(calculate());
        ASSERT_TRUE(apply(floor.row));
        const std::optional<calc::StudyAnnex> annex = ui::DesignStudyAnnex(windows());
        ASSERT_TRUE(annex);
        const QStringList pages = memorial(annex);
        qsizetype signedPage = -1;
        for (qsizetype i = 0; i < pages.size(); ++i)
            if (pages[i].contains("Responsável técnico: Eng.ª Ana")) signedPage = i;
        ASSERT_GE(signedPage, 0);
        ASSERT_GT(pages.size(), signedPage + 1);
        for (qsizetype i = 0; i < signedPage; ++i)
            EXPECT_FALSE(pages[i].contains("Anexo")) << "page " << i + 1;
        // Before the signature, the signed page names the annex's pages as printed.
        const QString follows =
            QStringLiteral(
                "Segue após a assinatura: Anexo — Estudo de alternativas, páginas %1 a %2.")
                .arg(signedPage + 2)
                .arg(pages.size());
        const QString& signedText = pages[signedPage];
        EXPECT_EQ(signedText.count("Anexo"), 1) << signedText.toStdString();
        EXPECT_TRUE(signedText.contains(follows)) << signedText.toStdString();
        EXPECT_LT(signedText.indexOf(follows), signedText.indexOf("Responsável técnico"));
        EXPECT_TRUE(pages[signedPage + 1].contains("Anexo — Estudo de alternativas"))
            << pages[signedPage + 1].toStdString();
        const QString annexText = pages.mid(signedPage + 1).join(' ');
        EXPECT_FALSE(annexText.contains("Responsável técnico"));
        for (const std::string& text :
             {annex->counts, annex->notes.front(), annex->criteria.front().value,
              annex->criteria.back().value})
            EXPECT_TRUE(annexText.contains(QString::fromStdString(text))) << text;
        // Every row listed whole, the adopted one marked; read cell after
        // cell, where pdftotext may close up the blanks around "×".
        const QString unspaced = PdfPages(inFolder("memorial.pdf"), true)
                                     .mid(signedPage + 1)
                                     .join(' ')
                                     .remove(u' ')
                                     .remove(QChar(0x00a0));
        for (const calc::StudyAnnexTable* table : {&annex->alternatives, &annex->costs}) {
            for (const std::vector<std::string>& row : table->rows) {
                QString cells;
                for (const std::string& cell : row) cells += QString::fromStdString(cell);
                EXPECT_TRUE(unspaced.contains(cells.remove(u' ').remove(QChar(0x00a0))))
                    << cells.toStdString();
            }
        }
        EXPECT_TRUE(annexText.contains("Custo por m²")) << annexText.toStdString();
        for (qsizetype i = 0; i < pages.size(); ++i)
            EXPECT_TRUE(
                pages[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size())))
                << "page " << i + 1;
    }
}

// RELATÓRIO itself: the annex after APLICAR, none once a text the row
// states has changed.
TEST_F(ReportAnnexTest, TheReportCommandPrintsItOnlyForTheRowApplied) {
    enterStudy("33,3", "12");
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(apply(0));
    const QStringList applied = reportCommand(inFolder("aplicada.pdf"));
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_TRUE(applied.join(' ').contains("Anexo — Estudo de alternativas"));
    EXPECT_TRUE(applied.back().contains("Custo por m²"));
    EXPECT_TRUE(applied.join(' ').contains("Conciliação com o orçamento"));
    EXPECT_TRUE(saved.startsWith("Memorial de cálculo salvo em:")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("anexo")) << saved.toStdString();

    // Without the annex, the message says why, naming the first field changed.
    const QString preaco = text(Window::Budget, "PREACO");
    type(Window::Budget, "PREACO", "1");
    const QStringList changed = reportCommand(inFolder("alterada.pdf"));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_FALSE(changed.join(' ').contains("Anexo"));
    EXPECT_TRUE(changed.back().contains("Responsável técnico"));
    EXPECT_TRUE(
        saved.contains("Sem o anexo do estudo de alternativas: o projeto mudou depois de "
                       "APLICAR. Primeiro campo alterado: "))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("(PREACO), \"" + text(Window::Budget, "PREACO") + "\" em vez de \"" +
                               preaco + "\""))
        << saved.toStdString();
}

TEST_F(ReportAnnexTest, GoneAfterAChangeAndBackOnceSavedAndOpened) {
    enterStudy();
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(apply(1));
    const std::optional<calc::StudyAnnex> applied = ui::DesignStudyAnnex(windows());
    ASSERT_TRUE(applied);

    const struct {
        Window window;
        const char* field;
    } changes[] = {{Window::Main, "L"},
                   {Window::Mesh, "HADOT"},
                   {Window::Mesh, "DISTADOT"},
                   {Window::Budget, "PRECON"},
                   {Window::Budget, "PREACO"}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.field);
        auto* box = control<QLineEdit>(change.window, change.field);
        const QString was = box->text();
        type(change.window, change.field, "1");
        EXPECT_FALSE(ui::DesignStudyAnnex(windows()));
        box->setText(was);
        EXPECT_TRUE(ui::DesignStudyAnnex(windows()));
    }
    // A study input changed since, the prices the row was applied with no longer.
    openStudy();
    set("PRECON20", "251");
    EXPECT_FALSE(ui::DesignStudyAnnex(windows()));
    set("PRECON20", "250");

    const QString path = inFolder("estudo.varnelo");
    saveTo(path);
    ASSERT_FALSE(document().modified());
    restart();
    open(path);
    EXPECT_FALSE(study());
    const std::optional<calc::StudyAnnex> reopened = ui::DesignStudyAnnex(windows());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->criteria, applied->criteria);
    EXPECT_EQ(reopened->counts, applied->counts);
    EXPECT_EQ(reopened->alternatives.rows, applied->alternatives.rows);
    EXPECT_EQ(reopened->costs.rows, applied->costs.rows);
    EXPECT_EQ(reopened->notes, applied->notes);
}

}  // namespace
