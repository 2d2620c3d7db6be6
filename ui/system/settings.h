// What the program keeps from one run to the next: who signed the last
// memorial saved and the folder it went to, and the folder of the last
// design file opened or saved, in varnelo.ini (INI format on
// every platform, never the registry) inside the settings folder. Settings
// only spare typing: a file that cannot be read, is damaged or cannot be
// written is passed over in silence, and what it holds is never trusted
// beyond plain texts.
#pragma once

#include <QString>

namespace ui {

struct RememberedReport {
    QString engineer;      // "Responsável técnico"
    QString registration;  // "CREA / ART"
    QString folder;        // where the last memorial was saved
};

// The settings file (it may not exist yet), or empty when nothing is to be
// remembered.
QString SettingsFile();

// Anything missing, unreadable or not a plain text reads as empty; all of it
// when the file is damaged.
RememberedReport ReadRememberedReport();

// Keeps `remembered` for the next run, when the settings file can be written.
void RememberReport(const RememberedReport& remembered);

// The folder of the last design file opened or saved, or empty; and keeping it.
QString ReadProjectFolder();
void RememberProjectFolder(const QString& folder);

}  // namespace ui
