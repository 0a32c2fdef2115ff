// The "F and t tests from entered parameters" window: the F test of equal variances, the
// pooled-variance t test and Welch's unequal-variance t test from typed means, variances and
// sample sizes of two samples. It reads no data from the main window.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

#include "platform/baseform.h"

class QLineEdit;
class QPushButton;

namespace fandt {

// The parameters as typed, in reading order.
struct FandtInput {
    double mean1 = 0.0, var1 = 0.0;
    int n1 = 0;
    double mean2 = 0.0, var2 = 0.0;
    int n2 = 0;
};

// Sample sizes above this would overflow the integer degrees of freedom of the two tests.
constexpr int maxN = 1000000000;

// Reads the six texts (mean 1, variance 1, N1, mean 2, variance 2, N2) and checks them. False
// with the report text of the first fault: an unreadable value, then a variance of 0 or less,
// then a sample size below 2 (or beyond maxN).
bool readFandtInput(const QStringList& texts, FandtInput& in, QString& report);

struct FandtResult {
    double f = NAN, pf = NAN;   // larger variance over the smaller, two-tailed p
    double t = NAN, pt = NAN;   // pooled-variance t, (mean 1 - mean 2)/se, two-tailed p
    double tu = NAN, pu = NAN;  // Welch's t and its two-tailed p
};
FandtResult fandtcompute(const FandtInput& in);

// The report markup, numbers with 5 significant digits ("?" for a value the tests could not
// form).
QString fandtReport(const FandtResult& r);

}  // namespace fandt

class TfandtForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TfandtForm(QWidget* owner);

    // Shows the window; the computation waits for Compute.
    void execute() override;
    void computeButtonClick();

    QLineEdit* mean1Edit = nullptr;
    QLineEdit* var1Edit = nullptr;
    QLineEdit* N1Edit = nullptr;
    QLineEdit* mean2Edit = nullptr;
    QLineEdit* var2Edit = nullptr;
    QLineEdit* N2Edit = nullptr;
    QPushButton* computeButton = nullptr;
    THTMLText* p_HTMLText = nullptr;
};
