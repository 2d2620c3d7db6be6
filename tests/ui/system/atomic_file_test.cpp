// The memorial's writer: whole or nothing at the file system's limits, and
// every failure as a Portuguese reason with nothing left behind.
#include "ui/system/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>

#include <cerrno>
#endif
#ifdef Q_OS_LINUX
#include <sys/mount.h>

#include <clocale>
#include <cstring>
#endif

namespace {

namespace fs = std::filesystem;

using ui::SaveFailureReason;
using ui::WriteFileAtomically;
using ui::WriteStep;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(scratch_.isValid()); }

    fs::path folder() const { return fs::path(scratch_.path().toStdU16String()); }

    static std::set<std::string> Entries(const fs::path& folder) {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    static std::string Content(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    static void Put(const fs::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }

    QTemporaryDir scratch_;
};

TEST_F(AtomicFileTest, CreatesAndReplacesWhole) {
    const fs::path path = folder() / "memorial.pdf";
    EXPECT_FALSE(WriteFileAtomically(path, "primeiro"));
    EXPECT_EQ(Content(path), "primeiro");
    const std::string large(3 << 20, 'x');  // more than one write call may take
    EXPECT_FALSE(WriteFileAtomically(path, large));
    EXPECT_EQ(Content(path), large);
    EXPECT_EQ(Entries(folder()), std::set<std::string>{"memorial.pdf"});
}

// A save killed half-way leaves its temporary file; the next save into that
// folder removes such files once they are over ten minutes old, and nothing
// else: not a younger one (a save may still be writing it), not a name the
// writer does not make, not a folder or a link, not in another folder.
TEST_F(AtomicFileTest, TemporaryFilesOfKilledSavesAreRemovedAfterTenMinutes) {
    using std::chrono::minutes;
    enum Kind { File, Folder, Link };
    const struct {
        std::string name;
        Kind kind;
        minutes age;
        bool removed;
    } cases[] = {
        {".varnelo-abc123.tmp", File, minutes(11), true},
        {".varnelo-0z9y8x.tmp", File, minutes(600), true},
        {".varnelo-def456.tmp", File, minutes(9), false},
        {".varnelo-QRS123.tmp", File, minutes(60), false},  // no twin: Windows ignores case
        {".varnelo-abc1234.tmp", File, minutes(60), false},
        {".varnelo-abc12.tmp", File, minutes(60), false},
        {"varnelo-abc123.tmp", File, minutes(60), false},
        {".varnelo-abc123.tmp.pdf", File, minutes(60), false},
        {".varnelo-ghi789.tmp", Folder, minutes(60), false},
#ifdef Q_OS_LINUX
        {".varnelo-jkl012.tmp", Link, minutes(60), false},
#endif
    };
    const auto now = fs::file_time_type::clock::now();
    fs::create_directory(folder() / "outra");
    Put(folder() / "outra" / ".varnelo-mno345.tmp", "de outra pasta");
    fs::last_write_time(folder() / "outra" / ".varnelo-mno345.tmp", now - minutes(60));
    Put(folder() / "alvo", "alvo de um link");
    std::set<std::string> kept = {"alvo", "outra", "memorial.pdf"};
    for (const auto& c : cases) {
        const fs::path path = folder() / c.name;
        if (c.kind == File) Put(path, "metade de um memorial");
        if (c.kind == Folder) fs::create_directory(path);
        if (c.kind == Link) fs::create_symlink("alvo", path);
        // A link's own time stays new; the file it names gets the age.
        // Windows keeps a folder's time as it is.
        std::error_code folderTime;
        fs::last_write_time(path, now - c.age, folderTime);
        ASSERT_TRUE(!folderTime || c.kind == Folder) << folderTime.message();
        if (!c.removed) kept.insert(c.name);
    }

    EXPECT_FALSE(WriteFileAtomically(folder() / "memorial.pdf", "inteiro"));

    EXPECT_EQ(Entries(folder()), kept);
    EXPECT_TRUE(fs::exists(folder() / "outra" / ".varnelo-mno345.tmp"));
    EXPECT_EQ(Content(folder() / "alvo"), "alvo de um link");
}

// The causes a test can meet for real, each read as its reason.
TEST_F(AtomicFileTest, RealFailuresGiveTheirReasonAndLeaveNothing) {
    fs::create_directory(folder() / "pasta");
    Put(folder() / "arquivo", "conteúdo");
    const struct {
        const char* name;
        fs::path path;
        std::string reason;
    } cases[] = {
        {"missing folder", folder() / "nao-existe" / "m.pdf", "a pasta indicada não existe."},
        {"a file as folder", folder() / "arquivo" / "m.pdf", "a pasta indicada não existe."},
        {"folder as target", folder() / "pasta", "o caminho indicado é uma pasta, não um arquivo."},
#ifdef Q_OS_LINUX
        {"name too long", folder() / std::string(300, 'a'),
         "o nome é longo demais para o sistema de arquivos; use um nome mais curto."},
        {"a pipe as target", folder() / "tubo", "o caminho indicado não é um arquivo comum."},
#endif
    };
#ifdef Q_OS_LINUX
    // Renamed over, a device or a pipe would be replaced by a file.
    ASSERT_EQ(::mkfifo((folder() / "tubo").c_str(), 0600), 0);
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = WriteFileAtomically(c.path, "novo");
        ASSERT_TRUE(error);
        EXPECT_EQ(SaveFailureReason(*error), c.reason);
#ifdef Q_OS_LINUX
        EXPECT_EQ(Entries(folder()), (std::set<std::string>{"arquivo", "pasta", "tubo"}));
        EXPECT_TRUE(fs::is_fifo(folder() / "tubo"));
#else
        EXPECT_EQ(Entries(folder()), (std::set<std::string>{"arquivo", "pasta"}));
#endif
        EXPECT_TRUE(fs::is_empty(folder() / "pasta"));
        EXPECT_EQ(Content(folder() / "arquivo"), "conteúdo");
    }
}

