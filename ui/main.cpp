#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <functional>
#include <utility>

#include "ui/framework/window_manager.h"
#include "ui/project/project_command.h"
#include "ui/project/recovery.h"
#include "ui/system/command_line.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Runs `steps` once the window has been painted for the first time: what
// can wait never delays the first picture.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& window, std::function<void()> steps)
        : QObject(&window), steps_(std::move(steps)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: runs once this paint has been flushed.
            QTimer::singleShot(0, watched, std::move(steps_));
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> steps_;
};

}  // namespace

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
    // What a run that died left is offered before a design given is opened
    // over it.
    new AfterFirstPaint(windows.Load(calc::Window::Main), [&windows, &design] {
        ui::StartRecovery(windows);
        if (!design.isEmpty())
            ui::OpenProjectFile(windows, windows.Load(calc::Window::Main), design);
    });
    return QApplication::exec();
}
