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

}  // namespace ui
