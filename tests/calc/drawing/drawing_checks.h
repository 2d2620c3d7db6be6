// What must hold for the drawings of every design, checked on the layout
// and, with the texts as printed, on the PDF: texts clear of what they do
// not name, the joints and the one-plate dimension, the bars, the room for
// the closing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/drawing/drawing.h"

namespace calc_test {

// How near a segment comes to a box, the segment walked in steps of 0,01 mm.
inline double Nearest(const calc::Box& box, calc::Point a, calc::Point b) {
    const auto outside = [&](calc::Point p) {
        const double dx = std::max({box.left - p.x, 0.0, p.x - box.right()});
        const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom()});
        return std::hypot(dx, dy);
    };
    // Far from the box at both ends and beside it all along: no need to walk.
    const double reach = 3;
    if (std::max(a.x, b.x) < box.left - reach || std::min(a.x, b.x) > box.right() + reach ||
        std::max(a.y, b.y) < box.top - reach || std::min(a.y, b.y) > box.bottom() + reach)
        return reach;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.01)));
    double nearest = outside(a);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        nearest = std::min(nearest, outside({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}));
    }
    return nearest;
}

inline double Nearest(const calc::Box& a, const calc::Box& b) {
    const double dx = std::max({a.left - b.right(), 0.0, b.left - a.right()});
    const double dy = std::max({a.top - b.bottom(), 0.0, b.top - a.bottom()});
    return std::hypot(dx, dy);
}

// A printed text: where it is and the lines it names.
struct PlacedText {
    std::string text;
    calc::Box box;
    calc::Owner owner;
};

inline std::vector<PlacedText> TextsOf(const calc::DrawingShapes& page) {
    std::vector<PlacedText> texts;
    for (const calc::Label& label : page.labels)
        texts.push_back({label.text, label.box, label.owner});
    return texts;
}

// Every text at least `clearance` from every other text and from every line,
// arrow, bar and area it does not name; the texts of one owner (the lines of
// a paragraph, the words of a label) are one text.
inline void ExpectClear(const calc::DrawingShapes& page, const std::vector<PlacedText>& texts,
                        double clearance) {
    const auto foreign = [](calc::Owner a, calc::Owner b) { return a == 0 || a != b; };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PlacedText& text = texts[i];
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!foreign(text.owner, texts[j].owner)) continue;
            EXPECT_GE(Nearest(text.box, texts[j].box), clearance)
                << "\"" << text.text << "\" / \"" << texts[j].text << "\"";
        }
        for (const calc::Line& line : page.lines) {
            if (!foreign(text.owner, line.owner)) continue;
            EXPECT_GE(Nearest(text.box, line.from, line.to), clearance)
                << "\"" << text.text << "\" / line (" << line.from.x << ", " << line.from.y << ")–("
                << line.to.x << ", " << line.to.y << ")";
        }
        for (const calc::Arrowhead& arrow : page.arrows) {
            if (!foreign(text.owner, arrow.owner)) continue;
            const calc::Point back{arrow.tip.x - arrow.dx * calc::kArrowLength,
                                   arrow.tip.y - arrow.dy * calc::kArrowLength};
            const double half = calc::kArrowWidth / 2;
            const calc::Point side1{back.x - arrow.dy * half, back.y + arrow.dx * half};
            const calc::Point side2{back.x + arrow.dy * half, back.y - arrow.dx * half};
            const double nearest =
                std::min({Nearest(text.box, arrow.tip, side1), Nearest(text.box, arrow.tip, side2),
                          Nearest(text.box, side1, side2)});
            EXPECT_GE(nearest, clearance) << "\"" << text.text << "\" / arrow";
        }
        for (const calc::Disc& disc : page.discs) {
            const calc::Box round{disc.centre.x, disc.centre.y, 0, 0};
            EXPECT_GE(Nearest(text.box, round) - disc.radius, clearance)
                << "\"" << text.text << "\" / bar";
        }
        for (const calc::Area& area : page.areas)
            EXPECT_GE(Nearest(text.box, area.box), clearance) << "\"" << text.text << "\" / area";
    }
}

