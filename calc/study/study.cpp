/*
 * Runs the alternatives study in two ways over one shared walk. Search::Run visits every plate
 * division, then every concrete class and sub-base in it, and hands each pair to a subclass's
 * Unit. Unit dimensions the pair on a Chain, tries each thickness and bar, and reports back
 * through Reject or Offer. SharedSearch caches meshes across the whole study, and concrete volumes
 * and steel lengths within a division, while OneByOneSearch takes every alternative through the
 * full chain on its own. Only the cheapest alternative per division is kept, and the rows are
 * sorted with CheaperRow. EvaluateScreenDesign reruns the chain on a fresh Chain before costing
 * the design on screen.
 */
#include "calc/study/study.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "calc/failure.h"
#include "calc/numbers.h"
#include "calc/study/study_chain.h"

namespace calc {

namespace {

using namespace study_detail;

// Whole thicknesses are typed as the windows' integer text, so both searches type identical
// strings for the same thickness.
std::string ThicknessText(int thickness) {
    return IntegerText(static_cast<std::int16_t>(thickness));
}

// The walk both searches share: every division, class and sub-base, with
// progress and cancel between them, the counts, and each division's cheapest.
class Search {
  public:
    // prices_ is computed once per study, and chain_ is built already holding the criteria's load
    // texts, so each division only types its own fields.
    explicit Search(const StudyCriteria& criteria)
        : criteria_(criteria), prices_(UnitPricesOf(criteria)), chain_(criteria) {}
    virtual ~Search() = default;

    StudyResult Run(const std::atomic<bool>& cancel, const StudyProgress& progress);

  protected:
    // Called after the division is typed and floor_ set, before its first unit; SharedSearch drops
    // its per-division caches here.
    virtual void StartDivision() {}
    // Evaluates every thickness and bar of one concrete class and sub-base in the current
    // division, reporting each alternative through Reject or Offer.
    virtual void Unit(std::size_t concrete, std::size_t subBase) = 0;

    // count lets a pair that stops at dimensioning charge, in one call, all the alternatives it
    // stands for to both tried and that reason.
    void Reject(StudyRejection rejection, std::uint64_t count = 1) {
        counts_.tried += count;
        counts_.rejected[static_cast<std::size_t>(rejection)] += count;
    }

    // The alternatives of a class and sub-base whose dimensioning gives no
    // thickness: the margin's every step with every diameter.
    std::uint64_t UnitWidth() const {
        // Example: a margin of 2 and three diameters give 3 × 3 = 9 alternatives.
        return static_cast<std::uint64_t>(criteria_.thicknessMargin + 1) *
               criteria_.diameters.size();
    }

    // A passing alternative; its row is built only when it is the division's cheapest so far.
    template <typename Build>
    void Offer(const TieKey& key, Build build) {
        // Every offered alternative has passed; only the key decides whether it becomes the
        // division's best.
        ++counts_.tried;
        ++counts_.passed;
        // Only a strictly smaller key replaces the best, so among equal keys the first offered
        // stays.
        if (!bestKey_ || key < *bestKey_) {
            bestKey_ = key;
            // build runs only here, so a row is assembled only for a new best and not for every
            // passing alternative.
            best_ = build();
        }
    }

    StudyRow Row(std::size_t concrete, std::size_t subBase, std::size_t diameter,
                 std::string thickness, const std::string& calculatedSpacing,
                 const Adopted& spacing, const FloorCosts& floor, const StudyCost& cost) {
        // The calculated thickness, concrete volume and steel length come from whatever the last
        // chain run left in the windows; SharedSearch overrides the last two in its row.
        StudyWindows& windows = chain_.windows();
        return {.platesX = x_->plates,
                .platesY = y_->plates,
                .length = x_->text,
                .width = y_->text,
                .concrete = concrete,
                .subBase = subBase,
                .diameter = diameter,
                .calculatedThickness = windows.Text(kCalculatedThickness),
                .thickness = std::move(thickness),
                .calculatedSpacing = calculatedSpacing,
                .spacing = spacing.text,
                .concreteVolume = windows.Text(kConcreteVolume),
                .steelLength = windows.Text(kSteelLength),
                .jointLength = floor.jointLength,
                .area = floor.area,
                .cost = cost};
    }

