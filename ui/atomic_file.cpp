#include "ui/atomic_file.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <system_error>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace ui {

namespace fs = std::filesystem;

namespace {

struct Fault {
    WriteStep step;
    SystemError error;
};
std::optional<Fault> injected;

// True, with the error, when a test has made `step` fail.
bool Injected(WriteStep step, SystemError& error) {
    if (!injected || injected->step != step) return false;
    error = injected->error;
    return true;
}

enum class Cause {
    MissingFolder,
    NoPermission,
    ReadOnlyDisk,
    DiskFull,
    NameTooLong,
    IsFolder,
    InvalidName,
    InUse,
    NotARegularFile,
    Other
};

#ifdef _WIN32
// Windows' codes that MinGW's headers lack.
constexpr DWORD kDirectoryNotSupported = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED
constexpr DWORD kDiskQuotaExceeded = 1295;     // ERROR_DISK_QUOTA_EXCEEDED
constexpr SystemError kIsFolder = kDirectoryNotSupported;
constexpr SystemError kNameTaken = ERROR_FILE_EXISTS;
constexpr SystemError kNameTooLong = ERROR_FILENAME_EXCED_RANGE;

Cause CauseOf(SystemError error) {
    if (error == kNotARegularFile) return Cause::NotARegularFile;
    switch (static_cast<DWORD>(error)) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return Cause::MissingFolder;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return Cause::NoPermission;
        case ERROR_WRITE_PROTECT:
            return Cause::ReadOnlyDisk;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
        case kDiskQuotaExceeded:
            return Cause::DiskFull;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return Cause::NameTooLong;
        case kDirectoryNotSupported:
            return Cause::IsFolder;
        case ERROR_INVALID_NAME:
            return Cause::InvalidName;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return Cause::InUse;
        default:
            return Cause::Other;
    }
}
#else
constexpr SystemError kIsFolder = EISDIR;
constexpr SystemError kNameTaken = EEXIST;
constexpr SystemError kNameTooLong = ENAMETOOLONG;

Cause CauseOf(SystemError error) {
    switch (error) {
        case kNotARegularFile:
            return Cause::NotARegularFile;
        case ENOENT:
        case ENOTDIR:
            return Cause::MissingFolder;
        case EACCES:
        case EPERM:
            return Cause::NoPermission;
        case EROFS:
            return Cause::ReadOnlyDisk;
        case ENOSPC:
        case EDQUOT:
            return Cause::DiskFull;
        case ENAMETOOLONG:
            return Cause::NameTooLong;
        case EISDIR:
            return Cause::IsFolder;
        // What a FAT or NTFS disk says of a name with characters it does not take.
        case EINVAL:
        case EILSEQ:
            return Cause::InvalidName;
        default:
            return Cause::Other;
    }
}
#endif

// Short whatever the target's length, so that a name the file system can
// create can also be replaced; hidden, should the program be killed mid-write.
constexpr std::string_view kTemporaryPrefix = ".varnelo-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryRandom = 6;

fs::path TemporaryName() {
    static std::mt19937_64 random{std::random_device{}()};
    std::string name(kTemporaryPrefix);
    std::uniform_int_distribution<std::size_t> pick(0, kTemporaryLetters.size() - 1);
    for (std::size_t i = 0; i < kTemporaryRandom; ++i)
        name.push_back(kTemporaryLetters[pick(random)]);
    return name + std::string(kTemporarySuffix);
}

// Compared unit by unit in the system's own form, which any name has, where
// a conversion could fail.
bool IsTemporaryName(const fs::path& name) {
    const fs::path::string_type& text = name.native();
    const std::size_t random = kTemporaryPrefix.size();
    const std::size_t suffix = random + kTemporaryRandom;
    if (text.size() != suffix + kTemporarySuffix.size()) return false;
    const auto is = [&text](std::size_t at, char c) {
        return text[at] == static_cast<fs::path::value_type>(c);
    };
    for (std::size_t i = 0; i < kTemporaryPrefix.size(); ++i)
        if (!is(i, kTemporaryPrefix[i])) return false;
    for (std::size_t i = 0; i < kTemporarySuffix.size(); ++i)
        if (!is(suffix + i, kTemporarySuffix[i])) return false;
    for (std::size_t i = random; i < suffix; ++i)
        if (std::none_of(kTemporaryLetters.begin(), kTemporaryLetters.end(),
                         [&](char c) { return is(i, c); }))
            return false;
    return true;
}

// A save killed half-way leaves its temporary file behind; one this old is
// no other save's still in progress. Only regular files named as the writer
// names them are removed, never a link or a folder.
void RemoveLeftTemporaries(const fs::path& folder) {
    constexpr auto kAbandoned = std::chrono::minutes(10);
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        std::error_code ignored;
        if (!IsTemporaryName(entry.path().filename()) || !entry.is_regular_file(ignored) ||
            entry.is_symlink(ignored))
            continue;
        const auto written = entry.last_write_time(ignored);
        if (!ignored && fs::file_time_type::clock::now() - written > kAbandoned)
            fs::remove(entry.path(), ignored);
    }
}

// The file a link names, followed as far as it goes, as QSaveFile does: the
// link stays a link and its target gets the new content.
fs::path Resolved(fs::path path) {
    std::error_code error;
    for (int depth = 0; depth < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++depth) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = path.parent_path() / target;  // an absolute target replaces the whole
    }
    return path;
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

