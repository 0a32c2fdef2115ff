#include "analyses/multivariate/MATCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"

namespace mat {

// ---- The selection ----

MatData prepare(const Tmyarray& arr) {
    MatData d;
    const int rows = arr.numrows;
    d.ntax = arr.numcolumns - 1;
    while (d.nmod < rows && arr.arr[std::size_t(d.nmod + 1)][1] != missing) ++d.nmod;
    while (d.nmod + d.npal < rows && arr.arr[std::size_t(d.nmod + d.npal + 1)][1] == missing)
        ++d.npal;
    if (d.nmod == 0) {
        d.error = "No modern samples specified";
        return d;
    }
    if (d.nmod == rows) {
        d.error = "No downcore samples specified";
        return d;
    }
    if (d.nmod + d.npal < rows) {
        d.error = "Modern and downcore samples must be in contiguous rows";
        return d;
    }
    // One pair of modern samples at least: the threshold, the cross-validation and the
    // semivariogram all need it.
    if (d.nmod < 2) {
        d.error = "At least two modern samples required";
        return d;
    }
    d.modernarr.assign(std::size_t(d.nmod) + 1, TarrayD(std::size_t(std::max(d.ntax, 0)) + 1, 0));
    d.palarr.assign(std::size_t(d.npal) + 1, TarrayD(std::size_t(std::max(d.ntax, 0)) + 1, 0));
    d.env.assign(std::size_t(d.nmod) + 1, 0);
    for (int r = 1; r <= rows; ++r) {
        const TarrayD& row = arr.arr[std::size_t(r)];
        double sum = 0;
        for (int t = 1; t <= d.ntax; ++t) {
            // The measures would skip a missing taxon, but a row's proportions would not be
            // proportions of anything known.
            if (row[std::size_t(t + 1)] == missing) {
                d.error = "Missing values not supported";
                return d;
            }
            sum += row[std::size_t(t + 1)];
        }
        if (sum == 0) {
            d.error = "Row " + arr.rownames.value(r - 1) + " has sum zero - please remove";
            return d;
        }
        TarrayD& out =
            r <= d.nmod ? d.modernarr[std::size_t(r)] : d.palarr[std::size_t(r - d.nmod)];
        for (int t = 1; t <= d.ntax; ++t) out[std::size_t(t)] = row[std::size_t(t + 1)] / sum;
        if (r <= d.nmod) d.env[std::size_t(r)] = row[1];
    }
    return d;
}

// ---- Dissimilarities ----

namespace {

// Standard deviation of each taxon over the rows of arr (divisor: known values - 1).
TarrayD taxonStdev(const TarrayDD& arr, int M, int ntax) {
    TarrayD s(std::size_t(ntax) + 1, 0);
    for (int t = 1; t <= ntax; ++t) {
        double sum = 0;
        int n = 0;
        for (int i = 1; i <= M; ++i)
            if (arr[i][t] != missing) {
                sum += arr[i][t];
                ++n;
            }
        if (n < 2) continue;
        const double mean = sum / n;
        double ss = 0;
        for (int i = 1; i <= M; ++i)
            if (arr[i][t] != missing) ss += (arr[i][t] - mean) * (arr[i][t] - mean);
        s[std::size_t(t)] = std::sqrt(ss / (n - 1));
    }
    return s;
}

// The dissimilarity of rows x and y and, in rounding, the size of the rounding it carries from
// the proportions: each term's change with x and y times their magnitudes, summed over the
// taxa and scaled as the dissimilarity is.
double pairDistance(Measure measure, const TarrayD& x, const TarrayD& y, int ntax,
                    const TarrayD& sd, double& rounding) {
    int k = 0;
    double sum = 0, den = 0, nx = 0, ny = 0, size = 0;
    for (int t = 1; t <= ntax; ++t) {
        if (x[t] == missing || y[t] == missing) continue;
        ++k;
        nx += x[t] * x[t];
        ny += y[t] * y[t];
    }
    nx = std::sqrt(nx);
    ny = std::sqrt(ny);
    for (int t = 1; t <= ntax; ++t) {
        const double a = x[t], b = y[t];
        if (a == missing || b == missing) continue;
        const double magnitude = std::fabs(a) + std::fabs(b);
        switch (measure) {
            case Measure::Manhattan:
                sum += std::fabs(a - b);
                size += magnitude;
                break;
            case Measure::SqrdEuclid:
                sum += (a - b) * (a - b);
                size += 2 * std::fabs(a - b) * magnitude;
                break;
            case Measure::SqrdCosine:
                if (nx > 0 && ny > 0) {
                    const double u = a / nx, v = b / ny;
                    sum += (u - v) * (u - v);
                    size += 2 * std::fabs(u - v) * (std::fabs(u) + std::fabs(v));
                }
                break;
            case Measure::Canberra:
                if (a + b != 0) {
                    sum += std::fabs(a - b) / (a + b);
                    size += 2 * magnitude / std::fabs(a + b);
                }
                break;
            case Measure::SqrdStdEuclid:
                if (sd[t] > 0) {
                    sum += (a - b) * (a - b) / sd[t];
                    size += 2 * std::fabs(a - b) * magnitude / sd[t];
                }
                break;
            case Measure::SqrdChord:
                sum += (std::sqrt(a) - std::sqrt(b)) * (std::sqrt(a) - std::sqrt(b));
                size += 2 * std::fabs(a - b);
                break;
            case Measure::SqrdChi2:
                if (a + b != 0) {
                    sum += (a - b) * (a - b) / (a + b);
                    size += 3 * std::fabs(a - b) * magnitude / std::fabs(a + b);
                }
                break;
            case Measure::BrayCurtis:
                sum += std::fabs(a - b);
                den += a + b;
                size += magnitude;
                break;
        }
    }
    if (measure == Measure::BrayCurtis) {
        rounding = den == 0 ? 0 : 2 * size / std::fabs(den);
        return den == 0 ? 0 : std::min(sum / den, 1.0);
    }
    rounding = double(ntax) / k * size;
    return double(ntax) / k * sum;
}

}  // namespace

TarrayDD dissimilarities(Measure measure, const TarrayDD& arr1, int M1, const TarrayDD& arr2,
                         int M2, int ntax, TarrayDD* rounding) {
    const TarrayD sd = measure == Measure::SqrdStdEuclid ? taxonStdev(arr2, M2, ntax)
                                                         : TarrayD(std::size_t(ntax) + 1, 0);
    TarrayDD dist(std::size_t(M1) + 1, TarrayD(std::size_t(M2) + 1, 0));
    if (rounding) rounding->assign(dist.size(), dist[0]);
    for (int i = 1; i <= M1; ++i)
        for (int j = 1; j <= M2; ++j) {
            double r = 0;
            dist[i][j] =
                pairDistance(measure, arr1[std::size_t(i)], arr2[std::size_t(j)], ntax, sd, r);
            if (rounding) (*rounding)[i][j] = r;
        }
    return dist;
}

Threshold computeThreshold(const TarrayDD& moddist, int nmod) {
    Threshold t;
    t.ndist = nmod * (nmod - 1) / 2;
    t.moddist_vec.assign(std::size_t(t.ndist) + 1, 0);
    int n = 0;
    for (int i = 2; i <= nmod; ++i)
        for (int j = 1; j < i; ++j) t.moddist_vec[std::size_t(++n)] = moddist[i][j];
    heapsort(t.ndist, t.moddist_vec);
    t.dist_threshold = t.moddist_vec[std::size_t(std::trunc(0.1 * t.ndist))];
    return t;
}

// ---- Reconstruction ----

namespace {
// Units in the last place of a dissimilarity's rounding size (pairDistance) that the analogs'
// order and their tests against 0, the threshold and the jump level allow for: the
// proportions' own rounding and that of the sum over the taxa.
constexpr double analogUnits = 32.0;
}  // namespace

TarrayD recon(const TarrayDD& dist, const TarrayD& modenv, int Mmod, int Mpal, bool leaveout,
              const ReconOptions& o, const TarrayDD* rounding) {
    TarrayD palenv(std::size_t(Mpal) + 1, 0);
    TarrayD d(std::size_t(Mmod) + 1, 0), a(std::size_t(Mmod) + 1, 0), r(std::size_t(Mmod) + 1, 0);
    const int available = leaveout ? Mmod - 1 : Mmod;
    const int nretain = std::min(o.nretain, available);
    // The jump level as a factor of the previous dissimilarity.
    const double jumpFactor = 1 + o.jump_threshold / 100;
    for (int p = 1; p <= Mpal; ++p) {
        for (int j = 1; j <= Mmod; ++j) {
            d[std::size_t(j)] = dist[p][j];
            a[std::size_t(j)] = j;
            // The slack of each dissimilarity: units in the last place of its rounding size, or
            // without one of itself (the least magnitude it was formed from).
            r[std::size_t(j)] =
                roundingOf(rounding ? (*rounding)[p][j] : dist[p][j], analogUnits).slack;
        }
        // Analogs at dissimilarities equal in exact arithmetic keep the order the exact values
        // give them, however the dissimilarities were rounded.
        heapsort2Rounded(Mmod, d, a, r);
        if (leaveout) {
            // The sample itself leaves the list. It sorts first, at dissimilarity 0, unless
            // another sample ties with it: then that one must stay.
            int self = 1;
            while (self < Mmod && int(a[std::size_t(self)]) != p) ++self;
            for (int j = self; j < Mmod; ++j) {
                d[std::size_t(j)] = d[std::size_t(j + 1)];
                a[std::size_t(j)] = a[std::size_t(j + 1)];
                r[std::size_t(j)] = r[std::size_t(j + 1)];
            }
        }
        const auto env = [&](int i) { return modenv[std::size_t(a[std::size_t(i)])]; };
        // A dissimilarity within its rounding of 0 is 0; one within its rounding of the
        // threshold reaches it.
        const auto zero = [&](int i) {
            return !clearlyAbove(d[std::size_t(i)], 0, roundingSlack(r[std::size_t(i)]));
        };
        const auto outside = [&](int i) {
            return clearlyAbove(d[std::size_t(i)], o.dist_threshold,
                                roundingSlack(r[std::size_t(i)]));
        };
        if ((zero(1) && o.weighting != Weighting::Equal) || outside(1)) {
            palenv[std::size_t(p)] = env(1);
            continue;
        }
        double S = 0, W = 0;
        for (int i = 1; i <= nretain; ++i) {
            if (outside(i)) continue;
            double w = 1;
            if (o.weighting == Weighting::InverseDissimilarity)
                w = 1 / d[std::size_t(i)];
            else if (o.weighting == Weighting::InverseRank)
                w = 1.0 / i;
            S += w * env(i);
            W += w;
            if (o.jump && i > 1) {
                const double prev = d[std::size_t(i - 1)], cur = d[std::size_t(i)];
                const double J = zero(i - 1) ? 100 : (cur / prev - 1) * 100;
                // A step that reaches the level in exact arithmetic reaches it however the two
                // dissimilarities were rounded.
                const double level = prev * jumpFactor;
                const double slack =
                    std::max(r[std::size_t(i)], std::fabs(jumpFactor) * r[std::size_t(i - 1)]);
                if (J >= o.jump_threshold || tiedWith(cur, level, roundingSlack(slack))) break;
            }
        }
        palenv[std::size_t(p)] = S / W;
    }
    return palenv;
}

// ---- Semivariogram ----

namespace {
// Units in the last place of a dissimilarity's rounding size that it can carry: the proportions'
// own rounding and that of the sum over the taxa.
constexpr double dissimilarityUnits = 32.0;
}  // namespace

SemiPairs semiPairs(const TarrayDD& moddist, const TarrayD& env, int nmod,
                    const TarrayDD* rounding) {
    SemiPairs s;
    s.pairsN = nmod * (nmod - 1) / 2;
    s.dvec.assign(std::size_t(s.pairsN) + 1, 0);
    s.svec.assign(std::size_t(s.pairsN) + 1, 0);
    s.rvec.assign(std::size_t(s.pairsN) + 1, 0);
    int n = 0;
    for (int j = 2; j <= nmod; ++j)
        for (int i = 1; i < j; ++i) {
            ++n;
            s.dvec[std::size_t(n)] = moddist[j][i];
            if (rounding) s.rvec[std::size_t(n)] = (*rounding)[j][i];
            s.svec[std::size_t(n)] = (env[j] - env[i]) * (env[j] - env[i]) / 2;
        }
    return s;
}

TarrayD binSlacks(const SemiPairs& pairs) {
    const bool rounded = pairs.rvec.size() == pairs.dvec.size();
    const auto rounding = [&](int k) { return rounded ? pairs.rvec[std::size_t(k)] : 0.0; };
    double largest = 0, roundingD = 0;  // of the largest dissimilarity, which sets the edges
    for (int k = 1; k <= pairs.pairsN; ++k)
        if (pairs.dvec[std::size_t(k)] > largest) {
            largest = pairs.dvec[std::size_t(k)];
            roundingD = rounding(k);
        }
    // The dissimilarities are sums over the taxa, whose rounding grows with their number: 32
    // units of their rounding sizes.
    TarrayD slack(std::size_t(std::max(0, pairs.pairsN)) + 1, 0.0);
    for (int k = 1; k <= pairs.pairsN; ++k)
        slack[std::size_t(k)] = boundSlack(rounding(k) + roundingD, dissimilarityUnits);
    return slack;
}

Bins calcbins(const SemiPairs& pairs, int numbins) {
    Bins b;
    b.maxxsemi = 0;
    for (int k = 1; k <= pairs.pairsN; ++k)
        b.maxxsemi = std::max(b.maxxsemi, pairs.dvec[std::size_t(k)]);
    const TarrayD slack = binSlacks(pairs);
    b.bindvec.assign(std::size_t(numbins) + 1, 0);
    b.binsvec.assign(std::size_t(numbins) + 1, 0);
    std::vector<int> count(std::size_t(numbins) + 1, 0);
    const double width = b.maxxsemi / numbins;
    for (int k = 1; k <= pairs.pairsN; ++k) {
        const double x = pairs.dvec[std::size_t(k)];
        // The bounds as the bins define them, (bin - 1) * width <= x < bin * width, the last bin
        // closed (a dissimilarity on the largest one is in it).
        const int c = halfOpenBin(x, 0.0, width, numbins, slack[std::size_t(k)]);
        const int bin = c >= 1 ? c : numbins;
        b.bindvec[std::size_t(bin)] += x;
        b.binsvec[std::size_t(bin)] += pairs.svec[std::size_t(k)];
        ++count[std::size_t(bin)];
    }
    for (int i = 1; i <= numbins; ++i)
        if (count[std::size_t(i)] > 0) {
            b.bindvec[std::size_t(i)] /= count[std::size_t(i)];
            b.binsvec[std::size_t(i)] /= count[std::size_t(i)];
        }
    return b;
}

double modelShape(double x, Model model, double range) {
    const double h = x / range;
    switch (model) {
        case Model::Spherical:
            return h <= 1 ? 1.5 * h - 0.5 * h * h * h : 1;
        case Model::Exponential:
            return 1 - std::exp(-h);
        case Model::Gaussian:
            return 1 - std::exp(-h * h);
        case Model::Cubic:
            return h <= 1 ? 7 * h * h - 8.75 * std::pow(h, 3) + 3.5 * std::pow(h, 5) -
                                0.75 * std::pow(h, 7)
                          : 1;
    }
    return NAN;
}

double semimodel(double x, const ModelParams& p) {
    return p.nugget + p.scale * modelShape(x, p.model, p.range);
}

double sserror(const Bins& bins, int numbins, const ModelParams& p) {
    double s = 0;
    for (int b = 1; b <= numbins; ++b) {
        const double e = bins.binsvec[std::size_t(b)] - semimodel(bins.bindvec[std::size_t(b)], p);
        s += e * e;
    }
    return s;
}

ModelParams startingParams(const SemiPairs& pairs, const Bins& bins, int numbins, Model model) {
    ModelParams p;
    p.model = model;
    double maxd = 0, maxs = 0;
    for (int k = 1; k <= pairs.pairsN; ++k) maxd = std::max(maxd, pairs.dvec[std::size_t(k)]);
    for (int b = 1; b <= numbins; ++b) maxs = std::max(maxs, bins.binsvec[std::size_t(b)]);
    p.nugget = 0;
    p.range = 0.8 * maxd;
    p.scale = maxs;
    return p;
}

double svdfit(const TarrayD& x, const TarrayD& y, int ndata, Model model, double range, double& a1,
              double& a2) {
    const int ma = 2;
    TarrayDD u(std::size_t(ndata) + 1, TarrayD(ma + 1, 0));
    TarrayDD v(ma + 1, TarrayD(ma + 1, 0));
    TarrayD w(ma + 1, 0), a(ma + 1, 0);
    for (int i = 1; i <= ndata; ++i) {
        u[i][1] = 1;
        u[i][2] = modelShape(x[std::size_t(i)], model, range);
    }
    int error = 0;
    svdcmp(u, ndata, ma, w, v, error);
    const double wmax = std::max(w[1], w[2]);
    for (int k = 1; k <= ma; ++k)
        if (w[std::size_t(k)] < 1e-5 * wmax) w[std::size_t(k)] = 0;
    svbksb(u, w, v, ndata, ma, ndata, ma, y, a);
    a1 = a[1];
    a2 = a[2];
    double chisq = 0;
    for (int i = 1; i <= ndata; ++i) {
        const double e =
            y[std::size_t(i)] - (a1 + a2 * modelShape(x[std::size_t(i)], model, range));
        chisq += e * e;
    }
    return chisq;
}

ModelParams optimize(const Bins& bins, int numbins) {
    ModelParams best;
    double bestChisq = noBestYet;
    // Fits whose residual sums of squares differ by less than their rounding are tied
    // (core/resampling.h): some units in the last place of the semivariances' sum of squares,
    // the magnitude every residual is formed from. The first of them is kept (a perfect fit by
    // every model and range comes out as rounding residue of various sizes).
    double scale = 0.0;
    for (int b = 1; b <= numbins; ++b)
        scale += bins.binsvec[std::size_t(b)] * bins.binsvec[std::size_t(b)];
    for (int m = 0; m < 4; ++m)
        for (int i = 0; i <= 1000; ++i) {
            const double range = bins.maxxsemi / 2 + bins.maxxsemi * i / 1000;
            double a1 = 0, a2 = 0;
            const double chisq =
                svdfit(bins.bindvec, bins.binsvec, numbins, Model(m), range, a1, a2);
            if (chisq < bestChisq &&
                (bestChisq == noBestYet ||
                 clearlyBelow(chisq, bestChisq, roundingOf(scale, 32.0 * numbins)))) {
                bestChisq = chisq;
                best = {Model(m), a1, range, a2};
            }
        }
    return best;
}

}  // namespace mat
