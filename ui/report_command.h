// "RELATÓRIO" on the budget window: refresh the total, ask where to save the
// memorial de cálculo, write it, tell the user where it went.
#pragma once

#include <QString>

#include "ui/window_manager.h"

namespace ui {

// The dialog's objectName and the name it proposes, for the tests too.
inline const QString kReportDialogName = QStringLiteral("ReportSaveDialog");
inline const QString kReportFileName = QStringLiteral("memorial-de-calculo.pdf");

void SaveReport(WindowManager& windows, Form& budget);

}  // namespace ui