constexpr int kAttempts = 100;  // temporary names taken before giving up

#ifdef _WIN32

std::optional<SystemError> Write(const fs::path& path, std::string_view data) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return kIsFolder;
    SystemError error = 0;
    fs::path temporary;
    if (Injected(WriteStep::Create, error)) return error;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = FolderOf(path) / TemporaryName();
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD code = GetLastError();
        if (file == INVALID_HANDLE_VALUE && code != ERROR_FILE_EXISTS &&
            code != ERROR_ALREADY_EXISTS)
            return static_cast<SystemError>(code);
    }
    if (file == INVALID_HANDLE_VALUE) return kNameTaken;
    const auto failed = [] { return static_cast<SystemError>(GetLastError()); };
    if (!Injected(WriteStep::Write, error)) {
        for (std::size_t done = 0; done < data.size() && !error;) {
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
            DWORD written = 0;
            if (!WriteFile(file, data.data() + done, chunk, &written, nullptr)) error = failed();
            done += written;
        }
    }
    if (!error && !Injected(WriteStep::Flush, error) && !FlushFileBuffers(file)) error = failed();
    if (!CloseHandle(file) && !error) error = failed();
    if (!error && !Injected(WriteStep::Replace, error) &&
        !MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = failed();
        // Windows says "access denied" of a file another program holds open
        // (a PDF reader, say): tell that case apart.
        if (error == ERROR_ACCESS_DENIED) {
            const HANDLE probe =
                CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (probe != INVALID_HANDLE_VALUE) {
                CloseHandle(probe);
            } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
                error = ERROR_SHARING_VIOLATION;
            }
        }
    }
    if (!error) return std::nullopt;
    DeleteFileW(temporary.c_str());
    return error;
}

#else

std::optional<SystemError> Write(const fs::path& path, std::string_view data) {
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) return kIsFolder;
    if (replacing && !S_ISREG(existing.st_mode)) return kNotARegularFile;
    SystemError error = 0;
    fs::path temporary;
    if (Injected(WriteStep::Create, error)) return error;
    int file = -1;
    for (int attempt = 0; attempt < kAttempts && file < 0; ++attempt) {
        temporary = FolderOf(path) / TemporaryName();
        // A new file gets what the umask allows, as any program's.
        file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST) return errno;
    }
    if (file < 0) return kNameTaken;
    // Best effort, as QSaveFile: a disk without permissions (FAT) refuses it.
    if (replacing) (void)::fchmod(file, existing.st_mode & 07777);
    if (!Injected(WriteStep::Write, error)) {
        for (std::size_t done = 0; done < data.size() && !error;) {
            const ssize_t written = ::write(file, data.data() + done, data.size() - done);
            if (written >= 0) {
                done += static_cast<std::size_t>(written);
            } else if (errno != EINTR) {
                error = errno;
            }
        }
    }
    // A file system that cannot sync (EINVAL) has nothing to flush.
    if (!error && !Injected(WriteStep::Flush, error) && ::fsync(file) != 0 && errno != EINVAL)
        error = errno;
    // Linux closes the descriptor even when interrupted; a delayed write error shows here.
    if (::close(file) != 0 && !error && errno != EINTR) error = errno;
    if (!error && !Injected(WriteStep::Replace, error) &&
        ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

#endif

}  // namespace

std::optional<SystemError> WriteFileAtomically(const fs::path& path, std::string_view data) {
    const fs::path target = Resolved(path);
    // Refused before anything is written, whatever the system would say of it.
    if (NameLength(target.filename()) > LongestName(FolderOf(target))) return kNameTooLong;
    RemoveLeftTemporaries(FolderOf(target));
    return Write(target, data);
}

std::string SaveFailureReason(SystemError error) {
    switch (CauseOf(error)) {
        case Cause::MissingFolder:
            return "a pasta indicada não existe.";
        case Cause::NoPermission:
            return "sem permissão para gravar nesse local.";
        case Cause::ReadOnlyDisk:
            return "o disco só permite leitura.";
        case Cause::DiskFull:
            return "o disco está cheio (sem espaço ou sem entradas livres).";
        case Cause::NameTooLong:
            return "o nome é longo demais para o sistema de arquivos; use um nome mais curto.";
        case Cause::IsFolder:
            return "o caminho indicado é uma pasta, não um arquivo.";
        case Cause::InvalidName:
            return "o nome tem caracteres que esse disco não aceita.";
        case Cause::InUse:
            return "o arquivo está aberto em outro programa; feche-o e tente de novo.";
        case Cause::NotARegularFile:
            return "o caminho indicado não é um arquivo comum.";
        case Cause::Other:
            break;
    }
    return "erro do sistema " + std::to_string(error) + ".";
}

std::size_t LongestName([[maybe_unused]] const fs::path& folder) {
    constexpr std::size_t kCommon = 255;  // ext4, Btrfs, XFS, tmpfs, NTFS, FAT's long names
#ifdef _WIN32
    return kCommon;
#else
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : kCommon;
#endif
}

std::size_t NameLength(const fs::path& name) { return name.native().size(); }

InjectedWriteFailure::InjectedWriteFailure(WriteStep step, SystemError error) {
    injected = Fault{step, error};
}

InjectedWriteFailure::~InjectedWriteFailure() { injected.reset(); }

}  // namespace ui
