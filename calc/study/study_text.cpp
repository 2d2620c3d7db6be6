/*
 * Renders the study's results as the window shows them: one-line descriptions, table cells and the
 * tab-separated copy, the summary of counts, the line about the design on screen, and the chart
 * points. The rows are taken as ranked, cheapest first: StudyCurrentLine treats the front row as
 * the cheapest, and rank is the position found there. Each per-m² figure is the row's total cost
 * divided by its area, and comparisons round it to the cent as shown before working with it.
 */
#include "calc/study/study_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "calc/numbers.h"

namespace calc {

namespace {

std::string Count(std::uint64_t count) { return GroupedCount(count); }

// Money to the cent as shown: a saving worked out from it agrees with the
// totals on the line.
double Shown(double money) { return TextToNumber(DisplayText(money)); }

// Uses the box's caption ("7,5"), not the option's item ("7.5"), so the sub-base shows with a
// decimal comma.
std::string SubBaseText(const StudyRow& row) {
    return std::string(Info(kStudySubBases[row.subBase].box).caption);
}

std::string Described(const StudyRow& row) {
    return DivisionText(row) + " placas de " + row.length + " × " + row.width + " m, " +
           std::string(kStudyConcretes[row.concrete].item) + ", sub-base " + SubBaseText(row) +
           " cm, h " + row.thickness + " cm, Ø " + std::string(kStudyDiameters[row.diameter].item) +
           " mm a " + row.spacing + " cm";
}

double PerSquareMetre(const StudyRow& row) { return row.cost.total / row.area; }

std::string PerSquareMetreText(double value) { return MoneyText(value) + "/m²"; }

// What the design's floor costs and covers, and so per m².
std::string Costed(const StudyRow& row) {
    // The covered floor is plates × typed side, which can differ from COMPX: 3 × 8,57 = 25,71
    // against 25,7.
    return MoneyText(row.cost.total) + " em " + CoveredFloorText(row) + " m, " +
           PerSquareMetreText(PerSquareMetre(row));
}

// A quantity as a window's text holds it, grouped with two decimals.
std::string Quantity(const std::string& text) { return DisplayText(TextToNumber(text)); }

}  // namespace

std::string DivisionText(const StudyRow& row) {
    return std::to_string(row.platesX) + " × " + std::to_string(row.platesY);
}

std::string CoveredFloorText(const StudyRow& row) {
    return DisplayText(Multiply(row.platesX, TextToNumber(row.length))) + " × " +
           DisplayText(Multiply(row.platesY, TextToNumber(row.width)));
}

// Both costs per m² are rounded as shown before they are subtracted. Because the difference is in
// cents, dividing by the dear value in R$ gives a percentage directly: 50,00 against 45,00 gives
// 500 cents and 500 ÷ 50 = 10 %, and over 200 m² the saving is 500 × 200 ÷ 100 = R$ 1000.
StudyGap GapToCheapest(const StudyRow& row, const StudyRow& cheapest) {
    StudyGap gap;
    gap.dear = Shown(PerSquareMetre(row));
    gap.cheap = Shown(PerSquareMetre(cheapest));
    gap.cents = std::llround(gap.dear * 100) - std::llround(gap.cheap * 100);
    gap.money = static_cast<double>(gap.cents) * row.area / 100;
    gap.percent = gap.dear > 0 ? static_cast<double>(gap.cents) / gap.dear : 0;
    return gap;
}

// Rounded to one decimal before formatting.
std::string PercentText(double percent) { return RoundedText(std::round(percent * 10) / 10); }

// Turns a zero-based index into an ordinal: 0 gives "1ª".
std::string RankText(std::size_t index) { return std::to_string(index + 1) + "ª"; }

// Sides, thickness and spacing are compared as texts, so two alternatives match only when these
// texts are identical.
bool SameAlternative(const StudyRow& a, const StudyRow& b) {
    return a.platesX == b.platesX && a.platesY == b.platesY && a.length == b.length &&
           a.width == b.width && a.concrete == b.concrete && a.subBase == b.subBase &&
           a.diameter == b.diameter && a.thickness == b.thickness && a.spacing == b.spacing;
}

// The cells follow the column order of kStudyColumnTitles, which StudyCopyText writes above them
// as the header line.
std::vector<std::string> StudyRowCells(const StudyRow& row) {
    return {DivisionText(row),
            row.length + " × " + row.width,
            CoveredFloorText(row),
            std::string(kStudyConcretes[row.concrete].item),
            SubBaseText(row),
            row.thickness,
            std::string(kStudyDiameters[row.diameter].item),
            row.spacing,
            Quantity(row.concreteVolume),
            Quantity(row.steelLength),
            DisplayText(row.jointLength),
            DisplayText(row.cost.concrete),
            DisplayText(row.cost.steel),
            DisplayText(row.cost.joints),
            DisplayText(row.cost.subBase),
            DisplayText(PerSquareMetre(row)),
            DisplayText(row.cost.total)};
}

std::string StudyCopyText(const std::vector<StudyRow>& rows) {
    std::string text;
    // Cells are separated by tabs, and every line, including the last, ends in a newline.
    const auto line = [&text](const auto& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += '\t';
            text += cells[i];
        }
        text += '\n';
    };
    line(kStudyColumnTitles);
    for (const StudyRow& row : rows) line(StudyRowCells(row));
    return text;
}

