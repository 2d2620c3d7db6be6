// The few widgets Qt lacks: a push button whose caption wraps over lines, the
// stretched background picture and the plate-grid rectangle.
#pragma once

#include <QImage>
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
    explicit Picture(const QImage& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

class PlateRect : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
