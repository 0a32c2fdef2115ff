// The "Two-way ANOSIM" window: crossed two-factor ANOSIM with replication.
#pragma once

#include "analyses/multivariate/twowayanosimCalc.h"
#include "analyses/multivariate/twowaydistanceUnit.h"

class TtwowayanosimForm : public TtwowayDistanceForm {
    Q_OBJECT
public:
    explicit TtwowayanosimForm(QWidget* owner);

protected:
    QString check(const Tmyarray& a) const override;
    QString runTest(SimilarityIndex index, int P) override;
};
