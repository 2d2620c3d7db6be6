/*
 * Maps each calc::Window to the definition of its window and connects form buttons to handlers by
 * control name.
 */
#include "ui/windows/windows.h"

#include <QAbstractButton>

namespace ui {

const WindowDefinition& Definition(calc::Window window) {
    switch (window) {
        case calc::Window::Main:
            return MainWindow();
        case calc::Window::Mesh:
            return MeshWindow();
        case calc::Window::Budget:
            return BudgetWindow();
        case calc::Window::Study:
            return StudyWindow();
        case calc::Window::Readme:
            break;
    }
    // Readme, and any value the switch does not list, fall through to the readme window.
    return ReadmeWindow();
}

void OnClick(Form& form, const char* button, std::function<void()> handler) {
    auto* target = qobject_cast<QAbstractButton*>(form.control(button));
    QObject::connect(target, &QAbstractButton::clicked, &form, std::move(handler));
}

}  // namespace ui
