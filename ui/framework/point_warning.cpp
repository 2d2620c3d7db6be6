#include "ui/framework/point_warning.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>

#include "calc/numbers.h"
#include "ui/framework/form.h"

namespace ui {

namespace {

// Twips, at the window's scale.
constexpr int kGap = 120;
constexpr int kWidest = 3600;
constexpr int kNarrowest = 1800;

}  // namespace

PointWarning::PointWarning(Form& form) : QObject(&form), form_(form), label_(new QLabel(&form)) {
    label_->setObjectName(QString::fromLatin1(kName));
    label_->setAccessibleName(QStringLiteral("Aviso sobre o número digitado"));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setMargin(3);
    label_->setAutoFillBackground(true);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 128));
    palette.setColor(QPalette::WindowText, Qt::black);
    label_->setPalette(palette);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->hide();
}

void PointWarning::Watch(QWidget& box, QLineEdit& edit, const Control& design) {
    boxes_.push_back({&box, &edit, &design, {}});
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::editingFinished, this, [this, e = &edit] {
        if (Box* box = find(e)) check(*box, true);
    });
    // A box that was warned about is looked at again as it is corrected.
    connect(&edit, &QLineEdit::textChanged, this, [this, e = &edit] {
        if (Box* box = find(e); box && !box->warning.isEmpty()) check(*box, false);
    });
}

PointWarning::Box* PointWarning::find(const QObject* edit) {
    auto it = std::find_if(boxes_.begin(), boxes_.end(),
                           [edit](const Box& box) { return box.edit == edit; });
    return it == boxes_.end() ? nullptr : &*it;
}

bool PointWarning::eventFilter(QObject* watched, QEvent* event) {
    // A list's own drop-down takes the focus while the box is still in use.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (Box* box = find(watched)) check(*box, true);
    }
    return QObject::eventFilter(watched, event);
}

void PointWarning::check(Box& box, bool leaving) {
    const QString text = box.edit->text();
    std::optional<std::string> warning;
    // A list's own items are read as listed.
    const bool item =
        std::any_of(box.design->items.begin(), box.design->items.end(),
                    [&](const char* listed) { return text == QString::fromUtf8(listed); });
    if (!item) warning = calc::PointMisuseWarning(text.toStdString());

    // Typing on keeps a warning up to date; only leaving the box raises one.
    const bool warn = warning && (leaving || !box.warning.isEmpty());
    box.warning = warn ? QString::fromStdString(*warning) : QString();
    std::erase(flagged_, box.widget);
    if (warn) flagged_.push_back(box.widget);
    for (QWidget* described : {box.widget, static_cast<QWidget*>(box.edit)})
        described->setAccessibleDescription(box.warning);
    show();
}

void PointWarning::show() {
    if (flagged_.empty()) {
        label_->hide();
        label_->setBuddy(nullptr);
        return;
    }
    auto it = std::find_if(boxes_.begin(), boxes_.end(),
                           [this](const Box& box) { return box.widget == flagged_.back(); });
    label_->setText(it->warning);
    // Named with the box, for a screen reader that follows labels.
    label_->setBuddy(it->edit);
    Place();
    label_->raise();
    label_->show();
}

void PointWarning::Place() {
    if (flagged_.empty()) return;
    const QWidget* panel = form_.design().panel ? form_.control(form_.design().panel) : nullptr;
    const QWidget* box = flagged_.back();
    const Scale& scale = form_.scale();
    label_->setFont(form_.TextFace(8.25, true));

    const QRect at(box->mapTo(&form_, QPoint()), box->size());
    const int gap = scale.Pixels(kGap);
    const int narrowest = scale.Pixels(kNarrowest);
    QRect around = panel ? panel->geometry() : at;
    const auto room = [&](bool left) {
        return left ? around.left() - 2 * gap : form_.width() - around.right() - 1 - 2 * gap;
    };
    // A panel that fills its window leaves no room beside it: beside the box
    // then, over the results a window shows there.
    if (std::max(room(true), room(false)) < narrowest) around = at;
    const int leftRoom = room(true);
    const int rightRoom = room(false);
    // The side of the panel nearer the box, where there is room enough.
    const bool nearLeft = at.center().x() < around.center().x();
    bool left = nearLeft;
    if ((nearLeft ? leftRoom : rightRoom) < narrowest) left = leftRoom > rightRoom;
    const int width = std::max(1, std::min(scale.Pixels(kWidest), left ? leftRoom : rightRoom));
    const int height = label_->heightForWidth(width);
    const int x = left ? around.left() - gap - width : around.right() + 1 + gap;
    const int y = std::clamp(at.top(), 0, std::max(0, form_.height() - height));
    label_->setGeometry(x, y, width, height);
}

}  // namespace ui
