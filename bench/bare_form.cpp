// The smallest program of VARNELO's kind: one window with a label, a text
// box and a button, shown maximized.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Número:")));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    // Without a window manager (as on the benchmark's Xvfb) nothing resizes a
    // maximized window; it gets the size VARNELO gives its own main window.
    window.resize(window.screen()->availableGeometry().size());
    window.showMaximized();
    return QApplication::exec();
}
