/*
 * Turns the plan and section that calc lays out into painted output. LayOutDrawingPages converts
 * the page body and the closing's height from device pixels to millimetres, then gives calc a text
 * measure built from the same fonts that later paint, so the widths calc reckons with match the
 * printed text. PaintDrawingPage maps each shape from millimetres back to pixels through Paper. It
 * paints in a fixed order: areas, ordinary lines, discs, haloed mark lines, arrowheads, then
 * labels. Layout converts with the device's logical DPI, while painting converts with the
 * resolution passed in.
 */
#include "ui/report/report_drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cmath>
#include <map>
#include <memory>

namespace ui {

namespace {

// Measuring and painting both build their font here, so a style has the same size and weight in
// both.
QFont DrawingFont(const QString& family, calc::TextStyle style) {
    QFont font(family);
    font.setPointSizeF(calc::TextPoints(style));
    font.setBold(calc::TextBold(style));
    return font;
}

// Widths in millimetres, as the device lays the text out for painting.
calc::TextMeasure FontMeasure(const QString& family, QPaintDevice& device) {
    // The metrics are built once for the four styles and held by shared_ptr, so every copy of the
    // returned lambda keeps them alive after this function returns; asking for a style outside
    // these four makes map::at throw.
    auto metrics = std::make_shared<std::map<calc::TextStyle, QFontMetricsF>>();
    for (calc::TextStyle style : {calc::TextStyle::Heading, calc::TextStyle::Title,
                                  calc::TextStyle::Dimension, calc::TextStyle::Note})
        metrics->emplace(style, QFontMetricsF(DrawingFont(family, style), &device));
    // Pixels to millimetres, e.g. at 96 logical dpi one pixel is 25.4 / 96 ≈ 0.265 mm.
    const double millimetres = 25.4 / device.logicalDpiX();
    return [metrics, millimetres](std::string_view text, calc::TextStyle style) {
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return metrics->at(style).horizontalAdvance(string) * millimetres;
    };
}

// Millimetres of paper to device pixels, from the body's top left corner.
class Paper {
  public:
    // resolution is dots per inch, so scale_ is pixels per millimetre; at 300 dpi, 1 mm is 300 /
    // 25.4 ≈ 11.81 pixels.
    Paper(const QRectF& body, double resolution)
        : origin_(body.topLeft()), scale_(resolution / 25.4) {}
    double Length(double mm) const { return mm * scale_; }
    QPointF At(calc::Point point) const {
        return origin_ + QPointF(point.x * scale_, point.y * scale_);
    }
    // Only the corner is offset by the body's origin; width and height are just scaled.
    QRectF Rect(const calc::Box& box) const {
        return {At({box.left, box.top}), QSizeF(box.width * scale_, box.height * scale_)};
    }

