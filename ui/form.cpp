#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>

#include "ui/widgets.h"

namespace ui {

namespace {

QFont DesignFont(double points, bool bold = false) {
    // MS Sans Serif where the system has it; Liberation Sans keeps its metrics.
    static const QString family = QFontDatabase::families().contains("MS Sans Serif")
                                      ? QStringLiteral("MS Sans Serif")
                                      : QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

const QPixmap& BackgroundPicture() {
    static const QPixmap pixmap(QStringLiteral(":/background.jpg"));
    return pixmap;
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

QString FlatBoxStyle(const QColor& background) {
    QString style =
        QStringLiteral("QLineEdit { border: 1px solid palette(window-text); padding: 0 2px;");
    style += background.isValid() ? QStringLiteral(" background: %1; }").arg(background.name())
                                  : QStringLiteral(" background: palette(base); }");
    return style;
}

}  // namespace

Form::Form(const WindowDesign& design, std::function<void()> closeBox)
    : design_(design), closeBox_(std::move(closeBox)) {
    setObjectName(QString::fromUtf8(design.name));
    setWindowTitle(QString());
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
    const auto matches = [&](QObject* object) {
        return object->objectName().toUtf8() == QByteArray(name.data(), int(name.size()));
    };
    // Controls are unique by name in a window; children of combo boxes and
    // the like carry no names of ours.
    for (QWidget* widget : findChildren<QWidget*>())
        if (matches(widget)) return widget;
    return nullptr;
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
            if (c.maxLength > 0) box->setMaxLength(c.maxLength);
            if (c.kind == Kind::NumberBox) {
                box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                box->setFont(DesignFont(c.points ? c.points : 9.75));
                box->setStyleSheet(FlatBoxStyle(Background(c, QColor())));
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
    if (c.tabIndex < 0) widget->setFocusPolicy(Qt::NoFocus);
    widget->setGeometry(TwipsRect(c.left, c.top, c.width, c.height));
    if (c.index >= 0) widget->setProperty("index", c.index);
    if (c.kind == Kind::HiddenField || c.hidden) widget->hide();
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
