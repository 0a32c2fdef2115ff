#include "core/random.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>

namespace {

// State of ran1 (all zero before the first call).
constexpr int IA = 16807;
constexpr int IM = 2147483647;
constexpr int IQ = 127773;  // IM div IA
constexpr int IR = 2836;    // IM mod IA
constexpr int NTAB = 32;
constexpr int NDIV = 67108864;  // 1 + (IM - 1) div NTAB = 2^26
constexpr double RNMX = 0.9999999;

int idum = 0;       // the congruential state
int iy = 0;         // the shuffle index: the last value handed out of the table
int iv[NTAB] = {};  // the shuffle table
int gaussflag = 0;  // nonzero while gaussstored holds the partner of the last pair
double gaussstored = 0.0;

// One step of the minimal-standard generator by Schrage's method (no 32-bit overflow).
inline void step() {
    const int k = idum / IQ;
    idum = IA * (idum - k * IQ) - IR * k;
    if (idum < 0) idum += IM;
}

// The rejection loops below accept with probability above 0.5 per try; the limits only
// guarantee that they end.
constexpr int maxTries = 1000000;

int countOf(const TarrayD& x) {
    return x.empty() ? 0 : int(x.size()) - 1;
}

std::mt19937& rtlGenerator() {
    static std::mt19937 gen(5489u);
    return gen;
}

}  // namespace

void setseed(int seed) {
    idum = seed;
}

// "Minimal standard" generator of Park and Miller (16807 mod 2^31 - 1) behind the shuffle
// table of Bays and Durham, as ran1 of Press et al., Numerical Recipes (2nd ed., 7.1).
double ran1() {
    if (idum <= 0 || iy == 0) {
        // A negative state re-initialises from its absolute value; 0 or a positive state
        // before the first initialisation starts from 1.
        long long s = idum < 0 ? -static_cast<long long>(idum) : 1;
        s %= IM;
        idum = s == 0 ? 1 : int(s);
        for (int j = NTAB + 7; j >= 0; --j) {
            step();
            if (j < NTAB) iv[j] = idum;
        }
        iy = iv[0];
    }
    step();
    const int j = iy / NDIV;
    iy = iv[j];
    iv[j] = idum;
    const double temp = iy / double(IM);
    return temp > RNMX ? RNMX : temp;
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

// The permuted statistics are compared with the observed one allowing for rounding: a split
// of the values that equals the observed one in exact arithmetic must count as at least as
// extreme even when its sums were formed in another order.
namespace {
constexpr double relativeTolerance = 1e-10;
}

void permmeans(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm) {
    const int na = countOf(x1), nb = countOf(x2), n = na + nb;
    if (na < 1 || nb < 1 || std::isnan(observed)) {
        p = 1.0;
        return;
    }
    nperm = std::max(nperm, 0);
    TarrayD pool(std::size_t(n) + 1);
    double scale = std::fabs(observed);
    for (int i = 1; i <= na; ++i) pool[i] = x1[i];
    for (int i = 1; i <= nb; ++i) pool[na + i] = x2[i];
    for (int i = 1; i <= n; ++i) scale = std::max(scale, std::fabs(pool[i]));
    const double threshold = observed - relativeTolerance * scale;
    // Positions 1 and 2 both lie in the first sample when it holds two values or more; their
    // last exchange cannot change either mean and is left out.
    const int last = na >= 2 ? 3 : 2;

    long long count = 0;
    for (int perm = 0; perm < nperm; ++perm) {
        for (int i = n; i >= last; --i) {
            const int r = int(ran1() * i) + 1;
            std::swap(pool[r], pool[i]);
        }
        double sa = 0.0, sb = 0.0;
        for (int i = 1; i <= na; ++i) sa += pool[i];
        for (int i = na + 1; i <= n; ++i) sb += pool[i];
        if (std::fabs(sa / na - sb / nb) >= threshold) ++count;
    }
    p = double(count + 1) / double(nperm + 1);
}

namespace {

// Sample variance of v[from..to] (two passes); zero exactly when all values are equal.
inline double groupVariance(const TarrayD& v, int from, int to) {
    double sum = 0.0, lo = v[from], hi = v[from];
    for (int i = from; i <= to; ++i) {
        sum += v[i];
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    if (lo == hi) return 0.0;
    const double m = sum / (to - from + 1);
    double ss = 0.0;
    for (int i = from; i <= to; ++i) ss += (v[i] - m) * (v[i] - m);
    return ss / (to - from);
}

}  // namespace

void permvariances(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm) {
    const int na = countOf(x1), nb = countOf(x2), n = na + nb;
    if (na < 2 || nb < 2 || std::isnan(observed)) {
        p = 1.0;
        return;
    }
    nperm = std::max(nperm, 0);
    TarrayD pool(std::size_t(n) + 1);
    for (int i = 1; i <= na; ++i) pool[i] = x1[i];
    for (int i = 1; i <= nb; ++i) pool[na + i] = x2[i];
    const double threshold = observed * (1.0 - relativeTolerance);

    long long count = 0, valid = 0;
    for (int perm = 0; perm < nperm; ++perm) {
        for (int i = n; i >= 3; --i) {  // positions 1 and 2 both lie in the first sample
            const int r = int(ran1() * i) + 1;
            std::swap(pool[r], pool[i]);
        }
        const double va = groupVariance(pool, 1, na);
        const double vb = groupVariance(pool, na + 1, n);
        if (va == 0.0 || vb == 0.0) continue;
        ++valid;
        const double ratio = va > vb ? va / vb : vb / va;
        if (ratio >= threshold) ++count;
    }
    p = double(count + 1) / double(valid + 1);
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

double rtlRandom() {
    // 53 random bits: the result is always below 1.
    std::mt19937& g = rtlGenerator();
    const std::uint32_t a = g() >> 5, b = g() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int rtlRandomInt(int n) {
    if (n <= 0) return 0;
    return std::min(int(rtlRandom() * n), n - 1);
}

void rtlRandSeed(int seed) {
    rtlGenerator().seed(std::uint32_t(seed));
}

void rtlRandomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device rd;
    rtlGenerator().seed(std::uint32_t(ticks) ^ rd());
}