#ifdef Q_OS_LINUX
// Links naming each other, as a folder on the way or as the file itself,
// are said as such, not as a system error's number, and stay links.
TEST_F(AtomicFileTest, LinksInALoopAreSaidAsSuch) {
    fs::create_symlink(folder() / "b", folder() / "a");
    fs::create_symlink(folder() / "a", folder() / "b");
    fs::create_symlink("c", folder() / "c");
    for (const char* path : {"a/m.pdf", "a", "b", "c"}) {
        SCOPED_TRACE(path);
        const auto error = WriteFileAtomically(folder() / path, "novo");
        ASSERT_TRUE(error);
        EXPECT_EQ(SaveFailureReason(*error),
                  "o caminho passa por links simbólicos que apontam uns para os outros em ciclo.");
        EXPECT_EQ(Entries(folder()), (std::set<std::string>{"a", "b", "c"}));
        for (const char* link : {"a", "b", "c"}) EXPECT_TRUE(fs::is_symlink(folder() / link));
    }
}
#endif

// The causes a test running as root cannot meet (permission) or not
// everywhere (a read-only or full disk), made to happen at each step.
TEST_F(AtomicFileTest, InjectedFailuresAtEveryStepLeaveNothingAndKeepTheOldFile) {
    const struct {
        ui::SystemError error;
        std::string reason;
    } causes[] = {
#ifdef Q_OS_WIN
        {ERROR_ACCESS_DENIED, "sem permissão para gravar nesse local."},
        {ERROR_WRITE_PROTECT, "o disco só permite leitura."},
        {ERROR_DISK_FULL, "o disco está cheio (sem espaço ou sem entradas livres)."},
        {ERROR_SHARING_VIOLATION,
         "o arquivo está aberto em outro programa; feche-o e tente de novo."},
        {ERROR_GEN_FAILURE, "erro do sistema 31."},
#else
        {EACCES, "sem permissão para gravar nesse local."},
        {EPERM, "sem permissão para gravar nesse local."},
        {EROFS, "o disco só permite leitura."},
        {ENOSPC, "o disco está cheio (sem espaço ou sem entradas livres)."},
        {EDQUOT, "o disco está cheio (sem espaço ou sem entradas livres)."},
        {EIO, "erro do sistema " + std::to_string(EIO) + "."},
#endif
    };
    const fs::path existing = folder() / "antigo.pdf";
    Put(existing, "antigo");
    for (const WriteStep step :
         {WriteStep::Create, WriteStep::Write, WriteStep::Flush, WriteStep::Replace}) {
        for (const auto& cause : causes) {
            SCOPED_TRACE(testing::Message()
                         << "step " << static_cast<int>(step) << ", error " << cause.error);
            const ui::InjectedWriteFailure failure(step, cause.error);
            for (const fs::path& path : {existing, folder() / "novo.pdf"}) {
                const auto error = WriteFileAtomically(path, "novo");
                ASSERT_TRUE(error);
                EXPECT_EQ(*error, cause.error);
                EXPECT_EQ(SaveFailureReason(*error), cause.reason);
                EXPECT_EQ(Entries(folder()), std::set<std::string>{"antigo.pdf"});
                EXPECT_EQ(Content(existing), "antigo");
            }
        }
    }
    // Gone with the injection.
    EXPECT_FALSE(WriteFileAtomically(existing, "novo"));
    EXPECT_EQ(Content(existing), "novo");
}

