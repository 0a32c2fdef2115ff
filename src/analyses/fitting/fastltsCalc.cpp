#include "analyses/fitting/fastltsCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/constants.h"
#include "core/random.h"
#include "core/resampling.h"

namespace lts {

namespace {

constexpr int maxGroups = 5;
constexpr int groupSize = 300;
constexpr int keep = 10;                 // best fits kept per group and for the merged set
constexpr int randomStarts = 500;        // random p-subsets (divided among the groups)
constexpr int startCSteps = 2;           // concentration steps per start and in the merged set
constexpr double emptyEntry = 1e6;       // objective of an empty entry of a best list
constexpr double noFit = 1e26;           // the best objective before any fit
constexpr int maxRedraws = 100000;       // a random start gives up after this many singular subsets
constexpr int partitionFrom = 600;       // n from which the cases are split into groups
constexpr int finalOnlyBestFrom = 5001;  // n from which only the best fit goes to the final stage

// Full enumeration of the p-subsets for n up to this limit (index p).
constexpr int enumerationLimit[] = {0, 500, 50, 22, 17, 15, 14};

// Median of v[0..n-1] by selection (the middle value, or the mean of the two middle values);
// v is reordered. The published routine's amdan.
double amdan(double* v, int n) {
    const int k = n / 2;
    std::nth_element(v, v + k, v + n);
    const double upper = v[k];
    if (n % 2 == 1) return upper;
    return (*std::max_element(v, v + k) + upper) / 2.0;
}

// Location m (the median with an intercept, else 0) and scale s of v[1..n]: 1.4826 times the
// median absolute deviation from m, or when that is none, 1.2533 times the mean absolute
// deviation. False when the scale is still none. A scale is none when it is rounding residue of
// the values it comes from (some units in the last place of their largest magnitude, which every
// deviation from the median carries): a fixed bound such as 1e-6 would refuse data in small
// units or near 1E-175 and pass residue near 1E9, and a fixed fraction of the magnitude (1E-12
// of time stamps near 1.7E9 is 1.7E-3) refuses data a millisecond apart.
bool statis(const TarrayD& v, int n, bool intercept, double* buf, double& m, double& s) {
    m = 0.0;
    if (intercept) {
        for (int i = 0; i < n; ++i) buf[i] = v[std::size_t(i) + 1];
        m = amdan(buf, n);
    }
    double sum = 0.0, big = 0.0;
    for (int i = 0; i < n; ++i) {
        const double vi = v[std::size_t(i) + 1];
        big = std::max(big, std::fabs(vi));
        buf[i] = std::fabs(vi - m);
        sum += buf[i];
    }
    const double none = roundingOf(big).slack;
    s = 1.4826 * amdan(buf, n);
    if (s <= none) s = 1.2533 * sum / n;
    return s > none;
}

// Half a unit in the last place of a magnitude v >= 0 (of the largest double not above v): the
// rounding of a decimal read as the double nearest to it. 0 for 0.
double halfUnit(double v) {
    return v > 0.0 && std::isfinite(v) ? std::ldexp(1.0, std::ilogb(v) - 53) : 0.0;
}

// An order-preserving unsigned key of a double (negative values reversed below the positive).
inline std::uint64_t sortkey(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return (u >> 63) != 0 ? ~u : (u | 0x8000000000000000ull);
}

// v[0..m-1] into out[0..m-1] in ascending order. The residuals are sorted at every evaluation
// of a fit, which makes this the hot spot of the whole search: a least-significant-digit radix
// sort on the upper 32 bits of the keys (case numbers in the lower bits), then insertion steps
// for the values that agree in those bits. From a few hundred values on it is three to four
// times as fast as a comparison sort; below that its fixed cost (the byte counts) outweighs the
// gain. Values that mostly agree in their upper bits go to the comparison sort.
constexpr int radixFrom = 128;

void radixsort(const double* v, int m, double* out, std::uint64_t* keys, std::uint64_t* tmp) {
    unsigned count[4][256];
    std::memset(count, 0, sizeof count);
    for (int i = 0; i < m; ++i) {
        const std::uint64_t k = (sortkey(v[i]) & 0xffffffff00000000ull) | std::uint64_t(i);
        keys[i] = k;
        for (int b = 0; b < 4; ++b) ++count[b][(k >> (32 + 8 * b)) & 255u];
    }
    std::uint64_t* src = keys;
    std::uint64_t* dst = tmp;
    for (int b = 0; b < 4; ++b) {
        unsigned* c = count[b];
        const int shift = 32 + 8 * b;
        if (c[(src[0] >> shift) & 255u] == unsigned(m)) continue;
        unsigned sum = 0;
        for (int d = 0; d < 256; ++d) {
            const unsigned x = c[d];
            c[d] = sum;
            sum += x;
        }
        for (int i = 0; i < m; ++i) {
            const std::uint64_t k = src[i];
            dst[c[(k >> shift) & 255u]++] = k;
        }
        std::swap(src, dst);
    }
    for (int i = 0; i < m; ++i) out[i] = v[src[i] & 0xffffffffu];
    long long moves = 0;
    for (int i = 1; i < m; ++i) {
        const double x = out[i];
        int j = i;
        for (; j > 0 && out[j - 1] > x; --j) out[j] = out[j - 1];
        out[j] = x;
        moves += i - j;
        if (moves > 8LL * m) {
            std::sort(out, out + m);
            return;
        }
    }
}

class Engine {
public:
    // What a standardised residual is formed from (see residualRounding): xData, yData the
    // rounding that the data as written carry, over the scale (per unit of the slope for x);
    // xStd, yStd the magnitudes of the standardised values.
    struct Sizes {
        double xData, yData, xStd, yStd;
    };
    Engine(LtsWork& w, int p, const Sizes& sizes) : w_(w), p_(p), sizes_(sizes) {}

