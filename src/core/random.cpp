#include "core/random.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "core/constants.h"
#include "core/ran1feed.h"
#include "core/resampling.h"

namespace {

constexpr int NTAB = 32;

Ran1State state;    // ran1's state (all zero before the first call)
int gaussflag = 0;  // nonzero while gaussstored holds the partner of the last pair
double gaussstored = 0.0;

// One step of the minimal-standard generator: idum = 16807 idum mod (2^31 - 1).
inline void step(Ran1State& s) {
    const std::uint64_t product = 16807u * std::uint64_t(std::uint32_t(s.idum));
    std::uint32_t r = std::uint32_t(product & 0x7FFFFFFFu) + std::uint32_t(product >> 31);
    if (r >= 0x7FFFFFFFu) r -= 0x7FFFFFFFu;
    s.idum = int(r);
}

// The rejection loops below accept with probability above 0.5 per try; the limits only
// guarantee that they end.
constexpr int maxTries = 1000000;

}  // namespace

Ran1State& ran1State() {
    return state;
}

void setseed(int seed) {
    state.idum = seed;
}

// A negative state re-initialises from its absolute value; 0 or a positive state before the
// first initialisation starts from 1. Eight warm-up steps, then the table from the back.
void ran1Initialise(Ran1State& s) {
    long long seed = s.idum < 0 ? -static_cast<long long>(s.idum) : 1;
    seed %= ran1Modulus;
    s.idum = seed == 0 ? 1 : int(seed);
    for (int j = NTAB + 7; j >= 0; --j) {
        step(s);
        if (j < NTAB) s.iv[j] = s.idum;
    }
    s.iy = s.iv[0];
}

// "Minimal standard" generator of Park and Miller (16807 mod 2^31 - 1) behind the shuffle
// table of Bays and Durham, as ran1 of Press et al., Numerical Recipes (2nd ed., 7.1).
double ran1() {
    return ran1Next(state);
}

void setgaussflag(int flag) {
    gaussflag = flag;
}

// Polar method of Marsaglia (Numerical Recipes, "gasdev"): two deviates per accepted pair.
double gasdev() {
    if (gaussflag != 0) {
        gaussflag = 0;
        return gaussstored;
    }
    double v1 = 0.0, v2 = 0.0, r = 0.0;
    for (int tries = 0; tries < maxTries; ++tries) {
        v1 = 2.0 * ran1() - 1.0;
        v2 = 2.0 * ran1() - 1.0;
        r = v1 * v1 + v2 * v2;
        if (r > 0.0 && r < 1.0) break;
    }
    if (!(r > 0.0 && r < 1.0)) return 0.0;
    const double fac = std::sqrt(-2.0 * std::log(r) / r);
    gaussstored = v1 * fac;
    gaussflag = 1;
    return v2 * fac;
}

// Gamma deviate of integer order (Numerical Recipes, "gamdev"): the sum of k exponential
// deviates for small k, rejection with a Lorentzian comparison function from k = 6 on.
double gamdev(int k) {
    if (k <= 0) return 0.0;
    if (k < 6) {
        double prod = 1.0;
        for (int j = 1; j <= k; ++j) prod *= ran1();
        return -std::log(prod);
    }
    const double am = k - 1.0;
    const double s = std::sqrt(2.0 * am + 1.0);
    double x = am;
    for (int tries = 0; tries < maxTries; ++tries) {
        double v1, v2;
        int inner = 0;
        do {
            v1 = 2.0 * ran1() - 1.0;
            v2 = 2.0 * ran1() - 1.0;
        } while (v1 * v1 + v2 * v2 > 1.0 && ++inner < maxTries);
        if (v1 == 0.0) continue;  // the tangent is undefined; draw again
        const double y = v2 / v1;
        x = s * y + am;
        if (x <= 0.0) continue;
        const double e = (1.0 + y * y) * std::exp(am * std::log(x / am) - s * y);
        if (ran1() <= e) return x;
    }
    return x;
}

