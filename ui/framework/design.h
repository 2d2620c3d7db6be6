// A window's design: its settings and every control with its kind, place,
// size, caption and tab index, as plain data. The framework builds the
// widgets from it, so each window's file is its table and its button wiring.
#pragma once

#include <QColor>
#include <QPalette>
#include <initializer_list>
#include <vector>

namespace ui {

enum class Kind {
    Panel,        // frame holding the visible controls; no border unless `bordered`
    GroupFrame,   // standard frame border, caption at its top left (may be empty)
    TitleBand,    // 24 pt bold, highlight colours, centred
    HeadingBand,  // 13.5 pt bold, highlight colours, centred
    CellLabel,    // transparent, flat single border
    NoteLabel,    // opaque light yellow, wrapping
    AdviceLabel,  // opaque red, bold, sunken border
    PlainLabel,   // transparent, no border, 8.25 pt
    NumberBox,    // one-line right-aligned text box with a flat border
    MessageBox,   // one-line text box, red, bold, sunken border
    HiddenField,  // working storage, never visible
    ChoiceList,   // drop-down list with an editable text part
    Button,
    PlateRect,  // a rectangle of the plate grid
    HtmlView,
    Picture,  // the background picture, stretched to its size
};

struct Control {
    const char* name;
    Kind kind;
    const char* parent = nullptr;                  // container control; null for the window itself
    const char* text = "";                         // caption or initial text
    int left = 0, top = 0, width = 0, height = 0;  // twips, from the container's top left
    int tabIndex = -1;                             // -1: never takes the focus
    double points = 0;                             // font size; 0 for the kind's own
    bool centred = false;
    bool displayOnly = false;  // disabled: shown, never edited by the user
    int maxLength = 0;         // 0: no limit
    bool bordered = false;     // panels only
    QColor background{};       // invalid: the kind's own
    QPalette::ColorRole backgroundRole = QPalette::NoRole;  // a system colour instead
    bool hidden = false;                                    // not visible when loaded
    int index = -1;                                         // member of an indexed group
    std::vector<const char*> items{};
    // How a failure report names this field to the user; defaults to its name.
    const char* shownAs = nullptr;
    // A typed number: the keypad's decimal key gives the decimal comma here.
    bool takesNumber = false;
    // What a screen reader calls the field; buttons are named by their captions.
    const char* accessibleName = nullptr;
};

// What a text box holds when its design sets no limit of its own.
inline constexpr int kLongestFieldText = 32767;

// A control holding a text the calculations read or write: a field of the
// window, which a design file keeps.
constexpr bool IsField(const Control& c) {
    switch (c.kind) {
        case Kind::NumberBox:
        case Kind::MessageBox:
        case Kind::HiddenField:
        case Kind::ChoiceList:
        case Kind::AdviceLabel:
            return true;
        default:
            return false;
    }
}

// The longest text a field keeps in a design file.
constexpr int FieldLimit(const Control& c) {
    return c.maxLength > 0 ? c.maxLength : kLongestFieldText;
}

// Whether the control shows with its window when the window is loaded.
constexpr bool ShownWhenLoaded(const Control& c) {
    return c.kind != Kind::HiddenField && !c.hidden;
}

struct WindowDesign {
    const char* name;               // form1, form2, form3, FLeiame
    int insideWidth, insideHeight;  // twips, when not maximized
    bool maximized;
    bool centredOverMain;  // where a window that is not maximized opens
    // Kept in front of the main window, which takes no input meanwhile.
    bool modalOverMain = false;
    const char* panel;  // placed by the load action; null for none
    double leftDivisor, topDivisor;
    bool repaintAfterPlacing;
    const char* firstFocus;  // where the focus is when the window is first shown
    std::vector<Control> controls;
};

}  // namespace ui
