/*
 * Checks that ui::FailureMessage opens with fixed Portuguese words for each arithmetic failure
 * kind and omits the field line when no field name is given. For a conversion failure it names the
 * field, quotes the typed text, and describes blank text as empty.
 */
#include "ui/failure_report.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureReport, NamesTheKindTheFieldAndTheText) {
    const struct {
        calc::FailureKind kind;
        const char* words;
    } kinds[] = {
        {calc::FailureKind::DivisionByZero, "Divisão por zero"},
        {calc::FailureKind::Overflow, "Estouro"},
        {calc::FailureKind::InvalidOperation, "Operação inválida"},
    };
    for (const auto& row : kinds) {
        // An empty QString stands for no field, so no "Campo:" line is expected.
        const QString message = ui::FailureMessage(calc::ArithmeticFailure(row.kind), QString());
        EXPECT_TRUE(message.startsWith(row.words)) << message.toStdString();
        EXPECT_FALSE(message.contains("Campo:")) << message.toStdString();
    }

    const QString typed = ui::FailureMessage(calc::ConversionFailure("12a"), "RESISTENCIA SOLO");
    EXPECT_TRUE(typed.startsWith("O texto não é um número.")) << typed.toStdString();
    EXPECT_TRUE(typed.contains("Campo: RESISTENCIA SOLO\nTexto: \"12a\"")) << typed.toStdString();

    // An empty field is named as such rather than quoted as "".
    const QString empty = ui::FailureMessage(calc::ConversionFailure(" "), "MALHA A ADOTAR");
    EXPECT_TRUE(empty.contains("Texto: (vazio)")) << empty.toStdString();
}

}  // namespace
