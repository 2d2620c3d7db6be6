// The memorial's annex on the alternatives study: there while the windows
// hold every text of the row applied, gone after any change of them.
#include "calc/report_annex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/quantities.h"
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
    } cases[] = {{"13", "7,3", 0}, {"20", "15", 2}, {"24", "6", 12}};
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
        EXPECT_EQ(annex->criteria.at(8).label, "Concreto 20Mpa (R$/m³)");
        EXPECT_EQ(annex->criteria.at(8).value, "R$ 450,00");
        EXPECT_EQ(annex->criteria.at(10).value, "R$ 7,80");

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
                EXPECT_EQ(table->rows[i][0],
                          std::to_string(rank + 1) + (rank == c.row ? " *" : ""));
            }
        }
        const std::vector<std::string> cells = calc::StudyRowCells(adopted);
        const std::vector<std::string>& marked =
            annex->alternatives.rows[annex->alternatives.marked];
        EXPECT_EQ(std::vector<std::string>(marked.begin() + 1, marked.begin() + 8),
                  std::vector<std::string>(cells.begin(), cells.begin() + 7));
        EXPECT_EQ(marked.back(), cells.back());
        EXPECT_EQ(annex->costs.rows[annex->costs.marked].back(),
                  cells[static_cast<std::size_t>(calc::StudyColumn::SubBaseCost)]);
        EXPECT_EQ(annex->alternatives.rows.front()[1], calc::DivisionText(study.rows.front()));
        EXPECT_NE(annex->notes.front().find(
                      "Alternativa adotada neste projeto: " + calc::DivisionText(adopted) +
                      " placas de " + adopted.length + " × " + adopted.width),
                  std::string::npos)
            << annex->notes.front();
        EXPECT_EQ(annex->notes.front().find("dez") != std::string::npos, c.row >= 10);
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
    };
    const auto with = [&texts](StudyBox box, const char* text) {
        calc::StudyTexts changed = texts;
        changed[box] = text;
        return changed;
    };
    auto otherRow = named;
    otherRow["NPX"] = std::to_string(study.rows[0].platesX);
    otherRow["NPY"] = std::to_string(study.rows[0].platesY);
    const Case cases[] = {
        {"a side", "form1.L", adopted.length + "1", texts, named},
        {"the class", "form1.FCK", adopted.concrete == 0 ? "25Mpa" : "20Mpa", texts, named},
        {"the thickness", "form2.HADOT", adopted.thickness + "0", texts, named},
        {"the spacing", "form2.DISTADOT", "5", texts, named},
        {"the diameter", "form2.DIAMETRO", adopted.diameter == 5 ? "4,2" : "8,0", texts, named},
        {"the concrete's price", "form3.PRECON", "451", texts, named},
        {"the steel's price", "form3.PREACO", "1", texts, named},
        {"the load, dimensioned again", "form1.CARGA", "7", texts, named},
        {"the soil, dimensioned again", "form1.TX", "2", texts, named},
        {"a price changed in the study since", nullptr, "", with(StudyBox::Price20, "460"), named},
        {"a floor the study no longer reads", nullptr, "", with(StudyBox::LengthX, "vinte"), named},
        {"its division untried now", nullptr, "", with(StudyBox::MaxSide, "2,5"), named},
        {"a row the windows do not hold", nullptr, "", texts, otherRow},
    };
    {
        FakeWindows w;
        Apply(w, adopted, criteria);
        ASSERT_TRUE(calc::BuildStudyAnnex(w, texts, named));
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
    }
}

}  // namespace
