// What the study window tells of its results: the chart before a study and
// after APLICAR, APLICAR with nothing to apply, a table left from an earlier
// study, the line on the design on screen whole, a point misread beside its box.
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "calc/study/study_inputs.h"
#include "calc/study/study_text.h"
#include "ui/framework/point_warning.h"
#include "ui/report/report_drawing.h"
#include "ui/windows/study_chart.h"
#include "ui/windows/study_command.h"
#include "ui/windows/study_steps.h"

namespace {

class StudyViewTest : public StudyStepsTest {
  protected:
    ui::StudyChart& chart() { return *control<ui::StudyChart>(Window::Study, "GRAFICO"); }

    // The texts of the chart as painted now.
    std::vector<std::string> chartTexts() {
        QCoreApplication::processEvents();  // the window placed at its scale
        chart().grab();
        std::vector<std::string> texts;
        for (const calc::Label& label : chart().shapes().labels) texts.push_back(label.text);
        return texts;
    }

    bool charted(const std::string& text) {
        const std::vector<std::string> texts = chartTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    QString message() {
        QWidget* label = control(Window::Study, "MENSAGEM");
        return label->isVisible() ? text(Window::Study, "MENSAGEM") : QString();
    }

    bool tableOld() { return control(Window::Study, "ANTERIOR")->isVisible(); }
};

TEST_F(StudyViewTest, ChartAsksForAStudyUntilTheFirstAndApplyTellsWhyNothingApplies) {
    enterStudy();
    EXPECT_EQ(chartTexts(), std::vector<std::string>{"Pressione CALCULAR"});
    click(Window::Study, "Command2");
    EXPECT_EQ(message(), "Não há alternativa para aplicar: calcule o estudo primeiro.");

    // No floor bears a 6.999 t axle: nothing passes.
    type(Window::Main, "CARGA", "999");
    ASSERT_TRUE(calculate()) << message().toStdString();
    ASSERT_TRUE(text(Window::Study, "RESUMO").startsWith("Nenhuma alternativa atende"))
        << text(Window::Study, "RESUMO").toStdString();
    EXPECT_TRUE(charted("Nenhuma alternativa atende"));
    EXPECT_FALSE(charted("Pressione CALCULAR"));
    click(Window::Study, "Command2");
    EXPECT_EQ(message(),
              "Não há alternativa para aplicar: nenhuma atende aos critérios do estudo.");
    EXPECT_TRUE(study()->isVisible());
}

// The design on screen is marked "projeto atual" only while it is no row;
// APLICAR makes it the row it typed, marked adopted.
TEST_F(StudyViewTest, ChartMarksTheAppliedRowAdoptedAndTheDesignOnScreenOnlyWhenItIsNoRow) {
    enterStudy();
    ASSERT_TRUE(calculate());
    EXPECT_FALSE(chart().inputs().adopted.has_value());

    ASSERT_TRUE(apply(2));
    EXPECT_EQ(chart().inputs().adopted, std::optional<std::size_t>(2));
    EXPECT_FALSE(chart().inputs().current.has_value());
    openStudy();
    const std::vector<std::string> texts = chartTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("adotada: ");
    })) << ::testing::PrintToString(texts);
    EXPECT_FALSE(charted("projeto atual"));
}

TEST_F(StudyViewTest, AnEarlierTableSaysSoAfterCancelOrARefusedInputUntilTheNextStudyEnds) {
    enterStudy();
    // Refused with no table yet: nothing to speak of.
    set("COMPX", "");
    click(Window::Study, "Command1");
    ASSERT_FALSE(message().isEmpty());
    EXPECT_FALSE(tableOld());

    set("COMPX", "20");
    ASSERT_TRUE(calculate());
    EXPECT_FALSE(tableOld());

    set("COMPX", "");
    click(Window::Study, "Command1");
    EXPECT_TRUE(tableOld());
    EXPECT_EQ(text(Window::Study, "ANTERIOR"), "Tabela do cálculo anterior");

    // Still so while the next runs, and when it is cancelled.
    set("COMPX", "200");
    set("COMPY", "200");
    click(Window::Study, "Command1");
    ASSERT_TRUE(ui::SessionOf(*study()).running());
    EXPECT_TRUE(tableOld());
    click(Window::Study, "Command5");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui::SessionOf(*study()).running(); }, 5000));
    EXPECT_TRUE(tableOld());

    set("COMPX", "20");
    set("COMPY", "15");
    ASSERT_TRUE(calculate());
    EXPECT_FALSE(tableOld());

    // A cancel alone, after a table that was current.
    set("COMPX", "200");
    set("COMPY", "200");
    click(Window::Study, "Command1");
    click(Window::Study, "Command5");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui::SessionOf(*study()).running(); }, 5000));
    EXPECT_TRUE(tableOld());
}

