/*
 * Lays out two pages of drawing shapes from values typed in the main and mesh windows: a plan of
 * the floor's plates with their joints, and a section through one strip of slab, sub-base and
 * soil. ReadDrawingInputs keeps each field as its text plus an optional number, and LayOutDrawings
 * passes those inputs to LayOutPlan and LayOutSection. Both write lines, labels, arrows, areas and
 * discs through a Sheet into a DrawingShapes page, pick a 1:N scale from a fixed series so the
 * drawing fits its frame, and use a Placer so texts avoid what is already on the page. Text sizes
 * are estimated from Helvetica advance widths. A value that is missing or cannot be drawn becomes
 * a "não calculado" label or a dashed layer, not a failure.
 */
#include "calc/drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/numbers.h"

namespace calc {

namespace {

// Placeholder shown wherever a value could not be read or computed.
constexpr std::string_view kMissing = "não calculado";
// Millimetres in one typographic point: 1/72 inch of 25,4 mm, about 0,353 mm.
constexpr double kPointMm = 25.4 / 72;
constexpr double kMmPerCm = 10;
constexpr double kMmPerM = 1000;

// --- Reading -----------------------------------------------------------------

DrawingValue ReadValue(Windows& windows, FieldRef field, bool positive = true,
                       double (*convert)(std::string_view) = TextToNumber) {
    // The raw text is always kept so labels can show what was typed. The number stays empty when
    // convert throws Failure or, for a positive field, when it gives zero or less.
    DrawingValue value{windows.ReadText(field), std::nullopt};
    try {
        const double number = convert(value.text);
        // With positive false, which is used only for TX, any converted number is kept, zero and
        // negatives included.
        if (!positive || number > 0) value.number = number;
    } catch (const Failure&) {
    }
    return value;
}

// A number typed the plain way ("5,0", "12") is shown as it stands, as the
// list items are; any other text that reads ("5.0" is 50) by the number read,
// so that a label always says what is drawn.
std::string AsWritten(const DrawingValue& value) {
    // Leading and trailing blanks and tabs are ignored before judging the form of the text.
    std::string_view text = value.text;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const std::size_t comma = text.find(',');
    // Plain means digits with at most one comma, and no comma at either end: "12" and "5,0" pass,
    // while ",5", "5,", "1,2,3" and "5.0" do not.
    const bool plain =
        !text.empty() && text.front() != ',' && text.back() != ',' &&
        text.find_first_not_of("0123456789,") == std::string_view::npos &&
        (comma == std::string_view::npos || text.find(',', comma + 1) == std::string_view::npos);
    // Precondition: value.number is set. Each caller checks it before calling.
    return plain ? std::string(text) : GroupedPlainText(*value.number);
}

// Prefers the list item's own text for what was typed and falls back to the number. The number is
// dereferenced, so the caller must have one.
std::string SubBaseAsSelected(const DrawingValue& value) {
    return SubBaseItemText(value.text).value_or(GroupedPlainText(*value.number));
}

// --- Text boxes --------------------------------------------------------------

// Helvetica's advance widths, in thousandths of the size, from the space to "~".
constexpr std::array<int, 95> kAsciiWidths = {
    278, 278, 355, 556, 556, 889, 667,  191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556, 556, 556, 556, 556, 556, 556,  556, 556, 556,                                // 0 to 9
    278, 278, 584, 584, 584, 556, 1015,                                               // : to @
    667, 667, 722, 722, 667, 611, 778,  722, 278, 500, 667, 556, 833,                 // A to M
    722, 778, 667, 778, 722, 667, 611,  722, 667, 944, 667, 667, 611,                 // N to Z
    278, 278, 278, 469, 556, 333,                                                     // [ to `
    556, 556, 500, 556, 556, 278, 556,  556, 222, 222, 500, 222, 833,                 // a to m
    556, 556, 556, 556, 333, 500, 278,  556, 500, 722, 500, 500, 500,                 // n to z
    334, 260, 334, 584};

// Width of one code point in thousandths of the text size, as kept in kAsciiWidths.
int CharacterWidth(char32_t c) {
    // The table has 95 entries, from 0x20 through 0x7E, so c - 0x20 indexes it directly.
    if (c >= 0x20 && c <= 0x7E) return kAsciiWidths[c - 0x20];
    // Code points 0xC0 to 0xFF take one width, except 0xD7, which is handled below, and 0xF7,
    // which falls to the default.
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) return 778;  // accented letters
    switch (c) {
        case 0xD7:    // ×
        case 0x2264:  // ≤
        case 0x2265:  // ≥
            return 584;
        case 0xB2:  // ²
        case 0xB3:  // ³
            return 333;
        default:
            // Any other code point counts as a full-size width.
            return 1000;
    }
}

// Decodes UTF-8 by its lead byte: 0xF0 and above starts 4 bytes, 0xE0 starts 3, 0xC0 starts 2,
// anything else is taken as one byte. For example, C3 98 gives 0x03, then (0x03 << 6) | 0x18 =
// 0xD8.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t c = byte;
        if (byte >= 0xF0) {
            length = 4;
            c = byte & 0x07;
        } else if (byte >= 0xE0) {
            length = 3;
            c = byte & 0x0F;
        } else if (byte >= 0xC0) {
            length = 2;
            c = byte & 0x1F;
        }
        // Each following byte adds its low 6 bits. The loop stops at the end of the text, so a
        // cut-off sequence yields a partial value and never reads past the end.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(c);
        // Advancing by the full length can pass text.size(), which simply ends the loop.
        i += length;
    }
    return points;
}

// --- Scales ------------------------------------------------------------------

