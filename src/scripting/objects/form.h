// A window a script makes (TscriptForm): a dialog whose closing asks the script first.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QKeyEvent;
class QPoint;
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
// by its bottom-right corner, while the left button stays down, by exactly the mouse's move
// from the press. Asked for in OnMouseDown, the move begins at the next move of the mouse with
// the button still held; when the button comes up first (a quick click), the form stays where
// it is.
void startWindowMove(ScriptWidget& o, bool resize);

// The left button went down (or up) at global on a script's form or control: a move asked for
// while it is down goes from there.
void noteLeftButton(bool down, const QPoint& global);

// How the window system begins moving (or resizing) a window with the mouse where the program
// cannot place its windows itself (Wayland); false elsewhere, and the form then follows the
// mouse itself. Replaceable, so that a test can stand in for such a window system; returns the
// one it replaces.
using SystemMoveStart = std::function<bool(QWindow& window, bool resize)>;
SystemMoveStart setSystemMoveStart(SystemMoveStart start);

}  // namespace scriptobjects
