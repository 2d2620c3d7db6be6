/*
 * Shows a modal dialog with one labelled line edit per identification item, prefilled from
 * `given`, and returns the typed texts only when the user accepts. The kItems table drives both
 * building the boxes and reading them back through member pointers, so one index links an item,
 * its box and its field of calc::Identification.
 */
#include "ui/identification_dialog.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <string>

namespace ui {

namespace {

struct Item {
    const char* name;  // the box's objectName
    const char* label;
    std::string calc::Identification::*value;
};

// The order here is the row order, the tab order and the order of the boxes; adding an item means
// raising the array's size as well.
constexpr std::array<Item, 5> kItems{{
    {"OBRA", "Obra", &calc::Identification::work},
    {"CLIENTE", "Cliente", &calc::Identification::client},
    {"LOCAL", "Local", &calc::Identification::site},
    {"RESPONSAVEL", "Responsável técnico", &calc::Identification::engineer},
    {"CREA", "CREA / ART", &calc::Identification::registration},
}};

}  // namespace

std::optional<calc::Identification> AskIdentification(QWidget& parent,
                                                      const calc::Identification& given) {
    QDialog dialog(&parent);
    dialog.setObjectName(kIdentificationDialogName);
    dialog.setWindowTitle(QStringLiteral("Identificação do memorial"));

    // Created without a parent; it is owned by the dialog once added to the vertical layout below.
    auto* form = new QFormLayout;
    std::array<QLineEdit*, kItems.size()> boxes{};
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        const QString label = QString::fromUtf8(kItems[i].label);
        auto* box = new QLineEdit(QString::fromStdString(given.*kItems[i].value), &dialog);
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

    // Tab runs down the boxes in table order, then to Continuar and Cancelar, and focus starts in
    // the first box.
    for (std::size_t i = 1; i < boxes.size(); ++i) QWidget::setTabOrder(boxes[i - 1], boxes[i]);
    QWidget::setTabOrder(boxes.back(), proceed);
    QWidget::setTabOrder(proceed, cancel);
    boxes.front()->setFocus();

    // Cancelar or closing the dialog gives nullopt, leaving the caller's identification as it was;
    // on accept every box is read, empty ones included.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    calc::Identification typed;
    for (std::size_t i = 0; i < kItems.size(); ++i)
        typed.*kItems[i].value = boxes[i]->text().toStdString();
    return typed;
}

}  // namespace ui
