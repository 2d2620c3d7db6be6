// Section 3: the mesh, the steel it places, and what the memorial leaves to others.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "calc/fields.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/report_fields.h"

namespace calc::report_parts {

namespace {

using namespace report_rows;

// The adopted thickness as typed, or as "CALCULAR MALHA" lowered it to its
// maximum (the typed value is gone then; the maximum is what was adopted).
ReportRow AdoptedThickness(const Fields& f) {
    // By default the row shows HADOT as typed.
    ReportRow row = Datum("Espessura adotada, HADOT (cm)", f.adoptedThickness.Typed());
    const std::string cap = Constant(mesh::kMaxThicknessFactor);
    const std::optional<double> limit =
        Derive(Multiply, std::optional<double>(mesh::kMaxThicknessFactor), f.shownThickness.number);
    // The lowered-to-maximum formula replaces that datum only when AREABITOLA shows a figure and
    // HADOT equals the as-printed cap × HCALC.
    if (f.barArea.Shown("AREABITOLA") && limit && f.adoptedThickness.number == AsPrinted(*limit))
        row.formula = "HADOT = " + cap + " × HCALC = " + cap + " × " + *f.shownThickness.AsRead() +
                      ": adota-se o máximo de " + cap + " × HCALC";
    return row;
}

// The spacing as the mesh step computed it, and where a limit replaced it,
// the computed value and the limit.
ReportRow Spacing(const Fields& f) {
    // The maximum spacing as integer text, compared against the row's value below.
    const std::string max = IntegerText(mesh::kMaxSpacing);
    const std::string_view barsPattern = "{AREAFERRO} × ({HCALC} ÷ {HADOT}) ÷ {AREABITOLA}";
    // The same operands feed the spacing formula and the bar-count substitution further down.
    const std::initializer_list<Operand> operands = {{"AREAFERRO", f.steel.AsRead()},
                                                     {"HCALC", f.shownThickness.AsRead()},
                                                     {"HADOT", f.adoptedThickness.AsRead()},
                                                     {"AREABITOLA", f.barArea.AsRead()}};
    ReportRow row =
        Named("DISTANCIA", Calculated("Espaçamento calculado (cm, no máximo " + max + " cm)",
                                      "100 ÷ (" + std::string(barsPattern) + " − 1)", operands,
                                      f.spacing.Shown("")));
    // An explanation is only added when the computed spacing shows exactly the maximum; any other
    // value keeps the formula Calculated produced.
    if (row.value != max) return row;
    const Text substituted = Substituted(barsPattern, operands);
    // Without the derived bar count or a full substitution, the row stays as computed.
    if (!f.bars.number || !substituted) return row;
    // At or below one bar per metre, the formula is replaced wholesale by the bar count and the
    // adopted maximum.
    if (*f.bars.number <= mesh::kOneBarPerMetre) {
        row.formula = "n = " + Symbols(barsPattern) + " = " + *substituted + " = " +
                      *f.bars.AsRead() + " ≤ " + Constant(mesh::kOneBarPerMetre) +
                      ": uma barra por metro basta; adota-se o máximo de " + max + " cm";
        return row;
    }
    // Otherwise 100 ÷ (n − 1) is redone: n = 3 gives 50. Only when its displayed text exceeds the
    // maximum is the limit appended to the existing formula.
    const std::optional<double> computed =
        Derive(Divide, std::optional<double>(100),
               Derive(Subtract, f.bars.number, std::optional<double>(1)));
    if (!computed) return row;
    const std::string shown = DisplayText(*computed);
    if (TextToNumber(shown) > mesh::kMaxSpacing)
        row.formula += " = " + shown + " > " + max + " cm: adota-se " + max + " cm";
    return row;
}

// The steel the adopted mesh places per metre of floor in each direction:
// information beside the method's figure, not a check.
std::vector<ReportRow> SteelPlaced(const Fields& f) {
    // An unknown mesh type is treated like a single mesh below.
    const std::optional<bool> twice = DoubleMesh(f);
    const std::string_view pattern = "{AREABITOLA} × 100 ÷ {DISTADOT}";
    const std::initializer_list<Operand> operands = {{"AREABITOLA", f.barArea.AsRead()},
                                                     {"DISTADOT", f.adoptedSpacing.AsRead()}};
    // The layer figure needs AREABITOLA to show a figure; otherwise each row gets none.
    const std::optional<double> layer =
        f.barArea.Shown("AREABITOLA")
            ? Derive(Divide, Derive(Multiply, f.barArea.number, std::optional<double>(100)),
                     f.adoptedSpacing.number)
            : std::nullopt;
    const auto figure = [](std::optional<double> value) {
        // Two grouped decimals, as this row is information and feeds no check.
        return value ? Text(GroupedRoundedText(*value, 2)) : std::nullopt;
    };
    // One row for a single mesh, or while TX is unknown; a double mesh gets a per-layer row and a
    // doubled row.
    if (!twice || !*twice)
        return {Calculated("Aço da malha adotada, em cada direção (mm²/m)", pattern, operands,
                           figure(layer))};
    return {
        Calculated("Aço da malha adotada por camada, em cada direção (mm²/m)", pattern, operands,
                   figure(layer)),
        Calculated("Aço das duas camadas, em cada direção (mm²/m)", "2 × " + std::string(pattern),
                   operands, figure(Derive(Multiply, std::optional<double>(2), layer)))};
}

// The construction notes of the mesh window, in the memorial's words and for
// this design's mesh only.
std::vector<std::string> Notes(const Fields& f) {
    // The sub-base note always appears; the mesh position note only when TX decides the mesh type.
    std::vector<std::string> notes{
        "A sub-base será em concreto magro com consumo de cimento de 150 kg/m³."};
    if (const std::optional<bool> twice = DoubleMesh(f))
        notes.push_back(*twice ? "Malha dupla: a malha superior a 1/3 h da superfície e a "
                                 "inferior a 3 cm da base."
                               : "A malha simples deverá ser posicionada a 1/3 h da superfície.");
    return notes;
}

ReportParagraphs Recommendations() {
    // Fixed text with no design figures.
    return {"Recomendações",
            {"Verificar as barras de transferência e as juntas de dilatação (fora do escopo "
             "deste cálculo).",
             "Este memorial não trata de juntas, barras de transferência, camada de desgaste "
             "nem cura do concreto."}};
}

}  // namespace

ReportSection Mesh(const Fields& f) {
    const std::string cap = Constant(mesh::kMaxThicknessFactor);
    // The same cap × HCALC limit that AdoptedThickness tests, here fed to the ≤ check.
    const std::optional<double> thicknessLimit =
        Derive(Multiply, std::optional<double>(mesh::kMaxThicknessFactor), f.shownThickness.number);
    // DISTADOT is checked against DISTANCIA only while DISTANCIA shows a figure; otherwise the
    // comparison receives nothing.
    ReportTable table{
        {},
        {
            AdoptedThickness(f),
            Check("Espessura adotada até " + cap + " × HCALC", "{HADOT} ≤ " + cap + " × {HCALC}",
                  {{"HADOT", f.adoptedThickness.AsRead()}, {"HCALC", f.shownThickness.AsRead()}},
                  Compared(f.adoptedThickness.number, thicknessLimit, kAtMost), "cm"),
            Check("Espessura adotada ≥ calculada", "{HADOT} ≥ {HCALC}",
                  {{"HADOT", f.adoptedThickness.AsRead()}, {"HCALC", f.shownThickness.AsRead()}},
                  Compared(f.adoptedThickness.number, f.shownThickness.number, kAtLeast), "cm"),
            Datum("Diâmetro da barra, DIAMETRO (mm)",
                  f.diameter.Shown("DIAMETRO").value_or(std::string(kNotCalculated))),
            Named("AREABITOLA",
                  Calculated("Área da barra (mm²)", Constant(mesh::kPi) + " × {DIAMETRO}² ÷ 4",
                             {{"DIAMETRO", f.diameter.AsRead()}},
                             f.barArea.Shown("AREABITOLA") ? f.barArea.AsRead() : std::nullopt)),
            Spacing(f),
            Datum("Espaçamento adotado, DISTADOT (cm)", f.adoptedSpacing.Typed()),
            Check("Espaçamento adotado ≤ calculado", "{DISTADOT} ≤ {DISTANCIA}",
                  {{"DISTADOT", f.adoptedSpacing.AsRead()}, {"DISTANCIA", f.spacing.AsRead()}},
                  Compared(f.adoptedSpacing.number,
                           f.spacing.Shown("") ? f.spacing.number : std::nullopt, kAtMost),
                  "cm"),
        }};
    // The steel-placed rows follow the spacing checks in the table.
    for (ReportRow& row : SteelPlaced(f)) table.rows.push_back(std::move(row));
    ReportSection section{"3 Malha", {std::move(table)}, Notes(f)};
    // Recommendations close the section after the notes.
    section.closing.push_back(Recommendations());
    return section;
}

}  // namespace calc::report_parts
