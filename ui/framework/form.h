// One loaded window, built from its design. Its load action (scale chosen for
// the screen, picture sized, panel placed) runs once; its resize action keeps
// the picture at the window's outer size and moves nothing else, unless the
// room the window has on the screen changed (the window manager's frame
// became known, the task bar moved): then the scale is chosen again. Its controls take the keys as
// Windows users press them: Enter presses a button or moves on as Tab does,
// and the keypad's decimal key types the decimal comma in number fields.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/framework/design.h"
#include "ui/framework/geometry.h"
#include "ui/framework/point_warning.h"

namespace ui {

class Form : public QWidget {
    Q_OBJECT
  public:
    // `owner`: the window this one stays in front of, modal, when the design asks.
    Form(const WindowDesign& design, std::function<void()> closeBox, QWidget* owner = nullptr);
    // The warning goes first: closing the window moves the focus out of its
    // boxes, and the warning must not answer for a window half destroyed.
    ~Form() override;

    const WindowDesign& design() const { return design_; }
    QWidget* control(std::string_view name) const;
    const Control* controlDesign(std::string_view name) const;

    // Outer size in pixels, title bar and border included (as expected, until
    // the window manager has put them around the window).
    QSize outerSize() const;
    // The window with its frame, where the window manager has them now.
    QRect outerGeometry() const;
    void runLoadAction();
    PanelPlace panelPlace() const { return panelPlace_; }
    const Scale& scale() const { return scale_; }
    // The windows' face at that size, at the window's scale.
    QFont TextFace(double points, bool bold) const;
    // Places the window, frame included, centred on `centre`.
    void centreOn(QPoint centre);

    // The program is ending: the close box no longer stands for a button.
    void allowClose() { closing_ = true; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build(const Control& control);
    void takeKeys(QWidget* widget, bool number);
    void layOut();
    void fit();
    void refit();
    Room room() const;
    QMargins frame() const;
    void sizePicture();

    const WindowDesign& design_;
    std::function<void()> closeBox_;
    std::vector<std::pair<const Control*, QWidget*>> built_;
    Scale scale_;
    Room room_;
    bool loaded_ = false;
    std::optional<QPoint> centre_;  // where the window was centred, if it was
    PanelPlace panelPlace_{};
    bool closing_ = false;
    std::set<const QObject*> numberFields_;  // widgets whose keypad decimal key types ","
    PointWarning* pointWarning_;
};

}  // namespace ui
