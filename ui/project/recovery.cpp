#include "ui/project/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>

#include "ui/project/project_document.h"
#include "ui/project/project_file.h"
#include "ui/system/atomic_file.h"
#include "ui/system/settings_folder.h"

namespace ui {

namespace {

// Each run's copy is "recuperacao-<run>.varnelo", its lock the same name
// with ".lock" after it.
const QString kCopyPrefix = QStringLiteral("recuperacao-");
const QString kCopySuffix = QStringLiteral(".varnelo");
const QString kLockSuffix = QStringLiteral(".lock");

// A copy holds the design as its file would, and the file it was meant for.
const QString kFormatKey = QStringLiteral("formato");
const QString kFormat = QStringLiteral("varnelo-recuperacao");
const QString kFileKey = QStringLiteral("arquivo");
// A name that is no valid text (bytes that are no UTF-8, on Linux) has no
// JSON string: the file's UTF-16 units in hexadecimal keep it exactly, and
// "arquivo" a readable likeness.
const QString kExactFileKey = QStringLiteral("arquivo_exato");
const QString kDesignKey = QStringLiteral("projeto");
// A design file's room and a path's.
constexpr qint64 kLargestCopy = kLargestProjectFile + 64 * 1024;

// Changes are gathered a second before they are copied, and copies are
// written at least two seconds apart: a change is copied within two.
constexpr qint64 kGatherMs = 1000;
constexpr qint64 kIntervalMs = 2000;
// A copy that could not be written is tried again this much later: on
// Windows a file another program holds open (a virus scanner, an indexer)
// cannot be replaced for a moment.
constexpr std::chrono::milliseconds kRetry(kIntervalMs);

std::unique_ptr<QLockFile> NewLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // Stale only when its run is dead, however old: a run may last for days.
    lock->setStaleLockTime(std::chrono::milliseconds::zero());
    return lock;
}

// `path` with each lone surrogate as U+FFFD.
QString Readable(const QString& path) {
    QString readable = path;
    for (qsizetype i = 0; i < readable.size(); ++i) {
        const bool paired = readable[i].isHighSurrogate() && i + 1 < readable.size() &&
                            readable[i + 1].isLowSurrogate();
        if (paired)
            ++i;
        else if (readable[i].isSurrogate())
            readable[i] = QChar::ReplacementCharacter;
    }
    return readable;
}

QString ExactForm(const QString& path) {
    QString units;
    for (const QChar unit : path)
        units += QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0'));
    return units;
}

// Nothing when `units` is not what ExactForm() writes.
std::optional<QString> FromExactForm(const QString& units) {
    if (units.size() % 4 != 0) return std::nullopt;
    QString path;
    char16_t unit = 0;
    for (qsizetype at = 0; at < units.size(); ++at) {
        const char16_t c = units[at].unicode();
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : -1;
        if (digit < 0) return std::nullopt;
        unit = static_cast<char16_t>(unit * 16 + digit);
        if (at % 4 == 3) path += QChar(std::exchange(unit, 0));
    }
    return path;
}

QByteArray CopyBytes(const Project& project, const QString& path) {
    QJsonObject copy;
    copy.insert(kFormatKey, kFormat);
    const QString readable = Readable(path);
    copy.insert(kFileKey, readable);
    if (readable != path) copy.insert(kExactFileKey, ExactForm(path));
    copy.insert(kDesignKey, std::get<QJsonDocument>(ParseJson(ProjectFileBytes(project))).object());
    return JsonBytes(QJsonDocument(copy));
}

struct Recovered {
    Project project;
    QString path;  // the file it was meant for, or empty
};

// The design a copy holds, read with every check of a design file, or why
// it cannot be.
std::variant<Recovered, QString> ReadCopy(const QString& copy) {
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("não foi possível ler a cópia.");
    const QByteArray bytes = file.read(kLargestCopy + 1);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("não foi possível ler a cópia.");
    if (bytes.size() > kLargestCopy) return QStringLiteral("a cópia é grande demais.");
    auto json = ParseJson(bytes);
    if (const QString* problem = std::get_if<QString>(&json)) return *problem;
    const QJsonObject object = std::get<QJsonDocument>(json).object();
    const QJsonValue path = object.value(kFileKey);
    const QJsonValue exact = object.value(kExactFileKey);
    const QJsonValue design = object.value(kDesignKey);
    const std::optional<QString> exactPath =
        exact.isUndefined() ? std::optional(path.toString()) : FromExactForm(exact.toString());
    if (object.value(kFormatKey) != kFormat || !path.isString() || !exactPath || !design.isObject())
        return QStringLiteral("o arquivo não é uma cópia de recuperação do VARNELO.");
    std::variant<Project, QString> read = ParseProject(JsonBytes(QJsonDocument(design.toObject())));
    if (const QString* problem = std::get_if<QString>(&read)) return *problem;
    return Recovered{std::move(std::get<Project>(read)), *exactPath};
}

// A copy that cannot be read may still hold what was typed: it stays for
// whoever can recover it by hand.
void TellNotRead(QWidget& over, const QString& copy, const QString& reason) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("VARNELO"),
                    QStringLiteral("Uma cópia de recuperação de um projeto não pôde ser lida e "
                                   "foi mantida onde está.\n\nArquivo: %1\nMotivo: %2")
                        .arg(QDir::toNativeSeparators(copy), reason),
                    QMessageBox::Ok, &over);
    box.setObjectName(kRecoveryNotReadName);
    box.exec();
}