// The smallest scale 1:N at or beyond `needed`, N a whole number of the
// series 1, 1,25, 1,5, 2, 2,5, 3, 4, 5, 6, 7,5 times a power of ten; none
// beyond 1:10^12.
std::optional<double> StandardScale(double needed) {
    constexpr std::array<double, 10> kSeries = {1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5};
    // The same limit bounds the loop below, so a need beyond it could never be met.
    if (!(needed <= 1e12)) return std::nullopt;  // also not a number
    // Powers run 1, 10, ..., 10^12. Every power of ten in this range is exact in a double, so the
    // products are exact too.
    for (double power = 1; power <= 1e12; power *= 10) {
        for (double mantissa : kSeries) {
            const double scale = mantissa * power;
            // The whole-number test drops 1,25, 1,5, 2,5 and 7,5 at power 1 and 12,5 at power 10.
            // For a need of 37,2, 15, 20, 25 and 30 are all too small, so 40 is returned.
            if (scale == std::floor(scale) && scale >= needed) return scale;
        }
    }
    return std::nullopt;
}

std::string ScaleText(double scale) {
    // Precondition: scale is a whole number within uint64, which is how StandardScale produces it.
    return "1:" + GroupedCount(static_cast<std::uint64_t>(scale));
}

// --- Placing texts -----------------------------------------------------------

Box Inflated(const Box& box, double by) {
    // Grows the box by `by` on every side, keeping its centre.
    return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by};
}

// Texts go to the first of their candidate boxes that lies in the frame and
// is clear of everything placed before.
class Placer {
  public:
    explicit Placer(Box frame) : frame_(frame) {}
    void Take(const Box& box) { taken_.push_back(box); }
    // A box is free only when it lies wholly inside the frame and, grown by 0,4 mm, touches no box
    // taken so far. That margin leaves a small gap between texts.
    bool Free(const Box& box) const {
        if (!frame_.Contains(box)) return false;
        return std::none_of(taken_.begin(), taken_.end(),
                            [&](const Box& other) { return Inflated(box, 0.4).Overlaps(other); });
    }
    Box Place(std::initializer_list<Box> candidates) {
        // When no candidate is free, the first one is used anyway. Precondition: at least one
        // candidate is given.
        Box chosen = *candidates.begin();
        for (const Box& candidate : candidates) {
            if (Free(candidate)) {
                chosen = candidate;
                break;
            }
        }
        // The chosen box is reserved even when it was a fallback, so later texts stay off it.
        Take(chosen);
        return chosen;
    }

  private:
    Box frame_;
    std::vector<Box> taken_;
};

