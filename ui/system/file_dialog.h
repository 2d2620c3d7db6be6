// The program's file dialogs: where to save a document and which one to
// open. Every command that asks for a file goes through here, so that the
// memorial and the design files are asked for in the same way.
#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace ui {

struct FileRequest {
    QString objectName;     // the dialog's, for the tests
    QString title;          // "Salvar memorial de cálculo"
    QString filter;         // "Arquivos PDF (*.pdf)"
    QString defaultSuffix;  // added to a name typed without it: "pdf"
    QString folder;         // where the dialog starts
    QString proposedName;   // a file name in `folder`; saving only
    // What a name too long for the file system keeps from being saved, in
    // the message that says so ("o memorial"), and that message's objectName.
    QString document;
    QString tooLongObjectName;
};

// The chosen path, or empty when the user cancels. The dialog is the
// platform's own where Qt has one (Windows; a Linux desktop through Qt's
// platform theme), else Qt's. Saving asks before replacing a file, and never
// returns a name the file system cannot hold: it says why and lets the user
// shorten it, in Qt's dialog while it stays open, else by opening the
// platform's again on that name.
QString AskSaveFile(QWidget* parent, const FileRequest& request);
QString AskOpenFile(QWidget* parent, const FileRequest& request);

// Why the file system cannot hold `chosen`, or empty: a file or folder name
// longer than its limit. Qt's dialog counts characters where Linux counts
// bytes, and would keep a name over the limit without a word.
QString NameProblem(const QString& chosen, const QString& document);

// Where a dialog starts when nothing else is known: the documents folder,
// else the home folder, else the current folder.
QString DefaultFolder();

// While it lives, the platform's own file dialog is `answer`, for the tests
// on platforms without one: it is given the dialog as set up to be shown and
// returns the chosen path, or empty for "Cancelar".
class PlatformDialogStandIn {
  public:
    using Answer = std::function<QString(QFileDialog& dialog)>;
    explicit PlatformDialogStandIn(Answer answer);
    ~PlatformDialogStandIn();
    PlatformDialogStandIn(const PlatformDialogStandIn&) = delete;
    PlatformDialogStandIn& operator=(const PlatformDialogStandIn&) = delete;

  private:
    Answer answer_;
};

}  // namespace ui
