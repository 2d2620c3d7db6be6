// The window framework: at most one instance of each window, loaded from its
// design on first use; show, hide, unload, refuse input, focus, end; the
// texts of the fields and their visibility; the titles. Button handlers run
// through `Run`, which turns a failure into a report and lets the program go
// on.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/failure.h"
#include "calc/window.h"
#include "ui/framework/form.h"

namespace ui {

class WindowManager;

struct WindowDefinition {
    calc::Window id;
    const WindowDesign& design;
    void (*wire)(Form& form, WindowManager& windows);  // button handlers
    void (*closeBox)(WindowManager& windows);          // title-bar close box
    void (*load)(Form& form, WindowManager& windows);  // extra load action, or null
};

class WindowManager : public QObject {
    Q_OBJECT
  public:
    WindowManager();
    ~WindowManager() override;

    // Shows the main window, maximized; the others load on first use.
    void Start();

    Form* Find(calc::Window window) const;  // null when not loaded
    Form& Load(calc::Window window);        // loads hidden when needed
    QWidget& Field(calc::FieldRef field);   // WindowField: loads the window if needed

    // A field's text and whether it shows. A window not loaded reads as its
    // design has it and is not loaded to be read; setting loads it, hidden.
    std::string Text(calc::FieldRef field) const;
    void SetText(calc::FieldRef field, std::string_view text);
    bool Shown(calc::FieldRef field) const;
    void SetShown(calc::FieldRef field, bool shown);
    // Every field of a window (a control whose text the calculations read
    // or write) as its design has it, in the design's order.
    static std::vector<const Control*> FieldsOf(calc::Window window);

    // A window's title, where "[*]" stands for the modified marker; kept for
    // a window loaded later.
    void SetTitle(calc::Window window, const QString& title, bool modified);

    void Open(calc::Window window);
    void Hide(calc::Window window);
    void Close(calc::Window window);
    void SetInputAccepted(calc::Window window, bool accepted);
    bool InputAccepted(calc::Window window) const;
    void Focus(calc::FieldRef field);
    void EndProgram();

    // Runs a button's steps; a failure stops them there and is reported.
    void Run(const std::function<void(calc::Windows&)>& steps);

    // The folder holding the help page; the executable's own by default.
    const std::string& ProgramFolder() const { return programFolder_; }
    void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

    calc::Windows& Fields() { return *fields_; }

  signals:
    // What a field holds or whether it shows may have changed: typed,
    // written, or its window loaded or unloaded.
    void FieldsChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WatchFields(calc::Window window, Form& form);
    void Report(const calc::Failure& failure);
    void FocusFailedField(const calc::Failure& failure);
    static void GiveFocus(QWidget& widget);

    std::map<calc::Window, QPointer<Form>> loaded_;
    std::map<calc::Window, bool> refusing_;
    std::map<calc::Window, std::pair<QString, bool>> titles_;
    std::unique_ptr<calc::Windows> fields_;
    std::string programFolder_;
    bool ending_ = false;
};

const WindowDefinition& Definition(calc::Window window);

// The calculations' view of the windows (ui/field_adapter.cpp).
std::unique_ptr<calc::Windows> AdaptForCalculations(WindowManager& windows);

// The application-wide look and quitting rule, set once before any window.
void ConfigureApplication();

// The folder Qt's own Portuguese texts are loaded from.
QString QtTranslationsFolder();

}  // namespace ui
