/*
 * Reads every field the memorial needs once, from the main, mesh and budget windows, then settles
 * the text each one prints in. ReadFields takes the raw readings and cleans them: it drops a DMAX
 * that the thickness does not produce, clears a non-numeric HCALC and sums the coefficients into
 * `before`. Only then does it call ChooseForms, which depends on those cleaned numbers. Typed
 * inputs keep their typed text and shown values keep their window text. Working values get the
 * fewest decimals, from 4 to 15, at which each check that redoes a formula from them comes out as
 * it does from the unrounded figures.
 */
#include "calc/report_fields.h"

#include <functional>
#include <initializer_list>
#include <string_view>

#include "calc/failure.h"
#include "calc/mesh.h"
#include "calc/numbers.h"

namespace calc::report_parts {

namespace {

using report_rows::AsPrinted;
using report_rows::Derive;
using report_rows::Read;

// Fewer decimals than this and a working figure reads as a rough one.
constexpr int kFewestDecimals = 4;
// The fallback when no count below it passes a test, and the precision BarsAt uses as its exact
// reference.
constexpr int kMostDecimals = 15;

// A number as typed, when it is written as the memorial writes numbers
// ("5", "12,5"); else what it reads as.
std::string TypedForm(const Reading& reading) {
    const std::string& text = reading.text;
    // Spaces and tabs around the figure are trimmed before it is judged.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string trimmed = text.substr(first, last + 1 - first);
    // `plain` survives only if each character is a digit or one comma that follows a digit and is
    // not last, so "12,5" passes while "12,", ",5" and "1.5" do not.
    bool digits = false, comma = false, plain = true;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == ',' && digits && !comma && i + 1 < trimmed.size()) {
            comma = true;
        } else {
            plain = false;
        }
    }
    // A zero leading another digit ("05") rejects the typed text, while "0" and "0,5" pass.
    const bool leadingZero = trimmed.size() > 1 && trimmed[0] == '0' && trimmed[1] != ',';
    // Rejected text is replaced by the parsed number's plain text, which needs `number` set;
    // SetForm calls this only when it is.
    return plain && digits && !leadingZero ? trimmed : PlainNumberText(*reading.number);
}

// Readings without a number keep whatever form they already had.
void SetForm(Reading& reading, const std::function<std::string(const Reading&)>& form) {
    if (reading.number) reading.form = form(reading);
}

// A value at `decimals`, as a reader takes it from the page.
double At(double value, int decimals) { return TextToNumber(RoundedText(value, decimals)); }

// The fewest decimals from kFewestDecimals up at which `holds` does.
int FewestDecimals(const std::function<bool(int)>& holds) {
    // Tries 4 through 14 and returns the first count that passes; if none does, it returns 15
    // without testing it.
    for (int decimals = kFewestDecimals; decimals < kMostDecimals; ++decimals)
        if (holds(decimals)) return decimals;
    return kMostDecimals;
}

// Every listed reading gets the same count, with digit grouping; readings without a number are
// left as they are.
void SetDecimals(std::initializer_list<Reading*> readings, int decimals) {
    for (Reading* reading : readings)
        if (reading->number) reading->form = GroupedRoundedText(*reading->number, decimals);
}

// Agreement is judged on the rounded texts, so two values match exactly when they would print
// alike.
bool Same(double a, double b, int decimals) {
    return RoundedText(a, decimals) == RoundedText(b, decimals);
}

// The thickness chain: the coefficients, their sum, the adjusted TOTAL, HCALC
// and DMAX, with the side checks reading on paper as they were decided.
int ThicknessDecimals(const Fields& f) {
    const Reading* coefficients[] = {&f.soilCoef, &f.lengthCoef, &f.widthCoef, &f.loadCoef,
                                     &f.subBaseCoef};
    return FewestDecimals([&](int d) {
        if (f.before.number) {
            // The sum is rebuilt from the coefficients as printed at d decimals, plus the base
            // thickness, and must round like `before`; COEFTX is added here and skipped in the
            // loop.
            double sum = At(*f.soilCoef.number, d) + slab::kBaseThickness;
            for (const Reading* coefficient : coefficients)
                if (coefficient != &f.soilCoef) sum += At(*coefficient->number, d);
            if (!Same(sum, *f.before.number, d)) return false;
        }
        if (!f.thickness.number) return true;
        const double total = At(*f.thickness.number, d);
        // The printed `before` must reproduce TOTAL through the same adjustments: a thin sub-base
        // adds the step, a thick one subtracts it, and strong concrete then multiplies.
        const bool adjusted = ThinSubBase(f) || ThickSubBase(f) || StrongConcrete(f);
        if (adjusted && f.before.number) {
            double redone = At(*f.before.number, d);
            if (ThinSubBase(f)) redone += slab::kSubBaseStep;
            if (ThickSubBase(f)) redone -= slab::kSubBaseStep;
            if (StrongConcrete(f)) redone *= slab::kStrongConcreteFactor;
            if (!Same(redone, *f.thickness.number, d)) return false;
        }
        // HCALC's window text must match how TOTAL displays at d decimals.
        if (f.shownThickness.form && DisplayText(total) != *f.shownThickness.form) return false;
        if (!f.maxSide.number) return true;
        // DMAX must equal the factor times TOTAL. Each side length must then fall on the same side
        // of DMAX at d decimals as of its as-printed value, so the side decision reads on paper as
        // it was made.
        if (!Same(slab::kMaxSideFactor * total, *f.maxSide.number, d)) return false;
        const double side = At(*f.maxSide.number, d), exact = AsPrinted(*f.maxSide.number);
        for (const Reading* length : {&f.length, &f.width})
            if (length->number &&
                (AsPrinted(*length->number) < side) != (AsPrinted(*length->number) < exact))
                return false;
        return true;
    });
}

