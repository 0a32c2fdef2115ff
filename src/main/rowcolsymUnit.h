// The "Row colors/symbols" window: one colour and one symbol per group of the selection's first
// group column, written into the colour and symbol cells of every selected row of the group.
// It also loads the pictures of the symbols "Image 1" ... "Image 8".
#pragma once

#include <QString>

#include "core/arrays.h"
#include "main/gridchange.h"
#include "main/toolform.h"

class QPushButton;
class TGrid;

class TrowcolsymForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TrowcolsymForm(QWidget* owner);
    void execute() override;

    TGrid* symGrid = nullptr;
    QPushButton* imageButtons[9] = {};  // imageButton1..imageButton8 at [1..8]
    QPushButton* closeButton = nullptr;
    TmyarrayP arr;

    void symGridCellEditDone(int col, int row);
    void imageButtonClick(int num);
    // Loads a picture file as symbol "Image num"; a file that is no picture clears its name.
    void openimage(const QString& fname, int num);

private:
    GridReading reading_;
};
