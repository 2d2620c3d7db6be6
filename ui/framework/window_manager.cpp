#include "ui/framework/window_manager.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <stdexcept>

#include "ui/framework/exact_text.h"
#include "ui/framework/failure_report.h"
#include "ui/framework/picture_data.h"
#include "ui/framework/style.h"
#include "ui/system/desktop.h"

namespace ui {

namespace {

[[noreturn]] void NoSuch(calc::FieldRef field, const char* what) {
    throw std::logic_error(std::string(calc::WindowName(field.window)) + "." +
                           std::string(field.name) + " " + what);
}

const Control& FieldDesign(calc::FieldRef field) {
    for (const Control& c : Definition(field.window).design.controls)
        if (field.name == c.name) return c;
    NoSuch(field, "is no control");
}

}  // namespace

WindowManager::WindowManager()
    : fields_(AdaptForCalculations(*this)),
      programFolder_(
          QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString()) {
    qApp->installEventFilter(this);
}

WindowManager::~WindowManager() {
    for (auto& [id, form] : loaded_) delete form.data();
}

void WindowManager::Start() {
    Run([this](calc::Windows&) { Open(calc::Window::Main); });
}

Form* WindowManager::Find(calc::Window window) const {
    auto it = loaded_.find(window);
    return it == loaded_.end() ? nullptr : it->second.data();
}

Form& WindowManager::Load(calc::Window window) {
    if (Form* form = Find(window)) return *form;
    const WindowDefinition& definition = Definition(window);
    QWidget* owner = definition.design.modalOverMain ? &Load(calc::Window::Main) : nullptr;
    auto closeBox = [this, &definition] {
        if (!ending_) definition.closeBox(*this);
    };
    auto* form = new Form(definition.design, closeBox, owner);
    loaded_[window] = form;
    if (definition.design.maximized) {
        // The load action places the panel on the maximized window.
        if (const QScreen* screen = form->screen())
            form->resize(screen->availableGeometry().size());
    }
    if (auto title = titles_.find(window); title != titles_.end()) {
        form->setWindowTitle(title->second.first);
        form->setWindowModified(title->second.second);
    }
    definition.wire(*form, *this);
    form->runLoadAction();
    if (definition.load) definition.load(*form, *this);
    WatchFields(window, *form);
    return *form;
}

void WindowManager::WatchFields(calc::Window window, Form& form) {
    // Labels have no signal of their own: SetText tells for them.
    for (const Control* field : FieldsOf(window)) {
        QWidget* widget = form.control(field->name);
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            connect(box, &QLineEdit::textChanged, this, &WindowManager::FieldsChanged);
        if (auto* list = qobject_cast<QComboBox*>(widget))
            connect(list, &QComboBox::editTextChanged, this, &WindowManager::FieldsChanged);
    }
}

QWidget& WindowManager::Field(calc::FieldRef field) {
    QWidget* widget = Load(field.window).control(field.name);
    if (!widget) {
        throw std::logic_error(std::string(calc::WindowName(field.window)) + " has no control " +
                               std::string(field.name));
    }
    return *widget;
}

std::string WindowManager::Text(calc::FieldRef field) const {
    const Form* form = Find(field.window);
    if (!form) return FieldDesign(field).text;
    QWidget* widget = form->control(field.name);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text().toStdString();
    if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    NoSuch(field, "holds no text");
}

void WindowManager::SetText(calc::FieldRef field, std::string_view text) {
    QWidget& widget = Field(field);
    if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
        box->setText(ExactText(text));
    } else if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        list->setEditText(ExactText(text));
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(ExactText(text));
        emit FieldsChanged();
    } else {
        NoSuch(field, "holds no text");
    }
}

bool WindowManager::Shown(calc::FieldRef field) const {
    const Form* form = Find(field.window);
    if (!form) return ShownWhenLoaded(FieldDesign(field));
    const QWidget* widget = form->control(field.name);
    if (!widget) NoSuch(field, "is no control");
    // Whether it shows with its window, whether or not the window is shown now.
    return !widget->isHidden();
}

void WindowManager::SetShown(calc::FieldRef field, bool shown) {
    Field(field).setVisible(shown);
    emit FieldsChanged();
}

std::vector<const Control*> WindowManager::FieldsOf(calc::Window window) {
    std::vector<const Control*> fields;
    for (const Control& c : Definition(window).design.controls)
        if (IsField(c)) fields.push_back(&c);
    return fields;
}

void WindowManager::SetTitle(calc::Window window, const QString& title, bool modified) {
    titles_[window] = {title, modified};
    if (Form* form = Find(window)) {
        form->setWindowTitle(title);
        form->setWindowModified(modified);
    }
}

void WindowManager::Open(calc::Window window) {
    Form& form = Load(window);
    if (form.design().maximized) {
        form.showMaximized();
    } else {
        form.show();
        const Form* main = Find(calc::Window::Main);
        if (form.design().centredOverMain && main && &form != main)
            form.centreOn(main->outerGeometry().center());
    }
    form.raise();
    form.activateWindow();
}