// A folder whose path passes MAX_PATH (Windows' 260 characters) is saved
// into, and replaced in, like any other.
TEST_F(AtomicFileTest, SavesWhereThePathPassesTheWindowsLimit) {
    const QString deep = scratch_.path() + "/" + QString(120, 'p') + "/" + QString(120, 'q');
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString file = deep + "/" + QString(60, 'm') + ".pdf";
    ASSERT_GT(file.size(), 300);
    const auto read = [&file] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string("(none)");
    };
    for (const char* content : {"primeiro", "segundo"}) {
        SCOPED_TRACE(content);
        const auto error = WriteFileAtomically(fs::path(file.toStdU16String()), content);
        EXPECT_FALSE(error) << SaveFailureReason(error.value_or(0));
        EXPECT_EQ(read(), content);
        EXPECT_EQ(QDir(deep).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({QFileInfo(file).fileName()}));
    }
}

// Windows refuses a plain path of MAX_PATH (260) characters or more with its
// closing null; the long form it takes up to 32,767.
TEST(LongPathForm, ExactlyThePathsTooLongForThePlainFormAreTurned) {
    // `start`, then folders of "a" to `length` characters in all.
    const auto path = [](std::wstring start, std::size_t length) {
        while (start.size() < length) start += start.size() % 50 == 0 ? L'\\' : L'a';
        return start;
    };
    const std::wstring share = L"\\\\servidor\\obras";
    const struct {
        const char* what;
        std::wstring given, form;
    } cases[] = {
        {"drive, 259", path(L"C:\\", 259), path(L"C:\\", 259)},
        {"drive, 260", path(L"C:\\", 260), L"\\\\?\\" + path(L"C:\\", 260)},
        {"drive, 261", path(L"C:\\", 261), L"\\\\?\\" + path(L"C:\\", 261)},
        {"lower-case drive, 400", path(L"d:\\", 400), L"\\\\?\\" + path(L"d:\\", 400)},
        {"network, 259", path(share, 259), path(share, 259)},
        {"network, 260", path(share, 260), L"\\\\?\\UNC" + path(share, 260).substr(1)},
        {"network, 300", path(share, 300), L"\\\\?\\UNC" + path(share, 300).substr(1)},
        {"already long, drive", L"\\\\?\\" + path(L"C:\\", 300), L"\\\\?\\" + path(L"C:\\", 300)},
        {"already long, network", L"\\\\?\\UNC" + path(share, 300).substr(1),
         L"\\\\?\\UNC" + path(share, 300).substr(1)},
        {"device", path(L"\\\\.\\pipe\\", 300), path(L"\\\\.\\pipe\\", 300)},
        {"relative", path(L"obras\\", 300), path(L"obras\\", 300)},
        {"relative to a drive", path(L"C:obras", 300), path(L"C:obras", 300)},
        {"rooted, no drive", path(L"\\obras", 300), path(L"\\obras", 300)},
        {"empty", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui::LongPathForm(c.given), c.form);
    }
    // In the long form "/" is no separator: every one becomes "\\".
    std::wstring slashes = path(L"C:/", 300);
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    EXPECT_EQ(ui::LongPathForm(slashes), L"\\\\?\\" + path(L"C:\\", 300));
    std::wstring network = path(share, 300);
    std::replace(network.begin(), network.end(), L'\\', L'/');
    EXPECT_EQ(ui::LongPathForm(network), L"\\\\?\\UNC" + path(share, 300).substr(1));
}

#ifdef Q_OS_LINUX

// A name the file system can create can also be replaced: the temporary
// file's name does not grow with the target's. Bytes, not characters, count.
TEST_F(AtomicFileTest, NamesAtTheByteLimitSaveTwiceOrAreRefusedAtOnce) {
    // Every file system a Linux desktop uses holds names of up to 255 bytes.
    const std::size_t longest = ui::LongestName(folder());
    ASSERT_EQ(longest, 255u);
    for (const std::size_t bytes : {248, 249, 250, 255, 256}) {
        for (const bool accented : {false, true}) {
            // ".pdf" after letters of one byte, or of two ("ç") with one "a"
            // to make an odd count.
            std::string name;
            std::size_t letters = bytes - 4;
            if (accented) {
                if (letters % 2) name += 'a';
                for (std::size_t i = 0; i < letters / 2; ++i) name += "ç";
            } else {
                name.assign(letters, 'a');
            }
            name += ".pdf";
            ASSERT_EQ(name.size(), bytes);
            SCOPED_TRACE(testing::Message() << bytes << " bytes, accented " << accented);
            const fs::path path = folder() / name;

            const auto first = WriteFileAtomically(path, "primeiro");
            if (bytes > longest) {
                ASSERT_TRUE(first);
                EXPECT_EQ(SaveFailureReason(*first),
                          "o nome é longo demais para o sistema de arquivos; use um nome mais "
                          "curto.");
                EXPECT_TRUE(fs::is_empty(folder()));
                continue;
            }
            EXPECT_FALSE(first);
            const auto second = WriteFileAtomically(path, "segundo");
            EXPECT_FALSE(second) << SaveFailureReason(second.value_or(0));
            EXPECT_EQ(Content(path), "segundo");
            EXPECT_EQ(Entries(folder()), std::set<std::string>{name});
            fs::remove(path);
        }
    }
}

