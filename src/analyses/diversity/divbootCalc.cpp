#include "analyses/diversity/divbootCalc.h"

#include <algorithm>

#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/random.h"
#include "core/specfun.h"

namespace diversity {

namespace {

// Stirling-series correction term of ln z! used by the final BTPE test.
double stirlingCorrection(double z) {
    const double z2 = z * z;
    return (13860.0 - (462.0 - (132.0 - (99.0 - 140.0 / z2) / z2) / z2) / z2) / z / 166320.0;
}

// BTPE (Kachitvichyanukul & Schmeiser 1988) for n trials of probability p <= 0.5 with np > 30:
// a triangle, two parallelograms and two exponential tails majorise the distribution; a
// candidate is accepted by the probability ratio computed from the mode when it lies near the
// mode or far out, otherwise by the squeeze on ln v and, between its bounds, Stirling's series.
long long btpe(long long n, double p) {
    const double q = 1.0 - p;
    const double np = n * p;
    const double ffm = np + p;
    const long long m = (long long)ffm;
    const double fm = double(m);
    const double npq = np * q;
    const double p1 = std::floor(2.195 * std::sqrt(npq) - 4.6 * q) + 0.5;
    const double xm = fm + 0.5;
    const double xl = xm - p1;
    const double xr = xm + p1;
    const double c = 0.134 + 20.5 / (15.3 + fm);
    double a = (ffm - xl) / (ffm - xl * p);
    const double laml = a * (1.0 + 0.5 * a);
    a = (xr - ffm) / (xr * q);
    const double lamr = a * (1.0 + 0.5 * a);
    const double p2 = p1 * (1.0 + c + c);
    const double p3 = p2 + c / laml;
    const double p4 = p3 + c / lamr;
    const double nd = double(n);

    for (;;) {
        const double u = ran1() * p4;
        double v = ran1();
        long long ix;
        if (u <= p1) {
            // The triangle: accepted at once.
            return (long long)(xm - p1 * v + u);
        }
        if (u <= p2) {
            // The parallelograms.
            const double x = xl + (u - p1) / c;
            v = v * c + 1.0 - std::fabs(xm - x) / p1;
            if (v > 1.0 || v <= 0.0) continue;
            ix = (long long)x;
        } else if (u <= p3) {
            // The left exponential tail.
            const double x = xl + std::log(v) / laml;
            if (x < 0.0) continue;
            ix = (long long)x;
            v *= (u - p2) * laml;
        } else {
            // The right exponential tail.
            ix = (long long)std::floor(xr - std::log(v) / lamr);
            if (ix > n) continue;
            v *= (u - p3) * lamr;
        }

        const long long k = ix > m ? ix - m : m - ix;
        if (k <= 20 || double(k) >= npq / 2.0 - 1.0) {
            // Explicit evaluation of f(ix)/f(m) by the recursion from the mode.
            const double r = p / q;
            const double g = (nd + 1.0) * r;
            double f = 1.0;
            if (m < ix)
                for (long long i = m + 1; i <= ix; ++i) f *= g / double(i) - r;
            else
                for (long long i = ix + 1; i <= m; ++i) f /= g / double(i) - r;
            if (v <= f) return ix;
            continue;
        }

        // Squeeze on ln v with bounds of ln(f(ix)/f(m)).
        const double kd = double(k);
        const double amaxp = kd / npq * ((kd * (kd / 3.0 + 0.625) + 0.1666666666666) / npq + 0.5);
        const double ynorm = -kd * kd / (2.0 * npq);
        const double alv = std::log(v);
        if (alv < ynorm - amaxp) return ix;
        if (alv > ynorm + amaxp) continue;

        // Stirling's formula to machine accuracy.
        const double x1 = double(ix) + 1.0;
        const double f1 = fm + 1.0;
        const double z = nd + 1.0 - fm;
        const double w = nd - double(ix) + 1.0;
        const double bound = xm * std::log(f1 / x1) + (nd - fm + 0.5) * std::log(z / w) +
                             double(ix - m) * std::log(w * p / (x1 * q)) + stirlingCorrection(f1) +
                             stirlingCorrection(z) + stirlingCorrection(x1) + stirlingCorrection(w);
        if (alv <= bound) return ix;
    }
}

// Sequential inversion of the distribution function for a mean np <= 30 (p <= 0.5): the search
// restarts with a new uniform in the far tail beyond 110, where rounding has eaten the
// probabilities.
long long inversion(long long n, double p) {
    const double q = 1.0 - p;
    const double qn = std::pow(q, double(n));
    const double r = p / q;
    const double g = r * (double(n) + 1.0);
    for (;;) {
        double u = ran1();
        long long x = 0;
        double f = qn;
        bool restart = false;
        while (u >= f) {
            if (x > 110) {
                restart = true;
                break;
            }
            u -= f;
            ++x;
            f *= g / double(x) - r;
        }
        if (!restart) return x;
    }
}

}  // namespace

long long Random_Binomial2(long long n, double pp) {
    if (pp >= 0.9999999) return n;
    if (pp <= 0.0000001 || n <= 0) return 0;
    const double p = std::min(pp, 1.0 - pp);
    const long long x = n * p > 30.0 ? btpe(n, p) : inversion(n, p);
    return pp > 0.5 ? n - x : x;
}

const QStringList& bootTypeNames() {
    static const QStringList names = {"Percentiles", "Centered"};
    return names;
}

namespace {

// Positions of the replicate vectors.
enum Rep { repS, repD, repH, repSimpson, repJ, repBerger, repEven, repBrill, repChao1 };

// ln c! and ln c of a replicate count, from the tables where they reach.
inline double lnFactorial(const BootWork& w, long long c) {
    return c < (long long)w.lnfact.size() ? w.lnfact[std::size_t(c)] : lnfactorial(double(c));
}
inline double lnCount(const BootWork& w, long long c) {
    return c < (long long)w.lnc.size() ? w.lnc[std::size_t(c)] : std::log(double(c));
}

// Sizes the work arrays for B replicates of the sample and fills the tables: ln c! and ln c of
// the counts up to N (or the table size), and the conditional probability of each taxon given
// that the taxa before it have had their draws, p_k/(1 - P_k-1), the same in every replicate.
void prepare(BootWork& w, const TarrayD& x, const SampleIndices& s, int B) {
    const std::size_t n = std::size_t(s.S) + 1;
    w.c.assign(n, 0);
    w.cp.assign(n, 0.0);
    double P = 0.0;
    for (std::size_t k = 1; k < n; ++k) {
        const double p = x[k] / s.sum;
        w.cp[k] = p / (1.0 - P);
        P += p;
    }
    for (TarrayD& r : w.rep) r.assign(std::size_t(B) + 1, 0.0);
    const long long tmax = std::min(s.N, BootWork::tableSize);
    w.lnfact.resize(std::size_t(tmax) + 1);
    w.lnc.resize(std::size_t(tmax) + 1);
    w.lnc[0] = 0.0;
    for (long long k = 0; k <= tmax; ++k) {
        w.lnfact[std::size_t(k)] = lnfactorial(double(k));
        if (k > 0) w.lnc[std::size_t(k)] = std::log(double(k));
    }
}

}  // namespace

Bounds bootstrapone(const TarrayD& x, const SampleIndices& s, int B, BootType type, BootWork& work,
                    const Progress& progress) {
    Bounds bounds;
    bounds.lower[int(Index::Individuals)] = bounds.upper[int(Index::Individuals)] = double(s.N);
    if (B < 1 || s.S < 1) return bounds;
    prepare(work, x, s, B);

    const int S = s.S;
    const long long Ntot = s.N;
    const double sum = s.sum;
    const double lnsum = std::log(sum);
    const double lnfactN = lnfactorial(double(Ntot));
    long long* c = work.c.data();
    const double* cp = work.cp.data();
    // A replicate draws one binomial per taxon: thousands of taxa make it long.
    const long long step = progressStep(S);
    for (int b = 1; b <= B; ++b) {
        if (b % step == 0) reportProgress(progress, b - 1, B);
        long long n = Ntot;
        int Sb = 0, F1 = 0, F2 = 0;
        long long cmax = 0, drawn = 0;
        double squares = 0.0, clnc = 0.0, lnfacts = 0.0;
        for (int k = 1; k <= S; ++k) {
            const long long ck = Random_Binomial2(n, cp[k]);
            c[k] = ck;
            n -= ck;
            if (ck <= 0) continue;
            ++Sb;
            if (ck == 1) ++F1;
            if (ck == 2) ++F2;
            cmax = std::max(cmax, ck);
            drawn += ck;
            const double cd = double(ck);
            squares += cd * cd;
            clnc += cd * lnCount(work, ck);
            lnfacts += lnFactorial(work, ck);
        }
        // No individual drawn (counts below 1 in all): sum * sum may underflow to 0.
        const double D = squares == 0 ? 0.0 : squares / (sum * sum);
        // With q_k = c_k/sum: -sum q ln q = (drawn ln(sum) - sum c ln c)/sum.
        const double H = (double(drawn) * lnsum - clnc) / sum;
        work.rep[repS][std::size_t(b)] = Sb;
        work.rep[repD][std::size_t(b)] = D;
        work.rep[repH][std::size_t(b)] = H;
        work.rep[repSimpson][std::size_t(b)] = 1.0 - D;
        work.rep[repJ][std::size_t(b)] = Sb > 1 ? H / std::log(double(Sb)) : 0.0;
        work.rep[repBerger][std::size_t(b)] = double(cmax) / sum;
        work.rep[repEven][std::size_t(b)] = Sb > 0 ? std::exp(H) / Sb : 0.0;
        work.rep[repBrill][std::size_t(b)] = (lnfactN - lnfacts) / sum;
        work.rep[repChao1][std::size_t(b)] = chao1(Sb, F1, F2);
    }
    for (TarrayD& r : work.rep) heapsort(B, r);

    // floor(0.025 B) and floor(0.975 B) in whole numbers; B below 40 would give position 0,
    // which the count reader refuses, and here takes the smallest replicate.
    const std::size_t lo = std::size_t(std::max(1LL, 25LL * B / 1000));
    const std::size_t hi = std::size_t(std::max(1LL, 975LL * B / 1000));
    const auto v = [&](Rep r, std::size_t i) { return work.rep[r][i]; };
    auto set = [&](Index i, double l, double u) {
        bounds.lower[int(i)] = std::isfinite(l) ? l : NAN;
        bounds.upper[int(i)] = std::isfinite(u) ? u : NAN;
    };
    const double Slo = std::floor(v(repS, lo)), Shi = std::floor(v(repS, hi));
    const double N = double(Ntot);

    if (type == BootType::Percentiles) {
        set(Index::TaxaS, Slo, Shi);
        set(Index::Dominance, v(repD, lo), v(repD, hi));
        set(Index::Simpson, v(repSimpson, lo), v(repSimpson, hi));
        set(Index::Shannon, v(repH, lo), v(repH, hi));
        set(Index::Evenness, v(repEven, lo), v(repEven, hi));
        set(Index::Brillouin, v(repBrill, lo), v(repBrill, hi));
        set(Index::Menhinick, Slo / std::sqrt(sum), Shi / std::sqrt(sum));
        set(Index::Margalef, margalef(Slo, N), margalef(Shi, N));
        set(Index::Equitability, v(repJ, lo), v(repJ, hi));
        set(Index::FisherAlpha, fisherAlpha(N, int(Slo)), fisherAlpha(N, int(Shi)));
        set(Index::BergerParker, v(repBerger, lo), v(repBerger, hi));
        set(Index::Chao1, v(repChao1, lo), v(repChao1, hi));
        return bounds;
    }

    // Centred on the sample's value with half the percentile range.
    auto centred = [&](Index i, double value, double halfwidth) {
        set(i, value - halfwidth, value + halfwidth);
    };
    auto half = [&](Rep r) { return (v(r, hi) - v(r, lo)) / 2.0; };
    centred(Index::TaxaS, S, (Shi - Slo) / 2.0);
    centred(Index::Dominance, s.D, half(repD));
    centred(Index::Simpson, 1.0 - s.D, half(repSimpson));
    centred(Index::Shannon, s.H, half(repH));
    centred(Index::Evenness, evenness(s.H, S), half(repEven));
    centred(Index::Brillouin, s.brillouin, half(repBrill));
    centred(Index::Menhinick, S / std::sqrt(N), half(repS) / std::sqrt(N));
    if (Ntot <= 1)
        set(Index::Margalef, 0.0, 0.0);
    else
        centred(Index::Margalef, margalef(S, N), half(repS) / std::log(N));
    if (S <= 1)
        set(Index::Equitability, 0.0, 0.0);
    else
        centred(Index::Equitability, equitability(s.H, S), half(repJ));
    centred(Index::FisherAlpha, s.alpha,
            (fisherAlpha(N, int(Shi)) - fisherAlpha(N, int(Slo))) / 2.0);
    centred(Index::BergerParker, double(s.nmax) / N, half(repBerger));
    centred(Index::Chao1, s.chao1, half(repChao1));
    return bounds;
}

}  // namespace diversity
