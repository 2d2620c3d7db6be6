#include "calc/study/study_text.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "calc/numbers.h"

namespace calc {

namespace {

std::string Count(std::uint64_t count) { return GroupedCount(count); }

// Money to the cent as shown: a saving worked out from it agrees with the
// totals on the line.
double Shown(double money) { return TextToNumber(DisplayText(money)); }

// A percentage to one decimal: "20,3".
std::string Percent(double value) { return RoundedText(std::round(value * 10) / 10); }

std::string SubBaseText(const StudyRow& row) {
    return std::string(Info(kStudySubBases[row.subBase].box).caption);
}

std::string Described(const StudyRow& row) {
    return DivisionText(row) + " placas de " + row.length + " × " + row.width + " m, " +
           std::string(kStudyConcretes[row.concrete].item) + ", sub-base " + SubBaseText(row) +
           " cm, h " + row.thickness + " cm, Ø " + std::string(kStudyDiameters[row.diameter].item) +
           " mm a " + row.spacing + " cm";
}

std::string Costed(const StudyRow& row) {
    return MoneyText(row.cost.total) + " (" + MoneyText(row.cost.total / row.area) + "/m²)";
}

}  // namespace

std::string DivisionText(const StudyRow& row) {
    return std::to_string(row.platesX) + " × " + std::to_string(row.platesY);
}

std::vector<std::string> StudyRowCells(const StudyRow& row) {
    return {DivisionText(row),
            row.length + " × " + row.width,
            std::string(kStudyConcretes[row.concrete].item),
            SubBaseText(row),
            row.thickness,
            std::string(kStudyDiameters[row.diameter].item),
            row.spacing,
            row.concreteVolume,
            row.steelLength,
            DisplayText(row.jointLength),
            DisplayText(row.cost.concrete),
            DisplayText(row.cost.steel),
            DisplayText(row.cost.joints),
            DisplayText(row.cost.subBase),
            DisplayText(row.cost.total),
            DisplayText(row.cost.total / row.area)};
}

std::string StudyCopyText(const std::vector<StudyRow>& rows) {
    std::string text;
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
    static constexpr std::array<std::string_view, kStudyRejectionCount> kReasons{
        "pelo limite de carga", "pelo limite de dimensões das placas", "pela resistência do solo",
        "por espaçamento menor que o mínimo", "por falha de cálculo"};
    std::string tried = counts.tried == 1
                            ? "foi testada 1 alternativa"
                            : "foram testadas " + Count(counts.tried) + " alternativas";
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
                             const std::vector<StudyRow>& rows) {
    if (!current) {
        return "Projeto atual: sem custo pelo estudo (dimensione, calcule a malha e o orçamento; "
               "ele também deve atender às verificações do estudo).";
    }
    std::string text = "Projeto atual: " + Described(*current) + ": " + Costed(*current) + ".";
    if (rows.empty()) return text + " Nenhuma alternativa do estudo atende.";
    const StudyRow& cheapest = rows.front();
    const double dear = Shown(current->cost.total);
    const double saving = dear - Shown(cheapest.cost.total);
    if (saving <= 0) {
        return text + " A mais econômica do estudo (" + DivisionText(cheapest) + ", " +
               MoneyText(cheapest.cost.total) + ") não custa menos.";
    }
    return text + " A mais econômica (" + DivisionText(cheapest) + ") custa " +
           MoneyText(cheapest.cost.total) + ": economia de " + MoneyText(saving) + " (" +
           Percent(saving / dear * 100) + " %).";
}

ChartInputs StudyChartInputs(const std::vector<StudyRow>& rows,
                             const std::optional<StudyRow>& current) {
    const auto point = [](const StudyRow& row) {
        return ChartPoint{std::max(TextToNumber(row.length), TextToNumber(row.width)),
                          row.cost.total / row.area, DivisionText(row)};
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
        if (current && !inputs.adopted && same(row, *current))
            inputs.adopted = inputs.divisions.size();
        inputs.divisions.push_back(point(row));
    }
    if (current && !inputs.adopted) inputs.current = point(*current);
    return inputs;
}

}  // namespace calc
