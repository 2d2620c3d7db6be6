// Reading a whole small file without ever waiting on it: a file the system
// shows as a regular one may be a device whose reading blocks until
// something happens (/proc/kmsg), and the windows must not freeze on it.
#pragma once

#include <QByteArray>
#include <filesystem>
#include <string>
#include <variant>

namespace ui {

// At most `limit` bytes of the file at `path`, or the reason, in
// Portuguese, it could not be read. A file that has nothing ready to read
// while it has not ended is refused at once rather than waited on.
std::variant<QByteArray, std::string> ReadWithoutWaiting(const std::filesystem::path& path,
                                                         qint64 limit);

}  // namespace ui
