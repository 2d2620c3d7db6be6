/*
 * Implements the rows the memorial is written in. Read turns a window field into its text and,
 * when it reads as one, its number. Rounded, Plain and Constant format values, and a missing value
 * stays missing. Symbols and Substituted turn a braced pattern into a formula in symbols and, when
 * every operand is known, into one written with values. Calculated builds on them; Named and Check
 * adjust its row by adding a symbol in front or units after the sides, and Datum builds a row with
 * no formula.
 */
#include "calc/report_rows.h"

#include <utility>

namespace calc::report_rows {

// A Failure from the conversion leaves number empty but keeps the text; other exceptions pass
// through.
Reading Read(Windows& windows, FieldRef field, double (*convert)(std::string_view)) {
    Reading reading{windows.ReadText(field), std::nullopt};
    try {
        reading.number = convert(reading.text);
    } catch (const Failure&) {
    }
    return reading;
}

Text Rounded(std::optional<double> value) {
    return value ? Text(GroupedRoundedText(*value)) : std::nullopt;
}

Text Plain(std::optional<double> value) {
    return value ? Text(PlainNumberText(*value)) : std::nullopt;
}

std::string Constant(double value) { return RoundedText(value); }

std::string Symbols(std::string_view pattern) {
    std::string text;
    for (char c : pattern)
        if (c != '{' && c != '}') text.push_back(c);
    return text;
}

// The search does not stop at the first match, so a later operand with the same name overrides an
// earlier one. One missing name or missing value makes the whole result nullopt. For example,
// "0,08 × {L}" with L = "5" gives "0,08 × 5". Setting i = end lets the loop's ++i step over the
// closing brace.
Text Substituted(std::string_view pattern, std::initializer_list<Operand> operands) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            text.push_back(pattern[i]);
            continue;
        }
        const std::size_t end = pattern.find('}', i);
        const std::string_view name = pattern.substr(i + 1, end - i - 1);
        const Text* value = nullptr;
        for (const Operand& operand : operands)
            if (operand.name == name) value = &operand.value;
        if (!value || !*value) return std::nullopt;
        text += **value;
        i = end;
    }
    return text;
}

ReportRow Calculated(std::string label, std::string_view pattern,
                     std::initializer_list<Operand> operands, const Text& value,
                     std::string_view separator) {
    // Without a value, the row shows the formula in symbols and kNotCalculated. With one, e.g.
    // "{NPX} × {NPY}" from 3 and 4 with value "12", the formula becomes "NPX × NPY = 3 × 4" and
    // "12" fills the value column. If an operand is missing, the value is still shown, with the
    // formula in symbols only.
    ReportRow row{std::move(label), Symbols(pattern), std::string(kNotCalculated)};
    if (!value) return row;
    row.value = *value;
    if (const Text substituted = Substituted(pattern, operands))
        row.formula.append(separator).append(*substituted);
    return row;
}

ReportRow Named(std::string_view symbol, ReportRow row) {
    row.formula.insert(0, std::string(symbol) + " = ");
    return row;
}

namespace {

bool IsFigure(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789,.") == std::string_view::npos;
}

// "a ≤ b" with the unit after each side, or after a side that is a figure only.
std::string WithUnit(std::string_view sides, std::string_view unit, bool figuresOnly) {
    // The first comparison in kComparisons order that occurs splits the text, at its first
    // occurrence; a text with no comparison is returned unchanged.
    for (std::string_view comparison : kComparisons) {
        const std::size_t at = sides.find(comparison);
        if (at == std::string_view::npos) continue;
        std::string text;
        for (std::string_view side : {sides.substr(0, at), sides.substr(at + comparison.size())}) {
            if (!text.empty()) text += comparison;
            text += side;
            if (!figuresOnly || IsFigure(side)) text.append(" ").append(unit);
        }
        return text;
    }
    return std::string(sides);
}

}  // namespace

ReportRow Check(std::string label, std::string_view pattern,
                std::initializer_list<Operand> operands, std::optional<bool> passes,
                std::string_view unit) {
    // In the part written in symbols, the unit goes only after sides that are figures, so a limit
    // written as a number carries it. In the part written with values, both sides carry it. For
    // example, "TX ≥ 2" with kg/cm² becomes "TX ≥ 2 kg/cm²: 1,5 kg/cm² ≥ 2 kg/cm²".
    ReportRow row =
        Calculated(std::move(label), pattern, operands,
                   passes ? Text(std::string(*passes ? kPasses : kFails)) : std::nullopt, ": ");
    if (!passes) row.value = kNotVerified;
    if (unit.empty()) return row;
    const std::size_t colon = row.formula.find(": ");
    const std::string symbols = WithUnit(row.formula.substr(0, colon), unit, true);
    row.formula = colon == std::string::npos
                      ? symbols
                      : symbols + ": " + WithUnit(row.formula.substr(colon + 2), unit, false);
    return row;
}

ReportRow Datum(std::string label, std::string value) {
    return {std::move(label), {}, std::move(value)};
}

// Each "Mpa" that directly follows a digit becomes " MPa", and any other "Mpa" is kept as it is.
// After each match the search restarts on the rest of the text.
std::string UnitsWritten(std::string_view text) {
    constexpr std::string_view kWindowUnit = "Mpa";
    std::string written;
    for (std::size_t at = text.find(kWindowUnit); at != std::string_view::npos;
         at = text.find(kWindowUnit)) {
        written.append(text.substr(0, at));
        const bool figure = at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9';
        written.append(figure ? " MPa" : kWindowUnit);
        text.remove_prefix(at + kWindowUnit.size());
    }
    return written.append(text);
}

// The value makes a round trip through its plain number text, so comparisons are judged on the
// digits the reader sees.
double AsPrinted(double value) { return TextToNumber(PlainNumberText(value)); }

}  // namespace calc::report_rows
