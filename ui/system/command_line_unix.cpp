#include <QFile>

#include "ui/system/command_line.h"

namespace ui {

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    return arguments;
}

}  // namespace ui
