// Every window fits the screen it is shown on: drawn smaller where its design
// does not fit, with nothing cut and nothing run into another control. The
// suite runs these on Qt's offscreen screen, where every design fits;
// screen_fit.sh runs them on an X display of 1366 × 768 with a window manager
// and a task bar, at 100 %, 125 % and 150 %.
#include <QCheckBox>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QWindow>
#include <cstdlib>

#include "ui/framework/point_warning.h"
#include "ui/program_fixture.h"
#include "ui/windows/identification_dialog.h"
#include "ui/windows/study_window.h"

namespace {

std::string Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

struct Placed {
    std::string name;
    QRect design;  // twips from the window's top left, containers at their design places
    QRect now;     // pixels from the window's top left
    QRect global;
};

class ScreenFitTest : public ProgramTest {
  protected:
    // Where the window manager has the window's frame now.
    static QRect frame(const QWidget* window) { return window->windowHandle()->frameGeometry(); }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // To a pixel, where the scale makes pixels fractional.
    static bool fillsAvailableArea(QRect frame) {
        const QSize gap = frame.size() - available().size();
        return std::abs(gap.width()) <= 1 && std::abs(gap.height()) <= 1;
    }

    // Shown and settled: framed by the window manager, if there is one, and
    // maximized when it is meant to be.
    static void settle(QWidget* window, bool maximized) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const bool framed = QGuiApplication::platformName() != QStringLiteral("offscreen");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return (!framed || frame(window) != window->geometry()) &&
                       (!maximized || fillsAvailableArea(frame(window)));
            },
            3000))
            << window->objectName().toStdString() << " never settled";
        QTest::qWait(framed ? 200 : 0);
    }

    static const ui::Control* designOf(const ui::Form& form, const QWidget* widget) {
        const std::string name = widget->objectName().toStdString();
        for (const ui::Control& c : form.design().controls) {
            if (name == c.name && (c.index < 0 || widget->property("index").toInt() == c.index))
                return &c;
        }
        return nullptr;
    }

    static QRect designRect(const ui::Form& form, const ui::Control& c) {
        QRect r(c.left, c.top, c.width, c.height);
        for (const char* parent = c.parent; parent;) {
            const ui::Control* container = form.controlDesign(parent);
            r.translate(container->left, container->top);
            parent = container->parent;
        }
        return r;
    }

    // The controls the window shows (the background picture is stretched to
    // the window, by design), with where the design and the screen put them.
    static std::vector<Placed> placed(ui::Form& form) {
        std::vector<Placed> controls;
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            const ui::Control* c = designOf(form, widget);
            if (!c || c->kind == ui::Kind::Picture || !widget->isVisibleTo(&form)) continue;
            const QRect now(widget->mapTo(&form, QPoint()), widget->size());
            controls.push_back({widget->objectName().toStdString(), designRect(form, *c), now,
                                now.translated(form.mapToGlobal(QPoint()))});
        }
        return controls;
    }

    static void expectFits(ui::Form& form) {
        const std::string window = form.objectName().toStdString();
        // A maximized window's frame is the window manager's to size.
        const bool maximized = form.design().maximized && fillsAvailableArea(frame(&form));
        EXPECT_TRUE(maximized || available().contains(frame(&form)))
            << window << " frame " << Text(frame(&form)) << " in " << Text(available());
        EXPECT_LE(form.scale().factor(), 1) << window;
        const std::vector<Placed> controls = placed(form);
        EXPECT_GT(controls.size(), 5u) << window;
        for (const Placed& c : controls) {
            EXPECT_TRUE(form.rect().contains(c.now))
                << window << "." << c.name << " cut: " << Text(c.now) << " in "
                << Text(form.rect());
            EXPECT_TRUE(available().contains(c.global))
                << window << "." << c.name << " off: " << Text(c.global);
        }
        for (const Placed& a : controls) {
            for (const Placed& b : controls) {
                if (&a == &b) continue;
                if (!a.design.intersects(b.design)) {
                    EXPECT_FALSE(a.now.intersects(b.now))
                        << window << ": " << a.name << " runs into " << b.name;
                }
                if (a.design.contains(b.design)) {
                    EXPECT_TRUE(a.now.contains(b.now))
                        << window << ": " << b.name << " out of " << a.name;
                }
            }
        }
    }

    void open(Window window) {
        windows().Open(window);
        settle(form(window), form(window)->design().maximized);
    }
};

