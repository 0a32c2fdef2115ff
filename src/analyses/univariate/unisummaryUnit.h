// The "Univariate statistics" window: fifteen summary statistics of each selected column, with
// 95 % bootstrap intervals (simple, percentile or BCa) on request.
#pragma once

#include "analyses/univariate/unisummaryCalc.h"
#include "core/arrays.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TResultGrid;

class TunisummaryForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TunisummaryForm(QWidget* owner);
    ~TunisummaryForm() override;

    // Takes the selection as columns and describes them; returns at once during a bootstrap.
    void execute() override;
    // Fills the grid from the held selection with the current options. Does nothing during a
    // bootstrap or when no selection is held.
    void compute();
    void bootCheckChange();
    void recompute();

    // The options as the controls show them (the count as typed is read by compute).
    unisummary::SummaryOptions options() const;

    TcolumnsP columns;

    QCheckBox* bootCheck = nullptr;
    QComboBox* bootComb = nullptr;
    QLineEdit* bootnEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
    TResultGrid* univarGrid = nullptr;

private:
    // Whether the grid shows intervals: the Bootstrap box is set back to it when it was
    // clicked while a bootstrap ran (such a click starts nothing).
    bool shownWithIntervals = false;
};
