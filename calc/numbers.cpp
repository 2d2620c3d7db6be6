/*
 * Converts between field text and doubles under fixed rules: the comma is the decimal separator
 * and the point only groups thousands. It also wraps arithmetic so that NaN, infinity and zero
 * divisors become ArithmeticFailure. Reading builds an exact decimal from the text and lets
 * std::from_chars round it to a double. Writing first reduces a double to its 15 significant
 * digits with Significant15, then lays those digits out as plain, rounded, display or grouped
 * text. Rounding to a number of decimals works on those digits, not on the binary value.
 */
#include "calc/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "calc/failure.h"

namespace calc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as its significant digits (no leading zeros) and the
// decimal exponent of the first one: value = d.ddd x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // empty for zero
    int exponent = 0;
};

// The value rounded to nearest at 15 significant digits, trailing zeros
// dropped. Next to the largest double, rounding up would write a number the
// reader refuses as an overflow; there the digits are cut instead.
Decimal Significant15(double value) {
    Decimal d;
    // signbit also marks -0.0; the writers drop the sign when no digit remains.
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buf[64];
    // Scientific with 14 fraction digits is exactly "round to 15 significant digits".
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    double rounded = 0;
    // Reading the 15-digit text back shows whether rounding carried past the largest double.
    // 1.7976931348623157e308 rounds to 1.79769313486232e308, which is out of range, so the digits
    // come from the longer text and are cut at 15, giving 179769313486231.
    if (std::from_chars(buf, res.ptr, rounded).ec == std::errc::result_out_of_range) {
        // 24 fraction digits reach past the 15th without carrying into it.
        res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                            24);
    }
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    // The digits before the 'e' are taken in order, skipping the point, up to 15. For 1234.5678
    // the text 1.23456780000000e+03 gives 123456780000000, which the trailing-zero loop cuts to
    // 12345678, with exponent 3.
    std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (IsDigit(c) && d.digits.size() < 15) d.digits.push_back(c);
    // from_chars takes no leading '+', so it is stepped over; a '-' is read as part of the
    // exponent.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), d.exponent);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Always writes a sign and at least two exponent digits: -7 gives E-07 and 308 gives E+308.
std::string ExponentText(int exponent) {
    std::string text(exponent < 0 ? "E-" : "E+");
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text.push_back('0');
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    text.append(buf, res.ptr);
    return text;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Carries from right to left; when every digit is 9 they all become 0 and a 1 goes in front,
    // so 999 becomes 1000.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Whole digits with a point between groups of three: "1.234.567".
std::string Grouped(std::string_view digits) {
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A point goes before each digit that has a multiple of three digits after it: 1234567
        // gives 1.234.567.
        if (k > 0 && (digits.size() - k) % 3 == 0) grouped.push_back('.');
        grouped.push_back(digits[k]);
    }
    return grouped;
}

[[noreturn]] void NotANumber(std::string_view text) { throw ConversionFailure(std::string(text)); }

// NaN counts as an operation with no defined result, and either infinity counts as overflow.
double Checked(double result) {
    if (std::isnan(result)) throw ArithmeticFailure(FailureKind::InvalidOperation);
    if (std::isinf(result)) throw ArithmeticFailure(FailureKind::Overflow);
    return result;
}

}  // namespace