// The longest line the window may show, its money never broken from "R$".
TEST_F(StudyViewTest, TheLineOnTheDesignOnScreenShowsWholeAndKeepsEveryAmountWithItsRS) {
    enterStudy();
    ASSERT_TRUE(calculate());
    auto* line = control<QLabel>(Window::Study, "ATUAL");
    const std::string longest =
        "Projeto atual: 99 × 99 placas de 12,35 × 11,98 m, 25Mpa, sub-base 12,5 cm, h 25 cm, "
        "Ø 8,0 mm a 10,5 cm: R$ 1.234,56/m² (R$ 12.345.678,90). A mais econômica (98 × 97) "
        "custa R$ 1.148,38/m² (R$ 11.876.543,21): R$ 86,18/m² a menos, 7,0 %; economia de "
        "R$ 1.234.567,89 no piso do projeto. O projeto na tela é a 2726ª linha aplicada.";
    for (const std::string& shown : {calc::StudyCurrentLine(std::nullopt, {}), longest}) {
        ui::ShowStudyLine(*study(), shown);
        SCOPED_TRACE(shown);
        EXPECT_LE(line->heightForWidth(line->width()), line->height());
        EXPECT_GE(line->font().pointSizeF(), 5);
        EXPECT_FALSE(line->text().contains(QStringLiteral("R$ ")));
        EXPECT_EQ(line->text().count(QStringLiteral("R$\u00A0")),
                  QString::fromStdString(shown).count(QStringLiteral("R$ ")));
    }
    // The line the study wrote, of a design on screen it costs (a row applied).
    ASSERT_TRUE(apply(0));
    openStudy();
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Projeto atual:")));
    EXPECT_TRUE(line->text().contains(QStringLiteral("R$\u00A0")));
    EXPECT_FALSE(line->text().contains(QStringLiteral("R$ ")));
}

// Beside the box, inside the window, over none of the criteria.
TEST_F(StudyViewTest, APointReadAsThousandsIsPointedOutBesideItsBoxInTheWindow) {
    enterStudy();
    auto* warning = study()->findChild<QLabel*>(ui::PointWarning::kName);
    ASSERT_NE(warning, nullptr);
    std::vector<QRect> criteria;
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes) {
        const QWidget* widget = study()->control(info.name);
        criteria.emplace_back(widget->mapTo(study(), QPoint()), widget->size());
    }
    int checked = 0;
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes) {
        auto* edit = qobject_cast<QLineEdit*>(study()->control(info.name));
        if (!edit || !edit->isEnabled() || edit->isReadOnly()) continue;
        SCOPED_TRACE(std::string(info.name));
        const QString kept = edit->text();
        edit->setFocus();
        set(info.name.data(), QStringLiteral("7.5"));
        if (edit->text() != QStringLiteral("7.5")) continue;  // too short a box to hold it
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_TRUE(warning->isVisible());
        EXPECT_EQ(warning->text(), QStringLiteral("7.5 foi lido como 75: o ponto separa milhares; "
                                                  "para decimais use a vírgula"));
        const QRect at(warning->pos(), warning->size());
        const QRect box(edit->mapTo(study(), QPoint()), edit->size());
        EXPECT_TRUE(study()->rect().contains(at)) << at.x() << "," << at.y();
        EXPECT_TRUE(at.top() <= box.bottom() && at.bottom() >= box.top());
        const int gap =
            std::min(std::abs(at.left() - box.right()), std::abs(box.left() - at.right()));
        EXPECT_LE(gap, 20);
        EXPECT_GE(at.width(), box.width());
        for (const QRect& other : criteria) EXPECT_FALSE(at.intersects(other));
        set(info.name.data(), kept);
        EXPECT_FALSE(warning->isVisible());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace

namespace {

// A chart's mark is painted over the dots with a white halo: it shows on a
// dot as large as itself.
TEST(StudyChartPaintTest, AMarkShowsOverTheDotsOnAHalo) {
    calc::DrawingShapes shapes;
    shapes.discs.push_back({{10, 10}, 3});
    shapes.lines.push_back({{7, 10}, {13, 10}, calc::Stroke::Mark, 1});
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // 10 pixels a millimetre.
        ui::PaintDrawingPage(painter, shapes, QRectF(0, 0, 200, 200), 254, QStringLiteral("Sans"));
    }
    const auto grey = [&](double x, double y) {
        return qGray(image.pixel(static_cast<int>(x * 10), static_cast<int>(y * 10)));
    };
    EXPECT_LT(grey(10, 10), 64) << "the mark's stroke";
    EXPECT_GT(grey(10, 10.42), 192) << "its halo, over the dot";
    EXPECT_LT(grey(10, 11.5), 64) << "the dot beyond the halo";
}

}  // namespace
