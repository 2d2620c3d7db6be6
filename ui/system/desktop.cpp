/*
 * Sets the desktop entry id and Qt's default locale to Brazilian Portuguese.
 */
#include "ui/system/desktop.h"

#include <QGuiApplication>
#include <QLocale>

namespace ui {

void PresentToDesktop() {
    QGuiApplication::setDesktopFileName(kDesktopId);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

}  // namespace ui
