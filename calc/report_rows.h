// The vocabulary the memorial's rows are written in: fields as the report
// reads them, values that may be missing, and formulas written once in
// symbols and substituted with the values they were calculated from.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "calc/failure.h"
#include "calc/numbers.h"
#include "calc/report.h"
#include "calc/window.h"

namespace calc::report_rows {

using Text = std::optional<std::string>;  // nullopt: not calculated

inline constexpr std::string_view kNotGiven = "não informado";
inline constexpr std::string_view kPasses = "atende";
inline constexpr std::string_view kFails = "não atende";
inline constexpr std::string_view kNotVerified = "não verificado";
inline constexpr std::string_view kMoneySign = "R$ ";

// A field as the report sees it: its text and, when it reads as one, its number.
struct Reading {
    std::string text;
    std::optional<double> number;
    // The figure the memorial prints for it, in formulas and as a value
    // alike; the plain number text when no other form was chosen.
    std::optional<std::string> form = {};

    bool Blank() const { return text.find_first_not_of(" \t") == std::string::npos; }
    Text AsRead() const {
        if (!number) return std::nullopt;
        return form ? *form : PlainNumberText(*number);
    }
    // A result a window shows, exactly as shown; its initial text means the
    // step that writes it has not run.
    Text Shown(std::string_view initialText) const {
        return Blank() || text == initialText ? std::nullopt : Text(text);
    }
    // A typed datum, as typed; a number typed with a point and no comma also
    // as what it reads, since the point only groups thousands.
    std::string Typed() const {
        if (Blank()) return std::string(kNotGiven);
        if (number && text.find('.') != std::string::npos && text.find(',') == std::string::npos)
            return text + " (lido como " + PlainNumberText(*number) + ")";
        return text;
    }
    // The sub-base: an item of its list with the decimal comma, anything
    // else as typed.
    std::string SubBase() const { return SubBaseItemText(text).value_or(Typed()); }
};

Reading Read(Windows& windows, FieldRef field, double (*convert)(std::string_view) = TextToNumber);

// Checked arithmetic on values that may be missing; a failure leaves the
// result missing, as the calculation that failed would have.
template <typename Operation>
std::optional<double> Derive(Operation operation, std::optional<double> a,
                             std::optional<double> b) {
    if (!a || !b) return std::nullopt;
    try {
        return operation(*a, *b);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

Text Rounded(std::optional<double> value);

// A value the calculation wrote and read back, as the plain text it went through.
Text Plain(std::optional<double> value);

std::string Constant(double value);

struct Operand {
    std::string_view name;
    Text value;
};

// A pattern names its operands in braces, "0,08 × {L}": with the braces
// dropped it is the formula in symbols; with each name replaced by its
// operand's value, the formula substituted (none when a value is missing).
std::string Symbols(std::string_view pattern);

Text Substituted(std::string_view pattern, std::initializer_list<Operand> operands);

// A row whose value a formula gives; substituted only when calculated.
ReportRow Calculated(std::string label, std::string_view pattern,
                     std::initializer_list<Operand> operands, const Text& value,
                     std::string_view separator = " = ");

// The row of a quantity with a name of its own, which the formula starts with.
ReportRow Named(std::string_view symbol, ReportRow row);

// A check is never passed on a side that was not calculated. With a unit,
// each figure compared carries it, and so does a limit written as a number.
ReportRow Check(std::string label, std::string_view pattern,
                std::initializer_list<Operand> operands, std::optional<bool> passes,
                std::string_view unit = {});

// The comparisons a check prints, "a ≤ b".
inline constexpr std::string_view kComparisons[] = {" ≤ ", " ≥ ", " < ", " > "};

// A side as the reader sees it: at the 15 significant digits of the plain
// number text, so that 3 × 10,42 equals 31,26 as it does on paper.
double AsPrinted(double value);

template <typename Compare>
std::optional<bool> Compared(std::optional<double> a, std::optional<double> b, Compare compare) {
    if (!a || !b) return std::nullopt;
    try {
        return compare(AsPrinted(*a), AsPrinted(*b));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

inline constexpr auto kBelow = [](double a, double b) { return a < b; };
inline constexpr auto kAtMost = [](double a, double b) { return a <= b; };
inline constexpr auto kAtLeast = [](double a, double b) { return a >= b; };

ReportRow Datum(std::string label, std::string value);

// A window's text as the memorial's own words write its units: a concrete
// class "20Mpa" as "20 MPa"; the rest as it is.
std::string UnitsWritten(std::string_view text);

}  // namespace calc::report_rows
