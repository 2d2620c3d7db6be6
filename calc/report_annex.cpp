/*
 * Builds the memorial's annex on the alternatives study and decides whether one can be printed.
 * StudyAnnexOf looks in a study that has already run for the row whose APLICAR texts equal
 * `applied`. It requires every text that row would leave on the windows to still be there. It then
 * fills the annex: criteria rows, counts, two tables, the cost reconciliation, notes and chart.
 * BuildStudyAnnex and FirstChangeSinceApplied both rebuild the criteria from the kept study texts
 * and the main window's current load and soil, and rerun the study. The second reports the first
 * differing field instead of building anything.
 */
#include "calc/report_annex.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <variant>

#include "calc/numbers.h"
#include "calc/report_rows.h"
#include "calc/study/study_text.h"

namespace calc {

namespace {

// Columns of the alternatives table, in print order; each one indexes both the cells StudyRowCells
// gives and kStudyColumnTitles.
constexpr std::array kAlternativeColumns{
    StudyColumn::Division, StudyColumn::Sides,          StudyColumn::Concrete,
    StudyColumn::SubBase,  StudyColumn::Thickness,      StudyColumn::Diameter,
    StudyColumn::Spacing,  StudyColumn::PerSquareMetre, StudyColumn::Total};
// Columns of the costs table: the row's quantities, then the cost of each part, read by the same
// indices as the alternatives table.
constexpr std::array kCostColumns{StudyColumn::ConcreteVolume, StudyColumn::SteelLength,
                                  StudyColumn::JointLength,    StudyColumn::ConcreteCost,
                                  StudyColumn::SteelCost,      StudyColumn::JointCost,
                                  StudyColumn::SubBaseCost};
// Title of the rank column that Table places before the chosen columns.
constexpr std::string_view kNumberTitle = "Nº";
// Kept to its rank by a no-break space: a narrow column wraps no rank.
constexpr std::string_view kAdoptedMark = "\u00a0*";

// Short alias, so that the criteria rows read as one expression.
std::string Number(double value) { return PlainNumberText(value); }

// A price as typed: to the cent as money is written, every decimal when it has more.
std::string Price(double value) {
    // A value that survives the round trip through DisplayText prints as MoneyText. Otherwise
    // GroupedPlainText keeps the decimals that the round trip would lose.
    return TextToNumber(DisplayText(value)) == value ? MoneyText(value)
                                                     : "R$ " + GroupedPlainText(value);
}

// The items of the options ticked, as the window captions them: "7,5; 10,0".
template <std::size_t N>
std::string Options(const std::vector<std::size_t>& chosen,
                    const std::array<StudyOption, N>& options) {
    std::string text;
    // Captions follow the order of `chosen`, joined by "; ", so an empty choice yields an empty
    // text.
    for (std::size_t index : chosen) {
        if (!text.empty()) text += "; ";
        text += std::string(Info(options[index].box).caption);
    }
    return text;
}

// The study's criteria as label and value rows with no formulas: the floor, the side range, the
// division limit, the ticked options and the thickness and spacing rules. These are followed by
// every price.
std::vector<ReportRow> CriteriaRows(const StudyCriteria& c) {
    const auto caption = [](StudyBox box) { return std::string(Info(box).caption); };
    std::vector<ReportRow> rows = {
        {"Piso (X × Y)", "", Number(c.lengthX) + " × " + Number(c.widthY) + " m"},
        {"Lado da placa", "", "de " + Number(c.minSide) + " a " + Number(c.maxSide) + " m"},
        {"Divisões em placas", "", "1 a " + std::to_string(kStudyMaxPlates) + " por direção"},
        {"Classes de concreto", "",
         report_rows::UnitsWritten(Options(c.concretes, kStudyConcretes))},
        {"Sub-bases (cm)", "", Options(c.subBases, kStudySubBases)},
        {"Diâmetros (mm)", "", Options(c.diameters, kStudyDiameters)},
        {"Espessuras (cm)", "",
         "inteiras, de ⌈HCALC⌉ a ⌈HCALC⌉ + " + std::to_string(c.thicknessMargin) +
             ", até 3 × HCALC"},
        {"Espaçamento adotado (cm)", "",
         "DISTANCIA arredondada para baixo a múltiplo de " +
             Number(static_cast<double>(c.spacingStep) / 100) + "; mínimo " + Number(c.minSpacing)},
    };
    // One row per concrete price box, labelled by its caption; c.concretePrice is indexed in the
    // same order as kStudyConcretePrices.
    for (std::size_t i = 0; i < kStudyConcretePrices.size(); ++i)
        rows.push_back({report_rows::UnitsWritten(caption(kStudyConcretePrices[i])), "",
                        Price(c.concretePrice[i])});
    rows.push_back({caption(StudyBox::PriceSteel), "", Price(c.steelPrice) + "/kg"});
    rows.push_back({caption(StudyBox::PriceJoint), "", Price(c.jointPrice)});
    rows.push_back({caption(StudyBox::PriceSub), "", Price(c.subBasePrice)});
    return rows;
}

// Puts "Nº" before the column titles. For each shown row it writes the 1-based rank, marked with
// kAdoptedMark when it equals `adopted`, then the chosen cells. `marked` is the position in
// `shown`, not the rank: an adopted row ranked 12 and appended after ten others gets marked = 10.
template <std::size_t N>
StudyAnnexTable Table(const std::array<StudyColumn, N>& columns,
                      const std::vector<std::pair<std::size_t, const StudyRow*>>& shown,
                      std::size_t adopted) {
    StudyAnnexTable table;
    table.titles.emplace_back(kNumberTitle);
    for (StudyColumn column : columns)
        table.titles.emplace_back(kStudyColumnTitles[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [rank, row] = shown[i];
        // Cells are built once per row and picked by column index, so both tables read the same
        // texts for a row.
        const std::vector<std::string> cells = StudyRowCells(*row);
        std::vector<std::string> line{std::to_string(rank + 1) +
                                      std::string(rank == adopted ? kAdoptedMark : "")};
        for (StudyColumn column : columns)
            line.push_back(report_rows::UnitsWritten(cells[static_cast<std::size_t>(column)]));
        table.rows.push_back(std::move(line));
        // StudyAnnexOf always puts the adopted rank in `shown`, so this sets `marked` exactly
        // once.
        if (rank == adopted) table.marked = i;
    }
    return table;
}

// Where the adopted row stands, and by how much it costs more than the first.
std::string AdoptedNote(const StudyRow& row, std::size_t rank, const StudyRow& cheapest) {
    // Describes the adopted row in one sentence, then places it. Rank 0 ends as the cheapest.
    // Every other rank states its gap to the first, and a rank of kStudyAnnexRows or more first
    // adds that it is outside the ten listed.
    std::string note = "* Alternativa adotada neste projeto: " + DivisionText(row) + " placas de " +
                       row.length + " × " + row.width + " m, concreto " +
                       report_rows::UnitsWritten(kStudyConcretes[row.concrete].item) +
                       ", sub-base " + std::string(Info(kStudySubBases[row.subBase].box).caption) +
                       " cm, h " + row.thickness + " cm, Ø " +
                       std::string(kStudyDiameters[row.diameter].item) + " mm a " + row.spacing +
                       " cm; total " + MoneyText(row.cost.total) + ".";
    if (rank == 0) return note + " É a mais econômica do estudo.";
    if (rank >= kStudyAnnexRows) note += " Ela não está entre as dez mais econômicas.";
    const StudyGap gap = GapToCheapest(row, cheapest);
    note += " " + RankText(rank) + " mais econômica: ";
    // A per-m² gap of zero cents or less means equal cost per m², so the order is explained by the
    // tie-break rather than by money.
    if (gap.cents <= 0) {
        return note +
               "custa por m² o mesmo que a 1ª e vem depois dela pelo desempate (menos placas, "
               "menor espessura, maior espaçamento, menor nx).";
    }
    // Gives the total gap, its percentage, and the per-m² gap converted from cents: a gap.cents of
    // 35 prints as MoneyText(0.35) per m².
    return note + MoneyText(gap.money) + " (" + PercentText(gap.percent) + " %) acima da 1ª, " +
           MoneyText(static_cast<double>(gap.cents) / 100) + "/m² a mais nos " +
           DisplayText(row.area) + " m² do seu piso.";
}

std::string ListNote(std::size_t divisions) {
    // `shown` counts the rows listed by rank, without any adopted row appended. For example, 14
    // divisions give "as 10 mais econômicas de 14 divisões", and 1 division gives "as 1 mais
    // econômicas de 1 divisão."
    const std::size_t shown = std::min(divisions, kStudyAnnexRows);
    return "Para cada divisão em placas, a alternativa mais econômica que atende a todas as "
           "verificações; em ordem de custo por m² do piso que cobre, as " +
           std::to_string(shown) + " mais econômicas de " + std::to_string(divisions) +
           (divisions == 1 ? " divisão." : " divisões.");
}

// The adopted row's costs from the memorial's budget to the study's total,
// each line as printed and a rounding line where printed lines would not
// add up to the cent.
std::vector<ReportRow> Reconciliation(const StudyRow& row, const StudyCriteria& criteria) {
    // The PRECON and PREACO texts APLICAR would type, so the reconciliation starts from the prices
    // the memorial's budget uses.
    const StudyApplyTexts texts = ApplyTexts(row, criteria);
    // Cents of an amount as displayed: the amount goes through DisplayText and back, then is
    // rounded to whole cents, so the sums match the printed lines.
    const auto cents = [](double money) {
        return std::llround(TextToNumber(DisplayText(money)) * 100);
    };
    std::vector<ReportRow> lines;
    // Adds an Arredondamento line only when the total's cents differ from the summed cents of the
    // lines above. If the lines show 1000 and 2000 cents and the total shows 3001, a line of 0,01
    // is added.
    const auto rounding = [&](long long parts, double total) {
        if (const long long off = cents(total) - parts; off != 0)
            lines.push_back({"Arredondamento", "cada parcela arredondada ao centavo",
                             MoneyText(static_cast<double>(off) / 100)});
    };
    // Steel price per metre, read back from the PREACO text; the line below shows it as price per
    // kg times the diameter's mass per metre.
    const std::string perMetre = "R$ " + GroupedPlainText(TextToNumber(texts.steelPrice)) + "/m";
    lines.push_back({"Preço do aço, Ø " + texts.diameter + " mm",
                     Price(criteria.steelPrice) + "/kg × " +
                         PlainNumberText(MassPerMetre(row.diameter)) + " kg/m",
                     perMetre});
    lines.push_back({"Concreto (Orçamento do memorial)",
                     "PRECON × conorc = R$ " + GroupedPlainText(TextToNumber(texts.concretePrice)) +
                         "/m³ × " + GroupedPlainText(TextToNumber(row.concreteVolume)) + " m³",
                     MoneyText(row.cost.concrete)});
    lines.push_back({"Aço (Orçamento do memorial)",
                     "PREACO × orcaco = " + perMetre + " × " + row.steelLength + " m",
                     MoneyText(row.cost.steel)});
    const double budget = Add(row.cost.concrete, row.cost.steel);  // ORCTOT's own sum
    // Checked before ORCTOT's line is pushed, so any rounding line sits between the two parts and
    // their total.
    rounding(cents(row.cost.concrete) + cents(row.cost.steel), budget);
    lines.push_back({"Total do orçamento, ORCTOT (Orçamento do memorial)", "concreto + aço",
                     MoneyText(budget)});
    lines.push_back(
        {"Juntas serradas e seladas",
         GroupedRoundedText(row.jointLength) + " m × " + Price(criteria.jointPrice) + "/m",
         MoneyText(row.cost.joints)});
    // The sub-base caption is in cm; the formula divides its number by 100 to print metres, so a
    // caption of 10 appears as 0,1 m.
    const std::string depth(Info(kStudySubBases[row.subBase].box).caption);
    lines.push_back({"Sub-base " + depth + " cm",
                     GroupedRoundedText(row.area) + " m² × " +
                         PlainNumberText(SubBaseNumber(kStudySubBases[row.subBase].item) / 100) +
                         " m × " + Price(criteria.subBasePrice) + "/m³",
                     MoneyText(row.cost.subBase)});
    // Second check: the rounded budget, joints and sub-base against the study's total, which the
    // cost note says is rounded only once.
    rounding(cents(budget) + cents(row.cost.joints) + cents(row.cost.subBase), row.cost.total);
    lines.push_back(
        {"Total do estudo", "orçamento + juntas + sub-base", MoneyText(row.cost.total)});
    return lines;
}

// Printed as one of the annex notes; it is plain text, and nothing here computes from it.
constexpr std::string_view kCostNote =
    "Custo de cada alternativa: concreto, o volume (conorc) × o preço da classe; aço, o "
    "comprimento (orcaco) × o preço por kg × a massa por metro do diâmetro (7850 × π × d² ÷ 4 "
    "÷ 10⁶ kg/m, com três decimais); juntas serradas e seladas, ((nx − 1) × ny × B + (ny − 1) "
    "× nx × L) × o preço por metro; sub-base, nx × L × ny × B × a espessura × o preço por m³. "
    "O total é a soma das partes sem arredondamento, arredondada uma vez ao centavo.";

}  // namespace

// Keys each study box's text by its name in kStudyBoxes. StudyTextsNamed reverses this: a name
// missing from the map leaves that box at StudyTexts' default, and names not in kStudyBoxes are
// ignored.
std::map<std::string, std::string> NamedStudyTexts(const StudyTexts& texts) {
    std::map<std::string, std::string> named;
    for (std::size_t i = 0; i < kStudyBoxCount; ++i)
        named[std::string(kStudyBoxes[i].name)] = texts.texts[i];
    return named;
}

StudyTexts StudyTextsNamed(const std::map<std::string, std::string>& named) {
    StudyTexts texts;
    for (std::size_t i = 0; i < kStudyBoxCount; ++i)
        if (auto it = named.find(std::string(kStudyBoxes[i].name)); it != named.end())
            texts.texts[i] = it->second;
    return texts;
}

std::map<std::string, std::string> AppliedRowTexts(const StudyApplyTexts& texts) {
    // Lists the StudyApplyTexts members in the same order as kAppliedRowFields, so index i pairs a
    // field name with its text; reordering one without the other mismatches every name.
    const std::array<const std::string*, kAppliedRowFields.size()> values{
        &texts.platesX, &texts.platesY,   &texts.length,   &texts.width,  &texts.concrete,
        &texts.subBase, &texts.thickness, &texts.diameter, &texts.spacing};
    std::map<std::string, std::string> applied;
    for (std::size_t i = 0; i < values.size(); ++i)
        applied[std::string(kAppliedRowFields[i].name)] = *values[i];
    return applied;
}

std::vector<std::pair<FieldRef, std::string>> StudyRowOnWindows(const StudyRow& row,
                                                                const StudyCriteria& criteria) {
    // The map yields the applied texts in name order, and each is matched back to its FieldRef by
    // name, which is unique in kAppliedRowFields. The calculated thickness and spacing and the
    // budget's quantities and prices follow in fixed order.
    const StudyApplyTexts texts = ApplyTexts(row, criteria);
    std::vector<std::pair<FieldRef, std::string>> fields;
    for (const auto& [name, text] : AppliedRowTexts(texts))
        for (const FieldRef& field : kAppliedRowFields)
            if (field.name == name) fields.emplace_back(field, text);
    fields.insert(fields.end(), {{{Window::Mesh, "HCALC"}, row.calculatedThickness},
                                 {{Window::Mesh, "DISTANCIA"}, row.calculatedSpacing},
                                 {{Window::Budget, "conorc"}, row.concreteVolume},
                                 {{Window::Budget, "orcaco"}, row.steelLength},
                                 {{Window::Budget, "PRECON"}, texts.concretePrice},
                                 {{Window::Budget, "PREACO"}, texts.steelPrice}});
    return fields;
}

std::optional<StudyAnnex> StudyAnnexOf(Windows& windows, const StudyCriteria& criteria,
                                       const StudyResult& result,
                                       const std::map<std::string, std::string>& applied) {
    // Three cases give no annex: a cancelled result, no row naming `applied`, or any window text
    // that differs from what the found row would leave.
    if (result.cancelled) return std::nullopt;
    // Comparing whole maps requires all nine applied texts to match; the first row that does is
    // taken as adopted.
    const auto found = std::find_if(
        result.rows.begin(), result.rows.end(),
        [&](const StudyRow& row) { return AppliedRowTexts(ApplyTexts(row, criteria)) == applied; });
    if (found == result.rows.end()) return std::nullopt;
    for (const auto& [field, text] : StudyRowOnWindows(*found, criteria))
        if (windows.ReadText(field) != text) return std::nullopt;

    // The adopted row's index in result.rows, which the notes and tables treat as its rank by
    // cost, 0 being the first.
    const auto adopted = static_cast<std::size_t>(found - result.rows.begin());
    std::vector<std::pair<std::size_t, const StudyRow*>> shown;
    // Takes the first kStudyAnnexRows rows, or all of them when there are fewer. An adopted row
    // beyond them is appended, so it appears in both tables: rank 12 gives 11 shown rows.
    for (std::size_t i = 0; i < std::min(result.rows.size(), kStudyAnnexRows); ++i)
        shown.emplace_back(i, &result.rows[i]);
    if (adopted >= kStudyAnnexRows) shown.emplace_back(adopted, &*found);

    StudyAnnex annex;
    annex.criteria = CriteriaRows(criteria);
    annex.counts = StudySummary(result.counts);
    annex.alternatives = Table(kAlternativeColumns, shown, adopted);
    annex.costs = Table(kCostColumns, shown, adopted);
    annex.reconciliation = Reconciliation(*found, criteria);
    // front() is the row the gap is measured from; `found` exists, so rows is not empty.
    annex.notes = {AdoptedNote(*found, adopted, result.rows.front()), ListNote(result.rows.size()),
                   std::string(kCostNote)};
    annex.chart = StudyChartInputs(result.rows, *found);
    return annex;
}

namespace {

// The study's kept inputs over the main window's load and soil as they are now.
std::optional<StudyCriteria> CriteriaNow(Windows& windows, const StudyTexts& texts) {
    // The kept study texts are read with the current TIPOCAREGA, CARGA and TX; when the variant
    // holds no StudyCriteria, there is nothing to run.
    auto read = ReadStudyCriteria(
        texts, {windows.ReadText({Window::Main, "TIPOCAREGA"}),
                windows.ReadText({Window::Main, "CARGA"}), windows.ReadText({Window::Main, "TX"})});
    auto* criteria = std::get_if<StudyCriteria>(&read);
    if (!criteria) return std::nullopt;
    return std::move(*criteria);
}

StudyResult RunToTheEnd(const StudyCriteria& criteria) {
    // A stop flag that is never set, so the study is never asked to stop.
    const std::atomic<bool> never = false;
    return RunStudy(criteria, never);
}

}  // namespace

std::optional<StudyAnnex> BuildStudyAnnex(Windows& windows, const StudyTexts& texts,
                                          const std::map<std::string, std::string>& applied) {
    // The study is rerun on every call, so the annex follows the load and soil the main window
    // holds now.
    const std::optional<StudyCriteria> criteria = CriteriaNow(windows, texts);
    if (!criteria) return std::nullopt;
    return StudyAnnexOf(windows, *criteria, RunToTheEnd(*criteria), applied);
}

std::optional<StudyAnnexChange> FirstChangeSinceApplied(
    Windows& windows, const StudyTexts& texts, const std::map<std::string, std::string>& applied) {
    // First pass: the nine texts APLICAR typed, in kAppliedRowFields order; a field absent from
    // `applied` is skipped, not reported.
    for (const FieldRef& field : kAppliedRowFields) {
        const auto typed = applied.find(std::string(field.name));
        if (typed == applied.end()) continue;
        if (std::string now = windows.ReadText(field); now != typed->second)
            return StudyAnnexChange{field, typed->second, std::move(now)};
    }
    // The row's own texts stand: what followed from them, or its prices, changed.
    const std::optional<StudyCriteria> criteria = CriteriaNow(windows, texts);
    if (!criteria) return std::nullopt;
    // Second pass, reached only when all typed texts still stand. For each row those texts name,
    // the calculated values and prices it implies are compared in StudyRowOnWindows' order, and
    // the first difference is returned.
    for (const StudyRow& row : RunToTheEnd(*criteria).rows) {
        if (AppliedRowTexts(ApplyTexts(row, *criteria)) != applied) continue;
        for (auto& [field, text] : StudyRowOnWindows(row, *criteria))
            if (std::string now = windows.ReadText(field); now != text)
                return StudyAnnexChange{field, std::move(text), std::move(now)};
    }
    // No text differs, or the criteria no longer read, so there is no change to report.
    return std::nullopt;
}

}  // namespace calc
