/*
 * Turns the study window's texts into criteria and derives the texts and values the study and its
 * window share. The Reader keeps only the first fault. After a fault, each later read returns 0
 * without looking at its box, so ReadStudyCriteria can read every box in the window's order and
 * test for an error once. Once the boxes read cleanly, it runs the checks that span several boxes:
 * some price in use above 0, the main window's load texts, and a division for each direction. The
 * side texts, the steel mass per metre and the prefill from the design are shared with the search
 * and with the window.
 */
#include "calc/study/study_inputs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/mesh.h"
#include "calc/numbers.h"

namespace calc {

namespace {

// A closed interval: both ends are accepted.
struct Range {
    double low;
    double high;
};
// Plate sides a crew lays; a floor of at most 99 of the largest per direction.
constexpr Range kSideRange{0.5, 50};
// Its upper end is 99 × 50 = 4950 m, a floor of the most plates at the largest side.
constexpr Range kFloorRange{0.5, kStudyMaxPlates* kSideRange.high};
constexpr Range kMarginRange{0, 20};
constexpr Range kSpacingRange{0.01, mesh::kMaxSpacing};
constexpr Range kPriceRange{0, 1'000'000};

constexpr std::string_view kLoadTypeCaption = "CARREGAMENTO";
constexpr std::string_view kLoadCaption = "CARGA (TON)";
constexpr std::string_view kSoilCaption = "RESISTENCIA SOLO";

// Wraps a caption in double quotes, the way the messages name a box.
std::string Named(std::string_view caption) { return "\"" + std::string(caption) + "\""; }

std::string RangeText(Range range) {
    return "de " + GroupedPlainText(range.low) + " a " + GroupedPlainText(range.high);
}

// The control is the box's name, such as COMPX, while the message names the box by its caption.
StudyInputError ErrorAt(StudyBox box, std::string message) {
    return {std::string(Info(box).name), std::move(message)};
}

// A number typed into a box, or the message that names the box and quotes it.
class Reader {
  public:
    // Holds a reference to the texts, so the texts must outlive the reader.
    explicit Reader(const StudyTexts& texts) : texts_(texts) {}

    // The first fault found; no later read overwrites it.
    std::optional<StudyInputError> error;

    // Blank means only spaces and tabs. A blank box is 0 with emptyIsZero and an error otherwise.
    // An out-of-range value is still returned, so callers must test error before trusting it.
    double Number(StudyBox box, Range range, bool emptyIsZero = false) {
        if (error) return 0;
        const std::string& text = texts_[box];
        const std::string caption = Named(Info(box).caption);
        if (text.find_first_not_of(" \t") == std::string::npos) {
            if (emptyIsZero) return 0;
            error = ErrorAt(box, "O campo " + caption + " está vazio; informe um número " +
                                     RangeText(range) + ".");
            return 0;
        }
        double value = 0;
        try {
            value = TextToNumber(text);
        } catch (const Failure&) {
            error = ErrorAt(box,
                            "O texto " + QuotedText(text) + " de " + caption + " não é um número.");
            return 0;
        }
        // Written as a negation so that a NaN, which fails both comparisons, is also reported as
        // out of range.
        if (!(value >= range.low && value <= range.high)) {
            error = ErrorAt(box, "O valor " + QuotedText(text) + " de " + caption +
                                     " está fora do intervalo " + RangeText(range) + ".");
        }
        return value;
    }

    // A price the study uses: an empty box is never taken for 0.
    double Price(StudyBox box, const std::string& what, std::string_view remedy) {
        // A blank price gets the message with its remedy here. Number then returns at once because
        // error is set, so the generic empty-box message never replaces it.
        if (!error && texts_[box].find_first_not_of(" \t") == std::string::npos) {
            error = ErrorAt(box, what + " vazio: " + std::string(remedy) + ".");
        }
        return Number(box, kPriceRange);
    }

    int Whole(StudyBox box, Range range) {
        const double value = Number(box, range);
        // Out of range it may not fit an int at all.
        if (error) return 0;
        // The range check has already passed, so the cast below fits an int; "5,5" fails here
        // because 5.5 differs from 5.
        if (value != std::trunc(value)) {
            error = ErrorAt(box, "O valor " + QuotedText(texts_[box]) + " de " +
                                     Named(Info(box).caption) + " deve ser um número inteiro.");
        }
        return static_cast<int>(value);
    }

