// form4, the alternatives study: what the other windows and the design
// file need of it.
#pragma once

#include <string>

#include "calc/study/study_inputs.h"
#include "ui/framework/window_manager.h"

namespace ui {

// Opens the study from the main, mesh and budget windows, also while a text
// box or a list has the focus: a function key, which no text box or list
// takes on X11 or Windows, where letters with Ctrl or Ctrl+Shift are a text
// box's own (Ctrl+E end of line, Ctrl+Shift+A deselect on X11).
inline constexpr Qt::Key kStudyKey = Qt::Key_F8;
inline const char* const kStudyKeyName = "F8";

// Makes `kStudyKey` open the study from the calculation windows; once, with
// the main window, which it lives as long as.
void AddStudyShortcut(Form& main, WindowManager& windows);

// Shows the study in front; VOLTAR and Esc go back to `from`.
void OpenStudy(WindowManager& windows, calc::Window from);

// Shows `text` in ATUAL, whole: "R$" never apart from its number, the face
// smaller where the lines would not fit.
void ShowStudyLine(Form& study, const std::string& text);

// The texts of the study's boxes and check boxes ("1" or "0"), by their
// names; a window not loaded holds its initial texts.
calc::StudyTexts StudyWindowTexts(const Form& study);
void SetStudyWindowTexts(Form& study, const calc::StudyTexts& texts);

}  // namespace ui
