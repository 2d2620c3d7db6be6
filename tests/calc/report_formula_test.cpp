// Every formula of the memorial recomputed from its printed figures, and the
// checks, the spacing mend and the budget note.
#include "calc/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/report_support.h"

namespace {

using namespace report_test;

// The arithmetic of a printed formula, as a reader would redo it: numbers
// with the decimal comma and "." grouping, × ÷ + − ( ), ^ and ².
class Evaluator {
  public:
    // Nothing when the text is not such an expression.
    static std::optional<double> Evaluate(std::string_view text) {
        // Parses a whole Sum, skips trailing blanks, and accepts the text only if nothing is left
        // over. "(1 + 2" gives nothing because the bracket never closes. "HADOT × 2" gives nothing
        // because a name is not a number.
        Evaluator e{text};
        const std::optional<double> value = e.Sum();
        e.Blanks();
        // Leftover text means rejection. For example, "14 cm" leaves "cm" unread, which is why
        // verdict sides have their units removed before they reach the evaluator.
        if (!value || !e.text_.empty()) return std::nullopt;
        return value;
    }

  private:
    explicit Evaluator(std::string_view text) : text_(text) {}

    // Only the ASCII space counts as a blank; any other character stops the skip.
    void Blanks() {
        while (!text_.empty() && text_.front() == ' ') text_.remove_prefix(1);
    }
    // Symbols are matched as byte sequences, so the multi-byte "×", "÷", "−" and "²" match whole,
    // just as "+" does.
    bool Take(std::string_view symbol) {
        Blanks();
        if (!text_.starts_with(symbol)) return false;
        text_.remove_prefix(symbol.size());
        return true;
    }
    // Addition and subtraction are left-associative over Products. A failed operand turns the
    // value into nothing, and that also ends the loop. The only binary minus is "−"; an ASCII "-"
    // is taken only as a sign in Primary, so "1 - 2" leaves "- 2" unread and the text is rejected.
    std::optional<double> Sum() {
        std::optional<double> value = Product();
        while (value) {
            if (Take("+")) {
                const auto term = Product();
                value = term ? std::optional(*value + *term) : std::nullopt;
            } else if (Take("−")) {
                const auto term = Product();
                value = term ? std::optional(*value - *term) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    // "×" and "÷" bind tighter than "+" and "−" and are applied left to right. For example, "3,14
    // × 5² ÷ 4" is (3,14 × 25) ÷ 4 = 19,625.
    std::optional<double> Product() {
        std::optional<double> value = Power();
        while (value) {
            if (Take("×")) {
                const auto factor = Power();
                value = factor ? std::optional(*value * *factor) : std::nullopt;
            } else if (Take("÷")) {
                const auto factor = Power();
                value = factor ? std::optional(*value / *factor) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    // "²" squares the primary before it. "^" takes a single primary as its exponent, so "(6 ×
    // 40)^0,8" is 240^0,8 ≈ 80,35.
    std::optional<double> Power() {
        std::optional<double> base = Primary();
        if (base && Take("²")) return *base * *base;
        if (base && Take("^")) {
            const auto exponent = Primary();
            return exponent ? std::optional(std::pow(*base, *exponent)) : std::nullopt;
        }
        return base;
    }
    // Tried in order: a bracketed Sum that must close with ")", then a sign in front of another
    // primary, then a run of number characters.
    std::optional<double> Primary() {
        if (Take("(")) {
            const std::optional<double> value = Sum();
            return value && Take(")") ? value : std::nullopt;
        }
        if (Take("−") || Take("-")) {
            const auto value = Primary();
            return value ? std::optional(-*value) : std::nullopt;
        }
        Blanks();
        std::size_t end = 0;
        // The run covers digits, comma, point, an "E" that is not first, and a sign only right
        // after "E". This keeps "2,5E-07" as one number, while a space ends it.
        while (end < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == ',' ||
                text_[end] == '.' || (text_[end] == 'E' && end > 0) ||
                ((text_[end] == '+' || text_[end] == '-') && end > 0 && text_[end - 1] == 'E')))
            ++end;
        // Nothing number-like at this point (a letter, a unit or the end of the text), so this is
        // not an expression.
        if (end == 0) return std::nullopt;
        const std::string_view number = text_.substr(0, end);
        text_.remove_prefix(end);
        try {
            // Decimal comma and "." grouping are left to the program's own reader, so "1.234" is
            // 1234. Its Failure turns into nothing.
            return calc::TextToNumber(number);
        } catch (const calc::Failure&) {
            return std::nullopt;
        }
    }

    // The text not yet read; each step removes what it consumed, so parsing is one forward pass.
    std::string_view text_;
};

// A printed number, money included, and half a unit of its last digit.
struct Printed {
    // The number's value, with "R$ " dropped and thousands points and the decimal comma resolved.
    double value;
    // Half of one unit in the last printed digit: 0,005 for "13,31", and 0,5 for "20".
    double halfUnit;
};

// Strips "R$ ", requires the rest to evaluate and to begin with a digit, which rejects brackets
// and signs. Decimals are counted from the comma up to "E" or the end, and the exponent shifts
// them. For "2,5E-07", there is 1 decimal and scale −7, so the half unit is 0,5 × 10^−8.
std::optional<Printed> ReadPrinted(std::string_view text) {
    if (text.starts_with("R$ ")) text.remove_prefix(3);
    const std::optional<double> value = Evaluator::Evaluate(text);
    if (!value || text.find_first_of("0123456789") != 0) return std::nullopt;
    const std::size_t comma = text.find(',');
    const std::size_t exponent = text.find('E');
    const int decimals =
        comma == std::string_view::npos
            ? 0
            : static_cast<int>((exponent == std::string_view::npos ? text.size() : exponent) -
                               comma - 1);
    // The text after "E" is read as the exponent; "-07" gives −7. With no "E" the scale is 0.
    const int scale = exponent == std::string_view::npos
                          ? 0
                          : std::atoi(std::string(text.substr(exponent + 1)).c_str());
    return Printed{*value, 0.5 * std::pow(10.0, scale - decimals)};
}

// `computed` gives `printed` to its last printed digit; the slack covers only
// the order in which a reader may multiply (a few units in 10^15).
::testing::AssertionResult GivesPrinted(double computed, std::string_view printed) {
    // Example: 13,3128571428571 against "13,31" differs by 0,0029, within 0,005 plus about
    // 1,3e−13, so it passes. 10,6503 against "10,6502" differs by 0,0001, which is over the
    // 0,00005 half unit, so it fails.
    const std::optional<Printed> p = ReadPrinted(printed);
    if (!p) return ::testing::AssertionFailure() << "not a number: " << printed;
    const double slack = p->halfUnit + 1e-14 * std::fabs(p->value);
    if (std::fabs(computed - p->value) <= slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "recomputed " << calc::PlainNumberText(computed) << ", printed " << printed;
}

// At the precision the program writes: 15 significant digits.
double AtFifteenDigits(double value) { return calc::TextToNumber(calc::PlainNumberText(value)); }

// Takes what follows the last occurrence of the mark, or the whole text when the mark is absent.
// "HADOT = 3 × HCALC = 3 × 10,42" after " = " gives "3 × 10,42".
std::string_view After(std::string_view text, std::string_view mark) {
    const std::size_t at = text.rfind(mark);
    return at == std::string_view::npos ? text : text.substr(at + mark.size());
}

// The figures of a comparison without the unit each one carries.
std::string WithoutUnits(std::string_view sides) {
    // A unit is removed only when a space or the end of the text follows it. So " m" is not taken
    // out of " m²" or out of a word such as " mais". For example, "15 t ≤ 14 t" becomes "15 ≤ 14".
    std::string text(sides);
    for (std::string_view unit : {" kg/cm²", " t/m²", " cm", " m", " t"}) {
        // After an erase the search restarts at the same place, because the following text has
        // moved into it. When nothing is erased it moves past the match.
        for (std::size_t at = text.find(unit); at != std::string::npos; at = text.find(unit, at)) {
            const std::size_t end = at + unit.size();
            if (end == text.size() || text[end] == ' ')
                text.erase(at, unit.size());
            else
                at = end;
        }
    }
    return text;
}

// Redoes the row from its own printed values: a result from its substituted
// formula, a limit from the value it replaced, a verdict from its two sides.
// False when the row's form is none of these.
bool Recompute(const ReportRow& row) {
    // Every failed expectation inside is traced with the formula under check.
    SCOPED_TRACE(row.formula);
    std::string_view formula = row.formula;
    // "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 3": both counts whole and at least one.
    if (formula.starts_with("NPX e NPY inteiros ≥ 1: ")) {
        bool whole = true;
        for (std::string_view count : {After(formula, "NPX = "), After(formula, "NPY = ")}) {
            const auto value = Evaluator::Evaluate(count.substr(0, count.find(';')));
            EXPECT_TRUE(value) << count;
            whole = whole && value && *value >= 1 && *value == std::floor(*value);
        }
        EXPECT_EQ(row.value, whole ? "atende" : "não atende");
        return true;
    }
    // For a verdict, the sides come after the last ": " without units, and the first operator
    // found in the order ≤ ≥ < > splits them. Both sides are rounded to 15 significant digits
    // before comparing, so 3 × 10,42 against "31,26" compares equal. "31,2600000000001" stays
    // above it.
    if (row.value == "atende" || row.value == "não atende") {
        const std::string sides = WithoutUnits(After(formula, ": "));
        for (const std::string_view op : {" ≤ ", " ≥ ", " < ", " > "}) {
            const std::size_t at = sides.find(op);
            if (at == std::string_view::npos) continue;
            const auto left = Evaluator::Evaluate(sides.substr(0, at));
            const auto right = Evaluator::Evaluate(sides.substr(at + op.size()));
            EXPECT_TRUE(left && right);
            // An unreadable side has already failed the expectation above. Returning true keeps
            // the caller from failing the same row again.
            if (!left || !right) return true;
            const double a = AtFifteenDigits(*left), b = AtFifteenDigits(*right);
            const bool passes = op == " ≤ "   ? a <= b
                                : op == " ≥ " ? a >= b
                                : op == " < " ? a < b
                                              : a > b;
            EXPECT_EQ(row.value, passes ? "atende" : "não atende");
            return true;
        }
        // A verdict whose text holds none of the four operators is not a form this check knows.
        return false;
    }
    // "… = S = C > 20 cm: adota-se 20 cm" and "n = … = S = C ≤ 1: …; adota-se o máximo de 20 cm".
    if (formula.find(": adota-se 20") != std::string_view::npos ||
        formula.find(": uma barra por metro basta") != std::string_view::npos) {
        const bool atMost = formula.find(" ≤ 1: ") != std::string_view::npos;
        const std::string_view head = formula.substr(0, formula.find(": "));
        const std::size_t op = head.rfind(atMost ? " ≤ " : " > ");
        const std::string_view computed = After(head.substr(0, op), " = ");
        // Cutting the computed figure and the three characters of " = " before it leaves the
        // substituted formula as the last " = " part.
        const std::string_view substituted = After(head.substr(0, op - computed.size() - 3), " = ");
        const auto value = Evaluator::Evaluate(substituted);
        EXPECT_TRUE(value) << substituted;
        if (value) {
            EXPECT_TRUE(GivesPrinted(*value, computed));
        }
        const auto shown = ReadPrinted(computed);
        // The printed figure must really be on the side that justifies the cap: at most 1 bar, or
        // above 20 cm. The value must be the 20 cm maximum.
        EXPECT_TRUE(shown && (atMost ? shown->value <= 1 : shown->value > 20));
        EXPECT_EQ(row.value, "20");
        return true;
    }
    // "HADOT = 3 × HCALC = 3 × 10,42: adota-se o máximo de 3 × HCALC".
    if (const std::size_t colon = formula.find(": adota-se o máximo");
        colon != std::string_view::npos)
        formula = formula.substr(0, colon);
    // Plain result rows, with any "adota-se o máximo" tail already cut. The text after the last "
    // = " must evaluate and give the printed value. For example, "3 × 10,42" gives 31,26.
    if (!ReadPrinted(row.value) || formula.find(" = ") == std::string_view::npos) return false;
    const auto value = Evaluator::Evaluate(After(formula, " = "));
    // What follows the last " = " is not arithmetic, such as a symbol alone, so the row is not of
    // this form.
    if (!value) return false;
    EXPECT_TRUE(GivesPrinted(*value, row.value));
    return true;
}

// Every row with a substituted formula is redone; the rows that state a
// choice rather than a number are the only ones left.
void RecomputeEveryFormula(const calc::Report& report) {
    // Every row of every table of every section is visited. A row that has substituted figures but
    // is not a choice must be redone by Recompute, or the test fails naming the row.
    for (const calc::ReportSection& section : report.sections) {
        for (const calc::ReportTable& table : section.tables) {
            for (const ReportRow& row : table.rows) {
                // A formula without a digit states only symbols. Rows not calculated or not
                // verified carry no figures to redo.
                const bool substituted =
                    row.formula.find_first_of("0123456789") != std::string::npos &&
                    row.value != kNotCalculated && row.value != "não verificado";
                // The mesh choice, its recommendation, and thickness rows worded as "espessura …"
                // rather than "espessura = …" state a choice, not arithmetic.
                const bool choice = row.label == "Malha" || row.label == "Recomendação de malha" ||
                                    (row.formula.starts_with("espessura ") &&
                                     !row.formula.starts_with("espessura = "));
                if (substituted && !choice) {
                    EXPECT_TRUE(Recompute(row)) << ::testing::PrintToString(row);
                }
            }
        }
    }
}

// The subtotals as printed, to the cent, add up to the total, or the note says
// why they do not.
void SubtotalNoteExactlyWhenNeeded(const calc::Report& report) {
    // Only a budget section of exactly five rows is checked. Its third and fourth values are the
    // subtotals and its fifth is the total.
    const calc::ReportSection& budget = Section(report, "5 ");
    const Rows rows = RowsOf(budget);
    if (rows.size() != 5) return;
    const auto cents = [](const std::string& money) {
        const auto printed = ReadPrinted(money);
        // An unreadable figure counts as −1 cents, so it can never seem to add up by chance.
        return printed ? std::llround(printed->value * 100) : -1;
    };
    // Example: 2 × 8879,0625 prints as 17.758,13 and 28674,425 as 28.674,43. These add to
    // 46.432,56, but the unrounded total prints as 46.432,55, so the note must be there.
    const bool adds = cents(rows[2].value) + cents(rows[3].value) == cents(rows[4].value);
    const bool noted = std::find(budget.notes.begin(), budget.notes.end(),
                                 calc::kRoundedSubtotals) != budget.notes.end();
    EXPECT_EQ(noted, !adds) << rows[2].value << " + " << rows[3].value << " = " << rows[4].value;
    // The coverage note is always last, and the rounding note adds exactly one more.
    EXPECT_EQ(budget.notes.back(), calc::kBudgetCovers);
    EXPECT_EQ(budget.notes.size(), noted ? 2u : 1u);
}

// Three fixed designs come first: the default, a distributed load, and another sub-base with the
// 25 MPa class. Then 300 random ones follow.
TEST(ReportFormulaTest, EveryFormulaGivesItsPrintedResult) {
    const Design examples[] = {{},
                               {.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"},
                               {.subBase = "7.5", .concrete = "25Mpa"}};
    for (const Design& design : examples) {
        SCOPED_TRACE(design.loadType);
        FakeWindows windows;
        RunChain(windows, design);
        RecomputeEveryFormula(ReportOf(windows));
    }
    // Counts the reports whose budget section has more than one note, meaning the rounding note
    // was printed.
    int notes = 0;
    calc_test::ForEachRandomDesign(300, [&](FakeWindows& windows) {
        const calc::Report report = ReportOf(windows);
        RecomputeEveryFormula(report);
        SubtotalNoteExactlyWhenNeeded(report);
        notes += Section(report, "5 ").notes.size() > 1;
    });
    // The sweep reaches both sides of the note.
    EXPECT_GT(notes, 0);
}

// The evaluator itself, so that a formula it could not read is not taken as
// recomputed.
TEST(ReportFormulaTest, EvaluatorReadsPrintedArithmetic) {
    // Each case is checked within 1 % of its value, since 240^0,8 is only about 80,35.
    const std::pair<const char*, double> cases[] = {
        {"(1 − 4 × 0,1) × 2", 1.2}, {"3,14 × 5² ÷ 4", 19.625},      {"(6 × 40)^0,8", 80.35},
        {"1.234 + 1,5", 1235.5},    {"1 ÷ ((4 + 10) ÷ 2)", 1 / 7.}, {"2,5E-07 × 2", 5e-7},
    };
    for (const auto& [text, value] : cases) {
        const auto computed = Evaluator::Evaluate(text);
        ASSERT_TRUE(computed) << text;
        EXPECT_NEAR(*computed, value, 0.01 * value) << text;
    }
    // Without these, a formula the evaluator cannot read would count as recomputed.
    EXPECT_FALSE(Evaluator::Evaluate("HADOT × 2"));
    EXPECT_FALSE(Evaluator::Evaluate("(1 + 2"));
    // 13,3128571428571 is within half a cent of 13,31. 465.160,76 is several reais away from
    // 465.157,14. 10,6503 is two half units from 10,6502.
    EXPECT_TRUE(GivesPrinted(13.3128571428571, "13,31"));
    EXPECT_FALSE(GivesPrinted(465160.76, "465.157,14"));
    EXPECT_FALSE(GivesPrinted(10.6503, "10,6502"));
}

// HADOT lowered to 3 × HCALC by the mesh step is at its maximum, whatever
// 3 × HCALC gives in binary.
TEST(ReportCheckTest, ThicknessLoweredToTheMaximumPasses) {
    // HADOT 45 is above 3 × HCALC for each of these, so the mesh step must lower it to the
    // maximum. 3 × 10,42 need not be exactly 31,26 in binary.
    for (const char* calculated : {"10,42", "9,79", "11,70", "10,20", "13,31", "8,26"}) {
        SCOPED_TRACE(calculated);
        FakeWindows windows;
        windows.Set("form2.HCALC", calculated);
        windows.Set("form2.HADOT", "45");
        windows.Set("form2.DIAMETRO", "5,0");
        windows.Set("form1.AREAFERRO", "172,199");
        calc::CalculateMesh(windows);
        const std::string hcalc = calculated;  // as the window shows it
        const std::string hadot = windows.Text("form2.HADOT");
        // If the mesh step left HADOT at 45, the rows below would not test the lowered maximum.
        ASSERT_NE(hadot, "45");

        const Rows mesh = RowsOf(Section(ReportOf(windows), "3 "));

        EXPECT_EQ(mesh[0], (ReportRow{"Espessura adotada, HADOT (cm)",
                                      "HADOT = 3 × HCALC = 3 × " + hcalc +
                                          ": adota-se o máximo de 3 × HCALC",
                                      hadot}));
        EXPECT_EQ(mesh[1], (ReportRow{"Espessura adotada até 3 × HCALC",
                                      "HADOT ≤ 3 × HCALC: " + hadot + " cm ≤ 3 × " + hcalc + " cm",
                                      "atende"}));
        EXPECT_EQ(mesh[2].value, "atende");
        EXPECT_TRUE(Recompute(mesh[0]));
    }
}

// A typed thickness of exactly 3 × HCALC is the maximum too; one a hair
// above it is not, and fails at the printed precision.
TEST(ReportCheckTest, TypedThicknessAgainstTheMaximum) {
    // 31,26 is exactly 3 × 10,42. The next case is 31,26 plus one unit in its 15th significant
    // digit, which stays distinct at 15 digits. 31,25 is just below.
    const struct {
        const char* adopted;
        const char* verdict;
    } cases[] = {{"31,26", "atende"}, {"31,2600000000001", "não atende"}, {"31,25", "atende"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adopted);
        FakeWindows windows;
        windows.Set("form2.HCALC", "10,42");
        windows.Set("form2.HADOT", c.adopted);
        EXPECT_EQ(RowsOf(Section(ReportOf(windows), "3 "))[1].value, c.verdict);
    }
}

// Each case sets HADOT, optionally runs the mesh step, then types DISTADOT. It checks the two new
// checks in the mesh section and the conclusion that follows from them.
TEST(ReportCheckTest, AdoptedAgainstCalculatedAndTheConclusion) {
    const struct {
        const char* label;
        const char* adopted;  // HADOT
        const char* spacing;  // DISTADOT
        bool calculateMesh;
        Rows checks;  // the two new rows
        std::vector<std::string> conclusion;
    } cases[] = {
        {"both kept",
         "14",
         "10",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 14 cm ≥ 13,31 cm", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 10 cm ≤ 13,62 cm", "atende"}},
         {"O piso atende a todas as verificações."}},
        {"equal sides pass",
         "13,31",
         "12,86",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 13,31 cm ≥ 13,31 cm", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 12,86 cm ≤ 12,86 cm",
           "atende"}},
         {"O piso atende a todas as verificações."}},
        {"thinner than calculated",
         "8",
         "5",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 8 cm ≥ 13,31 cm", "não atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 5 cm ≤ 7,35 cm", "atende"}},
         {"O PISO NÃO ATENDE às verificações: Espessura adotada ≥ calculada: 8 cm < 13,31 cm."}},
        {"spacing wider than calculated",
         "14",
         "15",
         true,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 14 cm ≥ 13,31 cm", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA: 15 cm ≤ 13,62 cm",
           "não atende"}},
         {"O PISO NÃO ATENDE às verificações: Espaçamento adotado ≤ calculado: 15 cm > 13,62 "
          "cm."}},
        {"no mesh calculated",
         "14",
         "15",
         false,
         {{"Espessura adotada ≥ calculada", "HADOT ≥ HCALC: 14 cm ≥ 13,31 cm", "atende"},
          {"Espaçamento adotado ≤ calculado", "DISTADOT ≤ DISTANCIA", "não verificado"}},
         {"Verificações não realizadas: Espaçamento adotado ≤ calculado."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        // The default main-window design dimensions to HCALC 13,31, the value the expected rows
        // compare against.
        EnterMainWindow(windows, {});
        calc::DimensionSlab(windows);
        windows.Set("form2.HADOT", c.adopted);
        windows.Set("form2.DIAMETRO", "5,0");
        if (c.calculateMesh) calc::CalculateMesh(windows);
        windows.Set("form2.DISTADOT", c.spacing);

        const calc::Report report = ReportOf(windows);
        const Rows mesh = RowsOf(Section(report, "3 "));

        // The two new checks sit at the third and eighth of the section's nine rows.
        ASSERT_EQ(mesh.size(), 9u);
        EXPECT_EQ(mesh[2], c.checks[0]);
        EXPECT_EQ(mesh[7], c.checks[1]);
        EXPECT_EQ(report.conclusion, c.conclusion);
    }
}

// Failing and unverified checks are named together, each by its row label.
TEST(ReportCheckTest, ConclusionNamesFailingAndUnverifiedChecks) {
    // "1.234" reads as 1234 m through the thousands point, far above the side limit 89,3703 m.
    // Both the side and the thickness fail, and the spacing is still unverified.
    FakeWindows windows;
    EnterMainWindow(windows, {.width = "1.234"});
    calc::DimensionSlab(windows);  // stops at the side limit, HCALC shown
    windows.Set("form2.HADOT", "12");

    const calc::Report report = ReportOf(windows);
    EXPECT_EQ(report.conclusion,
              (std::vector<std::string>{"O PISO NÃO ATENDE às verificações: Lado Y abaixo do lado "
                                        "máximo: 1234 m ≥ 89,3703 m; Espessura adotada ≥ "
                                        "calculada: 12 cm < 111,71 cm.",
                                        "Verificações não realizadas: Espaçamento adotado ≤ "
                                        "calculado."}));
    // The drawings pages repeat the failing line, and only that.
    EXPECT_EQ(calc::FailingVerdict(report), report.conclusion.front());

    // A 4 m side clears the limit and HADOT 14 clears HCALC, so only the unverified spacing
    // remains and the failing verdict is empty.
    windows.Set("form1.B", "4");
    calc::DimensionSlab(windows);
    windows.Set("form2.HADOT", "14");
    const calc::Report unverified = ReportOf(windows);
    ASSERT_EQ(unverified.conclusion.size(), 1u);
    EXPECT_TRUE(unverified.conclusion.front().starts_with("Verificações não realizadas"));
    EXPECT_EQ(calc::FailingVerdict(unverified), "");
}

// Plates come whole: a count that is not a whole number of at least one
// fails its check and the conclusion, and is still calculated and priced
// as the windows did. Counts from 1.000 up read with the thousands point.
TEST(ReportCheckTest, PlateCountsMustBeWhole) {
    // "2,0" reads as the whole 2, ",5" as 0,5, and 99 × 99 = 9801 prints with its thousands point.
    // An empty NPY leaves the count not calculated and the check not verified.
    const std::string fails = "O PISO NÃO ATENDE às verificações: Número de placas inteiro: ";
    const struct {
        const char *platesX, *platesY;
        const char* plates;  // the count as the value column states it
        const char* formula;
        const char* verdict;
        std::string conclusion;
    } cases[] = {
        {"2", "3", "6", "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 3", "atende",
         std::string(calc::kAllChecksPass)},
        {"99", "99", "9.801", "NPX e NPY inteiros ≥ 1: NPX = 99; NPY = 99", "atende",
         std::string(calc::kAllChecksPass)},
        {"2,0", "1", "2", "NPX e NPY inteiros ≥ 1: NPX = 2,0; NPY = 1", "atende",
         std::string(calc::kAllChecksPass)},
        {",5", "3", "1,5", "NPX e NPY inteiros ≥ 1: NPX = 0,5; NPY = 3", "não atende",
         fails + "NPX = 0,5; NPY = 3."},
        {"2", "2,25", "4,5", "NPX e NPY inteiros ≥ 1: NPX = 2; NPY = 2,25", "não atende",
         fails + "NPX = 2; NPY = 2,25."},
        {"0", "3", "0", "NPX e NPY inteiros ≥ 1: NPX = 0; NPY = 3", "não atende",
         fails + "NPX = 0; NPY = 3."},
        {"-2", "3", "-6", "NPX e NPY inteiros ≥ 1: NPX = -2; NPY = 3", "não atende",
         fails + "NPX = -2; NPY = 3."},
        {"2", "", "não calculado", "NPX e NPY inteiros ≥ 1", "não verificado",
         "Verificações não realizadas: Número de placas inteiro."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platesX) + " × " + c.platesY);
        FakeWindows windows;
        EnterMainWindow(windows, {});
        windows.Set("form1.NPX", c.platesX);
        windows.Set("form1.NPY", c.platesY);
        calc::DimensionSlab(windows);
        windows.Set("form2.HADOT", "14");
        windows.Set("form2.DIAMETRO", "5,0");
        calc::CalculateMesh(windows);
        windows.Set("form2.DISTADOT", "10");
        // The empty count makes ComputeQuantities throw. The report is still built from whatever
        // the windows hold.
        try {
            calc::ComputeQuantities(windows);  // fails on the empty count, as in the window
        } catch (const calc::Failure&) {
        }

        const calc::Report report = ReportOf(windows);

        // The plate count must read the same in the first section and in the quantities section.
        EXPECT_EQ(RowsOf(Section(report, "1 "))[2].value, c.plates);
        const Rows quantities = RowsOf(Section(report, "4 "));
        EXPECT_EQ(quantities[0].value, c.plates);
        EXPECT_EQ(quantities[1], (ReportRow{"Número de placas inteiro", c.formula, c.verdict}));
        EXPECT_EQ(report.conclusion, (std::vector<std::string>{c.conclusion}));
    }
}

// With at most one bar per metre the mesh step takes the maximum, and the
// memorial says why instead of a negative or undefined spacing.
TEST(ReportSpacingTest, OneBarPerMetreAndTheLimit) {
    // With HCALC = HADOT = 10, the ratio is 1 and n = AREAFERRO ÷ 19,625. At 170, n − 1 = 7,6624
    // and 100 ÷ 7,6624 = 13,05.
    const std::string formula =
        "DISTANCIA = 100 ÷ (AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA − 1) = 100 ÷ (";
    const std::string bars = "n = AREAFERRO × (HCALC ÷ HADOT) ÷ AREABITOLA = ";
    const struct {
        const char* label;
        const char* steel;  // AREAFERRO, with HCALC = HADOT = 10 and a bar of 19,625
        ReportRow row;
    } cases[] = {
        {"n below 1",
         "10",
         {"",
          bars + "10 × (10,00 ÷ 10) ÷ 19,625 = 0,5096 ≤ 1: uma barra por metro basta; "
                 "adota-se o máximo de 20 cm",
          "20"}},
        {"n exactly 1",
         "19,625",
         {"",
          bars + "19,625 × (10,00 ÷ 10) ÷ 19,625 = 1 ≤ 1: uma barra por metro basta; "
                 "adota-se o máximo de 20 cm",
          "20"}},
        {"n just above 1",
         "19,63",
         {"", formula + "19,63 × (10,00 ÷ 10) ÷ 19,625 − 1) = 392.500,00 > 20 cm: adota-se 20 cm",
          "20"}},
        {"20,00 kept as shown",
         "117,735283",
         {"", formula + "117,7353 × (10,00 ÷ 10) ÷ 19,625 − 1)", "20,00"}},
        {"below the limit", "170", {"", formula + "170 × (10,00 ÷ 10) ÷ 19,625 − 1)", "13,05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        windows.Set("form2.DIAMETRO", "5,0");
        windows.Set("form2.HCALC", "10,00");
        windows.Set("form2.HADOT", "10");
        windows.Set("form1.AREAFERRO", c.steel);
        calc::CalculateMesh(windows);

        // The spacing row is the sixth of the mesh section. Its label is cleared so that only
        // formula and value are compared.
        ReportRow row = RowsOf(Section(ReportOf(windows), "3 "))[5];

        // The memorial must show the spacing exactly as the DISTANCIA window holds it.
        EXPECT_EQ(row.value, windows.Text("form2.DISTANCIA"));
        row.label.clear();
        EXPECT_EQ(row, c.row);
        EXPECT_TRUE(Recompute(row));
    }
}

// The total is of the unrounded products; a note explains a cent of difference.
TEST(ReportBudgetTest, SubtotalNoteWhenRoundedSubtotalsDoNotAddUp) {
    // The total is of unrounded products. Prices of 0,004 give 0,008, printed 0,01, while the
    // subtotals print 0,00 + 0,00, so a note is needed. At 0,002 the total is 0,004, printed 0,00,
    // which agrees with its subtotals, so there is no note.
    const struct {
        const char* volume;
        const char* concretePrice;
        const char* length;
        const char* steelPrice;
        const char* total;
        bool noted;
    } cases[] = {
        {"14,4", "250", "1654", "1,5", "R$ 6.081,00", false},
        {"1", "0,004", "1", "0,004", "R$ 0,01", true},   // 0,00 + 0,00
        {"1", "0,006", "1", "0,006", "R$ 0,01", true},   // 0,01 + 0,01
        {"1", "0,002", "1", "0,002", "R$ 0,00", false},  // 0,00 + 0,00
        {"2", "8879,0625", "1", "28674,43", "R$ 46.432,56", false},
        {"2", "8879,0625", "1", "28674,425", "R$ 46.432,55", true},  // 17.758,13 + 28.674,43
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.concretePrice) + " " + c.steelPrice);
        FakeWindows windows;
        windows.Set("form3.conorc", c.volume);
        windows.Set("form3.PRECON", c.concretePrice);
        windows.Set("form3.orcaco", c.length);
        windows.Set("form3.PREACO", c.steelPrice);
        calc::RefreshBudgetForReport(windows);
        // The total is checked first, so that a note case is never judged on an unexpected total.
        ASSERT_EQ(windows.Text("form3.ORCTOT"), c.total);

        const calc::Report report = ReportOf(windows);

        EXPECT_EQ(Section(report, "5 ").notes.size() > 1, c.noted);
        SubtotalNoteExactlyWhenNeeded(report);
    }
}

// A load over its limit stops the dimensioning after DMAX took its starting
// value 100: no side limit was derived, so none is stated or checked.
TEST(ReportCheckTest, LoadOverItsLimitDerivesNoSideLimit) {
    // A 15 t load is over the 14 t limit, so dimensioning stops while DMAX still holds its
    // starting 100.
    FakeWindows windows;
    EnterMainWindow(windows, {.load = "15"});
    calc::DimensionSlab(windows);
    ASSERT_EQ(windows.Text("form1.DMAX"), "100");

    const Rows rows = RowsOf(Section(ReportOf(windows), "2 "));

    // The side limit is reported as not calculated, and both side checks that depend on it as not
    // verified, instead of being judged against 100.
    EXPECT_EQ(rows[7],
              (ReportRow{"Lado máximo da placa (m)", "DMAX = 0,8 × TOTAL", "não calculado"}));
    EXPECT_EQ(rows[10], (ReportRow{"Limite de carga", "CARGA ≤ 14 t: 15 t ≤ 14 t", "não atende"}));
    EXPECT_EQ(rows[11], (ReportRow{"Lado X abaixo do lado máximo", "L < DMAX", "não verificado"}));
    EXPECT_EQ(rows[12], (ReportRow{"Lado Y abaixo do lado máximo", "B < DMAX", "não verificado"}));
}

}  // namespace
