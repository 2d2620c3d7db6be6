// Saving a file whole or not at all, with a reason for a failure that a
// Portuguese-speaking user can act on. QSaveFile names only a coarse error
// with a system text in the system's language, and its temporary file's name
// grows with the target's, so a name near the file system's limit could be
// created once and never replaced.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace ui {

// A system error code: errno, or GetLastError() on Windows; or the writer's
// own kNotARegularFile.
using SystemError = int;

// The target exists and is neither a file nor a folder (a device, a pipe):
// replacing it would be no save at all.
inline constexpr SystemError kNotARegularFile = -1;

// Writes `data` to `path`: into a temporary file with a short name in the
// target's folder, flushed to the disk, then renamed over the target. An
// existing file is replaced only by a complete one and keeps its permissions;
// a symbolic link is written through to the file it names. On failure
// nothing is left behind and the system's error is returned. The writer's
// own temporary files in that folder that are over ten minutes old, left by
// a save that was killed, are removed first.
std::optional<SystemError> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view data);

// The reason a user reads for a failed save: the cause in Portuguese, or the
// error's number; never a system text.
std::string SaveFailureReason(SystemError error);
// The same for a file that could not be opened to be read.
std::string ReadFailureReason(std::error_code error);

// The longest name of a file or folder inside `folder` (or, while it is not
// there, inside the nearest folder above it that is), and a name's length,
// in the units its file system counts: bytes on Linux, UTF-16 units on
// Windows; and those units as a message names them.
std::size_t LongestName(const std::filesystem::path& folder);
std::size_t NameLength(const std::filesystem::path& name);
std::string_view NameLengthUnit();

// `fullPath` as Windows' file calls take it whatever its length: from 260
// characters on (MAX_PATH with its closing null) a drive or network path in
// its long form, `\\?\C:\…` or `\\?\UNC\server\share\…`, which those calls take
// up to 32,767 characters; anything shorter, relative or already in a device
// form as it is. `fullPath` is full as GetFullPathNameW makes it, with no
// "." or ".." left.
std::wstring LongPathForm(std::wstring_view fullPath);

// The steps of a write, for the tests that make one of them fail.
enum class WriteStep { Create, Write, Flush, Replace };

// While it lives, WriteFileAtomically fails at `step` with `error` as if the
// system had said so: a full or read-only disk, or a permission that a test
// running as root always has.
class InjectedWriteFailure {
  public:
    InjectedWriteFailure(WriteStep step, SystemError error);
    ~InjectedWriteFailure();
    InjectedWriteFailure(const InjectedWriteFailure&) = delete;
    InjectedWriteFailure& operator=(const InjectedWriteFailure&) = delete;
};

}  // namespace ui
