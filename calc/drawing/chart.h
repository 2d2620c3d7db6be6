// The alternatives study at a glance: the cost per square metre of each
// plate division's cheapest floor against the longer side of its plates,
// the cheapest of all, the adopted division and the design on screen marked.
// Laid out as shapes on paper like the memorial's drawings, so the window
// and the memorial paint the one picture.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/drawing/drawing.h"

namespace calc {

struct ChartPoint {
    double side = 0;                // m: the longer side of the plate
    double costPerSquareMetre = 0;  // R$/m²
    std::string name;               // the division, "7 × 5"
};

struct ChartInputs {
    // Each division's cheapest; the first is the cheapest of the study.
    std::vector<ChartPoint> divisions{};
    // The design on screen, when it is costed and is none of the divisions.
    std::optional<ChartPoint> current{};
    // The division the design on screen is.
    std::optional<std::size_t> adopted{};
    // False before the first study: the chart only says how to get one.
    bool calculated = true;
};

inline constexpr double kChartMarkRadius = 0.35;  // mm, a division's dot

inline constexpr std::string_view kChartPrompt = "Pressione CALCULAR";
inline constexpr std::string_view kChartNothing = "Nenhuma alternativa atende";
inline constexpr std::string_view kChartLegend = "mais econômica de uma divisão";

// The chart filling a `width` × `height` mm frame whose top left is the
// origin; texts measured with `measure`.
DrawingShapes LayOutChart(const ChartInputs& inputs, double width, double height,
                          const TextMeasure& measure);

// Tick values for an axis over [low, high]: a step of 1, 2, 2,5 or 5 times a
// power of ten, about `count` of them, the first at or below `low` and the
// last at or above `high`.
std::vector<double> ChartTicks(double low, double high, int count);

}  // namespace calc
