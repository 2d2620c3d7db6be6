/*
 * Connects the calculations' window interface to the real Qt widgets held by WindowManager. Each
 * field is looked up by window and control name, then read or written according to its widget
 * kind: a line edit, a combo box or a label. Opening and hiding windows and moving focus pass
 * straight through to WindowManager. Text access on any other widget kind throws.
 */
#include "ui/field_adapter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

#include "ui/window_manager.h"

namespace ui {

namespace {

// Throwing std::logic_error, rather than returning empty text, makes a design that points text
// access at a button or panel fail at once.
[[noreturn]] void NotAField(calc::FieldRef field) {
    throw std::logic_error(std::string(calc::WindowName(field.window)) + "." +
                           std::string(field.name) + " holds no text");
}

}  // namespace

std::string FieldAdapter::ReadText(calc::FieldRef field) {
    QWidget& widget = windows_.Field(field);
    if (auto* box = qobject_cast<QLineEdit*>(&widget)) return box->text().toStdString();
    if (auto* list = qobject_cast<QComboBox*>(&widget)) return list->currentText().toStdString();
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text().toStdString();
    NotAField(field);
}

void FieldAdapter::WriteText(calc::FieldRef field, std::string_view text) {
    QWidget& widget = windows_.Field(field);
    // The explicit length is needed because a string_view need not end in a null.
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
        box->setText(value);
    } else if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        // setEditText writes only the list's text part, so the text need not match one of its
        // items.
        list->setEditText(value);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(value);
    } else {
        NotAField(field);
    }
}

void FieldAdapter::SetVisible(calc::FieldRef field, bool visible) {
    windows_.Field(field).setVisible(visible);
}

void FieldAdapter::OpenWindow(calc::Window window) { windows_.Open(window); }

void FieldAdapter::HideWindow(calc::Window window) { windows_.Hide(window); }

void FieldAdapter::FocusField(calc::FieldRef field) { windows_.Focus(field); }

}  // namespace ui
