#include <QApplication>
#include <QTimer>

#include "ui/command_line.h"
#include "ui/project_command.h"
#include "ui/window_manager.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

int main(int argc, char* argv[]) {
    // The program's one argument is a design file to open.
    const QString design = ui::DesignToOpen(ui::ProgramArguments(argc, argv));
    // Qt's own options (-platform, -reverse, -stylesheet…) are not honoured.
    // QApplication keeps a reference to the count, so both live as long as
    // it does.
    char name[] = "varnelo";
    char* programOnly[] = {argc > 0 && argv[0] ? argv[0] : name, nullptr};
    int count = 1;
#ifdef Q_OS_WIN
    // Text drawn by Qt's own FreeType, as on Linux and as the tests measure
    // it, rather than by GDI, whose small sizes without font smoothing drop
    // the one-pixel stem of a capital I ("LE AME"). The environment still
    // chooses another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication app(count, programOnly);
#ifdef Q_OS_WIN
    // Held while the program runs, in every session, so that the installer
    // and the uninstaller can refuse to replace or remove it under a user's
    // feet. The system releases it when the process ends, however it ends.
    CreateMutexW(nullptr, FALSE, L"Global\\VARNELO-em-execucao");
#endif
    ui::ConfigureApplication();
    ui::WindowManager windows;
    windows.Start();
    // Once the program runs, over the main window.
    if (!design.isEmpty()) {
        QTimer::singleShot(0, &windows, [&windows, &design] {
            ui::OpenProjectFile(windows, windows.Load(calc::Window::Main), design);
        });
    }
    return QApplication::exec();
}
