/*
 * Wraps Fusion so that line edits marked by MakeFlat get a plain filled, one-pixel-bordered panel
 * and matching text insets, and group box frames are painted from a built-in pixmap rather than
 * Fusion's own. A dynamic property is the only link between MakeFlat and the two overrides, so a
 * box is drawn flat only after MakeFlat has run on it. Steady works alone, returning a changed
 * copy of a palette.
 */
#include "ui/framework/style.h"

#include <qdrawutil.h>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

#include "ui/framework/picture_data.h"

namespace ui {

namespace {

const char* const kFlat = "flatBox";

// A null widget, or one never marked, reads as not flat.
bool IsFlat(const QWidget* widget) { return widget && widget->property(kFlat).toBool(); }

}  // namespace

Style::Style()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      groupBoxFrame_(QPixmap::fromImage(kGroupBoxFrame.image())) {}

void Style::MakeFlat(QLineEdit* box, const QColor& background) {
    QPalette palette = box->palette();
    // Enabled or not, active or not, the fill stays the same.
    palette.setColor(QPalette::Base, background.isValid()
                                         ? background
                                         : palette.color(QPalette::Active, QPalette::Base));
    box->setPalette(palette);
    // This property is what subElementRect and drawPrimitive test for.
    box->setProperty(kFlat, true);
}

QPalette Style::Steady(QPalette palette) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        // NoRole names no colour, so it is skipped.
        if (r != QPalette::NoRole)
            palette.setBrush(QPalette::Inactive, r, palette.brush(QPalette::Active, r));
    }
    return palette;
}

QRect Style::subElementRect(SubElement element, const QStyleOption* option,
                            const QWidget* widget) const {
    if (element == SE_LineEditContents && IsFlat(widget))
        return option->rect.adjusted(3, 1, -3, -1);  // the border and two pixels each side
    return QProxyStyle::subElementRect(element, option, widget);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    if (element == PE_PanelLineEdit && IsFlat(widget)) {
        const QRect r = option->rect;
        painter->fillRect(r, option->palette.color(QPalette::Base));
        // Read from the Active group, so a disabled box keeps the same border colour.
        const QColor line = option->palette.color(QPalette::Active, QPalette::WindowText);
        // Four one-pixel strips: top, bottom, left, right; bottom() and right() are the last
        // pixels inside the rectangle.
        painter->fillRect(r.left(), r.top(), r.width(), 1, line);
        painter->fillRect(r.left(), r.bottom(), r.width(), 1, line);
        painter->fillRect(r.left(), r.top(), 1, r.height(), line);
        painter->fillRect(r.right(), r.top(), 1, r.height(), line);
        return;
    }
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Placed as Fusion places it: below the title, or just below the top
    // edge of a box with neither title nor check box.
    const int margin = 3;
    int top = margin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    // A widget that is not a group box is treated like a titled one.
    if (!box || box->isCheckable() || !box->title().isEmpty()) {
        top += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                        option->fontMetrics.height());
    }
    // The 6-pixel margins keep the pixmap's corners and edges unstretched while its middle is
    // stretched to fill.
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame_);
}

}  // namespace ui