    // The rounding a standardised residual y - b x - a carries. The data as written carry half a
    // unit in the last place of their magnitude each (near 1.7E9 s a millisecond's data keep only
    // that, some 1E-4 of a millisecond); the differences from the median are exact between close
    // values, and the median's own rounding moves every residual alike, which the intercept
    // takes up (nothing compared here depends on it). The standardised values, the product b x
    // and the sums carry a few units of their own magnitudes. Scale-free: the scale is common to
    // every residual.
    double residualRounding(double b, double a) const {
        const double data = sizes_.yData + std::fabs(b) * sizes_.xData;
        const double steps =
            roundingOf(sizes_.yStd + std::fabs(b) * sizes_.xStd + std::fabs(a), 4.0).slack;
        return std::isfinite(data) ? data + steps : steps;
    }

    // Residuals of the set's cases for theta, the intercept adjustment (with an intercept) and
    // the objective with coverage hs. theta's intercept is adjusted in place; q_ receives the
    // hs-th smallest absolute residual, the threshold of the next concentration step.
    double evaluate(Candidate& c, const int* set, int m, int hs) {
        double* res = w_.res.data();
        const double b = c.theta[0], a = p_ == 2 ? c.theta[1] : 0.0;
        for (int j = 0; j < m; ++j) {
            const int k = set[j];
            res[j] = w_.ys[k] - b * w_.xs[k] - a;
        }
        double obj = 0.0, sumAbs = 0.0;
        const double delta = residualRounding(b, a);
        if (p_ == 2) {
            double* s = w_.sorted.data();
            if (m >= radixFrom) {
                radixsort(res, m, s, w_.keys.data(), w_.keys2.data());
            } else {
                std::copy(res, res + m, s);
                std::sort(s, s + m);
            }
            const double mu = mcduni(s, m, hs, delta);
            c.theta[1] += mu;
            c.thetaRounding[1] += delta;
            for (int j = 0; j < m; ++j) {
                res[j] -= mu;
                s[j] -= mu;
            }
            // The hs residuals nearest 0 lie side by side in the sorted ones: grow the window
            // from the first non-negative one towards the smaller magnitude.
            int hi = int(std::lower_bound(s, s + m, 0.0) - s);
            int lo = hi - 1;
            for (int k = 0; k < hs; ++k) {
                if (hi < m && (lo < 0 || std::fabs(s[hi]) <= std::fabs(s[lo]))) {
                    q_ = std::fabs(s[hi]);
                    obj += s[hi] * s[hi];
                    sumAbs += q_;
                    ++hi;
                } else {
                    q_ = std::fabs(s[lo]);
                    obj += s[lo] * s[lo];
                    sumAbs += q_;
                    --lo;
                }
            }
        } else {
            double* ab = w_.absres.data();
            for (int j = 0; j < m; ++j) ab[j] = std::fabs(res[j]);
            std::nth_element(ab, ab + hs - 1, ab + m);
            q_ = ab[hs - 1];
            for (int j = 0; j < hs; ++j) {
                obj += ab[j] * ab[j];
                sumAbs += ab[j];
            }
        }
        // The sum of hs squares, each of a residual r that carries d: 2 d sum |r| + hs d^2
        // from the data, and units of obj for the squares and the sum.
        c.objective = obj;
        const double d = residualRounding(c.theta[0], p_ == 2 ? c.theta[1] : 0.0);
        c.rounding = 2.0 * d * sumAbs + hs * d * d + roundingOf((hs + 1.0) * obj, 2.0).slack;
        if (!std::isfinite(c.rounding)) c.rounding = 0.0;
        return obj;
    }

