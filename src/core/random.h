// Random numbers and resampling.
//
// Two independent generators live here. ran1 is the program's own: seeded once by the main
// window (setseed(-2)) and never again, so permutation tests, bootstraps and Monte Carlo runs
// repeat from one program start to the next. The run-time library generator (rtl...) is the
// second one, seeded from the clock at start-up; rcont2 and several windows draw from it.
// Both hold program-wide state and are used from the GUI thread only.
#pragma once

#include <cstdint>
#include <utility>

#include "core/arrays.h"
#include "core/progress.h"

// Sets the state of ran1. A negative seed makes the next ran1 call re-initialise the
// shuffle table from |seed|; a seed of 0 re-initialises from 1.
void setseed(int seed);
// The next uniform deviate in (0, 0.9999999].
double ran1();
// Sets the flag that says gasdev holds a stored second deviate; 0 discards it.
void setgaussflag(int flag);
// A standard normal deviate (polar method on ran1; the partner of each pair is kept).
double gasdev();
// A deviate of the gamma distribution of integer order k and unit scale; 0 for k <= 0.
double gamdev(int k);

// Permutation test of the difference of two means: the values of x1[1..] and x2[1..] are
// pooled (x1 first) and the pool is shuffled nperm times with ran1, each shuffle going on from
// the last order (for i = N down to 3, position i swapped with position floor(ran1 i) + 1, so
// that positions 1 and 2 stay in the first group); the first length(x1) - 1 values form the
// first group. p = (count + 1)/(nperm + 1), count being the shuffles with |mean1 - mean2| >=
// observed or tied with it (MeanDifferenceTie, resampling.h). x1 and x2 are not changed.
// progress runs every progressInterval shuffles.
void permmeans(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm,
               const Progress& progress = {});
// Permutation test of the ratio of two variances (larger over smaller), shuffled as permmeans:
// shuffles in which either group variance is 0 are not valid; p = (count + 1)/(valid + 1), the
// ties as VarianceRatioTie (resampling.h) decides them. The groups' sums of squares are formed in
// extended precision, which holds the squares of any doubles, and the observed ratio is taken in
// it too: values as they are give ratios beyond the double range their test.
void permvariances(const TarrayD& x1, const TarrayD& x2, double& p, long double observed, int nperm,
                   const Progress& progress = {});

// The same tests with their ran1 values read from a feed drawn ahead (core/ran1feed.h), the
// shuffles on this thread and the judging of each permutation on other threads: the same p as
// the serial forms above. nullptr is the serial form.
class Ran1Feed;
void permmeans(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm,
               const Progress& progress, Ran1Feed* feed);
void permvariances(const TarrayD& x1, const TarrayD& x2, double& p, long double observed, int nperm,
                   const Progress& progress, Ran1Feed* feed);
// The ran1 values a permutation loop of n values takes: nperm (n - 2).
long long permutationDraws(int n, int nperm);

// One random nrow x ncol table with row totals nrowt[1..nrow] and column totals
// ncolt[1..ncol] into matrix[1..nrow][1..ncol] (Patefield's algorithm AS 159), drawn from the
// run-time library generator. With key false the margins are checked and fact[k + 1] = ln k!
// prepared for k = 0..ntotal, and key is set; later calls with key true reuse them.
// ierror: 0 done; 1 nrow <= 1; 2 ncol <= 1; 3 a row total below 1; 4 a column total <= 0;
// 5 grand total above 30000; 6 the row totals do not add up to the column totals.
// On an error matrix is left unchanged.
void rcont2(int nrow, int ncol, const TarrayI& nrowt, const TarrayI& ncolt, TarrayI& jwork,
            TarrayII& matrix, bool& key, int& ierror, int& ntotal, int& nrowm, int& ncolm,
            TarrayD& fact);

// The run-time library generator: one program-wide Mersenne Twister (Mt19937 below).
// Uniform deviate in [0, 1).
double rtlRandom();
// Uniform integer in 0..n-1 (the library's Random(n)); 0 for n <= 0.
int rtlRandomInt(int n);
// Sets the generator's seed (RandSeed := seed): the sequence that follows is fixed.
void rtlRandSeed(int seed);
// Seeds the generator from the clock (done once at start-up).
void rtlRandomize();

// ---- The generators inside long loops ----
//
// A permutation or bootstrap loop draws a deviate per value and replicate, millions of them:
// these inline forms give exactly the deviates of ran1 and rtlRandomInt, in the same order,
// without a function call per draw.

// The modulus of ran1's congruential generator, 2^31 - 1.
inline constexpr int ran1Modulus = 2147483647;

// The state of ran1: the congruential state, the last value handed out and the shuffle table.
struct Ran1State {
    int idum = 0;
    int iy = 0;
    int iv[32] = {};
};
// The program-wide state behind ran1 and setseed.
Ran1State& ran1State();
// Fills the shuffle table from the seed in s.idum (the first call after setseed).
void ran1Initialise(Ran1State& s);

