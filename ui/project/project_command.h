// The design file commands: "ABRIR" and Ctrl+O, "SALVAR" and Ctrl+S,
// Ctrl+Shift+S ("Salvar como"), and the question that comes before unsaved
// changes would be lost: at "SAIR", at the main window's close box and
// before another design replaces this one.
#pragma once

#include <QString>

#include "ui/framework/window_manager.h"

class QWidget;

namespace ui {

// The objectNames of the dialogs and messages, for the tests.
inline const QString kProjectOpenDialogName = QStringLiteral("ProjectOpenDialog");
inline const QString kProjectSaveDialogName = QStringLiteral("ProjectSaveDialog");
inline const QString kUnsavedChangesName = QStringLiteral("UnsavedChanges");

// Asks which design to open, then opens it.
void OpenProject(WindowManager& windows, QWidget& from);
// Opens the design at `path`: the one given on the command line.
void OpenProjectFile(WindowManager& windows, QWidget& from, const QString& path);
// Saves to the design's file, asking where when it has none.
void SaveProject(WindowManager& windows, QWidget& from);
// Asks where, always, then saves there.
void SaveProjectAs(WindowManager& windows, QWidget& from);
// Ends the program, unless the user keeps it open to save.
void QuitProgram(WindowManager& windows, QWidget& from);

// Ctrl+O, Ctrl+S and Ctrl+Shift+S on a calculation window.
void AddProjectShortcuts(Form& form, WindowManager& windows);

}  // namespace ui
