// Whether the results a memorial would state still follow from the inputs
// it would state: a result the user has not recalculated after changing what
// it depends on must not be printed under the current formulas.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "calc/window.h"

namespace calc {

// The field texts as the windows hold them, copied on first read; writes stay
// here and nothing reaches a window, so a calculation can be run again on it
// without touching what the user sees or typed.
class ScratchWindows : public Windows {
  public:
    explicit ScratchWindows(Windows& windows) : windows_(windows) {}

    std::string ReadText(FieldRef field) override;
    void WriteText(FieldRef field, std::string_view text) override;
    void SetVisible(FieldRef, bool) override {}
    void OpenWindow(Window) override {}
    void HideWindow(Window) override {}
    void FocusField(FieldRef) override {}

  private:
    std::string& Copy(FieldRef field);

    Windows& windows_;
    std::map<std::pair<Window, std::string>, std::string> texts_;
};

// Runs again, on a scratch copy, each step whose results the windows hold
// ("DIMENSIONAR", "CALCULAR MALHA", "ORÇAMENTO"; a step whose results still
// hold their initial texts has not run and is skipped) and compares. For the
// first step whose results differ or whose run fails, the message that names
// the button to press again; none when all are current. Writes nothing.
std::optional<std::string> StaleResultMessage(Windows& windows);

}  // namespace calc