void WindowManager::Hide(calc::Window window) {
    if (Form* form = Find(window)) form->hide();
}

void WindowManager::Close(calc::Window window) {
    Form* form = Find(window);
    if (!form) return;
    loaded_.erase(window);
    form->allowClose();
    form->hide();
    // The caller may be one of this window's own buttons.
    form->deleteLater();
    // Its fields read as the design has them again.
    emit FieldsChanged();
}

void WindowManager::SetInputAccepted(calc::Window window, bool accepted) {
    refusing_[window] = !accepted;
}

bool WindowManager::InputAccepted(calc::Window window) const {
    auto it = refusing_.find(window);
    return it == refusing_.end() || !it->second;
}

void WindowManager::Focus(calc::FieldRef field) { GiveFocus(Field(field)); }

void WindowManager::GiveFocus(QWidget& widget) {
    widget.activateWindow();
    widget.setFocus(Qt::OtherFocusReason);
}

void WindowManager::EndProgram() {
    ending_ = true;
    for (auto& [id, form] : loaded_) {
        if (!form) continue;
        form->allowClose();
        form->hide();
        form->deleteLater();
    }
    loaded_.clear();
    QCoreApplication::exit(0);
}

void WindowManager::Run(const std::function<void(calc::Windows&)>& steps) {
    try {
        steps(*fields_);
    } catch (const calc::Failure& failure) {
        Report(failure);
        FocusFailedField(failure);
    } catch (const std::exception& error) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("VARNELO"),
                              QStringLiteral("Erro interno: %1").arg(error.what()));
    }
}

void WindowManager::Report(const calc::Failure& failure) {
    QString caption;
    if (const auto& field = failure.field()) {
        const Form* form = Find(field->window);
        const Control* design = form ? form->controlDesign(field->name) : nullptr;
        caption = QString::fromUtf8(design && design->shownAs ? design->shownAs
                                                              : std::string(field->name).c_str());
    }
    QWidget* parent = QApplication::activeWindow();
    QMessageBox report(QMessageBox::Critical, QStringLiteral("VARNELO"),
                       FailureMessage(failure, caption), QMessageBox::Ok, parent);
    report.setObjectName(QStringLiteral("FailureReport"));
    report.exec();
}

void WindowManager::FocusFailedField(const calc::Failure& failure) {
    const auto& field = failure.field();
    if (!field) return;
    Form* form = Find(field->window);
    if (!form || !form->isVisible() || !InputAccepted(field->window)) return;
    QWidget* widget = form->control(field->name);
    if (widget && widget->isVisible() && widget->isEnabled()) {
        GiveFocus(*widget);
    }
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // A click on a window that refuses input hands the keyboard to the
        // modal window it waits for, as on Windows.
        QWidget* modal = QApplication::activeModalWidget();
        for (const auto& [id, refusing] : refusing_) {
            if (refusing && modal && watched == Find(id)) modal->activateWindow();
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            break;
        default:
            return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    for (const auto& [id, refusing] : refusing_) {
        if (!refusing) continue;
        if (Form* form = Find(id); form && (widget == form || form->isAncestorOf(widget))) {
            if (event->type() == QEvent::Close) event->ignore();
            return true;
        }
    }
    return false;
}

void ConfigureApplication() {
    // Both sizes are drawn from data built into the program: decoding PNGs
    // here would load every image format plugin Qt has. Both have transparent
    // pixels, so nothing need look for them (a platform that never shows the
    // icon never reads it).
    QIcon icon;
    for (const PictureData* size : {&kIcon48, &kIcon256})
        icon.addPixmap(QPixmap::fromImage(size->image(), Qt::NoOpaqueDetection));
    QApplication::setWindowIcon(icon);
    QApplication::setStyle(new Style);
    // The title bar and task bar name the program; every window's own title stays empty.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("VARNELO"));
    // The program speaks only Portuguese, so Qt's own menus do too, whatever
    // the system's locale; without the translation they stay in English.
#ifdef Q_OS_WIN
    // The face the windows are drawn in is shipped beside the program.
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        QFontDatabase::addApplicationFont(
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("LiberationSans-%1.ttf").arg(style)));
    // The help page asks for "sans-serif", which Windows has no face for.
    QFont::insertSubstitution(QStringLiteral("sans-serif"), QStringLiteral("Liberation Sans"));
    // Qt's dialogs keep the system's face where Qt finds it; where it does
    // not (wine), they would fall back to a serif face.
    if (QFont system = QApplication::font(); QFontInfo(system).family() != system.family()) {
        system.setFamily(QStringLiteral("Liberation Sans"));
        QApplication::setFont(system);
    }
#endif
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QtTranslationsFolder()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    PresentToDesktop();
    // Only "SAIR" or the main window's close box end the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

QString QtTranslationsFolder() {
#ifdef Q_OS_WIN
    // Shipped beside the program.
    return QCoreApplication::applicationDirPath();
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

}  // namespace ui
