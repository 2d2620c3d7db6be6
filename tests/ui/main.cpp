#include <gtest/gtest.h>

#include <QApplication>

#include "ui/window_manager.h"

int main(int argc, char* argv[]) {
    // Real widgets on Qt's offscreen platform: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::ConfigureApplication();
    return RUN_ALL_TESTS();
}
