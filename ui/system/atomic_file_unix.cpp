// The writer on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "ui/system/atomic_file_system.h"

namespace ui {

namespace fs = std::filesystem;

namespace atomic_file {

namespace {

constexpr SystemError kIsFolder = EISDIR;
constexpr SystemError kNameTaken = EEXIST;

}  // namespace

const SystemError kNameTooLong = ENAMETOOLONG;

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
        case ELOOP:
            return Cause::LinkLoop;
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

// The file a link names, followed as far as it goes, as QSaveFile does: the
// link stays a link and its target gets the new content.
fs::path Resolved(const fs::path& link) {
    fs::path path = link;
    std::error_code error;
    for (int depth = 0; depth < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++depth) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = path.parent_path() / target;  // an absolute target replaces the whole
    }
    return path;
}

fs::path SystemForm(const fs::path& path) { return path; }

std::optional<SystemError> Write(const fs::path& path, std::string_view data) {
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    // A link that loops is left a link: renaming over it would put a file in its place.
    if (!replacing && errno == ELOOP) return ELOOP;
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

}  // namespace atomic_file

std::size_t LongestName(const fs::path& folder) {
    constexpr std::size_t kCommon = 255;  // ext4, Btrfs, XFS, tmpfs, FAT's long names
    // A folder not yet there will be on the disk of the nearest one that is.
    fs::path existing = folder;
    std::error_code error;
    while (existing.has_relative_path() && !fs::is_directory(existing, error))
        existing = existing.parent_path();
    const long longest = ::pathconf(existing.empty() ? "." : existing.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : kCommon;
}

std::string_view NameLengthUnit() { return "bytes"; }

}  // namespace ui
