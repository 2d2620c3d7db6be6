#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "ui/framework/window_manager.h"

int main(int argc, char* argv[]) {
    // Real widgets on Qt's offscreen platform: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program keeps (its settings, Qt's dialog state among them)
    // goes to a scratch folder, never the user's own.
    QTemporaryDir configuration;
    if (!configuration.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    qputenv("APPDATA", QFile::encodeName(configuration.path()));
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::ConfigureApplication();
    return RUN_ALL_TESTS();
}
