#include "platform/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Set on a window once it has been fitted: later shows keep the geometry the user gave it.
constexpr const char* fittedProperty = "vornScreenFitted";
// Set on a window whose place its window manager chooses, until that place has been checked.
constexpr const char* awaitingPlacementProperty = "vornAwaitingPlacement";
// The place such a window had before its window manager placed it.
constexpr const char* unplacedAtProperty = "vornUnplacedAt";

class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type == QEvent::Expose) {
            // The window is on the screen: the window manager has placed it by now.
            auto* shown = qobject_cast<QWindow*>(o);
            if (shown && shown->isExposed())
                checkPlacement(QWidget::find(shown->winId()), PlacementEvent::Exposed);
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Move) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->windowType() != Qt::Window) return false;
        if (type == QEvent::Show) {
            // The show event comes before the window is mapped, so the first size is ours.
            if (!w->property(fittedProperty).toBool()) firstShow(w);
        } else if (e->spontaneous()) {
            // The window manager's placement comes as a move from the window system, before
            // the window is exposed (which alone comes when it keeps the window where it was).
            checkPlacement(w, PlacementEvent::MovedByWindowSystem);
        }
        return false;
    }

private:
    static void firstShow(QWidget* w) {
        w->setProperty(fittedProperty, true);
        const QScreen* screen = w->screen();
        if (!screen) return;
        // A window the program has moved keeps its place (held inside the area); the others
        // are left to a window manager where there is one.
        const bool byWindowManager = windowManagerPlaces() && !w->testAttribute(Qt::WA_Moved);
        const QRect client = w->geometry();
        const QRect placed = firstPlacement(client, assumedFrame(w), screen->availableGeometry(),
                                            w->minimumSize(), byWindowManager);
        if (byWindowManager) {
            w->setProperty(awaitingPlacementProperty, true);
            w->setProperty(unplacedAtProperty, client.topLeft());
            if (placed.size() != client.size()) w->resize(placed.size());
        } else if (placed != client) {
            w->setGeometry(placed);
        }
    }

    static void checkPlacement(QWidget* w, PlacementEvent event) {
        if (!w || !w->isWindow() || !w->property(awaitingPlacementProperty).toBool()) return;
        if (!placementSettled(event, w->property(unplacedAtProperty).toPoint(),
                              w->geometry().topLeft()))
            return;
        w->setProperty(awaitingPlacementProperty, QVariant());
        w->setProperty(unplacedAtProperty, QVariant());
        fitPlacedWindow(w);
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

QRect firstPlacement(const QRect& client, const QMargins& frame, const QRect& available,
                     const QSize& minimum, bool placedByWindowManager) {
    const QRect fitted = fitInsideArea(client, frame, available, minimum);
    return placedByWindowManager ? QRect(client.topLeft(), fitted.size()) : fitted;
}

bool placementSettled(PlacementEvent event, const QPoint& unplacedAt, const QPoint& now) {
    return event == PlacementEvent::MovedByWindowSystem || now != unplacedAt;
}

bool windowManagerPlaces() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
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

void fitPlacedWindow(QWidget* window) {
    if (!window || !window->isWindow()) return;
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect client = window->geometry(), frame = window->frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect fitted =
        fitInsideArea(client, margins, screen->availableGeometry(), window->minimumSize());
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
