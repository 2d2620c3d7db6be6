// The calculations' view of the real windows: field texts by window and
// control name, and the window steps a calculation ends with, all through
// the window framework.
#include "ui/framework/window_manager.h"

namespace ui {

namespace {

class FieldAdapter : public calc::Windows {
  public:
    explicit FieldAdapter(WindowManager& windows) : windows_(windows) {}

    // A calculation reading a window not loaded loads it, hidden.
    std::string ReadText(calc::FieldRef field) override {
        windows_.Load(field.window);
        return windows_.Text(field);
    }
    void WriteText(calc::FieldRef field, std::string_view text) override {
        windows_.SetText(field, text);
    }
    void SetVisible(calc::FieldRef field, bool visible) override {
        windows_.SetShown(field, visible);
    }
    void OpenWindow(calc::Window window) override { windows_.Open(window); }
    void HideWindow(calc::Window window) override { windows_.Hide(window); }
    void FocusField(calc::FieldRef field) override { windows_.Focus(field); }

  private:
    WindowManager& windows_;
};

}  // namespace

std::unique_ptr<calc::Windows> AdaptForCalculations(WindowManager& windows) {
    return std::make_unique<FieldAdapter>(windows);
}

}  // namespace ui
