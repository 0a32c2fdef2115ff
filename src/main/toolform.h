// The small tool windows of the Edit and Transform menus (row colours, counter, Box-Cox,
// landmarks, interpolation, size removal, removal of rows and columns): a window owned by the
// main window that frees itself when closed, and a way back to the main window's grid.
#pragma once

#include <QWidget>

class QCloseEvent;
class TmainForm;

class TtoolForm : public QWidget {
    Q_OBJECT
public:
    TtoolForm(QWidget* owner, const QString& caption);

    // Takes the selection and shows the window (or refuses with an error box).
    virtual void execute() = 0;

protected:
    // The main window: the owner, or the program's one main window.
    TmainForm& main() const;
    // The close handler's own work (FormClose); the window is freed afterwards.
    virtual void FormClose() {}
    void closeEvent(QCloseEvent* event) override;
};
