// The memorial's annex on the alternatives study: there while the windows
// hold every text of the row applied, gone after any change of them.
#include "calc/report_annex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/quantities.h"
#include "calc/report_rows.h"
#include "calc/study/study_text.h"
#include "calc/study/study_texts.h"

namespace {

using calc::StudyBox;
using calc_test::Criteria;
using calc_test::FakeWindows;
using calc_test::kAxle;
using calc_test::Texts;

const calc::StudyLoadTexts kLoad{kAxle, "6", "4"};

// The row typed into the windows and their buttons pressed, as APLICAR does.
void Apply(FakeWindows& w, const calc::StudyRow& row, const calc::StudyCriteria& criteria) {
    const calc::StudyApplyTexts apply = calc::ApplyTexts(row, criteria);
    w.Set("form1.NPX", apply.platesX);
    w.Set("form1.NPY", apply.platesY);
    w.Set("form1.L", apply.length);
    w.Set("form1.B", apply.width);
    w.Set("form1.FCK", apply.concrete);
    w.Set("form1.SUBASE", apply.subBase);
    w.Set("form1.TIPOCAREGA", kLoad.loadType);
    w.Set("form1.CARGA", kLoad.load);
    w.Set("form1.TX", kLoad.soil);
    calc::DimensionSlab(w);
    w.Set("form2.HADOT", apply.thickness);
    w.Set("form2.DIAMETRO", apply.diameter);
    calc::CalculateMesh(w);
    w.Set("form2.DISTADOT", apply.spacing);
    calc::ComputeQuantities(w);
    w.Set("form3.PRECON", apply.concretePrice);
    w.Set("form3.PREACO", apply.steelPrice);
    calc::TotalBudget(w);
}

calc::StudyResult Study(const calc::StudyCriteria& criteria) {
    const std::atomic<bool> cancel{false};
    return calc::RunStudy(criteria, cancel);
}

std::map<std::string, std::string> Named(const calc::StudyRow& row,
                                         const calc::StudyCriteria& criteria) {
    return calc::AppliedRowTexts(calc::ApplyTexts(row, criteria));
}

// Over a few floors, the cheapest applied and rows further down, one of
// them beyond the ten the annex lists.
TEST(StudyAnnex, StatesTheStudyAndMarksTheRowTheWindowsHold) {
    const struct {
        const char *x, *y;
        std::size_t row;
    } cases[] = {{"13", "7,3", 0}, {"20", "15", 2}, {"24", "6", 12}, {"60", "30", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " × " + c.y);
        const calc::StudyTexts texts = Texts(c.x, c.y);
        const calc::StudyCriteria criteria = Criteria(texts, kLoad);
        const calc::StudyResult study = Study(criteria);
        ASSERT_GT(study.rows.size(), c.row);
        const calc::StudyRow& adopted = study.rows[c.row];
        FakeWindows w;
        Apply(w, adopted, criteria);

        const auto annex = calc::BuildStudyAnnex(w, texts, Named(adopted, criteria));
        ASSERT_TRUE(annex);
        EXPECT_EQ(annex->title, "Anexo — Estudo de alternativas");
        EXPECT_EQ(annex->counts, calc::StudySummary(study.counts));
        EXPECT_EQ(annex->criteria.front().value, std::string(c.x) + " × " + c.y + " m");
        EXPECT_EQ(annex->criteria.at(8).label, "Concreto 20 MPa (R$/m³)");
        EXPECT_EQ(annex->criteria.at(8).value, "R$ 450,00");
        EXPECT_EQ(annex->criteria.at(10).value, "R$ 7,80/kg");

        // The ten cheapest in order, and the adopted one after them when
        // it is not among them.
        const std::size_t listed = std::min<std::size_t>(study.rows.size(), 10);
        const std::size_t expected = listed + (c.row >= 10 ? 1 : 0);
        for (const calc::StudyAnnexTable* table : {&annex->alternatives, &annex->costs}) {
            ASSERT_EQ(table->rows.size(), expected);
            EXPECT_EQ(table->marked, std::min(c.row, listed));
            EXPECT_EQ(table->titles.size(), table->rows.front().size());
            for (std::size_t i = 0; i < expected; ++i) {
                const std::size_t rank = i < listed ? i : c.row;
                // The mark kept to its rank by a no-break space.
                EXPECT_EQ(table->rows[i][0],
                          std::to_string(rank + 1) + (rank == c.row ? "\u00a0*" : ""));
            }
        }
        // The study window's cells, with units as the memorial writes them.
        std::vector<std::string> cells = calc::StudyRowCells(adopted);
        for (std::string& cell : cells) cell = calc::report_rows::UnitsWritten(cell);
        const std::vector<std::string>& marked =
            annex->alternatives.rows[annex->alternatives.marked];
        using calc::StudyColumn;
        const auto cell = [&cells](StudyColumn column) {
            return cells[static_cast<std::size_t>(column)];
        };
        EXPECT_EQ(marked, (std::vector<std::string>{
                              marked.front(), cell(StudyColumn::Division), cell(StudyColumn::Sides),
                              cell(StudyColumn::Concrete), cell(StudyColumn::SubBase),
                              cell(StudyColumn::Thickness), cell(StudyColumn::Diameter),
                              cell(StudyColumn::Spacing), cell(StudyColumn::PerSquareMetre),
                              cell(StudyColumn::Total)}));
        EXPECT_EQ(annex->costs.rows[annex->costs.marked].back(),
                  cells[static_cast<std::size_t>(calc::StudyColumn::SubBaseCost)]);
        EXPECT_EQ(annex->alternatives.rows.front()[1], calc::DivisionText(study.rows.front()));
        EXPECT_NE(annex->notes.front().find(
                      "Alternativa adotada neste projeto: " + calc::DivisionText(adopted) +
                      " placas de " + adopted.length + " × " + adopted.width),
                  std::string::npos)
            << annex->notes.front();
        EXPECT_EQ(annex->notes.front().find("dez") != std::string::npos, c.row >= 10);
        // Its rank whole, and by how much it costs more than the first.
        const calc::StudyGap gap = calc::GapToCheapest(adopted, study.rows.front());
        const std::string behind =
            c.row == 0 ? "É a mais econômica do estudo."
            : gap.cents > 0
                ? " " + calc::RankText(c.row) + " mais econômica: " + calc::MoneyText(gap.money) +
                      " (" + calc::PercentText(gap.percent) + " %) acima da 1ª"
                : " " + calc::RankText(c.row) + " mais econômica: custa por m² o mesmo que a 1ª";
        EXPECT_NE(annex->notes.front().find(behind), std::string::npos) << annex->notes.front();
        // The applied row is the adopted one on the chart, no design apart.
        EXPECT_EQ(annex->chart.adopted, std::optional<std::size_t>(c.row));
        EXPECT_FALSE(annex->chart.current.has_value());
        EXPECT_EQ(annex->chart.divisions.size(), study.rows.size());
    }
}

// Any text the applied row states changed on the windows, the study's
// inputs no longer giving it, or no longer read: no annex.
TEST(StudyAnnex, AbsentOnceTheDesignNoLongerIsTheRowApplied) {
    const calc::StudyTexts texts = Texts("20", "15");
    const calc::StudyCriteria criteria = Criteria(texts, kLoad);
    const calc::StudyResult study = Study(criteria);
    ASSERT_GE(study.rows.size(), 2u);
    const calc::StudyRow& adopted = study.rows[1];
    const auto named = Named(adopted, criteria);

    struct Case {
        const char* what;
        const char* field;  // changed on the windows, or null
        std::string text;
        calc::StudyTexts study;
        std::map<std::string, std::string> applied;
        // The first field the memorial's message names, "" when none.
        const char* named;
    };
    const auto with = [&texts](StudyBox box, const char* text) {
        calc::StudyTexts changed = texts;
        changed[box] = text;
        return changed;
    };
    auto otherRow = named;
    otherRow["NPX"] = std::to_string(study.rows[0].platesX);
    otherRow["NPY"] = std::to_string(study.rows[0].platesY);
    ASSERT_NE(otherRow, named);
    const char* firstOther = otherRow["NPX"] != named.at("NPX") ? "NPX" : "NPY";
    const Case cases[] = {
        {"a side", "form1.L", adopted.length + "1", texts, named, "L"},
        {"the class", "form1.FCK", adopted.concrete == 0 ? "25Mpa" : "20Mpa", texts, named, "FCK"},
        {"the thickness", "form2.HADOT", adopted.thickness + "0", texts, named, "HADOT"},
        {"the spacing", "form2.DISTADOT", "5", texts, named, "DISTADOT"},
        {"the diameter", "form2.DIAMETRO", adopted.diameter == 5 ? "4,2" : "8,0", texts, named,
         "DIAMETRO"},
        {"the concrete's price", "form3.PRECON", "451", texts, named, "PRECON"},
        {"the steel's price", "form3.PREACO", "1", texts, named, "PREACO"},
        // The study is run again on the load and soil the windows hold now:
        // which it was run on before is not kept.
        {"the load, dimensioned again", "form1.CARGA", "7", texts, named, ""},
        {"the soil, dimensioned again", "form1.TX", "2", texts, named, ""},
        {"its class's price changed in the study since", nullptr, "",
         with(calc::kStudyConcretePrices[adopted.concrete], "460"), named, "PRECON"},
        {"a floor the study no longer reads", nullptr, "", with(StudyBox::LengthX, "vinte"), named,
         ""},
        {"its division untried now", nullptr, "", with(StudyBox::MaxSide, "2,5"), named, ""},
        {"a row the windows do not hold", nullptr, "", texts, otherRow, firstOther},
    };
    {
        FakeWindows w;
        Apply(w, adopted, criteria);
        ASSERT_TRUE(calc::BuildStudyAnnex(w, texts, named));
        EXPECT_FALSE(calc::FirstChangeSinceApplied(w, texts, named));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindows w;
        Apply(w, adopted, criteria);
        if (c.field) {
            w.Set(c.field, c.text);
            // A load changed is dimensioned again, as the stale check demands.
            if (std::string(c.field).starts_with("form1.")) calc::DimensionSlab(w);
        }
        EXPECT_FALSE(calc::BuildStudyAnnex(w, c.study, c.applied));
        const auto change = calc::FirstChangeSinceApplied(w, c.study, c.applied);
        ASSERT_EQ(change.has_value(), *c.named != '\0');
        if (!change) continue;
        EXPECT_EQ(change->field.name, c.named);
        EXPECT_EQ(change->now, w.ReadText(change->field));
        EXPECT_NE(change->now, change->applied);
        if (c.field && std::string(c.field).ends_with(std::string(".") + c.named)) {
            EXPECT_EQ(change->now, c.text);
        }
    }
}

// Over a sweep of floors and every row of each, the adopted row's costs
// from the memorial's budget to the study's total add up to the cent, the
// budget's lines being what the budget window shows for the row.
TEST(StudyAnnex, ReconcilesTheBudgetWithTheStudysTotalToTheCent) {
    const auto cents = [](const std::string& money) {
        EXPECT_TRUE(money.starts_with("R$ ")) << money;
        return std::llround(calc::TextToNumber(money.substr(3)) * 100);
    };
    const struct {
        const char *x, *y;
        calc_test::BoxTexts boxes;
    } floors[] = {
        {"13", "7,3", {}},
        {"37,4", "18,35", {{StudyBox::PriceSteel, "7,987"}, {StudyBox::PriceJoint, "13,33"}}},
        {"24", "6", {{StudyBox::PriceSub, "0"}, {StudyBox::D80, "0"}}},
        {"19,7", "11,3", {{StudyBox::Price20, "333,33"}, {StudyBox::Price25, "0"}}},
    };
    bool rounded = false;
    for (const auto& floor : floors) {
        SCOPED_TRACE(std::string(floor.x) + " × " + floor.y);
        const calc::StudyCriteria criteria = Criteria(Texts(floor.x, floor.y, floor.boxes), kLoad);
        const calc::StudyResult study = Study(criteria);
        ASSERT_FALSE(study.rows.empty());
        for (const calc::StudyRow& row : study.rows) {
            SCOPED_TRACE(calc::DivisionText(row));
            FakeWindows w;
            Apply(w, row, criteria);
            const auto annex = calc::StudyAnnexOf(w, criteria, study, Named(row, criteria));
            ASSERT_TRUE(annex);
            const std::vector<calc::ReportRow>& lines = annex->reconciliation;
            std::vector<std::string> labels;
            for (const calc::ReportRow& line : lines) labels.push_back(line.label);
            const auto at = [&](const std::string& label) -> const calc::ReportRow& {
                const auto found = std::ranges::find(labels, label);
                EXPECT_NE(found, labels.end()) << label;
                return lines.at(static_cast<std::size_t>(std::min(
                    found - labels.begin(), static_cast<std::ptrdiff_t>(lines.size() - 1))));
            };

            // The steel price both ways, as typed into PREACO.
            const calc::ReportRow& steelPrice = at(
                "Preço do aço, Ø " + std::string(calc::kStudyDiameters[row.diameter].item) + " mm");
            EXPECT_EQ(
                steelPrice.value,
                "R$ " + calc::GroupedPlainText(calc::TextToNumber(w.Text("form3.PREACO"))) + "/m");
            EXPECT_NE(
                steelPrice.formula.find(
                    "/kg × " + calc::PlainNumberText(calc::MassPerMetre(row.diameter)) + " kg/m"),
                std::string::npos)
                << steelPrice.formula;

            // The memorial's budget: its two subtotals and ORCTOT as the window shows it.
            const std::string concrete =
                calc::MoneyText(calc::TextToNumber(w.Text("form3.PRECON")) *
                                calc::TextToNumber(w.Text("form3.conorc")));
            const std::string steel = calc::MoneyText(calc::TextToNumber(w.Text("form3.PREACO")) *
                                                      calc::TextToNumber(w.Text("form3.orcaco")));
            EXPECT_EQ(at("Concreto (Orçamento do memorial)").value, concrete);
            EXPECT_EQ(at("Aço (Orçamento do memorial)").value, steel);
            const std::string budget =
                at("Total do orçamento, ORCTOT (Orçamento do memorial)").value;
            EXPECT_EQ(budget, w.Text("form3.ORCTOT"));
            EXPECT_EQ(at("Total do estudo").value, calc::MoneyText(row.cost.total));
            EXPECT_EQ(at("Total do estudo").value,
                      "R$ " + calc::StudyRowCells(
                                  row)[static_cast<std::size_t>(calc::StudyColumn::Total)]);

            // Every subtotal is the sum of the lines above it, to the cent.
            std::int64_t sum = 0;
            for (const calc::ReportRow& line : lines) {
                if (line.label.starts_with("Preço")) continue;
                if (line.label.starts_with("Total")) {
                    EXPECT_EQ(sum, cents(line.value)) << line.label;
                    sum = cents(line.value);
                } else {
                    sum += cents(line.value);
                }
                rounded = rounded || line.label == "Arredondamento";
            }
            EXPECT_EQ(lines.back().label, "Total do estudo");
        }
    }
    // The sweep reaches a total whose printed parts are a cent off.
    EXPECT_TRUE(rounded);
}

}  // namespace