std::string StudySummary(const StudyCounts& counts) {
    // In the order of the rejection counts, and joined as "a, b, c, d e e".
    static constexpr std::array<std::string_view, kStudyRejectionCount> kReasons{
        "pelo limite de carga", "pelo limite de dimensões das placas", "pela resistência do solo",
        "por espaçamento menor que o mínimo", "por falha de cálculo"};
    std::string tried = counts.tried == 1
                            ? "foi testada 1 alternativa"
                            : "foram testadas " + Count(counts.tried) + " alternativas";
    // Capitalised only when the count itself opens the sentence; with none passing, "Nenhuma…"
    // comes first.
    if (counts.passed > 0) tried[0] = 'F';  // it begins the paragraph
    std::string text = counts.passed == 0 ? "Nenhuma alternativa atende: " + tried : tried;
    if (counts.passed > 0)
        text += "; " + Count(counts.passed) + (counts.passed == 1 ? " atende" : " atendem");
    text += ". Rejeitadas: ";
    for (std::size_t i = 0; i < kReasons.size(); ++i) {
        text += i == 0 ? "" : i + 1 == kReasons.size() ? " e " : ", ";
        text += Count(counts.rejected[i]) + " " + std::string(kReasons[i]);
    }
    return text + ".";
}

std::string StudyCurrentLine(const std::optional<StudyRow>& current,
                             const std::vector<StudyRow>& rows, bool applied) {
    if (!current) {
        return "Projeto atual: sem custo pelo estudo (dimensione, calcule a malha e o orçamento; "
               "ele também deve atender às verificações do estudo).";
    }
    // The rank is the first row matching the design; rows.end() when the design is not in the
    // table.
    const auto rank = std::ranges::find_if(
        rows, [&](const StudyRow& row) { return SameAlternative(row, *current); });
    std::string text = "Projeto atual: ";
    if (applied) {
        text += rank == rows.end()
                    ? "a alternativa aplicada, "
                    : "a alternativa aplicada, " +
                          RankText(static_cast<std::size_t>(rank - rows.begin())) + " da tabela, ";
    }
    text += Described(*current) + ": " + Costed(*current) + ".";
    if (rows.empty()) return text + " Nenhuma alternativa do estudo atende.";
    const StudyRow& cheapest = rows.front();
    // The design matches the front row, the cheapest one.
    if (rank == rows.begin()) return text + " É a mais econômica do estudo.";
    const StudyGap gap = GapToCheapest(*current, cheapest);
    // The design is not the front row, yet rounded to the cent it costs no more per m².
    if (gap.cents <= 0) {
        return text + " A mais econômica do estudo (" + DivisionText(cheapest) + ", " +
               PerSquareMetreText(gap.cheap) + ") não custa menos por m².";
    }
    return text + " " + PerSquareMetreText(gap.dear) + " contra " + PerSquareMetreText(gap.cheap) +
           " da mais econômica (" + DivisionText(cheapest) + "): " + PercentText(gap.percent) +
           " % a menos, economia de " + MoneyText(gap.money) + " nos " +
           DisplayText(current->area) + " m² do projeto.";
}

// Each point plots the larger plate side against the cost per m², labelled by its division.
ChartInputs StudyChartInputs(const std::vector<StudyRow>& rows,
                             const std::optional<StudyRow>& current) {
    const auto point = [](const StudyRow& row) {
        return ChartPoint{std::max(TextToNumber(row.length), TextToNumber(row.width)),
                          PerSquareMetre(row), DivisionText(row)};
    };
    // The same floor, plates, concrete, sub-base and mesh: the design is that row.
    const auto same = [](const StudyRow& a, const StudyRow& b) {
        return std::tie(a.platesX, a.platesY, a.length, a.width, a.concrete, a.subBase, a.diameter,
                        a.thickness, a.spacing) == std::tie(b.platesX, b.platesY, b.length, b.width,
                                                            b.concrete, b.subBase, b.diameter,
                                                            b.thickness, b.spacing);
    };
    ChartInputs inputs;
    for (const StudyRow& row : rows) {
        // Only the first matching row is marked adopted. When no row matches, the design becomes a
        // separate point.
        if (current && !inputs.adopted && same(row, *current))
            inputs.adopted = inputs.divisions.size();
        inputs.divisions.push_back(point(row));
    }
    if (current && !inputs.adopted) inputs.current = point(*current);
    return inputs;
}

}  // namespace calc
