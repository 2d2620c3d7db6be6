// The windows of the program, each defined in its own file.
#pragma once

#include "ui/framework/window_manager.h"

namespace ui {

const WindowDefinition& MainWindow();    // form1
const WindowDefinition& MeshWindow();    // form2
const WindowDefinition& BudgetWindow();  // form3
const WindowDefinition& ReadmeWindow();  // FLeiame
const WindowDefinition& StudyWindow();   // form4

// Connects a button of the form to a handler.
void OnClick(Form& form, const char* button, std::function<void()> handler);

}  // namespace ui
