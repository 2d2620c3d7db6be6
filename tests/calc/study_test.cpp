/*
 * Checks the study against a brute force that drives the recording fake windows through
 * dimensioning, mesh, quantities and budget for each alternative on its own, with fresh
 * dimensioning each time. Brute tries every division from 1 to 99 plates each way whose sides fall
 * within the limits. It keeps, for each division, the alternative with the smallest Key and
 * tallies every tried and rejected alternative. Both RunStudy and RunStudyOneByOne must give
 * exactly its counts and rows. The remaining tests cover rows re-applied to the windows, costs
 * recomputed from the printed figures, the tie order, cancel and progress reports, the reading of
 * inputs and their errors, plate-side rounding, prefill from the design, and the costing of the
 * design on screen.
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

#include "calc/alternatives.h"
#include "calc/budget.h"
#include "calc/design_chain.h"
#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/quantities.h"
#include "calc/study/study_inputs.h"

namespace {

using calc::StudyBox;
using calc::StudyRejection;
using calc_test::FakeWindows;

// Load-type texts typed into form1.TIPOCAREGA.
constexpr const char* kAxle = "CONCENTRADA (EIXO)";
constexpr const char* kDistributed = "DISTRIBUIDA (M2)";

using BoxTexts = std::vector<std::pair<StudyBox, const char*>>;

// The study window as a user fills it: the example's prices, then the case's texts.
calc::StudyTexts Texts(const char* lengthX, const char* widthY, const BoxTexts& boxes = {}) {
    calc::StudyTexts texts;
    texts[StudyBox::LengthX] = lengthX;
    texts[StudyBox::WidthY] = widthY;
    texts[StudyBox::Price20] = "450";
    texts[StudyBox::Price25] = "485";
    texts[StudyBox::PriceSteel] = "7,8";
    texts[StudyBox::PriceJoint] = "14";
    texts[StudyBox::PriceSub] = "160";
    // Case texts are applied after the defaults, so a case can override or empty any price, e.g.
    // {Price20, ""}.
    for (const auto& [box, text] : boxes) texts[box] = text;
    return texts;
}

// A read error is recorded as a non-fatal failure carrying the message, and default criteria are
// returned so that the test can go on.
calc::StudyCriteria Criteria(const calc::StudyTexts& texts, const calc::StudyLoadTexts& load) {
    auto read = calc::ReadStudyCriteria(texts, load);
    if (auto* error = std::get_if<calc::StudyInputError>(&read)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<calc::StudyCriteria>(read);
}

// Runs with a cancel flag that is never set and no progress callback.
calc::StudyResult Study(const calc::StudyCriteria& criteria) {
    const std::atomic<bool> cancel{false};
    return calc::RunStudy(criteria, cancel);
}

// ---------------------------------------------------------------------------
// The brute force: every alternative typed into the recording fake and taken
// through DIMENSIONAR, CALCULAR MALHA, ORÇAMENTO and TOTALIZAR ORÇAMENTO on
// its own, enumerated and costed here from the rules as a user states them.

// Total ÷ plates rounded to the centimetre, halves up, on its 15-digit text.
std::string SideByHand(double total, int plates) {
    // Rounds on the decimal text, not on the binary value. The fraction is padded to three digits,
    // its first two become cents, and the third rounds them up from '5'. For 2,01 ÷ 2, "1,005"
    // gives 100 cents, bumped to 101, then "1,01". A whole number of cents prints with no comma
    // (120 ÷ 15 gives "8"), and a trailing zero is dropped (750 cents gives "7,5").
    const std::string plain = calc::PlainNumberText(total / plates);
    const std::size_t comma = plain.find(',');
    std::string whole = plain.substr(0, comma);
    std::string fraction = comma == std::string::npos ? "" : plain.substr(comma + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    std::int64_t cents = std::stoll(whole + fraction.substr(0, 2));
    if (fraction[2] >= '5') ++cents;
    std::string text = std::to_string(cents / 100);
    const std::int64_t rest = cents % 100;
    if (rest != 0) {
        text += "," + std::string(rest < 10 ? "0" : "") + std::to_string(rest);
        if (text.back() == '0') text.pop_back();
    }
    return text;
}

using Key =
    std::tuple<std::int64_t, int, double, double, int, std::size_t, std::size_t, std::size_t>;

// The counts and the rows in the order the study is expected to return them.
struct BruteForce {
    calc::StudyCounts counts;
    std::vector<calc::StudyRow> rows;
};

class Brute {
  public:
    explicit Brute(const calc::StudyCriteria& c) : c_(c) {}

    // Sides come from SideByHand on the floor's totals. best_ is cleared for each division, so
    // each division contributes at most its own cheapest alternative across all concretes,
    // sub-bases, thicknesses and diameters.
    BruteForce Run() {
        BruteForce result;
        counts_ = &result.counts;
        std::vector<std::pair<Key, calc::StudyRow>> cheapest;
        for (int nx = 1; nx <= 99; ++nx) {
            for (int ny = 1; ny <= 99; ++ny) {
                const std::string length = SideByHand(c_.lengthX, nx);
                const std::string width = SideByHand(c_.widthY, ny);
                // A division with a side outside the limits is skipped before any counting, so it
                // adds to neither tried nor any rejection.
                if (!Within(length) || !Within(width)) continue;
                best_.reset();
                for (std::size_t concrete : c_.concretes) {
                    for (std::size_t subBase : c_.subBases) {
                        Unit(nx, ny, length, width, concrete, subBase);
                    }
                }
                // A division where nothing passes adds no row.
                if (best_) cheapest.push_back(std::move(*best_));
            }
        }
        // Ordering is by Key alone; stable_sort keeps enumeration order for rows whose whole keys
        // are equal.
        std::ranges::stable_sort(cheapest, [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& entry : cheapest) result.rows.push_back(std::move(entry.second));
        return result;
    }

  private:
    // Both limits are inclusive.
    bool Within(const std::string& side) const {
        const double value = calc::TextToNumber(side);
        return value >= c_.minSide && value <= c_.maxSide;
    }

    // Each rejected alternative adds one to tried and one to its reason. count lets one
    // dimensioning failure stand for every alternative under it.
    void Reject(StudyRejection rejection, std::uint64_t count = 1) {
        counts_->tried += count;
        counts_->rejected[static_cast<std::size_t>(rejection)] += count;
    }

    // DIMENSIONAR on a freshly typed main window: nothing when the mesh window opens.
    std::optional<StudyRejection> Dimension(int nx, int ny, const std::string& length,
                                            const std::string& width, std::size_t concrete,
                                            std::size_t subBase) {
        // The same windows serve every alternative, so every form1 text is retyped and MENSAGEM
        // cleared. Otherwise the previous alternative's message or calls could be read as this
        // one's.
        w_.Set("form1.NPX", std::to_string(nx));
        w_.Set("form1.NPY", std::to_string(ny));
        w_.Set("form1.L", length);
        w_.Set("form1.B", width);
        w_.Set("form1.FCK", std::string(calc::kStudyConcretes[concrete].item));
        w_.Set("form1.SUBASE", std::string(calc::kStudySubBases[subBase].item));
        w_.Set("form1.TIPOCAREGA", c_.load.loadType);
        w_.Set("form1.CARGA", c_.load.load);
        w_.Set("form1.TX", c_.load.soil);
        w_.Set("form1.MENSAGEM", "");
        // After the calls are cleared, Called sees only what this DimensionSlab did.
        w_.ClearCalls();
        calc::DimensionSlab(w_);
        if (w_.Called("open form2")) return std::nullopt;
        const std::string message = w_.Text("form1.MENSAGEM");
        if (message == "CARGA DAS PLACAS EXAGERADAS! DIMINUA AS CARGAS") {
            return StudyRejection::Load;
        }
        if (message == "DIMENSOES DAS PLACAS EXAGERADAS! DIMINUA AS DIMENSÕES") {
            return StudyRejection::PlateSize;
        }
        if (message == "SOLO NAO RESISTE, REVER CAREGAMENTO OU SOLO") return StudyRejection::Soil;
        // Any other message, including none, is counted as a calculation failure.
        return StudyRejection::Failure;
    }

    void Unit(int nx, int ny, const std::string& length, const std::string& width,
              std::size_t concrete, std::size_t subBase) {
        // A stop at dimensioning rejects every thickness × diameter under this concrete and
        // sub-base. With the default margin of 5 and six diameters, that is 6 × 6 = 36
        // alternatives.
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
        // Thicknesses run from the calculated one rounded up to that plus the margin, e.g. 13,31
        // gives 14 to 19 with margin 5. Those above three times the calculated thickness are
        // skipped and add nothing to the counts.
        const int first = static_cast<int>(std::ceil(calculated));
        for (int t = first; t <= first + c_.thicknessMargin; ++t) {
            if (t > 3 * calculated) continue;
            for (std::size_t diameter : c_.diameters) {
                try {
                    Alone(nx, ny, length, width, concrete, subBase, t, diameter);
                } catch (const calc::Failure&) {
                    // A failure in one thickness and diameter rejects only that alternative; the
                    // loop goes on with the next.
                    Reject(StudyRejection::Failure);
                }
            }
        }
    }

    void Alone(int nx, int ny, const std::string& length, const std::string& width,
               std::size_t concrete, std::size_t subBase, int thickness, std::size_t diameter) {
        // Each alternative is dimensioned again from its own texts so that it runs its whole chain
        // alone. A different outcome from the first dimensioning is a test failure.
        if (auto stop = Dimension(nx, ny, length, width, concrete, subBase)) {
            ADD_FAILURE() << "the same texts dimensioned twice differ";
            return Reject(*stop);
        }
        w_.Set("form2.HADOT", std::to_string(thickness));
        w_.Set("form2.DIAMETRO", std::string(calc::kStudyDiameters[diameter].item));
        calc::CalculateMesh(w_);
        const std::string calculated = w_.Text("form2.DISTANCIA");
        // The spacing is taken in hundredths and cut down to a multiple of the step. With a
        // calculated 13,62 and the default step of 50, 1362 − 1362 % 50 = 1350, adopted as "13,5".
        const std::int64_t shown = std::llround(calc::TextToNumber(calculated) * 100);
        const std::int64_t adopted = shown - shown % c_.spacingStep;
        const std::string spacing = calc::PlainNumberText(static_cast<double>(adopted) / 100);
        const double spacingValue = calc::TextToNumber(spacing);
        // A spacing of zero or less, or one below the minimum, is rejected after the mesh, one
        // alternative at a time.
        if (adopted <= 0 || spacingValue < c_.minSpacing) return Reject(StudyRejection::Spacing);

        w_.Set("form2.DISTADOT", spacing);
        calc::ComputeQuantities(w_);
        // Prices are typed as 15-digit text, and the costs below use the numbers read back from
        // those texts. Any rounding in the text therefore reaches the cost, as it does for a user.
        // The steel price is the price times MassPerMetre of the diameter.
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
        // Interior joints only: (nx − 1) lines of ny widths plus (ny − 1) lines of nx lengths.
        row.jointLength = (nxv - 1) * nyv * b + (nyv - 1) * nxv * l;
        row.cost.concrete =
            calc::TextToNumber(concretePrice) * calc::TextToNumber(row.concreteVolume);
        row.cost.steel = calc::TextToNumber(steelPrice) * calc::TextToNumber(row.steelLength);
        row.cost.joints = row.jointLength * c_.jointPrice;
        // The sub-base depth is read from its item in centimetres; ÷ 100 makes the volume in m³,
        // which is then priced.
        row.cost.subBase = row.area * calc::SubBaseNumber(calc::kStudySubBases[subBase].item) /
                           100 * c_.subBasePrice;
        row.cost.total = row.cost.concrete + row.cost.steel + row.cost.joints + row.cost.subBase;
        // The window's total covers only concrete and steel. Joints and sub-base are costed by the
        // study alone.
        EXPECT_EQ(w_.Text("form3.ORCTOT"), calc::MoneyText(row.cost.concrete + row.cost.steel));

        ++counts_->tried;
        ++counts_->passed;
        // Compared field by field: total in cents, plate count, thickness, then negated spacing so
        // that a wider spacing comes first, then nx and the concrete, sub-base and diameter
        // indexes. Rounding to cents makes totals that differ by less than half a cent equal here.
        const Key key{std::llround(row.cost.total * 100),
                      nx * ny,
                      thickness,
                      -spacingValue,
                      nx,
                      concrete,
                      subBase,
                      diameter};
        // The strict comparison keeps the first enumerated alternative when whole keys are equal.
        if (!best_ || key < best_->first) best_.emplace(key, std::move(row));
    }

    // Held by reference, so the criteria must outlive the Brute. counts_ is set by Run before any
    // alternative is counted.
    const calc::StudyCriteria& c_;
    FakeWindows w_;
    calc::StudyCounts* counts_ = nullptr;
    std::optional<std::pair<Key, calc::StudyRow>> best_;
};

// One floor of the sweep: its name for the trace, the floor's sides, the load texts and the boxes
// overriding the default texts.
struct SweepCase {
    const char* name;
    const char* lengthX;
    const char* widthY;
    calc::StudyLoadTexts load;
    BoxTexts boxes;
};

// Floors and option sets that reach every rejection, the double mesh, the
// tie order (only the sub-base priced: a division's alternatives cost the
// same) and the steps, margins and minimum spacings the study takes.
const SweepCase kSweep[] = {
    {"axle, every option", "13", "7,3", {kAxle, "6", "4"}, {}},
    {"distributed, double mesh",
     "14,3",
     "6,1",
     {kDistributed, "1,5", "1,8"},
     {{StudyBox::Fck20, "0"},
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
     {{StudyBox::Price20, ""},
      {StudyBox::Price25, "0"},
      {StudyBox::PriceSteel, ""},
      {StudyBox::PriceJoint, ""},
      {StudyBox::Sub100, "0"},
      {StudyBox::D60, "0"}}},
    {"over the load limit", "8", "6", {kAxle, "15", "9"}, {}},
    {"soil too weak", "8", "6", {kAxle, "6", "2"}, {}},
    {"load of 0: division by zero", "8", "6", {kAxle, "0", "4"}, {}},
    {"too thick to limit a plate", "8", "6", {kAxle, "6", "-600"}, {{StudyBox::D80, "0"}}},
};

// Beyond matching the brute force, the sweep must reach every rejection reason and at least one
// pair of adjacent rows equal to the cent, so that the tie order is really exercised.
TEST(StudyTest, EachDivisionsCheapestIsTheBruteForceOfTheWindowsChain) {
    std::map<StudyRejection, bool> reached;
    bool tied = false;
    for (const SweepCase& c : kSweep) {
        SCOPED_TRACE(c.name);
        const calc::StudyCriteria criteria = Criteria(Texts(c.lengthX, c.widthY, c.boxes), c.load);
        const calc::StudyResult study = Study(criteria);
        const BruteForce brute = Brute(criteria).Run();

        EXPECT_FALSE(study.cancelled);
        EXPECT_EQ(study.counts, brute.counts);
        EXPECT_EQ(study.rows, brute.rows);
        EXPECT_GT(study.counts.tried, 0u);

        const std::atomic<bool> cancel{false};
        // The one-by-one study must agree with the normal run in both counts and rows.
        const calc::StudyResult alone = calc::RunStudyOneByOne(criteria, cancel);
        EXPECT_EQ(alone.counts, study.counts);
        EXPECT_EQ(alone.rows, study.rows);

        for (std::size_t k = 0; k < calc::kStudyRejectionCount; ++k) {
            if (study.counts.rejected[k] > 0) reached[static_cast<StudyRejection>(k)] = true;
        }
        for (std::size_t k = 1; k < study.rows.size(); ++k) {
            // Totals are compared in cents, as the ordering compares them.
            tied = tied || std::llround(study.rows[k - 1].cost.total * 100) ==
                               std::llround(study.rows[k].cost.total * 100);
        }
    }
    // The sweep reaches what it is meant to.
    EXPECT_EQ(reached.size(), calc::kStudyRejectionCount);
    EXPECT_TRUE(tied);
}

// ---------------------------------------------------------------------------

TEST(StudyTest, RowsAreWhatTheWindowsShowOnceApplied) {
    const calc::StudyCriteria criteria = Criteria(Texts("13", "7,3"), {kAxle, "6", "4"});
    const calc::StudyResult study = Study(criteria);
    ASSERT_FALSE(study.rows.empty());
    for (const calc::StudyRow& row : study.rows) {
        SCOPED_TRACE(calc::DivisionText(row));
        // Typing the row's apply texts into fresh windows must reproduce every figure the row
        // holds.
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
        // The row's texts must dimension without a message, or none of the later steps mean
        // anything.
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
        // The apply prices must be the same 15-digit texts the brute force typed.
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
        // Every cost cell must equal the display text of a cost recomputed only from the row's
        // printed texts and the criteria's prices.
        const std::vector<std::string> cells = calc::StudyRowCells(row);
        auto cell = [&](StudyColumn column) { return cells.at(static_cast<std::size_t>(column)); };
        auto number = [](const std::string& text) { return calc::TextToNumber(text); };
        const double nx = row.platesX, ny = row.platesY;
        const double l = number(row.length), b = number(row.width);
        const calc::StudyApplyTexts apply = calc::ApplyTexts(row, criteria);
        const double depth = calc::SubBaseNumber(calc::kStudySubBases[row.subBase].item);

        const double concrete = number(apply.concretePrice) * number(row.concreteVolume);
        const double steel = number(apply.steelPrice) * number(row.steelLength);
        const double joints = ((nx - 1) * ny * b + (ny - 1) * nx * l) * criteria.jointPrice;
        const double subBase = nx * l * ny * b * depth / 100 * criteria.subBasePrice;
        const double total = concrete + steel + joints + subBase;

        EXPECT_EQ(cell(StudyColumn::ConcreteCost), calc::DisplayText(concrete));
        EXPECT_EQ(cell(StudyColumn::SteelCost), calc::DisplayText(steel));
        EXPECT_EQ(cell(StudyColumn::JointCost), calc::DisplayText(joints));
        EXPECT_EQ(cell(StudyColumn::SubBaseCost), calc::DisplayText(subBase));
        EXPECT_EQ(cell(StudyColumn::Total), calc::DisplayText(total));
        EXPECT_EQ(cell(StudyColumn::PerSquareMetre), calc::DisplayText(total / (nx * l * ny * b)));
    }
    // Cheapest first.
    for (std::size_t k = 1; k < study.rows.size(); ++k) {
        // Rows are compared in cents, the order the study keeps.
        EXPECT_LE(std::llround(study.rows[k - 1].cost.total * 100),
                  std::llround(study.rows[k].cost.total * 100));
    }
}

TEST(StudyTest, TiesGoToFewerPlatesThenThinnerThenWiderSpacingThenSmallerNx) {
    auto row = [](int nx, int ny, const char* h, const char* spacing, double total) {
        calc::StudyRow r;
        r.platesX = nx;
        r.platesY = ny;
        r.thickness = h;
        r.spacing = spacing;
        r.cost.total = total;
        return r;
    };
    // 1.000,004 rounds to 100000 cents, as 1.000,001 does, so the cases below tie with base on
    // cost. 999,994 rounds to 99999 and is cheaper by a cent.
    const calc::StudyRow base = row(4, 3, "14", "15", 1000.004);
    const std::pair<calc::StudyRow, calc::StudyRow> cheaperFirst[] = {
        {row(4, 3, "14", "15", 999.994), base},     // cheaper by a cent
        {row(3, 3, "18", "5", 1000.001), base},     // fewer plates, equal to the cent
        {row(4, 3, "13", "5", 1000.001), base},     // thinner
        {row(4, 3, "14", "15,5", 1000.001), base},  // wider spacing
        {row(3, 4, "14", "15", 1000.001), base},    // smaller nx
    };
    for (const auto& [cheaper, dearer] : cheaperFirst) {
        EXPECT_TRUE(calc::CheaperRow(cheaper, dearer));
        EXPECT_FALSE(calc::CheaperRow(dearer, cheaper));
    }
    // With everything else equal, a higher concrete, sub-base or diameter index sorts later.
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
    // The callback sets the flag on its third report. The study must then stop without reporting
    // again and say it was cancelled.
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
    // It must stop early, having tried under a tenth of the full run's alternatives.
    EXPECT_LT(cancelled.counts.tried, whole.counts.tried / 10);
    ASSERT_FALSE(fractions.empty());
    // Progress never goes back, and runs from 0 to 1.
    EXPECT_TRUE(std::ranges::is_sorted(fractions));
    EXPECT_EQ(fractions.front(), 0);
    EXPECT_EQ(fractions.back(), 1);
    // Often enough for a progress bar, not so often that it slows the study.
    EXPECT_GE(fractions.size(), 50u);
    EXPECT_LE(fractions.size(), 110u);
}

// ---------------------------------------------------------------------------

TEST(StudyInputsTest, DefaultsAndEmptyPricesRead) {
    // Only the floor and the steel price are typed. Every other box reads its default, and an
    // empty price reads as 0.
    calc::StudyTexts texts;
    texts[StudyBox::LengthX] = "120";
    texts[StudyBox::WidthY] = "60";
    texts[StudyBox::PriceSteel] = "7,8";
    const calc::StudyCriteria c = Criteria(texts, {kAxle, "6", "4"});
    EXPECT_EQ(c.lengthX, 120);
    EXPECT_EQ(c.widthY, 60);
    EXPECT_EQ(c.minSide, 2);
    EXPECT_EQ(c.maxSide, 12);
    EXPECT_EQ(c.concretes, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(c.subBases, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(c.diameters, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(c.thicknessMargin, 5);
    EXPECT_EQ(c.spacingStep, 50);
    EXPECT_EQ(c.minSpacing, 5);
    EXPECT_EQ(c.concretePrice, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(c.steelPrice, 7.8);
}

TEST(StudyInputsTest, BadInputsNameTheBoxAndQuoteTheText) {
    struct Case {
        BoxTexts boxes;
        calc::StudyLoadTexts load;
        const char* control;
        std::vector<const char*> words;  // what the message must say
    };
    // Each case must fail on the named control, and its message must contain each listed phrase.
    const calc::StudyLoadTexts axle{kAxle, "6", "4"};
    const Case cases[] = {
        {{{StudyBox::LengthX, "doze"}},
         axle,
         "COMPX",
         {"\"Comprimento X (m)\"", "\"doze\"", "não é um número"}},
        {{{StudyBox::WidthY, ""}}, axle, "COMPY", {"\"Largura Y (m)\"", "vazio"}},
        {{{StudyBox::MinSide, "-2"}},
         axle,
         "LADOMIN",
         {"\"Lado mínimo da placa (m)\"", "\"-2\"", "fora do intervalo de 0,5 a 50"}},
        {{{StudyBox::MaxSide, "12,5x"}}, axle, "LADOMAX", {"\"12,5x\"", "não é um número"}},
        {{{StudyBox::MinSide, "13"}},
         axle,
         "LADOMIN",
         {"\"Lado mínimo da placa (m)\" \"13\"", "maior", "\"Lado máximo da placa (m)\" \"12\""}},
        {{{StudyBox::Fck20, "0"}, {StudyBox::Fck25, "0"}},
         axle,
         "FCK20",
         {"ao menos uma", "\"Concreto\""}},
        {{{StudyBox::Sub75, "0"}, {StudyBox::Sub100, "0"}, {StudyBox::Sub125, "0"}},
         axle,
         "SUB75",
         {"\"Sub-base (cm)\""}},
        {{{StudyBox::D42, "0"},
          {StudyBox::D45, "0"},
          {StudyBox::D50, "0"},
          {StudyBox::D56, "0"},
          {StudyBox::D60, "0"},
          {StudyBox::D80, "0"}},
         axle,
         "D42",
         {"\"Diâmetro (mm)\""}},
        {{{StudyBox::Margin, "2,5"}}, axle, "FOLGAH", {"\"2,5\"", "inteiro"}},
        {{{StudyBox::Step, "0,125"}}, axle, "PASSOESP", {"\"0,125\"", "duas casas"}},
        {{{StudyBox::MinSpacing, "0"}}, axle, "ESPMIN", {"\"0\"", "de 0,01 a 20"}},
        {{{StudyBox::PriceJoint, "-1"}}, axle, "PRECOJUNTA", {"\"-1\"", "fora do intervalo"}},
        {{{StudyBox::Price20, ""},
          {StudyBox::Price25, "0"},
          {StudyBox::PriceSteel, " "},
          {StudyBox::PriceJoint, "0,00"},
          {StudyBox::PriceSub, ""}},
         axle,
         "PRECON20",
         {"preço acima de 0"}},
        {{{StudyBox::LengthX, "1"}},
         axle,
         "COMPX",
         {"Nenhuma divisão", "\"Comprimento X (m)\" \"1\"", "de 2 a 12 m"}},
        {{{StudyBox::WidthY, "25"}, {StudyBox::MinSide, "9"}, {StudyBox::MaxSide, "10"}},
         axle,
         "COMPY",
         {"Nenhuma divisão", "\"25\""}},
        {{}, {"", "6", "4"}, "TIPOCAREGA", {"\"CARREGAMENTO\"", "\"\""}},
        {{}, {kAxle, "seis", "4"}, "CARGA", {"\"seis\"", "não é um número"}},
        {{}, {kDistributed, "1", ""}, "TX", {"\"RESISTENCIA SOLO\"", "\"\""}},
    };
    for (const Case& c : cases) {
        // The floor of 120 × 60 fits divisions, so only the case's bad texts can cause the error.
        const auto read = calc::ReadStudyCriteria(Texts("120", "60", c.boxes), c.load);
        const auto* error = std::get_if<calc::StudyInputError>(&read);
        ASSERT_NE(error, nullptr) << c.control;
        EXPECT_EQ(error->control, c.control);
        for (const char* word : c.words) {
            EXPECT_NE(error->message.find(word), std::string::npos)
                << error->message << " lacks " << word;
        }
    }

    // A pasted page is quoted by its start and its length.
    const std::string page(500, 'x');
    // A 500-character text is quoted by its first 60 characters, an ellipsis and its length; the
    // 61st character must not appear.
    const auto read = calc::ReadStudyCriteria(Texts(page.c_str(), "60"), {kAxle, "6", "4"});
    const std::string message = std::get<calc::StudyInputError>(read).message;
    EXPECT_NE(message.find(std::string(60, 'x') + "…\" (500 caracteres)"), std::string::npos);
    EXPECT_EQ(message.find(std::string(61, 'x')), std::string::npos);
}

TEST(StudyInputsTest, PlateSidesAreCentimetresHalvesUpOfTheFifteenDigitText) {
    const std::tuple<double, int, const char*> cases[] = {
        {60, 7, "8,57"},   {15, 2, "7,5"},    {120, 15, "8"},    {16.25, 2, "8,13"},
        {2.01, 2, "1,01"},  // 1,005 in 15 digits, just below it in binary
        {200, 3, "66,67"}, {4950, 1, "4950"}, {0.5, 99, "0,01"}, {10, 4, "2,5"},
    };
    // Both the study's rounding and the hand rounding must give each expected side.
    for (const auto& [total, plates, side] : cases) {
        EXPECT_EQ(calc::PlateSideText(total, plates), side) << total << " / " << plates;
        EXPECT_EQ(SideByHand(total, plates), side) << total << " / " << plates;
    }

    // Both bounds belong to the range.
    std::vector<int> plates;
    // 24 m with sides from 2 to 12 m allows 2 plates (12 m) up to 12 plates (2 m), both ends
    // included.
    for (const calc::StudySides& sides : calc::StudySideChoices(24, 2, 12)) {
        plates.push_back(sides.plates);
    }
    EXPECT_EQ(plates, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(StudyInputsTest, MassPerMetreOfEachDiameter) {
    const double masses[] = {0.109, 0.125, 0.154, 0.193, 0.222, 0.395};
    for (std::size_t k = 0; k < calc::kStudyDiameters.size(); ++k) {
        // Masses are compared exactly, in the order of kStudyDiameters.
        EXPECT_EQ(calc::MassPerMetre(k), masses[k]) << calc::kStudyDiameters[k].item;
    }
}

TEST(StudyInputsTest, PrefillFromTheDesign) {
    calc::StudyTexts texts;
    // The floor is plates × side: 7 × 8,57 = 59,99 and 5 × 12 = 60. The concrete price goes to the
    // box of its class. The steel price becomes price per metre ÷ mass per metre of the 5,0
    // diameter, 1,2 ÷ 0,154.
    calc::PrefillStudy(texts, {.platesX = "7",
                               .platesY = "5",
                               .length = "8,57",
                               .width = "12",
                               .concrete = "25Mpa",
                               .diameter = "5,0",
                               .concretePrice = "485",
                               .steelPrice = "1,2"});
    EXPECT_EQ(texts[StudyBox::LengthX], "59,99");
    EXPECT_EQ(texts[StudyBox::WidthY], "60");
    EXPECT_EQ(texts[StudyBox::Price25], "485");
    EXPECT_EQ(texts[StudyBox::Price20], "");
    EXPECT_EQ(texts[StudyBox::PriceSteel], calc::PlainNumberText(1.2 / 0.154));

    // Only what reads as a number; the rest keeps its text.
    calc::StudyTexts kept;
    kept[StudyBox::LengthX] = "30";
    // The missing plate count leaves the typed 30 unchanged, and the width "x" leaves Y empty. The
    // empty concrete price leaves Price20 empty. A diameter that names no bar leaves the steel
    // price unset.
    calc::PrefillStudy(kept, {.platesX = "",
                              .platesY = "2",
                              .length = "5",
                              .width = "x",
                              .concrete = "20Mpa",
                              .diameter = "DIAMETRO",
                              .concretePrice = "",
                              .steelPrice = "1,5"});
    EXPECT_EQ(kept[StudyBox::LengthX], "30");
    EXPECT_EQ(kept[StudyBox::WidthY], "");
    EXPECT_EQ(kept[StudyBox::Price20], "");
    EXPECT_EQ(kept[StudyBox::PriceSteel], "");
}

// ---------------------------------------------------------------------------

// The axle-load example at 14 cm, c/ 13 (its calculated spacing is 13,62),
// dimensioned, meshed and budgeted on the windows.
calc_test::ChainDesign Example(const char* spacing = "13") {
    // Only the thickness and the adopted spacing are set here; every other field keeps the
    // ChainDesign defaults.
    calc_test::ChainDesign design;
    design.thickness = "14";
    design.spacing = spacing;
    return design;
}

calc::StudyScreenTexts ScreenOf(calc_test::FakeWindows& w) {
    // Takes every window text the study needs, from dimensioning to budget, as they stand after
    // the chain.
    return {.platesX = w.Text("form1.NPX"),
            .platesY = w.Text("form1.NPY"),
            .length = w.Text("form1.L"),
            .width = w.Text("form1.B"),
            .concrete = w.Text("form1.FCK"),
            .subBase = w.Text("form1.SUBASE"),
            .load = {w.Text("form1.TIPOCAREGA"), w.Text("form1.CARGA"), w.Text("form1.TX")},
            .calculatedThickness = w.Text("form2.HCALC"),
            .thickness = w.Text("form2.HADOT"),
            .diameter = w.Text("form2.DIAMETRO"),
            .calculatedSpacing = w.Text("form2.DISTANCIA"),
            .spacing = w.Text("form2.DISTADOT"),
            .concreteVolume = w.Text("form3.conorc"),
            .steelLength = w.Text("form3.orcaco")};
}

TEST(StudyScreenTest, TheDesignOnScreenIsCostedByTheSameRule) {
    calc_test::FakeWindows w;
    calc_test::RunDesign(w, Example());
    ASSERT_EQ(w.Text("form2.DISTANCIA"), "13,62");
    // The floor of 10 × 12 m matches the design's 2 × 3 plates of 5 × 4 m; the texts also give the
    // study's prices.
    const calc::StudyCriteria criteria = Criteria(Texts("10", "12"), {kAxle, "6", "4"});
    const auto current = calc::EvaluateScreenDesign(ScreenOf(w), criteria);
    ASSERT_TRUE(current.has_value());
    // 2 × 3 plates of 5 × 4 m.
    const double concrete = 450 * calc::TextToNumber(w.Text("form3.conorc"));
    const double steel = calc::TextToNumber(calc::PlainNumberText(7.8 * 0.154)) *
                         calc::TextToNumber(w.Text("form3.orcaco"));
    // Joints are 1 · 3 · 4 + 2 · 2 · 5 = 32 m at 14 each. The sub-base is 120 m² × 10 cm ÷ 100 ×
    // 160.
    const double joints = (1 * 3 * 4 + 2 * 2 * 5) * 14.0;
    const double subBase = 120 * 10.0 / 100 * 160;
    EXPECT_EQ(current->cost.total, concrete + steel + joints + subBase);
    EXPECT_EQ(current->jointLength, 32);
    EXPECT_EQ(current->area, 120);
}

TEST(StudyScreenTest, ADesignNotAsItsTextsStandOrFailingACheckHasNoCost) {
    using Change = void (*)(calc::StudyScreenTexts&);
    const std::pair<const char*, Change> changes[] = {
        {"L typed after dimensioning", [](calc::StudyScreenTexts& s) { s.length = "5,5"; }},
        {"HADOT typed after meshing", [](calc::StudyScreenTexts& s) { s.thickness = "15"; }},
        {"DISTADOT typed after the budget", [](calc::StudyScreenTexts& s) { s.spacing = "12"; }},
        {"no diameter chosen", [](calc::StudyScreenTexts& s) { s.diameter = "DIAMETRO"; }},
        {"no class chosen", [](calc::StudyScreenTexts& s) { s.concrete = ""; }},
        {"never budgeted", [](calc::StudyScreenTexts& s) { s.concreteVolume = ""; }},
    };
    const calc::StudyCriteria criteria = Criteria(Texts("10", "12"), {kAxle, "6", "4"});
    // Each change is applied to a fresh, fully run design, so only that change can make the cost
    // absent.
    for (const auto& [name, change] : changes) {
        calc_test::FakeWindows w;
        calc_test::RunDesign(w, Example());
        calc::StudyScreenTexts screen = ScreenOf(w);
        change(screen);
        EXPECT_FALSE(calc::EvaluateScreenDesign(screen, criteria).has_value()) << name;
    }

    // Checks: a spacing wider than calculated, or below the study's minimum.
    const std::pair<const char*, const char*> spacings[] = {{"spacing above DISTANCIA", "20"},
                                                            {"spacing below ESPMIN", "4"}};
    // 20 is wider than the calculated 13,62, and 4 is under the default minimum spacing of 5.
    for (const auto& [name, spacing] : spacings) {
        calc_test::FakeWindows w;
        calc_test::RunDesign(w, Example(spacing));
        EXPECT_FALSE(calc::EvaluateScreenDesign(ScreenOf(w), criteria).has_value()) << name;
    }
}

// ---------------------------------------------------------------------------

}  // namespace