namespace {

// The pooled values, x1 first.
TarrayD pooled(const TarrayD& x1, const TarrayD& x2) {
    const int na = sizeOf(x1), nb = sizeOf(x2);
    TarrayD z(std::size_t(na + nb), 0.0);
    for (int i = 1; i <= na; ++i) z[std::size_t(i - 1)] = x1[i];
    for (int i = 1; i <= nb; ++i) z[std::size_t(na + i - 1)] = x2[i];
    return z;
}

// The positions 0..n-1 of the pool: the shuffles move these, and a judge reads the values
// through them.
std::vector<int> poolPositions(int n) {
    std::vector<int> ids(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) ids[std::size_t(i)] = i;
    return ids;
}

// values[ids[0..m-1]] into work.
const double* gathered(const TarrayD& values, const int* ids, int m, std::vector<double>& work) {
    work.resize(std::size_t(m));
    for (int i = 0; i < m; ++i) work[std::size_t(i)] = values[std::size_t(ids[i])];
    return work.data();
}

}  // namespace

long long permutationDraws(int n, int nperm) {
    return n >= 3 ? (long long)(std::max(nperm, 0)) * (n - 2) : 0;
}

void permmeans(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm,
               const Progress& progress) {
    permmeans(x1, x2, p, observed, nperm, progress, nullptr);
}

// The pool is x1 then x2; every relabelling shuffles it further with ran1 and takes its first
// na values as the first group. A relabelling counts when its |mean1 - mean2| is at least the
// observed difference or tied with it.
void permmeans(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm,
               const Progress& progress, Ran1Feed* feed) {
    const int na = sizeOf(x1), nb = sizeOf(x2);
    if (na < 1 || nb < 1 || std::isnan(observed)) {
        p = 1.0;
        return;
    }
    nperm = std::max(nperm, 0);
    const TarrayD z = pooled(x1, x2);
    std::vector<int> ids = poolPositions(na + nb);
    const MeanDifferenceTie tie(x1, x2, observed);
    const ShuffleCounts c = forEachShuffle(
        feed, ids.data(), na + nb, nperm, na,
        [&](const int* first, std::vector<double>&) {
            return tie.reachesAt(z.data(), first) ? 2 : 1;
        },
        progress);
    p = double(c.count + 1) / double(nperm + 1);
}

void permvariances(const TarrayD& x1, const TarrayD& x2, double& p, long double observed, int nperm,
                   const Progress& progress) {
    permvariances(x1, x2, p, observed, nperm, progress, nullptr);
}

// Shuffled as permmeans; a relabelling is valid only when neither group variance is 0, and
// counts when larger/smaller is at least the observed ratio or tied with it.
void permvariances(const TarrayD& x1, const TarrayD& x2, double& p, long double observed, int nperm,
                   const Progress& progress, Ran1Feed* feed) {
    const int na = sizeOf(x1), nb = sizeOf(x2);
    if (na < 2 || nb < 2 || std::isnan(observed)) {
        p = 1.0;
        return;
    }
    nperm = std::max(nperm, 0);
    const TarrayD z = pooled(x1, x2);
    std::vector<int> ids = poolPositions(na + nb);
    const VarianceRatioTie tie(x1, x2, observed);
    const ShuffleCounts c = forEachShuffle(
        feed, ids.data(), na + nb, nperm, na + nb,
        [&](const int* all, std::vector<double>& work) {
            return tie.judge(gathered(z, all, na + nb, work));
        },
        progress);
    p = double(c.count + 1) / double(c.valid + 1);
}