// AREAFERRO as the spacing is redone from it.
std::optional<double> BarsAt(const Fields& f, int d) {
    // Nothing when any input is missing or a divisor is zero.
    if (!f.steel.number || !f.shownThickness.number || !f.adoptedThickness.number ||
        !f.barArea.number || *f.adoptedThickness.number == 0 || *f.barArea.number == 0)
        return std::nullopt;
    // Only AREAFERRO is rounded to d; HCALC, HADOT and AREABITOLA enter as read.
    return At(*f.steel.number, d) * (*f.shownThickness.number / *f.adoptedThickness.number) /
           *f.barArea.number;
}

int SteelDecimals(const Fields& f) {
    // The figure at 15 decimals is the reference every shorter count is measured against.
    const std::optional<double> exact = BarsAt(f, kMostDecimals);
    // Without that reference, or while DISTANCIA shows no figure, the lowest count is used.
    if (!exact || !f.spacing.Shown("")) return kFewestDecimals;
    return FewestDecimals([&](int d) {
        // Cannot be empty here, since the same inputs already gave a value at 15 decimals.
        const double bars = *BarsAt(f, d);
        // d must keep the bar count on the same side of one bar per metre. Above it, 100 ÷ (bars −
        // 1) must display as from the exact value: 5 bars gives 100 ÷ 4 = 25.
        if ((bars <= mesh::kOneBarPerMetre) != (*exact <= mesh::kOneBarPerMetre)) return false;
        return bars <= mesh::kOneBarPerMetre ||
               DisplayText(100 / (bars - 1)) == DisplayText(100 / (*exact - 1));
    });
}

// N as the steel length is redone from it.
int BarsPerMetreDecimals(const Fields& f) {
    const std::optional<bool> twice = DoubleMesh(f);
    // Any missing input leaves N at the lowest count.
    if (!f.barsPerMetre.number || !f.steelLength.Shown("") || !twice) return kFewestDecimals;
    for (const Reading* r : {&f.platesX, &f.platesY, &f.length, &f.width})
        if (!r->number) return kFewestDecimals;
    const double x = *f.platesX.number, y = *f.platesY.number, l = *f.length.number,
                 b = *f.width.number;
    return FewestDecimals([&](int d) {
        // One layer is 2·N·L·B + L + B, using N at d decimals. Times NPY, NPX and 2 for a double
        // mesh, it must display exactly as orcaco's text.
        const double layer = 2 * At(*f.barsPerMetre.number, d) * l * b + l + b;
        return DisplayText(y * (*twice ? 2 : 1) * x * layer) == f.steelLength.text;
    });
}

int RatioDecimals(const Fields& f) {
    if (!f.soilRatio.number) return kFewestDecimals;
    // TXRESIST at d decimals must fall on the same side of the minimum ratio as its as-printed
    // value.
    return FewestDecimals([&](int d) {
        return (At(*f.soilRatio.number, d) >= slab::kMinSoilRatio) ==
               (AsPrinted(*f.soilRatio.number) >= slab::kMinSoilRatio);
    });
}