    // A step of whole hundredths: the spacing is kept in them.
    std::int64_t Hundredths(StudyBox box, Range range) {
        const double value = Number(box, range);
        if (error) return 0;
        // The value is checked through its plain text with a decimal comma: "0,125" has three
        // decimals after the comma and is refused, "0,5" passes.
        const std::string canonical = PlainNumberText(value);
        const std::size_t comma = canonical.find(',');
        if (comma != std::string::npos && canonical.size() - comma - 1 > 2) {
            error = ErrorAt(box, "O valor " + QuotedText(texts_[box]) + " de " +
                                     Named(Info(box).caption) +
                                     " deve ter no máximo duas casas decimais.");
        }
        // Rounded rather than truncated, so a product that falls just below a whole number still
        // gives that number; 0,5 gives 50.
        return std::llround(value * 100);
    }

    // Each box must hold exactly kTicked or kUnticked. The indices come back in list order. When
    // none is ticked, the error points at the group's first box.
    template <std::size_t N>
    std::vector<std::size_t> Ticked(const std::array<StudyOption, N>& options,
                                    std::string_view groupCaption) {
        std::vector<std::size_t> ticked;
        for (std::size_t k = 0; k < N && !error; ++k) {
            const std::string& text = texts_[options[k].box];
            if (text == kTicked) {
                ticked.push_back(k);
            } else if (text != kUnticked) {
                error = ErrorAt(options[k].box, "A caixa " + Named(Info(options[k].box).caption) +
                                                    " tem " + QuotedText(text) + ", nem \"" +
                                                    std::string(kTicked) + "\" nem \"" +
                                                    std::string(kUnticked) + "\".");
            }
        }
        if (!error && ticked.empty()) {
            error = ErrorAt(options.front().box,
                            "Marque ao menos uma opção de " + Named(groupCaption) + ".");
        }
        return ticked;
    }