    const StudyCriteria& criteria_;
    UnitPrices prices_;
    Chain chain_;
    // Both point into the side lists local to Run and are valid only while Run walks them.
    const StudySides* x_ = nullptr;
    const StudySides* y_ = nullptr;
    // Recomputed for each division and read by SharedSearch::Unit for every alternative in it.
    FloorCosts floor_;

  private:
    StudyCounts counts_;
    // Reset at each division's start; best_ means something only while bestKey_ is set.
    std::optional<TieKey> bestKey_;
    StudyRow best_;
};

StudyResult Search::Run(const std::atomic<bool>& cancel, const StudyProgress& progress) {
    const auto xs = StudySideChoices(criteria_.lengthX, criteria_.minSide, criteria_.maxSide);
    const auto ys = StudySideChoices(criteria_.widthY, criteria_.minSide, criteria_.maxSide);
    // Counts concrete and sub-base pairs over all divisions, the unit of progress, not single
    // alternatives.
    const std::size_t units =
        xs.size() * ys.size() * criteria_.concretes.size() * criteria_.subBases.size();
    constexpr std::size_t kReports = 100;
    // Example: 250 pairs give every = 2, so progress is reported at pairs 0, 2, 4 and on; fewer
    // than 100 pairs report at each one, and the max keeps the modulo from dividing by zero.
    const std::size_t every = std::max<std::size_t>(1, units / kReports);

    StudyResult result;
    std::size_t done = 0;
    for (const StudySides& x : xs) {
        for (const StudySides& y : ys) {
            x_ = &x;
            y_ = &y;
            // Typed once per division; SharedSearch's later steps type only concrete, sub-base,
            // thickness, bar and spacing, so the division stays in the windows for all its pairs.
            chain_.TypeDivision(x, y);
            floor_ = FloorCostsOf(x.plates, y.plates, x.value, y.value, criteria_);
            bestKey_.reset();
            StartDivision();
            for (std::size_t concrete : criteria_.concretes) {
                for (std::size_t subBase : criteria_.subBases) {
                    // Checked before each pair: a cancelled result keeps the rows of divisions
                    // already finished, unsorted, with the counts so far, and progress is never
                    // called with 1.
                    if (cancel.load(std::memory_order_relaxed)) {
                        result.cancelled = true;
                        result.counts = counts_;
                        return result;
                    }
                    if (progress && done % every == 0) {
                        progress(static_cast<double>(done) / static_cast<double>(units));
                    }
                    Unit(concrete, subBase);
                    ++done;
                }
            }
            // A division adds a row only when at least one of its alternatives passed.
            if (bestKey_) result.rows.push_back(std::move(best_));
        }
    }
    // stable_sort keeps the division order among rows that CheaperRow does not separate.
    std::ranges::stable_sort(result.rows, CheaperRow);
    result.counts = counts_;
    if (progress) progress(1);
    return result;
}

// Shares what alternatives provably share: the mesh of a calculated
// thickness, adopted thickness and bar (the steel is the same for every
// dimensioning of a study), and within a division the concrete of a
// thickness and the steel of a spacing.
class SharedSearch final : public Search {
  public:
    using Search::Search;

  private:
    // What Mesh gave one thickness and bar: failed when it threw, otherwise the calculated spacing
    // text and the spacing adopted from it.
    struct MeshOutcome {
        bool failed = false;
        std::string calculated;
        Adopted adopted;
    };
    struct MeshBlock {
        Thicknesses thicknesses;
        // The entry for thickness t and the k-th diameter sits at (t − first) × diameters + k;
        // with first 15, three diameters, t 16 and k 2 that is index 5.
        std::vector<MeshOutcome> outcomes;  // by thickness, then diameter
    };
    struct Quantity {
        // The text goes into the row and the parsed value into the cost, so both come from one
        // chain run.
        std::string text;
        double value = 0;
    };

