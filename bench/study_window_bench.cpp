// The alternatives study through the real window: the worked example typed
// into the calculation windows, a floor into the study window, CALCULAR
// pressed, and the time until RESUMO shows the counts and until the window
// has painted them, beside the study alone on the same criteria.
// study_window_bench [runs]; on Qt's offscreen platform unless another is set.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "calc/drawing/chart.h"
#include "calc/numbers.h"
#include "calc/study/study.h"
#include "ui/framework/form.h"
#include "ui/framework/window_manager.h"
#include "ui/report/report_drawing.h"
#include "ui/windows/study_chart.h"
#include "ui/windows/study_command.h"
#include "ui/windows/study_table.h"
#include "ui/windows/study_window.h"

namespace {

using calc::Window;

void Press(ui::WindowManager& windows, Window window, const char* button) {
    qobject_cast<QAbstractButton*>(windows.Load(window).control(button))->click();
}

// The worked example of a design that passes, dimensioned, meshed and
// budgeted, so that ATUAL costs the design on screen as a user sees it.
void DesignTheExample(ui::WindowManager& windows) {
    for (const auto& [name, text] : {std::pair{"NPX", "2"},
                                     {"NPY", "3"},
                                     {"L", "5"},
                                     {"B", "4"},
                                     {"FCK", "20Mpa"},
                                     {"TIPOCAREGA", "CONCENTRADA (EIXO)"},
                                     {"CARGA", "6"},
                                     {"TX", "4"},
                                     {"SUBASE", "10.0"}})
        windows.SetText({Window::Main, name}, text);
    Press(windows, Window::Main, "Command1");
    windows.SetText({Window::Mesh, "HADOT"}, "14");
    windows.SetText({Window::Mesh, "DIAMETRO"}, "5,0");
    Press(windows, Window::Mesh, "CALBIT");
    windows.SetText({Window::Mesh, "DISTADOT"}, "13,5");
    Press(windows, Window::Mesh, "Command2");
    windows.SetText({Window::Budget, "PRECON"}, "250");
    windows.SetText({Window::Budget, "PREACO"}, "1,50");
    Press(windows, Window::Budget, "Command1");
}

// The floor and the prices study_bench uses, the rest as the window starts.
void EnterFloor(ui::Form& study, const char* lengthX, const char* widthY) {
    calc::StudyTexts texts = ui::StudyWindowTexts(study);
    texts[calc::StudyBox::DesignFloor] = std::string(calc::kUnticked);
    texts[calc::StudyBox::LengthX] = lengthX;
    texts[calc::StudyBox::WidthY] = widthY;
    texts[calc::StudyBox::Price20] = "450";
    texts[calc::StudyBox::Price25] = "485";
    texts[calc::StudyBox::PriceSteel] = "7,8";
    texts[calc::StudyBox::PriceJoint] = "14";
    texts[calc::StudyBox::PriceSub] = "160";
    ui::SetStudyWindowTexts(study, texts);
}

struct Timing {
    double summary = 0;  // s from CALCULAR to RESUMO's text
    double painted = 0;  // s from CALCULAR to the window painted with it
};

Timing Calculate(ui::WindowManager& windows, ui::Form& study) {
    auto& summary = *qobject_cast<QLabel*>(study.control("RESUMO"));
    QElapsedTimer clock;
    clock.start();
    Press(windows, Window::Study, "Command1");
    // Looked at every millisecond, leaving the worker the processor.
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!summary.text().isEmpty()) loop.quit();
    });
    look.start(1);
    loop.exec();
    Timing timing;
    timing.summary = clock.nsecsElapsed() / 1e9;
    study.repaint();
    timing.painted = clock.nsecsElapsed() / 1e9;
    return timing;
}

double CoreSeconds(const calc::StudyCriteria& criteria) {
    const std::atomic<bool> cancel{false};
    const auto start = std::chrono::steady_clock::now();
    calc::RunStudy(criteria, cancel);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The chart laid out alone, as each paint of GRAFICO lays it out.
double ChartSeconds(ui::StudyChart& chart) {
    const double millimetres = 25.4 / chart.logicalDpiX();
    const calc::TextMeasure measure = ui::DrawingTextMeasure(chart.font().family(), chart);
    QElapsedTimer clock;
    clock.start();
    calc::LayOutChart(chart.inputs(), chart.width() * millimetres, chart.height() * millimetres,
                      measure);
    return clock.nsecsElapsed() / 1e9;
}

// The table filled alone, in a view like TABELA's.
double TableSeconds(const std::vector<calc::StudyRow>& rows) {
    QTableView* table = ui::NewStudyTable(nullptr);
    table->resize(800, 300);
    QElapsedTimer clock;
    clock.start();
    ui::ShowStudyRows(*table, rows);
    const double seconds = clock.nsecsElapsed() / 1e9;
    delete table;
    return seconds;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    ui::ConfigureApplication();
    ui::WindowManager windows;
    windows.Start();
    DesignTheExample(windows);
    ui::OpenStudy(windows, Window::Budget);
    ui::Form& study = *windows.Find(Window::Study);

    struct Floor {
        const char *lengthX, *widthY;
        double target;
    };
    bool within = true;
    for (const Floor& floor : {Floor{"120", "60", 1}, Floor{"200", "200", 3}}) {
        EnterFloor(study, floor.lengthX, floor.widthY);
        // The best of a few runs: the machine is shared.
        Timing best{1e9, 1e9};
        for (int run = 0; run < runs; ++run) {
            const Timing timing = Calculate(windows, study);
            best.summary = std::min(best.summary, timing.summary);
            best.painted = std::min(best.painted, timing.painted);
        }
        const auto& last = ui::SessionOf(study).last();
        if (!last) {
            std::fprintf(stderr, "the study did not finish: %s\n",
                         qPrintable(qobject_cast<QLabel*>(study.control("MENSAGEM"))->text()));
            return 2;
        }
        double core = 1e9;
        for (int run = 0; run < runs; ++run) core = std::min(core, CoreSeconds(last->criteria));
        const double chart = ChartSeconds(*qobject_cast<ui::StudyChart*>(study.control("GRAFICO")));
        const double table = TableSeconds(last->result.rows);
        std::printf("%s x %s m, 6 t axle: %s alternatives, %s pass, %zu rows\n", floor.lengthX,
                    floor.widthY, calc::GroupedCount(last->result.counts.tried).c_str(),
                    calc::GroupedCount(last->result.counts.passed).c_str(),
                    last->result.rows.size());
        std::printf(
            "  CALCULAR to RESUMO %.3f s, to the window painted %.3f s (target %.0f s: %s)\n",
            best.summary, best.painted, floor.target,
            best.painted <= floor.target ? "within" : "OVER");
        std::printf(
            "  the study alone %.3f s; the window adds %.3f s, of which the chart's "
            "layout %.3f s a paint; the table filled alone %.3f s\n",
            core, best.painted - core, chart, table);
        within = within && best.painted <= floor.target;
    }
    return within ? 0 : 1;
}
