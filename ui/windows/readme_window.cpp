// FLeiame: the help page, opened over the main window.
#include <QDir>
#include <QTextBrowser>
#include <QUrl>

#include "calc/numbers.h"
#include "ui/windows/windows.h"

namespace ui {

namespace {

using enum Kind;

// Builds the help window's layout: one bordered frame holding the page view, the contact and
// version labels and the VOLTAR button. The window opens centred and modal over the main window,
// with focus starting on VOLTAR.
WindowDesign Design() {
    // clang-format off
    std::vector<Control> c = {
        {.name = "Frame1", .kind = Panel, .left = 180, .top = 180, .width = 6675, .height = 7725, .tabIndex = 0, .bordered = true},
        {.name = "brwWebBrowser", .kind = HtmlView, .parent = "Frame1", .top = 90, .width = 6675, .height = 6705, .tabIndex = 6},
        {.name = "Label4", .kind = PlainLabel, .parent = "Frame1", .text = "email:", .left = 90, .top = 7110, .width = 495, .height = 165, .index = 0},
        {.name = "Label5", .kind = PlainLabel, .parent = "Frame1", .text = "contato@varnelo.example", .left = 90, .top = 7290, .width = 3615, .height = 225},
        {.name = "Label1", .kind = PlainLabel, .parent = "Frame1", .text = "Versão " VARNELO_VERSION, .left = 4320, .top = 7020, .width = 2265, .height = 195},
        {.name = "Label8", .kind = PlainLabel, .parent = "Frame1", .text = "Todos os direitos reservados.", .left = 4320, .top = 7290, .width = 2235, .height = 225},
        // Above the address label, which passes under it.
        {.name = "Command2", .kind = Button, .parent = "Frame1", .text = "VOLTAR", .left = 2520, .top = 7020, .width = 1695, .height = 495, .tabIndex = 3},
    };
    // clang-format on
    return {.name = "FLeiame",
            .insideWidth = 7035,
            .insideHeight = 8085,
            .maximized = false,
            .centredOverMain = true,
            .modalOverMain = true,
            .panel = nullptr,
            .leftDivisor = 0,
            .topDivisor = 0,
            .repaintAfterPlacing = false,
            .firstFocus = "Command2",
            .controls = std::move(c)};
}

void Load(Form& form, WindowManager& windows) {
    // Gives the form a grey (128, 128, 128) background. setAutoFillBackground is needed for the
    // palette's Window colour to be painted at all.
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    form.setPalette(palette);
    form.setAutoFillBackground(true);

    // The cast holds because Design() declares brwWebBrowser as an HtmlView.
    auto* view = static_cast<QTextBrowser*>(form.control("brwWebBrowser"));
    const std::string separator = QString(QDir::separator()).toStdString();
    // The page is cad.htm in the program's folder, joined with the platform's own separator.
    const std::string page = calc::JoinTexts(windows.ProgramFolder(), separator + "cad.htm");
    view->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    // Links inside the help stay inside it; nothing is fetched from elsewhere.
    QObject::connect(view, &QTextBrowser::anchorClicked, view, [view](const QUrl& link) {
        // A relative link is resolved against the page on show, so links between help pages stay
        // inside the help folder.
        const QUrl target = view->source().resolved(link);
        // Only a target that resolves to a local file is opened; any other link leaves the view as
        // it was.
        if (target.isLocalFile()) view->setSource(target);
    });
}

void Back(WindowManager& windows) {
    // Main's input is accepted again before the help closes, which undoes the window being modal
    // over the main window.
    windows.Run([&windows](calc::Windows&) {
        windows.SetInputAccepted(calc::Window::Main, true);
        windows.Close(calc::Window::Readme);
    });
}

void Wire(Form& form, WindowManager& windows) {
    // VOLTAR runs the same Back that the definition is given.
    OnClick(form, "Command2", [&windows] { Back(windows); });
}

}  // namespace

const WindowDefinition& ReadmeWindow() {
    // Both statics are built on the first call, and every later call returns that same definition.
    static const WindowDesign design = Design();
    static const WindowDefinition definition{calc::Window::Readme, design, Wire, Back, Load};
    return definition;
}

}  // namespace ui
