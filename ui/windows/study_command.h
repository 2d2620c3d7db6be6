// The alternatives study's commands: CALCULAR runs the study off the
// interface thread, CANCELAR stops it, APLICAR types a row into the
// calculation windows and runs their buttons, COPIAR copies the table.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "calc/study/study.h"
#include "ui/framework/window_manager.h"

namespace ui {

// What the study window keeps while the program runs: the study under way,
// the last one that finished, the row applied and where the window was
// opened from.
class StudySession : public QObject {
    Q_OBJECT
  public:
    explicit StudySession(Form& study);
    ~StudySession() override;

    struct Finished {
        calc::StudyCriteria criteria;
        calc::StudyResult result;
        std::string error;  // what stopped the study, when something did
    };

    bool running() const { return worker_.joinable(); }
    // Runs the study on a thread of its own; `progress` and `done` are
    // called on the interface thread.
    void Start(calc::StudyCriteria criteria, std::function<void(double)> progress,
               std::function<void(const Finished&)> done);
    void Cancel() { cancel_ = true; }

    // The last study that ran to its end.
    const std::optional<Finished>& last() const { return last_; }
    void Keep(Finished finished) { last_ = std::move(finished); }

    calc::Window opener = calc::Window::Main;
    // The row APLICAR last typed into the windows, with the study's criteria.
    std::optional<std::pair<calc::StudyRow, calc::StudyCriteria>> applied;

  private:
    std::thread worker_;
    std::atomic<bool> cancel_ = false;
    std::optional<Finished> last_;
};

StudySession& SessionOf(const Form& study);

void CalculateStudy(WindowManager& windows, Form& study);
void CancelStudy(Form& study);
void ApplyStudyRow(WindowManager& windows, Form& study);
void CopyStudyTable(Form& study);
// ATUAL and the chart's mark for the design the calculation windows hold
// now, against the last study; after APLICAR, which row it is.
void ShowStudyCurrent(WindowManager& windows, Form& study);

}  // namespace ui
