#include "ui/system/atomic_file.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

#include "ui/system/atomic_file_system.h"

namespace ui {

namespace fs = std::filesystem;

namespace atomic_file {

namespace {

struct Fault {
    WriteStep step;
    SystemError error;
};
std::optional<Fault> injected;

}  // namespace

bool Injected(WriteStep step, SystemError& error) {
    if (!injected || injected->step != step) return false;
    error = injected->error;
    return true;
}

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
    fs::directory_iterator entries(SystemForm(folder), error);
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

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace atomic_file

using namespace atomic_file;

std::optional<SystemError> WriteFileAtomically(const fs::path& path, std::string_view data) {
    const fs::path target = Resolved(path);
    // Refused before anything is written, whatever the system would say of it.
    if (NameLength(target.filename()) > LongestName(FolderOf(target))) return kNameTooLong;
    RemoveLeftTemporaries(FolderOf(target));
    return Write(target, data);
}

namespace {

constexpr const char* kLinkLoop =
    "o caminho passa por links simbólicos que apontam uns para os outros em ciclo.";

}  // namespace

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
        case Cause::LinkLoop:
            return kLinkLoop;
        case Cause::Other:
            break;
    }
    return "erro do sistema " + std::to_string(error) + ".";
}

std::string ReadFailureReason(std::error_code error) {
    // Compared as portable conditions: the code may be errno or Windows' own.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return "o arquivo não existe.";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "sem permissão para ler o arquivo.";
    if (error == std::errc::too_many_symbolic_link_levels) return kLinkLoop;
    if (error == std::errc::filename_too_long)
        return "o caminho é mais longo do que o sistema permite (no nome do arquivo, de uma "
               "pasta ou no todo).";
    return "não foi possível ler o arquivo (erro do sistema " + std::to_string(error.value()) +
           ").";
}

std::size_t NameLength(const fs::path& name) { return name.native().size(); }

std::wstring LongPathForm(std::wstring_view fullPath) {
    // Windows' file calls take a plain path of at most MAX_PATH (260) less
    // its closing null.
    constexpr std::size_t kLongestPlain = 259;
    std::wstring path(fullPath);
    if (path.size() <= kLongestPlain) return path;
    const auto separator = [&path](std::size_t i) { return path[i] == L'\\' || path[i] == L'/'; };
    const wchar_t first = path[0];
    std::wstring prefix;
    if (separator(0) && separator(1) && (path[2] == L'?' || path[2] == L'.') && separator(3)) {
        return path;  // already in a device form, which Windows takes as it is
    } else if (((first >= L'A' && first <= L'Z') || (first >= L'a' && first <= L'z')) &&
               path[1] == L':' && separator(2)) {
        prefix = L"\\\\?\\";
    } else if (separator(0) && separator(1) && !separator(2)) {
        prefix = L"\\\\?\\UNC\\";
        path.erase(0, 2);
    } else {
        return path;  // relative: only Windows knows to what
    }
    // In the long form "/" would be part of a name, not a separator.
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return prefix + path;
}

InjectedWriteFailure::InjectedWriteFailure(WriteStep step, SystemError error) {
    injected = Fault{step, error};
}

InjectedWriteFailure::~InjectedWriteFailure() { injected.reset(); }

}  // namespace ui
