#include "platform/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Set on a window once it has been fitted: later shows keep the geometry the user gave it.
constexpr const char* fittedProperty = "vornScreenFitted";

class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The show event comes before the window is mapped, so the first placement is ours.
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->windowType() != Qt::Window || w->property(fittedProperty).toBool()) return false;
        w->setProperty(fittedProperty, true);
        fitToScreen(w);
        return false;
    }
};

}  // namespace

QRect fitInsideArea(const QRect& client, const QMargins& frame, const QRect& available,
                    const QSize& minimum) {
    const QRect room = available.marginsRemoved(frame);
    if (room.isEmpty() || room.contains(client)) return client;
    const int w = std::max(std::min(client.width(), room.width()), minimum.width());
    const int h = std::max(std::min(client.height(), room.height()), minimum.height());
    // Right and bottom edges first, so that a window larger than the room keeps its top left
    // (and title bar) on the screen.
    const int x = std::max(room.left(), std::min(client.x(), room.right() + 1 - w));
    const int y = std::max(room.top(), std::min(client.y(), room.bottom() + 1 - h));
    return QRect(x, y, w, h);
}

QMargins assumedFrame(const QWidget* window) {
    const QRect g = window->geometry(), f = window->frameGeometry();
    const QMargins a = windowFrameAllowance;
    return QMargins(std::max(a.left(), g.left() - f.left()), std::max(a.top(), g.top() - f.top()),
                    std::max(a.right(), f.right() - g.right()),
                    std::max(a.bottom(), f.bottom() - g.bottom()));
}

void fitToScreen(QWidget* window) {
    if (!window || !window->isWindow()) return;
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect client = window->geometry();
    const QRect fitted = fitInsideArea(client, assumedFrame(window), screen->availableGeometry(),
                                       window->minimumSize());
    if (fitted != client) window->setGeometry(fitted);
}

void installScreenFit() {
    static QPointer<QCoreApplication> installedOn;
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) || installedOn == app) return;
    installedOn = app;
    app->installEventFilter(new ScreenFitFilter(app));
}

Q_COREAPP_STARTUP_FUNCTION(installScreenFit)
