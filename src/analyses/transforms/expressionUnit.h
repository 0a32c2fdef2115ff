// The "Evaluate expression" window: the user types an expression and computes it for every
// selected cell. One of the windows made at start-up; closing it only hides it, so the
// expression and its history stay for the whole run.
#pragma once

#include <QStringList>
#include <QWidget>

#include "core/arrays.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class TmainForm;

class TexpressionForm : public QWidget {
    Q_OBJECT
public:
    explicit TexpressionForm(QWidget* owner = nullptr);

    // Fills the column list from the grid's column names and shows the window.
    void execute();

    QLineEdit* expressionEdit = nullptr;
    QListWidget* colListBox = nullptr;
    QListWidget* valListBox = nullptr;
    QListWidget* funListBox = nullptr;
    QListWidget* opsListBox = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* closeButton = nullptr;

    QStringList history;
    int historypos = 0;

    void computeButtonClick();
    void closeButtonClick();
    // Up and down arrows walk the history.
    void historyKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TmainForm& main() const;
    void insertText(const QString& text);
};

// The start-up window (the program's one TexpressionForm), or nullptr before start-up.
extern TexpressionForm* expressionForm;