// Accepts an optional sign, whole digits with points between them, an optional comma with fraction
// digits and an optional exponent after E or e, with spaces and tabs trimmed at both ends. Points
// are dropped without checking their spacing, so 4.5 reads as 45. Every failure quotes the
// untrimmed text.
double TextToNumber(std::string_view text) {
    const std::string_view original = text;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) NotANumber(original);

    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';

    std::string digits;  // every mantissa digit, group points dropped
    std::size_t integerDigits = 0;
    while (i < n && (IsDigit(text[i]) || text[i] == '.')) {
        // A point needs a digit somewhere before it and a digit right after it, so .5, 5. and 1..2
        // fail, while 1.2.3 reads as 123.
        if (text[i] == '.') {
            // A group point stands between two digits.
            if (integerDigits == 0 || i + 1 >= n || !IsDigit(text[i + 1])) NotANumber(original);
        } else {
            digits.push_back(text[i]);
            ++integerDigits;
        }
        ++i;
    }
    std::size_t fractionDigits = 0;
    // Either side of the comma may be empty, but not both: ,5 and 5, are numbers and a lone comma
    // is not. Without a comma at least one whole digit is needed.
    if (i < n && text[i] == ',') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            digits.push_back(text[i++]);
            ++fractionDigits;
        }
        if (integerDigits == 0 && fractionDigits == 0) NotANumber(original);
    } else if (integerDigits == 0) {
        NotANumber(original);
    }

    std::int64_t exponent = 0;
    // The exponent needs at least one digit after its optional sign.
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i >= n || !IsDigit(text[i])) NotANumber(original);
        while (i < n && IsDigit(text[i])) {
            // Saturate: far beyond the double range either way, the result is settled.
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i++] - '0'), 1'000'000'000);
        }
        if (negativeExponent) exponent = -exponent;
    }
    // Anything left over, such as a unit or a second comma, makes the whole text fail.
    if (i != n) NotANumber(original);

    const auto firstSignificant = digits.find_first_not_of('0');
    // An all-zero mantissa gives zero with the typed sign whatever the exponent, so 0E999 is not
    // an overflow.
    if (firstSignificant == std::string::npos) return negative ? -0.0 : 0.0;
    digits.erase(0, firstSignificant);
    // value = digits x 10^scale, with digits now starting at a non-zero digit
    const std::int64_t scale = exponent - static_cast<std::int64_t>(fractionDigits);
    // Worked example: 1.234,5E2 gives digits 12345, one fraction digit and exponent 2. So scale is
    // 1 and the leading digit sits at 10^5, which is 123450.
    const std::int64_t leadingExponent = scale + static_cast<std::int64_t>(digits.size()) - 1;
    // Beyond ±400 the result lies outside the double range, even the subnormal one, whatever the
    // digits, so it is settled without parsing.
    if (leadingExponent > 400) throw ArithmeticFailure(FailureKind::Overflow);
    if (leadingExponent < -400) return negative ? -0.0 : 0.0;

    std::string canonical = digits;
    canonical.push_back('e');
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, scale);
    canonical.append(buf, res.ptr);
    double value = 0;
    // from_chars receives the digits and scale as plain scientific text, such as 12345e1, and
    // returns the double nearest to that exact decimal.
    auto parsed = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value,
                                  std::chars_format::scientific);
    // Out of range with a positive leading exponent means overflow; otherwise the value
    // underflowed and is taken as zero, keeping the typed sign.
    if (parsed.ec == std::errc::result_out_of_range) {
        if (leadingExponent > 0) throw ArithmeticFailure(FailureKind::Overflow);
        value = 0;
    }
    return negative ? -value : value;
}

namespace {

// Thousands grouped as they are written: one to three digits, the first not
// a zero, then groups of exactly three, each after a point.
bool GroupsThousands(std::string_view whole) {
    const std::size_t first = std::min(whole.find('.'), whole.size());
    // 1.234.567 passes. 4.5 fails on its short last group, 1234.5 on a first group of four, and
    // 0.500 on its leading zero.
    if (first == 0 || first > 3 || whole.front() == '0') return false;
    for (std::size_t at = first; at < whole.size(); at += 4) {
        if (whole[at] != '.' || whole.size() - at < 4) return false;
        for (std::size_t k = at + 1; k < at + 4; ++k)
            if (!IsDigit(whole[k])) return false;
    }
    return true;
}

}  // namespace

// Only the run of digits and points after the sign is judged, which is the whole part before any
// comma or exponent. So 1.234,5 passes silently, while 4.5 and 1234.5 are warned about.
std::optional<std::string> PointMisuseWarning(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string_view whole = text;
    if (!whole.empty() && (whole.front() == '+' || whole.front() == '-')) whole.remove_prefix(1);
    whole = whole.substr(0, std::min(whole.find_first_not_of("0123456789."), whole.size()));
    if (whole.find('.') == std::string_view::npos || GroupsThousands(whole)) return std::nullopt;
    double value = 0;
    // Catching the Failure base also covers an overflowing text, which gets no warning either.
    try {
        value = TextToNumber(text);
    } catch (const Failure&) {
        return std::nullopt;  // not a number at all: the calculation says so itself
    }
    return ShortText(text) + " foi lido como " + PlainNumberText(value) +
           ": o ponto separa milhares; para decimais use a vírgula";
}

