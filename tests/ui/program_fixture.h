// A running program for the UI tests: the window framework started as the
// executable starts it, driven with real mouse and key events.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <ostream>

#include "ui/framework/window_manager.h"

// Texts print as text when a check fails.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class ProgramTest : public ::testing::Test {
  protected:
    using Window = calc::Window;

    void SetUp() override {
        windows_ = std::make_unique<ui::WindowManager>();
        windows_->Start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form(Window::Main)));
    }

    void TearDown() override {
        windows_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ends the program's windows and starts them afresh, as a new run would.
    void restart() {
        ProgramTest::TearDown();
        ProgramTest::SetUp();
    }

    ui::WindowManager& windows() { return *windows_; }
    ui::Form* form(Window window) { return windows_->Find(window); }

    template <typename T = QWidget>
    T* control(Window window, const char* name) {
        ui::Form* f = form(window);
        if (!f) {
            ADD_FAILURE() << calc::WindowName(window) << " is not loaded";
            return nullptr;
        }
        T* widget = qobject_cast<T*>(f->control(name));
        if (!widget) ADD_FAILURE() << name << " missing or of another kind";
        return widget;
    }

    QString text(Window window, const char* name) {
        QWidget* widget = control(window, name);
        if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text();
        if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText();
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        ADD_FAILURE() << name << " holds no text";
        return {};
    }

    // Clicks into the field, then types, as a user would.
    void type(Window window, const char* name, const QString& keys) {
        QWidget* widget = control(window, name);
        if (auto* list = qobject_cast<QComboBox*>(widget)) widget = list->lineEdit();
        QTest::mouseClick(widget, Qt::LeftButton);
        QTest::keyClicks(widget, keys);
    }

    void click(Window window, const char* button) {
        QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
    }

    // Presses Tab (or Shift+Tab) `steps` times; the names of the controls
    // that receive the focus, in order.
    static QStringList focusWalk(int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            names << focusName();
        }
        return names;
    }

    // The name of the control that has the focus.
    static QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        // An editable list's text part has the focus on behalf of the list.
        if (focus && focus->objectName().isEmpty() && focus->parentWidget())
            focus = focus->parentWidget();
        return focus ? focus->objectName() : QString("(none)");
    }

    // Opens the help window with "LEIAME"; null when it did not load.
    ui::Form* openReadme() {
        click(Window::Main, "Command3");
        ui::Form* readme = form(Window::Readme);
        if (readme) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(readme));
        }
        return readme;
    }

    // Runs `action`; a failure report that opens meanwhile is read and
    // dismissed with its OK button. Returns the report's text, or empty.
    QString dismissReport(const std::function<void()>& action) {
        QString report;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            report = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        poll.start();
        action();
        poll.stop();
        return report;
    }

    // Types the axle-load example into the main window.
    void enterAxleExample() {
        type(Window::Main, "NPY", "3");
        type(Window::Main, "NPX", "2");
        type(Window::Main, "B", "4");
        type(Window::Main, "L", "5");
        type(Window::Main, "FCK", "20Mpa");
        type(Window::Main, "TIPOCAREGA", "CONCENTRADA (EIXO)");
        type(Window::Main, "CARGA", "6");
        type(Window::Main, "TX", "4");
        type(Window::Main, "SUBASE", "10.0");
    }

    void dimension() {
        enterAxleExample();
        click(Window::Main, "Command1");
    }

    // The mesh window after a dimensioning, thickness 12 and diameter 5,0.
    void calculateMesh() {
        dimension();
        type(Window::Mesh, "HADOT", "12");
        chooseDiameter("5,0");
        click(Window::Mesh, "CALBIT");
    }

    void chooseDiameter(const QString& item) {
        auto* list = control<QComboBox>(Window::Mesh, "DIAMETRO");
        QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
        // Down from no selection walks the items in order.
        for (int i = 0; list->currentText() != item && i < list->count(); ++i)
            QTest::keyClick(list->lineEdit(), Qt::Key_Down);
    }

    // The budget window of the axle-load example, bars every 15 cm.
    void reachBudget() {
        calculateMesh();
        type(Window::Mesh, "DISTADOT", "15");
        click(Window::Mesh, "Command2");
    }

    // Runs `action`, calling `onModal` every 10 ms to answer the dialogs it
    // opens. A dialog left open would hang the test: it is closed and fails
    // instead.
    static void whileAnswering(const std::function<void()>& onModal,
                               const std::function<void()>& action) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, onModal);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] {
            ADD_FAILURE() << "a dialog stayed open";
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        poll.start();
        limit.start(10000);
        action();
        poll.stop();
    }

    // Waits for windows unloaded by their own buttons to be gone.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Runs the event loop until the program ends; false when it does not
    // within a few seconds.
    static bool runsToEnd(const std::function<void()>& action) {
        bool timedOut = false;
        QTimer start, limit;
        start.setSingleShot(true);
        limit.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, action);
        QObject::connect(&limit, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        start.start(0);
        limit.start(5000);
        const int code = QCoreApplication::exec();
        return code == 0 && !timedOut;
    }

  private:
    std::unique_ptr<ui::WindowManager> windows_;
};

// A file's bytes, and bytes written as a file, for tests that edit files by hand.
inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A running program whose settings go to a scratch folder of the test's own,
// never the user's, with another scratch folder for the files it saves.
class ScratchFoldersTest : public ProgramTest {
  protected:
    void SetUp() override {
        for (std::size_t i = 0; i < std::size(kConfigVariables); ++i)
            savedConfig_[i] = qgetenv(kConfigVariables[i]);
        ASSERT_TRUE(config_.isValid());
        useConfigFolder(config_.path());
        ProgramTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    void TearDown() override {
        ProgramTest::TearDown();
        for (std::size_t i = 0; i < std::size(kConfigVariables); ++i)
            qputenv(kConfigVariables[i], savedConfig_[i]);
    }

    // Where the program keeps its settings: the folder given stands for the
    // user's configuration folder (application data on Windows).
    static void useConfigFolder(const QString& folder) {
        for (const char* variable : kConfigVariables) qputenv(variable, QFile::encodeName(folder));
    }

    QString inFolder(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QStringList folderFiles() const {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    static constexpr const char* kConfigVariables[] = {"XDG_CONFIG_HOME", "APPDATA"};

    QTemporaryDir folder_;
    QTemporaryDir config_;
    std::array<QByteArray, 2> savedConfig_;
};
