// Section 2: the method stated, then the dimensioning redone step by step.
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

// Unit of CARGA in the load limit check: t/m² when the load type's divisor is 1, otherwise t.
std::string LoadUnit(const LoadType& type) { return type.loadShareDivisor == 1 ? "t/m²" : "t"; }

// {NAME} marks a value that Calculated fills from its pairs, and Method passes the same pattern
// through Symbols for the prose. Constant prints the method's fixed numbers, so the text and the
// rows show the same constants.
std::string SoilPattern(const LoadType& type) {
    return "(1 − {TX} × " + Constant(slab::kSoilStep) + ") × " + Constant(type.soilMultiplier);
}

std::string LoadPattern(const LoadType& type) {
    return "({CARGA} ÷ 2) × " + Constant(slab::kLoadFactor) + " × " + Constant(type.loadMultiplier);
}

// The linear term appears only for load types that define steelLinearFactor.
std::string SteelPattern(const LoadType& type) {
    std::string pattern = "({CARGA} × " + Constant(type.steelFactor) + ")^" +
                          Constant(type.steelExponent) + " + " + Constant(slab::kSteelBase);
    if (type.steelLinearFactor) pattern += " + {CARGA} × " + Constant(*type.steelLinearFactor);
    return pattern;
}

// Shared by Method and Sum, so the paragraph and the table print the same sum of coefficients.
std::string SumPattern() {
    return "{COEFTX} + " + Constant(slab::kBaseThickness) +
           " + {COEFL} + {COEFB} + {COEFP} + {COEFTX2}";
}

// What the thickness and the steel come from, with the constants as the
// formulas below print them; the design's load type only.
ReportParagraphs Method(const LoadType& type) {
    // Builds the method's paragraphs from the same patterns and constants as the tables, using the
    // given load type's factors. The sub-base adjustments and the 25 MPa factor are stated whether
    // or not this design applies them.
    const std::string side = Constant(slab::kSideFactor);
    const std::string step = Constant(slab::kSubBaseStep);
    const std::string max = IntegerText(mesh::kMaxSpacing);
    return {
        "Método de cálculo",
        {
            "A espessura e o aço resultam do método empírico do programa, com as constantes "
            "abaixo (carregamento " +
                std::string(type.name) +
                "). Nenhuma das verificações deste memorial é de norma "
                "de projeto: todas são do próprio método.",
            "Espessura (cm): " + Symbols(SumPattern()) +
                ", com COEFTX = " + Symbols(SoilPattern(type)) + " (solo), COEFL = " + side +
                " × L e COEFB = " + side + " × B (lados), COEFP = " + Symbols(LoadPattern(type)) +
                " (carga) e COEFTX2 = 1 ÷ ((TX + SUBASE) ÷ 2) (solo e sub-base). Ajustes: +" +
                step + " cm com sub-base de 7,5 cm, −" + step + " cm com sub-base de 12,5 cm, × " +
                Constant(slab::kStrongConcreteFactor) + " com concreto de 25 MPa.",
            "Lado máximo da placa (m): DMAX = " + Constant(slab::kMaxSideFactor) +
                " × TOTAL, com TOTAL em cm.",
            "Aço: AREAFERRO = " + Symbols(SteelPattern(type)) +
                " (mm²), a área de aço do método. Dela se contam n = AREAFERRO × HCALC ÷ "
                "HADOT ÷ AREABITOLA barras numa faixa de um metro de piso, as duas barras das "
                "bordas incluídas, e o espaçamento é DISTANCIA = 100 ÷ (n − 1) cm, no máximo " +
                max + " cm; AREABITOLA = " + Constant(mesh::kPi) +
                " × DIAMETRO² ÷ 4, com π = " + Constant(mesh::kPi) + ".",
        }};
}

