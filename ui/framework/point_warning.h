// The warning a window shows when a number box is left holding a point that
// groups no thousands ("4.5" reads as 45): a label of the window's own, in the
// room beside its panel level with the box, which neither takes the focus nor
// stops the typing. It stays while the box holds such a text; the box left
// last is the one it speaks of, and a screen reader hears it with the box.
#pragma once

#include <QLabel>
#include <QObject>
#include <QString>
#include <vector>

#include "ui/framework/design.h"

class QLineEdit;

namespace ui {

class Form;

class PointWarning : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kName = "AVISOPONTO";

    explicit PointWarning(Form& form);

    // `edit`: the box's text part (a list's own, for a list).
    void Watch(QWidget& box, QLineEdit& edit, const Control& design);
    // Again beside its box, at the window's present scale and size.
    void Place();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Box {
        QWidget* widget;
        QLineEdit* edit;
        const Control* design;
        QString warning;  // empty while the box holds no such text
    };
    Box* find(const QObject* edit);
    void check(Box& box, bool leaving);
    void show();

    Form& form_;
    QLabel* label_;
    std::vector<Box> boxes_;
    std::vector<const QWidget*> flagged_;  // boxes holding such a text, the last left last
};

}  // namespace ui
