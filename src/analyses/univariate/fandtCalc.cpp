/*
 * Turns six typed texts into checked numbers and runs three two-sample tests on them. fandtcompute
 * checks nothing itself, so readFandtInput has to return true first; after a false return the
 * input may be partly filled.
 */
#include "analyses/univariate/fandtCalc.h"

#include "core/numtext.h"
#include "core/tests.h"

namespace fandt {

namespace {

// A whole number as typed: optional blanks and sign, decimal digits.
bool readInteger(const QString& text, int& value) {
    // toInt must accept the whole text, so "12.5" fails, as does a number beyond int; value is
    // then left untouched.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok) value = v;
    return ok;
}

}  // namespace

bool readFandtInput(const QStringList& texts, FandtInput& in, QString& report) {
    // value() gives an empty string for an index past the end, so a short list is not read out of
    // range.
    const QString at[6] = {texts.value(0), texts.value(1), texts.value(2),
                           texts.value(3), texts.value(4), texts.value(5)};
    if (!tryStrToFloat(at[0], in.mean1)) {
        report = "Invalid value for mean 1<br>";
        return false;
    }
    if (!tryStrToFloat(at[1], in.var1)) {
        report = "Invalid value for variance 1<br>";
        return false;
    }
    if (!readInteger(at[2], in.n1)) {
        report = "Invalid value for sample 1 size N<br>";
        return false;
    }
    if (!tryStrToFloat(at[3], in.mean2)) {
        report = "Invalid value for mean 2<br>";
        return false;
    }
    if (!tryStrToFloat(at[4], in.var2)) {
        report = "Invalid value for variance 2<br>";
        return false;
    }
    if (!readInteger(at[5], in.n2)) {
        report = "Invalid value for sample 2 size<br>";
        return false;
    }
    if (in.var1 <= 0.0 || in.var2 <= 0.0) {
        report = "Invalid value (negative or zero) for variance<br>";
        return false;
    }
    // With both sizes at maxN, n1 + n2 - 2 is 1999999998, still below the int limit of 2147483647.
    if (in.n1 < 2 || in.n2 < 2 || in.n1 > maxN || in.n2 > maxN) {
        report = "Invalid value for sample size N<br>";
        return false;
    }
    return true;
}

FandtResult fandtcompute(const FandtInput& in) {
    FandtResult r;
    ftest(in.n1, in.n2, r.f, in.var1, in.var2, r.pf);
    ttest(in.n1, in.n2, r.t, in.var1, in.var2, in.mean1, in.mean2, r.pt);
    tutest(in.n1, in.n2, r.tu, in.var1, in.var2, in.mean1, in.mean2, r.pu);
    return r;
}

}  // namespace fandt
