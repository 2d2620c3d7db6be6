#include "calc/drawing/drawing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calc/drawing/plan.h"
#include "calc/drawing/section.h"
#include "calc/drawing/sheet.h"
#include "calc/failure.h"
#include "calc/numbers.h"

namespace calc {

// --- Reading -----------------------------------------------------------------

namespace {

DrawingValue ReadValue(Windows& windows, FieldRef field, bool positive = true,
                       double (*convert)(std::string_view) = TextToNumber) {
    DrawingValue value{windows.ReadText(field), std::nullopt};
    try {
        const double number = convert(value.text);
        if (!positive || number > 0) value.number = number;
    } catch (const Failure&) {
    }
    return value;
}

}  // namespace

DrawingInputs ReadDrawingInputs(Windows& windows) {
    DrawingInputs in;
    in.platesX = ReadValue(windows, {Window::Main, "NPX"});
    in.platesY = ReadValue(windows, {Window::Main, "NPY"});
    in.length = ReadValue(windows, {Window::Main, "L"});
    in.width = ReadValue(windows, {Window::Main, "B"});
    in.soil = ReadValue(windows, {Window::Main, "TX"}, false);
    in.subBase = ReadValue(windows, {Window::Main, "SUBASE"}, true, SubBaseNumber);
    in.thickness = ReadValue(windows, {Window::Mesh, "HADOT"});
    in.diameter = ReadValue(windows, {Window::Mesh, "DIAMETRO"});
    in.spacing = ReadValue(windows, {Window::Mesh, "DISTADOT"});
    return in;
}

}  // namespace calc

namespace calc::drawing_detail {

namespace {

// --- Pages -------------------------------------------------------------------

constexpr double kSectionFrame = 95;
constexpr double kNoteLines = 4;   // kept free under the plan when it sets its scale
constexpr double kBlockGap = 6;    // between the plan's notes and the section
constexpr double kClosingGap = 8;  // between the last notes and the date

// Lays out texts and drawings from the top of a page down.
class Column {
  public:
    Column(Sheet& sheet, double width) : sheet_(sheet), width_(width) {}
    double y() const { return y_; }
    void Skip(double by) { y_ += by; }
    void Title(const std::string& text, TextStyle style) {
        sheet_.Text(text, {0, y_, width_, TextHeight(style)}, style, Align::Left, false,
                    sheet_.NewOwner());
        y_ += TextHeight(style) + 1;
    }
    void Notes(const std::vector<std::string>& paragraphs, TextStyle style = TextStyle::Note) {
        if (paragraphs.empty()) return;
        y_ = Paragraphs(sheet_, paragraphs, style, 0, y_ + kClearance, width_);
    }
    // The verdict of a failing design, in bold under the page's heading.
    void Verdict(const std::string& verdict) {
        if (verdict.empty()) return;
        Notes({verdict}, TextStyle::Title);
        y_ += 3;
    }
    Box Frame(double height) {
        const Box frame{0, y_, width_, height};
        y_ += height;
        return frame;
    }
    // What was drawn in the last frame ends higher than the frame.
    void EndAt(double y) { y_ = y; }