// Lines of one stroke across the plan: the x of each upright one and the y
// of each level one.
inline std::vector<double> Uprights(const calc::DrawingShapes& page,
                                    std::initializer_list<calc::Stroke> strokes, bool upright) {
    std::vector<double> places;
    for (const calc::Line& line : page.lines) {
        if (std::find(strokes.begin(), strokes.end(), line.stroke) == strokes.end()) continue;
        if (upright && line.from.x == line.to.x) places.push_back(line.from.x);
        if (!upright && line.from.y == line.to.y) places.push_back(line.from.y);
    }
    return places;
}

// The plan shows a joint in each direction that has one, the first one
// plate from the edge, and the one-plate dimensions end on drawn lines.
inline void ExpectPlanTrue(const calc::Drawings& drawings) {
    const calc::PlanGeometry& plan = drawings.plan;
    if (!plan.drawn) return;
    EXPECT_EQ(plan.jointsX.empty(), plan.platesX <= 1);
    EXPECT_EQ(plan.jointsY.empty(), plan.platesY <= 1);
    if (!plan.jointsX.empty()) {
        EXPECT_DOUBLE_EQ(plan.jointsX.front(), plan.length);
    }
    if (!plan.jointsY.empty()) {
        EXPECT_DOUBLE_EQ(plan.jointsY.front(), plan.width);
    }
    for (const auto* joints : {&plan.jointsX, &plan.jointsY})
        for (std::size_t i = 1; i < joints->size(); ++i)
            EXPECT_GE(((*joints)[i] - (*joints)[i - 1]) * 1000 / plan.scale, 2 - 1e-9);

    const calc::DrawingShapes& page = drawings.pages.front();
    const std::vector<double> xs =
        Uprights(page, {calc::Stroke::Outline, calc::Stroke::Joint}, true);
    const std::vector<double> ys =
        Uprights(page, {calc::Stroke::Outline, calc::Stroke::Joint}, false);
    const auto drawn = [](const std::vector<double>& places, double at) {
        return std::any_of(places.begin(), places.end(),
                           [&](double place) { return std::abs(place - at) < 1e-9; });
    };
    // Each dimension's extension lines run across its line from the ends
    // it measures: along X the upright ones, along Y the level ones.
    int plateDimensions = 0;
    for (const calc::Label& label : page.labels) {
        const bool plate = !label.vertical ? label.text == plan.plateX : label.text == plan.plateY;
        if (!plate || label.owner == 0) continue;
        ++plateDimensions;
        for (const calc::Line& line : page.lines) {
            if (line.owner != label.owner) continue;
            if (!label.vertical && line.from.x == line.to.x) {
                EXPECT_TRUE(drawn(xs, line.from.x)) << label.text << " ends at x " << line.from.x;
            }
            if (label.vertical && line.from.y == line.to.y) {
                EXPECT_TRUE(drawn(ys, line.from.y)) << label.text << " ends at y " << line.from.y;
            }
        }
    }
    // A direction of one plate or less has its overall dimension only, and
    // the note says it has no joint.
    const int expected = (plan.platesX > 1 ? 1 : 0) + (plan.platesY > 1 ? 1 : 0);
    if (plan.plateX != plan.overallX && plan.plateY != plan.overallY) {
        EXPECT_EQ(plateDimensions, expected);
    }
    std::string notes;
    for (const calc::Label& label : page.labels) notes += label.text + " ";
    for (const bool x : {true, false}) {
        if ((x ? plan.platesX : plan.platesY) > 1) continue;
        const std::string& overall = x ? plan.overallX : plan.overallY;
        EXPECT_EQ(std::count_if(
                      page.labels.begin(), page.labels.end(),
                      [&](const calc::Label& l) { return l.vertical != x && l.text == overall; }),
                  1)
            << overall;
        EXPECT_NE(
            notes.find(std::string("ao longo de ") + (x ? "X" : "Y") + ", sem juntas internas"),
            std::string::npos)
            << notes;
    }
}

