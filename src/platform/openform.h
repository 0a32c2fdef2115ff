// The one road by which a command's window comes into being: the open window of a class (or of
// a class derived from it) is reused, else one is created, owned by owner. The window is
// brought to the front but not shown; the caller then runs its execute.
#pragma once

#include <QApplication>
#include <QWidget>

// Set on a window when it accepts its close (it frees itself soon after).
inline constexpr const char* closedProperty = "vornClosed";

template <class T>
T* openform(QWidget* owner) {
    T* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        T* t = qobject_cast<T*>(w);
        if (!t) continue;
        // A window that has been closed is on its way out and can't be reused.
        if (t->property(closedProperty).toBool()) continue;
        found = t;
    }
    if (!found) found = new T(owner);
    found->raise();
    return found;
}
