// What the drawings tests share: the page body they lay out on, a stand-in
// for the printed face, and the reading of texts and strokes off the pages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calc/drawing/drawing.h"
#include "calc/drawing/drawing_checks.h"
#include "calc/fake_windows.h"

namespace drawing_test {

using calc_test::FakeWindows;
using Texts = std::vector<std::string>;

// The memorial's page body on A4: 174 mm wide, 255,2 mm between the bands.
inline constexpr double kBodyWidth = 174;
inline constexpr double kBodyHeight = 255.22;
inline constexpr double kClosingHeight = 30;  // about the date and a signature of three lines

// A stand-in for the printed face, wider than it: 0,62 of the size for
// every character.
inline double TestWidth(std::string_view text, calc::TextStyle style) {
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return static_cast<double>(characters) * 0.62 * calc::TextPoints(style) * 25.4 / 72;
}

inline calc::DrawingPaper Paper(std::string verdict = {}) {
    return {kBodyWidth, kBodyHeight, TestWidth, kClosingHeight, std::move(verdict)};
}

// Reads the inputs, checking that nothing was written, and lays out the pages.
inline calc::Drawings DrawingsOf(FakeWindows& windows, const calc::DrawingPaper& paper = Paper()) {
    windows.ClearCalls();
    const calc::DrawingInputs inputs = calc::ReadDrawingInputs(windows);
    for (const std::string& call : windows.calls()) EXPECT_TRUE(call.starts_with("read ")) << call;
    return calc::LayOutDrawings(inputs, paper);
}

// The texts of every page.
inline Texts LabelTexts(const calc::Drawings& drawings) {
    Texts texts;
    for (const calc::DrawingShapes& page : drawings.pages)
        for (const calc::Label& label : page.labels) texts.push_back(label.text);
    return texts;
}

inline bool HasLabel(const calc::Drawings& drawings, std::string_view text) {
    const Texts texts = LabelTexts(drawings);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Searches the texts of every page as one, so a note wrapped over lines reads whole.
inline bool AnyLabelContains(const calc::Drawings& drawings, std::string_view part) {
    std::string all;
    for (const std::string& text : LabelTexts(drawings)) all += text + " ";
    return all.find(part) != std::string::npos;
}

// The box round the lines of one stroke on a page.
inline calc::Box BoundsOf(const calc::DrawingShapes& page, calc::Stroke stroke) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const calc::Line& line : page.lines) {
        if (line.stroke != stroke) continue;
        for (const calc::Point& p : {line.from, line.to}) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    return {left, top, right - left, bottom - top};
}

// Everything on the page body, no text near what it does not name, the plan
// and the bars as they are, the closing's room kept.
inline void ExpectSound(const calc::Drawings& drawings, const calc::DrawingInputs& inputs) {
    const calc::Box body{0, 0, kBodyWidth, kBodyHeight};
    for (const calc::DrawingShapes& page : drawings.pages) {
        for (const calc::Label& label : page.labels) {
            EXPECT_TRUE(body.Contains(label.box)) << label.text;
            // Every box holds its text.
            const double length = label.vertical ? label.box.height : label.box.width;
            EXPECT_GE(length + 1e-9, TestWidth(label.text, label.style)) << label.text;
        }
        for (const calc::Line& line : page.lines)
            for (const calc::Point& p : {line.from, line.to})
                EXPECT_TRUE(body.Contains({p.x, p.y, 0, 0}));
        for (const calc::Disc& disc : page.discs)
            EXPECT_TRUE(body.Contains({disc.centre.x - disc.radius, disc.centre.y - disc.radius,
                                       2 * disc.radius, 2 * disc.radius}));
        calc_test::ExpectClear(page, calc_test::TextsOf(page), calc::kLabelClearance);
    }
    calc_test::ExpectPlanTrue(drawings);
    if (inputs.spacing.number) calc_test::ExpectBarsByTheRule(drawings, *inputs.spacing.number);
    calc_test::ExpectCoverDimensioned(drawings);
    calc_test::ExpectClosingRoom(drawings, kBodyHeight, kClosingHeight);
}

}  // namespace drawing_test
