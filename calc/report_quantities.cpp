// Sections 4 and 5: the quantities and what the budget's total covers.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "calc/failure.h"
#include "calc/numbers.h"
#include "calc/report_annex.h"
#include "calc/report_fields.h"

namespace calc::report_parts {

namespace {

using namespace report_rows;

// A floor is cast in whole plates: a count that is not one fails here, while
// the quantities take it as typed, as the windows do. Judged on the counts
// as printed.
ReportRow WholePlates(const Fields& f) {
    // The row starts as not verified and stays so when either count does not read as a number.
    // Otherwise the formula gains the counts as read, e.g. "NPX e NPY inteiros ≥ 1: NPX = 3; NPY =
    // 4". Each count is judged after AsPrinted, so a value such as 2.9999999999999996, which
    // prints as 3, passes.
    ReportRow row{"Número de placas inteiro", "NPX e NPY inteiros ≥ 1", std::string(kNotVerified)};
    const Text x = f.platesX.AsRead(), y = f.platesY.AsRead();
    if (!x || !y) return row;
    const auto whole = [](double count) {
        const double printed = AsPrinted(count);
        return printed >= 1 && printed == std::floor(printed);
    };
    row.formula += ": NPX = " + *x + "; NPY = " + *y;
    row.value = whole(*f.platesX.number) && whole(*f.platesY.number) ? kPasses : kFails;
    return row;
}

// Money to the cent, as printed.
std::optional<long long> Cents(const Text& money) {
    if (!money) return std::nullopt;
    try {
        // The text is expected to begin with kMoneySign, whose length is cut off before the rest
        // is read. Text that then fails to read, or a product that fails, gives nullopt. For
        // example, "R$ 12,34" reads as 12.34 and gives 1234 cents.
        const double cents =
            Multiply(TextToNumber(std::string_view(*money).substr(kMoneySign.size())), 100);
        // A total typed by hand may lie beyond any whole count of cents.
        if (!(std::abs(cents) < 9e18)) return std::nullopt;
        // The bound keeps llround inside the range of long long, which ends near 9.22e18. Because
        // the comparison is negated, a NaN is rejected too.
        return std::llround(cents);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// A unit price as typed, or as money when it reads as a number.
std::string UnitPrice(const Reading& price, std::string_view unit) {
    // A price that does not read as a number, a blank one included, goes through Typed, which
    // prints "não informado" for blank text. Otherwise the result is the money sign, the value as
    // read, a slash and the unit.
    if (!price.number) return price.Typed();
    return std::string(kMoneySign) + *price.AsRead() + "/" + std::string(unit);
}

// The mesh the soil asks for, its limit in its unit.
ReportRow MeshRow(const Fields& f, const std::string& rule, const Text& mesh) {
    ReportRow row = Calculated("Malha", rule, {{"TX", f.soil.AsRead()}}, mesh, ": ");
    // The limit in the rule carries the soil's unit. It is inserted before the ": " that starts
    // the substituted part, or at the end when nothing was substituted. For a limit of 2, "TX < 2:
    // 1,5 < 2" becomes "TX < 2 kg/cm²: 1,5 < 2".
    row.formula.insert(std::min(row.formula.find(": "), row.formula.size()), " kg/cm²");
    return row;
}

}  // namespace

ReportSection Quantities(const Fields& f) {
    const std::optional<bool> twice = DoubleMesh(f);
    // A mesh that cannot be determined counts as single in the steel pattern, while the mesh row
    // shows it as not calculated.
    const bool doubleMesh = twice.value_or(false);
    const std::string limit = Constant(slab::kDoubleMeshSoil);
    const std::string layer = "(2 × {N} × {L} × {B} + {L} + {B})";
    // With a double mesh, the layer term is counted twice per plate.
    const std::string steelPattern =
        doubleMesh ? "{NPY} × 2 × {NPX} × " + layer : "{NPY} × {NPX} × " + layer;
    // The volume and the steel length are taken only from window fields that are not blank. A
    // field that is not blank but does not read as a number still leaves the volume not
    // calculated.
    ReportTable table{
        {},
        {
            Calculated("Total de placas", "{NPX} × {NPY}",
                       {{"NPX", f.platesX.AsRead()}, {"NPY", f.platesY.AsRead()}},
                       Rounded(PlateCount(f))),
            WholePlates(f),
            Named("conorc",
                  Calculated("Volume de concreto (m³)", "{NPX} × {NPY} × {L} × {B} × {HADOT} ÷ 100",
                             {{"NPX", f.platesX.AsRead()},
                              {"NPY", f.platesY.AsRead()},
                              {"L", f.length.AsRead()},
                              {"B", f.width.AsRead()},
                              {"HADOT", f.adoptedThickness.AsRead()}},
                             f.volume.Shown("") ? f.volume.AsRead() : std::nullopt)),
            Named("N",
                  Calculated("Barras por metro", "100 ÷ {DISTADOT}",
                             {{"DISTADOT", f.adoptedSpacing.AsRead()}}, f.barsPerMetre.AsRead())),
            MeshRow(f, doubleMesh ? "{TX} < " + limit : "{TX} ≥ " + limit,
                    twice ? Text(doubleMesh ? "dupla" : "simples") : std::nullopt),
            Named("orcaco", Calculated("Comprimento de aço (m)", steelPattern,
                                       {{"NPY", f.platesY.AsRead()},
                                        {"NPX", f.platesX.AsRead()},
                                        {"N", f.barsPerMetre.AsRead()},
                                        {"L", f.length.AsRead()},
                                        {"B", f.width.AsRead()}},
                                       f.steelLength.Shown(""))),
        }};
    return {"4 Quantitativos", {std::move(table)}, {}};
}

// If either price is blank, the section prints only the unit prices and a note that the budget was
// not totalled. Otherwise it adds the two subtotals it computes itself and the total exactly as
// the window shows it. It then adds a note when the subtotals, in cents, do not add up to that
// total, e.g. R$ 100,00 and R$ 50,00 against R$ 150,01.
ReportSection Budget(const Fields& f, bool studyAnnex) {
    ReportSection section{"5 Orçamento", {}, {}};
    ReportTable prices{
        {},
        {Datum("Preço unitário do concreto, PRECON", UnitPrice(f.concretePrice, "m³")),
         Datum("Preço unitário do aço, PREACO", UnitPrice(f.steelPrice, "m"))}};
    if (f.concretePrice.Blank() || f.steelPrice.Blank()) {
        section.tables.push_back(std::move(prices));
        section.notes.push_back(std::string(kBudgetNotTotalled));
        return section;
    }
    const std::optional<double> concrete =
        Derive(Multiply, f.concretePrice.number, f.volume.number);
    const std::optional<double> steel = Derive(Multiply, f.steelPrice.number, f.steelLength.number);
    const auto money = [](std::optional<double> value) {
        return value ? Text(MoneyText(*value)) : std::nullopt;
    };
    // One operand list serves all three rows, since Substituted looks up only the names each
    // pattern uses.
    const std::initializer_list<Operand> operands = {{"PRECON", f.concretePrice.AsRead()},
                                                     {"conorc", f.volume.AsRead()},
                                                     {"PREACO", f.steelPrice.AsRead()},
                                                     {"orcaco", f.steelLength.AsRead()}};
    prices.rows.push_back(
        Calculated("Subtotal do concreto", "{PRECON} × {conorc}", operands, money(concrete)));
    prices.rows.push_back(
        Calculated("Subtotal do aço", "{PREACO} × {orcaco}", operands, money(steel)));
    // The total is of the products before rounding, as the window computes it.
    prices.rows.push_back(Named(
        "ORCTOT", Calculated("Total do orçamento", "{PRECON} × {conorc} + {PREACO} × {orcaco}",
                             operands, f.total.Shown(""))));
    const std::optional<long long> concreteCents = Cents(money(concrete));
    const std::optional<long long> steelCents = Cents(money(steel));
    const std::optional<long long> totalCents = Cents(f.total.Shown(""));
    // All three amounts must read to whole cents; if any does not, no comparison is made and no
    // note is added.
    if (concreteCents && steelCents && totalCents && *concreteCents + *steelCents != *totalCents)
        section.notes.push_back(std::string(kRoundedSubtotals));
    section.tables.push_back(std::move(prices));
    section.notes.push_back(std::string(kBudgetCovers));
    // The annex note comes last, after the note on what the total covers.
    if (studyAnnex)
        section.notes.push_back(
            "Juntas e sub-base são orçadas apenas no estudo de alternativas: "
            "ver " +
            std::string(kStudyAnnexTitle) + ".");
    return section;
}

}  // namespace calc::report_parts
