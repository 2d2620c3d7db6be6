#include "ui/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>
#include <limits>

#include "ui/picture_data.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace ui {

namespace {

QFont DesignFont(double points, bool bold = false) {
#ifdef Q_OS_WIN
    // Windows' MS Sans Serif is a bitmap face Qt draws poorly (and wine's
    // has no capital I): the Liberation Sans shipped beside the program.
    static const QString family = QStringLiteral("Liberation Sans");
#else
    // MS Sans Serif where the system has it; Liberation Sans keeps its metrics.
    static const QString family = QFontDatabase::families().contains("MS Sans Serif")
                                      ? QStringLiteral("MS Sans Serif")
                                      : QStringLiteral("Liberation Sans");
#endif
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

const QImage& BackgroundPicture() {
    static const QImage picture = kBackground.image();
    return picture;
}

void Fill(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor Background(const Control& c, const QColor& otherwise) {
    if (c.backgroundRole != QPalette::NoRole)
        return QApplication::palette().color(c.backgroundRole);
    return c.background.isValid() ? c.background : otherwise;
}

void Opaque(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    Fill(widget, QPalette::Window, colour);
}

QLabel* Label(const Control& c, QWidget* parent, double points, bool bold) {
    auto* label = new QLabel(QString::fromUtf8(c.text), parent);
    label->setFont(DesignFont(c.points ? c.points : points, bold));
    label->setAlignment((c.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

// A box the design gives no length limit takes any text whole, however long.
int MaxLength(const Control& c) {
    return c.maxLength > 0 ? c.maxLength : std::numeric_limits<int>::max();
}

}  // namespace

Form::Form(const WindowDesign& design, std::function<void()> closeBox, QWidget* owner)
    : QWidget(owner, owner ? Qt::Dialog : Qt::WindowFlags()),
      design_(design),
      closeBox_(std::move(closeBox)) {
    setObjectName(QString::fromUtf8(design.name));
    setWindowTitle(QString());
    // The window manager keeps a modal window in front of its owner; on X11
    // Qt names the owner to it only for a dialog.
    if (owner) setWindowModality(Qt::WindowModal);
    resize(TwipsSize(design.insideWidth, design.insideHeight));
    for (const Control& c : design.controls) build(c);

    // Tab order follows the design's tab indexes.
    std::vector<const Control*> order;
    for (const Control& c : design.controls)
        if (c.tabIndex >= 0 && control(c.name)->focusPolicy() != Qt::NoFocus) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(control(order[i - 1]->name), control(order[i]->name));
    if (design.firstFocus) control(design.firstFocus)->setFocus();
}

QWidget* Form::control(std::string_view name) const {
    // Controls are unique by name in a window; children of combo boxes and
    // the like carry no names of ours.
    return findChild<QWidget*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

const Control* Form::controlDesign(std::string_view name) const {
    for (const Control& c : design_.controls)
        if (name == c.name) return &c;
    return nullptr;
}

void Form::build(const Control& c) {
    QWidget* parent = c.parent ? control(c.parent) : this;
    QWidget* widget = nullptr;
    const QColor grey(128, 128, 128);
    switch (c.kind) {
        case Kind::Panel: {
            if (c.bordered) {
                widget = new QGroupBox(parent);
            } else {
                auto* frame = new QFrame(parent);
                frame->setFrameShape(QFrame::NoFrame);
                widget = frame;
            }
            Opaque(widget, Background(c, grey));
            break;
        }
        case Kind::GroupFrame: {
            auto* box = new QGroupBox(QString::fromUtf8(c.text), parent);
            box->setFont(DesignFont(8.25, true));
            Opaque(box, Background(c, grey));
            widget = box;
            break;
        }
        case Kind::TitleBand:
        case Kind::HeadingBand: {
            QLabel* label = Label(c, parent, c.kind == Kind::TitleBand ? 24 : 13.5, true);
            label->setAlignment(Qt::AlignCenter);
            label->setAutoFillBackground(true);
            label->setBackgroundRole(QPalette::Highlight);
            label->setForegroundRole(QPalette::HighlightedText);
            widget = label;
            break;
        }
        case Kind::CellLabel: {
            QLabel* label = Label(c, parent, 9.75, false);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            // Narrow cells such as "PREÇO (R$)" need the room a frame's default indent takes.
            label->setIndent(2);
            widget = label;
            break;
        }
        case Kind::NoteLabel: {
            QLabel* label = Label(c, parent, 9.75, false);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            Opaque(label, QColor(255, 255, 128));
            widget = label;
            break;
        }
        case Kind::AdviceLabel: {
            QLabel* label = Label(c, parent, 9.75, true);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            Opaque(label, QColor(255, 0, 0));
            widget = label;
            break;
        }
        case Kind::PlainLabel:
            widget = Label(c, parent, 8.25, false);
            break;
        case Kind::NumberBox:
        case Kind::HiddenField:
        case Kind::MessageBox: {
            auto* box = new QLineEdit(QString::fromUtf8(c.text), parent);
            box->setMaxLength(MaxLength(c));
            takeKeys(box, c.takesNumber);
            if (c.kind == Kind::NumberBox) {
                box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                box->setFont(DesignFont(c.points ? c.points : 9.75));
                Style::MakeFlat(box, Background(c, QColor()));
            } else if (c.kind == Kind::MessageBox) {
                box->setFont(DesignFont(8.25, true));
                Fill(box, QPalette::Base, QColor(255, 0, 0));
            }
            if (c.displayOnly) {
                box->setEnabled(false);
                // The disabled look, dark enough to read the result at a glance.
                QPalette palette = box->palette();
                palette.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
                box->setPalette(palette);
            }
            widget = box;
            break;
        }
        case Kind::ChoiceList: {
            auto* list = new QComboBox(parent);
            list->setEditable(true);
            // The field is exactly what the user typed or chose: no completion,
            // no typed text added as an item.
            list->setCompleter(nullptr);
            list->setInsertPolicy(QComboBox::NoInsert);
            list->lineEdit()->setMaxLength(MaxLength(c));
            // Keys reach the list or its text part, depending on where the focus is.
            takeKeys(list, c.takesNumber);
            takeKeys(list->lineEdit(), c.takesNumber);
            list->setFont(DesignFont(9.75));
            for (const char* item : c.items) list->addItem(QString::fromUtf8(item));
            list->setCurrentIndex(-1);
            list->setEditText(QString::fromUtf8(c.text));
            widget = list;
            break;
        }
        case Kind::Button: {
            auto* button = new WrapButton(QString::fromUtf8(c.text), parent);
            button->setFont(DesignFont(8.25));
            button->setAutoDefault(false);
            takeKeys(button, false);
            widget = button;
            break;
        }
        case Kind::PlateRect:
            widget = new PlateRect(parent);
            break;
        case Kind::HtmlView: {
            auto* view = new QTextBrowser(parent);
            // Only local pages: links are followed by the window, never fetched.
            view->setOpenLinks(false);
            view->setOpenExternalLinks(false);
            widget = view;
            break;
        }
        case Kind::Picture:
            widget = new Picture(BackgroundPicture(), parent);
            widget->lower();
            break;
    }
    widget->setObjectName(QString::fromUtf8(c.name));
    if (c.accessibleName) {
        widget->setAccessibleName(QString::fromUtf8(c.accessibleName));
        // A list's text part takes the focus, so a screen reader reads its name.
        if (auto* list = qobject_cast<QComboBox*>(widget))
            list->lineEdit()->setAccessibleName(widget->accessibleName());
    }
    if (c.tabIndex < 0) widget->setFocusPolicy(Qt::NoFocus);
    widget->setGeometry(TwipsRect(c.left, c.top, c.width, c.height));
    if (c.index >= 0) widget->setProperty("index", c.index);
    if (!ShownWhenLoaded(c)) widget->hide();
}

void Form::takeKeys(QWidget* widget, bool number) {
    widget->installEventFilter(this);
    if (number) numberFields_.insert(widget);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers.testFlag(Qt::KeypadModifier) &&
        (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma) &&
        numberFields_.contains(watched)) {
        // On a US layout the keypad gives ".", which the field-text rules read
        // as a thousands mark: "2.5" would silently become 25.
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, modifiers & ~Qt::KeypadModifier,
                        QStringLiteral(","), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &comma);
        return true;
    }
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter) return QWidget::eventFilter(watched, event);
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
        // Pressed once per keystroke, as Space does.
        if (!key->isAutoRepeat()) button->click();
    } else {
        // Text boxes and closed lists move on; an open list's drop-down takes
        // Enter itself and never reaches here, and nothing is added to a list.
        focusNextChild();
    }
    return true;
}

QSize Form::outerSize() const {
    if (isVisible()) return frameGeometry().size();
    // Before the first showing the frame is not known yet; a maximized window
    // will fill the screen's available area.
    if (design_.maximized) {
        if (const QScreen* s = screen()) return s->availableGeometry().size();
    }
    return size();
}

void Form::runLoadAction() {
    sizePicture();
    if (!design_.panel) return;
    QWidget* panel = control(design_.panel);
    const Control* panelDesign = controlDesign(design_.panel);
    const QSize outer = outerSize();
    panelPlace_ =
        PlacePanel(PixelsToTwips(outer.width()), PixelsToTwips(outer.height()),
                   static_cast<float>(panelDesign->width), static_cast<float>(panelDesign->height),
                   design_.leftDivisor, design_.topDivisor);
    panel->move(TwipsToPixels(panelPlace_.left), TwipsToPixels(panelPlace_.top));
    if (design_.repaintAfterPlacing) update();
}

void Form::sizePicture() {
    if (QWidget* picture = control("Image1")) {
        const QSize outer = outerSize();
        picture->resize(outer.width(), outer.height());
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizePicture();
}

void Form::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    if (closeBox_) closeBox_();
}

}  // namespace ui
