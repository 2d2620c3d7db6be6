/*
 * Tests calc::RunStudy against a brute force that types each alternative into a FakeWindows and
 * presses DimensionSlab, CalculateMesh, ComputeQuantities and TotalBudget. Brute keeps the
 * cheapest alternative of each nx × ny division by a tuple key, sorts the divisions by that key,
 * and tallies the tried, passed and rejected counts per StudyRejection. The study, and
 * RunStudyOneByOne, must match those counts and rows exactly. Other tests replay each row on the
 * windows, recompute printed costs, pin the ranking rule of CheaperRow, and check cancellation and
 * progress reports.
 */
#include "calc/study/study.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/quantities.h"
#include "calc/study/study_inputs.h"
#include "calc/study/study_text.h"
#include "calc/study/study_texts.h"

namespace {

using calc::StudyBox;
using calc::StudyRejection;
using calc_test::BoxTexts;
using calc_test::Criteria;
using calc_test::FakeWindows;
using calc_test::Texts;

using calc_test::kAxle;
using calc_test::kDistributed;

// Runs the study with a cancel flag that is never set and without a progress callback.
calc::StudyResult Study(const calc::StudyCriteria& criteria) {
    const std::atomic<bool> cancel{false};
    return calc::RunStudy(criteria, cancel);
}

// ---------------------------------------------------------------------------
// The brute force: every alternative typed into the recording fake and taken
// through DIMENSIONAR, CALCULAR MALHA, ORÇAMENTO and TOTALIZAR ORÇAMENTO on
// its own, enumerated and costed here from the rules as a user states them.

using Key =
    std::tuple<std::int64_t, int, double, double, int, std::size_t, std::size_t, std::size_t>;

// Counts and ranked rows in the same shape as calc::StudyResult, so the two compare field by
// field.
struct BruteForce {
    calc::StudyCounts counts;
    std::vector<calc::StudyRow> rows;
};

// Holds a reference to the criteria, which must outlive it. One FakeWindows is reused for every
// alternative, and each alternative is retyped from scratch.
class Brute {
  public:
    explicit Brute(const calc::StudyCriteria& c) : c_(c) {}

