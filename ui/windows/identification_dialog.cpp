/*
 * Builds a modal dialog with one line box per identification item, filled from `given`, and
 * returns the typed values only when it is accepted. kItems pairs each calc item with the
 * objectName its box gets. The item's member pointer both reads the given value into the box and
 * writes the typed text back into a fresh Identification. So the order of kItems sets the rows,
 * the Tab order and which field each box fills.
 */
#include "ui/windows/identification_dialog.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "ui/framework/exact_text.h"

namespace ui {

namespace {

// Each identification item with the objectName of its box.
struct Item {
    const char* name;
    const calc::IdentificationItem& common;
};

// Sized by calc::kIdentificationItems, with one entry per index taken in order. Each name becomes
// the objectName of the matching box.
constexpr std::array<Item, calc::kIdentificationItems.size()> kItems{{
    {"OBRA", calc::kIdentificationItems[0]},
    {"CLIENTE", calc::kIdentificationItems[1]},
    {"LOCAL", calc::kIdentificationItems[2]},
    {"RESPONSAVEL", calc::kIdentificationItems[3]},
    {"CREA", calc::kIdentificationItems[4]},
}};

}  // namespace

std::optional<calc::Identification> AskIdentification(QWidget& parent,
                                                      const calc::Identification& given) {
    QDialog dialog(&parent);
    dialog.setObjectName(kIdentificationDialogName);
    dialog.setWindowTitle(QStringLiteral("Identificação do memorial"));

    auto* form = new QFormLayout;
    std::array<QLineEdit*, kItems.size()> boxes{};
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        const QString label = QString::fromUtf8(kItems[i].common.label);
        // ExactText turns the stored std::string into the text shown, and the box is parented to
        // the dialog, so it is destroyed when AskIdentification returns.
        auto* box = new QLineEdit(ExactText(given.*kItems[i].common.value), &dialog);
        box->setObjectName(QString::fromLatin1(kItems[i].name));
        box->setAccessibleName(label);
        // Room for a full name or address without scrolling.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 48);
        form->addRow(label, box);  // the label's buddy is the box
        boxes[i] = box;
    }

    auto* proceed = new QPushButton(QStringLiteral("Continuar"), &dialog);
    proceed->setObjectName(QStringLiteral("Continuar"));
    proceed->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), &dialog);
    cancel->setObjectName(QStringLiteral("Cancelar"));
    QObject::connect(proceed, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addStretch();
    layout->addSpacing(6);
    layout->addLayout(buttons);

    for (std::size_t i = 1; i < boxes.size(); ++i) QWidget::setTabOrder(boxes[i - 1], boxes[i]);
    QWidget::setTabOrder(boxes.back(), proceed);
    QWidget::setTabOrder(proceed, cancel);
    boxes.front()->setFocus();

    // Cancelar, Esc and the close box all end with a result other than Accepted, so nothing typed
    // is kept. Enter triggers Continuar because it is the default button.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    calc::Identification typed;
    for (std::size_t i = 0; i < kItems.size(); ++i)
        typed.*kItems[i].common.value = boxes[i]->text().toStdString();
    return typed;
}

}  // namespace ui
