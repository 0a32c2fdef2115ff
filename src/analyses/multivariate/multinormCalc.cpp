/*
 * Tests multivariate normality on one centred and scaled copy of the data. The eigenvalues of its
 * correlation matrix first decide whether the rank is full, then supply the rotation for the
 * omnibus test; the inverse covariance matrix afterwards gives Mardia's skewness and kurtosis. The
 * order matters, because the inversion overwrites the covariances that the rotation needs. A
 * failed omnibus test leaves the Mardia part running, while an error text ends the computation.
 */
#include "analyses/multivariate/multinormCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/multivariate/scaledcolumns.h"
#include "core/constants.h"
#include "core/linalg.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace multinorm {

MultinormResult multinorm(const TarrayDD& x, int n, int p, const TarrayI& groups, int G,
                          bool withinGroups) {
    MultinormResult r;
    r.n = n;
    r.p = p;
    TarrayDD X = newMatrix(n, p);
    // Group values 2, 4, 6 become -2, 0, 2. Rows outside groups 1..G keep the zeros of the new
    // matrix and still count in n.
    if (withinGroups) {
        for (int g = 1; g <= G; ++g) {
            std::vector<int> rows;
            for (int i = 1; i <= n; ++i)
                if (groups[i] == g) rows.push_back(i);
            if (rows.empty()) continue;
            for (int j = 1; j <= p; ++j) {
                const double m = multivariate::columnMean(x, j, rows);
                for (int i : rows) X[i][j] = x[i][j] - m;
            }
        }
    } else {
        X = x;
    }
    std::vector<int> all(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) all[std::size_t(i) - 1] = i;
    // The sums of products and powers below are taken as central moments, so each column must have
    // mean 0; after group centring this removes only leftover rounding.
    for (int j = 1; j <= p; ++j) {
        const double m = multivariate::columnMean(X, j, all);
        for (int i = 1; i <= n; ++i) X[i][j] -= m;
    }
    // A column without variation: its deviations from the mean are no more than the rounding of
    // the values they were formed from (exactly 0 for equal values), some units in the last
    // place of the column's magnitude; time stamps near 1.7E9 a millisecond apart vary.
    for (int j = 1; j <= p; ++j) {
        double size = 0, spread = 0;
        for (int i = 1; i <= n; ++i) {
            size = std::max(size, std::fabs(x[i][j]));
            spread = std::max(spread, std::fabs(X[i][j]));
        }
        // With group centring, a column that is constant inside each group is refused too, even if
        // the groups differ: 1, 1 and 5, 5 leave only zeros.
        if (!(spread > roundingOf(size).slack)) {
            r.error = "Data contains column with zero variance";
            return r;
        }
    }
    // The tests do not depend on the columns' units: they run on the centred columns divided by
    // powers of two, whose covariances and inverse stay near 1 at any magnitude of the data.
    multivariate::scaleColumns(X, n, p);
    TarrayDD C = newMatrix(p, p);
    for (int a = 1; a <= p; ++a)
        for (int b = 1; b <= p; ++b) {
            double s = 0;
            for (int k = 1; k <= n; ++k) s += X[k][a] * X[k][b];
            C[a][b] = s / (n - 1);
        }
    TarrayDD R = newMatrix(p, p), E = newMatrix(p, p);
    for (int a = 1; a <= p; ++a)
        for (int b = 1; b <= p; ++b) R[a][b] = C[a][b] / (std::sqrt(C[a][a]) * std::sqrt(C[b][b]));
    TarrayD lambda = newVector(p);
    int nrot = 0;
    jacobi(R, p, lambda, E, nrot);
    eigsrt(lambda, E, p);
    // The eigenvalues are in descending order, so the k - 1 before the first tiny one are the
    // usable axes: with four columns and only the last near 0, the message suggests 3.
    for (int k = 1; k <= p; ++k)
        if (lambda[k] < 1e-10) {
            r.error = "Data do not have full rank. Suggest run test on PCA scores, first " +
                      QString::number(k - 1) + " axes";
            return r;
        }

    // Doornik-Hansen: the standardised variables rotated by the inverse square root of R.
    TarrayDD T = newMatrix(p, p);
    for (int a = 1; a <= p; ++a)
        for (int i = 1; i <= p; ++i) {
            double s = 0;
            for (int j = 1; j <= p; ++j) s += E[a][j] * E[i][j] / std::sqrt(lambda[j]);
            // Dividing by the standard deviation here puts the standardisation into T, so it can
            // be applied directly to the centred columns.
            T[a][i] = s / std::sqrt(C[i][i]);
        }
    const double nn = n;
    r.omnibus = true;
    double Ep = 0;
    for (int a = 1; a <= p && r.omnibus; ++a) {
        double s2 = 0, s3 = 0, s4 = 0;
        for (int k = 1; k <= n; ++k) {
            double y = 0;
            for (int j = 1; j <= p; ++j) y += T[a][j] * X[k][j];
            s2 += y * y;
            s3 += y * y * y;
            s4 += y * y * y * y;
        }
        // Skewness and kurtosis are ratios in which the scale of y cancels, so the divisor used
        // for the covariances does not affect them.
        const double rb1 = std::sqrt(nn) * s3 / std::pow(s2, 1.5);
        const double b1 = rb1 * rb1;
        const double b2 = nn * s4 / (s2 * s2);
        double beta = 3 * (nn * nn + 27 * nn - 70) * (nn + 1) * (nn + 3) /
                      ((nn - 2) * (nn + 5) * (nn + 7) * (nn + 9));
        if (beta < 1) beta = 1;
        const double w2 = std::sqrt(2 * (beta - 1)) - 1;
        // The logarithm below needs w2 above 1, that is beta above 3. With n = 6 beta is about
        // 2.82 and w2 0.91, so the test is dropped; with n = 8 they are about 3.14 and 1.07.
        if (w2 <= 1) {
            r.omnibus = false;
            break;
        }
        const double delta = 1 / std::sqrt(std::log(std::sqrt(w2)));
        const double y = rb1 * std::sqrt((w2 - 1) / 2 * (nn + 1) * (nn + 3) / (6 * nn - 12));
        const double z1 = delta * std::log(y + std::sqrt(y * y + 1));
        const double d = (nn - 3) * (nn + 1) * (nn * nn + 15 * nn - 4);
        const double aa = (nn - 2) * (nn + 5) * (nn + 7) * (nn * nn + 27 * nn - 70) / (6 * d);
        const double c = (nn - 7) * (nn + 5) * (nn + 7) * (nn * nn + 2 * nn - 5) / (6 * d);
        const double k =
            (nn + 5) * (nn + 7) * (nn * nn * nn + 37 * nn * nn + 11 * nn - 313) / (12 * d);
        const double alpha = aa + b1 * c;
        // alpha is a divisor and stands under a square root below, so it must be positive.
        if (alpha <= 0) {
            r.omnibus = false;
            break;
        }
        // Kurtosis is at least 1 plus the squared skewness, so the difference can fall below 0
        // only by rounding.
        const double chi = std::abs(2 * k * (b2 - 1 - b1));
        const double z2 =
            (std::cbrt(chi / (2 * alpha)) - 1 + 1 / (9 * alpha)) * std::sqrt(9 * alpha);
        Ep += z1 * z1 + z2 * z2;
    }
    if (r.omnibus) {
        r.Ep = Ep;
        // Ep adds two squared normal scores per variable, a chi-square with 2p degrees of freedom,
        // hence the halves p and Ep / 2. For two variables, Ep = 9.49 gives about 0.05.
        r.pOmnibus = GAMMQ(p, Ep / 2);
    }

    TarrayDD rhs = newMatrix(p, 1);
    int error = 0;
    // The right-hand side is a dummy; the call is made for the inverse it leaves in C.
    gaussj(C, p, rhs, 1, error, true);
    if (error != 0) {
        r.error = "Singular covariance matrix";
        return r;
    }
    // D[r][s] = X_r' C^-1 X_s, formed row by row through W = X C^-1.
    TarrayDD W = newMatrix(n, p);
    for (int i = 1; i <= n; ++i)
        for (int b = 1; b <= p; ++b) {
            double s = 0;
            for (int a = 1; a <= p; ++a) s += X[i][a] * C[a][b];
            W[i][b] = s;
        }
    double sum3 = 0, sum2 = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            double dij = 0;
            for (int b = 1; b <= p; ++b) dij += W[i][b] * X[j][b];
            // Skewness sums the cubes over all n * n pairs, kurtosis the squares of the diagonal
            // only.
            sum3 += dij * dij * dij;
            if (i == j) sum2 += dij * dij;
        }
    r.b1p = sum3 / (nn * nn);
    if (r.b1p < 0) {
        r.b1p = 0.0001;
        r.illConditioned = true;
    }
    r.b2p = sum2 / nn;
    const double pp = p;
    // Two variables give 2 * 3 * 4 / 6 = 4.
    r.df = pp * (pp + 1) * (pp + 2) / 6;
    r.A = nn * r.b1p / 6;
    r.pSkew = GAMMQ(r.df / 2, r.A / 2);
    // The correction fades as n grows: for two variables it is about 1.27 at n = 20 and 1.03 at n
    // = 200.
    const double kappa = (pp + 1) * (nn + 1) * (nn + 3) / (nn * ((nn + 1) * (pp + 1) - 6));
    r.Acorr = nn * r.b1p * kappa / 6;
    r.pSkewCorr = GAMMQ(r.df / 2, r.Acorr / 2);
    r.z = (r.b2p - pp * (pp + 2)) / std::sqrt(8 * pp * (pp + 2) / nn);
    // Two-tailed, so kurtosis too high or too low counts alike: z = 1.96 or -1.96 gives about
    // 0.05.
    r.pKurt = erfcc(std::abs(r.z) / std::sqrt(2.0));
    return r;
}

}  // namespace multinorm
