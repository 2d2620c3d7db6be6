#include "ui/framework/widgets.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

void ChoiceList::changeEvent(QEvent* event) {
    if (event->type() != QEvent::FontChange) {
        QComboBox::changeEvent(event);
        return;
    }
    // What Qt does on a change of face but building the drop-down: its text
    // part placed again. The drop-down takes the face from the list itself,
    // whenever it is built.
    QResizeEvent same(size(), size());
    QComboBox::resizeEvent(&same);
    QWidget::changeEvent(event);
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // Long captions such as "TOTALIZAR ORÇAMENTO" wrap inside the button.
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

Picture::Picture(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

void PlateRect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
    painter.setPen(QColor(255, 255, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui
