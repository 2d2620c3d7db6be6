// The scales the drawings are drawn at.
#pragma once

#include <optional>
#include <string>

namespace calc::drawing_detail {

// The smallest scale 1:N at or beyond `needed`, N a whole number of the
// series 1, 1,25, 1,5, 2, 2,5, 3, 4, 5, 6, 7,5 times a power of ten; none
// beyond 1:10^12.
std::optional<double> StandardScale(double needed);

// As the notes name it: "1:50", "1:1.000".
std::string ScaleText(double scale);

}  // namespace calc::drawing_detail
