// The calculations' view of the real windows: field texts by window and
// control name, and the window steps a calculation ends with.
#pragma once

#include "calc/window.h"

namespace ui {

class WindowManager;

class FieldAdapter : public calc::Windows {
  public:
    explicit FieldAdapter(WindowManager& windows) : windows_(windows) {}

    std::string ReadText(calc::FieldRef field) override;
    void WriteText(calc::FieldRef field, std::string_view text) override;
    void SetVisible(calc::FieldRef field, bool visible) override;
    void OpenWindow(calc::Window window) override;
    void HideWindow(calc::Window window) override;
    void FocusField(calc::FieldRef field) override;

  private:
    WindowManager& windows_;
};

}  // namespace ui
