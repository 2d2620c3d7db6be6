// Feeds arbitrary text to the number reader. Every text that reads must be
// written back, in every form, as a text that reads again, writes the same
// again and stays within that form's precision.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/failure.h"
#include "calc/numbers.h"

namespace {

[[noreturn]] void Fail(const char* what, double value, const std::string& text) {
    std::fprintf(stderr, "%s: value %.17g, text \"%s\"\n", what, value, text.c_str());
    std::abort();
}

// One unit in the 15th significant digit of `value`, plus the spacing of
// doubles there (which is coarser than that among the subnormals).
double Precision(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return std::nextafter(0.0, 1.0);
    const double unit = std::pow(10.0, std::floor(std::log10(magnitude)) - 14);
    return unit + (std::nextafter(magnitude, HUGE_VAL) - magnitude);
}

void CheckForm(double value, std::string (*write)(double), double slack) {
    const std::string text = write(value);
    double back = 0;
    try {
        back = calc::TextToNumber(text);
    } catch (const calc::Failure&) {
        Fail("written text does not read back", value, text);
    }
    if (write(back) != text) Fail("read-back value writes another text", value, text);
    if (!(std::fabs(back - value) <= slack + Precision(value)))
        Fail("read-back value is off by more than the text's precision", value, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    try {
        value = calc::TextToNumber(text);
    } catch (const calc::Failure&) {
        return 0;  // refused texts are the reader's own tests' business
    }
    if (!std::isfinite(value)) Fail("reader returned a non-finite value", value, std::string(text));
    CheckForm(value, calc::PlainNumberText, 0);
    CheckForm(value, calc::DisplayText, 0.005);
    CheckForm(value, calc::GroupedPlainText, 0);
    CheckForm(value, calc::GroupedRoundedText, 0.00005);
    return 0;
}
