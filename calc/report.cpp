/*
 * Assembles the calculation memorial from field values read once into a Fields record. It holds
 * identification lines, five sections, a conclusion, a first-page summary, the notation, signature
 * lines and the drawing inputs. The conclusion scans the finished sections for rows valued kFails
 * or kNotVerified, and the signature warning depends on that conclusion, so both follow the
 * sections. RefreshBudgetForReport is a separate step that either recomputes the budget total or
 * throws on a typed price that is not a number.
 */
#include "calc/report.h"

#include <optional>
#include <utility>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/fields.h"
#include "calc/numbers.h"
#include "calc/report_fields.h"
#include "calc/report_notation.h"
#include "calc/report_rows.h"

namespace calc {

namespace {

using namespace report_rows;
using report_parts::Fields;

ReportSection Inputs(const Fields& f) {
    std::string loadLabel = "Carga, CARGA (t)";
    // The load label follows the loading type by pointer identity with kAxleLoad or
    // kDistributedLoad; with neither, the generic label stays.
    if (f.type == &kAxleLoad) loadLabel = "Carga por eixo, CARGA (t)";
    if (f.type == &kDistributedLoad) loadLabel = "Carga distribuída, CARGA (t/m²)";
    // A blank concrete class is printed as Typed gives it; otherwise its text goes through
    // UnitsWritten.
    ReportTable table{
        {},
        {
            Datum("Placas ao longo de X, NPX", f.platesX.Typed()),
            Datum("Placas ao longo de Y, NPY", f.platesY.Typed()),
            Datum("Número de placas, NPX × NPY",
                  Rounded(report_parts::PlateCount(f)).value_or(std::string(kNotCalculated))),
            Datum("Lado da placa em X, L (m)", f.length.Typed()),
            Datum("Lado da placa em Y, B (m)", f.width.Typed()),
            Datum("Classe do concreto, FCK", f.concrete.Blank()
                                                 ? f.concrete.Typed()
                                                 : report_rows::UnitsWritten(f.concrete.text)),
            Datum("Tipo de carregamento", f.loadType.Typed()),
            Datum(std::move(loadLabel), f.load.Typed()),
            Datum("Resistência do solo, TX (kg/cm²)", f.soil.Typed()),
            Datum("Sub-base, SUBASE (cm)", f.subBase.SubBase()),
        }};
    return {"1 Dados de entrada", {std::move(table)}, {}};
}

// Labels are joined by semicolons and closed with a full stop: a and b give "a; b.".
std::string Joined(const std::vector<std::string>& labels) {
    std::string text;
    for (const std::string& label : labels) text += (text.empty() ? "" : "; ") + label;
    return text + ".";
}

// A failing check with the figures that fail it: "Espessura adotada ≥
// calculada: 12 cm < 13,31 cm".
std::string FailingCheck(const ReportRow& row) {
    // The comparison is whatever follows the first ": " in the formula; a row without one is named
    // by its label alone.
    const std::size_t colon = row.formula.find(": ");
    if (colon == std::string::npos) return row.label;
    std::string sides = row.formula.substr(colon + 2);
    // Each relation maps to its negation. The loop stops at the first match because a later entry
    // would match the replacement and turn it back: ≤ becomes >, which the " > " entry would turn
    // into ≤ again.
    constexpr std::pair<std::string_view, std::string_view> kNegated[] = {
        {" ≤ ", " > "}, {" ≥ ", " < "}, {" < ", " ≥ "}, {" > ", " ≤ "}};
    for (const auto& [holds, fails] : kNegated)
        if (const std::size_t at = sides.find(holds); at != std::string::npos) {
            sides.replace(at, holds.size(), fails);
            break;
        }
    return row.label + ": " + sides;
}

// The verdict at a glance: every row valued as a check, by its label.
std::vector<std::string> Conclusion(const std::vector<ReportSection>& sections,
                                    bool dimensioningChecked) {
    std::vector<std::string> failing, unverified;
    // Without a load type the dimensioning checks could not be valued, so they head the list of
    // checks not made.
    if (!dimensioningChecked) unverified.emplace_back("verificações do dimensionamento");
    for (const ReportSection& section : sections)
        for (const ReportTable& table : section.tables)
            for (const ReportRow& row : table.rows) {
                if (row.value == kFails) failing.push_back(FailingCheck(row));
                if (row.value == kNotVerified) unverified.push_back(row.label);
            }
    std::vector<std::string> lines;
    // The all-pass line appears only when nothing failed and nothing went unchecked. Otherwise
    // there are up to two lines, with the failures first.
    if (failing.empty() && unverified.empty()) lines.emplace_back(kAllChecksPass);
    if (!failing.empty()) lines.push_back(std::string(kFailingChecks) + Joined(failing));
    if (!unverified.empty()) lines.push_back("Verificações não realizadas: " + Joined(unverified));
    return lines;
}

std::string Or(const Text& text, std::string_view unit = {}) {
    // An absent value prints kNotCalculated; a unit, when given, follows after a space.
    if (!text) return std::string(kNotCalculated);
    return unit.empty() ? *text : *text + " " + std::string(unit);
}

// What the design comes to, for the first page: each figure as the
// sections print it.
std::vector<ReportRow> Summary(const Fields& f) {
    const std::optional<double> plates = report_parts::PlateCount(f);
    std::string platesText(kNotCalculated);
    // The plates line is spelled out only when the count, L and B were all read; otherwise it
    // prints kNotCalculated.
    if (plates && f.length.number && f.width.number)
        platesText = *f.platesX.AsRead() + " × " + *f.platesY.AsRead() + " = " + *Rounded(plates) +
                     " placas de " + *f.length.AsRead() + " × " + *f.width.AsRead() + " m";
    std::string mesh(kNotCalculated);
    const std::optional<bool> twice = report_parts::DoubleMesh(f);
    if (f.diameter.Shown("DIAMETRO") && f.adoptedSpacing.number && twice)
        mesh = "Ø " + f.diameter.text + " mm a cada " + *f.adoptedSpacing.AsRead() + " cm, " +
               (*twice ? "dupla" : "simples");
    // Costs and the total appear only when both prices are typed and a total is shown; each cost
    // also needs its price-times-amount product.
    const bool priced = !f.concretePrice.Blank() && !f.steelPrice.Blank() && f.total.Shown("");
    const auto cost = [priced](const Reading& price, const Reading& amount) {
        const std::optional<double> value = Derive(Multiply, price.number, amount.number);
        return priced && value ? " — " + MoneyText(*value) : std::string();
    };
    const Text volume = f.volume.Shown("") ? f.volume.AsRead() : std::nullopt;
    const Text length = f.steelLength.Shown("");
    return {
        Datum("Placas", platesText),
        Datum("Espessura calculada, HCALC", Or(f.shownThickness.Shown(""), "cm")),
        Datum("Espessura adotada, HADOT", f.adoptedThickness.number
                                              ? *f.adoptedThickness.AsRead() + " cm"
                                              : f.adoptedThickness.Typed()),
        Datum("Malha", mesh),
        Datum("Concreto", volume ? *volume + " m³" + cost(f.concretePrice, f.volume)
                                 : std::string(kNotCalculated)),
        Datum("Aço", length ? *length + " m" + cost(f.steelPrice, f.steelLength)
                            : std::string(kNotCalculated)),
        Datum("Total", priced ? *f.total.Shown("") : std::string(kNotCalculated)),
    };
}

// An identification item as printed: without the blanks around it, and
// empty when there is nothing else.
std::string Identified(std::string_view typed) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // Spaces, tabs, CR and LF are trimmed at both ends, and an all-blank item becomes empty.
    const std::size_t first = typed.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(typed.substr(first, typed.find_last_not_of(kBlanks) + 1 - first));
}

// An item under the signature line: its label and what was given, or a
// line to fill in by hand.
std::string SignatureLine(std::string_view label, const std::string& given) {
    return std::string(label) + ": " + (given.empty() ? "______" : given);
}

}  // namespace

