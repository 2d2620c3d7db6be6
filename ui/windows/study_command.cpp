/*
 * Runs the alternatives study for the study window and keeps its results. CalculateStudy reads the
 * criteria, starts a StudySession worker thread and gets progress and the final Finished back on
 * the interface thread as queued calls. Finish then fills the table, the current-design line, the
 * chart and the summary, or after a cancel keeps the previous study on show. ApplyStudyRow types
 * the chosen row into the Main, Mesh and Budget windows and presses their buttons in order,
 * stopping where a window does not lead on. The session is found again as the study form's direct
 * child and holds the last complete study and the applied row.
 */
#include "ui/windows/study_command.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <exception>
#include <variant>

#include "calc/study/study_text.h"
#include "ui/windows/study_chart.h"
#include "ui/windows/study_state.h"
#include "ui/windows/study_table.h"
#include "ui/windows/study_window.h"

namespace ui {

StudySession::StudySession(Form& study) : QObject(&study) {
    setObjectName(QStringLiteral("StudySession"));
}

// Asks a running study to stop and waits for it, so the thread never outlives the session it
// reports to.
StudySession::~StudySession() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// Must not be called while running(): assigning to a joinable std::thread terminates the program,
// and CalculateStudy checks this first.
void StudySession::Start(calc::StudyCriteria criteria, std::function<void(double)> progress,
                         std::function<void(const Finished&)> done) {
    // Reset before the thread starts, so a Cancel from an earlier run cannot stop this one.
    cancel_ = false;
    worker_ = std::thread([this, criteria = std::move(criteria), progress = std::move(progress),
                           done = std::move(done)] {
        // The last whole percent sent to the interface. Its start value of -1 makes the first
        // report always go through.
        int shown = -1;
        // Only a change the bar can show crosses to the interface thread.
        const auto report = [this, &shown, &progress](double fraction) {
            // Truncates, so fractions 0.123 and 0.127 both give 12, and only the first of them is
            // posted.
            const int percent = static_cast<int>(fraction * 100);
            if (percent == shown) return;
            shown = percent;
            QMetaObject::invokeMethod(
                this, [progress, fraction] { progress(fraction); }, Qt::QueuedConnection);
        };
        // The criteria travel with the result, so Finish and later APLICAR use what was actually
        // studied rather than what the boxes hold now.
        Finished finished{criteria, {}, {}};
        try {
            finished.result = calc::RunStudy(criteria, cancel_, report);
        } catch (const std::exception& error) {
            // A study that throws is treated as cancelled, so Finish keeps the previous study on
            // show, and EndProgress reports the error text.
            finished.result.cancelled = true;
            finished.error = error.what();
        }
        QMetaObject::invokeMethod(
            this,
            [this, finished = std::move(finished), done] {
                // The worker has posted its last call and is ending, so this join returns
                // promptly. Until it runs, running() stays true and a new CALCULAR is ignored.
                worker_.join();
                done(finished);
            },
            Qt::QueuedConnection);
    });
}

// Requires a StudySession that is a direct child of the form; the result is dereferenced without a
// check.
StudySession& SessionOf(const Form& study) {
    return *study.findChild<StudySession*>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {

// Requires a control of that name that really is a T; the cast result is dereferenced without a
// check.
template <typename T>
T& Widget(const Form& study, const char* name) {
    return *qobject_cast<T*>(study.control(name));
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

void ShowMessage(Form& study, const std::string& message) {
    Widget<QLabel>(study, "MENSAGEM").setText(Utf8(message));
    study.control("MENSAGEM")->show();
}

void HideMessage(Form& study) { study.control("MENSAGEM")->hide(); }

// Whether the table on show is from a study before the one last asked for.
void MarkTableOld(Form& study, bool old) {
    // ANTERIOR is shown only when the table is stale and there is a finished study whose table it
    // could be.
    study.control("ANTERIOR")->setVisible(old && SessionOf(study).last().has_value());
}

// The criteria, or nothing with the message shown and the box to mend focused.
std::optional<calc::StudyCriteria> ReadCriteria(WindowManager& windows, Form& study) {
    // The load comes from the main window, while the rest of the criteria come from the study
    // window's own boxes.
    const auto text = [&windows](const char* name) {
        return windows.Text({calc::Window::Main, name});
    };
    const auto read = calc::ReadStudyCriteria(StudyWindowTexts(study),
                                              {text("TIPOCAREGA"), text("CARGA"), text("TX")});
    if (const auto* error = std::get_if<calc::StudyInputError>(&read)) {
        ShowMessage(study, error->message);
        MarkTableOld(study, true);
        // The error names the box to correct; it is focused only when the form has a control by
        // that name.
        if (QWidget* box = study.control(error->control)) box->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return std::get<calc::StudyCriteria>(read);
}

void StartProgress(Form& study) {
    auto& bar = Widget<QProgressBar>(study, "PROGRESSO");
    bar.setValue(0);
    // Restores the percentage format, which a cancelled run's EndProgress replaced with
    // "cancelado".
    bar.setFormat(QStringLiteral("%p%"));
    study.control("Command5")->setEnabled(true);
    // The summary is cleared here; Finish writes the new one, or after a cancel puts back the last
    // study's summary.
    Widget<QLabel>(study, "RESUMO").clear();
}

void ShowProgress(Form& study, double fraction) {
    Widget<QProgressBar>(study, "PROGRESSO").setValue(static_cast<int>(fraction * 100));
}

void EndProgress(Form& study, const StudySession::Finished& finished) {
    auto& bar = Widget<QProgressBar>(study, "PROGRESSO");
    // A cancelled bar keeps the percentage it reached and shows "cancelado" in place of the
    // number.
    if (finished.result.cancelled) {
        bar.setFormat(QStringLiteral("cancelado"));
    } else {
        bar.setValue(100);
    }
    // Command5 (cancel) is enabled only while a run is under way.
    study.control("Command5")->setEnabled(false);
    if (!finished.error.empty()) ShowMessage(study, "Erro interno: " + finished.error);
}

// The design on the calculation windows, costed as the study costs a row.
std::optional<calc::StudyRow> CurrentDesign(WindowManager& windows,
                                            const calc::StudyCriteria& criteria) {
    using calc::Window;
    const auto text = [&windows](Window window, const char* name) {
        return windows.Text({window, name});
    };
    const calc::StudyScreenTexts screen{
        .platesX = text(Window::Main, "NPX"),
        .platesY = text(Window::Main, "NPY"),
        .length = text(Window::Main, "L"),
        .width = text(Window::Main, "B"),
        .concrete = text(Window::Main, "FCK"),
        .subBase = text(Window::Main, "SUBASE"),
        .load = {text(Window::Main, "TIPOCAREGA"), text(Window::Main, "CARGA"),
                 text(Window::Main, "TX")},
        .calculatedThickness = text(Window::Mesh, "HCALC"),
        .thickness = text(Window::Mesh, "HADOT"),
        .diameter = text(Window::Mesh, "DIAMETRO"),
        .calculatedSpacing = text(Window::Mesh, "DISTANCIA"),
        .spacing = text(Window::Mesh, "DISTADOT"),
        .concreteVolume = text(Window::Budget, "conorc"),
        .steelLength = text(Window::Budget, "orcaco")};
    // Reads the design from the Main, Mesh and Budget windows' texts and costs it under the
    // study's criteria, so it can be compared with the study's rows.
    return calc::EvaluateScreenDesign(screen, criteria);
}

void ShowTable(Form& study, const StudySession::Finished& finished) {
    ShowStudyRows(Widget<QTableView>(study, "TABELA"), finished.result.rows);
}

void ShowCurrent(Form& study, const StudySession::Finished& finished,
                 const std::optional<calc::StudyRow>& current) {
    const auto& applied = SessionOf(study).applied;
    // The line says the current design is the applied row only when both exist and are the same
    // alternative.
    const bool isApplied = current && applied && calc::SameAlternative(applied->first, *current);
    ShowStudyLine(study, calc::StudyCurrentLine(current, finished.result.rows, isApplied));
}

void ShowChart(Form& study, const StudySession::Finished& finished,
               const std::optional<calc::StudyRow>& current) {
    Widget<StudyChart>(study, "GRAFICO")
        .SetInputs(calc::StudyChartInputs(finished.result.rows, current));
}

void ShowSummary(Form& study, const StudySession::Finished& finished) {
    Widget<QLabel>(study, "RESUMO").setText(Utf8(calc::StudySummary(finished.result.counts)));
}

// A cancelled study leaves the last complete one on show.
void Finish(WindowManager& windows, Form& study, const StudySession::Finished& finished) {
    StudySession& session = SessionOf(study);
    // Progress is ended in both cases, so the cancel button is disabled and any error message is
    // shown before the early return.
    EndProgress(study, finished);
    if (finished.result.cancelled) {
        // Restores the summary that StartProgress cleared, taken from the last complete study.
        if (session.last()) ShowSummary(study, *session.last());
        MarkTableOld(study, true);
        return;
    }
    // Only a complete study replaces last(), which APLICAR, COPIAR and ShowStudyCurrent all read.
    session.Keep(finished);
    MarkTableOld(study, false);
    // The current design is evaluated against the criteria this study ran with, not those now
    // typed in the window.
    const std::optional<calc::StudyRow> current = CurrentDesign(windows, finished.criteria);
    ShowTable(study, finished);
    ShowCurrent(study, finished, current);
    ShowChart(study, finished, current);
    ShowSummary(study, finished);
}

void Type(WindowManager& windows, calc::Window window, const char* name, const std::string& text) {
    windows.SetText({window, name}, text);
}

// Presses a button as the user would; false when it did not lead on to
// `next` (a message stopped it).
bool Press(WindowManager& windows, calc::Window window, const char* button, calc::Window next) {
    // Loads the window if needed, then clicks the button so its own handlers and checks run.
    Widget<QAbstractButton>(windows.Load(window), button).click();
    const Form* reached = windows.Find(next);
    // The click counts as successful only if the next window exists and is visible. For a button
    // that stays on its window, `next` is that same window.
    return reached && reached->isVisible();
}

}  // namespace

void CalculateStudy(WindowManager& windows, Form& study) {
    StudySession& session = SessionOf(study);
    // A second CALCULAR during a run, or before the run's done call has joined the thread, does
    // nothing.
    if (session.running()) return;  // the run under way goes on
    HideMessage(study);
    // Invalid criteria leave the table marked old and the message shown, and no run starts.
    std::optional<calc::StudyCriteria> criteria = ReadCriteria(windows, study);
    if (!criteria) return;
    StartProgress(study);
    session.Start(
        std::move(*criteria), [&study](double fraction) { ShowProgress(study, fraction); },
        [&windows, &study](const StudySession::Finished& finished) {
            Finish(windows, study, finished);
        });
}

void CancelStudy(Form& study) { SessionOf(study).Cancel(); }

void ApplyStudyRow(WindowManager& windows, Form& study) {
    using calc::Window;
    StudySession& session = SessionOf(study);
    // Taken before the checks, but only used after both pass: no finished study, then no row to
    // choose.
    const calc::StudyRow* row = ChosenStudyRow(Widget<QTableView>(study, "TABELA"));
    if (!session.last()) {
        ShowMessage(study, "Não há alternativa para aplicar: calcule o estudo primeiro.");
        return;
    }
    if (!row) {
        ShowMessage(study,
                    "Não há alternativa para aplicar: nenhuma atende aos critérios do estudo.");
        return;
    }
    HideMessage(study);
    // A copy: row points into the table model, which the next ShowStudyRows replaces.
    const calc::StudyRow applied = *row;
    const calc::StudyCriteria& criteria = session.last()->criteria;
    const calc::StudyApplyTexts texts = calc::ApplyTexts(applied, criteria);
    Type(windows, Window::Main, "NPX", texts.platesX);
    Type(windows, Window::Main, "NPY", texts.platesY);
    Type(windows, Window::Main, "L", texts.length);
    Type(windows, Window::Main, "B", texts.width);
    Type(windows, Window::Main, "FCK", texts.concrete);
    Type(windows, Window::Main, "SUBASE", texts.subBase);
    // If the main window's button did not lead on to the mesh window, the rest is not typed and
    // nothing is recorded as applied.
    if (!Press(windows, Window::Main, "Command1", Window::Mesh)) return;
    Type(windows, Window::Mesh, "HADOT", texts.thickness);
    Type(windows, Window::Mesh, "DIAMETRO", texts.diameter);
    // Recalculates on the mesh window after the new thickness and diameter; the adopted spacing is
    // typed only after that.
    Press(windows, Window::Mesh, "CALBIT", Window::Mesh);
    Type(windows, Window::Mesh, "DISTADOT", texts.spacing);
    // The budget prices are typed only once the mesh window has led on to the budget window.
    if (!Press(windows, Window::Mesh, "Command2", Window::Budget)) return;
    Type(windows, Window::Budget, "PRECON", texts.concretePrice);
    Type(windows, Window::Budget, "PREACO", texts.steelPrice);
    Press(windows, Window::Budget, "Command1", Window::Budget);
    // Recorded only after every step has run, paired with the criteria of the study the row came
    // from.
    session.applied.emplace(applied, criteria);
    RememberAppliedRow(windows, texts);
    // The design on screen is now that row: the line and the chart say so.
    ShowStudyCurrent(windows, study);
    // The study window is hidden, not closed, so its session and results stay for the next time it
    // is shown.
    windows.Hide(Window::Study);
}

void ShowStudyCurrent(WindowManager& windows, Form& study) {
    const StudySession& session = SessionOf(study);
    // Leaves the line and the chart alone while a run is under way or before any study has
    // finished.
    if (!session.last() || session.running()) return;
    const std::optional<calc::StudyRow> current = CurrentDesign(windows, session.last()->criteria);
    ShowCurrent(study, *session.last(), current);
    ShowChart(study, *session.last(), current);
}

void CopyStudyTable(Form& study) {
    const StudySession& session = SessionOf(study);
    if (!session.last()) return;
    // Rows in the order the user sees them, so a column sort carries over into the copied text.
    const std::vector<calc::StudyRow> rows = StudyRowsAsShown(Widget<QTableView>(study, "TABELA"));
    QGuiApplication::clipboard()->setText(Utf8(calc::StudyCopyText(rows)));
}

}  // namespace ui