// What QSaveFile did stays: permissions kept, links written through.
TEST_F(AtomicFileTest, KeepsPermissionsAndWritesThroughLinks) {
    const fs::path kept = folder() / "restrito.pdf";
    Put(kept, "antigo");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    EXPECT_FALSE(WriteFileAtomically(kept, "novo"));
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::mask, fs::perms(0640));

    const mode_t mask = ::umask(022);
    ::umask(mask);
    const fs::path fresh = folder() / "novo.pdf";
    EXPECT_FALSE(WriteFileAtomically(fresh, "novo"));
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::mask, fs::perms(0666 & ~mask));

    fs::create_directory(folder() / "destino");
    const fs::path target = folder() / "destino" / "memorial.pdf";
    Put(target, "antigo");
    fs::create_symlink("destino/memorial.pdf", folder() / "relativo.pdf");
    fs::create_symlink(target, folder() / "absoluto.pdf");
    fs::create_symlink("relativo.pdf", folder() / "encadeado.pdf");
    for (const char* link : {"relativo.pdf", "absoluto.pdf", "encadeado.pdf"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(WriteFileAtomically(folder() / link, link));
        EXPECT_TRUE(fs::is_symlink(folder() / link));
        EXPECT_EQ(Content(target), link);
        EXPECT_EQ(Entries(folder() / "destino"), std::set<std::string>{"memorial.pdf"});
    }
    // A link to a file not yet there creates it.
    fs::create_symlink("destino/futuro.pdf", folder() / "futuro.pdf");
    EXPECT_FALSE(WriteFileAtomically(folder() / "futuro.pdf", "futuro"));
    EXPECT_TRUE(fs::is_symlink(folder() / "futuro.pdf"));
    EXPECT_EQ(Content(folder() / "destino" / "futuro.pdf"), "futuro");
}

// No reason is, or holds, a system text: they are in the system's language.
TEST_F(AtomicFileTest, NoReasonHoldsASystemText) {
    const locale_t english = ::newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(english, locale_t(nullptr));
    std::set<std::string> systemTexts;
    for (int code = 1; code < 134; ++code) systemTexts.insert(::strerror_l(code, english));
    ::freelocale(english);
    for (int code = 0; code < 134; ++code) {
        const std::string reason = SaveFailureReason(code);
        for (const std::string& text : systemTexts)
            EXPECT_EQ(reason.find(text), std::string::npos) << code << ": " << reason;
        EXPECT_EQ(reason.find("Unknown"), std::string::npos) << reason;
        EXPECT_EQ(reason.find("desconhecido"), std::string::npos) << reason;
    }
    EXPECT_EQ(SaveFailureReason(EIO), "erro do sistema " + std::to_string(EIO) + ".");
}

// A small file system of its own, where mounting one is allowed (root in a
// sandbox); elsewhere the injected failures cover the same causes.
class SmallDisk {
  public:
    SmallDisk(const fs::path& where, const std::string& options, unsigned long flags = 0)
        : where_(where) {
        mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", flags, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    bool ReadOnly() {
        return ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    fs::path where_;
    bool mounted_ = false;
};

TEST_F(AtomicFileTest, FullAndReadOnlySmallDisks) {
    const std::string full = "o disco está cheio (sem espaço ou sem entradas livres).";
    const struct {
        const char* name;
        std::string options;
        std::string data;
        bool readOnly;
        std::string reason;
    } cases[] = {
        {"no space", "size=64k", std::string(1 << 20, 'x'), false, full},
        {"no free entry", "size=1m,nr_inodes=2", "novo", false, full},
        {"read-only", "size=64k", "novo", true, "o disco só permite leitura."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path disk = folder() / "disco";
        fs::create_directory(disk);
        {
            SmallDisk mount(disk, c.options);
            if (!mount.mounted()) GTEST_SKIP() << "no tmpfs may be mounted here";
            const fs::path existing = disk / "memorial.pdf";
            Put(existing, "antigo");
            ASSERT_TRUE(!c.readOnly || mount.ReadOnly());
            for (const fs::path& path : {existing, disk / "novo.pdf"}) {
                const auto error = WriteFileAtomically(path, c.data);
                ASSERT_TRUE(error);
                EXPECT_EQ(SaveFailureReason(*error), c.reason);
                EXPECT_EQ(Entries(disk), std::set<std::string>{"memorial.pdf"});
                EXPECT_EQ(Content(existing), "antigo");
            }
        }
        fs::remove(disk);
    }
}

#endif  // Q_OS_LINUX

}  // namespace