  private:
    const StudyTexts& texts_;
};

// Checks only that the load type is one of the two names and that CARGA and TX parse as numbers;
// no range applies to them. The error names the main window's control.
std::optional<StudyInputError> CheckLoad(const StudyLoadTexts& load) {
    if (!SameText(load.loadType, kAxleLoad.name) &&
        !SameText(load.loadType, kDistributedLoad.name)) {
        return StudyInputError{
            "TIPOCAREGA", "Escolha " + Named(kLoadTypeCaption) +
                              " na janela principal: " + QuotedText(load.loadType) + " não é \"" +
                              std::string(kAxleLoad.name) + "\" nem \"" +
                              std::string(kDistributedLoad.name) + "\"."};
    }
    struct Field {
        std::string_view name, caption;
        const std::string* text;
    };
    // Pointers to the two texts let one loop, and one message, serve both fields; the first one
    // that fails is reported.
    const Field numbers[] = {{"CARGA", kLoadCaption, &load.load}, {"TX", kSoilCaption, &load.soil}};
    for (const auto& [name, caption, text] : numbers) {
        try {
            TextToNumber(*text);
        } catch (const Failure&) {
            return StudyInputError{std::string(name), "O texto " + QuotedText(*text) + " de " +
                                                          Named(caption) +
                                                          " na janela principal não é um número."};
        }
    }
    return std::nullopt;
}

}  // namespace

StudyTexts::StudyTexts() {
    // Every box starts at the initial text kStudyBoxes gives it.
    for (std::size_t k = 0; k < kStudyBoxCount; ++k) texts[k] = kStudyBoxes[k].initial;
}

std::variant<StudyCriteria, StudyInputError> ReadStudyCriteria(const StudyTexts& texts,
                                                               const StudyLoadTexts& load) {
    StudyCriteria criteria;
    Reader read(texts);
    criteria.lengthX = read.Number(StudyBox::LengthX, kFloorRange);
    criteria.widthY = read.Number(StudyBox::WidthY, kFloorRange);
    criteria.minSide = read.Number(StudyBox::MinSide, kSideRange);
    criteria.maxSide = read.Number(StudyBox::MaxSide, kSideRange);
    // Compared only when all four numbers read cleanly. The fault is reported on LADOMIN.
    if (!read.error && criteria.minSide > criteria.maxSide) {
        read.error = ErrorAt(StudyBox::MinSide, "O " + Named(Info(StudyBox::MinSide).caption) +
                                                    " " + QuotedText(texts[StudyBox::MinSide]) +
                                                    " é maior que o " +
                                                    Named(Info(StudyBox::MaxSide).caption) + " " +
                                                    QuotedText(texts[StudyBox::MaxSide]) + ".");
    }
    criteria.concretes = read.Ticked(kStudyConcretes, kConcreteGroupCaption);
    criteria.subBases = read.Ticked(kStudySubBases, kSubBaseGroupCaption);
    criteria.diameters = read.Ticked(kStudyDiameters, kDiameterGroupCaption);
    criteria.thicknessMargin = read.Whole(StudyBox::Margin, kMarginRange);
    criteria.spacingStep = read.Hundredths(StudyBox::Step, kSpacingRange);
    criteria.minSpacing = read.Number(StudyBox::MinSpacing, kSpacingRange);
    // A ticked class's price must be typed. An unticked class's box may stay blank and read as 0,
    // but if something is typed there it must still be a number in range.
    for (std::size_t k = 0; k < kStudyConcretes.size(); ++k) {
        const bool used = std::ranges::find(criteria.concretes, k) != criteria.concretes.end();
        const std::string_view item = kStudyConcretes[k].item;
        criteria.concretePrice[k] =
            used ? read.Price(kStudyConcretePrices[k], "Preço do concreto " + std::string(item),
                              "informe o preço ou desmarque " + std::string(item))
                 : read.Number(kStudyConcretePrices[k], kPriceRange, true);
    }
    const auto inBox = [](StudyBox box, std::string_view why) {
        return "informe o preço em " + Named(Info(box).caption) + "; " + std::string(why);
    };
    criteria.steelPrice = read.Price(StudyBox::PriceSteel, "Preço do aço",
                                     inBox(StudyBox::PriceSteel, "toda alternativa leva aço"));
    criteria.jointPrice =
        read.Price(StudyBox::PriceJoint, "Preço da junta",
                   inBox(StudyBox::PriceJoint, "toda divisão em mais de uma placa tem juntas"));
    criteria.subBasePrice =
        read.Price(StudyBox::PriceSub, "Preço da sub-base",
                   inBox(StudyBox::PriceSub, "toda alternativa leva uma das sub-bases marcadas"));
    // A fault in any box wins over the checks that span several boxes.
    if (read.error) return *read.error;

    // Only the prices in use count, so an unticked class's price is left out. Ranges start at 0,
    // so "none above 0" means all are 0. The error points at the first ticked class's box, which
    // exists because Ticked refuses an empty group.
    std::vector<double> prices{criteria.steelPrice, criteria.jointPrice, criteria.subBasePrice};
    for (std::size_t k : criteria.concretes) prices.push_back(criteria.concretePrice[k]);
    if (std::ranges::none_of(prices, [](double price) { return price > 0; })) {
        return ErrorAt(kStudyConcretePrices[criteria.concretes.front()],
                       "Todos os preços estão em 0; informe ao menos um preço acima de 0.");
    }

    if (auto error = CheckLoad(load)) return *error;
    criteria.load = load;

    // With COMPX at 1 and LADOMIN at 2, one plate gives a side of 1 and more plates give less, so
    // no division fits and COMPX is reported.
    const std::pair<StudyBox, double> floor[] = {{StudyBox::LengthX, criteria.lengthX},
                                                 {StudyBox::WidthY, criteria.widthY}};
    for (const auto& [box, total] : floor) {
        if (StudySideChoices(total, criteria.minSide, criteria.maxSide).empty()) {
            return ErrorAt(box, "Nenhuma divisão de " + Named(Info(box).caption) + " " +
                                    QuotedText(texts[box]) + " em 1 a " +
                                    GroupedCount(kStudyMaxPlates) + " placas dá lado de " +
                                    GroupedPlainText(criteria.minSide) + " a " +
                                    GroupedPlainText(criteria.maxSide) + " m.");
        }
    }
    return criteria;
}

// DisplayText's grouping dots are dropped and trailing decimal zeros trimmed: "1.234,50" becomes
// "1234,5" and "8,00" becomes "8".
std::string CentText(double value) {
    std::string text = DisplayText(value);
    std::erase(text, '.');
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
    return text;
}

// For example, 25,7 ÷ 3 = 8,5666… gives "8,57".
std::string PlateSideText(double total, int plates) { return CentText(Divide(total, plates)); }

// Each side is read back from its text, so the value compared is the one typed into L or B. With
// 25,7 m and sides 2 to 6, 4 plates give "6,43" and 13 give "1,98", both outside, so the choices
// run from 5 to 12 plates, ascending.
std::vector<StudySides> StudySideChoices(double total, double minSide, double maxSide) {
    std::vector<StudySides> choices;
    for (int plates = 1; plates <= kStudyMaxPlates; ++plates) {
        std::string text = PlateSideText(total, plates);
        const double value = TextToNumber(text);
        if (value >= minSide && value <= maxSide)
            choices.push_back({plates, std::move(text), value});
    }
    return choices;
}

// d is in mm, so π d² ÷ 4 is in mm², and ÷ 10⁶ gives m². For d = 5,0: 7850 × 19,635 ÷ 10⁶ =
// 0,15413, which rounds to 0,154 kg/m. at() throws for an index past the list.
double MassPerMetre(std::size_t diameter) {
    constexpr double kSteelDensity = 7850;  // kg/m³
    const double d = TextToNumber(kStudyDiameters.at(diameter).item);
    const double mass = kSteelDensity * std::numbers::pi * d * d / 4 / 1e6;
    return std::round(mass * 1000) / 1000;
}

namespace {

// A text that does not parse is nullopt instead of a thrown Failure.
std::optional<double> NumberOf(const std::string& text) {
    try {
        return TextToNumber(text);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// Empty when either text is not a number or the product is not finite.
std::string ProductText(const std::string& a, const std::string& b) {
    const auto x = NumberOf(a), y = NumberOf(b);
    if (!x || !y || !std::isfinite(*x * *y)) return {};
    return PlainNumberText(*x * *y);
}

}  // namespace

std::pair<std::string, std::string> DesignFloorTexts(const StudyDesignTexts& design) {
    return {ProductText(design.platesX, design.length), ProductText(design.platesY, design.width)};
}

bool IsDesignFloor(const StudyTexts& texts, const StudyDesignTexts& design) {
    const auto [x, y] = DesignFloorTexts(design);
    // Compares numbers, not texts, and is false when either side fails to parse.
    const auto same = [](const std::string& typed, const std::string& floor) {
        const auto a = NumberOf(typed), b = NumberOf(floor);
        return a && b && *a == *b;
    };
    return same(texts[StudyBox::LengthX], x) && same(texts[StudyBox::WidthY], y);
}

// Each box is overwritten only where the design gives a number. COMPX and COMPY keep their texts
// when a product is empty.
void PrefillStudy(StudyTexts& texts, const StudyDesignTexts& design) {
    const auto [x, y] = DesignFloorTexts(design);
    if (!x.empty()) texts[StudyBox::LengthX] = x;
    if (!y.empty()) texts[StudyBox::WidthY] = y;

    if (const auto price = NumberOf(design.concretePrice)) {
        for (std::size_t k = 0; k < kStudyConcretes.size(); ++k) {
            // Only the class whose item matches the design's FCK gets the price.
            if (SameText(design.concrete, kStudyConcretes[k].item)) {
                texts[kStudyConcretePrices[k]] = PlainNumberText(*price);
            }
        }
    }
    const auto steel = NumberOf(design.steelPrice);
    for (std::size_t k = 0; steel && k < kStudyDiameters.size(); ++k) {
        if (SameText(design.diameter, kStudyDiameters[k].item)) {
            // PREACO is divided by the kg/m of the matching diameter to give R$/kg: 0,77 for Ø 5,0
            // gives 0,77 ÷ 0,154 = 5, typed as "5".
            texts[StudyBox::PriceSteel] = CentText(*steel / MassPerMetre(k));
        }
    }
}

}  // namespace calc