Box CentredBox(Point centre, double width, double height) {
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// --- Drawing helpers ---------------------------------------------------------

class Sheet {
  public:
    // Holds a reference to the page, which must outlive the Sheet. Every call only appends shapes
    // to it.
    explicit Sheet(DrawingShapes& page) : page_(page) {}

    void AddLine(Point from, Point to, Stroke stroke) { page_.lines.push_back({from, to, stroke}); }
    void Rectangle(const Box& box, Stroke stroke) {
        // Paper y grows downward, so top is the smaller y and bottom() the larger.
        const Point a{box.left, box.top}, b{box.right(), box.top}, c{box.right(), box.bottom()},
            d{box.left, box.bottom()};
        AddLine(a, b, stroke);
        AddLine(b, c, stroke);
        AddLine(c, d, stroke);
        AddLine(d, a, stroke);
    }
    void Text(std::string text, const Box& box, TextStyle style, Align align = Align::Centre,
              bool vertical = false) {
        page_.labels.push_back({std::move(text), box, style, align, vertical});
    }
    void Arrow(Point tip, double dx, double dy) { page_.arrows.push_back({tip, dx, dy}); }

    // A dimension line from `a` to `b` (horizontal or vertical) with its
    // arrows inside, or outside pointing in when the span is too short; returns
    // the extent of what was drawn along the line.
    std::pair<double, double> DimensionLine(Point a, Point b) {
        // Equal y means horizontal. Anything else is drawn as vertical at a.x, so callers pass
        // aligned points with a before b.
        const bool horizontal = a.y == b.y;
        const double start = horizontal ? a.x : a.y, end = horizontal ? b.x : b.y;
        const auto at = [&](double along) {
            return horizontal ? Point{along, a.y} : Point{a.x, along};
        };
        const double ux = horizontal ? 1 : 0, uy = horizontal ? 0 : 1;
        // Inside arrows need room for two arrow lengths plus 1 mm between them.
        if (end - start >= 2 * kArrowLength + 1) {
            AddLine(a, b, Stroke::Thin);
            Arrow(a, -ux, -uy);
            Arrow(b, ux, uy);
            return {start, end};
        }
        // Otherwise the line runs on past each end by an arrow length plus 1,2 mm, and the arrows
        // at a and b point inward. The wider extent returned lets text be placed clear of those
        // outer arrows.
        const double reach = kArrowLength + 1.2;
        AddLine(at(start - reach), at(end + reach), Stroke::Thin);
        Arrow(a, ux, uy);
        Arrow(b, -ux, -uy);
        return {start - reach, end + reach};
    }

    DrawingShapes& page() { return page_; }

  private:
    DrawingShapes& page_;
};

// Splits a text into lines no wider than `width`, at blanks.
std::vector<std::string> Wrapped(std::string_view text, TextStyle style, double width) {
    // Words are split at single spaces. A line is flushed only when the next word would make it
    // too wide.
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = text.find(' ', i);
        if (next == std::string_view::npos) next = text.size();
        const std::string_view word = text.substr(i, next - i);
        const std::string candidate =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word of a line is always accepted, so a word wider than `width` gets a line of
        // its own and no line is empty.
        if (!line.empty() && TextWidth(candidate, style) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = candidate;
        }
        // Skips the space. After the last word, i becomes text.size() + 1, which ends the loop.
        i = next + 1;
    }
    // An empty text gives no lines at all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

constexpr double kNoteGap = 0.6;  // between lines of a paragraph

// Paragraphs from `top` down, each line a label.
void Paragraphs(Sheet& sheet, const std::vector<std::string>& paragraphs, double left, double top,
                double width) {
    // Lines stack at one note height plus kNoteGap each, with no extra gap between paragraphs.
    const double height = TextHeight(TextStyle::Note);
    for (const std::string& paragraph : paragraphs) {
        for (std::string& line : Wrapped(paragraph, TextStyle::Note, width)) {
            sheet.Text(std::move(line), {left, top, width, height}, TextStyle::Note, Align::Left);
            top += height + kNoteGap;
        }
    }
}

// --- Plan --------------------------------------------------------------------

constexpr double kPlanMargin = 12;   // around the floor, for dimensions
constexpr double kDimOffset = 6;     // from the floor to a dimension line
constexpr double kTextOffset = 0.7;  // from a dimension line to its text
constexpr double kExtensionGap = 1;  // between an object and an extension line
constexpr double kOvershoot = 1;     // of an extension line past its dimension line

std::string Metres(double value) { return DisplayText(value) + " m"; }

std::string PlateCountText(const DrawingInputs& in) {
    // Precondition: both plate counts are set. Multiply may throw Failure, which LayOutPlan
    // catches.
    const double x = *in.platesX.number, y = *in.platesY.number;
    const double plates = Multiply(x, y);
    // A whole count reads with its thousands point, as counts do: "9.801".
    const std::string count = plates == std::floor(plates) && plates < 1e15
                                  ? GroupedCount(static_cast<std::uint64_t>(plates))
                                  : GroupedPlainText(plates);
    // The singular "placa" is used only for a product of exactly 1.
    return PlainNumberText(x) + " × " + PlainNumberText(y) + " = " + count +
           (plates == 1 ? " placa" : " placas");
}

// The joints kept along one direction: every `every`-th, as distances from the edge.
std::vector<double> Joints(double count, double pitch, double every) {
    // Edge joints are left out because the outline draws them. Count 4 with every 1 gives 1, 2 and
    // 3 pitches; count 10 with every 3 gives 3, 6 and 9 pitches.
    std::vector<double> joints;
    // A fractional count draws a joint at every whole plate inside it: count 4,5 also gives a
    // joint at 4 pitches.
    for (double i = every; i < count; i += every) joints.push_back(i * pitch);
    return joints;
}

// At most every joint there is, also for a pitch too small to divide by.
double KeptEvery(double pitchOnPaper, double count) {
    // When joints on paper are at least kThinnestJoint apart, every joint is kept.
    if (pitchOnPaper >= kThinnestJoint) return 1;
    // Otherwise every n-th joint is kept, n being the smallest whole step that reaches
    // kThinnestJoint: a ratio of 2,3 keeps every 3rd. The cap at ceil(count), and at least 1,
    // means n never exceeds the plate count, so Joints then draws none.
    return std::min(std::ceil(kThinnestJoint / pitchOnPaper), std::max(std::ceil(count), 1.0));
}

// Wording for the note: all joints, or one out of every `every`.
std::string JointsKept(double every, std::string_view axis) {
    if (every == 1) return "todas ao longo de " + std::string(axis);
    return "uma a cada " + GroupedPlainText(every) + " ao longo de " + std::string(axis);
}

// A horizontal dimension of [x1, x2] from an edge at `objectY`; the text
// goes on the far side of the line from the object.
void HorizontalDimension(Sheet& sheet, Placer& placer, double x1, double x2, double objectY,
                         double lineY, const std::string& text) {
    // away is +1 when the dimension line is below the object (larger y) and -1 when above.
    // Extension lines start kExtensionGap off the object and run kOvershoot past the line.
    const double away = lineY > objectY ? 1 : -1;
    for (double x : {x1, x2})
        sheet.AddLine({x, objectY + away * kExtensionGap}, {x, lineY + away * kOvershoot},
                      Stroke::Thin);
    const auto [from, to] = sheet.DimensionLine({x1, lineY}, {x2, lineY});
    const double width = TextWidth(text, TextStyle::Dimension);
    const double height = TextHeight(TextStyle::Dimension);
    // The text's centre sits kTextOffset plus half its height beyond the line, on the side away
    // from the object.
    const double centreY = lineY + away * (kTextOffset + height / 2);
    const Box centred = CentredBox({(x1 + x2) / 2, centreY}, width, height);
    // The "after" and "before" boxes start 1 mm past the extent DimensionLine returned, so they
    // clear outward arrows.
    const Box after{to + 1, centreY - height / 2, width, height};
    const Box before{from - 1 - width, centreY - height / 2, width, height};
    // The centred text is tried first only when the span fits the text plus 1 mm. Otherwise the
    // outside positions are tried first. Precondition: x1 <= x2.
    const Box box = x2 - x1 >= width + 1 ? placer.Place({centred, after, before})
                                         : placer.Place({after, before, centred});
    sheet.Text(text, box, TextStyle::Dimension);
}

// A vertical dimension of [y1, y2] from an edge at `objectX`, its text
// written upwards on the far side of the line.
void VerticalDimension(Sheet& sheet, Placer& placer, double y1, double y2, double objectX,
                       double lineX, const std::string& text) {
    // Same scheme as HorizontalDimension, turned: away is +1 when the line lies right of the
    // object.
    const double away = lineX > objectX ? 1 : -1;
    for (double y : {y1, y2})
        sheet.AddLine({objectX + away * kExtensionGap, y}, {lineX + away * kOvershoot, y},
                      Stroke::Thin);
    const auto [from, to] = sheet.DimensionLine({lineX, y1}, {lineX, y2});
    const double length = TextWidth(text, TextStyle::Dimension);
    const double thickness = TextHeight(TextStyle::Dimension);
    const double centreX = lineX + away * (kTextOffset + thickness / 2);
    // The text reads upward, so its box is one text height wide and one text width tall.
    const Box centred = CentredBox({centreX, (y1 + y2) / 2}, thickness, length);
    // "above" ends 1 mm before the drawn extent (smaller y) and "below" starts 1 mm after it.
    const Box above{centreX - thickness / 2, from - 1 - length, thickness, length};
    const Box below{centreX - thickness / 2, to + 1, thickness, length};
    const Box box = y2 - y1 >= length + 1 ? placer.Place({centred, above, below})
                                          : placer.Place({above, below, centred});
    sheet.Text(text, box, TextStyle::Dimension, Align::Centre, true);
}

// The X and Y directions as the main window names them: X to the right, Y up.
void DirectionArrows(Sheet& sheet, Placer& placer, Point origin) {
    // Paper y grows downward, so the Y arrow runs to origin.y - kLength to point up.
    constexpr double kLength = 7;
    const double size = TextHeight(TextStyle::Dimension);
    sheet.AddLine(origin, {origin.x + kLength, origin.y}, Stroke::Thin);
    sheet.Arrow({origin.x + kLength, origin.y}, 1, 0);
    sheet.AddLine(origin, {origin.x, origin.y - kLength}, Stroke::Thin);
    sheet.Arrow({origin.x, origin.y - kLength}, 0, -1);
    const Box x{origin.x + kLength + 0.6, origin.y - size / 2, TextWidth("X", TextStyle::Dimension),
                size};
    const Box y = CentredBox({origin.x, origin.y - kLength - 0.6 - size / 2},
                             TextWidth("Y", TextStyle::Dimension), size);
    sheet.Text("X", x, TextStyle::Dimension);
    sheet.Text("Y", y, TextStyle::Dimension);
    // Reserves one box covering both arrows and both letters, widened by kArrowWidth on the left
    // and bottom, so no later text lands on them.
    placer.Take({origin.x - kArrowWidth, y.top, x.right() - origin.x + kArrowWidth,
                 origin.y + kArrowWidth - y.top});
}

std::string MissingNames(const DrawingInputs& in) {
    // Joins the field names whose number is missing, in NPX, NPY, L, B order, with ", ". The
    // result is empty when all four are known.
    std::string names;
    const std::pair<const DrawingValue*, std::string_view> values[] = {
        {&in.platesX, "NPX"}, {&in.platesY, "NPY"}, {&in.length, "L"}, {&in.width, "B"}};
    for (const auto& [value, name] : values) {
        if (value->number) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

// Lays out the plan in `frame`; the notes under it are returned.
std::vector<std::string> LayOutPlan(Sheet& sheet, PlanGeometry& plan, const DrawingInputs& in,
                                    const Box& frame) {
    std::vector<std::string> notes;
    // The count note needs only both plate counts. A Failure from Multiply leaves plan.count empty
    // and the note out.
    if (in.platesX.number && in.platesY.number) {
        try {
            plan.count = PlateCountText(in);
        } catch (const Failure&) {
        }
    }
    if (!plan.count.empty()) notes.push_back(plan.count);

    plan.missing = MissingNames(in);
    std::optional<double> scale;
    double extentX = 0, extentY = 0;
    // The floor is drawn only when all four numbers are known. Otherwise plan.missing names the
    // fields that are absent.
    if (plan.missing.empty()) {
        plan.platesX = *in.platesX.number;
        plan.platesY = *in.platesY.number;
        plan.length = *in.length.number;
        plan.width = *in.width.number;
        try {
            extentX = Multiply(plan.platesX, plan.length);
            extentY = Multiply(plan.platesY, plan.width);
            // The room inside the margins is kept at 1 mm or more, so the division below never
            // divides by zero or a negative.
            const double roomX = std::max(frame.width - 2 * kPlanMargin, 1.0);
            const double roomY = std::max(frame.height - 2 * kPlanMargin, 1.0);
            // N is real millimetres over paper millimetres, and never less than 1. For example, 20
            // m across 160 mm of room gives 20000 / 160 = 125, so 1:125.
            scale = StandardScale(
                std::max({1.0, extentX * kMmPerM / roomX, extentY * kMmPerM / roomY}));
        } catch (const Failure&) {
        }
        // Either Multiply threw or no scale up to 1:10^12 fits. The reason then replaces the list
        // of missing names.
        if (!scale) plan.missing = "dimensões fora do alcance do desenho";
    }
    // Without a scale, a single centred message stands in for the plan. Any count note is still
    // returned.
    if (!scale) {
        const double height = TextHeight(TextStyle::Dimension);
        const std::string text = "Planta " + std::string(kMissing) + " (" + plan.missing + ")";
        sheet.Text(text,
                   CentredBox({frame.left + frame.width / 2, frame.top + frame.height / 2},
                              TextWidth(text, TextStyle::Dimension), height),
                   TextStyle::Dimension);
        return notes;
    }

    plan.drawn = true;
    plan.scale = *scale;
    // At 1:125, for example, this gives 8 paper mm per metre.
    const double unit = kMmPerM / plan.scale;  // paper millimetres per metre
    const double width = extentX * unit, height = extentY * unit;
    // The floor is centred in the whole frame, which leaves kPlanMargin or more on each side for
    // dimensions.
    const Box floor{frame.left + (frame.width - width) / 2, frame.top + (frame.height - height) / 2,
                    width, height};
    // Joint spacing is measured in paper millimetres, as KeptEvery compares it with
    // kThinnestJoint.
    plan.everyX = KeptEvery(plan.length * unit, plan.platesX);
    plan.everyY = KeptEvery(plan.width * unit, plan.platesY);
    plan.jointsX = Joints(plan.platesX, plan.length, plan.everyX);
    plan.jointsY = Joints(plan.platesY, plan.width, plan.everyY);
    plan.overallX = Metres(extentX);
    plan.overallY = Metres(extentY);
    plan.plateX = Metres(plan.length);
    plan.plateY = Metres(plan.width);

    // Joints along X are vertical lines, offset from the left edge.
    for (double x : plan.jointsX)
        sheet.AddLine({floor.left + x * unit, floor.top}, {floor.left + x * unit, floor.bottom()},
                      Stroke::Joint);
    // Joints along Y are measured up from the bottom edge, so Y grows upward as the direction
    // arrows show.
    for (double y : plan.jointsY)
        sheet.AddLine({floor.left, floor.bottom() - y * unit},
                      {floor.right(), floor.bottom() - y * unit}, Stroke::Joint);
    sheet.Rectangle(floor, Stroke::Outline);

    // The placer starts with the floor taken, so every text stays off the plan.
    Placer placer(frame);
    placer.Take(floor);
    // The direction arrows sit at the bottom-left corner of the margin, 2 mm in from the margin's
    // edges.
    DirectionArrows(sheet, placer,
                    {floor.left - kPlanMargin + 2, floor.bottom() + kPlanMargin - 2});
    // The overall X dimension goes below the floor and the overall Y dimension to its left. The
    // one-plate dimensions take the other two sides.
    HorizontalDimension(sheet, placer, floor.left, floor.right(), floor.bottom(),
                        floor.bottom() + kDimOffset, plan.overallX);
    VerticalDimension(sheet, placer, floor.top, floor.bottom(), floor.left, floor.left - kDimOffset,
                      plan.overallY);
    // One plate: the first along X (on top), the first along Y (on the
    // right); both are whole whenever the count reaches one.
    if (plan.platesX >= 1)
        HorizontalDimension(sheet, placer, floor.left, floor.left + plan.length * unit, floor.top,
                            floor.top - kDimOffset, plan.plateX);
    if (plan.platesY >= 1)
        VerticalDimension(sheet, placer, floor.bottom() - plan.width * unit, floor.bottom(),
                          floor.right(), floor.right() + kDimOffset, plan.plateY);

    // The note gives the scale, the plate size and which joints are drawn.
    std::string note = "Planta em escala " + ScaleText(plan.scale) +
                       ", cotas em metros; placa de " + plan.plateX + " (X) × " + plan.plateY +
                       " (Y). Juntas desenhadas: " + JointsKept(plan.everyX, "X") + ", " +
                       JointsKept(plan.everyY, "Y");
    // This wording is added only when some joints were left out.
    if (plan.everyX > 1 || plan.everyY > 1)
        note +=
            " (as demais omitidas por legibilidade; o contorno e as cotas valem para o "
            "piso inteiro)";
    notes.push_back(note + ".");
    return notes;
}

// --- Section -----------------------------------------------------------------

constexpr double kSoilBand = 6;      // mm of paper: the soil has no thickness
// Layers with no known thickness, or none that fits a scale, get this fixed height and a dashed
// outline.
constexpr double kUnknownLayer = 9;  // mm of paper for a layer of no known thickness
constexpr double kTopRow = 9;        // above the slab: the bar spacing
constexpr double kBottomRow = 9;     // under the soil: the strip's width
constexpr double kSideDim = 4;       // from the strip to the side dimension lines

std::string Centimetres(double value) { return DisplayText(value) + " cm"; }

// Texts beside a column of dimensions, each wanted at a height; they are
// moved apart where they would touch, within [top, bottom], and linked to
// their place by a leader when moved.
struct SideText {
    // Text of one label in a side column.
    std::string text;
    // Paper y the label would ideally be centred on, where its leader starts.
    double wantedY;
};

void SideColumn(Sheet& sheet, std::vector<SideText> texts, double lineX, bool right, double top,
                double bottom) {
    if (texts.empty()) return;
    // The stable sort orders labels by wanted height and keeps labels with equal heights in the
    // order given.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const SideText& a, const SideText& b) { return a.wantedY < b.wantedY; });
    const double height = TextHeight(TextStyle::Dimension);
    const double pitch = height + 0.5;
    std::vector<double> centres;
    for (const SideText& text : texts) {
        // Forward pass: each centre is at least its wanted y, at least half a height below top,
        // and at least one pitch below the previous centre.
        double centre = std::max(text.wantedY, top + height / 2);
        if (!centres.empty()) centre = std::max(centre, centres.back() + pitch);
        centres.push_back(centre);
    }
    // Backward pass: each centre is pulled up to stay above bottom and one pitch above the next.
    // When the labels cannot all fit, this pass decides, and the first ones may rise above top.
    for (std::size_t i = centres.size(); i-- > 0;) {
        const double limit = i + 1 == centres.size() ? bottom - height / 2 : centres[i + 1] - pitch;
        centres[i] = std::min(centres[i], limit);
    }
    const double gap = 1.2;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double width = TextWidth(texts[i].text, TextStyle::Dimension);
        // Right-hand labels start just right of the line and are left-aligned. Left-hand labels
        // end just left of it and are right-aligned.
        const double left = right ? lineX + gap : lineX - gap - width;
        sheet.Text(texts[i].text, {left, centres[i] - height / 2, width, height},
                   TextStyle::Dimension, right ? Align::Left : Align::Right);
        // A leader is drawn only when a label moved by more than half its height. It runs from the
        // line at the wanted y to the label's near edge.
        if (std::abs(centres[i] - texts[i].wantedY) > height / 2)
            sheet.AddLine({lineX, texts[i].wantedY},
                          {right ? left - 0.3 : left + width + 0.3, centres[i]}, Stroke::Thin);
    }
}

// Bar positions in centimetres across the strip. Spacing must be positive for the loop to end,
// which DescribeSection ensures by requiring at least 1 cm.
std::vector<double> BarPositions(double spacing, double diameter) {
    // A strip centred on a bar, so one always shows; a bar is drawn only
    // whole inside the strip.
    const double radius = diameter / 2 / kMmPerCm;
    const double centre = kStripWidth / 2;
    std::vector<double> bars{centre};
    // The positions are symmetric, so testing only the right-hand bar also covers the left-hand
    // one. On a strip of 100 cm with spacing 15 and a 10 mm bar, the radius is 0,5 cm and the bars
    // fall at 5, 20, 35, 50, 65, 80 and 95.
    for (double k = 1; centre + k * spacing + radius <= kStripWidth; ++k) {
        bars.push_back(centre - k * spacing);
        bars.push_back(centre + k * spacing);
    }
    std::sort(bars.begin(), bars.end());
    return bars;
}

// Fills the section's values and labels from the inputs without drawing. LayOutSection reads what
// it sets.
void DescribeSection(SectionGeometry& section, const DrawingInputs& in) {
    section.thickness = in.thickness.number;
    section.subBase = in.subBase.number;
    // The mesh type is decided only when the soil value has a number. Otherwise doubleMesh stays
    // unset.
    if (in.soil.number) section.doubleMesh = NeedsDoubleMesh(*in.soil.number);
    section.barDiameter = in.diameter.number;
    const std::string missing(kMissing);
    section.thicknessLabel =
        "h = " + (section.thickness ? GroupedPlainText(*section.thickness) + " cm" : missing);
    section.subBaseLabel =
        "sub-base " + (section.subBase ? SubBaseAsSelected(in.subBase) + " cm" : missing);
    section.barLabel = "Ø " + (in.diameter.number ? AsWritten(in.diameter) + " mm" : missing) +
                       " c/ " +
                       (in.spacing.number ? GroupedPlainText(*in.spacing.number) + " cm" : missing);
    // Without a thickness or a mesh decision, there are no mesh depths, covers or bars, and only
    // the placeholder mesh label.
    if (!section.thickness || !section.doubleMesh) {
        section.meshLabels.push_back("malha: " + missing);
        return;
    }
    const double h = *section.thickness;
    // The upper mesh lies a third of the thickness below the top.
    section.meshDepths.push_back(h / 3);
    section.meshLabels.push_back("h/3 = " + Centimetres(h / 3));
    // In a slab of 4,5 cm or less the lower layer would not lie below the upper one.
    section.lowerMeshDoesNotFit = *section.doubleMesh && h - kLowerMeshFromBase <= h / 3;
    if (*section.doubleMesh && !section.lowerMeshDoesNotFit) {
        // The lower mesh's depth from the top is the thickness less its distance from the base.
        section.meshDepths.push_back(h - kLowerMeshFromBase);
        section.meshLabels.push_back(PlainNumberText(kLowerMeshFromBase) + " cm da base");
    }
    const double radius = section.barDiameter ? *section.barDiameter / 2 / kMmPerCm : 0;
    // Covers run from the face to the bar's surface, so each depth loses the bar radius. For
    // example, h = 15 cm with Ø 10 mm gives an upper cover of 5 - 0,5 = 4,5 cm.
    const std::array<double, 2> covers = {h / 3 - radius, kLowerMeshFromBase - radius};
    // One cover label per drawn mesh layer. When the diameter is unknown, the label says so.
    for (std::size_t i = 0; i < section.meshDepths.size(); ++i) {
        section.coverLabels.push_back("cobrimento " +
                                      (section.barDiameter ? Centimetres(covers[i]) : missing));
    }
    if (!section.barDiameter || !in.spacing.number) return;
    // Spacing under 1 cm is flagged and no bar positions are made. The drawing then shows each
    // layer as a solid line.
    if (*in.spacing.number < 1) {
        section.barsTooClose = true;
        return;
    }
    section.bars = BarPositions(*in.spacing.number, *section.barDiameter);
}

std::vector<std::string> LayOutSection(Sheet& sheet, SectionGeometry& section,
                                       const DrawingInputs& in, const Box& frame) {
    DescribeSection(section, in);
    const std::string missing(kMissing);
    // Index of the first label this section adds, so that all of them can later be reserved in the
    // placer.
    const std::size_t firstLabel = sheet.page().labels.size();

    // Side columns as wide as their texts.
    double leftText = std::max(TextWidth(section.thicknessLabel, TextStyle::Dimension),
                               TextWidth(section.subBaseLabel, TextStyle::Dimension));
    double rightText = TextWidth("solo", TextStyle::Dimension);
    for (const auto* labels : {&section.meshLabels, &section.coverLabels})
        for (const std::string& label : *labels)
            rightText = std::max(rightText, TextWidth(label, TextStyle::Dimension));
    // Each column is the gap to the side dimension line, 1,2 mm to the text, the widest text, and
    // 1 mm.
    const double leftColumn = kSideDim + 1.2 + leftText + 1;
    const double rightColumn = kSideDim + 1.2 + rightText + 1;
    const double room = std::max(frame.width - leftColumn - rightColumn, 1.0);
    // kStripWidth is in centimetres: multiplying by kMmPerCm gives real millimetres to fit into
    // the room between the columns.
    section.horizontalScale = *StandardScale(kStripWidth * kMmPerCm / room);
    const double across = kMmPerCm / section.horizontalScale;  // paper mm per cm of strip
    const double stripWidth = kStripWidth * across;
    // The strip together with both columns is centred in the frame.
    const double stripLeft =
        frame.left + (frame.width - leftColumn - stripWidth - rightColumn) / 2 + leftColumn;
    const double stripRight = stripLeft + stripWidth;

    // Heights: the known layers to one vertical scale, the unknown ones
    // dashed at a fixed size.
    const double layersRoom =
        frame.height - kTopRow - kSoilBand - kBottomRow -
        kUnknownLayer * ((section.thickness ? 0 : 1) + (section.subBase ? 0 : 1));
    const double known = section.thickness.value_or(0) + section.subBase.value_or(0);
    // For example, h = 15 cm plus a 10 cm sub-base is 250 mm. With 60 mm of room that needs about
    // 4,2, so the scale is 1:5.
    if (known > 0)
        section.verticalScale = StandardScale(known * kMmPerCm / std::max(layersRoom, 1.0));
    // Beyond any scale, a thickness is drawn as one not known.
    const bool slabKnown = section.thickness && section.verticalScale;
    const bool baseKnown = section.subBase && section.verticalScale;
    // Paper mm per cm of depth. It is 0 without a scale, and then neither layer counts as known.
    const double down = section.verticalScale ? kMmPerCm / *section.verticalScale : 0;
    const double slabTop = frame.top + kTopRow;
    // Layers stack downward: slab from slabTop, then sub-base, then the soil band.
    const double slabHeight = slabKnown ? *section.thickness * down : kUnknownLayer;
    const double baseTop = slabTop + slabHeight;
    const double baseHeight = baseKnown ? *section.subBase * down : kUnknownLayer;
    const double soilTop = baseTop + baseHeight;
    const double soilBottom = soilTop + kSoilBand;

    const Box slab{stripLeft, slabTop, stripWidth, slabHeight};
    const Box base{stripLeft, baseTop, stripWidth, baseHeight};
    // The soil band is always filled. Sub-base and concrete are filled only when their thickness
    // is drawn to scale.
    sheet.page().areas.push_back({{stripLeft, soilTop, stripWidth, kSoilBand}, Material::Soil});
    if (baseKnown) sheet.page().areas.push_back({base, Material::SubBase});
    if (slabKnown) sheet.page().areas.push_back({slab, Material::Concrete});
    sheet.Rectangle(base, baseKnown ? Stroke::Outline : Stroke::Dashed);
    sheet.Rectangle(slab, slabKnown ? Stroke::Outline : Stroke::Dashed);

    // The bars; a line for each layer when they are too close to draw, a
    // dashed one when they are not known.
    const double radius = section.barDiameter && section.verticalScale
                              ? std::max(*section.barDiameter / 2 / *section.verticalScale, 0.45)
                              : 0;
    // Mesh layers are drawn only inside a slab drawn to scale.
    for (double depth : slabKnown ? section.meshDepths : std::vector<double>{}) {
        const double y = slabTop + depth * down;
        if (section.barsTooClose) sheet.AddLine({stripLeft, y}, {stripRight, y}, Stroke::Outline);
        // When the bars are not known and are not too close, the layer is a dashed line instead of
        // discs.
        if (section.bars.empty() && !section.barsTooClose)
            sheet.AddLine({stripLeft, y}, {stripRight, y}, Stroke::Dashed);
        for (double bar : section.bars)
            sheet.page().discs.push_back({{stripLeft + bar * across, y}, radius});
    }

    Placer placer(frame);
    // The whole strip, from the slab's top to the soil's bottom, is reserved before any label is
    // placed.
    placer.Take({stripLeft, slabTop, stripWidth, soilBottom - slabTop});

    // Left: the slab and the sub-base.
    const double leftLine = stripLeft - kSideDim;
    std::vector<SideText> left;
    // Only the extension and dimension lines are drawn here. The layer's text goes through
    // SideColumn.
    const auto layerDimension = [&](double top, double bottom) {
        sheet.AddLine({stripLeft - kExtensionGap, top}, {leftLine - kOvershoot, top}, Stroke::Thin);
        sheet.AddLine({stripLeft - kExtensionGap, bottom}, {leftLine - kOvershoot, bottom},
                      Stroke::Thin);
        sheet.DimensionLine({leftLine, top}, {leftLine, bottom});
    };
    if (slabKnown) layerDimension(slabTop, baseTop);
    if (baseKnown) layerDimension(baseTop, soilTop);
    // Both layer labels are listed even for unknown layers, wanted at the middle of their band.
    left.push_back({section.thicknessLabel, slabTop + slabHeight / 2});
    left.push_back({section.subBaseLabel, baseTop + baseHeight / 2});
    SideColumn(sheet, left, leftLine, false, frame.top + kTopRow, frame.bottom());

    // Right: where each layer of the mesh lies and its cover, and the soil.
    const double rightLine = stripRight + kSideDim;
    std::vector<SideText> right;
    // With no mesh depths, or a slab not to scale, only the first mesh label is shown, beside the
    // slab's middle.
    if (section.meshDepths.empty() || !slabKnown) {
        right.push_back({section.meshLabels.front(), slabTop + slabHeight / 2});
    } else {
        const double upper = slabTop + section.meshDepths.front() * down;
        std::vector<double> marks = {slabTop, upper};
        sheet.DimensionLine({rightLine, slabTop}, {rightLine, upper});
        right.push_back({section.meshLabels[0], (slabTop + upper) / 2});
        // The cover label is wanted just under the upper layer, so sorting keeps it after that
        // layer's depth label.
        right.push_back({section.coverLabels[0], upper + 0.01});
        if (section.meshDepths.size() > 1) {
            const double lower = slabTop + section.meshDepths[1] * down;
            marks.push_back(lower);
            marks.push_back(baseTop);
            // The ends are ordered smaller y first, as DimensionLine expects.
            sheet.DimensionLine({rightLine, std::min(lower, baseTop)},
                                {rightLine, std::max(lower, baseTop)});
            right.push_back({section.meshLabels[1], (lower + baseTop) / 2});
            // The lower cover label is wanted just above the lower layer, matching the cover
            // measured up from the base.
            right.push_back({section.coverLabels[1], lower - 0.01});
        }
        for (double y : marks)
            sheet.AddLine({stripRight + kExtensionGap, y}, {rightLine + kOvershoot, y},
                          Stroke::Thin);
    }
    right.push_back({"solo", soilTop + kSoilBand / 2});
    SideColumn(sheet, right, rightLine, true, frame.top + kTopRow, frame.bottom());
    // Every label this section has added so far is reserved, so the texts placed below avoid them.
    for (std::size_t i = firstLabel; i < sheet.page().labels.size(); ++i)
        placer.Take(sheet.page().labels[i].box);

    // Above: the bars and their spacing, between the middle bar and the next.
    const double labelY = slabTop - 3;
    // Several bars are dimensioned from the middle bar, where BarPositions puts its centre, to the
    // next bar. Bars exist only when spacing has a number.
    if (section.bars.size() > 1) {
        const double middle = stripLeft + kStripWidth / 2 * across;
        const double next = middle + *in.spacing.number * across;
        HorizontalDimension(sheet, placer, middle, next, slabTop, labelY, section.barLabel);
    } else {
        // A single candidate is always taken, so the bar label is centred over the strip whatever
        // it overlaps.
        const double height = TextHeight(TextStyle::Dimension);
        const Box box =
            placer.Place({CentredBox({stripLeft + stripWidth / 2, labelY - height / 2},
                                     TextWidth(section.barLabel, TextStyle::Dimension), height)});
        sheet.Text(section.barLabel, box, TextStyle::Dimension);
    }

    // Below: the strip's width.
    HorizontalDimension(sheet, placer, stripLeft, stripRight, soilBottom, soilBottom + 4,
                        Metres(kStripWidth / 100));

    std::vector<std::string> notes;
    std::string scales = "Corte de uma faixa de 1,00 m. ";
    // A single scale is named only when the two scales are equal. Otherwise both are given, or the
    // vertical one is marked as not calculated.
    if (section.verticalScale && *section.verticalScale == section.horizontalScale) {
        scales += "Escala " + ScaleText(section.horizontalScale) + " nas duas direções";
    } else {
        scales +=
            "Escala horizontal " + ScaleText(section.horizontalScale) + "; escala vertical " +
            (section.verticalScale ? ScaleText(*section.verticalScale) + " (as escalas diferem)"
                                   : missing);
    }
    notes.push_back(scales + "; o solo e o diâmetro das barras não estão em escala.");
    // This note is added only when the mesh type is known, with wording for a double or a single
    // mesh.
    if (section.doubleMesh) {
        notes.push_back(*section.doubleMesh
                            ? "Malha dupla: a superior a 1/3 h da superfície, a inferior a 3 cm "
                              "da base (cotas até o eixo das barras; cobrimento até a face)."
                            : "Malha simples a 1/3 h da superfície (cota até o eixo das barras; "
                              "cobrimento até a face).");
    }
    if (section.lowerMeshDoesNotFit)
        notes.push_back("Com " + section.thicknessLabel +
                        ", a malha inferior a 3 cm da base não ficaria abaixo da superior: só a "
                        "superior está desenhada.");
    if (section.barsTooClose)
        notes.push_back(
            "Barras a menos de 1 cm umas das outras: cada malha desenhada como uma "
            "linha.");
    if (!slabKnown || !baseKnown)
        notes.push_back("Tracejado: camada de espessura não calculada, fora de escala.");
    return notes;
}

}  // namespace

bool Box::Overlaps(const Box& other) const {
    // Inequalities are strict, so boxes that only share an edge do not overlap.
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom();
}

bool Box::Contains(const Box& other) const {
    // Edges are inclusive, so a box flush with the frame still counts as inside.
    return other.left >= left && other.right() <= right() && other.top >= top &&
           other.bottom() <= bottom();
}

// Text sizes in points.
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
    // Reached only by a value outside the listed styles, which is then treated like Dimension.
    return 7;
}

