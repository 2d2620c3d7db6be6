// The writer on Windows.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "ui/system/atomic_file_system.h"

namespace ui {

namespace fs = std::filesystem;

namespace atomic_file {

namespace {

// Windows' codes that MinGW's headers lack.
constexpr DWORD kDirectoryNotSupported = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED
constexpr DWORD kDiskQuotaExceeded = 1295;     // ERROR_DISK_QUOTA_EXCEEDED
constexpr DWORD kCantResolveFilename = 1921;   // ERROR_CANT_RESOLVE_FILENAME: links in a loop
constexpr SystemError kIsFolder = kDirectoryNotSupported;
constexpr SystemError kNameTaken = ERROR_FILE_EXISTS;
// The longest path Windows' file calls take, in the long form.
constexpr std::size_t kLongestPath = 32767;

// `path` as Windows' file calls take it: full, and in the long form when the
// plain one would be refused as too long. 0, or the error that keeps it from
// any form.
SystemError SystemPath(const fs::path& path, std::wstring& form) {
    const std::wstring& given = path.native();
    std::wstring full(std::max<std::size_t>(given.size() + 1, MAX_PATH), L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return static_cast<SystemError>(GetLastError());
        const bool fits = length < full.size();  // else the size it needs, with the null
        full.resize(length);
        if (fits) break;
    }
    form = LongPathForm(full);
    return form.size() < kLongestPath ? 0 : static_cast<SystemError>(ERROR_FILENAME_EXCED_RANGE);
}

}  // namespace

const SystemError kNameTooLong = ERROR_FILENAME_EXCED_RANGE;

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
        case kCantResolveFilename:
            return Cause::LinkLoop;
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

// Not followed: the standard library reads no Windows link, and a link saved
// over is replaced by the file.
fs::path Resolved(const fs::path& path) { return path; }

fs::path SystemForm(const fs::path& path) {
    std::wstring form;
    return SystemPath(path, form) == 0 ? fs::path(form) : path;
}

std::optional<SystemError> Write(const fs::path& path, std::string_view data) {
    std::wstring target;
    if (const SystemError error = SystemPath(path, target)) return error;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return kIsFolder;
    SystemError error = 0;
    std::wstring temporary;
    if (Injected(WriteStep::Create, error)) return error;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
        if (const SystemError refused = SystemPath(FolderOf(path) / TemporaryName(), temporary))
            return refused;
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
        !MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = failed();
        // Windows says "access denied" of a file another program holds open
        // (a PDF reader, say): tell that case apart.
        if (error == ERROR_ACCESS_DENIED) {
            const HANDLE probe =
                CreateFileW(target.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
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

}  // namespace atomic_file

std::size_t LongestName(const fs::path&) {
    return 255;  // NTFS, exFAT, FAT's long names, ReFS
}

std::string_view NameLengthUnit() { return "caracteres"; }

}  // namespace ui
