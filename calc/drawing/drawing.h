// The drawings of the memorial de cálculo: the plan of the floor and a
// cross-section of a 1,00 m strip of the slab, laid out on one or two pages
// as plain geometry in millimetres of paper. Built from the field texts
// only; ui/ measures the texts in the face it paints them with and paints
// the shapes as they are.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/window.h"

namespace calc {

// A field as the drawings use it: the text it holds and, when that reads as
// a positive number, the number. Anything else is a value not calculated.
struct DrawingValue {
    std::string text;
    std::optional<double> number;
};

// The values the drawings are made from.
struct DrawingInputs {
    DrawingValue platesX, platesY;  // NPX, NPY
    DrawingValue length, width;     // L along X, B along Y, metres
    DrawingValue soil;              // TX: below 2 a double mesh
    DrawingValue subBase;           // SUBASE, cm
    DrawingValue thickness;         // HADOT, cm
    DrawingValue diameter;          // DIAMETRO, mm
    DrawingValue spacing;           // DISTADOT, cm
};

// Reads the fields and writes nothing.
DrawingInputs ReadDrawingInputs(Windows& windows);

// Paper, in millimetres; y grows downwards from the top of the page body.
struct Point {
    double x = 0, y = 0;
};

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool Overlaps(const Box& other) const;
    bool Contains(const Box& other) const;
};

// Outline: the edges of the floor and of the layers; Joint: a joint between
// plates; Thin: dimension, extension and leader lines; Dashed: the outline of
// a part whose size is not calculated; Mark: a chart's mark, drawn over the
// dots on a white halo so that it shows among them.
enum class Stroke { Outline, Joint, Thin, Dashed, Mark };

// Lines and texts that belong together (a dimension line, its extension
// lines, arrows and text) share an owner; 0 is nobody's.
using Owner = int;

struct Line {
    Point from, to;
    Stroke stroke;
    Owner owner = 0;
};

// A filled arrowhead of a dimension line, its tip at `tip`, pointing along
// the unit vector (dx, dy).
struct Arrowhead {
    Point tip;
    double dx = 0, dy = 0;
    Owner owner = 0;
};
inline constexpr double kArrowLength = 1.8;
inline constexpr double kArrowWidth = 0.9;

enum class Material { Concrete, SubBase, Soil };

struct Area {
    Box box;
    Material material;
};

// The symbol of one bar in the section.
struct Disc {
    Point centre;
    double radius = 0;
};

enum class TextStyle { Heading, Title, Dimension, Note };
enum class Align { Left, Centre, Right };

// Text drawn in its box, vertically centred; a vertical text reads upwards.
struct Label {
    std::string text;
    Box box;
    TextStyle style;
    Align align = Align::Centre;
    bool vertical = false;
    Owner owner = 0;  // never 0: the lines it names; the lines of a paragraph share one
};

double TextPoints(TextStyle style);
bool TextBold(TextStyle style);
double TextHeight(TextStyle style);

// The width in millimetres a text takes when printed in a style, as the face
// that paints it measures it.
using TextMeasure = std::function<double(std::string_view text, TextStyle style)>;

// No text comes nearer than this to another text or to a line it does not name.
inline constexpr double kLabelClearance = 1;  // mm

// What the plan shows, in metres, as read.
struct PlanGeometry {
    bool drawn = false;
    std::string missing;  // the values that kept it from being drawn
    double platesX = 0, platesY = 0, length = 0, width = 0;
    double scale = 0;  // 1:scale
    // Joints kept, as distances from the left edge (X) and from the bottom
    // edge (Y): the first, and every `everyX`-th (`everyY`-th) after it when
    // some are left out.
    std::vector<double> jointsX, jointsY;
    double everyX = 1, everyY = 1;
    std::string overallX, overallY, plateX, plateY;  // "10,00 m"
    std::string count;                               // "2 × 3 = 6 placas"
};

// What the section shows, in centimetres measured down from the surface of
// the slab and across the strip from its left end.
struct SectionGeometry {
    std::optional<double> thickness, subBase;
    std::optional<bool> doubleMesh;
    std::vector<double> meshDepths;  // to the bar axes, the upper layer first
    // Positions of the bar axes across the strip: 100 ÷ spacing rounded up,
    // at the spacing, symmetric about the middle.
    std::vector<double> bars;
    std::optional<double> barDiameter;  // mm
    bool barsTooClose = false;          // spacing under 1 cm: the layers drawn as lines
    bool lowerMeshDoesNotFit = false;   // a double mesh in a slab too thin for it
    std::string thicknessLabel, subBaseLabel, barLabel;
    std::vector<std::string> meshLabels;   // position of each layer, upper first
    std::vector<std::string> coverLabels;  // cover of each layer, upper first
    double horizontalScale = 0;
    std::optional<double> verticalScale;
};

inline constexpr double kStripWidth = 100;       // cm
inline constexpr double kLowerMeshFromBase = 3;  // cm
inline constexpr double kThinnestJoint = 2;      // mm of paper between drawn joints

// What one page shows.
struct DrawingShapes {
    std::vector<Area> areas;
    std::vector<Line> lines;
    std::vector<Arrowhead> arrows;
    std::vector<Disc> discs;
    std::vector<Label> labels;
};

// The radius on paper of a bar's symbol, in mm: by the diameter alone, the
// same in every memorial, and larger for every larger bar.
double BarSymbolRadius(double diameter);

// The page body the drawings go on and what else goes there.
struct DrawingPaper {
    double width = 0, height = 0;  // mm
    TextMeasure measure;
    // Kept free at the end of the last page, for the date and the signature.
    double closingHeight = 0;
    // Said at the top of every page: the conclusion of a failing design.
    std::string verdict;
};

// The plan first, under the section's heading; the section under it when
// both fit one page with the plan at its own scale, else on a second page.
struct Drawings {
    PlanGeometry plan;
    SectionGeometry section;
    std::vector<DrawingShapes> pages;
    double closingTop = 0;  // where the date and signature go on the last page
};

Drawings LayOutDrawings(const DrawingInputs& inputs, const DrawingPaper& paper);

}  // namespace calc
