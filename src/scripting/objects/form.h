// A window a script makes (TscriptForm): a dialog whose closing asks the script first.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QKeyEvent;
class QWindow;

namespace scriptobjects {

class ScriptWidget;

// A script's form: its closing asks OnClose first, and Escape presses its Cancel button.
class ScriptDialog : public QDialog {
public:
    explicit ScriptDialog(QWidget* parent) : QDialog(parent) {}
    std::weak_ptr<ScriptWidget> object;

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// StartWindowDrag and StartWindowResize: the user moves the form with the mouse, or resizes it
// by its bottom-right corner, while the left button stays down. Asked for in OnMouseDown, the
// window system takes over at the next move of the mouse with the button still held; when the
// button comes up first (a quick click), the form stays where it is.
void startWindowMove(ScriptWidget& o, bool resize);

// How the window system begins moving (or resizing) a window with the mouse: false where it
// cannot (no window manager, the offscreen platform), and the form then follows the mouse
// itself. Replaceable, so that a test can stand in for a window manager; returns the one it
// replaces.
using SystemMoveStart = std::function<bool(QWindow& window, bool resize)>;
SystemMoveStart setSystemMoveStart(SystemMoveStart start);

}  // namespace scriptobjects