    // Volumes and lengths depend on the division and are cleared, while meshes_ stays for the
    // whole study because its key holds only the calculated thickness and steel area texts.
    void StartDivision() override {
        volumes_.clear();
        lengths_.clear();
    }

    void Unit(std::size_t concrete, std::size_t subBase) override;
    const MeshBlock& Meshes();
    bool Quantities(int thickness, const std::string& thicknessText, const Adopted& spacing,
                    const Quantity*& volume, const Quantity*& length);

    // Keyed by the calculated thickness and steel area texts joined with "|".
    std::unordered_map<std::string, MeshBlock> meshes_;
    std::unordered_map<int, Quantity> volumes_;
    std::unordered_map<std::int64_t, Quantity> lengths_;
};

const SharedSearch::MeshBlock& SharedSearch::Meshes() {
    StudyWindows& windows = chain_.windows();
    std::string key = windows.Text(kCalculatedThickness);
    key.append("|").append(windows.Text(kSteelArea));
    // Any pair whose dimensioning leaves the same two texts reuses the block, so Mesh runs once
    // per key rather than once per pair.
    if (auto found = meshes_.find(key); found != meshes_.end()) return found->second;

    MeshBlock block;
    block.thicknesses =
        ThicknessesOf(TextToNumber(windows.Text(kCalculatedThickness)), criteria_.thicknessMargin);
    // Every step from first to last gets a slot, even those Contains excludes, which stay default
    // and unread, so the flat index stays valid.
    for (int t = block.thicknesses.first; t <= block.thicknesses.last; ++t) {
        const std::string thickness = ThicknessText(t);
        for (std::size_t diameter : criteria_.diameters) {
            MeshOutcome outcome;
            if (block.thicknesses.Contains(t)) {
                try {
                    outcome.calculated = chain_.Mesh(thickness, diameter);
                    outcome.adopted = AdoptSpacing(outcome.calculated, criteria_.spacingStep);
                } catch (const Failure&) {
                    // Only this thickness and bar are marked failed; the rest of the block is
                    // still computed.
                    outcome.failed = true;
                }
            }
            block.outcomes.push_back(std::move(outcome));
        }
    }
    // References to unordered_map values survive later inserts and rehashing, so the returned
    // reference stays valid as the cache grows.
    return meshes_.emplace(std::move(key), std::move(block)).first->second;
}

// Runs the chain's quantities only when the thickness's volume or the spacing's length is missing,
// then stores both. A cache hit leaves the windows untouched, so callers must take texts from the
// entries and not from the windows. A Failure returns false and caches nothing.
bool SharedSearch::Quantities(int thickness, const std::string& thicknessText,
                              const Adopted& spacing, const Quantity*& volume,
                              const Quantity*& length) {
    auto v = volumes_.find(thickness);
    // The integer hundredths of the adopted spacing give an exact key, which a double would not.
    auto l = lengths_.find(spacing.hundredths);
    if (v == volumes_.end() || l == lengths_.end()) {
        StudyWindows& windows = chain_.windows();
        try {
            chain_.Quantities(thicknessText, spacing.text);
            const std::string& volumeText = windows.Text(kConcreteVolume);
            const std::string& lengthText = windows.Text(kSteelLength);
            Quantity newVolume{volumeText, TextToNumber(volumeText)};
            Quantity newLength{lengthText, TextToNumber(lengthText)};
            v = volumes_.insert_or_assign(thickness, std::move(newVolume)).first;
            l = lengths_.insert_or_assign(spacing.hundredths, std::move(newLength)).first;
        } catch (const Failure&) {
            return false;
        }
    }
    // These pointers stay valid until StartDivision clears the maps.
    volume = &v->second;
    length = &l->second;
    return true;
}

void SharedSearch::Unit(std::size_t concrete, std::size_t subBase) {
    const MeshBlock* block = nullptr;
    try {
        // A limit stop, or a Failure while dimensioning or meshing, rejects every alternative of
        // the pair at once with that one reason.
        if (auto stop = chain_.Dimension(concrete, subBase)) {
            Reject(*stop, UnitWidth());
            return;
        }
        block = &Meshes();
    } catch (const Failure&) {
        Reject(StudyRejection::Failure, UnitWidth());
        return;
    }

    const Thicknesses& range = block->thicknesses;
    const std::size_t diameters = criteria_.diameters.size();
    for (int t = range.first; t <= range.last; ++t) {
        // Steps Contains excludes are neither tried nor counted.
        if (!range.Contains(t)) continue;
        const std::string thickness = ThicknessText(t);
        for (std::size_t k = 0; k < diameters; ++k) {
            const std::size_t diameter = criteria_.diameters[k];
            const MeshOutcome& mesh =
                block->outcomes[static_cast<std::size_t>(t - range.first) * diameters + k];
            if (mesh.failed) {
                Reject(StudyRejection::Failure);
                continue;
            }
            if (!PlaceableSpacing(mesh.adopted, criteria_)) {
                Reject(StudyRejection::Spacing);
                continue;
            }
            const Quantity* volume = nullptr;
            const Quantity* length = nullptr;
            StudyCost cost;
            try {
                if (!Quantities(t, thickness, mesh.adopted, volume, length)) {
                    Reject(StudyRejection::Failure);
                    continue;
                }
                // floor_ already holds the division's joint and sub-base costs; only concrete and
                // steel vary per alternative.
                cost = CostOf(floor_, subBase, prices_.concrete[concrete], volume->value,
                              prices_.steel[diameter], length->value);
            } catch (const Failure&) {
                Reject(StudyRejection::Failure);
                continue;
            }
            Offer(TieKeyOf(cost, floor_.area, x_->plates, y_->plates, t, mesh.adopted.value,
                           concrete, subBase, diameter),
                  [&] {
                      StudyRow row = Row(concrete, subBase, diameter, thickness, mesh.calculated,
                                         mesh.adopted, floor_, cost);
                      // The budget window may hold another alternative's quantities.
                      row.concreteVolume = volume->text;
                      row.steelLength = length->text;
                      return row;
                  });
        }
    }
}

// Every alternative from DIMENSIONAR to TOTALIZAR ORÇAMENTO on its own.
class OneByOneSearch final : public Search {
  public:
    using Search::Search;

