// The few widgets Qt lacks: a push button whose caption wraps over lines, the
// stretched background picture and the plate-grid rectangle.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace ui {

class WrapButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class Picture : public QWidget {
    Q_OBJECT
  public:
    explicit Picture(const QPixmap& pixmap, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap pixmap_;
};

class PlateRect : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