namespace {

struct SubBaseItem {
    std::string_view listed;  // as the list holds it
    double number;
};
constexpr SubBaseItem kSubBaseItems[] = {{"7.5", 7.5}, {"10.0", 10}, {"12.5", 12.5}};

}  // namespace

// Read by TextToNumber, 7.5 would give 75 and 10.0 would give 100, because the point there groups
// thousands. The exact match through SameText keeps these items at 7.5, 10 and 12.5.
double SubBaseNumber(std::string_view text) {
    for (const SubBaseItem& item : kSubBaseItems)
        if (SameText(text, item.listed)) return item.number;
    return TextToNumber(text);
}

std::optional<std::string> SubBaseItemText(std::string_view text) {
    for (const SubBaseItem& item : kSubBaseItems) {
        if (!SameText(text, item.listed)) continue;
        std::string written(item.listed);
        // Each listed text holds one point, which is replaced by the comma: 12.5 becomes 12,5.
        written[written.find('.')] = ',';
        return written;
    }
    return std::nullopt;
}

// p is the exponent of the first significant digit. 1.5e-7 gives 1,5E-07. 0.00123 has p -3 and
// gives 0,00123, with -p-1 = 2 zeros after the comma. 1200 has digits 12 and p 3, so two zeros are
// appended. 12.5 splits 125 after p+1 = 2 digits into 12,5. No grouping point is written.
std::string PlainNumberText(double value) {
    const Decimal d = Significant15(value);
    // Zero, including -0.0, is written 0 without a sign.
    if (d.digits.empty()) return "0";
    std::string text(d.negative ? "-" : "");
    const int p = d.exponent;
    const int count = static_cast<int>(d.digits.size());
    if (p < -4 || p > 14) {
        text.push_back(d.digits[0]);
        if (count > 1) text.append(",").append(d.digits, 1);
        return text + ExponentText(p);
    }
    if (p < 0) {
        return text.append("0,").append(static_cast<std::size_t>(-p - 1), '0').append(d.digits);
    }
    const int integerCount = p + 1;
    if (count <= integerCount) {
        return text.append(d.digits).append(static_cast<std::size_t>(integerCount - count), '0');
    }
    return text.append(d.digits, 0, integerCount).append(",").append(d.digits, integerCount);
}

