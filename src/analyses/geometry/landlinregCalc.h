// The computation of the landmark regression window: every landmark coordinate (the dependent
// columns) regressed on one independent variable (the first column) by least squares, the
// overall R^2 and mean square error, the MANOVA of the regression (Wilks' lambda of the
// residual and hypothesis matrices) and the shape predicted at a value of the independent
// variable.
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace landlinreg {

// The refusal of a selection of M rows and N columns, empty when it is usable: at least 3 rows
// and 2 columns, at most sizelimits::landlinregColumns columns.
QString checkSelection(int M, int N);

struct Result {
    QString error;  // why the regression stopped (the independent variable has no spread)
    int M = 0, N = 0, p = 0;
    TarrayDD arr;                // [1..M][1..N] with missing values filled by column means
    std::vector<bool> xMissing;  // [1..M]: the independent value was missing
    TarrayD slopes, intercepts, errslopes, errintercepts, rs, ps;  // [1..p]
    double R2 = NAN, MSE = NAN;
    // The MANOVA: failed (manovaMessage is the box to show, empty when none), and whether
    // Wilks' lambda was computed before the failure (F <= 0).
    bool manovaOk = false;
    QString manovaMessage;
    bool lambdaKnown = false;
    double wilks = NAN, F = NAN, pManova = NAN;
    int df1 = 0, df2 = 0;
    // The range of the independent variable, the score whose shape is drawn first (the middle)
    // and the score box's range and step.
    double minsco = 0, maxsco = 0, score = 0;
    double spinMin = 0, spinMax = 0, spinStep = 0.001;
    TarrayD meanshape;  // [1..p]: the predicted values at score
};

// data[1..M][1..N]: column 1 the independent variable, columns 2..N the dependent ones.
Result compute(const TarrayDD& data, int M, int N, const Progress& progress = {});

// The step of the score box for a range of A = 4 (max - min).
double scoreStep(double A);

// The prediction of dependent j at x.
inline double predict(const Result& r, int j, double x) {
    return r.intercepts[std::size_t(j)] + r.slopes[std::size_t(j)] * x;
}

}  // namespace landlinreg
