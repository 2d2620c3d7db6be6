#include "ui/style.h"

#include <qdrawutil.h>
#include <QGroupBox>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

#include "ui/picture_data.h"

namespace ui {

Style::Style()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      groupBoxFrame_(QPixmap::fromImage(kGroupBoxFrame.image())) {}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Placed as Fusion places it: below the title, or just below the top
    // edge of a box with neither title nor check box.
    const int margin = 3;
    int top = margin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty()) {
        top += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                        option->fontMetrics.height());
    }
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame_);
}

}  // namespace ui