std::string IntegerText(std::int16_t value) {
    // An int16 needs at most six characters, as in -32768, so eight always suffice.
    char buf[8];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

namespace {

// The magnitude in whole units of the `decimals`-th decimal place, rounded
// half away from zero on the 15 significant digits: the digit after the last
// one kept decides. Empty when it rounds to zero.
std::string ScaledDigits(const Decimal& d, int decimals) {
    // keep = exponent + decimals + 1 digits reach the last kept place. For 1234.5678 at two
    // decimals: digits 12345678, exponent 3, keep 6, giving 123456, and the next digit 7 rounds it
    // up to 123457. Because the 15-digit text is rounded, 1.005 gives 101, although the double
    // lies just below 1.005.
    std::string scaled;
    const int lastExponent = d.exponent + decimals;
    const int count = static_cast<int>(d.digits.size());
    if (!d.digits.empty() && lastExponent >= 0) {
        const int keep = lastExponent + 1;
        scaled = d.digits.substr(0, static_cast<std::size_t>(std::min(keep, count)));
        if (keep > count) scaled.append(static_cast<std::size_t>(keep - count), '0');
        if (keep < count && d.digits[static_cast<std::size_t>(keep)] >= '5') Increment(scaled);
    } else if (!d.digits.empty() && lastExponent == -1 && d.digits[0] >= '5') {
        scaled.push_back('1');
    }
    return scaled;
}

}  // namespace

std::string DisplayText(double value) {
    const Decimal d = Significant15(value);
    // Worked example: 1234567.891 gives cents 123456789, written 1.234.567,89. Padding to three
    // digits keeps a whole digit, so an empty result becomes 000, written 0,00.
    std::string cents = ScaledDigits(d, 2);
    if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');

    // A value that rounds to zero is written without a sign.
    const bool zero = cents.find_first_not_of('0') == std::string::npos;
    return std::string(d.negative && !zero ? "-" : "") +
           Grouped(std::string_view(cents).substr(0, cents.size() - 2)) + "," +
           cents.substr(cents.size() - 2);
}

std::string GroupedCount(std::uint64_t count) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, count);
    return Grouped(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

std::string JoinTexts(std::string_view left, std::string_view right) {
    std::string text(left);
    text.append(right);
    return text;
}

// Four decimals when none are given.
std::string RoundedText(double value) { return RoundedText(value, 4); }

std::string RoundedText(double value, int decimals) {
    const auto places = static_cast<std::size_t>(decimals);
    const Decimal d = Significant15(value);
    std::string scaled = ScaledDigits(d, places);
    // Padding to one more digit than places keeps a whole digit. At four decimals 0.00005 scales
    // to 1, is padded to 00001 and is written 0,0001; 2.5 scales to 25000 and is written 2,5 once
    // the trailing zeros go.
    if (scaled.size() <= places) scaled.insert(0, places + 1 - scaled.size(), '0');
    std::string fraction = scaled.substr(scaled.size() - places);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // A value that rounds to zero is written without a sign.
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    std::string text(d.negative && !zero ? "-" : "");
    text.append(scaled, 0, scaled.size() - places);
    if (!fraction.empty()) text.append(",").append(fraction);
    return text;
}

namespace {

// Group points in the whole part of a number text made here.
std::string GroupedWhole(std::string text) {
    // Scientific texts come back unchanged. Otherwise the digits between an optional minus and the
    // comma are grouped, so -1234,5678 becomes -1.234,5678.
    if (text.find('E') != std::string::npos) return text;
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    const std::size_t end = std::min(text.find(','), text.size());
    return text.substr(0, start) + Grouped(std::string_view(text).substr(start, end - start)) +
           text.substr(end);
}

}  // namespace

std::string GroupedPlainText(double value) { return GroupedWhole(PlainNumberText(value)); }

std::string GroupedRoundedText(double value) { return GroupedWhole(RoundedText(value)); }

std::string GroupedRoundedText(double value, int decimals) {
    return GroupedWhole(RoundedText(value, decimals));
}

// Pads the decimals of the grouped plain text to at least two: 2800 becomes 2.800,00, 1,5 becomes
// 1,50, and 1,23046 keeps all its digits. Scientific text is left as it is.
std::string AmountText(double value) {
    std::string text = GroupedPlainText(value);
    if (text.find('E') != std::string::npos) return text;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return text + ",00";
    if (text.size() - comma == 2) text.push_back('0');
    return text;
}

std::string MoneyText(double value) { return JoinTexts("R$ ", DisplayText(value)); }

// A byte-for-byte comparison, with no folding of case or blanks.
bool SameText(std::string_view a, std::string_view b) { return a == b; }

// Tab, carriage return and line feed are below 0x20, so they count as control characters here too.
bool IsControlCharacter(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool lineBreak = c == 0x2028 || c == 0x2029;
    const bool direction = c == 0x061C || c == 0x200E || c == 0x200F ||
                           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || lineBreak || direction;
}

double Add(double a, double b) { return Checked(a + b); }

double Subtract(double a, double b) { return Checked(a - b); }

double Multiply(double a, double b) { return Checked(a * b); }

double Divide(double a, double b) {
    if (b == 0) {
        // Zero over zero, or NaN over zero, has no defined result; any other dividend over zero,
        // infinity included, is a division by zero. -0.0 compares equal to 0, so it takes this
        // path too.
        throw ArithmeticFailure(a == 0 || std::isnan(a) ? FailureKind::InvalidOperation
                                                        : FailureKind::DivisionByZero);
    }
    // Checked still catches an overflowing quotient, such as 1e308 / 1e-10.
    return Checked(a / b);
}

double Power(double base, double exponent) {
    // A negative base with a fractional exponent, such as (-8)^(1/3), has no real result and is
    // refused before pow is called.
    if (base < 0 && std::trunc(exponent) != exponent) {
        throw ArithmeticFailure(FailureKind::InvalidOperation);
    }
    // Zero to a negative power is reported as a division by zero rather than as the overflow that
    // pow's infinity would give.
    if (base == 0 && exponent < 0) throw ArithmeticFailure(FailureKind::DivisionByZero);
    return Checked(std::pow(base, exponent));
}

}  // namespace calc