std::string FailingVerdict(const Report& report) {
    // The failing line is found by the kFailingChecks prefix that Conclusion puts in front of it.
    // The result is empty when no check failed.
    for (const std::string& line : report.conclusion)
        if (line.starts_with(kFailingChecks)) return line;
    return {};
}

bool ReportTable::HasFormulas() const {
    for (const ReportRow& row : rows)
        if (!row.formula.empty()) return true;
    return false;
}

bool BudgetPricesGiven(Windows& windows) {
    // Both budget prices must be non-blank; blankness is judged by Read, without converting the
    // text.
    return !Read(windows, {Window::Budget, "PRECON"}).Blank() &&
           !Read(windows, {Window::Budget, "PREACO"}).Blank();
}

void RefreshBudgetForReport(Windows& windows) {
    // With both prices given, the total is recomputed from them.
    if (BudgetPricesGiven(windows)) {
        TotalBudget(windows);
        return;
    }
    // Without a total a typed price is still printed, so it must read as one.
    for (const char* price : {"PRECON", "PREACO"}) {
        const FieldRef field{Window::Budget, price};
        // The number read is discarded: only a Failure naming the field and its text matters.
        if (!Read(windows, field).Blank()) ReadNumber(windows, field);
    }
}

Report BuildReport(Windows& windows, const Identification& identification,
                   const ProjectFileNote& file, const StudyAnnex* annex) {
    // Every section reads from this one Fields record, so they all quote the same values.
    const Fields f = report_parts::ReadFields(windows);
    Report report;
    report.title = "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO";
    const std::string work = Identified(identification.work);
    // When a work name is given, it is appended to the title to make the document title.
    report.documentTitle = work.empty() ? report.title : report.title + " — " + work;
    // Items come in kIdentificationItems order, each reached through its pointer to member in
    // Identification and then trimmed.
    for (const IdentificationItem& item : kIdentificationItems)
        report.formLines.push_back(
            {std::string(item.label) + ":", Identified(identification.*item.value)});
    // The memorial can be traced to its design; one that no longer matches
    // its file carries the exact design with it.
    if (!file.name.empty()) {
        report.formLines.push_back(
            {"Arquivo do projeto:",
             file.modified ? file.name + " (alterado depois de salvo; o projeto exato vai anexo)"
                           : file.name});
    }
    // This list fixes the section order in the memorial; Budget is told only whether an annex
    // exists.
    report.sections = {Inputs(f), report_parts::Dimensioning(f), report_parts::Mesh(f),
                       report_parts::Quantities(f), report_parts::Budget(f, annex != nullptr)};
    // A set f.type is what counts as the dimensioning having been checked.
    report.conclusion = Conclusion(report.sections, f.type != nullptr);
    report.summary = Summary(f);
    // The notation is built from the texts and formulas the report actually prints, so it comes
    // after the sections, conclusion and summary are in place. Its load unit follows the load
    // type, with both units when none is chosen.
    report.notation = Notation(PrintedTexts(report, annex), PrintedFormulas(report),
                               f.type == &kDistributedLoad ? "t/m²"
                               : f.type == &kAxleLoad      ? "t"
                                                           : "t ou t/m²");
    report.signature = {
        SignatureLine("Responsável técnico", Identified(identification.engineer)),
        SignatureLine("CREA / ART", Identified(identification.registration)),
    };
    // A failing verdict adds the unmet-checks warning at the signature.
    if (!FailingVerdict(report).empty()) report.signatureWarning = kUnmetChecksWarning;
    report.drawing = ReadDrawingInputs(windows);
    return report;
}

}  // namespace calc
