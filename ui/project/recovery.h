// Nothing typed is lost to a crash or a power cut. While the design differs
// from its file, a copy of it is kept in the settings folder, beside a lock
// (QLockFile) that tells a live run from a dead one: written whole, a little
// after each change and never while a click is handled, and removed when the
// program ends other than by dying. At the next start, a copy whose run died
// is offered back.
#pragma once

#include <QString>

#include "ui/framework/window_manager.h"

namespace ui {

// The question's objectName, for the tests.
inline const QString kRecoveryName = QStringLiteral("Recovery");
// What says that a copy could not be read, and was left where it is.
inline const QString kRecoveryNotReadName = QStringLiteral("RecoveryNotRead");

// Offers back, over the main window, what a run that died left behind, then
// keeps this run's copy until the program ends. Without a settings folder
// nothing is offered or written.
void StartRecovery(WindowManager& windows);

}  // namespace ui
