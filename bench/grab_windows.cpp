// Saves a picture of every window as the program first shows it, so that a
// change made for speed can be checked pixel for pixel against the look
// before it: grab_windows <output folder> <folder holding cad.htm>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

#include "ui/framework/window_manager.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_windows <output folder> <help page folder>\n");
        return 2;
    }
    ui::ConfigureApplication();
    // A steady text cursor: a blink must not tell two grabs apart.
    QApplication::setCursorFlashTime(0);
    ui::WindowManager windows;
    windows.SetProgramFolder(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (calc::Window id :
         {calc::Window::Main, calc::Window::Mesh, calc::Window::Budget, calc::Window::Readme}) {
        windows.Open(id);
        // Long enough for the help page's layout to settle its scroll bar.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QImage picture = windows.Find(id)->grab().toImage();
        const QString file = out.filePath(QString::fromUtf8(calc::WindowName(id)) + ".png");
        if (!picture.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