    // counts_ points into the local result while Run lasts, so Unit, Alone and Reject tally into
    // it directly.
    BruteForce Run() {
        BruteForce result;
        counts_ = &result.counts;
        std::vector<std::pair<Key, calc::StudyRow>> cheapest;
        // Plate counts run from 1 to 99 each way; a division whose side texts fall outside
        // [minSide, maxSide] is skipped and not counted as tried.
        for (int nx = 1; nx <= 99; ++nx) {
            for (int ny = 1; ny <= 99; ++ny) {
                const std::string length = calc_test::SideByHand(c_.lengthX, nx);
                const std::string width = calc_test::SideByHand(c_.widthY, ny);
                if (!Within(length) || !Within(width)) continue;
                // best_ holds one division's cheapest row across all its concretes and sub-bases,
                // so it starts empty for each division.
                best_.reset();
                for (std::size_t concrete : c_.concretes) {
                    for (std::size_t subBase : c_.subBases) {
                        Unit(nx, ny, length, width, concrete, subBase);
                    }
                }
                if (best_) cheapest.push_back(std::move(*best_));
            }
        }
        std::ranges::stable_sort(cheapest, [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& entry : cheapest) result.rows.push_back(std::move(entry.second));
        return result;
    }

  private:
    // The side is judged by the number its text reads back as, so the rounding of the text, not
    // the exact quotient, decides.
    bool Within(const std::string& side) const {
        const double value = calc::TextToNumber(side);
        return value >= c_.minSide && value <= c_.maxSide;
    }

    // count lets one dimensioning stop charge every thickness and diameter it would have tried.
    void Reject(StudyRejection rejection, std::uint64_t count = 1) {
        counts_->tried += count;
        counts_->rejected[static_cast<std::size_t>(rejection)] += count;
    }

    // DIMENSIONAR on a freshly typed main window: nothing when the mesh window opens.
    std::optional<StudyRejection> Dimension(int nx, int ny, const std::string& length,
                                            const std::string& width, std::size_t concrete,
                                            std::size_t subBase) {
        w_.Set("form1.NPX", std::to_string(nx));
        w_.Set("form1.NPY", std::to_string(ny));
        w_.Set("form1.L", length);
        w_.Set("form1.B", width);
        w_.Set("form1.FCK", std::string(calc::kStudyConcretes[concrete].item));
        w_.Set("form1.SUBASE", std::string(calc::kStudySubBases[subBase].item));
        w_.Set("form1.TIPOCAREGA", c_.load.loadType);
        w_.Set("form1.CARGA", c_.load.load);
        w_.Set("form1.TX", c_.load.soil);
        // Clearing the message, like ClearCalls below, makes sure what is read afterwards comes
        // from this press only.
        w_.Set("form1.MENSAGEM", "");
        w_.ClearCalls();
        calc::DimensionSlab(w_);
        // Dimensioning passed exactly when the mesh window was opened; otherwise the message text
        // decides the rejection.
        if (w_.Called("open form2")) return std::nullopt;
        const std::string message = w_.Text("form1.MENSAGEM");
        if (message == "CARGA DAS PLACAS EXAGERADAS! DIMINUA AS CARGAS") {
            return StudyRejection::Load;
        }
        if (message == "DIMENSOES DAS PLACAS EXAGERADAS! DIMINUA AS DIMENSÕES") {
            return StudyRejection::PlateSize;
        }
        if (message == "SOLO NAO RESISTE, REVER CAREGAMENTO OU SOLO") return StudyRejection::Soil;
        // Any other message, or none, counts as a generic failure.
        return StudyRejection::Failure;
    }

    void Unit(int nx, int ny, const std::string& length, const std::string& width,
              std::size_t concrete, std::size_t subBase) {
        // The count of alternatives a stopped dimensioning stands for: for example, a margin of 5
        // and 6 diameters charge 6 × 6 = 36.
        const std::uint64_t nominal =
            static_cast<std::uint64_t>(c_.thicknessMargin + 1) * c_.diameters.size();
        std::optional<StudyRejection> stop;
        try {
            stop = Dimension(nx, ny, length, width, concrete, subBase);
        } catch (const calc::Failure&) {
            stop = StudyRejection::Failure;
        }
        if (stop) return Reject(*stop, nominal);
        const double calculated = calc::TextToNumber(w_.Text("form2.HCALC"));
        // Thicknesses run from the calculated one rounded up to that plus the margin; for example,
        // 13,2 with a margin of 5 gives 14 to 19.
        const int first = static_cast<int>(std::ceil(calculated));
        for (int t = first; t <= first + c_.thicknessMargin; ++t) {
            // Thicknesses above three times the calculated one are skipped without being counted
            // as tried or rejected.
            if (t > 3 * calculated) continue;
            for (std::size_t diameter : c_.diameters) {
                try {
                    Alone(nx, ny, length, width, concrete, subBase, t, diameter);
                } catch (const calc::Failure&) {
                    Reject(StudyRejection::Failure);
                }
            }
        }
    }

    void Alone(int nx, int ny, const std::string& length, const std::string& width,
               std::size_t concrete, std::size_t subBase, int thickness, std::size_t diameter) {
        // Each alternative is dimensioned again on freshly typed texts, so it runs through the
        // chain on its own; a result that differs from the one Unit got fails the test.
        if (auto stop = Dimension(nx, ny, length, width, concrete, subBase)) {
            ADD_FAILURE() << "the same texts dimensioned twice differ";
            return Reject(*stop);
        }
        w_.Set("form2.HADOT", std::to_string(thickness));
        w_.Set("form2.DIAMETRO", std::string(calc::kStudyDiameters[diameter].item));
        calc::CalculateMesh(w_);
        const std::string calculated = w_.Text("form2.DISTANCIA");
        // The calculated spacing in hundredths, cut down to a multiple of the step: 13,62 gives
        // 1362, and with a step of 50 that becomes 1362 − 12 = 1350, so "13,5".
        const std::int64_t shown = std::llround(calc::TextToNumber(calculated) * 100);
        const std::int64_t adopted = shown - shown % c_.spacingStep;
        const std::string spacing = calc::PlainNumberText(static_cast<double>(adopted) / 100);
        const double spacingValue = calc::TextToNumber(spacing);
        // A spacing truncated to 0 (calculated below one step), or one under the minimum, is
        // rejected before the budget runs.
        if (adopted <= 0 || spacingValue < c_.minSpacing) return Reject(StudyRejection::Spacing);

        w_.Set("form2.DISTADOT", spacing);
        calc::ComputeQuantities(w_);
        // Prices go through their texts and are read back in the cost formulas, so each cost uses
        // the same figure the windows used.
        const std::string concretePrice = calc::PlainNumberText(c_.concretePrice[concrete]);
        const std::string steelPrice =
            calc::PlainNumberText(c_.steelPrice * calc::MassPerMetre(diameter));
        w_.Set("form3.PRECON", concretePrice);
        w_.Set("form3.PREACO", steelPrice);
        calc::TotalBudget(w_);

        // The memorial's checks hold for every alternative the study passes.
        EXPECT_GE(thickness, calc::TextToNumber(w_.Text("form2.HCALC")));
        EXPECT_LE(spacingValue, calc::TextToNumber(calculated));

        const double nxv = nx, nyv = ny;
        const double l = calc::TextToNumber(length), b = calc::TextToNumber(width);
        calc::StudyRow row;
        row.platesX = nx;
        row.platesY = ny;
        row.length = length;
        row.width = width;
        row.concrete = concrete;
        row.subBase = subBase;
        row.diameter = diameter;
        row.calculatedThickness = w_.Text("form2.HCALC");
        row.thickness = std::to_string(thickness);
        row.calculatedSpacing = calculated;
        row.spacing = spacing;
        row.concreteVolume = w_.Text("form3.conorc");
        row.steelLength = w_.Text("form3.orcaco");
        row.area = nxv * l * nyv * b;
        // Joints lie between plates: for example, 2 × 3 plates of 5 × 4 m give 1·3·4 + 2·2·5 = 32
        // m.
        row.jointLength = (nxv - 1) * nyv * b + (nyv - 1) * nxv * l;
        row.cost.concrete =
            calc::TextToNumber(concretePrice) * calc::TextToNumber(row.concreteVolume);
        row.cost.steel = calc::TextToNumber(steelPrice) * calc::TextToNumber(row.steelLength);
        row.cost.joints = row.jointLength * c_.jointPrice;
        // The sub-base volume in m³ is area × depth in cm / 100, priced per m³.
        row.cost.subBase = row.area * calc::SubBaseNumber(calc::kStudySubBases[subBase].item) /
                           100 * c_.subBasePrice;
        row.cost.total = row.cost.concrete + row.cost.steel + row.cost.joints + row.cost.subBase;
        // The windows' total covers concrete and steel only; joints and sub-base are costed by the
        // study alone.
        EXPECT_EQ(w_.Text("form3.ORCTOT"), calc::MoneyText(row.cost.concrete + row.cost.steel));

        ++counts_->tried;
        ++counts_->passed;
        // Per m² of the floor covered, to R$ 0,0001/m².
        const Key key{std::llround(row.cost.total / row.area * 10000),
                      nx * ny,
                      thickness,
                      -spacingValue,
                      nx,
                      concrete,
                      subBase,
                      diameter};
        // A smaller key wins, comparing in turn the cost per m², plate count, thickness, spacing
        // negated so that wider comes first, nx, then the concrete, sub-base and diameter indices.
        // An equal key keeps the row found first.
        if (!best_ || key < best_->first) best_.emplace(key, std::move(row));
    }

    const calc::StudyCriteria& c_;
    FakeWindows w_;
    calc::StudyCounts* counts_ = nullptr;
    std::optional<std::pair<Key, calc::StudyRow>> best_;
};

// A floor, a load and the boxes changed from their defaults; the texts of every other box are left
// as they are.
struct SweepCase {
    const char* name;
    const char* lengthX;
    const char* widthY;
    calc::StudyLoadTexts load;
    BoxTexts boxes;
};

// Floors and option sets that reach every rejection (plates longer than
// the default largest side for the plate limit), the double mesh, the tie
// order (only the sub-base priced: every alternative costs the same per
// m²), divisions whose totals rank otherwise than their costs per m², and
// the steps, margins and minimum spacings the study takes.
const SweepCase kSweep[] = {
    {"axle, every option, long plates",
     "13",
     "7,3",
     {kAxle, "6", "4"},
     {{StudyBox::MaxSide, "12"}}},
    {"distributed, double mesh",
     "14,3",
     "6,1",
     {kDistributed, "1,5", "1,8"},
     {{StudyBox::MaxSide, "12"},
      {StudyBox::Fck20, "0"},
      {StudyBox::D45, "0"},
      {StudyBox::D56, "0"},
      {StudyBox::Step, "0,25"},
      {StudyBox::MinSpacing, "7"}}},
    {"heavy axle, wide step",
     "11",
     "9",
     {kAxle, "12", "7"},
     {{StudyBox::MinSide, "1,5"},
      {StudyBox::MaxSide, "6"},
      {StudyBox::Margin, "2"},
      {StudyBox::Step, "2"},
      {StudyBox::MinSpacing, "12"}}},
    {"only the sub-base priced",
     "24",
     "6",
     {kAxle, "6", "4"},
     {{StudyBox::Price20, "0"},
      {StudyBox::Price25, "0"},
      {StudyBox::PriceSteel, "0"},
      {StudyBox::PriceJoint, "0"},
      {StudyBox::Sub100, "0"},
      {StudyBox::D60, "0"}}},
    {"over the load limit", "8", "6", {kAxle, "15", "9"}, {}},
    {"soil too weak", "8", "6", {kAxle, "6", "2"}, {}},
    {"load of 0: division by zero", "8", "6", {kAxle, "0", "4"}, {}},
    {"too thick to limit a plate", "8", "6", {kAxle, "6", "-600"}, {{StudyBox::D80, "0"}}},
};

TEST(StudyTest, EachDivisionsCheapestIsTheBruteForceOfTheWindowsChain) {
    std::map<StudyRejection, bool> reached;
    bool tied = false;
    bool dearerTotalFirst = false;  // per m² and total disagree somewhere
    for (const SweepCase& c : kSweep) {
        SCOPED_TRACE(c.name);
        const calc::StudyCriteria criteria = Criteria(Texts(c.lengthX, c.widthY, c.boxes), c.load);
        const calc::StudyResult study = Study(criteria);
        // Brute runs after the study on the same criteria, with no shared state.
        const BruteForce brute = Brute(criteria).Run();

        EXPECT_FALSE(study.cancelled);
        // Counts and rows must match exactly, including each rejection reason and the text of
        // every field.
        EXPECT_EQ(study.counts, brute.counts);
        EXPECT_EQ(study.rows, brute.rows);
        EXPECT_GT(study.counts.tried, 0u);

        const std::atomic<bool> cancel{false};
        // The one-at-a-time variant must give the same result as RunStudy.
        const calc::StudyResult alone = calc::RunStudyOneByOne(criteria, cancel);
        EXPECT_EQ(alone.counts, study.counts);
        EXPECT_EQ(alone.rows, study.rows);

        for (std::size_t k = 0; k < calc::kStudyRejectionCount; ++k) {
            if (study.counts.rejected[k] > 0) reached[static_cast<StudyRejection>(k)] = true;
        }
        const auto perSquareMetre = [](const calc::StudyRow& row) {
            return std::llround(row.cost.total / row.area * 10000);
        };
        for (std::size_t k = 1; k < study.rows.size(); ++k) {
            const calc::StudyRow& before = study.rows[k - 1];
            const calc::StudyRow& after = study.rows[k];
            EXPECT_LE(perSquareMetre(before), perSquareMetre(after));
            // These flags record that the sweep produced an exact tie in the per-m² ranking, and a
            // row with a higher total ranked before one with a lower total.
            tied = tied || perSquareMetre(before) == perSquareMetre(after);
            dearerTotalFirst = dearerTotalFirst || before.cost.total > after.cost.total;
        }
    }
    // The sweep reaches what it is meant to.
    EXPECT_EQ(reached.size(), calc::kStudyRejectionCount);
    EXPECT_TRUE(tied);
    EXPECT_TRUE(dearerTotalFirst);
}

// ---------------------------------------------------------------------------

TEST(StudyTest, RowsAreWhatTheWindowsShowOnceApplied) {
    const calc::StudyCriteria criteria = Criteria(Texts("13", "7,3"), {kAxle, "6", "4"});
    const calc::StudyResult study = Study(criteria);
    ASSERT_FALSE(study.rows.empty());
    for (const calc::StudyRow& row : study.rows) {
        SCOPED_TRACE(calc::DivisionText(row));
        // ApplyTexts gives the texts a user would type into the windows for this row, prices
        // included.
        const calc::StudyApplyTexts apply = calc::ApplyTexts(row, criteria);
        calc_test::FakeWindows w;
        w.Set("form1.NPX", apply.platesX);
        w.Set("form1.NPY", apply.platesY);
        w.Set("form1.L", apply.length);
        w.Set("form1.B", apply.width);
        w.Set("form1.FCK", apply.concrete);
        w.Set("form1.SUBASE", apply.subBase);
        w.Set("form1.TIPOCAREGA", kAxle);
        w.Set("form1.CARGA", "6");
        w.Set("form1.TX", "4");
        calc::DimensionSlab(w);
        // The row's division must dimension without a message, which it did inside the study.
        ASSERT_TRUE(w.Called("open form2"));
        w.Set("form2.HADOT", apply.thickness);
        w.Set("form2.DIAMETRO", apply.diameter);
        calc::CalculateMesh(w);
        w.Set("form2.DISTADOT", apply.spacing);
        calc::ComputeQuantities(w);
        w.Set("form3.PRECON", apply.concretePrice);
        w.Set("form3.PREACO", apply.steelPrice);
        calc::TotalBudget(w);

        EXPECT_EQ(w.Text("form2.HCALC"), row.calculatedThickness);
        EXPECT_EQ(w.Text("form2.HADOT"), row.thickness);
        EXPECT_EQ(w.Text("form2.DISTANCIA"), row.calculatedSpacing);
        EXPECT_EQ(w.Text("form3.conorc"), row.concreteVolume);
        EXPECT_EQ(w.Text("form3.orcaco"), row.steelLength);
        EXPECT_EQ(w.Text("form3.ORCTOT"), calc::MoneyText(row.cost.concrete + row.cost.steel));

        // No rejected alternative: within the sides, the memorial's checks hold.
        for (const std::string& side : {row.length, row.width}) {
            EXPECT_GE(calc::TextToNumber(side), criteria.minSide);
            EXPECT_LE(calc::TextToNumber(side), criteria.maxSide);
        }
        EXPECT_GE(calc::TextToNumber(row.thickness), calc::TextToNumber(row.calculatedThickness));
        EXPECT_LE(calc::TextToNumber(row.spacing), calc::TextToNumber(row.calculatedSpacing));
        EXPECT_GE(calc::TextToNumber(row.spacing), criteria.minSpacing);
        EXPECT_EQ(apply.steelPrice,
                  calc::PlainNumberText(criteria.steelPrice * calc::MassPerMetre(row.diameter)));
        EXPECT_EQ(apply.concretePrice, calc::PlainNumberText(criteria.concretePrice[row.concrete]));
    }
}

TEST(StudyTest, CostsRecomputeFromTheRowsPrintedFigures) {
    const calc::StudyCriteria criteria = Criteria(Texts("37,4", "18,35"), {kAxle, "6", "4"});
    const calc::StudyResult study = Study(criteria);
    ASSERT_FALSE(study.rows.empty());
    for (const calc::StudyRow& row : study.rows) {
        using calc::StudyColumn;
        // The printed cells, indexed by StudyColumn; at() fails the test if a column is missing.
        const std::vector<std::string> cells = calc::StudyRowCells(row);
        auto cell = [&](StudyColumn column) { return cells.at(static_cast<std::size_t>(column)); };
        auto number = [](const std::string& text) { return calc::TextToNumber(text); };
        const double nx = row.platesX, ny = row.platesY;
        const double l = number(row.length), b = number(row.width);
        const calc::StudyApplyTexts apply = calc::ApplyTexts(row, criteria);
        const double depth = calc::SubBaseNumber(calc::kStudySubBases[row.subBase].item);

        const double concrete = number(apply.concretePrice) * number(row.concreteVolume);
        const double steel = number(apply.steelPrice) * number(row.steelLength);
        // The joint cost comes from the row's side texts read back, not from row.jointLength.
        const double joints = ((nx - 1) * ny * b + (ny - 1) * nx * l) * criteria.jointPrice;
        const double subBase = nx * l * ny * b * depth / 100 * criteria.subBasePrice;
        const double total = concrete + steel + joints + subBase;

        // Each cell must be the display text of the cost recomputed from the row's own figures.
        EXPECT_EQ(cell(StudyColumn::ConcreteCost), calc::DisplayText(concrete));
        EXPECT_EQ(cell(StudyColumn::SteelCost), calc::DisplayText(steel));
        EXPECT_EQ(cell(StudyColumn::JointCost), calc::DisplayText(joints));
        EXPECT_EQ(cell(StudyColumn::SubBaseCost), calc::DisplayText(subBase));
        EXPECT_EQ(cell(StudyColumn::Total), calc::DisplayText(total));
        EXPECT_EQ(cell(StudyColumn::PerSquareMetre), calc::DisplayText(total / (nx * l * ny * b)));
    }
    // Cheapest per m² first.
    for (std::size_t k = 1; k < study.rows.size(); ++k) {
        EXPECT_LE(std::llround(study.rows[k - 1].cost.total / study.rows[k - 1].area * 10000),
                  std::llround(study.rows[k].cost.total / study.rows[k].area * 10000));
    }
}

TEST(StudyTest, RankedPerSquareMetreThenFewerPlatesThenThinnerThenWiderSpacingThenSmallerNx) {
    auto row = [](int nx, int ny, const char* h, const char* spacing, double total,
                  double area = 100) {
        calc::StudyRow r;
        r.platesX = nx;
        r.platesY = ny;
        r.thickness = h;
        r.spacing = spacing;
        r.cost.total = total;
        r.area = area;
        return r;
    };
    // R$ 10,00004/m².
    const calc::StudyRow base = row(4, 3, "14", "15", 1000.004);
    // The base costs 1000,004 / 100 = 10,00004 per m², which is 100000 in ten-thousandths. 999,994
    // gives 99999, one less, while 1000,001 gives 100000, equal. 1100 / 110,1 = 9,99 per m² ranks
    // first despite its larger total, and 999 / 99,8 = 10,01 ranks after. Rows tied per m² are
    // then ordered by plate count, thickness, spacing and nx.
    const std::pair<calc::StudyRow, calc::StudyRow> cheaperFirst[] = {
        {row(4, 3, "14", "15", 999.994), base},       // R$ 0,0001/m² less
        {row(5, 3, "14", "15", 1100, 110.1), base},   // dearer in all, cheaper per m²
        {base, row(4, 3, "12", "20", 999, 99.8)},     // cheaper in all, dearer per m²
        {row(3, 3, "18", "5", 1000.001), base},       // fewer plates, equal per m²
        {row(3, 3, "18", "5", 1200.001, 120), base},  // the same on another floor
        {row(4, 3, "13", "5", 1000.001), base},       // thinner
        {row(4, 3, "14", "15,5", 1000.001), base},    // wider spacing
        {row(3, 4, "14", "15", 1000.001), base},      // smaller nx
    };
    for (const auto& [cheaper, dearer] : cheaperFirst) {
        EXPECT_TRUE(calc::CheaperRow(cheaper, dearer));
        EXPECT_FALSE(calc::CheaperRow(dearer, cheaper));
    }
    // Rows equal in everything else rank by concrete, then sub-base, then diameter index, the one
    // with the higher index last.
    calc::StudyRow concrete25 = base, subBase125 = base, diameter80 = base;
    concrete25.concrete = 1;
    subBase125.subBase = 2;
    diameter80.diameter = 5;
    for (const calc::StudyRow* later : {&concrete25, &subBase125, &diameter80}) {
        EXPECT_TRUE(calc::CheaperRow(base, *later));
        EXPECT_FALSE(calc::CheaperRow(*later, base));
    }
}

TEST(StudyTest, CancelStopsTheStudyAndSaysSo) {
    const calc::StudyCriteria criteria = Criteria(Texts("60", "40"), {kAxle, "6", "4"});
    std::atomic<bool> cancel{false};
    int reports = 0;
    // The third progress report sets the flag, so the study must stop after it and make no further
    // report.
    const calc::StudyResult cancelled = calc::RunStudy(criteria, cancel, [&](double) {
        if (++reports == 3) cancel = true;
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(reports, 3);

    cancel = false;
    std::vector<double> fractions;
    const calc::StudyResult whole =
        calc::RunStudy(criteria, cancel, [&](double f) { fractions.push_back(f); });
    EXPECT_FALSE(whole.cancelled);
    // The cancelled run must have tried fewer than a tenth of the whole run's alternatives.
    EXPECT_LT(cancelled.counts.tried, whole.counts.tried / 10);
    ASSERT_FALSE(fractions.empty());
    EXPECT_TRUE(std::ranges::is_sorted(fractions));
    // Progress starts at exactly 0, ends at exactly 1 and never goes back.
    EXPECT_EQ(fractions.front(), 0);
    EXPECT_EQ(fractions.back(), 1);
    // Often enough for a progress bar, not so often that it slows the study.
    EXPECT_GE(fractions.size(), 50u);
    EXPECT_LE(fractions.size(), 110u);
}

// ---------------------------------------------------------------------------

}  // namespace
