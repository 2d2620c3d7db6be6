// The scale a window is drawn at: 1 where its design fits the room the
// screen gives it, smaller just enough where it does not. Pixel figures are
// at Qt's offscreen screen, 96 dots per inch: 15 twips a pixel.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include "ui/framework/design.h"
#include "ui/framework/geometry.h"

namespace {

using ui::Kind;

// A maximized window whose panel (475 × 559 pixels) is placed by its load
// action at the outer size over 1,8 and 1,9, less half the panel.
ui::WindowDesign Maximized() {
    return {.name = "maximized",
            .insideWidth = 10800,
            .insideHeight = 8595,
            .maximized = true,
            .centredOverMain = false,
            .panel = "fr",
            .leftDivisor = 1.8,
            .topDivisor = 1.9,
            .repaintAfterPlacing = false,
            .firstFocus = nullptr,
            .controls = {{.name = "Image1", .kind = Kind::Picture},
                         {.name = "fr",
                          .kind = Kind::Panel,
                          .left = 1620,
                          .top = 90,
                          .width = 7125,
                          .height = 8385},
                         {.name = "Label1",
                          .kind = Kind::CellLabel,
                          .parent = "fr",
                          .text = "X",
                          .left = 90,
                          .top = 7830,
                          .width = 6945,
                          .height = 375},
                         {.name = "Hidden", .kind = Kind::HiddenField, .left = 99999}}};
}

// A window at its design size, 469 × 539 pixels inside.
ui::WindowDesign Normal() {
    return {.name = "normal",
            .insideWidth = 7035,
            .insideHeight = 8085,
            .maximized = false,
            .centredOverMain = true,
            .panel = nullptr,
            .leftDivisor = 0,
            .topDivisor = 0,
            .repaintAfterPlacing = false,
            .firstFocus = nullptr,
            .controls = {{.name = "Frame1",
                          .kind = Kind::Panel,
                          .left = 180,
                          .top = 180,
                          .width = 6675,
                          .height = 7725}}};
}

TEST(FitFactor, JustSmallEnoughForTheRoom) {
    const QMargins frame(1, 20, 1, 1);  // a title bar and thin borders
    const struct {
        const char* what;
        ui::WindowDesign design;
        ui::Room room;
        double factor;  // worked out by hand from the placing rule
    } rows[] = {
        {"maximized, room to spare", Maximized(), {{1366, 728}, frame}, 1},
        // 1093 × 614 is 1366 × 768 at 125 %: 614 / 1,9 + 279,5 f ≤ 614 − 21
        {"maximized, panel past the bottom", Maximized(), {{1093, 614}, frame}, 0.9655},
        // 150 % with a task bar: 485 / 1,9 + 279,5 f ≤ 485 − 21
        {"maximized, 150 %", Maximized(), {{910, 485}, frame}, 0.7468},
        // 500 / 1,8 + 237,5 f ≤ 500
        {"maximized, too narrow", Maximized(), {{500, 1000}, {}}, 0.9357},
        {"normal, room to spare", Normal(), {{1093, 614}, frame}, 1},
        // 539 f + 21 ≤ 485, the window's height rounded to the pixel
        {"normal, too tall", Normal(), {{910, 485}, frame}, 0.8617},
        {"normal, too wide", Normal(), {{400, 1000}, {}}, 400.0 / 469},
    };
    for (const auto& row : rows) {
        const double factor = ui::FitFactor(row.design, row.room);
        if (row.factor == 1)
            EXPECT_EQ(factor, 1) << row.what;
        else
            EXPECT_NEAR(factor, row.factor, 0.002) << row.what;
    }
}

// A room with nothing in it still gives a scale a window can be drawn at.
TEST(FitFactor, NoRoomAtAllStillGivesAUsableScale) {
    for (const ui::WindowDesign& design : {Maximized(), Normal()}) {
        const double factor = ui::FitFactor(design, {{0, 0}, {}});
        EXPECT_GT(factor, 0.1) << design.name;
        EXPECT_LT(factor, 1) << design.name;
        EXPECT_GT(ui::Scale(factor).Twips(100), 0) << design.name;
    }
}

TEST(Scale, ControlsThatTouchInTheDesignTouchAtEveryScale) {
    for (double factor : {1.0, 0.97, 0.9655, 0.8617, 0.7468, 0.5, 0.33}) {
        const ui::Scale scale(factor);
        // Three cells side by side and two rows, each 555 × 375 twips.
        for (int left = 1440; left < 1440 + 3 * 555; left += 555) {
            const QRect cell = scale.Rect(left, 360, 555, 375);
            const QRect right = scale.Rect(left + 555, 360, 555, 375);
            const QRect below = scale.Rect(left, 735, 555, 375);
            EXPECT_EQ(cell.right() + 1, right.left()) << factor;
            EXPECT_EQ(cell.bottom() + 1, below.top()) << factor;
        }
    }
}

// Drawn smaller, a caption never takes more than its share of the width it
// had at the design size, so that a caption that fitted its cell still does.
TEST(Scale, CaptionsShrinkAtLeastAsMuchAsTheirControls) {
    for (const char* text : {"PREÇO (R$)", "CARACTERISTIDAS DA BASE", "VARNELO", "Il1"}) {
        const QString caption = QString::fromUtf8(text);
        for (double points : {8.25, 9.75, 13.5, 24.0}) {
            QFont design(QStringLiteral("Liberation Sans"));
            design.setPointSizeF(points);
            const double width = QFontMetricsF(design).horizontalAdvance(caption);
            EXPECT_EQ(ui::Scale(1).Font(design, caption), design);
            for (double factor : {0.97, 0.9, 0.8617, 0.75, 0.7468, 0.5}) {
                const QFont scaled = ui::Scale(factor).Font(design, caption);
                EXPECT_LE(QFontMetricsF(scaled).horizontalAdvance(caption), width * factor)
                    << text << ", " << points << " pt at " << factor;
                // Nor made smaller than that needs.
                EXPECT_GE(QFontInfo(scaled).pixelSize(), QFontInfo(design).pixelSize() * factor - 2)
                    << text << ", " << points << " pt at " << factor;
            }
        }
    }
}

}  // namespace
