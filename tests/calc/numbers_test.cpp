/*
 * Fixes the text forms of numbers and the parser that reads them back. PlainNumberText keeps 15
 * significant digits with a decimal comma and switches to E notation for very small or very large
 * values. DisplayText, RoundedText and their grouped forms round half away from zero to a set
 * count of decimals and may group thousands with points. TextToNumber reads that comma-decimal,
 * point-grouped form and throws ConversionFailure or ArithmeticFailure. PointMisuseWarning and the
 * SubBase helpers build on that parser, ReadBack checks the round trip on random values, and the
 * checked arithmetic tests fix which FailureKind each bad operation raises.
 */
#include "calc/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "calc/failure.h"

namespace calc {
namespace {

// One value with its plain text and its two-decimal display text. ReadBack reuses these rows to
// check that each plain text parses to the 15-digit rounding of the value.
struct WorkedValue {
    const char* what;
    double value;
    const char* plain;
    const char* display;
};

// 2.675 and 1.005 are stored just below their decimal values, yet they display rounded up. This
// shows that rounding works on the 15-digit text and not on the binary value. 0.0001 stays plain
// while 0.00001 switches to 1E-05.
const WorkedValue kWorkedValues[] = {
    {"0.35", 0.35, "0,35", "0,35"},
    {"1/3", 1.0 / 3.0, "0,333333333333333", "0,33"},
    {"2/3", 2.0 / 3.0, "0,666666666666667", "0,67"},
    {"100", 100, "100", "100,00"},
    {"2.5", 2.5, "2,5", "2,50"},
    {"-0.5", -0.5, "-0,5", "-0,50"},
    {"0.1+0.2", 0.1 + 0.2, "0,3", "0,30"},
    {"12*0.8", 12 * 0.8, "9,6", "9,60"},
    {"2.675", 2.675, "2,675", "2,68"},
    {"1.005", 1.005, "1,005", "1,01"},
    {"999.995", 999.995, "999,995", "1.000,00"},
    {"1234.5", 1234.5, "1234,5", "1.234,50"},
    {"-1234.567", -1234.567, "-1234,567", "-1.234,57"},
    {"0.0001", 0.0001, "0,0001", "0,00"},
    {"0.00001", 0.00001, "1E-05", "0,00"},
    {"1.5e-7", 1.5e-7, "1,5E-07", "0,00"},
    {"1e15", 1e15, "1E+15", "1.000.000.000.000.000,00"},
    {"2^100", std::ldexp(1.0, 100), "1,26765060022823E+30",
     "1.267.650.600.228.230.000.000.000.000.000,00"},
};

TEST(NumberText, WorkedValues) {
    for (const auto& row : kWorkedValues) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(PlainNumberText(row.value), row.plain);
        EXPECT_EQ(DisplayText(row.value), row.display);
    }
}

// 1e14 and the 15-digit 123456789012345 stay plain, while a 16-digit integer switches to E
// notation. Display keeps only 15 significant digits and fills the rest with zeros, so …456
// becomes …460. -0.0 and -0.004 show no sign because they round to zero.
TEST(NumberText, FormsAroundTheNotationBoundaries) {
    const struct {
        double value;
        const char* plain;
        const char* display;
    } rows[] = {
        {0.0, "0", "0,00"},
        {-0.0, "0", "0,00"},
        {1e14, "100000000000000", "100.000.000.000.000,00"},
        {123456789012345.0, "123456789012345", "123.456.789.012.345,00"},
        {1234567890123456.0, "1,23456789012346E+15", "1.234.567.890.123.460,00"},
        {0.00012345, "0,00012345", "0,00"},
        {1e-300, "1E-300", "0,00"},
        {0.005, "0,005", "0,01"},
        {0.0049, "0,0049", "0,00"},
        {-0.004, "-0,004", "0,00"},
        {-0.005, "-0,005", "-0,01"},
        {999999.995, "999999,995", "1.000.000,00"},
        {19.996, "19,996", "20,00"},
        {100000, "100000", "100.000,00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(PlainNumberText(row.value), row.plain);
        EXPECT_EQ(DisplayText(row.value), row.display);
    }
    EXPECT_EQ(PlainNumberText(1e300), "1E+300");
    // 1E+300: a one and 300 zeros, grouped by threes.
    std::string grouped = "1";
    for (int g = 0; g < 100; ++g) grouped += ".000";
    EXPECT_EQ(DisplayText(1e300), grouped + ",00");
}

// The largest double is 1,7976931348623157E+308; at 15 digits its trailing 5 would round …231 up
// to …232, which is above the maximum.
TEST(NumberText, LargestValuesAreCutSoTheyReadBack) {
    // Rounded to nearest, 15 digits would pass the largest double; the
    // digits are cut there instead, and only there.
    std::string display = "179.769.313.486.231";
    // The 309 whole digits form 103 groups of three: five from the significant digits and 98 of
    // zeros.
    for (int g = 0; g < 98; ++g) display += ".000";
    double value = std::numeric_limits<double>::max();
    // Tests the largest double and the three below it in both signs; on exit value has stepped
    // down once more, and the first check after the loop uses it.
    for (int k = 0; k < 4; ++k, value = std::nextafter(value, 0.0)) {
        for (const double signed_value : {value, -value}) {
            SCOPED_TRACE(PlainNumberText(signed_value));
            const char* sign = signed_value < 0 ? "-" : "";
            EXPECT_EQ(PlainNumberText(signed_value), sign + std::string("1,79769313486231E+308"));
            EXPECT_EQ(DisplayText(signed_value), sign + display + ",00");
            EXPECT_NO_THROW(TextToNumber(PlainNumberText(signed_value)));
            EXPECT_NO_THROW(TextToNumber(DisplayText(signed_value)));
        }
    }
    // The next value down already rounds to the same digits, and the ones
    // just below the cut round as always.
    EXPECT_EQ(PlainNumberText(value), "1,79769313486231E+308");
    EXPECT_EQ(PlainNumberText(1.7976931348623149e308), "1,79769313486231E+308");
    // Its 15 digits end in 0, which is dropped, leaving 14.
    EXPECT_EQ(PlainNumberText(-1.797693134862304e308), "-1,7976931348623E+308");
    EXPECT_EQ(PlainNumberText(1.79769313486231e308), "1,79769313486231E+308");
}

// GroupedCount groups by threes with points, IntegerText writes no grouping even at -32768, and
// JoinTexts adds no separator of its own.
TEST(NumberText, IntegerAndJoinedTexts) {
    EXPECT_EQ(GroupedCount(0), "0");
    EXPECT_EQ(GroupedCount(999), "999");
    EXPECT_EQ(GroupedCount(1000), "1.000");
    EXPECT_EQ(GroupedCount(32768), "32.768");
    EXPECT_EQ(GroupedCount(1234567), "1.234.567");
    EXPECT_EQ(IntegerText(100), "100");
    EXPECT_EQ(IntegerText(20), "20");
    EXPECT_EQ(IntegerText(-32768), "-32768");
    EXPECT_EQ(JoinTexts("R$ ", DisplayText(1234.5)), "R$ 1.234,50");
    EXPECT_EQ(JoinTexts("", ""), "");
    EXPECT_EQ(JoinTexts("/opt/varnelo", "/cad.htm"), "/opt/varnelo/cad.htm");
}

// Working values in the report: four decimals at most, half away from zero
// on the 15 significant digits, no grouping, no "-0".
TEST(NumberText, RoundedToFourDecimals) {
    const struct {
        double value;
        const char* rounded;
    } rows[] = {
        {0.142857142857143, "0,1429"},
        {13.3128571428571, "13,3129"},
        {172.199007434992, "172,199"},
        {6.66666666666667, "6,6667"},
        {5.25, "5,25"},
        {19.625, "19,625"},
        {4, "4"},
        {3600, "3600"},
        {1234567.5, "1234567,5"},
        {0.00005, "0,0001"},
        {1.00005, "1,0001"},
        {-1.00005, "-1,0001"},
        {0.99995, "1"},
        {-0.99995, "-1"},
        {0.00004999, "0"},
        {-0.00004, "0"},
        {-0.0, "0"},
        {0, "0"},
        {1.5e-7, "0"},
        {1e15, "1000000000000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rounded);
        EXPECT_EQ(RoundedText(row.value), row.rounded);
    }
    // MoneyText puts "R$ " before the grouped two-decimal display, with the minus after the
    // prefix.
    EXPECT_EQ(MoneyText(6081), "R$ 6.081,00");
    EXPECT_EQ(MoneyText(-1119), "R$ -1.119,00");
}

// Values stated for reading group their whole part, as counts and money do,
// and still read back as the number they state.
TEST(NumberText, GroupedForReading) {
    // -999.99996 rounds to -1000 at four decimals before it is grouped, and E-notation text is
    // never grouped. The last check requires grouping to leave the parsed value unchanged.
    const struct {
        double value;
        const char* plain;
        const char* rounded;
    } rows[] = {
        {999, "999", "999"},
        {1000, "1.000", "1.000"},
        {9801, "9.801", "9.801"},
        {-1234.56789, "-1.234,56789", "-1.234,5679"},
        {1234567.5, "1.234.567,5", "1.234.567,5"},
        {0.5, "0,5", "0,5"},
        {-999.99996, "-999,99996", "-1.000"},
        {1e15, "1E+15", "1.000.000.000.000.000"},
        {1.5e-7, "1,5E-07", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(GroupedPlainText(row.value), row.plain);
        EXPECT_EQ(GroupedRoundedText(row.value), row.rounded);
        EXPECT_EQ(TextToNumber(GroupedPlainText(row.value)),
                  TextToNumber(PlainNumberText(row.value)));
    }
}

// A working figure at as many decimals as the document needs, and an amount
// with at least two and every further one it has.
TEST(NumberText, ChosenDecimalsAndAmounts) {
    // GroupedRoundedText drops trailing zeros: 1654 at four decimals is "1.654", and 1,23046 at
    // three is "1,23". AmountText pads to two decimals but otherwise keeps the plain 15-digit
    // text, E notation included. So -0.00004 rounds to a plain 0, yet its amount stays -4E-05.
    const struct {
        double value;
        int decimals;
        const char* rounded;
        const char* amount;
    } rows[] = {
        {13.3128571428571, 4, "13,3129", "13,3128571428571"},
        {13.3128571428571, 6, "13,312857", "13,3128571428571"},
        {12.6472142857143, 0, "13", "12,6472142857143"},
        {2.04999995, 2, "2,05", "2,04999995"},
        {1654, 4, "1.654", "1.654,00"},
        {14.4, 6, "14,4", "14,40"},
        {1.23046, 3, "1,23", "1,23046"},
        {-0.00004, 4, "0", "-4E-05"},
        {2800, 2, "2.800", "2.800,00"},
        {1e15, 2, "1.000.000.000.000.000", "1E+15"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rounded);
        EXPECT_EQ(GroupedRoundedText(row.value, row.decimals), row.rounded);
        EXPECT_EQ(AmountText(row.value), row.amount);
    }
    // The decimals argument is optional, and leaving it out gives the same text as four.
    EXPECT_EQ(RoundedText(1234.56789, 2), "1234,57");
    EXPECT_EQ(RoundedText(1234.56789, 4), RoundedText(1234.56789));
}

// Case and trailing blanks count, and two empty texts are equal.
TEST(SameText, ExactCharacterByCharacter) {
    EXPECT_TRUE(SameText("CONCENTRADA (EIXO)", "CONCENTRADA (EIXO)"));
    EXPECT_FALSE(SameText("concentrada (eixo)", "CONCENTRADA (EIXO)"));
    EXPECT_FALSE(SameText("CONCENTRADA (EIXO) ", "CONCENTRADA (EIXO)"));
    EXPECT_FALSE(SameText("", "DISTRIBUIDA (M2)"));
    EXPECT_TRUE(SameText("", ""));
}

// The characters no field may hold, at the edges of each range.
TEST(ControlCharacters, EdgesOfEachRange) {
    const struct {
        char32_t c;
        bool control;
    } cases[] = {
        {U'\0', true},  {0x1B, true},       {U'\t', true},    {U'\n', true},   {0x1F, true},
        {U' ', false},  {U'~', false},      {0x7F, true},     {0x85, true},    {0x9F, true},
        {0xA0, false},  {U'\u00e7', false}, {0x061B, false},  {0x061C, true},  {0x200D, false},
        {0x200E, true}, {0x200F, true},     {0x2027, false},  {0x2028, true},  {0x2029, true},
        {0x202A, true}, {0x202E, true},     {0x202F, false},  {0x2065, false}, {0x2066, true},
        {0x2069, true}, {0x206A, false},    {0x1F600, false},
    };
    // Each true row sits at an edge next to a false neighbour, such as 0x200D false and 0x200E
    // true, or 0x202E true and 0x202F false. 0x1F600 checks a code point beyond 16 bits.
    for (const auto& c : cases)
        EXPECT_EQ(IsControlCharacter(c.c), c.control) << "U+" << std::hex << std::uint32_t(c.c);
}

// Points between digits are dropped wherever they sit ("1.2.3" is 123, "12.34" is 1234), and the
// comma marks the decimals. Blanks and tabs around the text are trimmed, a sign and an E exponent
// in either case are allowed, and underflow quietly gives 0. A zero mantissa with a huge exponent
// is 0, not an overflow.
TEST(TextToNumber, AcceptedTexts) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"4,2", 4.2},
        {"8,0", 8},
        {"  12,5\t ", 12.5},
        {"1.234,56", 1234.56},
        {"1.2.3", 123},
        {"12.34", 1234},
        {",5", 0.5},
        {"5,", 5},
        {"-3", -3},
        {"+3", 3},
        {"1,5E-07", 1.5e-7},
        {"2e3", 2000},
        {"1E+15", 1e15},
        {"0", 0},
        {"007", 7},
        {"1,26765060022823E+30", 1.26765060022823e30},
        {"1E-400", 0},
        {"0,000E999999999999999999", 0},
        {"1,7976931348623157E+308", std::numeric_limits<double>::max()},
        {"4,9E-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TextToNumber(row.text), row.value);
    }
    // Checked through signbit because -0 compares equal to 0.
    EXPECT_TRUE(std::signbit(TextToNumber("-0")));
}

// Refused texts include a point at either end of the digits or beside the comma, a second comma,
// inner blanks, a lone sign or exponent mark, hex, a currency prefix and a trailing sign. Each one
// throws NotANumber carrying the text as given, blanks included.
TEST(TextToNumber, RefusedTexts) {
    const char* rows[] = {"",    " ",  "\t",   "DIAMETRO", "abc",  "5a",   "1,2,3", "1..2",
                          ".5",  "1.", "1.,5", "1,2.3",    ",",    "-",    "+-1",   "1E",
                          "1E+", "E5", "1 2",  "٣",        "1e5.", "0x10", "R$ 5",  "5-"};
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        try {
            TextToNumber(text);
            ADD_FAILURE() << "accepted";
        } catch (const ConversionFailure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::NotANumber);
            EXPECT_EQ(failure.text(), text);
        }
    }
}

