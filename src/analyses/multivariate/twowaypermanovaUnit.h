// The "Two-way PERMANOVA" window: crossed two-factor PERMANOVA with replication.
#pragma once

#include "analyses/multivariate/twowaydistanceUnit.h"
#include "analyses/multivariate/twowaypermanovaCalc.h"

class TtwowaypermanovaForm : public TtwowayDistanceForm {
    Q_OBJECT
public:
    explicit TtwowaypermanovaForm(QWidget* owner);

protected:
    QString check(const Tmyarray& a) const override;
    QString runTest(SimilarityIndex index, int P) override;
};
