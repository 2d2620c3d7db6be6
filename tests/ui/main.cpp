#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/window_manager.h"

int main(int argc, char* argv[]) {
    // Real widgets on Qt's offscreen platform: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings go to a scratch folder, never the user's own.
    QTemporaryDir settings;
    if (!settings.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("APPDATA", QFile::encodeName(settings.path()));
    // Qt's own settings (its file dialog's state) go there too, for the whole
    // run: Qt would fix their place at first use, wherever a test had moved
    // the configuration folder for itself by then.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::ConfigureApplication();
    return RUN_ALL_TESTS();
}