// These texts are well formed but fall outside the double range, so they throw ArithmeticFailure
// of kind Overflow, not a conversion failure, even with a 21-digit exponent.
TEST(TextToNumber, BeyondTheDoubleRangeIsAnOverflow) {
    for (const char* text : {"1E400", "-1E400", "1,8E308", "1E999999999999999999999"}) {
        SCOPED_TRACE(text);
        try {
            TextToNumber(text);
            ADD_FAILURE() << "accepted";
        } catch (const ArithmeticFailure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::Overflow);
        }
    }
}

// A point that groups no thousands is read as one all the same; the
// warning says how, with the value as the windows write it.
TEST(PointMisuse, WarnedTextsAndWhatTheyReadAs) {
    // As the rows show, a warning appears when a group after a point is not exactly three digits,
    // or when the first group is 0 or longer than three digits. Texts that fail to parse or
    // overflow give no warning.
    const struct {
        const char* typed;
        const char* readAs;  // null: no warning
    } rows[] = {
        {"4.5", "45"},
        {"1.00", "100"},
        {"12.5", "125"},
        {"0.5", "5"},  // a leading zero groups nothing
        {"0.500", "500"},
        {"-4.5", "-45"},
        {"+2.5", "25"},
        {"1234.567", "1234567"},  // four digits before the point
        {"1.2345", "12345"},      // four after it
        {"1.234.56", "123456"},   // a last group of two
        {"1.23.456", "123456"},
        {"4.5,25", "45,25"},  // the comma still marks the decimals
        {"4.5E2", "4500"},
        {" 4.5 ", "45"},  // blanks around are no part of the text named
        {"1.234,5", nullptr},
        {"1.234", nullptr},
        {"12.345.678,9", nullptr},
        {"-1.234", nullptr},
        {"12", nullptr},
        {"4,5", nullptr},
        {"1,5E-3", nullptr},
        {"", nullptr},
        {"abc", nullptr},
        {"4.5.", nullptr},  // no number: the calculation reports it
        {"1..2", nullptr},
        {"1.5E400", nullptr},  // an overflow, likewise
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const std::optional<std::string> warning = PointMisuseWarning(row.typed);
        if (!row.readAs) {
            EXPECT_EQ(warning, std::nullopt);
            continue;
        }
        // Only spaces are trimmed from both ends, to match the text the warning names.
        std::string typed(row.typed);
        typed.erase(0, typed.find_first_not_of(' '));
        typed.erase(typed.find_last_not_of(' ') + 1);
        EXPECT_EQ(warning, typed + " foi lido como " + row.readAs +
                               ": o ponto separa milhares; para decimais use a vírgula");
        // What it names is what the calculations read.
        EXPECT_EQ(PlainNumberText(TextToNumber(row.typed)), row.readAs);
    }
}

