// The frame of the two-factor distance tests (two-way ANOSIM with and without replication,
// two-way PERMANOVA): a report page, the similarity index, the permutation count and
// Recompute; each window supplies its check and its test.
#pragma once

#include "core/distances.h"
#include "core/progress.h"
#include "platform/baseform.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TtwowayDistanceForm : public TbaseForm {
    Q_OBJECT
public:
    TtwowayDistanceForm(QWidget* owner, const QString& caption);
    ~TtwowayDistanceForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;

    THTMLText* testText = nullptr;
    QComboBox* corrCombo = nullptr;
    QLineEdit* NEdit = nullptr;
    QPushButton* recomputeButton = nullptr;

protected:
    // The selection's refusal, or empty.
    virtual QString check(const Tmyarray& a) const = 0;
    // The test with P permutations under the busy state it sets up itself: the report text, or
    // empty when the report keeps its text (after the measure's own message or a refusal).
    virtual QString runTest(SimilarityIndex index, int P) = 0;
};
