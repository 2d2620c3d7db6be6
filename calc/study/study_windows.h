// The windows' fields held in memory for the study, which types hundreds of
// thousands of designs into them: the fields the calculations use, found
// without allocation, and what the dimensioning did to the windows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/window.h"

namespace calc {

class StudyWindows final : public Windows {
  public:
    StudyWindows();

    std::string ReadText(FieldRef field) override { return Slot(field); }
    void WriteText(FieldRef field, std::string_view text) override;
    void SetVisible(FieldRef, bool) override {}
    void OpenWindow(Window window) override { meshOpened_ = meshOpened_ || window == Window::Mesh; }
    void HideWindow(Window) override {}
    void FocusField(FieldRef) override {}

    // As the user types into a field.
    void Type(FieldRef field, std::string_view text) { Slot(field).assign(text); }
    const std::string& Text(FieldRef field) { return Slot(field); }

    // Forgets what an earlier dimensioning did, before the next one.
    void StartDimensioning() {
        meshOpened_ = false;
        message_.clear();
    }
    // The dimensioning handed over to the mesh window.
    bool MeshOpened() const { return meshOpened_; }
    // The message the dimensioning showed on the main window, if any.
    const std::string& Message() const { return message_; }

    static constexpr std::size_t kFieldCount = 32;

  private:
    std::string& Slot(FieldRef field);
    std::size_t Find(FieldRef field) const;

    // The calculations name their fields by literals: the literal's address
    // finds its field again without comparing names.
    struct Remembered {
        const char* name = nullptr;
        std::size_t size = 0;
        Window window = Window::Main;
        std::size_t index = 0;
    };
    static constexpr std::size_t kRememberedCount = 64;
    std::array<Remembered, kRememberedCount> remembered_{};

    std::array<std::string, kFieldCount> texts_;
    bool meshOpened_ = false;
    std::string message_;
};

}  // namespace calc