// Patefield, W. M. (1981) Algorithm AS 159: An efficient method of generating random R x C
// tables with given row and column totals. Applied Statistics 30, 91-97.
void rcont2(int nrow, int ncol, const TarrayI& nrowt, const TarrayI& ncolt, TarrayI& jwork,
            TarrayII& matrix, bool& key, int& ierror, int& ntotal, int& nrowm, int& ncolm,
            TarrayD& fact) {
    ierror = 0;
    const bool prepared = key;
    key = true;
    // The margins are checked on every call (cheaply), so that a table is never drawn from
    // margins that do not fit the prepared values.
    if (nrow <= 1) {
        ierror = 1;
        return;
    }
    if (ncol <= 1) {
        ierror = 2;
        return;
    }
    if (int(nrowt.size()) <= nrow || int(ncolt.size()) <= ncol) {
        ierror = nrowt.size() <= std::size_t(nrow) ? 3 : 4;
        return;
    }
    long long rowsum = 0, colsum = 0;
    for (int i = 1; i <= nrow; ++i) {
        if (nrowt[i] < 1) {
            ierror = 3;
            return;
        }
        rowsum += nrowt[i];
    }
    for (int j = 1; j <= ncol; ++j) {
        if (ncolt[j] <= 0) {
            ierror = 4;
            return;
        }
        colsum += ncolt[j];
    }
    if (colsum > 30000) {
        ierror = 5;
        return;
    }
    if (rowsum != colsum) {
        ierror = 6;
        return;
    }
    const int grand = int(colsum);
    if (!prepared || ntotal != grand || int(fact.size()) < grand + 2) {
        ntotal = grand;
        if (int(fact.size()) < ntotal + 2) fact.resize(std::size_t(ntotal) + 2);
        fact[1] = 0.0;  // fact[k + 1] = ln k!
        for (int k = 1; k <= ntotal; ++k) fact[k + 1] = fact[k] + std::log(double(k));
    }
    nrowm = nrow - 1;
    ncolm = ncol - 1;

    if (int(jwork.size()) < ncol + 1) jwork.resize(std::size_t(ncol) + 1);
    if (int(matrix.size()) < nrow + 1) matrix.resize(std::size_t(nrow) + 1);
    for (int l = 1; l <= nrow; ++l)
        if (int(matrix[l].size()) < ncol + 1) matrix[l].resize(std::size_t(ncol) + 1);

    auto F = [&fact](int k) { return fact[std::size_t(k) + 1]; };
    for (int m = 1; m <= ncolm; ++m) jwork[m] = ncolt[m];
    int jc = ntotal;
    int ib = 0;
    for (int l = 1; l <= nrowm; ++l) {
        int ia = nrowt[l];
        int ic = jc;
        jc -= ia;
        bool rowDone = false;
        for (int m = 1; m <= ncolm; ++m) {
            const int id = jwork[m];
            const int ie = ic;
            ic -= id;
            ib = ie - ia;
            const int ii = ib - id;
            if (ie == 0) {  // nothing left for the rest of the table
                for (int j = m; j <= ncol; ++j) matrix[l][j] = 0;
                ia = 0;
                rowDone = true;
                break;
            }
            double u = rtlRandom();
            int cell = 0;
            for (int restart = 0;; ++restart) {
                // The conditional expected value of the cell and its probability.
                int nlm = int(std::floor(double(ia) * id / ie + 0.5));
                double x = std::exp(F(ia) + F(ib) + F(ic) + F(id) - F(ie) - F(nlm) - F(id - nlm) -
                                    F(ia - nlm) - F(ii + nlm));
                if (x >= u || restart >= maxTries) {
                    cell = nlm;
                    break;
                }
                // Walk up and down from it, alternately, until the cumulated probability
                // reaches u.
                double sum = x, y = x;
                int nll = nlm;
                bool upDone = false, downDone = false, found = false;
                while (!found && !(upDone && downDone)) {
                    if (!upDone) {
                        const double j = double(id - nlm) * double(ia - nlm);
                        if (j == 0.0) {
                            upDone = true;
                        } else {
                            ++nlm;
                            x = x * j / (double(nlm) * double(ii + nlm));
                            sum += x;
                            if (sum >= u) {
                                cell = nlm;
                                found = true;
                                break;
                            }
                        }
                    }
                    if (!downDone) {
                        const double j = double(nll) * double(ii + nll);
                        if (j == 0.0) {
                            downDone = true;
                        } else {
                            --nll;
                            y = y * j / (double(id - nll) * double(ia - nll));
                            sum += y;
                            if (sum >= u) {
                                cell = nll;
                                found = true;
                                break;
                            }
                        }
                    }
                }
                if (found) break;
                u = sum * rtlRandom();  // rounding left u beyond the total: draw again
            }
            matrix[l][m] = cell;
            ia -= cell;
            jwork[m] -= cell;
        }
        if (!rowDone) matrix[l][ncol] = ia;
    }
    // The last row takes what the columns have left.
    for (int m = 1; m <= ncolm; ++m) matrix[nrow][m] = jwork[m];
    matrix[nrow][ncol] = ib - matrix[nrow][ncolm];
}

Mt19937& rtlEngine() {
    static Mt19937 gen(5489u);
    return gen;
}

double rtlRandom() {
    // 53 random bits: the result is always below 1.
    Mt19937& g = rtlEngine();
    const std::uint32_t a = g() >> 5, b = g() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int rtlRandomInt(int n) {
    if (n <= 0) return 0;
    return rtlBelow(rtlEngine(), n);
}

void rtlRandSeed(int seed) {
    rtlEngine().seed(std::uint32_t(seed));
}

void rtlRandomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device rd;
    rtlEngine().seed(std::uint32_t(ticks) ^ rd());
}
