// Distances between aligned nucleotide sequences: p-distance, Jukes-Cantor, Kimura's two
// parameters, Tajima-Nei and Tamura.
//
// One row per sequence, one column per site; codes 1 = A, 2 = T (U), 3 = C, 4 = G. Transitions
// are A <-> G (1 <-> 4) and T <-> C (2 <-> 3); every other change is a transversion. Hamming,
// Jukes-Cantor and Kimura compare the cell values themselves; Tajima-Nei and Tamura read the
// integer part of each cell and refuse any other code.
#include <cmath>

#include "core/distancekit.h"
#include "core/distances.h"
#include "core/messages.h"

namespace {

// For two different codes 1..4: A-G and T-C are the pairs that sum to 5.
inline bool isTransition(int x, int y) {
    return x + y == 5;
}

// The transition partner of a code 1..4, 0 for any other value.
inline int partner(double x) {
    if (x == 1.0) return 4;
    if (x == 4.0) return 1;
    if (x == 2.0) return 3;
    if (x == 3.0) return 2;
    return 0;
}

// Number of differing common known columns (diff) and their number (k).
void countDifferences(const double* x, const double* y, int ncols, int& diff, int& k) {
    int d = 0, kk = 0;
    for (int c = 1; c <= ncols; ++c) {
        if (x[c] == missing || y[c] == missing) continue;
        ++kk;
        d += x[c] != y[c];
    }
    diff = d;
    k = kk;
}

// True when every known cell of rows 1..n reads as a code 1..4; otherwise the message (unless
// quiet) and err.
bool checkCodes(const TarrayDD& arr, int n, int ncols, int& err, bool quiet) {
    for (int i = 1; i <= n; ++i)
        for (int c = 1; c <= ncols; ++c) {
            const double x = arr[i][c];
            if (x == missing) continue;
            const double code = std::trunc(x);
            if (code < 1.0 || code > 4.0) {
                if (!quiet) showError("Matrix contains unknown sequence codes");
                err = 1;
                return false;
            }
        }
    return true;
}

}  // namespace

// ---- p-distance ----

void disthamming(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    const bool ok = distkit::fillSymmetricInRowOrder(dist, n, [&](int i, int j, double& v) {
        int diff, k;
        countDifferences(arr[i].data(), arr[j].data(), ncols, diff, k);
        if (k == 0) return false;
        v = double(diff) / k;
        return true;
    });
    if (!ok) distkit::noCommon(quiet, err);
}

