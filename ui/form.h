// One loaded window, built from its design. Its load action (picture sized,
// panel placed) runs once; its resize action keeps the picture at the
// window's outer size and moves nothing else.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

#include "ui/design.h"
#include "ui/geometry.h"

namespace ui {

class Form : public QWidget {
    Q_OBJECT
  public:
    Form(const WindowDesign& design, std::function<void()> closeBox);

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

  private:
    void build(const Control& control);
    void sizePicture();

    const WindowDesign& design_;
    std::function<void()> closeBox_;
    PanelPlace panelPlace_{};
    bool closing_ = false;
};

}  // namespace ui