    // One concentration step: the least-squares fit of the hs cases with the smallest absolute
    // residuals (from the last evaluate; ties at the threshold taken in case order) and its
    // evaluation. False, c unchanged, when the least-squares system of those cases is singular.
    // A residual within the rounding two residuals carry of the threshold ties it.
    bool cstep(Candidate& c, const int* set, int m, int hs) {
        const double* res = w_.res.data();
        const double q = q_;
        const TieRounding tie =
            roundingSlack(2.0 * residualRounding(c.theta[0], p_ == 2 ? c.theta[1] : 0.0));
        int below = 0;
        for (int j = 0; j < m; ++j)
            if (clearlyBelow(std::fabs(res[j]), q, tie)) ++below;
        int ties = hs - below;
        int* sel = w_.selected.data();
        int k = 0;
        for (int j = 0; j < m && k < hs; ++j) {
            const double r = std::fabs(res[j]);
            if (clearlyBelow(r, q, tie) || (notAbove(r, q, tie) && ties-- > 0)) sel[k++] = set[j];
        }
        Candidate next = c;
        if (k < hs || !lsreg(sel, hs, next)) return false;
        evaluate(next, set, m, hs);
        c = next;
        return true;
    }

    // Least squares on the cases sel[0..hs-1] (the published lsreg solves the cross-product
    // system; for one or two coefficients it is the closed form). False when singular.
    bool lsreg(const int* sel, int hs, Candidate& c) const {
        if (p_ == 1) {
            double sxx = 0.0, sxy = 0.0;
            for (int j = 0; j < hs; ++j) {
                const double x = w_.xs[sel[j]];
                sxx += x * x;
                sxy += x * w_.ys[sel[j]];
            }
            if (sxx == 0.0) return false;
            c.theta[0] = sxy / sxx;
            c.thetaRounding[0] = 2.0 * std::sqrt(hs / sxx) * residualRounding(c.theta[0], 0.0);
            return true;
        }
        double mx = 0.0, my = 0.0;
        bool spread = false;
        const double x0 = w_.xs[sel[0]];
        for (int j = 0; j < hs; ++j) {
            mx += w_.xs[sel[j]];
            my += w_.ys[sel[j]];
            spread = spread || w_.xs[sel[j]] != x0;
        }
        if (!spread) return false;
        mx /= hs;
        my /= hs;
        double sxx = 0.0, sxy = 0.0;
        for (int j = 0; j < hs; ++j) {
            const double dx = w_.xs[sel[j]] - mx;
            sxx += dx * dx;
            sxy += dx * (w_.ys[sel[j]] - my);
        }
        if (sxx == 0.0) return false;
        c.theta[0] = sxy / sxx;
        c.theta[1] = my - c.theta[0] * mx;
        setThetaRounding(c, hs, sxx, mx);
        return true;
    }