  private:
    void Unit(std::size_t concrete, std::size_t subBase) override;
    void Alone(std::size_t concrete, std::size_t subBase, int thickness, std::size_t diameter);
};

// Dimensions the pair once to learn which thicknesses exist, then runs each alternative from
// scratch.
void OneByOneSearch::Unit(std::size_t concrete, std::size_t subBase) {
    // Which thicknesses there are to try is known only once dimensioned.
    std::optional<StudyRejection> stop;
    Thicknesses range;
    try {
        stop = chain_.Dimension(concrete, subBase);
        if (!stop) {
            range = ThicknessesOf(TextToNumber(chain_.windows().Text(kCalculatedThickness)),
                                  criteria_.thicknessMargin);
        }
    } catch (const Failure&) {
        stop = StudyRejection::Failure;
    }
    if (stop) {
        // Each of the pair's alternatives is rerun from a freshly typed division and rejected with
        // the reason its own run gives; a run that now passes dimensioning still counts as Failure
        // through value_or.
        for (std::uint64_t k = 0; k < UnitWidth(); ++k) {
            try {
                chain_.TypeDivision(*x_, *y_);
                Reject(chain_.Dimension(concrete, subBase).value_or(StudyRejection::Failure));
            } catch (const Failure&) {
                Reject(StudyRejection::Failure);
            }
        }
        return;
    }
    for (int t = range.first; t <= range.last; ++t) {
        if (!range.Contains(t)) continue;
        // Only thicknesses Contains accepts are tried, each with every diameter, each through its
        // own full run.
        for (std::size_t diameter : criteria_.diameters) Alone(concrete, subBase, t, diameter);
    }
}

// Takes one alternative from typing its division through the budget total on the same windows; any
// Failure along the way rejects only this alternative.
void OneByOneSearch::Alone(std::size_t concrete, std::size_t subBase, int thickness,
                           std::size_t diameter) {
    StudyWindows& windows = chain_.windows();
    try {
        // Retyped so this run starts from its division whatever earlier runs left in the windows.
        chain_.TypeDivision(*x_, *y_);
        if (auto stop = chain_.Dimension(concrete, subBase)) {
            Reject(*stop);
            return;
        }
        const std::string thicknessText = ThicknessText(thickness);
        const std::string calculated = chain_.Mesh(thicknessText, diameter);
        const Adopted spacing = AdoptSpacing(calculated, criteria_.spacingStep);
        if (!PlaceableSpacing(spacing, criteria_)) {
            Reject(StudyRejection::Spacing);
            return;
        }
        chain_.Quantities(thicknessText, spacing.text);
        // ORCTOT is the concrete and steel of the cost below; the budget is
        // totalled as a user would, to take each alternative the whole way.
        chain_.Budget(prices_, concrete, diameter);
        // Floor costs are recomputed for this alternative instead of taken from floor_, so nothing
        // in its cost comes from another alternative's work.
        const FloorCosts floor =
            FloorCostsOf(x_->plates, y_->plates, x_->value, y_->value, criteria_);
        // The volume and length are read back from the windows after Budget, as this run's own
        // Quantities left them.
        const StudyCost cost = CostOf(
            floor, subBase, prices_.concrete[concrete], TextToNumber(windows.Text(kConcreteVolume)),
            prices_.steel[diameter], TextToNumber(windows.Text(kSteelLength)));
        Offer(TieKeyOf(cost, floor.area, x_->plates, y_->plates, thickness, spacing.value, concrete,
                       subBase, diameter),
              [&] {
                  return Row(concrete, subBase, diameter, thicknessText, calculated, spacing, floor,
                             cost);
              });
    } catch (const Failure&) {
        Reject(StudyRejection::Failure);
    }
}

// The index of the first option whose item SameText matches, or nullopt when none does.
template <std::size_t N>
std::optional<std::size_t> ItemIndex(const std::array<StudyOption, N>& options,
                                     const std::string& text) {
    for (std::size_t k = 0; k < N; ++k) {
        if (SameText(text, options[k].item)) return k;
    }
    return std::nullopt;
}

}  // namespace

bool CheaperRow(const StudyRow& a, const StudyRow& b) {
    // Parsing the row's texts gives back the numbers Offer compared: the thickness text is the
    // integer t, and the adopted value is itself parsed from the spacing text.
    auto key = [](const StudyRow& row) {
        return TieKeyOf(row.cost, row.area, row.platesX, row.platesY, TextToNumber(row.thickness),
                        TextToNumber(row.spacing), row.concrete, row.subBase, row.diameter);
    };
    return key(a) < key(b);
}

StudyResult RunStudy(const StudyCriteria& criteria, const std::atomic<bool>& cancel,
                     const StudyProgress& progress) {
    return SharedSearch(criteria).Run(cancel, progress);
}

StudyResult RunStudyOneByOne(const StudyCriteria& criteria, const std::atomic<bool>& cancel,
                             const StudyProgress& progress) {
    return OneByOneSearch(criteria).Run(cancel, progress);
}

std::optional<StudyRow> EvaluateScreenDesign(const StudyScreenTexts& screen,
                                             const StudyCriteria& criteria) {
    const auto concrete = ItemIndex(kStudyConcretes, screen.concrete);
    const auto subBase = ItemIndex(kStudySubBases, screen.subBase);
    const auto diameter = ItemIndex(kStudyDiameters, screen.diameter);
    // A list text outside the study's items gives nothing, since no price or cost could be looked
    // up for it.
    if (!concrete || !subBase || !diameter) return std::nullopt;
    try {
        const double platesX = TextToNumber(screen.platesX);
        const double platesY = TextToNumber(screen.platesY);
        for (double plates : {platesX, platesY}) {
            // Comparing with trunc also rejects NaN, and the bounds keep the later casts to int
            // defined.
            if (plates != std::trunc(plates) || plates < 1 || plates > kStudyMaxPlates) {
                return std::nullopt;
            }
        }
        // The criteria's prices and limits stay, but dimensioning runs on the load texts shown.
        StudyCriteria onScreen = criteria;
        onScreen.load = screen.load;
        // A fresh Chain, so nothing any study left in its windows takes part.
        Chain chain(onScreen);
        StudyWindows& windows = chain.windows();
        windows.Type(kPlatesX, screen.platesX);
        windows.Type(kPlatesY, screen.platesY);
        windows.Type(kLength, screen.length);
        windows.Type(kWidth, screen.width);

        // Run again, the texts shown must come back: nothing typed since.
        if (chain.Dimension(*concrete, *subBase) ||
            windows.Text(kCalculatedThickness) != screen.calculatedThickness) {
            return std::nullopt;
        }
        // Mesh types the screen thickness; reading kThickness back makes sure the window kept it
        // exactly as typed.
        if (chain.Mesh(screen.thickness, *diameter) != screen.calculatedSpacing ||
            windows.Text(kThickness) != screen.thickness) {
            return std::nullopt;
        }
        chain.Quantities(screen.thickness, screen.spacing);
        if (windows.Text(kConcreteVolume) != screen.concreteVolume ||
            windows.Text(kSteelLength) != screen.steelLength) {
            return std::nullopt;
        }

        const double calculatedThickness = TextToNumber(screen.calculatedThickness);
        const double thickness = TextToNumber(screen.thickness);
        const double calculatedSpacing = TextToNumber(screen.calculatedSpacing);
        const double spacing = TextToNumber(screen.spacing);
        // The negated conjunction also rejects NaN in any of the four numbers, and the spacing
        // checks match PlaceableSpacing.
        if (!(thickness >= calculatedThickness && spacing <= calculatedSpacing && spacing > 0 &&
              spacing >= criteria.minSpacing)) {
            return std::nullopt;
        }

        const UnitPrices prices = UnitPricesOf(criteria);
        // The floor part of the cost comes from the screen's plate counts and sides, not from any
        // study division.
        const FloorCosts floor = FloorCostsOf(platesX, platesY, TextToNumber(screen.length),
                                              TextToNumber(screen.width), criteria);
        return StudyRow{.platesX = static_cast<int>(platesX),
                        .platesY = static_cast<int>(platesY),
                        .length = screen.length,
                        .width = screen.width,
                        .concrete = *concrete,
                        .subBase = *subBase,
                        .diameter = *diameter,
                        .calculatedThickness = screen.calculatedThickness,
                        .thickness = screen.thickness,
                        .calculatedSpacing = screen.calculatedSpacing,
                        .spacing = screen.spacing,
                        .concreteVolume = screen.concreteVolume,
                        .steelLength = screen.steelLength,
                        .jointLength = floor.jointLength,
                        .area = floor.area,
                        .cost = CostOf(floor, *subBase, prices.concrete[*concrete],
                                       TextToNumber(screen.concreteVolume), prices.steel[*diameter],
                                       TextToNumber(screen.steelLength))};
    } catch (const Failure&) {
        return std::nullopt;
    }
}

StudyApplyTexts ApplyTexts(const StudyRow& row, const StudyCriteria& criteria) {
    // The price texts are UnitPricesOf's, the same ones a study's Budget types, so applying a row
    // types the prices it was costed with.
    const UnitPrices prices = UnitPricesOf(criteria);
    return {.platesX = IntegerText(static_cast<std::int16_t>(row.platesX)),
            .platesY = IntegerText(static_cast<std::int16_t>(row.platesY)),
            .length = row.length,
            .width = row.width,
            .concrete = std::string(kStudyConcretes[row.concrete].item),
            .subBase = std::string(kStudySubBases[row.subBase].item),
            .thickness = row.thickness,
            .diameter = std::string(kStudyDiameters[row.diameter].item),
            .spacing = row.spacing,
            .concretePrice = prices.concreteText[row.concrete],
            .steelPrice = prices.steelText[row.diameter]};
}

}  // namespace calc
