// "RELATÓRIO" on the budget window: refresh the total, ask for the
// identification and where to save the memorial de cálculo, write it, tell
// the user where it went.
#pragma once

#include <QString>

#include "calc/report_name.h"
#include "ui/framework/window_manager.h"

namespace ui {

// The dialog's objectName and the name it proposes when no obra is given,
// for the tests too.
inline const QString kReportDialogName = QStringLiteral("ReportSaveDialog");
inline const QString kReportFileName =
    QString::fromUtf8(calc::kDefaultReportFileName.data(), calc::kDefaultReportFileName.size());

void SaveReport(WindowManager& windows, Form& budget);

}  // namespace ui
