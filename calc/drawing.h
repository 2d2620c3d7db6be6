// The drawings of the memorial de cálculo: the plan of the floor and a
// cross-section of a 1,00 m strip of the slab, laid out on one page as plain
// geometry in millimetres of paper. Built from the field texts only; ui/
// paints the shapes as they are.
#pragma once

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
// a part whose size is not calculated.
enum class Stroke { Outline, Joint, Thin, Dashed };

struct Line {
    Point from, to;
    Stroke stroke;
};

// A filled arrowhead of a dimension line, its tip at `tip`, pointing along
// the unit vector (dx, dy).
struct Arrowhead {
    Point tip;
    double dx = 0, dy = 0;
};
inline constexpr double kArrowLength = 1.8;
inline constexpr double kArrowWidth = 0.9;

enum class Material { Concrete, SubBase, Soil };

struct Area {
    Box box;
    Material material;
};

// The cross-section of one bar.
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
};

double TextPoints(TextStyle style);
bool TextBold(TextStyle style);
// A generous estimate of the width a text takes in the memorial's sans-serif
// face (Helvetica's widths and a margin), so boxes laid out with it hold the
// printed text.
double TextWidth(std::string_view text, TextStyle style);
double TextHeight(TextStyle style);

// What the plan shows, in metres, as read.
struct PlanGeometry {
    bool drawn = false;
    std::string missing;  // the values that kept it from being drawn
    double platesX = 0, platesY = 0, length = 0, width = 0;
    double scale = 0;  // 1:scale
    // Joints kept, as distances from the left edge (X) and from the bottom
    // edge (Y); every `everyX`-th and `everyY`-th joint when some are left out.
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
    std::vector<double> meshDepths;     // to the bar axes, the upper layer first
    std::vector<double> bars;           // positions of the bar axes across the strip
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

// The plan on the first page, under the section's heading; the section on
// the second.
struct Drawings {
    PlanGeometry plan;
    SectionGeometry section;
    std::vector<DrawingShapes> pages;
};

// Lays the drawings out on pages whose body has the given size in millimetres.
Drawings LayOutDrawings(const DrawingInputs& inputs, double bodyWidth, double bodyHeight);

}  // namespace calc
