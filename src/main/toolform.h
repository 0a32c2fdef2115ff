// The small tool windows of the Edit and Transform menus (row colours, counter, Box-Cox,
// landmarks, interpolation, size removal, removal of rows and columns): a window owned by the
// main window that frees itself when closed, and a way back to the main window's grid.
#pragma once

#include <QWidget>
#include <functional>

class QBoxLayout;
class QCloseEvent;
class QHBoxLayout;
class QPushButton;
class TmainForm;

// The row of buttons at a tool window's foot, and where its buttons stand: spread over the row,
// or at its right end.
struct ToolButtons {
    QHBoxLayout* row = nullptr;
    QPushButton* action = nullptr;  // "computeButton"; none when the window has no action
    QPushButton* close = nullptr;   // "closeButton"
};
enum class ButtonsAt { Fill, Right };

class TtoolForm : public QWidget {
    Q_OBJECT
public:
    TtoolForm(QWidget* owner, const QString& caption);

    // Takes the selection and shows the window (or refuses with an error box).
    virtual void execute() = 0;

    // Adds the button row at the end of layout: the action button "computeButton" captioned
    // action (none when action is empty), which runs onAction, and "closeButton" ("Close"),
    // which runs onClose or else closes window. A window adds controls of its own to the
    // returned row. Windows of the same look that are no TtoolForm use it too.
    static ToolButtons addButtonBar(QWidget* window, QBoxLayout* layout, const QString& action,
                                    std::function<void()> onAction, ButtonsAt at,
                                    std::function<void()> onClose = {});

protected:
    // The main window: the owner, or the program's one main window.
    TmainForm& main() const;
    // The close handler's own work (FormClose); the window is freed afterwards.
    virtual void FormClose() {}
    void closeEvent(QCloseEvent* event) override;
};
