#include <QDir>
#include <QFile>
#include <algorithm>
#include <system_error>

#include "ui/system/command_line.h"

namespace ui {

namespace {

constexpr char16_t kEscapedByte = 0xDC00;

// Whether `bytes` is UTF-8 that Qt decodes and encodes back unchanged.
bool Whole(const QByteArray& bytes) { return QFile::encodeName(QFile::decodeName(bytes)) == bytes; }

QString Decoded(const QByteArray& bytes) {
    if (Whole(bytes)) return QFile::decodeName(bytes);
    QString decoded;
    for (qsizetype at = 0; at < bytes.size();) {
        // The shortest whole character here: ASCII is one byte, and no
        // UTF-8 character is longer than four.
        const qsizetype longest = std::min<qsizetype>(4, bytes.size() - at);
        qsizetype length = 1;
        while (length <= longest && !Whole(bytes.sliced(at, length))) ++length;
        if (length > longest) {
            decoded += QChar(kEscapedByte + static_cast<uchar>(bytes[at++]));
        } else {
            decoded += QFile::decodeName(bytes.sliced(at, length));
            at += length;
        }
    }
    return decoded;
}

}  // namespace

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << Decoded(QByteArray(argv[i]));
    return arguments;
}

std::filesystem::path SystemPath(const QString& path) {
    std::string bytes;
    for (qsizetype at = 0; at < path.size();) {
        qsizetype end = at;
        // The second half of a pair is a character's, not a byte's.
        const auto escaped = [&path](qsizetype i) {
            const char16_t c = path[i].unicode();
            return c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF &&
                   !(i > 0 && path[i - 1].isHighSurrogate());
        };
        while (end < path.size() && !escaped(end)) ++end;
        bytes += QFile::encodeName(path.sliced(at, end - at)).toStdString();
        if (end < path.size()) bytes += static_cast<char>(path[end].unicode() - kEscapedByte);
        at = end + 1;
    }
    return std::filesystem::path(bytes);
}

QString AbsolutePath(const QString& path) {
    if (QDir::isAbsolutePath(path)) return QDir::cleanPath(path);
    // The working folder's own bytes, whatever they are.
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).native();
    return QDir::cleanPath(Decoded(QByteArray::fromStdString(folder)) + u'/' + path);
}

}  // namespace ui
