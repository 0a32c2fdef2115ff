// The "Two-sample paired tests" window: paired t test with an exact sign-flip p, the sign test
// and Wilcoxon's signed-rank test on two columns of paired values, one report computed by
// execute.
#pragma once

#include <QString>

#include "analyses/univariate/twosamplepairedCalc.h"
#include "core/arrays.h"
#include "platform/baseform.h"

class THTMLText;

class TtwosamplepairedForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwosamplepairedForm(QWidget* owner);
    ~TtwosamplepairedForm() override;

    // Takes two columns, pairs their values by grid row and runs the three tests.
    void execute() override;

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    Tcolumn* col2 = nullptr;
    twosamplepaired::PairedSamples samples;  // N, vec1, vec2, vec, N0, vec0

    THTMLText* testsText = nullptr;
};
