// The rules by which field text becomes a number and a number becomes field
// text, and the checked arithmetic every calculation uses. Exact and
// locale-independent: the decimal separator is always the comma.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Throws ConversionFailure for a text that is not a number and
// ArithmeticFailure (overflow) for a magnitude beyond the double range.
double TextToNumber(std::string_view text);

// A number text whose points do not group thousands ("4.5", "1.00",
// "1234.5"): read by TextToNumber all the same, and likely meant as a
// decimal point. The warning names the text and what it reads as:
// "4.5 foi lido como 45: o ponto separa milhares; para decimais use a
// vírgula". Nothing for a text without such a point or that is no number.
std::optional<std::string> PointMisuseWarning(std::string_view text);

// The sub-base list holds its items with a decimal point; they are matched
// literally, anything else is read by TextToNumber.
double SubBaseNumber(std::string_view text);

// A sub-base list item as a document writes it, with the decimal comma:
// "10.0" is "10,0". Nothing for a text that is not one of the items.
std::optional<std::string> SubBaseItemText(std::string_view text);

// 15 significant digits, fixed notation for decimal exponents -4..14,
// scientific ("1,5E-07") otherwise.
std::string PlainNumberText(double value);

std::string IntegerText(std::int16_t value);

// The pattern "#,##0.00": grouped thousands, two decimals, half away from zero.
std::string DisplayText(double value);

// A whole count with the grouping point: "32.768".
std::string GroupedCount(std::uint64_t count);

std::string JoinTexts(std::string_view left, std::string_view right);

// At most four decimals, half away from zero, trailing zeros dropped, no
// grouping, never "-0": a working value that no window shows, for reading.
std::string RoundedText(double value);
// The same at most `decimals` decimals (0 to 15).
std::string RoundedText(double value, int decimals);

// PlainNumberText and RoundedText with the whole part grouped from 1.000 up
// ("9.801", "1.234,5678"; scientific notation as it is): values a document
// states for reading. Formulas keep the plain texts, which type back in as
// they read.
std::string GroupedPlainText(double value);
std::string GroupedRoundedText(double value);
std::string GroupedRoundedText(double value, int decimals);

// A quantity or a price as a document writes it: grouped, at least two
// decimals and every further one the value has ("2.800,00", "1,23046").
std::string AmountText(double value);

// "R$ " and the display text: how money is written.
std::string MoneyText(double value);

bool SameText(std::string_view a, std::string_view b);

// A character no field's text may hold: a control character, a line break,
// or a direction control, which makes the text around it read in another
// order than it is kept.
bool IsControlCharacter(char32_t c);

// Checked arithmetic: a result that is infinite or not a number throws
// ArithmeticFailure of the matching kind.
double Add(double a, double b);
double Subtract(double a, double b);
double Multiply(double a, double b);
double Divide(double a, double b);
double Power(double base, double exponent);

}  // namespace calc
