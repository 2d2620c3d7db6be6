/*
 * Prices the budget window's concrete and steel quantities at their typed unit prices and writes
 * the sum as money text into ORCTOT.
 */
#include "calc/budget.h"

#include "calc/fields.h"
#include "calc/numbers.h"

namespace calc {

namespace {

constexpr FieldRef kConcrete{Window::Budget, "conorc"};
constexpr FieldRef kConcretePrice{Window::Budget, "PRECON"};
constexpr FieldRef kSteel{Window::Budget, "orcaco"};
constexpr FieldRef kSteelPrice{Window::Budget, "PREACO"};
constexpr FieldRef kTotal{Window::Budget, "ORCTOT"};

}  // namespace

void TotalBudget(Windows& windows) {
    const double concrete = ReadNumber(windows, kConcrete);
    const double concretePrice = ReadNumber(windows, kConcretePrice);
    // The steel is priced at the rounded length that orcaco shows.
    const double steel = ReadNumber(windows, kSteel);
    const double steelPrice = ReadNumber(windows, kSteelPrice);
    const double steelAmount = Multiply(steelPrice, steel);
    const double total = Add(Multiply(concretePrice, concrete), steelAmount);
    // Writing is the last step, so a read that fails stops before ORCTOT changes.
    windows.WriteText(kTotal, MoneyText(total));
}

}  // namespace calc
