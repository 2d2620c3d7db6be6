#include "ui/atomic_file.h"

#include <algorithm>
#include <random>

#include "ui/atomic_file_system.h"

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
fs::path TemporaryName() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".varnelo-";
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (int i = 0; i < 6; ++i) name.push_back(kLetters[pick(random)]);
    return name + ".tmp";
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