// The coefficients summed: TOTAL itself, or the working "espessura" that
// the adjustments then turn into TOTAL.
ReportRow Sum(const Fields& f) {
    // When any adjustment applies, the sum is only the intermediate "espessura", and Adjustments
    // derives TOTAL from it; otherwise the sum is TOTAL itself. Either way it shows f.before.
    const bool adjusted = ThinSubBase(f) || ThickSubBase(f) || StrongConcrete(f);
    return Named(
        adjusted ? "espessura" : "TOTAL",
        Calculated(adjusted ? "Espessura antes dos ajustes (cm)" : "Espessura sem ajustes (cm)",
                   SumPattern(),
                   {{"COEFTX", f.soilCoef.AsRead()},
                    {"COEFL", f.lengthCoef.AsRead()},
                    {"COEFB", f.widthCoef.AsRead()},
                    {"COEFP", f.loadCoef.AsRead()},
                    {"COEFTX2", f.subBaseCoef.AsRead()}},
                   f.before.AsRead()));
}

// Each coefficient row substitutes the input it depends on and shows the stored result; the table
// ends with the sum of all of them.
ReportTable Coefficients(const Fields& f, const LoadType& type) {
    const std::string side = Constant(slab::kSideFactor);
    return {"Coeficientes (carregamento " + std::string(type.name) + ")",
            {
                Named("COEFTX", Calculated("Coeficiente do solo", SoilPattern(type),
                                           {{"TX", f.soil.AsRead()}}, f.soilCoef.AsRead())),
                Named("COEFL", Calculated("Coeficiente do lado X", side + " × {L}",
                                          {{"L", f.length.AsRead()}}, f.lengthCoef.AsRead())),
                Named("COEFB", Calculated("Coeficiente do lado Y", side + " × {B}",
                                          {{"B", f.width.AsRead()}}, f.widthCoef.AsRead())),
                Named("COEFP", Calculated("Coeficiente da carga", LoadPattern(type),
                                          {{"CARGA", f.load.AsRead()}}, f.loadCoef.AsRead())),
                Named("COEFTX2",
                      Calculated("Coeficiente do solo e da sub-base", "1 ÷ (({TX} + {SUBASE}) ÷ 2)",
                                 {{"TX", f.soil.AsRead()}, {"SUBASE", f.subBase.AsRead()}},
                                 f.subBaseCoef.AsRead())),
                Sum(f),
            }};
}

// Rows only for the adjustments the dimensioning applied, by its own tests
// on the same fields; none at all when it applied none.
std::vector<ReportRow> Adjustments(const Fields& f) {
    std::vector<ReportRow> rows;
    // Builds the adjusted formula in test order. A thin sub-base with strong concrete gives
    // "({espessura} + step) × factor", and strong concrete alone gives "{espessura} × factor".
    std::string total = "{espessura}";
    const std::string step = Constant(slab::kSubBaseStep);
    // Shows the sub-base as its option item when the text matches one, otherwise as typed.
    const std::string subBase =
        "Sub-base de " + SubBaseItemText(f.subBase.text).value_or(f.subBase.text) + " cm";
    if (ThinSubBase(f)) {
        rows.push_back({subBase, "espessura + " + step, "+" + step + " cm"});
        total += " + " + step;
    }
    if (ThickSubBase(f)) {
        rows.push_back({subBase, "espessura − " + step, "−" + step + " cm"});
        total += " − " + step;
    }
    if (StrongConcrete(f)) {
        const std::string factor = Constant(slab::kStrongConcreteFactor);
        rows.push_back({"Concreto de " + UnitsWritten(f.concrete.text), "espessura × " + factor,
                        "× " + factor});
        // Parentheses are added only when a sub-base row precedes the concrete row, so that the
        // step is applied before the factor.
        total = (rows.size() > 1 ? "(" + total + ")" : total) + " × " + factor;
    }
    // With no adjustment there are no rows, not even TOTAL, and Dimensioning leaves the table out.
    if (rows.empty()) return rows;
    rows.push_back(
        Named("TOTAL", Calculated("Espessura ajustada (cm)", total,
                                  {{"espessura", f.before.AsRead()}}, f.thickness.AsRead())));
    return rows;
}

