// The multivariate normality window: Mardia's skewness and kurtosis and the Doornik-Hansen
// omnibus test, on the data or on the residuals from the group means.
#pragma once

#include "analyses/multivariate/multinormCalc.h"
#include "platform/baseform.h"

class QCheckBox;
class THTMLText;

class TmultinormForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmultinormForm(QWidget* owner);
    ~TmultinormForm() override;

    void execute() override;
    // The tests with the current options; false when they were refused (their box shown).
    bool compute();

    TmyarrayP arr;
    int M = 0, N = 0;
    THTMLText* testsText = nullptr;
    QCheckBox* groupCheck = nullptr;
};