    // The roundings of the coefficients of a least-squares line through hs cases whose x have
    // the sum of squares sxx about their mean mx: each residual carries delta
    // (residualRounding), which moves the slope by at most sqrt(hs / sxx) delta and the value at
    // the mean by delta; twice that for the solve's own steps.
    void setThetaRounding(Candidate& c, int hs, double sxx, double mx) const {
        const double delta = residualRounding(c.theta[0], c.theta[1]);
        const double db = 2.0 * std::sqrt(hs / sxx) * delta;
        c.thetaRounding[0] = db;
        c.thetaRounding[1] = 2.0 * delta + db * std::fabs(mx);
        for (double& r : c.thetaRounding)
            if (!std::isfinite(r)) r = 0.0;
    }

    // The exact fit through the p cases (the published equat: Gaussian elimination with partial
    // pivoting, singular when a pivot is at most 1e-8 in magnitude).
    bool equat(const int* cases, Candidate& c) const {
        if (p_ == 1) {
            const double x = w_.xs[cases[0]];
            if (x == 0.0) return false;
            c.theta[0] = w_.ys[cases[0]] / x;
            c.thetaRounding[0] = 2.0 * residualRounding(c.theta[0], 0.0) / std::fabs(x);
            return true;
        }
        // Rows (x, 1 | y) of the two cases.
        double a[2][3] = {{w_.xs[cases[0]], 1.0, w_.ys[cases[0]]},
                          {w_.xs[cases[1]], 1.0, w_.ys[cases[1]]}};
        if (std::fabs(a[1][0]) > std::fabs(a[0][0])) std::swap(a[0], a[1]);
        if (std::fabs(a[0][0]) <= 1e-8) return false;
        const double f = a[1][0] / a[0][0];
        a[1][1] -= f * a[0][1];
        a[1][2] -= f * a[0][2];
        if (std::fabs(a[1][1]) <= 1e-8) return false;
        c.theta[1] = a[1][2] / a[1][1];
        c.theta[0] = (a[0][2] - a[0][1] * c.theta[1]) / a[0][0];
        // The line through two cases is their least-squares line.
        const double dx = w_.xs[cases[0]] - w_.xs[cases[1]];
        setThetaRounding(c, 2, 0.5 * dx * dx, 0.5 * (w_.xs[cases[0]] + w_.xs[cases[1]]));
        return true;
    }

    // p distinct random positions of 0..m-1 (a position already drawn is drawn again).
    void rangen(int m, int* pos) const {
        for (int i = 0; i < p_; ++i) {
            bool fresh;
            do {
                pos[i] = rtlRandomInt(m);
                fresh = true;
                for (int j = 0; j < i; ++j) fresh = fresh && pos[j] != pos[i];
            } while (!fresh);
        }
    }

    // Offers a fit to a best list of keep entries (ascending objectives): it enters before the
    // first entry with a clearly larger objective (beyond the rounding both carry), so that of
    // equal fits the first found stays first. A fit whose objective and coefficients are an
    // entry's, each up to the rounding both carry, is that entry and is not entered again.
    static void offer(Candidate* list, const Candidate& c) {
        const auto same = [&c](const Candidate& e) {
            if (e.objective == emptyEntry) return false;
            if (!tiedWith(c.objective, e.objective, roundingSlack(c.rounding + e.rounding)))
                return false;
            for (int k = 0; k < 2; ++k)
                if (!tiedWith(c.theta[k], e.theta[k],
                              roundingSlack(c.thetaRounding[k] + e.thetaRounding[k])))
                    return false;
            return true;
        };
        for (int i = 0; i < keep; ++i)
            if (same(list[i])) return;
        for (int i = 0; i < keep; ++i)
            if (clearlyAbove(list[i].objective, c.objective,
                             roundingSlack(list[i].rounding + c.rounding))) {
                for (int j = keep - 1; j > i; --j) list[j] = list[j - 1];
                list[i] = c;
                return;
            }
    }

