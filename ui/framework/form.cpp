#include "ui/framework/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "ui/framework/picture_data.h"
#include "ui/framework/style.h"
#include "ui/framework/widgets.h"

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

// The window with its frame as the window manager has it now: a widget's own
// idea of its frame is brought up to date only when the widget moves or is
// resized, and a window manager may frame a window without doing either.
QRect Outer(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameGeometry() : window.frameGeometry();
}

QMargins FrameAround(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle()) return handle->frameMargins();
    const QRect frame = window.frameGeometry(), inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

void Opaque(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    Fill(widget, QPalette::Window, colour);
}

struct Face {
    double points;
    bool bold;
};

// The face each kind is drawn in, unless the design gives another size.
std::optional<Face> DesignFace(const Control& c) {
    Face face{};
    switch (c.kind) {
        case Kind::TitleBand:
            face = {24, true};
            break;
        case Kind::HeadingBand:
            face = {13.5, true};
            break;
        case Kind::GroupFrame:
        case Kind::MessageBox:
            face = {8.25, true};
            break;
        case Kind::AdviceLabel:
            face = {9.75, true};
            break;
        case Kind::CellLabel:
        case Kind::NoteLabel:
        case Kind::NumberBox:
        case Kind::ChoiceList:
            face = {9.75, false};
            break;
        case Kind::PlainLabel:
        case Kind::Button:
            face = {8.25, false};
            break;
        case Kind::Panel:
        case Kind::HiddenField:
        case Kind::PlateRect:
        case Kind::HtmlView:
        case Kind::Picture:
            return std::nullopt;
    }
    if (c.points) face.points = c.points;
    return face;
}

// A page's own sizes (its style sheet gives points) at the window's scale.
void ScalePage(QTextDocument& page, const Scale& scale) {
    if (scale.factor() == 1) return;
    struct Run {
        int start, end;
        double points;
    };
    std::vector<Run> runs;  // gathered first: changing a format may merge fragments
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const double points = fragment.charFormat().fontPointSize();
            if (points > 0)
                runs.push_back({fragment.position(), fragment.position() + fragment.length(),
                                scale.Points(points)});
        }
    }
    QTextCursor cursor(&page);
    for (const Run& run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontPointSize(run.points);
        cursor.mergeCharFormat(format);
    }
}

// The widest of a control's texts: its caption, or a list's items.
QString WidestText(const Control& c, const QFont& font) {
    const QFontMetricsF metrics(font);
    QString widest = QString::fromUtf8(c.text);
    for (const char* item : c.items) {
        const QString text = QString::fromUtf8(item);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
    }
    return widest;
}

QLabel* Label(const Control& c, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(c.text), parent);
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
      closeBox_(std::move(closeBox)),
      pointWarning_(new PointWarning(*this)) {
    setObjectName(QString::fromUtf8(design.name));
    setWindowTitle(QString());
    // The window manager keeps a modal window in front of its owner; on X11
    // Qt names the owner to it only for a dialog.
    if (owner) setWindowModality(Qt::WindowModal);
    // Every window of the program looks the same in front or behind.
    setPalette(Style::Steady(palette()));
    resize(scale_.Size(design.insideWidth, design.insideHeight));
    for (const Control& c : design.controls) build(c);
    layOut();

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

Form::~Form() { delete pointWarning_; }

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
            Opaque(box, Background(c, grey));
            widget = box;
            break;
        }
        case Kind::TitleBand:
        case Kind::HeadingBand: {
            QLabel* label = Label(c, parent);
            label->setAlignment(Qt::AlignCenter);
            label->setAutoFillBackground(true);
            label->setBackgroundRole(QPalette::Highlight);
            label->setForegroundRole(QPalette::HighlightedText);
            widget = label;
            break;
        }
        case Kind::CellLabel: {
            QLabel* label = Label(c, parent);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            // Narrow cells such as "PREÇO (R$)" need the room a frame's default indent takes.
            label->setIndent(2);
            widget = label;
            break;
        }
        case Kind::NoteLabel: {
            QLabel* label = Label(c, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            Opaque(label, QColor(255, 255, 128));
            widget = label;
            break;
        }
        case Kind::AdviceLabel: {
            QLabel* label = Label(c, parent);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            Opaque(label, QColor(255, 0, 0));
            widget = label;
            break;
        }
        case Kind::PlainLabel:
            widget = Label(c, parent);
            break;
        case Kind::NumberBox:
        case Kind::HiddenField:
        case Kind::MessageBox: {
            auto* box = new QLineEdit(QString::fromUtf8(c.text), parent);
            box->setMaxLength(MaxLength(c));
            takeKeys(box, c.takesNumber);
            if (c.kind == Kind::NumberBox) {
                box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Style::MakeFlat(box, Background(c, QColor()));
            } else if (c.kind == Kind::MessageBox) {
                Fill(box, QPalette::Base, QColor(255, 0, 0));
            }
            if (c.takesNumber && !c.displayOnly) pointWarning_->Watch(*box, *box, c);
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
            auto* list = new ChoiceList(parent);
            // Editable through a text part given to it: setEditable() first
            // makes the drop-down a fixed list's menu, then remakes it as an
            // editable list's, and the first one's memory stays taken.
            auto* text = new QLineEdit(list);
            text->setPalette(list->palette());
            list->setLineEdit(text);
            // The field is exactly what the user typed or chose: no completion,
            // no typed text added as an item.
            list->setCompleter(nullptr);
            list->setInsertPolicy(QComboBox::NoInsert);
            list->lineEdit()->setMaxLength(MaxLength(c));
            // Keys reach the list or its text part, depending on where the focus is.
            takeKeys(list, c.takesNumber);
            takeKeys(list->lineEdit(), c.takesNumber);
            if (c.takesNumber) pointWarning_->Watch(*list, *list->lineEdit(), c);
            for (const char* item : c.items) list->addItem(QString::fromUtf8(item));
            list->setCurrentIndex(-1);
            list->setEditText(QString::fromUtf8(c.text));
            widget = list;
            break;
        }
        case Kind::Button: {
            auto* button = new WrapButton(QString::fromUtf8(c.text), parent);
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
            connect(view, &QTextBrowser::sourceChanged, this,
                    [this, view] { ScalePage(*view->document(), scale_); });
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
    built_.emplace_back(&c, widget);
    if (c.index >= 0) widget->setProperty("index", c.index);
    if (!ShownWhenLoaded(c)) widget->hide();
}

void Form::takeKeys(QWidget* widget, bool number) {
    widget->installEventFilter(this);
    if (number) numberFields_.insert(widget);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // A window manager that frames a window without moving or resizing it
    // tells nothing else: by its first showing on screen the frame is there.
    if (event->type() == QEvent::Expose && watched == windowHandle()) refit();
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

QRect Form::outerGeometry() const { return Outer(*this); }

QSize Form::outerSize() const {
    // Before the first showing a maximized window will fill the screen's
    // available area.
    if (!isVisible() && design_.maximized) {
        if (const QScreen* s = screen()) return s->availableGeometry().size();
    }
    return size().grownBy(frame());
}

// The frame around the window; until the window manager has put it there,
// the frame expected.
QMargins Form::frame() const {
    const QMargins own = FrameAround(*this);
    return own.isNull() ? room_.frame : own;
}

void Form::centreOn(QPoint centre) {
    centre_ = centre;
    const QMargins around = frame();
    QRect outer(QPoint(), size().grownBy(around));
    outer.moveCenter(centre);
    // Kept on the available area, where it fits there.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        outer.moveLeft(std::clamp(outer.left(), area.left(),
                                  std::max(area.left(), area.right() + 1 - outer.width())));
        outer.moveTop(std::clamp(outer.top(), area.top(),
                                 std::max(area.top(), area.bottom() + 1 - outer.height())));
    }
    // The window itself, not its frame: where the frame is not there yet, a
    // frame position would be taken for the window's.
    setGeometry(QRect(outer.topLeft() + QPoint(around.left(), around.top()), size()));
}