bool TextBold(TextStyle style) { return style == TextStyle::Heading || style == TextStyle::Title; }

double TextWidth(std::string_view text, TextStyle style) {
    double thousandths = 0;
    for (char32_t c : CodePoints(text)) thousandths += CharacterWidth(c);
    const double margin = TextBold(style) ? 1.15 : 1.08;
    // Sums the thousandths, scales them by the size in points and mm per point, then adds 8% (15%
    // for bold). For example, "solo" at 7 pt is 1834 thousandths, or about 4,9 mm.
    return thousandths / 1000 * TextPoints(style) * kPointMm * margin;
}

// Line height is 1,2 times the size: about 2,96 mm for Dimension.
double TextHeight(TextStyle style) { return 1.2 * TextPoints(style) * kPointMm; }

DrawingInputs ReadDrawingInputs(Windows& windows) {
    DrawingInputs in;
    in.platesX = ReadValue(windows, {Window::Main, "NPX"});
    in.platesY = ReadValue(windows, {Window::Main, "NPY"});
    in.length = ReadValue(windows, {Window::Main, "L"});
    in.width = ReadValue(windows, {Window::Main, "B"});
    // TX is read with positive false, so zero and negatives keep their number.
    in.soil = ReadValue(windows, {Window::Main, "TX"}, false);
    // SUBASE converts with SubBaseNumber instead of TextToNumber.
    in.subBase = ReadValue(windows, {Window::Main, "SUBASE"}, true, SubBaseNumber);
    in.thickness = ReadValue(windows, {Window::Mesh, "HADOT"});
    in.diameter = ReadValue(windows, {Window::Mesh, "DIAMETRO"});
    in.spacing = ReadValue(windows, {Window::Mesh, "DISTADOT"});
    return in;
}

