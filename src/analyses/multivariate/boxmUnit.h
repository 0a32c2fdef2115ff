// The Box's M window: a test of equal variance-covariance matrices in the groups.
#pragma once

#include "analyses/multivariate/boxmCalc.h"
#include "platform/baseform.h"

class THTMLText;

class TboxmForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TboxmForm(QWidget* owner);
    ~TboxmForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;
    int n = 0, r = 0, g = 0;
    THTMLText* boxMText = nullptr;
};
