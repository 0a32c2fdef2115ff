// The "One-sample tests" window: a sample against a typed mean (t test), median (Wilcoxon's
// signed-rank test) or single observation (single-case test). execute only takes the sample;
// each page computes when its "Compute" button is pressed.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class QLineEdit;
class QPushButton;
class THTMLText;

class TonesampleForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TonesampleForm(QWidget* owner);
    ~TonesampleForm() override;

    // Takes one column and empties the three reports.
    void execute() override;
    void ttest();
    void wilcoxontest();
    void singletest();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    int N = 0;
    TarrayD vec;  // [1..N] the column's known values in row order

    THTMLText* t_HTMLText = nullptr;
    THTMLText* wilcox_HTMLText = nullptr;
    THTMLText* single_HTMLText = nullptr;
    QLineEdit* meanEdit = nullptr;
    QLineEdit* medianEdit = nullptr;
    QLineEdit* singleEdit = nullptr;
    QPushButton* tcomputeButton = nullptr;
    QPushButton* wilcox_computeButton = nullptr;
    QPushButton* single_computeButton = nullptr;
};
