// How the program presents itself to the desktop, whatever the system's
// language.
#pragma once

#include <QString>

namespace ui {

// The desktop entry's name without ".desktop"; the AppStream id too.
inline const QString kDesktopId = QStringLiteral("br.com.varnelo.pisos");

// Ties the windows to the desktop entry, and makes Qt's own texts (the file
// dialogs' dates, sizes and kinds) Brazilian Portuguese, as its translation
// is. Field text never goes through QLocale: its rules are its own.
void PresentToDesktop();

}  // namespace ui