TEST_F(ScreenFitTest, MainWindow) {
    settle(form(Window::Main), true);
    expectFits(*form(Window::Main));
    EXPECT_TRUE(form(Window::Main)->windowState() & Qt::WindowMaximized);
}

// A design that failed a limit keeps its message up: every button stays
// clear of it and takes the mouse.
TEST_F(ScreenFitTest, MessageLeavesEveryButtonFree) {
    ui::Form& main = *form(Window::Main);
    settle(&main, true);
    QWidget* message = control(Window::Main, "MENSAGEM");
    message->show();
    expectFits(main);
    const QRect shown(message->mapTo(&main, QPoint()), message->size());
    for (const ui::Control& c : main.design().controls) {
        if (c.kind != ui::Kind::Button) continue;
        QWidget* button = main.control(c.name);
        const QRect at(button->mapTo(&main, QPoint()), button->size());
        EXPECT_FALSE(shown.intersects(at)) << c.name << " " << Text(at) << " under " << Text(shown);
        for (QPoint corner : {at.topLeft(), at.bottomRight(), at.center()})
            EXPECT_EQ(main.childAt(corner), button) << c.name;
    }
}

// The warning of a point that groups no thousands, for each box that can
// hold one, level with the box and over nothing else the window shows.
TEST_F(ScreenFitTest, PointWarningCoversNoControl) {
    settle(form(Window::Main), true);
    for (Window window : {Window::Main, Window::Mesh, Window::Budget}) {
        if (window != Window::Main) open(window);
        ui::Form& shown = *form(window);
        auto* label = shown.findChild<QLabel*>(ui::PointWarning::kName);
        ASSERT_NE(label, nullptr);
        const std::vector<Placed> controls = placed(shown);
        for (const ui::Control& c : shown.design().controls) {
            if (!c.takesNumber || c.displayOnly || (c.maxLength > 0 && c.maxLength < 3)) continue;
            QWidget* box = shown.control(c.name);
            auto* list = qobject_cast<QComboBox*>(box);
            QLineEdit* edit = list ? list->lineEdit() : qobject_cast<QLineEdit*>(box);
            edit->setFocus();
            edit->setText(QStringLiteral("4.5"));
            QTest::keyClick(edit, Qt::Key_Tab);
            ASSERT_TRUE(label->isVisible()) << c.name;
            const QRect at(label->pos(), label->size());
            const QRect boxAt(box->mapTo(&shown, QPoint()), box->size());
            const std::string where =
                shown.objectName().toStdString() + "." + c.name + " " + Text(at);
            EXPECT_TRUE(shown.rect().contains(at)) << where << " cut in " << Text(shown.rect());
            EXPECT_TRUE(at.top() <= boxAt.bottom() && at.bottom() >= boxAt.top())
                << where << " not level with " << Text(boxAt);
            for (const Placed& other : controls)
                EXPECT_FALSE(at.intersects(other.now)) << where << " over " << other.name;
            edit->clear();
            EXPECT_FALSE(label->isVisible()) << c.name;
        }
    }
}

