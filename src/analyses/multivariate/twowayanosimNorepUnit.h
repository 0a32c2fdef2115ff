// The "Two-way ANOSIM without replication" window: crossed two-factor ANOSIM with one row in
// every combination of levels.
#pragma once

#include "analyses/multivariate/twowayanosimNorepCalc.h"
#include "analyses/multivariate/twowaydistanceUnit.h"

class TtwowayanosimNorepForm : public TtwowayDistanceForm {
    Q_OBJECT
public:
    explicit TtwowayanosimNorepForm(QWidget* owner);

protected:
    QString check(const Tmyarray& a) const override;
    QString runTest(SimilarityIndex index, int P) override;
};
