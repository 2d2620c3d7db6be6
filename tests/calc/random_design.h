// A random but plausible design, typed and calculated as a user would: the
// real calculation steps over the recording fake, as far as the design lets
// them run. Shared by the tests that must hold for every design.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/budget.h"
#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/mesh.h"
#include "calc/numbers.h"
#include "calc/quantities.h"
#include "calc/report.h"
#include "fake_windows.h"

namespace calc_test {

class RandomDesign {
  public:
    explicit RandomDesign(std::uint32_t seed) : random_(seed) {}

    // Types the design step by step and presses each button in turn; stops
    // where a limit or a failure would stop the user.
    void Run(FakeWindows& w) {
        w.Set("form1.NPX", Integer(1, 40));
        w.Set("form1.NPY", Integer(1, 99));
        w.Set("form1.L", Decimal(1, 9, 2));
        w.Set("form1.B", Decimal(1, 9, 2));
        w.Set("form1.FCK", Pick({"20Mpa", "25Mpa"}));
        const bool axle = Chance(0.5);
        w.Set("form1.TIPOCAREGA", axle ? "CONCENTRADA (EIXO)" : "DISTRIBUIDA (M2)");
        w.Set("form1.CARGA", axle ? Decimal(0.5, 15, 2) : Decimal(0.2, 11, 2));
        w.Set("form1.TX", Decimal(0.5, 8, 2));
        w.Set("form1.SUBASE", Pick({"7.5", "10.0", "12.5"}));
        try {
            calc::DimensionSlab(w);
            if (w.Text("form2.MENSAGEM") == "Label3") return;  // a limit stopped it
            const double calculated = calc::TextToNumber(w.Text("form2.HCALC"));
            // Now and then exactly the calculated thickness, or above the maximum.
            w.Set("form2.HADOT", Chance(0.1) ? calc::PlainNumberText(calculated)
                                             : Decimal(calculated * 0.6, calculated * 3.6, 2));
            w.Set("form2.DIAMETRO", Pick({"4,2", "4,5", "5,0", "5,6", "6,0", "8,0"}));
            if (Chance(0.9)) calc::CalculateMesh(w);
            w.Set("form2.DISTADOT", Decimal(3, 25, 1));
            calc::ComputeQuantities(w);
            w.Set("form3.PRECON", Chance(0.1) ? "" : Decimal(90, 900, 2));
            w.Set("form3.PREACO", Chance(0.1) ? "" : Decimal(0.3, 12, 2));
            calc::RefreshBudgetForReport(w);
        } catch (const calc::Failure&) {
        }
    }

  private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    std::string Integer(int low, int high) {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random_));
    }
    // A number typed with `decimals` decimals, as its plain text.
    std::string Decimal(double low, double high, int decimals) {
        const double scale = std::pow(10, decimals);
        const double value = std::uniform_real_distribution<double>(low, high)(random_);
        return calc::PlainNumberText(std::round(value * scale) / scale);
    }
    std::string Pick(const std::vector<std::string>& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random_)];
    }

    std::mt19937 random_;
};

// `check` on the windows of each design seeded 1 to `count`, traced by its seed.
template <typename Check>
void ForEachRandomDesign(std::uint32_t count, Check check) {
    for (std::uint32_t seed = 1; seed <= count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FakeWindows windows;
        RandomDesign(seed).Run(windows);
        check(windows);
    }
}

}  // namespace calc_test
