// The program's command line: `varnelo [PATH]`, PATH a design file to open.
// Qt's own options (-platform, -style…) are passed over, as is everything
// after the first path.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

namespace ui {

// The program's arguments as the system gave them, its name first; on
// Windows from the wide command line, so that any path comes through whole.
// On Linux a name may be any bytes, not only UTF-8: a byte that is no part
// of a UTF-8 character comes as the lone surrogate U+DC80…U+DCFF (0x80…0xFF),
// which no valid text holds, for SystemPath() to give back.
QStringList ProgramArguments(int argc, char* argv[]);

// The path the system's file calls take for `path`, with the bytes that
// ProgramArguments() carried as surrogates back as they were.
std::filesystem::path SystemPath(const QString& path);

// `path` made absolute against the working folder and cleaned, keeping
// every byte SystemPath() gives back: QFileInfo makes those of a relative
// name that is no UTF-8 into U+FFFD, another file.
QString AbsolutePath(const QString& path);

// The design file among `arguments` (the program's name first), or empty.
QString DesignToOpen(const QStringList& arguments);

}  // namespace ui
