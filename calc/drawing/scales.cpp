/*
 * Picks a drawing scale from a fixed series of mantissas times powers of ten, and formats it as
 * the notes print it.
 */
#include "calc/drawing/scales.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "calc/numbers.h"

namespace calc::drawing_detail {

std::optional<double> StandardScale(double needed) {
    constexpr std::array<double, 10> kSeries = {1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5};
    if (!(needed <= 1e12)) return std::nullopt;  // also not a number
    for (double power = 1; power <= 1e12; power *= 10) {
        for (double mantissa : kSeries) {
            const double scale = mantissa * power;
            // Mantissas that give a fraction are skipped: for a needed 13 the loop passes 10 and
            // 12,5 and returns 15.
            if (scale == std::floor(scale) && scale >= needed) return scale;
        }
    }
    return std::nullopt;
}

std::string ScaleText(double scale) {
    return "1:" + GroupedCount(static_cast<std::uint64_t>(scale));
}

}  // namespace calc::drawing_detail
