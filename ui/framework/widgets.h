// The few widgets Qt lacks: a push button whose caption wraps over lines, the
// stretched background picture and the plate-grid rectangle.
#pragma once

#include <QComboBox>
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

// A list whose drop-down is built when first opened. Qt builds a combo
// box's drop-down (a view, its scroll bars, its delegates) on the box's first
// change of face, to hand the face on, and every box gets its face at start:
// each drop-down would take its memory before anything is typed.
class ChoiceList : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;

  protected:
    void changeEvent(QEvent* event) override;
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
