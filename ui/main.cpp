#include <QApplication>

#include "ui/window_manager.h"

int main(int argc, char* argv[]) {
    // The program has no command line: Qt's own options (-platform, -reverse,
    // -stylesheet…) are not honoured. QApplication keeps a reference to the
    // count, so both live as long as it does.
    char name[] = "varnelo";
    char* programOnly[] = {argc > 0 && argv[0] ? argv[0] : name, nullptr};
    int count = 1;
    QApplication app(count, programOnly);
    ui::ConfigureApplication();
    ui::WindowManager windows;
    windows.Start();
    return QApplication::exec();
}
