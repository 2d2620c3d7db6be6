#include "calc/report.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/fields.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/report_notation.h"
#include "calc/report_rows.h"

namespace calc {

namespace {

using namespace report_rows;

// Every field the report reads, each read once.
struct Fields {
    Reading platesX, platesY, length, width, concrete, loadType, load, soil, subBase;
    Reading soilCoef, lengthCoef, widthCoef, loadCoef, subBaseCoef, thickness, steel, soilRatio,
        maxSide;
    Reading shownThickness, advice, adoptedThickness, diameter, barArea, spacing, adoptedSpacing,
        barsPerMetre;
    std::vector<std::string> notes;
    Reading volume, steelLength, concretePrice, steelPrice, total;
};

Fields ReadFields(Windows& w) {
    const auto form1 = [&w](std::string_view name,
                            double (*convert)(std::string_view) = TextToNumber) {
        return Read(w, {Window::Main, name}, convert);
    };
    const auto mesh = [&w](std::string_view name) { return Read(w, {Window::Mesh, name}); };
    const auto budget = [&w](std::string_view name) { return Read(w, {Window::Budget, name}); };
    Fields f;
    f.platesX = form1("NPX");
    f.platesY = form1("NPY");
    f.length = form1("L");
    f.width = form1("B");
    f.concrete = form1("FCK");
    f.loadType = form1("TIPOCAREGA");
    f.load = form1("CARGA");
    f.soil = form1("TX");
    f.subBase = form1("SUBASE", SubBaseNumber);
    f.soilCoef = form1("COEFTX");
    f.lengthCoef = form1("COEFL");
    f.widthCoef = form1("COEFB");
    f.loadCoef = form1("COEFP");
    f.subBaseCoef = form1("COEFTX2");
    f.thickness = form1("TOTAL");
    f.steel = form1("AREAFERRO");
    f.soilRatio = form1("TXRESIST");
    f.maxSide = form1("DMAX");
    f.shownThickness = mesh("HCALC");
    f.advice = mesh("MENSAGEM");
    f.adoptedThickness = mesh("HADOT");
    f.diameter = mesh("DIAMETRO");
    f.barArea = mesh("AREABITOLA");
    f.spacing = mesh("DISTANCIA");
    f.adoptedSpacing = mesh("DISTADOT");
    f.barsPerMetre = mesh("N");
    // The construction notes of the mesh window, top to bottom.
    for (std::string_view note : {"Label13", "Label14", "Label2"})
        f.notes.push_back(w.ReadText({Window::Mesh, note}));
    f.volume = budget("conorc");
    f.steelLength = budget("orcaco");
    f.concretePrice = budget("PRECON");
    f.steelPrice = budget("PREACO");
    f.total = budget("ORCTOT");
    // DMAX starts each dimensioning as a marker that no side limit was
    // derived; only a DMAX derived from the thickness is one.
    const std::optional<double> derived =
        Derive(Multiply, f.thickness.number, std::optional<double>(slab::kMaxSideFactor));
    if (!derived || !f.maxSide.number || AsPrinted(*derived) != *f.maxSide.number)
        f.maxSide.number.reset();
    return f;
}

const LoadType* ComputedLoadType(const Reading& loadType) {
    for (const LoadType* type : {&kAxleLoad, &kDistributedLoad})
        if (SameText(loadType.text, type->name)) return type;
    return nullptr;
}

std::optional<double> PlateCount(const Fields& f) {
    return Derive(Multiply, f.platesX.number, f.platesY.number);
}

ReportSection Inputs(const Fields& f, const LoadType* type) {
    std::string loadLabel = "Carga, CARGA (t)";
    if (type == &kAxleLoad) loadLabel = "Carga por eixo, CARGA (t)";
    if (type == &kDistributedLoad) loadLabel = "Carga distribuída, CARGA (t/m²)";
    ReportTable table{{},
                      {
                          Datum("Placas ao longo de X, NPX", f.platesX.Typed()),
                          Datum("Placas ao longo de Y, NPY", f.platesY.Typed()),
                          Datum("Número de placas, NPX × NPY",
                                Rounded(PlateCount(f)).value_or(std::string(kNotCalculated))),
                          Datum("Lado da placa em X, L (m)", f.length.Typed()),
                          Datum("Lado da placa em Y, B (m)", f.width.Typed()),
                          Datum("Classe do concreto, FCK", f.concrete.Typed()),
                          Datum("Tipo de carregamento", f.loadType.Typed()),
                          Datum(std::move(loadLabel), f.load.Typed()),
                          Datum("Resistência do solo, TX (kg/cm²)", f.soil.Typed()),
                          Datum("Sub-base, SUBASE (cm)", f.subBase.SubBase()),
                      }};
    return {"1 Dados de entrada", {std::move(table)}, {}};
}

// The thickness as the dimensioning summed it, before any adjustment.
std::optional<double> ThicknessBeforeAdjustments(const Fields& f) {
    std::optional<double> sum =
        Derive(Add, f.soilCoef.number, std::optional<double>(slab::kBaseThickness));
    for (const Reading* coefficient : {&f.lengthCoef, &f.widthCoef, &f.loadCoef, &f.subBaseCoef})
        sum = Derive(Add, sum, coefficient->number);
    return sum;
}

ReportTable Coefficients(const Fields& f, const LoadType& type) {
    const std::string step = Constant(slab::kSoilStep);
    const std::string side = Constant(slab::kSideFactor);
    const std::string soilPattern = "(1 − {TX} × " + step + ") × " + Constant(type.soilMultiplier);
    const std::string loadPattern =
        "({CARGA} ÷ 2) × " + Constant(slab::kLoadFactor) + " × " + Constant(type.loadMultiplier);
    const std::string sumPattern = "{COEFTX} + " + Constant(slab::kBaseThickness) +
                                   " + {COEFL} + {COEFB} + {COEFP} + {COEFTX2}";
    return {"Coeficientes (carregamento " + std::string(type.name) + ")",
            {
                Named("COEFTX", Calculated("Coeficiente do solo", soilPattern,
                                           {{"TX", f.soil.AsRead()}}, f.soilCoef.Rounded())),
                Named("COEFL", Calculated("Coeficiente do lado X", side + " × {L}",
                                          {{"L", f.length.AsRead()}}, f.lengthCoef.Rounded())),
                Named("COEFB", Calculated("Coeficiente do lado Y", side + " × {B}",
                                          {{"B", f.width.AsRead()}}, f.widthCoef.Rounded())),
                Named("COEFP", Calculated("Coeficiente da carga", loadPattern,
                                          {{"CARGA", f.load.AsRead()}}, f.loadCoef.Rounded())),
                Named("COEFTX2",
                      Calculated("Coeficiente do solo e da sub-base", "1 ÷ (({TX} + {SUBASE}) ÷ 2)",
                                 {{"TX", f.soil.AsRead()}, {"SUBASE", f.subBase.AsRead()}},
                                 f.subBaseCoef.Rounded())),
                Calculated("Espessura antes dos ajustes (cm)", sumPattern,
                           {{"COEFTX", f.soilCoef.AsRead()},
                            {"COEFL", f.lengthCoef.AsRead()},
                            {"COEFB", f.widthCoef.AsRead()},
                            {"COEFP", f.loadCoef.AsRead()},
                            {"COEFTX2", f.subBaseCoef.AsRead()}},
                           Rounded(ThicknessBeforeAdjustments(f))),
            }};
}

// Rows only for the adjustments the dimensioning applied, by its own tests
// on the same fields; none at all when it applied none.
std::vector<ReportRow> Adjustments(const Fields& f) {
    std::vector<ReportRow> rows;
    std::string total = "{espessura}";
    const std::string step = Constant(slab::kSubBaseStep);
    const std::string subBase =
        "Sub-base de " + SubBaseItemText(f.subBase.text).value_or(f.subBase.text) + " cm";
    if (f.subBase.number == slab::kThinSubBase) {
        rows.push_back({subBase, "espessura + " + step, "+" + step + " cm"});
        total += " + " + step;
    }
    if (f.subBase.number == slab::kThickSubBase) {
        rows.push_back({subBase, "espessura − " + step, "−" + step + " cm"});
        total += " − " + step;
    }
    if (SameText(f.concrete.text, slab::kStrongConcrete)) {
        const std::string factor = Constant(slab::kStrongConcreteFactor);
        rows.push_back({"Concreto " + f.concrete.text, "espessura × " + factor, "× " + factor});
        total = (rows.size() > 1 ? "(" + total + ")" : total) + " × " + factor;
    }
    if (rows.empty()) return rows;
    ReportRow adjusted =
        Named("TOTAL", Calculated("Espessura ajustada (cm)", total,
                                  {{"espessura", Plain(ThicknessBeforeAdjustments(f))}},
                                  f.thickness.Rounded()));
    rows.push_back(std::move(adjusted));
    return rows;
}

ReportTable Results(const Fields& f, const LoadType& type) {
    std::string steelPattern = "({CARGA} × " + Constant(type.steelFactor) + ")^" +
                               Constant(type.steelExponent) + " + " + Constant(slab::kSteelBase);
    if (type.steelLinearFactor) steelPattern += " + {CARGA} × " + Constant(*type.steelLinearFactor);
    const std::string ratioPattern =
        type.loadShareDivisor == 1 ? "{TX} ÷ {CARGA}"
                                   : "{TX} ÷ ({CARGA} ÷ " + Constant(type.loadShareDivisor) + ")";
    return {"Resultados",
            {
                Named("HCALC",
                      Calculated("Espessura calculada (cm)", "{TOTAL}",
                                 {{"TOTAL", f.thickness.AsRead()}}, f.shownThickness.Shown(""))),
                Named("DMAX", Calculated("Lado máximo da placa (m)",
                                         Constant(slab::kMaxSideFactor) + " × {TOTAL}",
                                         {{"TOTAL", f.thickness.AsRead()}}, f.maxSide.Rounded())),
                Named("AREAFERRO", Calculated("Área de aço (mm²/m)", steelPattern,
                                              {{"CARGA", f.load.AsRead()}}, f.steel.Rounded())),
                Named("TXRESIST", Calculated("Relação solo/carga", ratioPattern,
                                             {{"TX", f.soil.AsRead()}, {"CARGA", f.load.AsRead()}},
                                             f.soilRatio.Rounded())),
            }};
}

ReportTable Checks(const Fields& f, const LoadType& type) {
    const std::string soilLimit = Constant(slab::kMinSoilRatio);
    const std::string meshLimit = Constant(slab::kDoubleMeshSoil);
    return {
        "Verificações",
        {
            Check("Limite de carga", "{CARGA} ≤ " + Constant(type.loadLimit),
                  {{"CARGA", f.load.AsRead()}}, Compared(f.load.number, type.loadLimit, kAtMost)),
            Check("Lado X abaixo do lado máximo", "{L} < {DMAX}",
                  {{"L", f.length.AsRead()}, {"DMAX", f.maxSide.AsRead()}},
                  Compared(f.length.number, f.maxSide.number, kBelow)),
            Check("Lado Y abaixo do lado máximo", "{B} < {DMAX}",
                  {{"B", f.width.AsRead()}, {"DMAX", f.maxSide.AsRead()}},
                  Compared(f.width.number, f.maxSide.number, kBelow)),
            Check("Resistência do solo", "{TXRESIST} ≥ " + soilLimit,
                  {{"TXRESIST", f.soilRatio.AsRead()}},
                  Compared(f.soilRatio.number, slab::kMinSoilRatio, kAtLeast)),
            {"Recomendação de malha",
             "TX < " + meshLimit + ": malha dupla; TX ≥ " + meshLimit + ": malha simples",
             std::string(f.advice.Shown("Label3").value_or(std::string(kNotCalculated)))},
        }};
}

ReportSection Dimensioning(const Fields& f, const LoadType* type) {
    ReportSection section{"2 Dimensionamento", {}, {}};
    if (!type) {
        section.notes.push_back(
            "Tipo de carregamento não reconhecido: dimensionamento não "
            "calculado.");
        return section;
    }
    section.tables.push_back(Coefficients(f, *type));
    if (std::vector<ReportRow> adjustments = Adjustments(f); !adjustments.empty())
        section.tables.push_back({"Ajustes da espessura", std::move(adjustments)});
    section.tables.push_back(Results(f, *type));
    section.tables.push_back(Checks(f, *type));
    return section;
}

// The adopted thickness as typed, or as "CALCULAR MALHA" lowered it to its
// maximum (the typed value is gone then; the maximum is what was adopted).
ReportRow AdoptedThickness(const Fields& f) {
    ReportRow row = Datum("Espessura adotada, HADOT (cm)", f.adoptedThickness.Typed());
    const std::string cap = Constant(mesh::kMaxThicknessFactor);
    const std::optional<double> limit =
        Derive(Multiply, std::optional<double>(mesh::kMaxThicknessFactor), f.shownThickness.number);
    if (f.barArea.Shown("AREABITOLA") && limit && f.adoptedThickness.number == AsPrinted(*limit))
        row.formula = "HADOT = " + cap + " × HCALC = " + cap + " × " + *f.shownThickness.AsRead() +
                      ": adota-se o máximo de " + cap + " × HCALC";
    return row;
}

// The spacing as the mesh step computed it, and where a limit replaced it,
// the computed value and the limit.
ReportRow Spacing(const Fields& f) {
    const std::string max = IntegerText(mesh::kMaxSpacing);
    const std::string_view barsPattern = "{AREAFERRO} × ({HCALC} ÷ {HADOT}) ÷ {AREABITOLA}";
    const std::initializer_list<Operand> operands = {{"AREAFERRO", f.steel.AsRead()},
                                                     {"HCALC", f.shownThickness.AsRead()},
                                                     {"HADOT", f.adoptedThickness.AsRead()},
                                                     {"AREABITOLA", f.barArea.AsRead()}};
    ReportRow row =
        Named("DISTANCIA", Calculated("Espaçamento calculado (cm, no máximo " + max + ")",
                                      "100 ÷ (" + std::string(barsPattern) + " − 1)", operands,
                                      f.spacing.Shown("")));
    if (row.value != max) return row;
    const std::optional<double> bars =
        Derive(Divide,
               Derive(Multiply, f.steel.number,
                      Derive(Divide, f.shownThickness.number, f.adoptedThickness.number)),
               f.barArea.number);
    const Text substituted = Substituted(barsPattern, operands);
    if (!bars || !substituted) return row;
    if (*bars <= mesh::kOneBarPerMetre) {
        row.formula = "n = " + Symbols(barsPattern) + " = " + *substituted + " = " +
                      RoundedText(*bars) + " ≤ " + Constant(mesh::kOneBarPerMetre) +
                      ": uma barra por metro basta; adota-se o máximo de " + max + " cm";
        return row;
    }
    const std::optional<double> computed = Derive(Divide, std::optional<double>(100),
                                                  Derive(Subtract, bars, std::optional<double>(1)));
    if (!computed) return row;
    const std::string shown = DisplayText(*computed);
    if (TextToNumber(shown) > mesh::kMaxSpacing)
        row.formula += " = " + shown + " > " + max + ": adota-se " + max;
    return row;
}

ReportSection Mesh(const Fields& f) {
    const std::string cap = Constant(mesh::kMaxThicknessFactor);
    const std::optional<double> thicknessLimit =
        Derive(Multiply, std::optional<double>(mesh::kMaxThicknessFactor), f.shownThickness.number);
    ReportTable table{
        {},
        {
            AdoptedThickness(f),
            Check("Espessura adotada até " + cap + " × HCALC", "{HADOT} ≤ " + cap + " × {HCALC}",
                  {{"HADOT", f.adoptedThickness.AsRead()}, {"HCALC", f.shownThickness.AsRead()}},
                  Compared(f.adoptedThickness.number, thicknessLimit, kAtMost)),
            Check("Espessura adotada ≥ calculada", "{HADOT} ≥ {HCALC}",
                  {{"HADOT", f.adoptedThickness.AsRead()}, {"HCALC", f.shownThickness.AsRead()}},
                  Compared(f.adoptedThickness.number, f.shownThickness.number, kAtLeast)),
            Datum("Diâmetro da barra, DIAMETRO (mm)",
                  f.diameter.Shown("DIAMETRO").value_or(std::string(kNotCalculated))),
            Named("AREABITOLA",
                  Calculated("Área da barra (mm²)", Constant(mesh::kPi) + " × {DIAMETRO}² ÷ 4",
                             {{"DIAMETRO", f.diameter.AsRead()}}, f.barArea.Rounded())),
            Spacing(f),
            Datum("Espaçamento adotado, DISTADOT (cm)", f.adoptedSpacing.Typed()),
            Check("Espaçamento adotado ≤ calculado", "{DISTADOT} ≤ {DISTANCIA}",
                  {{"DISTADOT", f.adoptedSpacing.AsRead()}, {"DISTANCIA", f.spacing.AsRead()}},
                  Compared(f.adoptedSpacing.number,
                           f.spacing.Shown("") ? f.spacing.number : std::nullopt, kAtMost)),
        }};
    return {"3 Malha", {std::move(table)}, f.notes};
}

// A floor is cast in whole plates: a count that is not one fails here, while
// the quantities take it as typed, as the windows do. Judged on the counts
// as printed.
ReportRow WholePlates(const Fields& f) {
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

ReportSection Quantities(const Fields& f) {
    const bool meshKnown = f.soil.number.has_value();
    const bool doubleMesh = meshKnown && NeedsDoubleMesh(*f.soil.number);
    const std::string limit = Constant(slab::kDoubleMeshSoil);
    const std::string layer = "(2 × {N} × {L} × {B} + {L} + {B})";
    const std::string steelPattern =
        doubleMesh ? "{NPY} × 2 × {NPX} × " + layer : "{NPY} × {NPX} × " + layer;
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
                             f.volume.Shown(""))),
            Named("N",
                  Calculated("Barras por metro", "100 ÷ {DISTADOT}",
                             {{"DISTADOT", f.adoptedSpacing.AsRead()}}, f.barsPerMetre.Rounded())),
            Calculated("Malha", doubleMesh ? "{TX} < " + limit : "{TX} ≥ " + limit,
                       {{"TX", f.soil.AsRead()}},
                       meshKnown ? Text(doubleMesh ? "dupla" : "simples") : std::nullopt, ": "),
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

// Money to the cent, as printed.
std::optional<long long> Cents(const Text& money) {
    if (!money) return std::nullopt;
    try {
        const double cents =
            Multiply(TextToNumber(std::string_view(*money).substr(kMoneySign.size())), 100);
        // A total typed by hand may lie beyond any whole count of cents.
        if (!(std::abs(cents) < 9e18)) return std::nullopt;
        return std::llround(cents);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

ReportSection Budget(const Fields& f) {
    ReportSection section{"5 Orçamento", {}, {}};
    ReportTable prices{{},
                       {Datum("Preço unitário do concreto (R$/m³)", f.concretePrice.Typed()),
                        Datum("Preço unitário do aço (R$/m)", f.steelPrice.Typed())}};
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
    if (concreteCents && steelCents && totalCents && *concreteCents + *steelCents != *totalCents)
        section.notes.push_back(std::string(kRoundedSubtotals));
    section.tables.push_back(std::move(prices));
    return section;
}

std::string Joined(const std::vector<std::string>& labels) {
    std::string text;
    for (const std::string& label : labels) text += (text.empty() ? "" : "; ") + label;
    return text + ".";
}

// The verdict at a glance: every row valued as a check, by its label.
std::vector<std::string> Conclusion(const std::vector<ReportSection>& sections,
                                    bool dimensioningChecked) {
    std::vector<std::string> failing, unverified;
    if (!dimensioningChecked) unverified.emplace_back("verificações do dimensionamento");
    for (const ReportSection& section : sections)
        for (const ReportTable& table : section.tables)
            for (const ReportRow& row : table.rows) {
                if (row.value == kFails) failing.push_back(row.label);
                if (row.value == kNotVerified) unverified.push_back(row.label);
            }
    std::vector<std::string> lines;
    if (failing.empty() && unverified.empty()) lines.emplace_back(kAllChecksPass);
    if (!failing.empty()) lines.push_back(std::string(kFailingChecks) + Joined(failing));
    if (!unverified.empty()) lines.push_back("Verificações não realizadas: " + Joined(unverified));
    return lines;
}

// An identification item as printed: without the blanks around it, and
// empty when there is nothing else.
std::string Identified(std::string_view typed) {
    constexpr std::string_view kBlanks = " \t\r\n";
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
    return !Read(windows, {Window::Budget, "PRECON"}).Blank() &&
           !Read(windows, {Window::Budget, "PREACO"}).Blank();
}

void RefreshBudgetForReport(Windows& windows) {
    if (BudgetPricesGiven(windows)) {
        TotalBudget(windows);
        return;
    }
    // Without a total a typed price is still printed, so it must read as one.
    for (const char* price : {"PRECON", "PREACO"}) {
        const FieldRef field{Window::Budget, price};
        if (!Read(windows, field).Blank()) ReadNumber(windows, field);
    }
}

Report BuildReport(Windows& windows, const Identification& identification,
                   const ProjectFileNote& file) {
    const Fields f = ReadFields(windows);
    const LoadType* type = ComputedLoadType(f.loadType);
    Report report;
    report.title = "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO";
    const std::string work = Identified(identification.work);
    report.documentTitle = work.empty() ? report.title : report.title + " — " + work;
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
    report.sections.push_back(Inputs(f, type));
    report.sections.push_back(Dimensioning(f, type));
    report.sections.push_back(Mesh(f));
    report.sections.push_back(Quantities(f));
    report.sections.push_back(Budget(f));
    report.conclusion = Conclusion(report.sections, type != nullptr);
    report.notation = Notation(report.sections);
    report.signature = {
        SignatureLine("Responsável técnico", Identified(identification.engineer)),
        SignatureLine("CREA / ART", Identified(identification.registration)),
    };
    if (!FailingVerdict(report).empty()) report.signatureWarning = kUnmetChecksWarning;
    report.drawing = ReadDrawingInputs(windows);
    return report;
}

}  // namespace calc
