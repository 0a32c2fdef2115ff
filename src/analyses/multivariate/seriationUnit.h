// The seriation window: a presence-absence matrix reordered so that each row's presences
// gather, shown as black and white cells, with its fill criterion and, constrained, a Monte
// Carlo comparison; the result can be saved as an SVG drawing.
#pragma once

#include <vector>

#include "analyses/multivariate/seriationCalc.h"
#include "platform/baseform.h"

class QLabel;
class QRadioButton;
class TResultGrid;

class TseriationForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TseriationForm(QWidget* owner);
    ~TseriationForm() override;

    void execute() override;
    void compute();
    void saveButtonClick();

    TmyarrayP arr;
    int M = 0, N = 0;
    seriation::SeriationResult result;

    TResultGrid* seriGrid = nullptr;
    QRadioButton* constrainedRadio = nullptr;
    QRadioButton* unconstrainedRadio = nullptr;
    QLabel* critLabel = nullptr;
    QLabel* meanLabel = nullptr;
    QLabel* stdLabel = nullptr;
    QLabel* zLabel = nullptr;
    QLabel* pLabel = nullptr;
    QPushButton* saveButton = nullptr;

private:
    std::vector<QLabel*> monteCarloLabels_;  // the captions and the values
    void seriGridCellAfterDraw(QPainter* painter, const QRect& rect, int col, int row) const;
};