ReportTable Results(const Fields& f, const LoadType& type) {
    // The soil ratio divides CARGA by loadShareDivisor only when that divisor is not 1, the same
    // test LoadUnit uses for t versus t/m².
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
                                         {{"TOTAL", f.thickness.AsRead()}}, f.maxSide.AsRead())),
                Named("AREAFERRO", Calculated("Área de aço do método (mm²)", SteelPattern(type),
                                              {{"CARGA", f.load.AsRead()}}, f.steel.AsRead())),
                Named("TXRESIST", Calculated("Relação solo/carga", ratioPattern,
                                             {{"TX", f.soil.AsRead()}, {"CARGA", f.load.AsRead()}},
                                             f.soilRatio.AsRead())),
            }};
}

// The advice the mesh window shows after dimensioning, in the memorial's words.
ReportRow MeshAdvice(const Fields& f) {
    // Without an answer from DoubleMesh, the row keeps kNotCalculated everywhere. With one, the
    // formula shows TX against kDoubleMeshSoil, but the value changes only when
    // f.advice.Shown("Label3") holds.
    const std::string limit = Constant(slab::kDoubleMeshSoil);
    const std::optional<bool> twice = DoubleMesh(f);
    ReportRow row{"Recomendação de malha", "", std::string(kNotCalculated)};
    if (!twice) return row;
    row.formula = (*twice ? "TX < " : "TX ≥ ") + limit + " kg/cm²: " + *f.soil.AsRead() +
                  (*twice ? " < " : " ≥ ") + limit;
    if (f.advice.Shown("Label3"))
        row.value = *twice ? "O piso deverá ter malha dupla" : "O piso deverá ter malha simples";
    return row;
}

// Checks the stored numbers: CARGA at most loadLimit, each side strictly below DMAX, and TXRESIST
// at least kMinSoilRatio; the mesh advice closes the table.
ReportTable Checks(const Fields& f, const LoadType& type) {
    return {"Verificações",
            {
                Check("Limite de carga", "{CARGA} ≤ " + Constant(type.loadLimit),
                      {{"CARGA", f.load.AsRead()}},
                      Compared(f.load.number, type.loadLimit, kAtMost), LoadUnit(type)),
                Check("Lado X abaixo do lado máximo", "{L} < {DMAX}",
                      {{"L", f.length.AsRead()}, {"DMAX", f.maxSide.AsRead()}},
                      Compared(f.length.number, f.maxSide.number, kBelow), "m"),
                Check("Lado Y abaixo do lado máximo", "{B} < {DMAX}",
                      {{"B", f.width.AsRead()}, {"DMAX", f.maxSide.AsRead()}},
                      Compared(f.width.number, f.maxSide.number, kBelow), "m"),
                Check("Resistência do solo", "{TXRESIST} ≥ " + Constant(slab::kMinSoilRatio),
                      {{"TXRESIST", f.soilRatio.AsRead()}},
                      Compared(f.soilRatio.number, slab::kMinSoilRatio, kAtLeast)),
                MeshAdvice(f),
            }};
}

}  // namespace

// Every formula depends on the load type, so an unrecognised one leaves only a note. Otherwise the
// section holds the method, coefficients, any adjustments, results and checks, in that order.
ReportSection Dimensioning(const Fields& f) {
    ReportSection section{"2 Dimensionamento", {}, {}};
    if (!f.type) {
        section.notes.push_back(
            "Tipo de carregamento não reconhecido: dimensionamento não "
            "calculado.");
        return section;
    }
    section.opening.push_back(Method(*f.type));
    section.tables.push_back(Coefficients(f, *f.type));
    if (std::vector<ReportRow> adjustments = Adjustments(f); !adjustments.empty())
        section.tables.push_back({"Ajustes da espessura", std::move(adjustments)});
    section.tables.push_back(Results(f, *f.type));
    section.tables.push_back(Checks(f, *f.type));
    return section;
}

}  // namespace calc::report_parts
