/*
 * Checks the text ui::FailureMessage builds. Arithmetic failures open with per-kind words and have
 * no field line. Conversion failures get field and quoted-text lines, with blank text shown as
 * empty. Long texts are cut to their start plus a character count.
 */
#include "ui/framework/failure_report.h"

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

TEST(FailureReport, QuotesALongTextByItsStartAndLength) {
    // 60 characters are quoted whole; past that, the start, "…" and the length.
    const std::string sixty = "á" + std::string(59, '1');
    // "á" is two UTF-8 bytes but one character once converted to QString, so sixty is 61 bytes yet
    // exactly 60 characters, the longest length still quoted whole.
    const QString whole = ui::FailureMessage(calc::ConversionFailure(sixty), "L");
    EXPECT_TRUE(
        whole.contains(QStringLiteral("Texto: \"%1\"\n").arg(QString::fromStdString(sixty))))
        << whole.toStdString();

    // The total is 60 + 32708 = 32768 characters, which the message prints with a dot as the
    // thousands separator.
    const std::string pasted = sixty + std::string(32768 - 60, '#');
    const QString cut = ui::FailureMessage(calc::ConversionFailure(pasted), "L");
    EXPECT_TRUE(cut.contains(
        QStringLiteral("Texto: \"%1…\" (32.768 caracteres)\n").arg(QString::fromStdString(sixty))))
        << cut.toStdString();
    // No '#' may appear, which shows the quote stops after the first 60 characters.
    EXPECT_FALSE(cut.contains('#')) << cut.toStdString();
}

}  // namespace