void simhamming(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    disthamming(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Jukes-Cantor ----

// Jukes and Cantor (1969): d = -3/4 ln(1 - 4p/3), undefined for p >= 3/4.
void distjukescantor(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    bool undefined = false;
    const bool ok = distkit::fillSymmetricInRowOrder(dist, n, [&](int i, int j, double& v) {
        int diff, k;
        countDifferences(arr[i].data(), arr[j].data(), ncols, diff, k);
        if (k == 0) return false;
        const double p = double(diff) / k;
        if (p >= 0.75) {
            undefined = true;
            return false;
        }
        v = distkit::plusZero(-0.75 * std::log(1.0 - 4.0 * p / 3.0));
        return true;
    });
    if (undefined) {
        showError("Undefined Jukes-Cantor distance (p>0.75)");  // whatever quiet says
        err = 1;
    } else if (!ok) {
        distkit::noCommon(quiet, err);
    }
}

void simjukescantor(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distjukescantor(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Kimura ----

// Kimura's (1980) two-parameter distance d = -ln(1 - 2P - Q)/2 - ln(1 - 2Q)/4, with P and Q the
// proportions of transitions and transversions among the k common known sites; 1 where a
// logarithm is undefined. A difference involving a value that is no code 1..4 is neither
// kind (it still counts in k), so the matrix stays symmetric.
void distkimura(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    const bool ok = distkit::fillSymmetricInRowOrder(dist, n, [&](int i, int j, double& v) {
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        int k = 0, transitions = 0, transversions = 0;
        for (int c = 1; c <= ncols; ++c) {
            if (x[c] == missing || y[c] == missing) continue;
            ++k;
            if (x[c] == y[c]) continue;
            const int px = partner(x[c]);
            if (px == 0 || partner(y[c]) == 0) continue;
            if (y[c] == px)
                ++transitions;
            else
                ++transversions;
        }
        if (k == 0) return false;
        const double P = double(transitions) / k, Q = double(transversions) / k;
        const double t1 = 1.0 - 2.0 * P - Q, t2 = 1.0 - 2.0 * Q;
        v = t1 <= 0.0 || t2 <= 0.0 ? 1.0
                                   : distkit::plusZero(-std::log(t1) / 2.0 - std::log(t2) / 4.0);
        return true;
    });
    if (!ok) distkit::noCommon(quiet, err);
}

void simkimura(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distkimura(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Tajima-Nei ----

// Tajima and Nei (1984): d = -b ln(1 - p/b), b = (1 - sum g_u^2 + p^2/h) / 2,
// h = sum_{u<v} x_uv^2 / (2 g_u g_v), with g the base frequencies of the two sequences together
// and x_uv the relative frequency of the site pairs with bases u and v.
void disttajimanei(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    if (!checkCodes(arr, n, ncols, err, quiet)) return;
    enum class Failure { None, NoCommon, MissingBase, Undefined } failure = Failure::None;
    distkit::fillSymmetricInRowOrder(dist, n, [&](int i, int j, double& v) {
        if (i == j) {
            v = 0.0;
            return true;
        }
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        double g[5] = {0, 0, 0, 0, 0};
        double pairs[5][5] = {};
        int k = 0, diff = 0;
        for (int c = 1; c <= ncols; ++c) {
            if (x[c] == missing || y[c] == missing) continue;
            const int u = int(std::trunc(x[c])), w = int(std::trunc(y[c]));
            ++k;
            diff += u != w;
            g[u] += 1.0;
            g[w] += 1.0;
            pairs[std::min(u, w)][std::max(u, w)] += 1.0;
        }
        if (k == 0) {
            failure = Failure::NoCommon;
            return false;
        }
        for (int u = 1; u <= 4; ++u) {
            g[u] /= 2.0 * k;
            if (g[u] == 0.0) {
                failure = Failure::MissingBase;
                return false;
            }
        }
        const double p = double(diff) / k;
        double h = 0.0, sumg2 = 0.0;
        for (int u = 1; u <= 4; ++u) {
            sumg2 += g[u] * g[u];
            for (int w = u + 1; w <= 4; ++w) {
                const double xuw = pairs[u][w] / k;
                h += xuw * xuw / (2.0 * g[u] * g[w]);
            }
        }
        if (h == 0.0) h = 1e-10;
        const double b = (1.0 - sumg2 + p * p / h) / 2.0;
        if (p / b >= 1.0) {
            failure = Failure::Undefined;
            return false;
        }
        v = distkit::plusZero(-b * std::log(1.0 - p / b));
        return true;
    });
    switch (failure) {
        case Failure::None:
            break;
        case Failure::NoCommon:
            distkit::noCommon(quiet, err);
            break;
        case Failure::MissingBase:
            if (!quiet) showError("Matrix contains row with missing nucleotides");
            err = 1;
            break;
        case Failure::Undefined:
            showError("Undefined Tajima-Nei distance (p/b>1)");  // whatever quiet says
            err = 1;
            break;
    }
}

void simtajimanei(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    disttajimanei(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Tamura ----

// Tamura (1992): d = -h ln(1 - P/h - Q) - (1 - h)/2 ln(1 - 2Q), h = 2 theta (1 - theta), theta
// the G + C content of the two sequences together; 1 where a logarithm is undefined.
void disttamura(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    if (!checkCodes(arr, n, ncols, err, quiet)) return;
    enum class Failure { None, NoCommon, NoGC } failure = Failure::None;
    distkit::fillSymmetricInRowOrder(dist, n, [&](int i, int j, double& v) {
        if (i == j) {
            v = 0.0;
            return true;
        }
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        int k = 0, gc = 0, transitions = 0, transversions = 0;
        for (int c = 1; c <= ncols; ++c) {
            if (x[c] == missing || y[c] == missing) continue;
            const int u = int(std::trunc(x[c])), w = int(std::trunc(y[c]));
            ++k;
            gc += (u >= 3) + (w >= 3);
            if (u == w) continue;
            if (isTransition(u, w))
                ++transitions;
            else
                ++transversions;
        }
        if (k == 0) {
            failure = Failure::NoCommon;
            return false;
        }
        const double theta = gc / (2.0 * k);
        const double h = 2.0 * theta * (1.0 - theta);
        if (h == 0.0) {
            failure = Failure::NoGC;
            return false;
        }
        const double P = double(transitions) / k, Q = double(transversions) / k;
        const double t1 = 1.0 - P / h - Q, t2 = 1.0 - 2.0 * Q;
        v = t1 <= 0.0 || t2 <= 0.0
                ? 1.0
                : distkit::plusZero(-h * std::log(t1) - (1.0 - h) / 2.0 * std::log(t2));
        return true;
    });
    if (failure == Failure::NoCommon) {
        distkit::noCommon(quiet, err);
    } else if (failure == Failure::NoGC) {
        if (!quiet) showError("No C or G in data - Tamura can not be computed");
        err = 1;
    }
}
