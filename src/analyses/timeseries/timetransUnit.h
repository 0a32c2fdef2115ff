// The "Time transformation" window: one or two selected columns of date and time texts of the
// main grid turned into the time since a chosen zero, in a chosen unit.
#pragma once

#include "platform/baseform.h"

class QListWidget;
class QPushButton;
class TResultGrid;

class TtimetransForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtimetransForm(QWidget* owner);
    ~TtimetransForm() override;

    // Finds the selected non-empty cells of the main grid, checks them and shows the window.
    void execute() override;
    // Reads, checks and converts the selected cells into timeGrid.
    void goButtonClick();

    int top = 0, left = 0, M = 0, numcols = 0;

    QListWidget* col1ListBox = nullptr;
    QListWidget* col2ListBox = nullptr;
    QListWidget* outListBox = nullptr;
    QListWidget* startListBox = nullptr;
    QPushButton* goButton = nullptr;
    TResultGrid* timeGrid = nullptr;
};
