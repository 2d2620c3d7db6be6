/*
 * Builds the Portuguese text shown when a calculation fails: a sentence for the failure's kind,
 * then, only when a field caption is given, the field and its text, and last a reassurance that
 * nothing typed was lost.
 */
#include "ui/framework/failure_report.h"

#include "calc/numbers.h"

namespace ui {

QString FailureMessage(const calc::Failure& failure, const QString& fieldCaption) {
    QString message;
    switch (failure.kind()) {
        case calc::FailureKind::NotANumber:
            message = QStringLiteral("O texto não é um número.");
            break;
        case calc::FailureKind::DivisionByZero:
            message = QStringLiteral("Divisão por zero.");
            break;
        case calc::FailureKind::Overflow:
            message = QStringLiteral("Estouro: o número é grande demais.");
            break;
        case calc::FailureKind::InvalidOperation:
            message = QStringLiteral("Operação inválida: o cálculo não tem resultado.");
            break;
    }
    if (!fieldCaption.isEmpty()) {
        const QString text = QString::fromStdString(failure.text());
        QString quoted = QStringLiteral("(vazio)");
        // A text that is empty or only white space is shown as "(vazio)", so a blank field still
        // reads clearly.
        if (!text.trimmed().isEmpty())
            quoted = QString::fromStdString(calc::QuotedText(failure.text()));
        message += QStringLiteral("\n\nCampo: %1\nTexto: %2").arg(fieldCaption, quoted);
    }
    message += QStringLiteral(
        "\n\nO cálculo parou aqui. Nada do que foi digitado se perdeu: "
        "corrija os dados e tente de novo.");
    return message;
}

}  // namespace ui
