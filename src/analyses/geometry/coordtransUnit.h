// The map coordinate conversion window: converts the selected rows from one of eight coordinate
// formats into another when "Convert" is pressed, and shows the result in a grid.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class QListWidget;
class QPushButton;
class TResultGrid;

class TcoordtransForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcoordtransForm(QWidget* owner);
    ~TcoordtransForm() override;

    void execute() override;
    void goButtonClick();

    TmyarrayP arr;    // the selection, held until the next execute
    int M = 0;        // its rows
    int numcols = 0;  // its data columns

    QListWidget* fromListBox = nullptr;
    QListWidget* toListBox = nullptr;
    QPushButton* goButton = nullptr;
    TResultGrid* outGrid = nullptr;
};