  private:
    Sheet& sheet_;
    double width_;
    double y_ = 0;
};

void PageHeading(Column& column, const DrawingPaper& paper) {
    column.Title("6 Desenhos", TextStyle::Heading);
    column.Skip(2);
    column.Verdict(paper.verdict);
}

// How high paragraphs come out at the page's width.
double ParagraphsHeight(const Sheet& sheet, const std::vector<std::string>& paragraphs,
                        double width) {
    double height = 0;
    for (const std::string& paragraph : paragraphs) {
        const auto lines =
            static_cast<double>(Wrapped(sheet, paragraph, TextStyle::Note, width).size());
        height += lines * (TextHeight(TextStyle::Note) + kNoteGap) + kClearance;
    }
    return height;
}

// The plan under the page's heading: at the scale it takes when it has the
// page to itself, its notes under it, in a frame no higher than it needs.
void PlanBlock(Sheet& sheet, Column& column, Drawings& drawings, const DrawingPaper& paper) {
    column.Title("Planta", TextStyle::Title);
    PlanGeometry& plan = drawings.plan;
    // The notes name the scale, and their height bounds it: settled in a
    // few rounds, from a guess of four lines.
    double notes = kNoteLines * (TextHeight(TextStyle::Note) + kNoteGap);
    double available = 0;
    for (int round = 0; round < 3; ++round) {
        available = paper.height - column.y() - notes - kClearance;
        PlanAt(plan, PlanScale(plan, paper.width, available));
        const double needed = ParagraphsHeight(sheet, PlanNotes(plan), paper.width);
        if (needed <= notes) break;
        notes = needed;
    }
    const double height = std::min(
        available, PlanHeight(sheet, plan, plan.drawn ? std::optional(plan.scale) : std::nullopt));
    const Box frame = column.Frame(std::max(height, 1.0));
    DrawPlan(sheet, plan, frame);
    column.Notes(PlanNotes(plan));
}

void SectionBlock(Sheet& sheet, Column& column, Drawings& drawings, const DrawingInputs& in,
                  const DrawingPaper& paper) {
    column.Title("Corte", TextStyle::Title);
    // As high wherever it starts, so that it keeps its scales on a shared page.
    const double notes = 6 * (TextHeight(TextStyle::Note) + kNoteGap);
    const double height = std::min(kSectionFrame, paper.height - notes - paper.closingHeight -
                                                      3 * TextHeight(TextStyle::Title));
    const Box frame = column.Frame(std::max(height, 1.0));
    double bottom = frame.bottom();
    const std::vector<std::string> sectionNotes =
        LayOutSection(sheet, drawings.section, in, frame, bottom);
    column.EndAt(bottom);
    column.Notes(sectionNotes);
}

// Where the date and signature go under the last notes, if they fit.
std::optional<double> ClosingTop(const Column& column, const DrawingPaper& paper) {
    const double top = column.y() + kClosingGap;
    if (top + paper.closingHeight > paper.height) return std::nullopt;
    return top;
}

}  // namespace

}  // namespace calc::drawing_detail

namespace calc {

using drawing_detail::ClosingTop;
using drawing_detail::Column;
using drawing_detail::DescribePlan;
using drawing_detail::DescribeSection;
using drawing_detail::kBlockGap;
using drawing_detail::kClosingGap;
using drawing_detail::PageHeading;
using drawing_detail::PlanBlock;
using drawing_detail::SectionBlock;
using drawing_detail::Sheet;

Drawings LayOutDrawings(const DrawingInputs& inputs, const DrawingPaper& paper) {
    Drawings drawings;
    DescribePlan(drawings.plan, inputs);
    DescribeSection(drawings.section, inputs);

    // One page, when the section and the closing fit under the plan.
    {
        Drawings shared = drawings;
        shared.pages.resize(1);
        Sheet sheet(shared.pages[0], paper.measure);
        Column column(sheet, paper.width);
        PageHeading(column, paper);
        PlanBlock(sheet, column, shared, paper);
        column.Skip(kBlockGap);
        SectionBlock(sheet, column, shared, inputs, paper);
        if (const auto closing = ClosingTop(column, paper)) {
            shared.closingTop = *closing;
            return shared;
        }
    }

    drawings.pages.resize(2);
    Sheet planSheet(drawings.pages[0], paper.measure);
    Column planColumn(planSheet, paper.width);
    PageHeading(planColumn, paper);
    PlanBlock(planSheet, planColumn, drawings, paper);

    Sheet sectionSheet(drawings.pages[1], paper.measure);
    Column sectionColumn(sectionSheet, paper.width);
    sectionColumn.Verdict(paper.verdict);
    SectionBlock(sectionSheet, sectionColumn, drawings, inputs, paper);
    // Under the section even when it runs past the page: never over the drawing.
    drawings.closingTop = sectionColumn.y() + kClosingGap;
    return drawings;
}

}  // namespace calc
