// The events a widget has no signal for: clicks on labels, edits and forms, the focus coming
// and going, keys typed into an edit.
#pragma once

#include <QObject>
#include <memory>

class QMouseEvent;
class QPoint;

namespace scriptobjects {

class ScriptWidget;

// Installed on every widget a script makes.
class WidgetEvents : public QObject {
public:
    explicit WidgetEvents(std::weak_ptr<ScriptWidget> o) : o_(std::move(o)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The mouse on a control or form: its events, the click of controls that have no click of
    // their own, and dragging a control whose DragMode is dmAutomatic. True when the widget is
    // not to see the event.
    static bool mouse(ScriptWidget& o, const QMouseEvent& m, const QPoint& at);

private:
    bool deliver(QObject* watched, QEvent* event);
    std::weak_ptr<ScriptWidget> o_;
};

}  // namespace scriptobjects