void Form::runLoadAction() {
    // The native window now: some platforms (Windows) know its frame from
    // then on, others (X11) by its first showing on screen.
    winId();
    windowHandle()->installEventFilter(this);
    room_ = room();
    loaded_ = true;
    fit();
    if (design_.repaintAfterPlacing) update();
}

Room Form::room() const {
    const QScreen* s = screen();
    // Without a screen nothing is known to be too small.
    const QSize available =
        s ? s->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (isVisible()) {
        // A window on its way to being maximized has a frame of passage;
        // maximized, it covers the available area, to a pixel where the
        // scale makes pixels fractional.
        const QSize outer = Outer(*this).size();
        const bool settled =
            !design_.maximized || (std::abs(outer.width() - available.width()) <= 1 &&
                                   std::abs(outer.height() - available.height()) <= 1);
        return {available, settled ? frame() : room_.frame};
    }
    if (const QMargins own = FrameAround(*this); !own.isNull()) return {available, own};
    // Not known yet: the frame of a window already shown is the best guess.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == this || !other->isVisible()) continue;
        if (const QMargins frame = FrameAround(*other); !frame.isNull()) return {available, frame};
    }
    return {available, {}};
}

// The controls' places, sizes and faces at the window's scale, the panel
// placed for the room the window has and the picture stretched to the window.
void Form::fit() {
    const double factor = FitFactor(design_, room_);
    if (factor != scale_.factor()) {
        scale_ = Scale(factor);
        layOut();
        if (!design_.maximized) resize(scale_.Size(design_.insideWidth, design_.insideHeight));
        for (auto* view : findChildren<QTextBrowser*>()) view->reload();
    }
    if (design_.panel) {
        panelPlace_ = PlacePanel(design_, scale_, OuterSize(design_, scale_, room_));
        control(design_.panel)
            ->move(scale_.Pixels(panelPlace_.left), scale_.Pixels(panelPlace_.top));
    }
    sizePicture();
    pointWarning_->Place();
}

QFont Form::TextFace(double points, bool bold) const {
    QFont face = DesignFont(points, bold);
    face.setPointSizeF(scale_.Points(points));
    return face;
}

void Form::layOut() {
    for (const auto& [c, widget] : built_) {
        widget->setGeometry(scale_.Rect(c->left, c->top, c->width, c->height));
        if (const std::optional<Face> face = DesignFace(*c)) {
            const QFont design = DesignFont(face->points, face->bold);
            widget->setFont(scale_.Font(design, WidestText(*c, design)));
        }
        if (c->kind == Kind::HtmlView) {
            // The page's default face, for text its style sheet gives no size.
            QFont font = QApplication::font(widget);
            font.setPointSizeF(scale_.Points(font.pointSizeF()));
            widget->setFont(font);
        }
    }
}

void Form::refit() {
    if (!loaded_ || !isVisible()) return;
    const Room now = room();
    if (now == room_) return;
    room_ = now;
    const QPoint centre = centre_.value_or(Outer(*this).center());
    fit();
    // A window drawn at another scale stays centred where it was placed.
    if (!design_.maximized) centreOn(centre);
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
    pointWarning_->Place();
    refit();
}

void Form::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    refit();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refit();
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
