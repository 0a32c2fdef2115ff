/*
 * Finds one ordination axis at a time from a sparse table of positive values. QUIKIN packs the
 * table; before EIGY runs, the Work vectors must be sized and hold the sample and column totals,
 * and for a later axis also the scores or segments of the earlier ones. EIGY iterates TRANS, which
 * averages and removes earlier axes, and then normalises the axis or passes it to STRTCH, which
 * measures it with SEGMNT and SMOOTH. CUTUP supplies the segments DETRND reads. These calls
 * overwrite the scratch vectors in Work, so one Work serves one analysis at a time.
 */
#include "analyses/multivariate/decorana.h"

#include <algorithm>
#include <cmath>

namespace dca {

namespace {

// trunc(u) + offset, raised to lo and lowered to hi. The bounds are applied to the double, so a
// u far beyond the range of int (scores of time stamps, a width near 0) lands on its bound; a u
// that is not a number takes lo.
int truncClamped(double u, int offset, int lo, int hi) {
    const double t = std::trunc(u) + offset;
    // The negated test also catches a value that is not a number, so the cast below only sees
    // values between lo and hi.
    if (!(t > lo)) return lo;
    if (t >= hi) return hi;
    return int(t);
}

}  // namespace

void Work::allocate(int MI, int N) {
    for (TarrayD* v : {&AIDOT, &XEIG1, &XEIG2, &XEIG3}) v->assign(std::size_t(MI) + 1, 0.0);
    for (TarrayI* v : {&IX1, &IX2, &IX3}) v->assign(std::size_t(MI) + 1, 0);
    for (TarrayD* v : {&ADOTJ, &Y2, &Y3, &Y4, &Y5}) v->assign(std::size_t(N) + 1, 0.0);
    // Slots 1..100 for segments, which limits MK to 100; STRTCH needs at most slot 46.
    for (TarrayD* v : {&Z, &W, &B, &ZN, &ZV}) v->assign(101, 0.0);
}

bool QUIKIN(const TarrayDD& dcarr, int MMAX, int NMAX, int ndat, SparseData& s) {
    s = SparseData();
    long long stored = 0;
    for (int i = 1; i <= MMAX; ++i)
        for (int j = 1; j <= NMAX; ++j)
            if (dcarr[j][i] > 0.0) ++stored;
    if (stored > ndat) return false;
    s.IDAT.assign(std::size_t(stored) + 1, 0);
    s.QIDAT.assign(std::size_t(stored) + 1, 0.0);
    s.IX4.assign(std::size_t(MMAX) + 1, 0);
    s.IEND.assign(std::size_t(MMAX) + 1, 0);
    s.INFLAG.assign(std::size_t(MMAX) + 1, 0);
    int k = 0;
    for (int i = 1; i <= MMAX; ++i) {
        const int first = k + 1;
        for (int j = 1; j <= NMAX; ++j) {
            const double v = dcarr[j][i];
            // Has to accept the same values as the counting test above, or k would run past the
            // end of the vectors.
            if (!(v > 0.0)) continue;
            ++k;
            s.IDAT[k] = j;
            s.QIDAT[k] = v;
            s.N = std::max(s.N, j);
        }
        if (k < first) continue;  // no positive value: the row takes no part
        // Numbers only the samples kept: with row 2 empty, row 3 becomes sample 2 and INFLAG[2] is
        // 3.
        ++s.MI;
        s.IX4[s.MI] = first;
        s.IEND[s.MI] = k;
        s.INFLAG[s.MI] = i;
    }
    return true;
}

void XMAXMI(const TarrayD& X, double& AXMAX, double& AXMIN, int M) {
    AXMAX = -1e10;
    AXMIN = 1e10;
    for (int i = 1; i <= M; ++i) {
        AXMAX = std::max(AXMAX, X[i]);
        AXMIN = std::min(AXMIN, X[i]);
    }
}

void XYMULT(const TarrayD& X, TarrayD& Y, int MI, int N, const SparseData& s) {
    for (int j = 1; j <= N; ++j) Y[j] = 0.0;
    for (int i = 1; i <= MI; ++i) {
        const double ax = X[i];
        for (int k = s.IX4[i]; k <= s.IEND[i]; ++k) Y[s.IDAT[k]] += s.QIDAT[k] * ax;
    }
}

void YXMULT(const TarrayD& Y, TarrayD& X, int MI, int /*N*/, const SparseData& s) {
    for (int i = 1; i <= MI; ++i) {
        double sum = 0.0;
        for (int k = s.IX4[i]; k <= s.IEND[i]; ++k) sum += s.QIDAT[k] * Y[s.IDAT[k]];
        X[i] = sum;
    }
}

void TRANS(const TarrayD& Y, TarrayD& YY, TarrayD& X, int NEIG, int IRA, Work& w, int MI, int MK,
           int N, const SparseData& s) {
    // Y is read only here, before XYMULT clears YY, which is what lets both be the same vector.
    YXMULT(Y, X, MI, N, s);
    for (int i = 1; i <= MI; ++i) X[i] /= w.AIDOT[i];
    if (NEIG > 0) {
        if (IRA == 1) {
            const TarrayD* previous[3] = {&w.XEIG1, &w.XEIG2, &w.XEIG3};
            for (int k = 0; k < NEIG && k < 3; ++k) {
                const TarrayD& e = *previous[k];
                // Subtracting c e removes the whole component only when the weighted squares of e
                // sum to 1, the scale in which EIGY leaves X when it does not rescale.
                double c = 0.0;
                for (int i = 1; i <= MI; ++i) c += w.AIDOT[i] * X[i] * e[i];
                for (int i = 1; i <= MI; ++i) X[i] -= c * e[i];
            }
        } else {
            // Removing the trend along one axis can bring back some along another, so the passes
            // run out and back: segments 1, 2, 1 for two earlier axes and 1, 2, 3, 2, 1 for three.
            DETRND(X, w.AIDOT, w.IX1, MI, MK, w);
            if (NEIG >= 2) DETRND(X, w.AIDOT, w.IX2, MI, MK, w);
            if (NEIG == 3) {
                DETRND(X, w.AIDOT, w.IX3, MI, MK, w);
                DETRND(X, w.AIDOT, w.IX2, MI, MK, w);
            }
            if (NEIG >= 2) DETRND(X, w.AIDOT, w.IX1, MI, MK, w);
        }
    }
    XYMULT(X, YY, MI, N, s);
}

void DETRND(TarrayD& X, const TarrayD& AIDOT, const TarrayI& IX, int MI, int MK, Work& w) {
    TarrayD& Z = w.Z;
    TarrayD& W = w.W;
    TarrayD& B = w.B;
    for (int k = 1; k <= MK; ++k) {
        Z[k] = 0.0;
        W[k] = 0.0;
    }
    for (int i = 1; i <= MI; ++i) {
        const int k = IX[i];
        Z[k] += X[i] * AIDOT[i];
        W[k] += AIDOT[i];
    }
    // CUTUP leaves slots 1, 2, MK - 1 and MK empty, so the sums over neighbours need no special
    // case at the ends. The 1e-12 gives 0 instead of a division by zero where three neighbours are
    // empty.
    for (int k = 2; k <= MK - 1; ++k)
        B[k] = (Z[k - 1] + Z[k] + Z[k + 1]) / (W[k - 1] + W[k] + W[k + 1] + 1e-12);
    // Slots outside 3..MK - 2 keep their plain sums, so each IX must lie inside that range.
    for (int k = 3; k <= MK - 2; ++k) Z[k] = (B[k - 1] + B[k] + B[k + 1]) / 3.0;
    for (int i = 1; i <= MI; ++i) X[i] -= Z[IX[i]];
}

void CUTUP(const TarrayD& X, TarrayI& IX, int MI, int MK) {
    double AXMAX, AXMIN;
    XMAXMI(X, AXMAX, AXMIN, MI);
    // MK must be at least 5. With MK = 26 and scores from 0 to 11 the step is 0.5: a score of 1.3
    // gives trunc(2.6) + 3 = 5, and the maximum gives 25, lowered to 24.
    const double step = (AXMAX - AXMIN) / (MK - 4);
    for (int i = 1; i <= MI; ++i) {
        IX[i] = step > 0.0 ? truncClamped((X[i] - AXMIN) / step, 3, 3, MK - 2) : 3;
    }
}

namespace {

constexpr double TOL = 5e-6;

// Dominant eigenvector V[1..4] of the symmetric tridiagonal matrix with diagonal d and
// off-diagonal e, by power iteration on its square; false when the iterate vanishes.
bool tridiagonalPower(const double d[5], const double e[4], double V[5]) {
    const auto times = [&](const double* in, double* out) {
        out[1] = d[1] * in[1] + e[1] * in[2];
        out[2] = e[1] * in[1] + d[2] * in[2] + e[2] * in[3];
        out[3] = e[2] * in[2] + d[3] * in[3] + e[3] * in[4];
        out[4] = e[3] * in[3] + d[4] * in[4];
    };
    V[1] = 1.0;
    V[2] = 0.1;
    V[3] = 0.01;
    V[4] = 0.001;
    double U[5] = {0, 0, 0, 0, 0};
    for (int it = 1; it <= 100; ++it) {
        times(V, U);
        times(U, V);
        double s = 0.0;
        for (int k = 1; k <= 4; ++k) s += V[k] * V[k];
        s = std::sqrt(s);
        if (s == 0.0) return false;
        for (int k = 1; k <= 4; ++k) V[k] /= s;
        if (it % 5 == 0) continue;
        const double root = std::sqrt(s);
        double diff = 0.0;
        for (int k = 1; k <= 4; ++k) {
            const double q = V[k] - U[k] / root;
            diff += q * q;
        }
        if (std::sqrt(diff) < 0.05 * TOL) break;
    }
    return true;
}

double weightedNorm(const TarrayD& Y, const TarrayD& weight, int N) {
    double s = 0.0;
    for (int j = 1; j <= N; ++j) s += weight[j] * Y[j] * Y[j];
    return std::sqrt(s);
}

}  // namespace

int EIGY(TarrayD& X, TarrayD& Y, double& EIG, int NEIG, int IRA, int IRESC, int MI, int MK, int N,
         const SparseData& s, Work& w) {
    const TarrayD& ADOTJ = w.ADOTJ;
    TarrayD& Y2 = w.Y2;
    TarrayD& Y3 = w.Y3;
    TarrayD& Y4 = w.Y4;
    TarrayD& Y5 = w.Y5;
    double TOT = 0.0;
    for (int j = 1; j <= N; ++j) TOT += ADOTJ[j];
    for (int j = 1; j <= N; ++j) Y[j] = j;
    if (TOT == 0.0 || N < 1) return 1;
    Y[1] = 1.1;
    TRANS(Y, Y, X, NEIG, IRA, w, MI, MK, N, s);

    // Raw sums r of a TRANS step into v, then v(J) := r(J)/ADOTJ(J) - sum of c_k base_k - a.
    const auto sumOf = [&](const TarrayD& v) {
        // v still holds raw sums, so its plain total over TOT is the weighted mean of v(J) /
        // ADOTJ(J). It must be taken before that division, as must dot(), where the weights are
        // contained in the same way.
        double a = 0.0;
        for (int j = 1; j <= N; ++j) a += v[j];
        return a / TOT;
    };
    const auto dot = [&](const TarrayD& u, const TarrayD& v) {
        double a = 0.0;
        for (int j = 1; j <= N; ++j) a += u[j] * v[j];
        return a;
    };

    double A11 = 0.0;
    for (int icount = 0;;) {
        // Centre and normalise Y with the column weights.
        double A = 0.0;
        for (int j = 1; j <= N; ++j) A += ADOTJ[j] * Y[j];
        A /= TOT;
        for (int j = 1; j <= N; ++j) Y[j] -= A;
        const double EX = weightedNorm(Y, ADOTJ, N);
        if (EX == 0.0) return 1;
        for (int j = 1; j <= N; ++j) Y[j] /= EX;

        TRANS(Y, Y2, X, NEIG, IRA, w, MI, MK, N, s);
        A = sumOf(Y2);
        // A11 is the eigenvalue estimate for Y; what remains of Y2 after taking out Y and the mean
        // is the residual, and its length A12 is the measure of convergence.
        A11 = dot(Y2, Y);
        for (int j = 1; j <= N; ++j) Y2[j] = Y2[j] / ADOTJ[j] - A11 * Y[j] - A;
        const double A12 = weightedNorm(Y2, ADOTJ, N);
        if (A12 == 0.0) return 1;
        for (int j = 1; j <= N; ++j) Y2[j] /= A12;
        if (A12 < TOL || icount > 999) break;
        ++icount;

        TRANS(Y2, Y3, X, NEIG, IRA, w, MI, MK, N, s);
        A = sumOf(Y3);
        const double A22 = dot(Y3, Y2);
        const double A13 = dot(Y3, Y);
        for (int j = 1; j <= N; ++j) Y3[j] = Y3[j] / ADOTJ[j] - A13 * Y[j] - A22 * Y2[j] - A;
        double A23 = weightedNorm(Y3, ADOTJ, N);
        double A33 = 0.0, A34 = 0.0, A44 = 0.0;
        if (A23 <= TOL) {
            // With A23 at 0 and the entries after it still 0, the matrix splits and V[3] and V[4]
            // come out exactly 0, so Y3 and Y4 are left out of the combination.
            A23 = 0.0;
        } else {
            for (int j = 1; j <= N; ++j) Y3[j] /= A23;
            TRANS(Y3, Y4, X, NEIG, IRA, w, MI, MK, N, s);
            A = sumOf(Y4);
            A33 = dot(Y4, Y3);
            const double A14 = dot(Y4, Y);
            const double A24 = dot(Y4, Y2);
            for (int j = 1; j <= N; ++j)
                Y4[j] = Y4[j] / ADOTJ[j] - A14 * Y[j] - A24 * Y2[j] - A33 * Y3[j] - A;
            A34 = weightedNorm(Y4, ADOTJ, N);
            if (A34 <= TOL) {
                A34 = 0.0;
            } else {
                for (int j = 1; j <= N; ++j) Y4[j] /= A34;
                TRANS(Y4, Y5, X, NEIG, IRA, w, MI, MK, N, s);
                A44 = dot(Y4, Y5);
            }
        }
        const double d[5] = {0.0, A11, A22, A33, A44};
        const double e[4] = {0.0, A12, A23, A34};
        double V[5];
        if (!tridiagonalPower(d, e, V)) return 1;
        // Vectors whose coefficient is zero may hold an earlier round's values: skip them.
        for (int j = 1; j <= N; ++j) {
            double y = V[1] * Y[j] + V[2] * Y2[j];
            if (V[3] != 0.0) y += V[3] * Y3[j];
            if (V[4] != 0.0) y += V[4] * Y4[j];
            Y[j] = y;
        }
    }

    // The longer end of the axis is positive.
    double AXMAX, AXMIN;
    XMAXMI(Y, AXMAX, AXMIN, N);
    if (-AXMIN > AXMAX)
        for (int j = 1; j <= N; ++j) Y[j] = -Y[j];
    YXMULT(Y, X, MI, N, s);
    for (int i = 1; i <= MI; ++i) {
        if (w.AIDOT[i] == 0.0) return 1;
        X[i] /= w.AIDOT[i];
    }
    // With an eigenvalue near 1 the column scores hardly spread within a sample, which leaves
    // STRTCH no usable unit; such an axis is normalised instead.
    if (IRESC != 0 && A11 <= 0.999) {
        for (int c = 1; c <= IRESC; ++c) STRTCH(X, Y, MI, N, w.AIDOT, s, w);
        EIG = A11;
        return 0;
    }
    double SD = 0.0;
    for (int i = 1; i <= MI; ++i) SD += w.AIDOT[i] * X[i] * X[i];
    SD = std::sqrt(SD);
    if (SD == 0.0) return 1;
    // X ends with weighted squares summing to 1, as TRANS needs; only Y is divided further by S.
    for (int i = 1; i <= MI; ++i) X[i] /= SD;
    for (int j = 1; j <= N; ++j) Y[j] /= SD;
    double S = 0.0;
    if (A11 > 0.999) {
        S = std::max(AXMAX, -AXMIN) / SD;
    } else {
        for (int i = 1; i <= MI; ++i)
            for (int k = s.IX4[i]; k <= s.IEND[i]; ++k) {
                const double d = X[i] - Y[s.IDAT[k]];
                S += s.QIDAT[k] * d * d;
            }
        S = std::sqrt(S / TOT);
    }
    if (S == 0.0) return 1;
    for (int j = 1; j <= N; ++j) Y[j] /= S;
    EIG = A11;
    return 0;
}

void SEGMNT(TarrayD& X, TarrayD& Y, TarrayD& ZN, TarrayD& ZV, int MI, int MK, int N,
            const TarrayD& AIDOT, const SparseData& s) {
    for (int k = 1; k <= MK; ++k) {
        // The tiny negative start marks a segment without samples, which SMOOTH takes as not yet
        // positive and keeps smoothing.
        ZN[k] = -1e-20;
        ZV[k] = -1e-20;
    }
    double AXMAX, AXMIN;
    XMAXMI(X, AXMAX, AXMIN, MI);
    const double step = (AXMAX - AXMIN) / MK;
    for (int i = 1; i <= MI; ++i) X[i] -= AXMIN;
    for (int j = 1; j <= N; ++j) Y[j] -= AXMIN;
    for (int i = 1; i <= MI; ++i) {
        double sq = 0.0, v = 2e-20;
        for (int k = s.IX4[i]; k <= s.IEND[i]; ++k) {
            const double a = s.QIDAT[k];
            const double d = X[i] - Y[s.IDAT[k]];
            sq += a * a;
            v += a * d * d;
        }
        // A sample with two equal entries has q = 0.5 and counts as 0.5. If its columns score 0
        // and 1, X is 0.5 and v is 0.25, so ZV / ZN gives 0.5, the variance of two values with
        // divisor 1. The cap lets a single-entry sample still count 0.0001.
        const double q = std::min(sq / (AIDOT[i] * AIDOT[i]), 0.9999);
        v /= AIDOT[i];
        // A zero range puts every sample into the first segment.
        const int seg = step > 0.0 ? truncClamped(X[i] / step, 1, 1, MK) : 1;
        ZV[seg] += v;
        ZN[seg] += 1.0 - q;
    }
}

int SMOOTH(TarrayD& Z, int MK) {
    int clean = 0;
    for (int pass = 1; pass <= 50; ++pass) {
        // Judged on the values before this pass, so a series positive from the start is still
        // smoothed three times.
        bool ok = Z[2] != 0.0;
        for (int k = 3; k <= MK && ok; ++k)
            if (Z[k] <= 0.0) ok = false;
        double before = Z[1], here = Z[1];
        Z[1] = 0.75 * Z[1] + 0.25 * Z[2];
        // The variable before keeps the old left neighbour, since Z is overwritten in place. The
        // weights preserve the total: 0, 4, 0 becomes 1, 2, 1.
        for (int k = 2; k <= MK - 1; ++k) {
            here = Z[k];
            Z[k] = (before + 2.0 * here + Z[k + 1]) / 4.0;
            before = here;
        }
        Z[MK] = 0.25 * before + 0.75 * Z[MK];
        clean = ok ? clean + 1 : 0;
        if (clean == 3) return pass;
    }
    return 50;
}

void STRTCH(TarrayD& X, TarrayD& Y, int MI, int N, const TarrayD& AIDOT, const SparseData& s,
            Work& w) {
    TarrayD& ZN = w.ZN;
    TarrayD& ZV = w.ZV;
    for (int pass = 1; pass <= 2; ++pass) {
        SEGMNT(X, Y, ZN, ZV, MI, 20, N, AIDOT, s);
        SMOOTH(ZV, 20);
        SMOOTH(ZN, 20);
        double sum = 0.0;
        for (int k = 1; k <= 20; ++k) sum += ZV[k] / ZN[k];
        const double SD = std::sqrt(std::fabs(sum) / 20.0);
        // Samples without spread between them have no deviation to measure the axis by.
        if (!(SD > 0.0) || !std::isfinite(SD)) return;
        double L = 0.0;
        for (int i = 1; i <= MI; ++i) {
            X[i] /= SD;
            L = std::max(L, X[i]);
        }
        for (int j = 1; j <= N; ++j) Y[j] /= SD;
        if (pass == 2 || L <= 0.0) return;

        // About five segments per unit of length: L = 3.1 gives 15 + 1 = 16, and L = 1 gives 6,
        // raised to 10.
        const int M = truncClamped(5.0 * L, 1, 10, 45);
        SEGMNT(X, Y, ZN, ZV, MI, M, N, AIDOT, s);
        SMOOTH(ZV, M);
        SMOOTH(ZN, M);
        double total = 0.0;
        for (int k = 1; k <= M; ++k) {
            // ZV turns into a stretch factor, larger where the deviation is small. The 0.2 / L
            // term bounds the factor where the variance is near 0.
            ZV[k] = 1.0 / std::sqrt(0.2 / L + ZV[k] / ZN[k]);
            total += ZV[k];
        }
        for (int k = 1; k <= M; ++k) ZV[k] = ZV[k] * L / total;
        // ZN is reused for the new left ends of the segments, ZN[M + 1] being the axis length; the
        // scaling above made the widths add up to L.
        ZN[1] = 0.0;
        for (int k = 1; k <= M; ++k) ZN[k + 1] = ZN[k] + ZV[k];
        const double width = L / M;
        for (int j = 1; j <= N; ++j) {
            const double u = Y[j] / width;
            const int g = truncClamped(u, 1, 1, M);
            // Linear within a segment: width 0.2 and Y = 0.5 give u = 2.5 and g = 3, half way into
            // segment 3. Scores outside 0..L continue with the slope of the end segment.
            Y[j] = ZN[g] + ZV[g] * (u - (g - 1));
        }
        YXMULT(Y, X, MI, N, s);
        for (int i = 1; i <= MI; ++i) X[i] /= AIDOT[i];
    }
}

}  // namespace dca
