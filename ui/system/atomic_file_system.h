// The writer's side that speaks to the system, one file per platform
// (atomic_file_unix.cpp, atomic_file_win.cpp), and what those files share
// with the rest of the writer (atomic_file.cpp).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "ui/system/atomic_file.h"

namespace ui::atomic_file {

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
    LinkLoop,
    Other
};

// Per platform.
Cause CauseOf(SystemError error);
extern const SystemError kNameTooLong;
// The file that writing to `path` changes.
std::filesystem::path Resolved(const std::filesystem::path& path);
// `path` as the system's file calls take it whatever its length.
std::filesystem::path SystemForm(const std::filesystem::path& path);
// Writes through a temporary file in the target's folder, then renames it
// over the target; on failure removes the temporary file.
std::optional<SystemError> Write(const std::filesystem::path& path, std::string_view data);

// Shared.
inline constexpr int kAttempts = 100;  // temporary names taken before giving up
// True, with the error, when a test has made `step` fail.
bool Injected(WriteStep step, SystemError& error);
std::filesystem::path TemporaryName();
std::filesystem::path FolderOf(const std::filesystem::path& path);

}  // namespace ui::atomic_file
