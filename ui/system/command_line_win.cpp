#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// Needs windows.h first.
#include <shellapi.h>

#include <QFileInfo>

#include "ui/system/command_line.h"

namespace ui {

// argv holds the arguments in the system's code page, which cannot hold
// every name a path may have.
QStringList ProgramArguments(int, char*[]) {
    QStringList arguments;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
    return arguments;
}

std::filesystem::path SystemPath(const QString& path) {
    return std::filesystem::path(path.toStdWString());
}

QString AbsolutePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace ui
