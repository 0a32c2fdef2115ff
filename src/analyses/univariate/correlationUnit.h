// The "Correlation" window: a square table of pairwise correlations of the selected columns
// and their p values, for the statistic and table format chosen with the radio buttons.
#pragma once

#include "analyses/univariate/correlationReport.h"
#include "core/arrays.h"
#include "platform/baseform.h"

class QRadioButton;
class TResultGrid;

class TcorrelationForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcorrelationForm(QWidget* owner);
    ~TcorrelationForm() override;

    // Takes the selection as a data matrix and fills the table.
    void execute() override;
    // Recomputes the whole table for the chosen statistic and format; nothing without a held
    // matrix (after an execute that failed).
    void columnsplot();

    correlation::Statistic statistic() const;
    correlation::TableFormat tableFormat() const;

    TmyarrayP arr;
    int M = 0, N = 0;

    TResultGrid* corrGrid = nullptr;
    QRadioButton* pearsonRadio = nullptr;
    QRadioButton* spearmanDRadio = nullptr;
    QRadioButton* spearmanRSRadio = nullptr;
    QRadioButton* kendallRadio = nullptr;
    QRadioButton* polyserialRadio = nullptr;
    QRadioButton* partialRadio = nullptr;
    QRadioButton* stat_and_pRadio = nullptr;
    QRadioButton* statisticRadio = nullptr;
    QRadioButton* pRadio = nullptr;
    QRadioButton* permutRadio = nullptr;
};
