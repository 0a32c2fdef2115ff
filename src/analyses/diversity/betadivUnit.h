// The "Beta diversity" window: eight beta-diversity indices of the selected samples (columns of
// presences, taxa in rows) on the page "Summary", and one chosen index for every pair of samples
// on the page "Pairwise comparisons".
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class QComboBox;
class THTMLText;
class TResultGrid;

class TbetadivForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TbetadivForm(QWidget* owner);
    ~TbetadivForm() override;

    // Takes the selection (missing cells become absences), computes and shows the window.
    void execute() override;
    // The global indices and the report.
    void compute();
    // The pairwise table of the index chosen in indexCombo.
    void pairwise();

    TmyarrayP arr;  // the selection, held until the window goes
    int N = 0;      // taxa
    int M = 0;      // samples

    QWidget* TabItemSummary = nullptr;
    QWidget* TabItemPairwise = nullptr;
    THTMLText* summaryText = nullptr;
    TResultGrid* pairwiseGrid = nullptr;
    QComboBox* indexCombo = nullptr;
};
