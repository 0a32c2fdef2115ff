// The "Tests for normal distribution" window: Shapiro-Wilk, Anderson-Darling and Jarque-Bera
// for each selected column, side by side in one table.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class QLineEdit;
class QPushButton;
class TResultGrid;

class TnormalityForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TnormalityForm(QWidget* owner);
    ~TnormalityForm() override;

    // Takes the selected columns and fills the table.
    void execute() override;
    // Fills one table column per held column with the Monte Carlo count in permEdit; nothing
    // without a held selection or with a count that can't be used (after its error box).
    void compute();

    TcolumnsP columns;
    TResultGrid* normGrid = nullptr;
    QLineEdit* permEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
};