// Fixed-form readings are set first, then the working values whose decimals come from the checks;
// `bars` gets its number here.
void ChooseForms(Fields& f) {
    for (Reading* typed : {&f.platesX, &f.platesY, &f.length, &f.width, &f.load, &f.soil,
                           &f.adoptedThickness, &f.adoptedSpacing, &f.diameter})
        SetForm(*typed, TypedForm);
    // The sub-base prints its item text when one is recognized, else its plain number.
    SetForm(f.subBase, [](const Reading& r) {
        return SubBaseItemText(r.text).value_or(PlainNumberText(*r.number));
    });
    // What a window shows, as shown; an amount with all its decimals.
    for (Reading* shown : {&f.shownThickness, &f.spacing, &f.steelLength})
        if (shown->Shown("")) SetForm(*shown, [](const Reading& r) { return r.text; });
    // Volumes and prices print as amounts, with all their decimals.
    for (Reading* amount : {&f.volume, &f.concretePrice, &f.steelPrice})
        SetForm(*amount, [](const Reading& r) { return AmountText(*r.number); });
    SetForm(f.barArea, [](const Reading& r) { return GroupedPlainText(*r.number); });

    // The whole thickness chain shares one count, so each step is redone from figures printed
    // alike.
    SetDecimals({&f.soilCoef, &f.lengthCoef, &f.widthCoef, &f.loadCoef, &f.subBaseCoef, &f.before,
                 &f.thickness, &f.maxSide},
                ThicknessDecimals(f));
    const int steel = SteelDecimals(f);
    SetDecimals({&f.steel}, steel);
    // `bars` is derived from AREAFERRO at the chosen count. It takes its own count, the fewest
    // that keeps it on the same side of one bar per metre.
    if (const std::optional<double> bars = BarsAt(f, steel)) {
        f.bars.number = *bars;
        const int d = FewestDecimals([&](int d) {
            return (At(*bars, d) <= mesh::kOneBarPerMetre) == (*bars <= mesh::kOneBarPerMetre);
        });
        SetDecimals({&f.bars}, d);
    }
    SetDecimals({&f.barsPerMetre}, BarsPerMetreDecimals(f));
    SetDecimals({&f.soilRatio}, RatioDecimals(f));
}

const LoadType* ComputedLoadType(const Reading& loadType) {
    // TIPOCAREGA is matched by SameText against the two load type names; any other text gives
    // nullptr.
    for (const LoadType* type : {&kAxleLoad, &kDistributedLoad})
        if (SameText(loadType.text, type->name)) return type;
    return nullptr;
}

}  // namespace

Fields ReadFields(Windows& w) {
    // The converter defaults to TextToNumber; SUBASE passes SubBaseNumber instead.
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
    f.volume = budget("conorc");
    f.steelLength = budget("orcaco");
    f.concretePrice = budget("PRECON");
    f.steelPrice = budget("PREACO");
    f.total = budget("ORCTOT");
    f.type = ComputedLoadType(f.loadType);
    // DMAX starts each dimensioning as a marker that no side limit was
    // derived; only a DMAX derived from the thickness is one.
    const std::optional<double> derived =
        Derive(Multiply, f.thickness.number, std::optional<double>(slab::kMaxSideFactor));
    // DMAX keeps its number only when it equals the as-printed product of TOTAL and the side
    // factor.
    if (!derived || !f.maxSide.number || AsPrinted(*derived) != *f.maxSide.number)
        f.maxSide.number.reset();
    // A shown value that is not a number (the initial text) is no figure.
    if (!f.shownThickness.Shown("")) f.shownThickness.number.reset();
    // `before` is COEFTX plus the base thickness plus the four other coefficients, built through
    // Derive one operand at a time.
    std::optional<double> sum =
        Derive(Add, f.soilCoef.number, std::optional<double>(slab::kBaseThickness));
    for (const Reading* coefficient : {&f.lengthCoef, &f.widthCoef, &f.loadCoef, &f.subBaseCoef})
        sum = Derive(Add, sum, coefficient->number);
    f.before.number = sum;
    // Must come last, since the decimal checks read the cleaned maxSide, shownThickness and
    // `before`.
    ChooseForms(f);
    return f;
}

std::optional<double> PlateCount(const Fields& f) {
    // NPX × NPY, through Derive.
    return Derive(Multiply, f.platesX.number, f.platesY.number);
}

// Compares the optional number directly, so a sub-base without a number matches neither constant.
bool ThinSubBase(const Fields& f) { return f.subBase.number == slab::kThinSubBase; }
bool ThickSubBase(const Fields& f) { return f.subBase.number == slab::kThickSubBase; }
bool StrongConcrete(const Fields& f) { return SameText(f.concrete.text, slab::kStrongConcrete); }

std::optional<bool> DoubleMesh(const Fields& f) {
    // Unknown while TX has no number; otherwise NeedsDoubleMesh decides from the soil value.
    if (!f.soil.number) return std::nullopt;
    return NeedsDoubleMesh(*f.soil.number);
}

}  // namespace calc::report_parts
