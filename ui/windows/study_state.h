// The study window's part of the design: its texts and the row it applied
// live in the design's document, so that they are saved, opened, carried by
// the recovery copy and counted as changes like every other window's texts.
#pragma once

#include "calc/study/study.h"
#include "ui/framework/window_manager.h"

namespace ui {

// Once, when the study window loads: the texts a design opened since kept
// replace the ones it opens with, and every change reaches the document
// from then on. Opening another design unloads the window, results and all.
void KeepStudyWithDesign(Form& study, WindowManager& windows);

// After APLICAR has typed `texts` into the windows.
void RememberAppliedRow(WindowManager& windows, const calc::StudyApplyTexts& texts);

}  // namespace ui
