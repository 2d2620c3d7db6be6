// One loaded window, built from its design. Its load action (picture sized,
// panel placed) runs once; its resize action keeps the picture at the
// window's outer size and moves nothing else. Its controls take the keys as
// Windows users press them: Enter presses a button or moves on as Tab does,
// and the keypad's decimal key types the decimal comma in number fields.
#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <string_view>

#include "ui/design.h"
#include "ui/geometry.h"

namespace ui {

class Form : public QWidget {
    Q_OBJECT
  public:
    // `owner`: the window this one stays in front of, modal, when the design asks.
    Form(const WindowDesign& design, std::function<void()> closeBox, QWidget* owner = nullptr);

    const WindowDesign& design() const { return design_; }
    QWidget* control(std::string_view name) const;
    const Control* controlDesign(std::string_view name) const;

    // Outer size in pixels, title bar and border included where known.
    QSize outerSize() const;
    void runLoadAction();
    PanelPlace panelPlace() const { return panelPlace_; }

    // The program is ending: the close box no longer stands for a button.
    void allowClose() { closing_ = true; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build(const Control& control);
    void takeKeys(QWidget* widget, bool number);
    void sizePicture();

    const WindowDesign& design_;
    std::function<void()> closeBox_;
    PanelPlace panelPlace_{};
    bool closing_ = false;
    std::set<const QObject*> numberFields_;  // widgets whose keypad decimal key types ","
};

}  // namespace ui