// 100 ÷ spacing rounded up, at the spacing, symmetric about the middle of
// the strip, every one drawn in every layer.
inline void ExpectBarsByTheRule(const calc::Drawings& drawings, double spacing) {
    const std::vector<double>& bars = drawings.section.bars;
    if (bars.empty()) return;
    std::size_t count = 1;
    while (static_cast<double>(count) * spacing < 100 - 1e-9) ++count;
    EXPECT_EQ(bars.size(), count) << "spacing " << spacing;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_GT(bars[i], 0);
        EXPECT_LT(bars[i], 100);
        EXPECT_NEAR(bars[i] + bars[bars.size() - 1 - i], 100, 1e-9);
        if (i > 0) {
            EXPECT_NEAR(bars[i] - bars[i - 1], spacing, 1e-9);
        }
    }
    const std::vector<calc::Disc>& discs = drawings.pages.back().discs;
    EXPECT_EQ(discs.size(), bars.size() * drawings.section.meshDepths.size());
}

// The date and signature have their room at the end of the last page, under
// everything else on it.
inline void ExpectClosingRoom(const calc::Drawings& drawings, double height, double closing) {
    const calc::DrawingShapes& page = drawings.pages.back();
    double bottom = 0;
    for (const calc::Label& label : page.labels) bottom = std::max(bottom, label.box.bottom());
    for (const calc::Line& line : page.lines) bottom = std::max({bottom, line.from.y, line.to.y});
    EXPECT_GE(drawings.closingTop, bottom + 1);
    EXPECT_LE(drawings.closingTop + closing, height + 1e-9);
}

// Each layer's cover measured by a dimension line of its own, from the face
// of its bars to the concrete's face, and its text linked to that line; the
// notes say the mesh runs both ways.
inline void ExpectCoverDimensioned(const calc::Drawings& drawings) {
    const calc::SectionGeometry& section = drawings.section;
    const calc::DrawingShapes& page = drawings.pages.back();
    std::string notes;
    for (const calc::Label& label : page.labels) notes += label.text + " ";
    if (section.doubleMesh) {
        EXPECT_NE(notes.find("barras nas duas direções"), std::string::npos) << notes;
    }
    const auto slab = std::find_if(page.areas.begin(), page.areas.end(), [](const calc::Area& a) {
        return a.material == calc::Material::Concrete;
    });
    if (!section.barDiameter || !section.thickness || !section.verticalScale ||
        section.meshDepths.empty() || slab == page.areas.end())
        return;
    std::vector<const calc::Label*> covers;
    for (const calc::Label& label : page.labels)
        if (label.style == calc::TextStyle::Dimension && label.text.starts_with("cobrimento "))
            covers.push_back(&label);
    ASSERT_EQ(covers.size(), section.meshDepths.size());
    const double down = 10 / *section.verticalScale;  // paper mm per cm
    const double radius = *section.barDiameter / 20;  // cm
    for (std::size_t layer = 0; layer < covers.size(); ++layer) {
        const calc::Label& label = *covers[layer];
        SCOPED_TRACE(label.text);
        std::vector<double> tips;
        for (const calc::Arrowhead& arrow : page.arrows) {
            if (arrow.owner != label.owner) continue;
            EXPECT_EQ(arrow.dx, 0);
            tips.push_back(arrow.tip.y);
        }
        ASSERT_EQ(tips.size(), 2u);
        std::sort(tips.begin(), tips.end());
        const double cover = layer == 0 ? section.meshDepths[0] - radius
                                        : *section.thickness - section.meshDepths[1] - radius;
        EXPECT_NEAR(tips[1] - tips[0], cover * down, 1e-9);
        EXPECT_NEAR(layer == 0 ? tips[0] : tips[1], layer == 0 ? slab->box.top : slab->box.bottom(),
                    1e-9);
        EXPECT_TRUE(std::any_of(page.lines.begin(), page.lines.end(), [&](const calc::Line& l) {
            return l.owner == label.owner &&
                   std::min(Nearest(label.box, l.from, l.from), Nearest(label.box, l.to, l.to)) < 2;
        })) << "no line leads to the text";
    }
}

}  // namespace calc_test
