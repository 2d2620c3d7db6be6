// The program's look: Qt's Fusion style, with the frame it draws around a
// group box taken from a picture built into the program. Fusion itself
// decodes that frame from a PNG when it first paints a group box, and loading
// its decoder loads every image format plugin Qt has, at start-up.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace ui {

class Style : public QProxyStyle {
    Q_OBJECT
  public:
    Style();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

  private:
    QPixmap groupBoxFrame_;
};

}  // namespace ui
