#include <QApplication>

#include "ui/window_manager.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::ConfigureApplication();
    ui::WindowManager windows;
    windows.Start();
    return QApplication::exec();
}
