/*
 * Reads at most a limit of bytes from a file opened without blocking, so a device with nothing
 * ready fails at once with a Portuguese message instead of freezing the caller.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "ui/system/atomic_file.h"
#include "ui/system/file_read.h"

namespace ui {

std::variant<QByteArray, std::string> ReadWithoutWaiting(const std::filesystem::path& path,
                                                         qint64 limit) {
    // Non-blocking: neither the opening of a device nor a read waits.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return ReadFailureReason(std::error_code(errno, std::generic_category()));
    // Sized to the limit up front, then cut to what was read.
    QByteArray bytes(limit, Qt::Uninitialized);
    qint64 done = 0;
    int error = 0;
    while (done < limit) {
        const ssize_t read = ::read(file, bytes.data() + done, static_cast<size_t>(limit - done));
        if (read > 0) {
            done += read;
        } else if (read == 0) {
            // End of file: a file shorter than the limit stops here.
            break;
        } else if (errno != EINTR) {
            // EINTR retries the read; any other error ends the loop.
            error = errno;
            break;
        }
    }
    ::close(file);
    // Nothing was ready on a file that had not ended.
    if (error == EAGAIN || error == EWOULDBLOCK) {
        return std::string(
            "o arquivo não termina de ser lido: é um arquivo especial do sistema, que espera por "
            "dados que talvez nunca venham.");
    }
    if (error) return ReadFailureReason(std::error_code(error, std::generic_category()));
    bytes.resize(done);
    return bytes;
}

}  // namespace ui
