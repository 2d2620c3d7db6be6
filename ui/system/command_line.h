// The program's command line: `varnelo [PATH]`, PATH a design file to open.
// Qt's own options (-platform, -style…) are passed over, as is everything
// after the first path.
#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The program's arguments as the system gave them, its name first; on
// Windows from the wide command line, so that any path comes through whole.
QStringList ProgramArguments(int argc, char* argv[]);

// The design file among `arguments` (the program's name first), or empty.
QString DesignToOpen(const QStringList& arguments);

}  // namespace ui
