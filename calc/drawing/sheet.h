// The page being drawn and the placing of its texts, shared by the parts of
// the drawings: distances on paper, the Sheet that holds a page's shapes, the
// Placer that finds a text a clear place, paragraphs wrapped to a width and
// dimension lines with their texts.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/drawing/drawing.h"

namespace calc::drawing_detail {

// What a label says for a value not calculated.
inline constexpr std::string_view kMissing = "não calculado";
// A little more than promised, for the rounding of the printed text.
inline constexpr double kClearance = kLabelClearance + 0.1;

// --- Distances on paper --------------------------------------------------------

double Distance(Point p, const Box& box);
double Distance(const Box& box, Point a, Point b);
double Distance(const Box& a, const Box& b);
Box ArrowBox(const Arrowhead& arrow);
Box CentredBox(Point centre, double width, double height);

// --- Drawing helpers ---------------------------------------------------------

// One page being drawn: its shapes, the measure of its texts, and the owners
// handed out on it.
class Sheet {
  public:
    Sheet(DrawingShapes& page, const TextMeasure& measure) : page_(page), measure_(measure) {}

    Owner NewOwner() { return ++lastOwner_; }
    double Width(std::string_view text, TextStyle style) const { return measure_(text, style); }

    void AddLine(Point from, Point to, Stroke stroke, Owner owner = 0) {
        page_.lines.push_back({from, to, stroke, owner});
    }
    void Rectangle(const Box& box, Stroke stroke) {
        const Point a{box.left, box.top}, b{box.right(), box.top}, c{box.right(), box.bottom()},
            d{box.left, box.bottom()};
        AddLine(a, b, stroke);
        AddLine(b, c, stroke);
        AddLine(c, d, stroke);
        AddLine(d, a, stroke);
    }
    // A text that names no line is its own owner.
    void Text(std::string text, const Box& box, TextStyle style, Align align = Align::Centre,
              bool vertical = false, Owner owner = 0) {
        if (owner == 0) owner = NewOwner();
        page_.labels.push_back({std::move(text), box, style, align, vertical, owner});
    }
    void Arrow(Point tip, double dx, double dy, Owner owner) {
        page_.arrows.push_back({tip, dx, dy, owner});
    }

    // A dimension line from `a` to `b` (horizontal or vertical) with its
    // arrows inside, or outside pointing in when the span is too short; returns
    // the extent of what was drawn along the line.
    std::pair<double, double> DimensionLine(Point a, Point b, Owner owner) {
        const bool horizontal = a.y == b.y;
        const double start = horizontal ? a.x : a.y, end = horizontal ? b.x : b.y;
        const auto at = [&](double along) {
            return horizontal ? Point{along, a.y} : Point{a.x, along};
        };
        const double ux = horizontal ? 1 : 0, uy = horizontal ? 0 : 1;
        if (end - start >= 2 * kArrowLength + 1) {
            AddLine(a, b, Stroke::Thin, owner);
            Arrow(a, -ux, -uy, owner);
            Arrow(b, ux, uy, owner);
            return {start, end};
        }
        const double reach = kArrowLength + 1.2;
        AddLine(at(start - reach), at(end + reach), Stroke::Thin, owner);
        Arrow(a, ux, uy, owner);
        Arrow(b, -ux, -uy, owner);
        return {start - reach, end + reach};
    }

    // How near the box comes to what is on the page that `owner` does not
    // own: texts, lines, arrows, bars and areas.
    double Clearance(const Box& box, Owner owner) const {
        double nearest = std::numeric_limits<double>::infinity();
        for (const Label& label : page_.labels)
            nearest = std::min(nearest, Distance(box, label.box));
        for (const Line& line : page_.lines)
            if (owner == 0 || line.owner != owner)
                nearest = std::min(nearest, Distance(box, line.from, line.to));
        for (const Arrowhead& arrow : page_.arrows)
            if (owner == 0 || arrow.owner != owner)
                nearest = std::min(nearest, Distance(box, ArrowBox(arrow)));
        for (const Disc& disc : page_.discs)
            nearest = std::min(nearest, std::max(Distance(disc.centre, box) - disc.radius, 0.0));
        for (const Area& area : page_.areas) nearest = std::min(nearest, Distance(box, area.box));
        return nearest;
    }

    DrawingShapes& page() { return page_; }

  private:
    DrawingShapes& page_;
    const TextMeasure& measure_;
    Owner lastOwner_ = 0;
};

// Texts go to the first of their candidate boxes that lies in the frame and
// clear of everything else; failing that, to the one in the frame that
// comes least near to anything.
class Placer {
  public:
    Placer(const Sheet& sheet, Box frame) : sheet_(sheet), frame_(frame) {}
    void KeepOut(const Box& box) { keptOut_.push_back(box); }
    Box Place(std::initializer_list<Box> candidates, Owner owner) const {
        const Box* best = nullptr;
        double bestClearance = -1;
        for (const Box& candidate : candidates) {
            if (!frame_.Contains(candidate)) continue;
            double clearance = sheet_.Clearance(candidate, owner);
            for (const Box& box : keptOut_)
                clearance = std::min(clearance, Distance(candidate, box));
            if (clearance >= kClearance) return candidate;
            if (clearance > bestClearance) {
                best = &candidate;
                bestClearance = clearance;
            }
        }
        return best ? *best : *candidates.begin();
    }

  private:
    const Sheet& sheet_;
    Box frame_;
    std::vector<Box> keptOut_;
};

// Splits a text into lines no wider than `width`, at blanks.
std::vector<std::string> Wrapped(const Sheet& sheet, std::string_view text, TextStyle style,
                                 double width);

inline constexpr double kNoteGap = 0.6;  // between lines of a paragraph

// Paragraphs from `top` down, each line a label and each paragraph one
// owner; returns the bottom of the last.
double Paragraphs(Sheet& sheet, const std::vector<std::string>& paragraphs, TextStyle style,
                  double left, double top, double width);

// --- Dimensions --------------------------------------------------------------

inline constexpr double kExtensionGap = 1;  // between an object and an extension line
inline constexpr double kOvershoot = 1;     // of an extension line past its dimension line

std::string Metres(double value);

// A horizontal dimension of [x1, x2] from an edge at `objectY`; the text
// goes on the far side of the line from the object.
void HorizontalDimension(Sheet& sheet, const Placer& placer, double x1, double x2, double objectY,
                         double lineY, const std::string& text);

// A vertical dimension of [y1, y2] from an edge at `objectX`, its text
// written upwards on the far side of the line.
void VerticalDimension(Sheet& sheet, const Placer& placer, double y1, double y2, double objectX,
                       double lineX, const std::string& text);

}  // namespace calc::drawing_detail