// The next ran1 deviate of the state s (Park and Miller's multiplier 16807 modulo 2^31 - 1,
// reduced with the identity 2^31 = 1 instead of Schrage's method: the same integers).
inline double ran1Next(Ran1State& s) {
    if (s.idum <= 0 || s.iy == 0) ran1Initialise(s);
    const std::uint64_t product = 16807u * std::uint64_t(std::uint32_t(s.idum));
    std::uint32_t r = std::uint32_t(product & 0x7FFFFFFFu) + std::uint32_t(product >> 31);
    if (r >= 0x7FFFFFFFu) r -= 0x7FFFFFFFu;
    s.idum = int(r);
    const int j = s.iy >> 26;  // iy div 2^26: a table position 0..31
    s.iy = s.iv[j];
    s.iv[j] = s.idum;
    const double temp = s.iy / double(ran1Modulus);
    return temp > 0.9999999 ? 0.9999999 : temp;
}

// ran1 for one loop: the state is copied in on construction (initialised first when ran1 would
// do so on its next call) and written back on destruction, and held in plain members in
// between, so that it stays in registers. No other ran1 call may come between.
class Ran1Stream {
public:
    Ran1Stream() {
        Ran1State& g = ran1State();
        if (g.idum <= 0 || g.iy == 0) ran1Initialise(g);
        idum_ = g.idum;
        iy_ = g.iy;
        for (int k = 0; k < 32; ++k) iv_[k] = g.iv[k];
    }
    ~Ran1Stream() {
        Ran1State& g = ran1State();
        g.idum = idum_;
        g.iy = iy_;
        for (int k = 0; k < 32; ++k) g.iv[k] = iv_[k];
    }
    Ran1Stream(const Ran1Stream&) = delete;
    Ran1Stream& operator=(const Ran1Stream&) = delete;

    // The next deviate, as ran1Next.
    double next() {
        const std::uint64_t product = 16807u * std::uint64_t(std::uint32_t(idum_));
        std::uint32_t r = std::uint32_t(product & 0x7FFFFFFFu) + std::uint32_t(product >> 31);
        if (r >= 0x7FFFFFFFu) r -= 0x7FFFFFFFu;
        idum_ = int(r);
        const int j = iy_ >> 26;
        iy_ = iv_[j];
        iv_[j] = idum_;
        const double temp = iy_ / double(ran1Modulus);
        return temp > 0.9999999 ? 0.9999999 : temp;
    }
    // floor(ran1 m): a position 0..m-1.
    int below(int m) { return int(next() * m); }

private:
    int idum_ = 0;
    int iy_ = 0;
    int iv_[32] = {};
};

// The permutation tests' shuffle of v[0..n-1] with ran1, from the back: for the 1-based positions
// i = n down to last, position i is exchanged with position floor(ran1 i) + 1. Each call shuffles
// the order the previous one left further (last = 2 shuffles all; 3 keeps positions 1 and 2 in
// the first group).
// random is ran1 itself (Ran1Stream) or a reader of its stream drawn ahead (Ran1FeedReader).
template <class T, class Source>
inline void ran1Shuffle(T* v, int n, int last, Source& random) {
    for (int i = n; i >= last; --i) std::swap(v[i - 1], v[random.below(i)]);
}

// The Mersenne Twister MT19937 of Matsumoto and Nishimura (ACM TOMACS 8, 1998): the sequence
// of std::mt19937 for the same seed, with the state regenerated in one plain loop per 624
// outputs (three times faster than the library's in our builds).
class Mt19937 {
public:
    explicit Mt19937(std::uint32_t seed = 5489u) { this->seed(seed); }
    void seed(std::uint32_t s) {
        mt_[0] = s;
        for (int k = 1; k < n; ++k) mt_[k] = 1812433253u * (mt_[k - 1] ^ (mt_[k - 1] >> 30)) + k;
        i_ = n;
    }
    std::uint32_t operator()() {
        if (i_ >= n) twist();
        std::uint32_t y = mt_[i_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }

private:
    static constexpr int n = 624, m = 397;
    void twist() {
        constexpr std::uint32_t upper = 0x80000000u, lower = 0x7fffffffu, a = 0x9908b0dfu;
        auto mix = [](std::uint32_t hi, std::uint32_t lo) {
            const std::uint32_t y = (hi & upper) | (lo & lower);
            return (y >> 1) ^ ((y & 1u) ? a : 0u);
        };
        for (int k = 0; k < n - m; ++k) mt_[k] = mt_[k + m] ^ mix(mt_[k], mt_[k + 1]);
        for (int k = n - m; k < n - 1; ++k) mt_[k] = mt_[k + m - n] ^ mix(mt_[k], mt_[k + 1]);
        mt_[n - 1] = mt_[m - 1] ^ mix(mt_[n - 1], mt_[0]);
        i_ = 0;
    }
    std::uint32_t mt_[n];
    int i_ = n;
};

// The engine of rtlRandom.
Mt19937& rtlEngine();
// rtlRandomInt(m) on the engine g, for m >= 1.
inline int rtlBelow(Mt19937& g, int m) {
    const std::uint32_t a = g() >> 5, b = g() >> 6;
    const double u = (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    const int k = int(u * m);
    return k < m ? k : m - 1;
}
