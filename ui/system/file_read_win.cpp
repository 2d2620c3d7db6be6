#include <cerrno>
#include <fstream>
#include <system_error>

#include "ui/system/atomic_file.h"
#include "ui/system/file_read.h"

namespace ui {

// Windows has no file that shows as a regular one and blocks its reader.
std::variant<QByteArray, std::string> ReadWithoutWaiting(const std::filesystem::path& path,
                                                         qint64 limit) {
    std::ifstream stream(path, std::ios::binary);
    // The stream opens with the system's own call, whose errno is left.
    if (!stream) return ReadFailureReason(std::error_code(errno, std::generic_category()));
    QByteArray bytes(limit, Qt::Uninitialized);
    stream.read(bytes.data(), bytes.size());
    if (stream.bad()) return std::string("não foi possível ler o arquivo.");
    bytes.resize(stream.gcount());
    return bytes;
}

}  // namespace ui
