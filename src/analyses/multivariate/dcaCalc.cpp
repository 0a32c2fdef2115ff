#include "analyses/multivariate/dcaCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/multivariate/decorana.h"

namespace dca {

namespace {

// A score in hundredths, truncated towards zero.
int hundredths(double v) {
    const double h = std::trunc(100.0 * v);
    if (!std::isfinite(h)) return 0;
    return int(std::clamp(h, -2e9, 2e9));
}

// The largest abundance of the table (values of 0 or below are absences).
double largestAbundance(const TarrayDD& dcarr, int dcaM, int dcaN) {
    double big = 0;
    for (int j = 1; j <= dcaM; ++j)
        for (int i = 1; i <= dcaN; ++i) big = std::max(big, dcarr[j][i]);
    return big;
}

// The analysis does not depend on the scale of the abundances, but its sums overflow for
// values near the top of the Double range and its fixed floors swamp small ones: 1e-11 for a
// column total, 1e-12 added to the weights of a segment in the detrending (a part in 1e9 of
// weights near 2^-10), 2e-20 added to a sample's variance in the rescaling. Tables far from 1
// are analysed divided by a power of two near their largest value (exact); others as they
// stand, so that their results keep every digit.
bool farFromOne(const TarrayDD& dcarr, int dcaM, int dcaN) {
    const double big = largestAbundance(dcarr, dcaM, dcaN);
    return big > 0 && (big > 0x1p500 || big < 0x1p-10);
}

TarrayDD scaledTable(const TarrayDD& dcarr, int dcaM, int dcaN) {
    const int e = std::ilogb(largestAbundance(dcarr, dcaM, dcaN)) + 1;
    TarrayDD t = dcarr;
    for (int j = 1; j <= dcaM; ++j)
        for (int i = 1; i <= dcaN; ++i) t[j][i] = std::ldexp(dcarr[j][i], -e);
    return t;
}

}  // namespace

int segmentSlots(double segments) {
    return std::clamp(int(std::trunc(segments)) + 4, 14, 50);
}

Result decorana(const TarrayDD& dcarr, int dcaM, int dcaN, const Options& options,
                const Progress& progress) {
    Result r;
    const int IRA = options.detrending ? 0 : 1;
    const int IRESC = options.detrending ? 4 : 0;
    int mk = segmentSlots(options.segments);
    r.ix = newMatrixI(3, dcaN);
    r.iy = newMatrixI(3, dcaM);
    r.rowScored.assign(std::size_t(dcaN) + 1, false);
    r.columnScored.assign(std::size_t(dcaM) + 1, false);

    SparseData s;
    if (!QUIKIN(farFromOne(dcarr, dcaM, dcaN) ? scaledTable(dcarr, dcaM, dcaN) : dcarr, dcaN, dcaM,
                NDAT, s)) {
        r.error = QStringLiteral("No more space for data");
        return r;
    }
    r.mk = mk - 4;
    const int MI = s.MI, N = s.N;
    Work w;
    w.allocate(MI, N);
    TarrayD ones = newVector(std::max(MI, N), 1.0);
    XYMULT(ones, w.ADOTJ, MI, N, s);
    for (int j = 1; j <= N; ++j) w.ADOTJ[j] = std::max(w.ADOTJ[j], 1e-11);
    YXMULT(ones, w.AIDOT, MI, N, s);

    TarrayD XEIG4 = newVector(MI);
    TarrayD* X[5] = {nullptr, &w.XEIG1, &w.XEIG2, &w.XEIG3, &XEIG4};
    TarrayI* IX[4] = {nullptr, &w.IX1, &w.IX2, &w.IX3};
    TarrayDD Y(5, newVector(N));
    for (int k = 1; k <= 4; ++k) {
        reportProgress(progress, k - 1, 4);
        if (k > 1 && IRA == 0) CUTUP(*X[k - 1], *IX[k - 1], MI, mk);
        double eig = 0.0;
        if (EIGY(*X[k], Y[k], eig, k - 1, IRA, IRESC, MI, mk, N, s, w) != 0 ||
            !std::isfinite(eig)) {
            r.axisError = "Eigenanalysis failed for axis " + QString::number(k);
            break;
        }
        r.eig[k] = eig;
        r.extracted = k;
    }

    for (int i = 1; i <= MI; ++i) r.rowScored[std::size_t(s.INFLAG[i])] = true;
    for (int i = 1; i <= MI; ++i)
        for (int e = s.IX4[i]; e <= s.IEND[i]; ++e) r.columnScored[std::size_t(s.IDAT[e])] = true;
    TarrayD x = newVector(MI);
    for (int k = 1; k <= std::min(r.extracted, 3); ++k) {
        YXMULT(Y[k], x, MI, N, s);
        for (int i = 1; i <= MI; ++i) r.ix[k][s.INFLAG[i]] = hundredths(x[i] / w.AIDOT[i]);
        for (int j = 1; j <= N; ++j)
            if (r.columnScored[std::size_t(j)]) r.iy[k][j] = hundredths(Y[k][j]);
    }
    return r;
}

}  // namespace dca