    // The starts of one set: every p-subset when enumerate, else nstarts random ones; each start
    // gets its concentration steps and is offered to list.
    void starts(const int* set, int m, int hs, bool enumerate, int nstarts, Candidate* list) {
        int pos[2] = {0, 1};
        int cases[2];
        bool more = true;
        for (int s = 1; enumerate ? more : s <= nstarts; ++s) {
            Candidate c;
            bool solved = false;
            if (enumerate) {
                for (int i = 0; i < p_; ++i) cases[i] = set[pos[i]];
                solved = equat(cases, c);
                // genpn counts from 1.
                int a1[2] = {pos[0] + 1, pos[1] + 1};
                more = genpn(m, p_, a1);
                pos[0] = a1[0] - 1;
                pos[1] = a1[1] - 1;
            } else {
                for (int tries = 0; !solved && tries < maxRedraws; ++tries) {
                    rangen(m, pos);
                    for (int i = 0; i < p_; ++i) cases[i] = set[pos[i]];
                    solved = equat(cases, c);
                    // A singular subset among the first two starts ends the start.
                    if (!solved && s <= 2) break;
                }
            }
            if (!solved) continue;
            concentrate(c, set, m, hs, startCSteps);
            offer(list, c);
        }
    }

    // Evaluates c on the set and runs at most steps concentration steps, stopping when the
    // objective no longer changes.
    void concentrate(Candidate& c, const int* set, int m, int hs, int steps) {
        evaluate(c, set, m, hs);
        for (int k = 0; k < steps; ++k) {
            const double obj = c.objective, rounding = c.rounding;
            if (!cstep(c, set, m, hs)) break;
            // No change: the objective equals the previous one up to the rounding both carry.
            if (tiedWith(c.objective, obj, roundingSlack(c.rounding + rounding))) break;
        }
    }

private:
    LtsWork& w_;
    int p_;
    Sizes sizes_;
    double q_ = 0.0;  // the threshold of the last evaluate
};

void clearList(Candidate* list) {
    for (int i = 0; i < keep; ++i) {
        list[i].objective = emptyEntry;
        list[i].theta = {0.0, 0.0};
        list[i].rounding = 0.0;
        list[i].thetaRounding = {0.0, 0.0};
    }
}

}  // namespace

void LtsWork::reserve(int n) {
    const std::size_t un = std::size_t(std::max(n, 1));
    if (xs.size() < un) {
        xs.resize(un);
        ys.resize(un);
        res.resize(un);
        sorted.resize(un);
        absres.resize(un);
        selected.resize(un);
        taken.resize(un);
        buf.resize(un);
        keys.resize(un);
        keys2.resize(un);
    }
    if (all.size() != std::size_t(n)) {
        all.resize(un);
        for (int i = 0; i < n; ++i) all[std::size_t(i)] = i;
    }
    if (groupcases.size() < std::size_t(maxGroups * groupSize))
        groupcases.resize(maxGroups * groupSize);
    if (best.size() < std::size_t((maxGroups + 1) * keep)) best.resize((maxGroups + 1) * keep);
}

double mcduni(const double* s, int m, int h, double residualRounding) {
    // The running sums and the magnitudes of the terms they were formed from (every value
    // added or taken out since the window was last summed afresh).
    double sumMag = 0.0, sumsqMag = 0.0;
    const auto exact = [s, h, &sumMag, &sumsqMag](int j, double& sum, double& sumsq) {
        sum = 0.0;
        sumsq = 0.0;
        sumMag = 0.0;
        for (int k = j; k < j + h; ++k) {
            sum += s[k];
            sumsq += s[k] * s[k];
            sumMag += std::fabs(s[k]);
        }
        sumsqMag = sumsq;
    };
    double sum = 0.0, sumsq = 0.0;
    if (h >= m) {
        for (int k = 0; k < m; ++k) sum += s[k];
        return sum / m;
    }
    // Visits the windows in order with v = h times their sum of squares about their mean, from
    // running sums, and the rounding v carries. When a far value leaves a window the running
    // sum of squares has lost the digits of the small ones that stay, and the window is summed
    // afresh. v = h sumsq - sum^2 carries units of the magnitudes of its running sums
    // (h sumsqMag + 2 |sum| sumMag), and from the values' own rounding delta at most
    // 2 h delta sum |s - mean| <= 2 h delta sqrt(v).
    const double k = 2.0 * h * residualRounding;
    const auto scan = [&](auto&& visit) {
        exact(0, sum, sumsq);
        const auto arith = [&] {
            return roundingOf(h * sumsqMag + 2.0 * std::fabs(sum) * sumMag, 4.0).slack;
        };
        if (visit(0, h * sumsq - sum * sum, arith())) return;
        for (int j = 1; j + h <= m; ++j) {
            const double out = s[j - 1], in = s[j + h - 1];
            sum += in - out;
            sumsq += in * in - out * out;
            sumMag += std::fabs(in) + std::fabs(out);
            sumsqMag += in * in + out * out;
            if (out * out > 1e4 * sumsq) exact(j, sum, sumsq);
            if (visit(j, h * sumsq - sum * sum, arith())) return;
        }
    };
    // The rounding of a window's v, its arithmetic part given.
    const auto rounding = [k](double v, double arith) {
        const double r = arith + k * std::sqrt(std::max(v, 0.0));
        return std::isfinite(r) ? r : 0.0;
    };
    // Windows whose sums of squares are equal up to the rounding both carry tie.
    double best = 0.0, bestRounding = 0.0;
    // Whether v lies clearly apart from best, beyond both roundings, without the root where
    // the difference settles it (the root is taken only near best and for a new best).
    const auto apart = [&](double v, double arith) {
        const double d = std::fabs(v - best) - arith - bestRounding;
        return d > 0.0 && d * d > k * k * std::max(v, 0.0);
    };
    int ties = 0, at = 0;
    scan([&](int j, double v, double arith) {
        if (ties > 0 && apart(v, arith) && v > best) return false;
        const double r = rounding(v, arith);
        const TieRounding both = roundingSlack(r + bestRounding);
        if (ties == 0 || clearlyBelow(v, best, both)) {
            best = v;
            bestRounding = r;
            ties = 1;
            at = j;
        } else if (tiedWith(v, best, both)) {
            ++ties;
        }
        return false;
    });
    // Of several equal windows the middle one.
    if (ties > 1) {
        const int wanted = (ties + 1) / 2;
        int seen = 0;
        scan([&](int j, double v, double arith) {
            if (apart(v, arith)) return false;
            if (tiedWith(v, best, roundingSlack(rounding(v, arith) + bestRounding)) &&
                ++seen == wanted) {
                at = j;
                return true;
            }
            return false;
        });
    }
    exact(at, sum, sumsq);
    return sum / h;
}

bool genpn(int n, int p, int* a) {
    // The rightmost element that can still move up, then its followers right after it.
    for (int i = p - 1; i >= 0; --i)
        if (a[i] < n - (p - 1 - i)) {
            ++a[i];
            for (int j = i + 1; j < p; ++j) a[j] = a[j - 1] + 1;
            return true;
        }
    return false;
}

int finalsteps(int n, int p) {
    const double np = double(n) * p;
    if (np <= 100000) return 100;
    if (np <= 200000) return 10;
    for (int k = 3; k <= 10; ++k)
        if (np <= k * 100000.0) return 12 - k;
    return 1;
}

int groupsizes(int n, int* sizes) {
    const int ngroup = std::min(maxGroups, n / groupSize);
    if (ngroup >= maxGroups) {
        std::fill(sizes, sizes + maxGroups, groupSize);
        return maxGroups;
    }
    if (ngroup == 2) {
        sizes[0] = n / 2;
        sizes[1] = n / 2 + n % 2;
    } else if (ngroup == 3) {
        const int x = n / 3;
        sizes[0] = x;
        sizes[1] = x + (n % 3 != 0 ? 1 : 0);
        sizes[2] = x + (n % 3 == 2 ? 1 : 0);
    } else if (ngroup == 4) {
        const int x = n / 4, r = n % 4;
        sizes[0] = x;
        sizes[1] = x + (r >= 1 ? 1 : 0);
        sizes[2] = x + (r >= 2 ? 1 : 0);
        sizes[3] = x + (r >= 3 ? 1 : 0);
    } else {
        return 0;
    }
    return ngroup;
}

LtsFit fastlts(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, bool quiet,
               LtsWork& w) {
    LtsFit fit;
    const int p = zeroIntercept ? 1 : 2;
    const bool intercept = !zeroIntercept;
    if (n < 1) return fit;
    w.reserve(n);

    double mx, sx, my, sy;
    if (!statis(x, n, intercept, w.buf.data(), mx, sx)) return fit;
    if (!statis(y, n, intercept, w.buf.data(), my, sy)) return fit;
    if (n <= 2 * p) {
        if (!quiet) fit.refusal = "The number of rows must be at least 5";
        return fit;
    }
    for (int i = 0; i < n; ++i) {
        w.xs[std::size_t(i)] = (x[std::size_t(i) + 1] - mx) / sx;
        w.ys[std::size_t(i)] = (y[std::size_t(i) + 1] - my) / sy;
    }
    const int h = (n + p + 1) / 2;
    fit.h = h;

    // What a standardised residual is formed from: the rounding of each value as written, over
    // the scale (per unit of the slope for x), and the standardised values' magnitudes.
    double bigx = 0.0, bigy = 0.0, bigxs = 0.0, bigys = 0.0;
    for (int i = 0; i < n; ++i) {
        bigx = std::max(bigx, std::fabs(x[std::size_t(i) + 1]));
        bigy = std::max(bigy, std::fabs(y[std::size_t(i) + 1]));
        bigxs = std::max(bigxs, std::fabs(w.xs[std::size_t(i)]));
        bigys = std::max(bigys, std::fabs(w.ys[std::size_t(i)]));
    }
    Engine e(w, p, {halfUnit(bigx) / sx, halfUnit(bigy) / sy, bigxs, bigys});
    Candidate* lists = w.best.data();
    Candidate* final = lists + maxGroups * keep;  // the list that goes to the final stage
    clearList(final);

    if (n < partitionFrom) {
        const bool enumerate = n <= enumerationLimit[p];
        e.starts(w.all.data(), n, h, enumerate, randomStarts, final);
    } else {
        // Partition: disjoint random groups, starts within each group.
        int sizes[maxGroups];
        const int ngroup = groupsizes(n, sizes);
        int total = 0;
        for (int g = 0; g < ngroup; ++g) total += sizes[g];
        std::fill(w.taken.begin(), w.taken.begin() + n, 0);
        for (int j = 0; j < total; ++j) {
            int c;
            do c = rtlRandomInt(n);
            while (w.taken[std::size_t(c)]);
            w.taken[std::size_t(c)] = 1;
            w.groupcases[std::size_t(j)] = c;
        }
        const int hg = sizes[0] * h / n;
        int from = 0;
        for (int g = 0; g < ngroup; ++g) {
            clearList(lists + g * keep);
            e.starts(w.groupcases.data() + from, sizes[g], hg, false, randomStarts / ngroup,
                     lists + g * keep);
            from += sizes[g];
        }
        // Merged stage: every kept fit of every group, concentrated on the union.
        const int hm = int((long long)total * h / n);
        for (int g = 0; g < ngroup; ++g)
            for (int i = 0; i < keep; ++i) {
                Candidate c = lists[g * keep + i];
                if (c.objective == emptyEntry) continue;
                e.concentrate(c, w.groupcases.data(), total, hm, startCSteps);
                Engine::offer(final, c);
            }
    }

    // Final stage on all n cases.
    const int c3 = finalsteps(n, p);
    const int finals = n >= finalOnlyBestFrom ? 1 : keep;
    Candidate best;
    best.objective = noFit;
    best.rounding = 0.0;
    bool any = false;
    for (int i = 0; i < finals; ++i) {
        Candidate c = final[i];
        if (c.objective == emptyEntry) continue;
        e.concentrate(c, w.all.data(), n, h, c3);
        // The lowest objective; the first found of equal ones.
        if (clearlyBelow(c.objective, best.objective, roundingSlack(c.rounding + best.rounding))) {
            best = c;
            any = true;
        }
    }
    if (!any) return fit;

    // Back to the units of the data (the published rtran).
    fit.fitted = true;
    fit.slope = best.theta[0] * sy / sx;
    fit.intercept = intercept ? best.theta[1] * sy + my - fit.slope * mx : 0.0;
    fit.objective = best.objective * sy * sy;
    return fit;
}

LtsFit fastlts(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, bool quiet) {
    LtsWork w;
    return fastlts(x, y, n, zeroIntercept, quiet, w);
}

}  // namespace lts
