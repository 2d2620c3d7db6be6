// The alternatives study's speed: the default study of two floors, the same
// study with every alternative taken through the whole chain on its own, the
// ratio between them, how soon a cancel stops it, and whether the shared
// work gives the one-by-one table over a sweep of floors.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <variant>

#include "calc/numbers.h"
#include "calc/study/study.h"

namespace {

using Clock = std::chrono::steady_clock;

// The floor and load texts as the study reads them. The defaults are a 6 t axle load on soil 4,
// which main's first two floors use.
struct Floor {
    const char* lengthX;
    const char* widthY;
    const char* loadType = "CONCENTRADA (EIXO)";
    const char* load = "6";
    const char* soil = "4";
};

// Fills the sides and fixed prices into a fresh StudyTexts; boxes not set here keep the values a
// fresh StudyTexts holds.
calc::StudyCriteria Criteria(const Floor& floor, void (*adjust)(calc::StudyTexts&) = nullptr) {
    calc::StudyTexts texts;
    texts[calc::StudyBox::LengthX] = floor.lengthX;
    texts[calc::StudyBox::WidthY] = floor.widthY;
    texts[calc::StudyBox::Price20] = "450";
    texts[calc::StudyBox::Price25] = "485";
    texts[calc::StudyBox::PriceSteel] = "7,8";
    texts[calc::StudyBox::PriceJoint] = "14";
    texts[calc::StudyBox::PriceSub] = "160";
    // Runs after the prices, so a case can override them, as the zero-price case does.
    if (adjust) adjust(texts);
    auto read = calc::ReadStudyCriteria(texts, {floor.loadType, floor.load, floor.soil});
    if (auto* error = std::get_if<calc::StudyInputError>(&read)) {
        std::fprintf(stderr, "%s\n", error->message.c_str());
        // Exit code 2 marks an input the study refuses, apart from 1, which marks a differing
        // table.
        std::exit(2);
    }
    return std::get<calc::StudyCriteria>(read);
}

template <typename Run>
double Seconds(Run run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of a few runs: the machine is shared.
double StudySeconds(const calc::StudyCriteria& criteria, calc::StudyResult& result, int runs) {
    // Starting at 1e9 lets the first run always replace it; with runs 0 the result is 1e9 and
    // result is left as it was.
    double best = 1e9;
    for (int k = 0; k < runs; ++k) {
        // Each run gets a fresh flag that is never set; result ends holding the last run's table.
        const std::atomic<bool> cancel{false};
        best = std::min(best, Seconds([&] { result = calc::RunStudy(criteria, cancel); }));
    }
    return best;
}

void Report(const char* name, const calc::StudyResult& result, double seconds) {
    // Counts go through GroupedCount; the time is the best of the runs passed in.
    std::printf("%-28s %10s alternatives, %7s pass, %5zu rows: %.3f s\n", name,
                calc::GroupedCount(result.counts.tried).c_str(),
                calc::GroupedCount(result.counts.passed).c_str(), result.rows.size(), seconds);
}

// Seconds from setting cancel while the study runs until it returns.
double CancelDelay(const calc::StudyCriteria& criteria) {
    std::atomic<bool> cancel{false};
    std::atomic<bool> started{false};
    Clock::time_point stopped;
    std::thread study([&] {
        // The progress callback marks the first report, so the cancel arrives while the study is
        // working.
        calc::RunStudy(criteria, cancel, [&](double) { started = true; });
        stopped = Clock::now();
    });
    while (!started) std::this_thread::yield();
    // The study runs 100 ms more before the cancel. If it finishes sooner, stopped is earlier than
    // asked and the delay comes out negative.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto asked = Clock::now();
    cancel = true;
    // Joining before stopped is read orders the thread's write before this read.
    study.join();
    return std::chrono::duration<double>(stopped - asked).count();
}

bool SameStudy(const calc::StudyResult& a, const calc::StudyResult& b) {
    // A cancelled run never counts as agreeing, even when its partial table matches.
    return a.counts == b.counts && a.rows == b.rows && !a.cancelled && !b.cancelled;
}

}  // namespace

int main() {
    const calc::StudyCriteria small = Criteria({"120", "60"});
    const calc::StudyCriteria large = Criteria({"200", "200"});

    calc::StudyResult result;
    const double smallSeconds = StudySeconds(small, result, 3);
    Report("120 x 60 m, 6 t axle", result, smallSeconds);
    // Copied before result is reused for the large floor; it later seeds allSame.
    const calc::StudyResult smallShared = result;
    const double largeSeconds = StudySeconds(large, result, 2);
    Report("200 x 200 m, 6 t axle", result, largeSeconds);

    // Never set, so the one-by-one and sweep runs always finish.
    const std::atomic<bool> noCancel{false};
    calc::StudyResult oneByOne;
    const double oneByOneSeconds =
        Seconds([&] { oneByOne = calc::RunStudyOneByOne(small, noCancel); });
    Report("120 x 60 m, one by one", oneByOne, oneByOneSeconds);
    // Divides one one-by-one run by the best of three shared runs.
    std::printf("ratio one by one / shared: %.1f (aim: at least 5)\n",
                oneByOneSeconds / smallSeconds);
    // Missing a target prints OVER, but only the table comparison decides the exit code.
    std::printf("targets: 120 x 60 m %s 1 s, 200 x 200 m %s 3 s\n",
                smallSeconds <= 1 ? "within" : "OVER", largeSeconds <= 3 ? "within" : "OVER");
    // The 200 x 200 m study is the one cancelled, so it has time to be stopped mid-run.
    std::printf("cancel of the 200 x 200 m study stops after %.4f s (aim: within 0,1 s)\n",
                CancelDelay(large));

    // The sweep: floors, loads and option sets where the shared work could
    // go wrong (limits, double mesh, steps, margins), against one by one.
    struct Case {
        Floor floor;
        void (*adjust)(calc::StudyTexts&);
    };
    // Among the cases are a load of 20 above the axle limit of 14, soil 1,6 below the double-mesh
    // threshold of 2, a zero load and a negative soil.
    const Case sweep[] = {
        {{"37,4", "18,35"}, nullptr},
        {{"50", "33,3", "DISTRIBUIDA (M2)", "1,5", "1,8"}, nullptr},
        {{"64", "25", "CONCENTRADA (EIXO)", "12", "7"},
         [](calc::StudyTexts& t) { t[calc::StudyBox::Step] = "0,25"; }},
        {{"44", "27", "CONCENTRADA (EIXO)", "3", "1,6"},
         [](calc::StudyTexts& t) {
             t[calc::StudyBox::Margin] = "12";
             t[calc::StudyBox::MinSpacing] = "9";
             t[calc::StudyBox::Step] = "1";
         }},
        {{"80,5", "41", "DISTRIBUIDA (M2)", "8", "9"},
         [](calc::StudyTexts& t) {
             t[calc::StudyBox::MinSide] = "0,5";
             t[calc::StudyBox::MaxSide] = "20";
             t[calc::StudyBox::Fck20] = "0";
         }},
        {{"60", "45", "CONCENTRADA (EIXO)", "6", "4"},
         [](calc::StudyTexts& t) {
             t[calc::StudyBox::Price20] = "0";
             t[calc::StudyBox::Price25] = "0";
             t[calc::StudyBox::PriceSteel] = "0";
             t[calc::StudyBox::PriceJoint] = "0";
         }},
        {{"30", "30", "CONCENTRADA (EIXO)", "20", "4"}, nullptr},
        {{"40", "20", "CONCENTRADA (EIXO)", "6", "2"}, nullptr},
        {{"40", "20", "CONCENTRADA (EIXO)", "0", "4"}, nullptr},
        {{"40", "20", "CONCENTRADA (EIXO)", "6", "-600"}, nullptr},
    };
    // Starts from the default floor's comparison, so a difference there also fails the run.
    bool allSame = SameStudy(smallShared, oneByOne);
    for (const Case& c : sweep) {
        const calc::StudyCriteria criteria = Criteria(c.floor, c.adjust);
        const calc::StudyResult shared = calc::RunStudy(criteria, noCancel);
        const calc::StudyResult alone = calc::RunStudyOneByOne(criteria, noCancel);
        // Each floor runs shared and one by one on the same criteria, with no timing.
        const bool same = SameStudy(shared, alone);
        allSame = allSame && same;
        std::printf("%s x %s m, %s %s t, TX %s: %s alternatives, %s pass: %s\n", c.floor.lengthX,
                    c.floor.widthY, c.floor.loadType, c.floor.load, c.floor.soil,
                    calc::GroupedCount(shared.counts.tried).c_str(),
                    calc::GroupedCount(shared.counts.passed).c_str(),
                    same ? "same table" : "DIFFERENT TABLE");
    }
    std::printf("shared work against one by one: %s\n",
                allSame ? "the same table on every floor" : "DIFFERS");
    // Exit code 1 means some table differed.
    return allSame ? 0 : 1;
}
