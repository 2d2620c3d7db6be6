// Where the program keeps its own settings: the "varnelo" folder under the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config; on Windows
// the application-data folder). The program never creates a home folder, so
// the place exists only when that folder's parent already does.
#pragma once

#include <QString>

namespace ui {

// The settings folder (it may not exist yet), or empty when there is no
// usable place and nothing is to be remembered.
QString SettingsFolder();

// Qt's file dialog keeps its own state through QSettings (organisation
// "QtProject", the default format): on Linux it goes into SettingsFolder(),
// or, with none, nowhere; never ~/.config/QtProject.conf. On Windows it goes
// to the registry. Called before each file dialog, which reads that state.
void KeepQtStateInSettingsFolder();

// Whether the file at `path` may be read, by the program or by Qt on its
// behalf: a regular file, or nothing (not even a link to nothing). A pipe or
// a device in its place would block its reader for good.
bool RegularOrAbsent(const QString& path);

// Whether a QLockFile at `path` may be tried: it reads the lock it finds,
// and takes a second lock ("….rmlock") to remove a stale one.
bool LockUsable(const QString& path);

}  // namespace ui
