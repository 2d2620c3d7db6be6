// The program's look: Qt's Fusion style, with the frame it draws around a
// group box taken from a picture built into the program, and flat text boxes.
// Fusion itself decodes that frame from a PNG when it first paints a group
// box, and loading its decoder loads every image format plugin Qt has, at
// start-up. Flat boxes drawn here spare start-up Qt's style sheet machinery.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

namespace ui {

class Style : public QProxyStyle {
    Q_OBJECT
  public:
    Style();

    // A box with a one-pixel border in the window text colour, filled with
    // `background` (the box's own base colour when invalid) however the box
    // stands, its text two pixels in from the sides.
    static void MakeFlat(QLineEdit* box, const QColor& background);

    // `palette` with its inactive colours those of the active group: a window
    // looks the same whether it is in front or not, whatever the system's
    // colours for an inactive window (Windows' pale title bands, say).
    static QPalette Steady(QPalette palette);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;

  private:
    QPixmap groupBoxFrame_;
};

}  // namespace ui
