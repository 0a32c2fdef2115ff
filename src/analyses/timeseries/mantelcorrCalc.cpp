/*
 * Turns a similarity matrix of sequence rows into a correlogram, its cosine spectrum and a
 * smoothed scalogram. similarities fills the matrix, analyse derives the three results from it,
 * and the two cell functions format them for grids. Arrays are used from index 1, with index 0 as
 * filler.
 */
#include "analyses/timeseries/mantelcorrCalc.h"

#include <cmath>

#include "core/constants.h"
#include "core/reportkit.h"

namespace mantelcorr {

std::vector<SimilarityIndex> indexList() {
    std::vector<SimilarityIndex> list;
    for (SimilarityIndex s : similarityIndexList(false))
        if (s != SimilarityIndex::Mixed && s != SimilarityIndex::Geographical) list.push_back(s);
    return list;
}

// Built from indexList, so a name's position is also the position of its measure there.
QStringList indexNames() {
    return similarityIndexNames(indexList());
}

bool similarities(SimilarityIndex index, const Tmyarray& a, TarrayDD& cmat) {
    int err = 0;
    MeasureOptions options;
    options.quiet = false;
    computeSimilarity(index, a, cmat, a.numrows, a.numcolumns, err, options);
    return err == 0;
}

// Reads the diagonal and the cells below it. For M = 5 there are lags 0 to 2, and lag 1 averages
// the four cells [2][1], [3][2], [4][3] and [5][4].
TarrayD correlogram(const TarrayDD& cmat, int M) {
    const int L = M / 2 + 1;
    TarrayD r(std::size_t(L) + 1, 0.0);
    for (int i = 0; i <= M / 2; ++i) {
        double sum = 0;
        for (int t = 1; t <= M - i; ++t) sum += cmat[std::size_t(t + i)][std::size_t(t)];
        r[std::size_t(i + 1)] = sum / (M - i);
    }
    return r;
}

TarrayD cosineSpectrum(const TarrayD& r) {
    const int L = sizeOf(r);
    TarrayD specy(std::size_t(std::max(L, 1)), 0.0);
    if (L < 1) return specy;
    double mean = 0;
    for (int l = 1; l <= L; ++l) mean += r[std::size_t(l)];
    mean /= L;
    // At f = 0 the cosine is 1 and the centred values cancel, so the first power is zero apart
    // from rounding.
    for (int f = 0; f <= L - 2; ++f) {
        double s = 0;
        for (int l = 1; l <= L; ++l)
            s += (r[std::size_t(l)] - mean) * std::cos(pi * f * (l - 1) / L);
        specy[std::size_t(f + 1)] = std::fabs(s) / L;
    }
    return specy;
}

void scalogram(const TarrayDD& cmat, int M, TarrayDD& w2, double& minsim, double& maxsim,
               const Progress& progress) {
    // Starting with the limits swapped lets the first known value replace both.
    minsim = missing;
    maxsim = -missing;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M - 1; ++j) {
            const double v = cmat[std::size_t(i)][std::size_t(j)];
            if (!std::isfinite(v)) continue;  // a similarity beyond the Double range
            if (v < minsim) minsim = v;
            if (v > maxsim) maxsim = v;
        }
    // Pair (5, 2) goes to position 3, distance 3. Pairs at the same distance land on different
    // positions, so none overwrites another.
    const std::size_t m1 = std::size_t(M) + 1;
    TarrayDD T(m1, TarrayD(m1, missing));
    w2.assign(m1, TarrayD(m1, missing));
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j < i; ++j)
            if (std::isfinite(cmat[std::size_t(i)][std::size_t(j)]))
                T[std::size_t((i + j) / 2)][std::size_t(i - j)] =
                    cmat[std::size_t(i)][std::size_t(j)];
    // The window grows with the distance: d = 1 gives k = 0 and no smoothing, d = 8 gives h = 2, k
    // = 2 and weights of about 1, 0.78 and 0.37 from the centre outwards.
    for (int d = 1; d <= M; ++d) {
        const double h = d / 4.0;
        const int k = int(h);
        // A distance costs M windows of 2k + 1 cells.
        if ((d - 1) % progressStep((2LL * k + 1) * M) == 0) reportProgress(progress, d - 1, M);
        for (int p = 1; p <= M; ++p) {
            // An unknown centre stays missing in w2. A known centre has weight 1, so sw cannot be
            // zero in the division.
            if (isMissing(T[std::size_t(p)][std::size_t(d)])) continue;
            double sw = 0, swy = 0;
            for (int q = std::max(1, p - k); q <= std::min(M, p + k); ++q) {
                const double y = T[std::size_t(q)][std::size_t(d)];
                if (isMissing(y)) continue;
                const double w = (q == p) ? 1.0 : std::exp(-std::pow((q - p) / h, 2));
                sw += w;
                swy += w * y;
            }
            w2[std::size_t(d)][std::size_t(p)] = swy / sw;
        }
    }
}

MantelcorrResult analyse(const TarrayDD& cmat, int M, const Progress& progress) {
    MantelcorrResult res;
    res.M = M;
    res.L = M / 2 + 1;
    res.r = correlogram(cmat, M);
    res.specy = cosineSpectrum(res.r);
    scalogram(cmat, M, res.w2, res.minsim, res.maxsim, progress);
    return res;
}

std::vector<QStringList> correlogramCells(const MantelcorrResult& r) {
    std::vector<QStringList> cells(2);
    cells[0] << "Lag";
    cells[1] << "Similarity";
    for (int k = 1; k <= r.L; ++k) {
        cells[0] << report::count(k - 1);
        cells[1] << report::num(r.r[std::size_t(k)]);
    }
    return cells;
}

std::vector<QStringList> spectrumCells(const MantelcorrResult& r) {
    std::vector<QStringList> cells(2);
    cells[0] << "Frequency";
    cells[1] << "Power";
    // The spectrum has one value fewer than the correlogram, hence L - 1 rows.
    for (int k = 1; k <= r.L - 1; ++k) {
        cells[0] << report::count(k - 1);
        cells[1] << report::num(r.specy[std::size_t(k)]);
    }
    return cells;
}

}  // namespace mantelcorr
