// Preloaded into a Qt Widgets program: once the first shown top-level window
// has been painted (and its picture handed to the platform), the program
// quits as if its user had closed it.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class QuitAfterPaint : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) {
                done_ = true;
                // Queued: runs once this paint has been flushed.
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }

  private:
    bool done_ = false;
};

void Install() { qApp->installEventFilter(new QuitAfterPaint(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