// The names in `folder` that begin with the copies' prefix and end with
// `suffix`. Matched here rather than by a name filter, whose pattern
// engine would be loaded for this alone.
QFileInfoList Named(const QDir& folder, const QString& suffix, QDir::SortFlags order) {
    QFileInfoList named;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, order);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.size() > kCopyPrefix.size() + suffix.size() && name.startsWith(kCopyPrefix) &&
            name.endsWith(suffix))
            named << entry;
    }
    return named;
}

// The copies in `folder`, the newest first; anything but a regular file
// named as one is passed over.
QStringList Copies(const QDir& folder) {
    QStringList copies;
    for (const QFileInfo& entry : Named(folder, kCopySuffix, QDir::Time))
        if (RegularOrAbsent(entry.filePath())) copies << entry.filePath();
    return copies;
}

// The lock of the run that wrote `copy`, taken when that run is dead;
// nothing while it lives, or when its lock cannot be tried.
std::unique_ptr<QLockFile> DeadRunsLock(const QString& copy) {
    const QString path = copy + kLockSuffix;
    if (!LockUsable(path)) return nullptr;
    std::unique_ptr<QLockFile> lock = NewLock(path);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

// A run killed between removing its copy and its lock leaves the lock alone.
void RemoveLocksWithoutCopies(const QDir& folder) {
    for (const QFileInfo& lock : Named(folder, kCopySuffix + kLockSuffix, QDir::NoSort)) {
        QString copy = lock.filePath();
        copy.chop(kLockSuffix.size());
        if (!QFileInfo::exists(copy) && !QFileInfo(copy).isSymLink())
            DeadRunsLock(copy);  // taken, then let go: gone
    }
}

enum class Answer { Recover, Discard, Unanswered };

// The question has no escape: either answer is a choice about what was typed.
Answer Ask(QWidget& over, const QString& path) {
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("VARNELO"),
        QStringLiteral(
            "O VARNELO foi encerrado sem salvar o projeto \"%1\". Recuperar o que foi digitado?")
            .arg(ProjectDocument::NameOf(path)),
        QMessageBox::NoButton, &over);
    box.setObjectName(kRecoveryName);
    QPushButton* recover = box.addButton(QStringLiteral("Recuperar"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
    box.setDefaultButton(recover);
    box.exec();
    if (box.clickedButton() == recover) return Answer::Recover;
    if (box.clickedButton() == discard) return Answer::Discard;
    return Answer::Unanswered;
}

void Remove(const QString& copy, QLockFile& lock) {
    QFile::remove(copy);
    lock.unlock();
}

// Offers each copy a dead run left, the newest first, until one is
// recovered; a copy that cannot be read is said and left. A copy not
// answered (the program ended meanwhile) is left for the next start.
void OfferLeftCopies(WindowManager& windows, const QDir& folder) {
    RemoveLocksWithoutCopies(folder);
    for (const QString& copy : Copies(folder)) {
        const std::unique_ptr<QLockFile> lock = DeadRunsLock(copy);
        if (!lock) continue;
        std::variant<Recovered, QString> read = ReadCopy(copy);
        if (const QString* problem = std::get_if<QString>(&read)) {
            TellNotRead(windows.Load(calc::Window::Main), copy, *problem);
            continue;
        }
        const Recovered* recovered = &std::get<Recovered>(read);
        const Answer answer = Ask(windows.Load(calc::Window::Main), recovered->path);
        if (answer == Answer::Unanswered) return;
        if (answer == Answer::Recover)
            ProjectDocument::Of(windows).RestoreUnsaved(recovered->project, recovered->path);
        Remove(copy, *lock);
        if (answer == Answer::Recover) return;
    }
}

// Writes and removes this run's copy on a thread of its own, so that a slow
// disk never holds up the windows; the newest state handed to it wins.
class CopyWriter {
  public:
    explicit CopyWriter(QString folder) : folder_(std::move(folder)), thread_([this] { Run(); }) {}

    // Ends with no copy and no lock left.
    ~CopyWriter() {
        {
            const std::lock_guard guard(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    // `bytes` to keep as the copy, or none to keep no copy.
    void Keep(std::optional<QByteArray> bytes) {
        {
            const std::lock_guard guard(mutex_);
            pending_.emplace(std::move(bytes));
        }
        wake_.notify_one();
    }

  private:
    void Run() {
        std::unique_lock guard(mutex_);
        std::optional<QByteArray> unwritten;
        const auto woken = [this] { return pending_ || ending_; };
        while (true) {
            if (unwritten) {
                wake_.wait_for(guard, kRetry, woken);
            } else {
                wake_.wait(guard, woken);
            }
            if (ending_) break;
            std::optional<QByteArray> bytes = pending_ ? std::move(*pending_) : unwritten;
            pending_.reset();
            guard.unlock();
            unwritten.reset();
            if (!Apply(bytes)) unwritten = std::move(bytes);
            guard.lock();
        }
        guard.unlock();
        Apply(std::nullopt);
    }

    // Whether the copy is now as `bytes` wants it. A copy that cannot be
    // written is passed over in silence.
    bool Apply(const std::optional<QByteArray>& bytes) {
        if (!bytes) {
            if (!lock_) return true;
            // The copy first: a copy is never left without its lock.
            QFile::remove(copy_);
            lock_.reset();
            return true;
        }
        if (!lock_ && !TakeOwnLock()) return false;
        return !WriteFileAtomically(
            QFileInfo(copy_).filesystemAbsoluteFilePath(),
            std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    }

    bool TakeOwnLock() {
        if (!QDir().mkpath(folder_)) return false;
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QString run = QString::number(QRandomGenerator::global()->generate64(), 36);
            const QString copy = QDir(folder_).filePath(kCopyPrefix + run + kCopySuffix);
            if (QFileInfo::exists(copy) || !LockUsable(copy + kLockSuffix)) continue;
            std::unique_ptr<QLockFile> lock = NewLock(copy + kLockSuffix);
            if (lock->tryLock(0)) {
                copy_ = copy;
                lock_ = std::move(lock);
                return true;
            }
            if (lock->error() != QLockFile::LockFailedError) return false;
        }
        return false;
    }

    const QString folder_;
    // Only the thread's own.
    QString copy_;
    std::unique_ptr<QLockFile> lock_;
    // Handed over.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::optional<QByteArray>> pending_;
    bool ending_ = false;
    std::thread thread_;  // last: it starts once all above is in place
};

// This run's copy, following the design from the event loop, never from
// within a change.
class Keeper : public QObject {
  public:
    Keeper(WindowManager& windows, const QString& folder)
        : QObject(&windows), document_(ProjectDocument::Of(windows)), folder_(folder) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &Keeper::Copy);
        connect(&document_, &ProjectDocument::Changed, this, &Keeper::Schedule);
        // Any end of the event loop is an end other than by dying.
        connect(qApp, &QCoreApplication::aboutToQuit, this, &Keeper::Finish);
        Schedule();
    }
    ~Keeper() override { Finish(); }

    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

  private:
    void Schedule() {
        if (finished_ || timer_.isActive()) return;
        const qint64 since = copied_.isValid() ? copied_.elapsed() : kIntervalMs;
        timer_.start(static_cast<int>(std::max(kGatherMs, kIntervalMs - since)));
    }

    void Copy() {
        std::optional<QByteArray> bytes;
        if (document_.modified()) {
            const Project project = document_.Current();
            // One its file could not hold keeps the last copy that could.
            if (!ProjectProblem(project).isEmpty()) return;
            bytes = CopyBytes(project, document_.path());
        }
        if (bytes == handed_) return;
        handed_ = bytes;
        copied_.start();
        // Its thread starts with the first copy: a run that changes nothing has none.
        if (!writer_) writer_ = std::make_unique<CopyWriter>(folder_);
        writer_->Keep(std::move(bytes));
    }

    void Finish() {
        finished_ = true;
        timer_.stop();
        writer_.reset();
    }

    ProjectDocument& document_;
    const QString folder_;
    bool finished_ = false;
    std::unique_ptr<CopyWriter> writer_;
    QTimer timer_;
    QElapsedTimer copied_;
    std::optional<QByteArray> handed_;  // the copy as last handed over; none: no copy
};

}  // namespace

void StartRecovery(WindowManager& windows) {
    const QString folder = SettingsFolder();
    if (folder.isEmpty()) return;
    OfferLeftCopies(windows, QDir(folder));
    new Keeper(windows, folder);
}

}  // namespace ui
