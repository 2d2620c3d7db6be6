// The one interface through which calculations reach the windows. Fields are
// addressed by window and control name; every value crosses it as text.
#pragma once

#include <string>
#include <string_view>

namespace calc {

enum class Window { Main, Mesh, Budget, Readme, Study };  // form1, form2, form3, FLeiame, form4

const char* WindowName(Window window);

struct FieldRef {
    Window window;
    std::string_view name;  // control name, e.g. "TIPOCAREGA"; always a literal
    friend bool operator==(const FieldRef&, const FieldRef&) = default;
};

class Windows {
  public:
    virtual ~Windows() = default;

    // A field of a window that is not loaded loads that window, hidden.
    virtual std::string ReadText(FieldRef field) = 0;
    virtual void WriteText(FieldRef field, std::string_view text) = 0;
    virtual void SetVisible(FieldRef field, bool visible) = 0;

    // Loads the window if needed, shows it (not modal) and brings it to the front.
    virtual void OpenWindow(Window window) = 0;
    virtual void HideWindow(Window window) = 0;
    virtual void FocusField(FieldRef field) = 0;
};

}  // namespace calc
