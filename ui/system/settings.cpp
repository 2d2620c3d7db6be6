#include "ui/system/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <chrono>

#include "ui/project/project_file.h"
#include "ui/system/settings_folder.h"

namespace ui {

namespace {

const QString kEngineerKey = QStringLiteral("memorial/responsavel_tecnico");
const QString kRegistrationKey = QStringLiteral("memorial/crea_art");
const QString kFolderKey = QStringLiteral("memorial/pasta");
const QString kProjectFolderKey = QStringLiteral("projeto/pasta");

// Far more than the program ever writes; a larger file is not its own and is
// neither read nor replaced.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
// What a line box holds.
constexpr qsizetype kLongestText = 32767;

// A settings file the program may read and write: none yet, or a regular
// file of a sensible size. A folder, a pipe (which would block the read) or
// a link to nothing in its place is left alone.
bool Usable(const QString& file) {
    return RegularOrAbsent(file) && QFileInfo(file).size() <= kLargestFile;
}

// Only a text a box could hold and a design file could keep: not too long,
// and without control characters (an escape sequence, a line break, a
// direction control), which the program never writes there.
QString Text(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString) return {};
    QString text = value.toString();
    return text.size() <= kLongestText && ControlCharacterAt(text) < 0 ? text : QString();
}

// Reads with `read` from the settings file, when there is one to read.
template <typename Read>
void ReadSettings(Read read) {
    const QString file = SettingsFile();
    if (file.isEmpty() || !QFileInfo(file).isFile() || !Usable(file)) return;
    const QSettings settings(file, QSettings::IniFormat);
    read(settings);
}

// Writes with `write` into the settings file, when it can be written.
template <typename Write>
void WriteSettings(Write write) {
    const QString file = SettingsFile();
    const QString lock = file + QStringLiteral(".lock");
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()) || !Usable(file) ||
        !LockUsable(lock))
        return;
    // QSettings waits without end for the lock it writes under; one that
    // cannot be taken (held by another program, or a folder in its place)
    // would hang the save, so it is tried first, briefly.
    QLockFile probe(lock);
    if (!probe.tryLock(std::chrono::seconds(1))) return;
    probe.unlock();
    QSettings settings(file, QSettings::IniFormat);
    if (!settings.isWritable()) return;
    // A damaged file is replaced by a sound one rather than merged into it.
    if (settings.status() == QSettings::FormatError) settings.clear();
    write(settings);
    settings.sync();
}

}  // namespace

QString SettingsFile() {
    const QString folder = SettingsFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("varnelo.ini"));
}

RememberedReport ReadRememberedReport() {
    RememberedReport remembered;
    ReadSettings([&remembered](const QSettings& settings) {
        remembered = {Text(settings, kEngineerKey), Text(settings, kRegistrationKey),
                      Text(settings, kFolderKey)};
        if (settings.status() != QSettings::NoError) remembered = {};
    });
    return remembered;
}

void RememberReport(const RememberedReport& remembered) {
    WriteSettings([&remembered](QSettings& settings) {
        settings.setValue(kEngineerKey, remembered.engineer);
        settings.setValue(kRegistrationKey, remembered.registration);
        settings.setValue(kFolderKey, remembered.folder);
    });
}

QString ReadProjectFolder() {
    QString folder;
    ReadSettings([&folder](const QSettings& settings) {
        if (settings.status() == QSettings::NoError) folder = Text(settings, kProjectFolderKey);
    });
    return folder;
}

void RememberProjectFolder(const QString& folder) {
    WriteSettings([&folder](QSettings& settings) { settings.setValue(kProjectFolderKey, folder); });
}

}  // namespace ui