TEST_F(ScreenFitTest, HelpWindow) {
    settle(form(Window::Main), true);
    ui::Form* readme = openReadme();
    ASSERT_NE(readme, nullptr);
    settle(readme, false);
    expectFits(*readme);
    // Centred over the main window, as at its design size.
    const QPoint offset = frame(readme).center() - frame(form(Window::Main)).center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

TEST_F(ScreenFitTest, MeshAndBudgetWindows) {
    for (Window window : {Window::Mesh, Window::Budget}) {
        open(window);
        expectFits(*form(window));
        EXPECT_TRUE(form(window)->windowState() & Qt::WindowMaximized);
    }
}

TEST_F(ScreenFitTest, StudyWindow) {
    ui::OpenStudy(windows(), Window::Main);
    ui::Form& study = *form(Window::Study);
    settle(&study, true);
    expectFits(study);
    EXPECT_TRUE(study.windowState() & Qt::WindowMaximized);
    // The controls the window adds to its design: in the window, on the
    // screen, and clear of their neighbours.
    const auto at = [&study](const char* name) {
        const QWidget* widget = study.control(name);
        return QRect(widget->mapTo(&study, QPoint()), widget->size());
    };
    const std::vector<std::pair<const char*, std::vector<const char*>>> added = {
        {"TABELA", {"ATUAL", "ANTERIOR", "GRAFICO", "RESUMO"}},
        {"GRAFICO", {"RESUMO", "MENSAGEM", "Frame4"}},
        {"PROGRESSO", {"Command5", "MENSAGEM", "Command1"}},
        {"FCK25", {"FCK20", "Label3"}},
        {"SUB125", {"SUB100"}},
        {"D80", {"D60", "D50"}},
    };
    for (const auto& [name, neighbours] : added) {
        EXPECT_TRUE(study.rect().contains(at(name))) << name << " cut: " << Text(at(name));
        EXPECT_TRUE(available().contains(at(name).translated(study.mapToGlobal(QPoint())))) << name;
        for (const char* neighbour : neighbours)
            EXPECT_FALSE(at(name).intersects(at(neighbour))) << name << " runs into " << neighbour;
    }
    // A check box's caption is not cut.
    auto* box = qobject_cast<QCheckBox*>(study.control("FCK25"));
    EXPECT_LE(box->sizeHint().width(), box->width());
}

// On a screen of 1366 × 768 at 100 %, or any on which the study window is
// drawn at its own size, the table of a large floor (totals in millions)
// shows every column whole, from the first to the last, and a dozen rows;
// drawn smaller, the window still fits and the table scrolls where it must.
TEST_F(ScreenFitTest, StudyTableShowsEveryColumnAndADozenRows) {
    enterAxleExample();
    ui::OpenStudy(windows(), Window::Main);
    ui::Form& study = *form(Window::Study);
    settle(&study, true);
    for (const auto& [box, typed] : {std::pair{"COMPX", "200"},
                                     {"COMPY", "200"},
                                     {"PRECON20", "250"},
                                     {"PRECON25", "280"},
                                     {"PRECOKG", "6,5"},
                                     {"PRECOJUNTA", "12"},
                                     {"PRECOSUB", "150"}}) {
        auto* edit = qobject_cast<QLineEdit*>(study.control(box));
        if (!edit->isEnabled() || edit->isReadOnly()) continue;  // the design's own floor
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(typed));
    }
    click(Window::Study, "Command1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text(Window::Study, "RESUMO").isEmpty(); }, 60000));
    expectFits(study);

    auto* table = qobject_cast<QTableView*>(study.control("TABELA"));
    ASSERT_GE(table->model()->rowCount(), 12);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool laptop = screen->geometry().width() >= 1366 && screen->geometry().height() >= 768 &&
                        screen->devicePixelRatio() == 1;
    if (laptop) {
        EXPECT_EQ(study.scale().factor(), 1);
    }
    const QHeaderView& header = *table->horizontalHeader();
    const QSize viewport = table->viewport()->size();
    if (!laptop && study.scale().factor() < 1) return;
    for (int column = 0; column < header.count(); ++column) {
        const int left = header.sectionViewportPosition(column);
        EXPECT_TRUE(left >= 0 && left + header.sectionSize(column) <= viewport.width())
            << table->model()->headerData(column, Qt::Horizontal).toString().toStdString() << " at "
            << left << " + " << header.sectionSize(column) << " in " << viewport.width();
        // Nothing in the column is drawn cut.
        EXPECT_GE(header.sectionSize(column),
                  static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(column));
    }
    int rows = 0;
    while (rows < table->model()->rowCount() &&
           table->rowViewportPosition(rows) + table->rowHeight(rows) <= viewport.height())
        ++rows;
    EXPECT_GE(rows, 12);
}

TEST_F(ScreenFitTest, IdentificationDialog) {
    open(Window::Budget);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != ui::kIdentificationDialogName) return;
        seen = true;
        settle(dialog, false);
        EXPECT_TRUE(available().contains(frame(dialog))) << Text(frame(dialog));
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(dialog)) continue;
            EXPECT_TRUE(
                dialog->rect().contains(QRect(child->mapTo(dialog, QPoint()), child->size())))
                << child->objectName().toStdString();
        }
        dialog->close();
    });
    ui::AskIdentification(*form(Window::Budget), {});
    EXPECT_TRUE(seen);
}

}  // namespace
