// The "One-way ANOSIM" window: the test with its pairwise table and the box plot of ranked
// distances; and the "One-way PERMANOVA" window, which shares its layout without the plot.
#pragma once

#include "analyses/multivariate/anosimCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TResultGrid;

// The controls both windows share: report, "Similarity index", "Permutation N:", Recompute,
// the pairwise grid and its display combo.
class TonewayDistanceForm : public TbaseForm {
    Q_OBJECT
public:
    TonewayDistanceForm(QWidget* owner, const QString& caption, const QString& statisticItem);

    void execute() override;
    virtual void compute() = 0;
    void fillstringgrid();

    TmyarrayP arr;
    int M = 0, N = 0, ng = 0;
    // The pairwise table of the last computation that succeeded; empty while a computation tests
    // its pairs.
    pairwise::PairTable pairs;

    THTMLText* summaryText = nullptr;
    QComboBox* corrCombo = nullptr;
    QLineEdit* NEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
    TResultGrid* pairGrid = nullptr;
    QComboBox* pairwiseCombo = nullptr;

protected:
    // Groups of one row are refused by ANOSIM only.
    bool singleRowGroupsRefused = true;
    SimilarityIndex currentIndex() const;
    // The report of the overall test, shown as soon as it is done, while the pairs are tested;
    // the pairwise table of the earlier computation is emptied with it.
    void showOverall(const QString& report);
    anosim::OptionsSource optionsSource(SimilarityIndex index);
};

class TanosimForm : public TonewayDistanceForm {
    Q_OBJECT
public:
    explicit TanosimForm(QWidget* owner);
    ~TanosimForm() override;

    void compute() override;
    void columnsplot();

    // The last completed run; its ranks and groups are the running one's once its distances are
    // ranked, so that the box plot's options draw those while it permutes.
    anosim::AnosimResult result;
    QCheckBox* outlierCheck = nullptr;
    QRadioButton* roundingRadio = nullptr;
    QRadioButton* interpRadio = nullptr;
    GraphSlot boxplot;
};

class TpermanovaForm : public TonewayDistanceForm {
    Q_OBJECT
public:
    explicit TpermanovaForm(QWidget* owner);
    ~TpermanovaForm() override;

    void compute() override;

    permanova::PermanovaResult result;
};