// Page 0 holds the heading, the plan and its notes. Page 1 holds the section and its notes. Both
// pages are made first so each Sheet can hold a reference to its own.
Drawings LayOutDrawings(const DrawingInputs& inputs, double bodyWidth, double bodyHeight) {
    constexpr double kSectionFrame = 95;
    constexpr double kNoteLines = 4;  // kept free under each drawing
    Drawings drawings;
    drawings.pages.resize(2);
    const double heading = TextHeight(TextStyle::Heading);
    const double title = TextHeight(TextStyle::Title);
    // Room kept for four note lines of about 3,78 mm each, about 15,1 mm in all.
    const double notes = kNoteLines * (TextHeight(TextStyle::Note) + kNoteGap);

    Sheet plan(drawings.pages[0]);
    plan.Text("6 Desenhos", {0, 0, bodyWidth, heading}, TextStyle::Heading, Align::Left);
    const double planTop = heading + 3;
    plan.Text("Planta", {0, planTop, bodyWidth, title}, TextStyle::Title, Align::Left);
    const double planFrameTop = planTop + title + 1;
    // The plan frame takes what remains between its title and the room kept for notes.
    const Box planFrame{0, planFrameTop, bodyWidth, bodyHeight - notes - 1 - planFrameTop};
    Paragraphs(plan, LayOutPlan(plan, drawings.plan, inputs, planFrame), 0, planFrame.bottom() + 1,
               bodyWidth);

    Sheet section(drawings.pages[1]);
    section.Text("Corte", {0, 0, bodyWidth, title}, TextStyle::Title, Align::Left);
    // The section frame is at most kSectionFrame tall and leaves the same room for notes.
    const Box sectionFrame{0, title + 1, bodyWidth, std::min(kSectionFrame, bodyHeight - notes)};
    Paragraphs(section, LayOutSection(section, drawings.section, inputs, sectionFrame), 0,
               sectionFrame.bottom() + 1, bodyWidth);
    return drawings;
}

}  // namespace calc
