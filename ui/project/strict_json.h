// The check a design file's bytes pass before Qt's JSON reader sees them.
// That reader is lenient: it takes "\0" for "0", a lone "\ud800" for "?",
// a raw control character as text, and of a key given twice keeps the last,
// so a damaged file would open as a design it is not. Strict JSON (RFC 8259)
// is what is left, with each key once in its object. Needs no Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct JsonProblem {
    std::size_t offset;       // of the byte where it was found
    std::string description;  // in Portuguese (UTF-8), to follow "não é JSON válido"
};

// The first thing that keeps `text` from being one strict JSON value, with
// no key given twice in one object; nothing when it is one. A byte-order
// mark before the value, which some editors add, is allowed.
std::optional<JsonProblem> StrictJsonProblem(std::string_view text);

}  // namespace ui
