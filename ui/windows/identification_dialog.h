// "Identificação do memorial": the obra, the client, the place and who signs,
// asked by "RELATÓRIO" before the save dialog, pre-filled with what was given
// before so that it is typed once.
#pragma once

#include <QString>
#include <optional>

#include "calc/report.h"

class QWidget;

namespace ui {

// The dialog's objectName, for the tests.
inline const QString kIdentificationDialogName = QStringLiteral("IdentificationDialog");

// What the boxes held at "Continuar" (or Enter), or nothing at "Cancelar",
// Esc or the close box.
std::optional<calc::Identification> AskIdentification(QWidget& parent,
                                                      const calc::Identification& given);

}  // namespace ui