  private:
    QPointF origin_;
    double scale_;
};

// Line weights of a printed drawing.
QPen StrokePen(const Paper& paper, calc::Stroke stroke) {
    // Widths are millimetres of paper; a stroke with no case below keeps 0.18 mm, solid.
    double width = 0.18;
    Qt::PenStyle style = Qt::SolidLine;
    switch (stroke) {
        case calc::Stroke::Outline:
        case calc::Stroke::Mark:
            width = 0.5;
            break;
        case calc::Stroke::Joint:
            width = 0.25;
            break;
        case calc::Stroke::Thin:
            width = 0.15;
            break;
        case calc::Stroke::Dashed:
            width = 0.3;
            style = Qt::DashLine;
            break;
    }
    // Flat caps end each line exactly at its end points instead of running half the pen width past
    // them.
    QPen pen(Qt::black, paper.Length(width), style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void PaintArea(QPainter& painter, const Paper& paper, const calc::Area& area) {
    const QRectF rect = paper.Rect(area.box);
    painter.save();
    // The clip lets the hatching loops below overrun the box's edges; restore then undoes the
    // clip, pen and brush.
    painter.setClipRect(rect);
    painter.setPen(Qt::NoPen);
    switch (area.material) {
        case calc::Material::Concrete:
            painter.fillRect(rect, QColor(222, 222, 222));
            break;
        case calc::Material::SubBase: {
            // Lean concrete: a light tint with a sprinkle of dots.
            painter.fillRect(rect, QColor(242, 242, 242));
            painter.setBrush(QColor(90, 90, 90));
            // Rows are a pitch apart, starting half a pitch down; odd rows start a full pitch in
            // and even rows half a pitch in, so the dots stagger.
            const double pitch = paper.Length(1.6), dot = paper.Length(0.14);
            int row = 0;
            for (double y = rect.top() + pitch / 2; y < rect.bottom(); y += pitch, ++row) {
                for (double x = rect.left() + (row % 2 ? pitch : pitch / 2); x < rect.right();
                     x += pitch)
                    painter.drawEllipse(QPointF(x, y), dot, dot);
            }
            break;
        }
        case calc::Material::Soil: {
            painter.setPen(QPen(QColor(60, 60, 60), paper.Length(0.15)));
            const double pitch = paper.Length(1.5);
            // Each hatch line rises at 45° across the box's full height; starting one height to
            // the left of the box means the lower-left corner is covered too, and the clip trims
            // the overrun.
            for (double x = rect.left() - rect.height(); x < rect.right(); x += pitch)
                painter.drawLine(QPointF(x, rect.bottom()), QPointF(x + rect.height(), rect.top()));
            break;
        }
    }
    painter.restore();
}

void PaintLabel(QPainter& painter, const Paper& paper, const calc::Label& label,
                const QString& family) {
    painter.setFont(DrawingFont(family, label.style));
    painter.setPen(Qt::black);
    int align = Qt::AlignHCenter;
    if (label.align == calc::Align::Left) align = Qt::AlignLeft;
    if (label.align == calc::Align::Right) align = Qt::AlignRight;
    // TextDontClip lets a label wider than its box spill past it instead of being cut.
    const int flags = align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    const QString text = QString::fromStdString(label.text);
    const QRectF rect = paper.Rect(label.box);
    if (!label.vertical) {
        painter.drawText(rect, flags, text);
        return;
    }
    // For vertical text the painter turns -90° about the box's centre, so the text reads bottom to
    // top; width and height are swapped so that it runs along the box's height.
    painter.save();
    painter.translate(rect.center());
    painter.rotate(-90);
    painter.drawText(QRectF(-rect.height() / 2, -rect.width() / 2, rect.height(), rect.width()),
                     flags, text);
    painter.restore();
}

}  // namespace

// body and closingHeight arrive in device pixels and are converted with the same logical-DPI
// factor that FontMeasure uses, so calc works in millimetres throughout.
calc::Drawings LayOutDrawingPages(const calc::DrawingInputs& inputs, const std::string& verdict,
                                  QPaintDevice& device, const QSizeF& body, double closingHeight,
                                  const QString& family) {
    const double millimetres = 25.4 / device.logicalDpiX();
    calc::DrawingPaper paper;
    paper.width = body.width() * millimetres;
    paper.height = body.height() * millimetres;
    paper.measure = FontMeasure(family, device);
    paper.closingHeight = closingHeight * millimetres;
    paper.verdict = verdict;
    return calc::LayOutDrawings(inputs, paper);
}

calc::TextMeasure DrawingTextMeasure(const QString& family, QPaintDevice& device) {
    return FontMeasure(family, device);
}

void PaintDrawingPage(QPainter& painter, const calc::DrawingShapes& page, const QRectF& body,
                      double resolution, const QString& family) {
    const Paper paper(body, resolution);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const calc::Area& area : page.areas) PaintArea(painter, paper, area);
    for (const calc::Line& line : page.lines) {
        // Mark lines are left for later so that they are painted over the discs.
        if (line.stroke == calc::Stroke::Mark) continue;
        painter.setPen(StrokePen(paper, line.stroke));
        painter.drawLine(paper.At(line.from), paper.At(line.to));
    }
    // Discs and arrowheads are filled black with no outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const calc::Disc& disc : page.discs) {
        const double radius = paper.Length(disc.radius);
        painter.drawEllipse(paper.At(disc.centre), radius, radius);
    }
    // Over the dots: the halo of every mark first, so that no halo hides
    // another mark's stroke.
    QPen halo(Qt::white, paper.Length(1.1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The 1.1 mm halo is wider than the 0.5 mm mark stroke, so a white border of (1.1 − 0.5) / 2 =
    // 0.3 mm shows on each side of every mark.
    for (const QPen& pen : {halo, StrokePen(paper, calc::Stroke::Mark)}) {
        painter.setPen(pen);
        for (const calc::Line& line : page.lines)
            if (line.stroke == calc::Stroke::Mark)
                painter.drawLine(paper.At(line.from), paper.At(line.to));
    }
    painter.setPen(Qt::NoPen);
    // The tip is the head's point; back steps kArrowLength times (dx, dy) against the arrow, and
    // side is (dx, dy) turned a quarter turn and scaled by half of kArrowWidth, which gives the
    // two rear corners of the filled triangle.
    for (const calc::Arrowhead& arrow : page.arrows) {
        const QPointF tip = paper.At(arrow.tip);
        const QPointF back(-arrow.dx * paper.Length(calc::kArrowLength),
                           -arrow.dy * paper.Length(calc::kArrowLength));
        const QPointF side(-arrow.dy * paper.Length(calc::kArrowWidth) / 2,
                           arrow.dx * paper.Length(calc::kArrowWidth) / 2);
        painter.drawPolygon(QPolygonF({tip, tip + back + side, tip + back - side}));
    }
    // Labels come last so that text sits over every shape.
    for (const calc::Label& label : page.labels) PaintLabel(painter, paper, label, family);
    painter.restore();
}

}  // namespace ui
