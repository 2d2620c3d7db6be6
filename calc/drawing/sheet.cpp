/*
 * Measures gaps on the page and draws pieces shared by the drawings. It finds the shortest
 * distance between points, segments and boxes, which Sheet::Clearance and Placer use to judge
 * where a text may go. It also stacks word-wrapped paragraphs downward and draws horizontal or
 * vertical dimensions, offering each dimension's text to a Placer as a fixed list of candidate
 * boxes. Each dimension takes one fresh owner for its lines, arrows and text, so the Placer does
 * not count the dimension's own lines and arrows against its text. It also defines Box's overlap
 * and containment tests and the height of each text style in millimetres.
 */
#include "calc/drawing/sheet.h"

#include <algorithm>
#include <cmath>

#include "calc/numbers.h"

namespace calc::drawing_detail {

// --- Distances on paper --------------------------------------------------------

double Distance(Point p, const Box& box) {
    // This is the gap outside the box along x, zero when p lies between the sides; e.g. left 10
    // and width 5 with p.x 18 gives max(-8, 0, 3) = 3.
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right()});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom()});
    return std::hypot(dx, dy);
}

namespace {

// p is projected onto the line through a and b, and t is clamped to [0, 1] so the nearest point
// stays on the segment; a zero-length segment uses t = 0, i.e. the point a. E.g. a (0,0), b (10,0)
// and p (12,3) give t = 120/100, clamped to 1, so the result is hypot(2, 3).
double Distance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Does the segment meet the box? (Liang and Barsky's clipping.)
bool Meets(Point a, Point b, const Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The pairs p[i] and q[i] test the left, right, top and bottom sides in turn; the point at
    // parameter t is inside a side where t·p[i] ≤ q[i].
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right() - a.x, a.y - box.top, box.bottom() - a.y};
    double enter = 0, leave = 1;
    for (int i = 0; i < 4; ++i) {
        // When the segment is parallel to this side, it lies wholly outside if q is negative;
        // otherwise the side sets no bound.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment crosses into the box over this side, so its t raises the
        // start of the inside part; a positive p lowers the end.
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    // Some part of [0, 1] survives all four sides; equality counts, so a segment that only touches
    // an edge or corner meets the box.
    return enter <= leave;
}

}  // namespace

double Distance(const Box& box, Point a, Point b) {
    // If the segment does not cross the box, the nearest pair is either an endpoint and the box or
    // a box corner and the segment, so these six distances are enough.
    if (Meets(a, b, box)) return 0;
    double nearest = std::min(Distance(a, box), Distance(b, box));
    for (const Point corner : {Point{box.left, box.top}, Point{box.right(), box.top},
                               Point{box.left, box.bottom()}, Point{box.right(), box.bottom()}})
        nearest = std::min(nearest, Distance(corner, a, b));
    return nearest;
}

double Distance(const Box& a, const Box& b) {
    // These are the gaps between the boxes along each axis, zero where they overlap on that axis,
    // so boxes that touch or overlap are 0 apart.
    const double dx = std::max({a.left - b.right(), 0.0, b.left - a.right()});
    const double dy = std::max({a.top - b.bottom(), 0.0, b.top - a.bottom()});
    return std::hypot(dx, dy);
}

Box ArrowBox(const Arrowhead& arrow) {
    // This is the centre of the arrowhead's base, kArrowLength back from the tip against its
    // direction; the base spreads kArrowWidth across it, so for axis-aligned unit directions such
    // as DimensionLine's the box bounds the whole head.
    const Point back{arrow.tip.x - arrow.dx * kArrowLength, arrow.tip.y - arrow.dy * kArrowLength};
    const double half = kArrowWidth / 2;
    const double left = std::min(arrow.tip.x, back.x - std::abs(arrow.dy) * half);
    const double right = std::max(arrow.tip.x, back.x + std::abs(arrow.dy) * half);
    const double top = std::min(arrow.tip.y, back.y - std::abs(arrow.dx) * half);
    const double bottom = std::max(arrow.tip.y, back.y + std::abs(arrow.dx) * half);
    return {left, top, right - left, bottom - top};
}

Box CentredBox(Point centre, double width, double height) {
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// --- Drawing helpers ---------------------------------------------------------

std::vector<std::string> Wrapped(const Sheet& sheet, std::string_view text, TextStyle style,
                                 double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    // Words are the runs between single blanks, so two blanks in a row make an empty word and keep
    // the doubled blank inside the line.
    while (i < text.size()) {
        std::size_t next = text.find(' ', i);
        if (next == std::string_view::npos) next = text.size();
        const std::string_view word = text.substr(i, next - i);
        const std::string candidate =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // A line breaks only when it already holds a word, so a word wider than `width` still gets
        // a line of its own, and empty text gives no lines.
        if (!line.empty() && sheet.Width(candidate, style) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = candidate;
        }
        // This steps past the blank; at the end of the text it passes size() and ends the loop.
        i = next + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double Paragraphs(Sheet& sheet, const std::vector<std::string>& paragraphs, TextStyle style,
                  double left, double top, double width) {
    const double height = TextHeight(style);
    double bottom = top;
    for (const std::string& paragraph : paragraphs) {
        // One owner per paragraph ties all its lines together.
        const Owner owner = sheet.NewOwner();
        for (std::string& line : Wrapped(sheet, paragraph, style, width)) {
            sheet.Text(std::move(line), {left, top, width, height}, style, Align::Left, false,
                       owner);
            bottom = top + height;
            top = bottom + kNoteGap;
        }
        // The loop has already added kNoteGap after the last line, so paragraphs end up kClearance
        // apart; with no lines at all, the original top is returned.
        top += kClearance - kNoteGap;
    }
    return bottom;
}

// --- Dimensions --------------------------------------------------------------

namespace {

constexpr double kTextOffset = 0.7;  // from a dimension line to its text

}  // namespace

std::string Metres(double value) { return DisplayText(value) + " m"; }

void HorizontalDimension(Sheet& sheet, const Placer& placer, double x1, double x2, double objectY,
                         double lineY, const std::string& text) {
    const Owner owner = sheet.NewOwner();
    // Larger y is lower on the page, since top is the smaller edge of a box; so +1 puts the
    // extension lines and text below the object when the dimension line is below it.
    const double away = lineY > objectY ? 1 : -1;
    for (double x : {x1, x2})
        sheet.AddLine({x, objectY + away * kExtensionGap}, {x, lineY + away * kOvershoot},
                      Stroke::Thin, owner);
    // `from` and `to` include the outside arrows of a short span, so the side boxes start beyond
    // them.
    const auto [from, to] = sheet.DimensionLine({x1, lineY}, {x2, lineY}, owner);
    const double width = sheet.Width(text, TextStyle::Dimension);
    const double height = TextHeight(TextStyle::Dimension);
    // The text centre sits kTextOffset beyond the line, on the side away from the object, plus
    // half the text height.
    const double centreY = lineY + away * (kTextOffset + height / 2);
    const double top = centreY - height / 2;
    const Box centred = CentredBox({(x1 + x2) / 2, centreY}, width, height);
    const Box after{to + kClearance, top, width, height};
    const Box before{from - kClearance - width, top, width, height};
    // Further out, past the extension lines of a neighbour.
    const Box farAfter{to + 3 * kClearance + kArrowLength, top, width, height};
    const Box farBefore{from - 3 * kClearance - kArrowLength - width, top, width, height};
    // The text tries the space between the extension lines first only when the span is at least
    // one unit wider than the text. E.g. a span of 20 with text 8 wide tries centred first, while
    // a span of 8.5 tries after, before, the far boxes, and centred last.
    const Box box = x2 - x1 >= width + 1
                        ? placer.Place({centred, after, before, farAfter, farBefore}, owner)
                        : placer.Place({after, before, farAfter, farBefore, centred}, owner);
    // The text takes the owner that Place was given, which is the same owner as its lines and
    // arrows.
    sheet.Text(text, box, TextStyle::Dimension, Align::Centre, false, owner);
}

void VerticalDimension(Sheet& sheet, const Placer& placer, double y1, double y2, double objectX,
                       double lineX, const std::string& text) {
    const Owner owner = sheet.NewOwner();
    // This works like HorizontalDimension with the axes swapped; the text is drawn vertically, so
    // its box is the text height wide and its measured width tall.
    const double away = lineX > objectX ? 1 : -1;
    for (double y : {y1, y2})
        sheet.AddLine({objectX + away * kExtensionGap, y}, {lineX + away * kOvershoot, y},
                      Stroke::Thin, owner);
    const auto [from, to] = sheet.DimensionLine({lineX, y1}, {lineX, y2}, owner);
    const double length = sheet.Width(text, TextStyle::Dimension);
    const double thickness = TextHeight(TextStyle::Dimension);
    const double centreX = lineX + away * (kTextOffset + thickness / 2);
    const double left = centreX - thickness / 2;
    const Box centred = CentredBox({centreX, (y1 + y2) / 2}, thickness, length);
    const Box above{left, from - kClearance - length, thickness, length};
    const Box below{left, to + kClearance, thickness, length};
    const Box farAbove{left, from - 3 * kClearance - kArrowLength - length, thickness, length};
    const Box farBelow{left, to + 3 * kClearance + kArrowLength, thickness, length};
    const Box box = y2 - y1 >= length + 1
                        ? placer.Place({centred, above, below, farAbove, farBelow}, owner)
                        : placer.Place({above, below, farAbove, farBelow, centred}, owner);
    sheet.Text(text, box, TextStyle::Dimension, Align::Centre, true, owner);
}

}  // namespace calc::drawing_detail

namespace calc {

namespace {

// One typographic point in millimetres: 25.4 mm per inch over 72 points.
constexpr double kPointMm = 25.4 / 72;

}  // namespace

bool Box::Overlaps(const Box& other) const {
    // The tests are strict, so boxes that only share an edge do not overlap.
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom();
}

bool Box::Contains(const Box& other) const {
    // The tests are inclusive, so a box contains itself and any box flush with its edges.
    return other.left >= left && other.right() <= right() && other.top >= top &&
           other.bottom() <= bottom();
}

double TextPoints(TextStyle style) {
    switch (style) {
        case TextStyle::Heading:
            return 11.5;
        case TextStyle::Title:
            return 9.5;
        case TextStyle::Dimension:
            return 7;
        case TextStyle::Note:
            return 7.5;
    }
    // This is reached only for a value outside the listed styles.
    return 7;
}

bool TextBold(TextStyle style) { return style == TextStyle::Heading || style == TextStyle::Title; }

double TextHeight(TextStyle style) { return 1.2 * TextPoints(style) * kPointMm; }

}  // namespace calc
