/*
 * Works out the per-user settings folder from environment variables and vets the files placed in
 * it. RegularOrAbsent and LockUsable accept a path only if it is a plain file or nothing at all.
 * KeepQtStateInSettingsFolder uses both checks to point Qt's own QSettings at that folder, or at
 * /dev/null when the folder or its files fail them.
 */
#include "ui/system/settings_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ui {

namespace {

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

QString SettingsFolder() {
#ifdef Q_OS_WIN
    const QString appData = qEnvironmentVariable("APPDATA");
    return IsFolder(appData) ? QDir(appData).filePath(QStringLiteral("varnelo")) : QString();
#else
    // QDir::homePath() falls back to the root folder; the variables are read as they are.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is passed over in favour of HOME. An absolute one that
    // is not an existing folder gives no place at all, with no fall back to HOME.
    if (QDir::isAbsolutePath(config))
        return IsFolder(config) ? QDir(config).filePath(QStringLiteral("varnelo")) : QString();
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home) || !IsFolder(home)) return {};
    return QDir(home).filePath(QStringLiteral(".config/varnelo"));
#endif
}

void KeepQtStateInSettingsFolder() {
#ifndef Q_OS_WIN
    QString folder = SettingsFolder();
    if (!folder.isEmpty()) {
        const QString state = QDir(folder).filePath(QStringLiteral("QtProject.conf"));
        // Qt's state file and its lock files are checked the same way as the program's own
        // settings file, and failing either sends Qt's state nowhere.
        if (!RegularOrAbsent(state) || !LockUsable(state + QStringLiteral(".lock"))) folder.clear();
    }
    // A path that can never become a folder: Qt creates none and writes nothing.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder.isEmpty() ? QStringLiteral("/dev/null") : folder);
#endif
}

bool RegularOrAbsent(const QString& path) {
    const QFileInfo info(path);
    // A path that exists must be a plain file. A missing one passes only if it is not a symlink,
    // so a link whose target is gone is refused.
    return info.exists() ? info.isFile() : !info.isSymLink();
}

bool LockUsable(const QString& path) {
    return RegularOrAbsent(path) && RegularOrAbsent(path + QStringLiteral(".rmlock"));
}

}  // namespace ui