// A pasted page is named by its first characters, not laid out whole.
TEST(PointMisuse, APastedPageIsNamedByItsStart) {
    // Once its point is dropped the zeros only lead, so the 40 002-character text reads as 5. The
    // warning quotes its first 60 characters followed by an ellipsis.
    const std::string page = "0." + std::string(40'000, '0') + "5";
    EXPECT_EQ(PointMisuseWarning(page),
              page.substr(0, 60) +
                  "… foi lido como 5: o ponto separa milhares; para decimais use a vírgula");
}

// Only the exact texts "7.5", "10.0" and "12.5" read their point as decimal; every other text,
// even one with a leading blank, goes through TextToNumber.
TEST(SubBaseNumber, ListItemsAndTypedTexts) {
    EXPECT_EQ(SubBaseNumber("7.5"), 7.5);
    EXPECT_EQ(SubBaseNumber("10.0"), 10);
    EXPECT_EQ(SubBaseNumber("12.5"), 12.5);
    EXPECT_EQ(SubBaseNumber("7,5"), 7.5);
    EXPECT_EQ(SubBaseNumber("17.5"), 175);  // only the items themselves keep their point
    EXPECT_THROW(SubBaseNumber(""), ConversionFailure);
    EXPECT_EQ(SubBaseNumber(" 7.5"), 75);  // not the item itself: the point groups digits
}

// A document writes the items with the decimal comma; a typed text is no item.
TEST(SubBaseNumber, ItemsAsADocumentWritesThem) {
    // Anything that is not exactly one of those three texts gives nullopt.
    EXPECT_EQ(SubBaseItemText("7.5"), "7,5");
    EXPECT_EQ(SubBaseItemText("10.0"), "10,0");
    EXPECT_EQ(SubBaseItemText("12.5"), "12,5");
    for (const char* typed : {"7,5", "10", " 10.0", "17.5", ""}) {
        EXPECT_EQ(SubBaseItemText(typed), std::nullopt) << typed;
    }
}

// The number nearest to the decimal value rounded at 15 significant digits.
double Rounded15(double value) {
    char buf[64];
    // Scientific format with 14 decimals is 15 significant digits, and from_chars reads back the
    // nearest double, which is what PlainNumberText's text must parse to.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    double back = 0;
    std::from_chars(buf, res.ptr, back);
    return back;
}

TEST(ReadBack, EveryWrittenTextReadsBack) {
    EXPECT_EQ(TextToNumber(DisplayText(1234.5)), 1234.5);
    EXPECT_EQ(TextToNumber(DisplayText(2.675)), 2.68);
    EXPECT_EQ(TextToNumber(DisplayText(19.996)), 20);
    EXPECT_EQ(TextToNumber(IntegerText(100)), 100);
    EXPECT_EQ(TextToNumber(IntegerText(20)), 20);

    // The fixed seed makes the 20000 values repeatable. Signs alternate, mantissas lie in [1, 10),
    // and exponents from -310 to 306 reach subnormals at the low end and stay below 1e307 at the
    // top.
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-310, 306);
    for (int k = 0; k < 20000; ++k) {
        const double value = (k % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        if (value == 0 || !std::isfinite(value)) continue;
        const std::string plain = PlainNumberText(value);
        ASSERT_EQ(TextToNumber(plain), Rounded15(value)) << plain;
        const std::string display = DisplayText(value);
        const double shown = TextToNumber(display);
        // The display may differ by at most half a cent from two-decimal rounding, plus the
        // relative loss of keeping 15 significant digits.
        ASSERT_LE(std::fabs(shown - value), 0.005 + std::fabs(value) * 1e-14) << display;
    }
    for (const auto& row : kWorkedValues) {
        EXPECT_EQ(TextToNumber(row.plain), Rounded15(row.value)) << row.plain;
    }
}

// A nonzero divided by zero, and zero raised to a negative power, are DivisionByZero. 0/0 and a
// negative base with a fractional exponent are InvalidOperation. Finite inputs with an infinite
// result are Overflow.
TEST(CheckedArithmetic, FailureKinds) {
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* what;
        double (*operation)(double, double);
        double a, b;
        FailureKind kind;
    } rows[] = {
        {"1/0", Divide, 1, 0, FailureKind::DivisionByZero},
        {"-1/0", Divide, -1, 0, FailureKind::DivisionByZero},
        {"0/0", Divide, 0, 0, FailureKind::InvalidOperation},
        {"max*10", Multiply, max, 10, FailureKind::Overflow},
        {"max+max", Add, max, max, FailureKind::Overflow},
        {"-max-max", Subtract, -max, max, FailureKind::Overflow},
        {"max/0.5", Divide, max, 0.5, FailureKind::Overflow},
        {"(-2)^0.8", Power, -2, 0.8, FailureKind::InvalidOperation},
        {"(-6*40)^0.8", Power, -240, 0.8, FailureKind::InvalidOperation},
        {"10^400", Power, 10, 400, FailureKind::Overflow},
        {"0^-1", Power, 0, -1, FailureKind::DivisionByZero},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            row.operation(row.a, row.b);
            ADD_FAILURE() << "no failure";
        } catch (const ArithmeticFailure& failure) {
            EXPECT_EQ(failure.kind(), row.kind);
        }
    }
}

TEST(CheckedArithmetic, DefinedResults) {
    EXPECT_EQ(Power(0, 1.11), 0);
    EXPECT_EQ(Power(5, 2), 25);
    EXPECT_EQ(Power(-3, 2), 9);
    EXPECT_EQ(Add(0.1, 0.2), 0.1 + 0.2);
    EXPECT_EQ(Divide(1, 3), 1.0 / 3.0);
    // Underflow to zero, like 0 to a positive power, is a result rather than a failure.
    EXPECT_EQ(Multiply(1e-200, 1e-200), 0);  // underflow passes
    EXPECT_EQ(Subtract(1, 1), 0);
}

}  // namespace
}  // namespace calc
