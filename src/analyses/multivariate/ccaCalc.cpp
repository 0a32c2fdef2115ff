#include "analyses/multivariate/ccaCalc.h"

#include <algorithm>

#include "core/linalg.h"
#include "core/numtext.h"
#include "core/random.h"
#include "core/resampling.h"

namespace cca {

namespace {

// Eigenvalues of C below this fraction of the largest are dropped from the pseudo-inverse.
constexpr double pseudoInverseTolerance = 1e-6;

// The constrained eigenanalysis for one environmental matrix, on work space sized once: the
// permutation test runs it thousands of times without allocating.
class ConstrainedFit {
public:
    enum Outcome { Done, ZeroDeviation, Failed };

    ConstrainedFit(const TarrayD& w, const TarrayDD& Qb, int N, int M, int P)
        : w_(w), Qb_(Qb), N_(N), M_(M), P_(P) {
        sqrtw_ = newVector(N);
        for (int i = 1; i <= N; ++i) sqrtw_[i] = std::sqrt(w[i]);
        Xw_ = newMatrix(N, M);
        C_ = newMatrix(M, M);
        K_ = newMatrix(M, M);
        d_ = newVector(M);
        e_ = newVector(M);
        A_ = newMatrix(N, M);
        T_ = newMatrix(N, M);
        lambda = newVector(M);
        // The small matrix is A'(Q Q')A when there are fewer sites than species, else (A'Q)(A'Q)'.
        gram_ = N <= P;
        if (gram_) {
            G_ = newMatrix(N, N);
            for (int a = 1; a <= N; ++a)
                for (int b = 1; b <= a; ++b) {
                    double s = 0.0;
                    for (int j = 1; j <= P; ++j) s += Qb[a][j] * Qb[b][j];
                    G_[a][b] = G_[b][a] = s;
                }
        } else {
            Z_ = newMatrix(M, P);
        }
    }

    // The eigenvalues of the fitted values of Q on X[1..N][1..M] into lambda[1..rank], then
    // zeros, descending. With vectors, also the eigenvectors of K (columns of K_) and A.
    Outcome fit(const TarrayDD& X) {
        for (int c = 1; c <= M_; ++c) {
            double m = 0.0;
            for (int i = 1; i <= N_; ++i) m += w_[i] * X[i][c];
            double v = 0.0;
            for (int i = 1; i <= N_; ++i) v += w_[i] * (X[i][c] - m) * (X[i][c] - m);
            const double s = std::sqrt(v);
            if (!(s > 0.0) || !std::isfinite(s)) return ZeroDeviation;
            for (int i = 1; i <= N_; ++i) Xw_[i][c] = sqrtw_[i] * (X[i][c] - m) / s;
        }
        // Row by row: the matrices are stored by rows.
        for (int a = 1; a <= M_; ++a)
            for (int b = 1; b <= a; ++b) C_[a][b] = 0.0;
        for (int i = 1; i <= N_; ++i) {
            const double* x = Xw_[i].data();
            for (int a = 1; a <= M_; ++a)
                for (int b = 1; b <= a; ++b) C_[a][b] += x[a] * x[b];
        }
        for (int a = 1; a <= M_; ++a)
            for (int b = 1; b < a; ++b) C_[b][a] = C_[a][b];
        if (!symmetricEigen(C_, M_)) return Failed;

        // A = Xw V D^-1/2 over the directions kept.
        double dmax = 0.0;
        for (int k = 1; k <= M_; ++k) dmax = std::max(dmax, d_[k]);
        rank_ = 0;
        for (int k = 1; k <= M_; ++k) {
            if (!(d_[k] > pseudoInverseTolerance * dmax)) continue;
            ++rank_;
            const double f = 1.0 / std::sqrt(d_[k]);
            for (int i = 1; i <= N_; ++i) {
                double s = 0.0;
                for (int c = 1; c <= M_; ++c) s += Xw_[i][c] * C_[c][k];
                A_[i][rank_] = s * f;
            }
        }
        const int r = rank_;
        if (gram_) {
            for (int i = 1; i <= N_; ++i) {
                double* t = T_[i].data();
                for (int k = 1; k <= r; ++k) t[k] = 0.0;
                const double* g = G_[i].data();
                for (int h = 1; h <= N_; ++h) {
                    const double gh = g[h];
                    const double* a = A_[h].data();
                    for (int k = 1; k <= r; ++k) t[k] += gh * a[k];
                }
            }
            for (int a = 1; a <= r; ++a)
                for (int b = 1; b <= a; ++b) K_[a][b] = 0.0;
            for (int i = 1; i <= N_; ++i) {
                const double* x = A_[i].data();
                const double* t = T_[i].data();
                for (int a = 1; a <= r; ++a)
                    for (int b = 1; b <= a; ++b) K_[a][b] += x[a] * t[b];
            }
            for (int a = 1; a <= r; ++a)
                for (int b = 1; b < a; ++b) K_[b][a] = K_[a][b];
        } else {
            projectSpecies();
            for (int a = 1; a <= r; ++a)
                for (int b = 1; b <= a; ++b) {
                    double s = 0.0;
                    for (int j = 1; j <= P_; ++j) s += Z_[a][j] * Z_[b][j];
                    K_[a][b] = K_[b][a] = s;
                }
        }
        if (r > 0 && !symmetricEigen(K_, r)) return Failed;
        for (int k = 1; k <= r; ++k) lambda[k] = d_[k];
        if (r > 0) eigsrt(lambda, K_, r);
        for (int k = 1; k <= M_; ++k)
            if (k > r || lambda[k] < 0.0) lambda[k] = 0.0;
        return Done;
    }

    // After fit: the eigenvectors u_k = Q'A w_k / sqrt(lambda_k) of the fitted cross-products,
    // for k = 1..count (zero where lambda_k is 0).
    void eigenvectors(TarrayDD& U, int count) {
        if (gram_) {
            Z_ = newMatrix(M_, P_);
            projectSpecies();
        }
        U = newMatrix(P_, count);
        for (int k = 1; k <= std::min(count, rank_); ++k) {
            if (!(lambda[k] > 0.0)) continue;
            const double f = 1.0 / std::sqrt(lambda[k]);
            for (int j = 1; j <= P_; ++j) {
                double s = 0.0;
                for (int a = 1; a <= rank_; ++a) s += Z_[a][j] * K_[a][k];
                U[j][k] = s * f;
            }
        }
    }

    TarrayD lambda;  // [1..M]

private:
    // Z = A'Q (rank x P).
    void projectSpecies() {
        for (int a = 1; a <= rank_; ++a) {
            double* z = Z_[a].data();
            for (int j = 1; j <= P_; ++j) z[j] = 0.0;
            for (int i = 1; i <= N_; ++i) {
                const double f = A_[i][a];
                const double* q = Qb_[i].data();
                for (int j = 1; j <= P_; ++j) z[j] += f * q[j];
            }
        }
    }

    // Eigenvalues into d_[1..n], eigenvectors into the columns of a (Householder + QL).
    bool symmetricEigen(TarrayDD& a, int n) {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (!std::isfinite(a[i][j])) return false;
        tred2(a, n, d_, e_);
        tqli(d_, e_, n, a);
        for (int i = 1; i <= n; ++i)
            if (!std::isfinite(d_[i])) return false;
        return true;
    }

    const TarrayD& w_;
    const TarrayDD& Qb_;
    int N_, M_, P_;
    bool gram_ = false;
    int rank_ = 0;
    TarrayD sqrtw_, d_, e_;
    TarrayDD Xw_, C_, K_, A_, T_, G_, Z_;
};

TarrayD siteWeights(const Result& r) {
    TarrayD w = newVector(r.N);
    for (int i = 1; i <= r.N; ++i) w[i] = r.fi[i] / r.fpp;
    return w;
}

// The magnitude whose rounding every eigenvalue of a fit on the variables X carries: the eigenvalues
// are those of a matrix formed from Qb projected on the standardised variables, so they carry
// units in the last place of Qb's sum of squares (the total inertia, which bounds each of them),
// times the relative rounding of the standardised variables: 1 plus their largest |value| over
// their weighted sd (time stamps near 1.7E9 keep their rounding through the centring). Twice:
// two such values are compared.
double eigenvalueMagnitude(const TarrayDD& Qb, const TarrayD& w, const TarrayDD& X, int N, int M,
                           int P) {
    double inertia = 0.0;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= P; ++j) inertia += Qb[i][j] * Qb[i][j];
    double reach = 0.0;
    for (int c = 1; c <= M; ++c) {
        double m = 0.0, far = 0.0;
        for (int i = 1; i <= N; ++i) {
            m += w[i] * X[i][c];
            far = std::max(far, std::fabs(X[i][c]));
        }
        double v = 0.0;
        for (int i = 1; i <= N; ++i) v += w[i] * (X[i][c] - m) * (X[i][c] - m);
        if (v > 0.0) reach = std::max(reach, far / std::sqrt(v));
    }
    return 2.0 * inertia * (1.0 + reach);
}

}  // namespace

double Result::trace() const {
    double t = 0.0;
    for (int k = 1; k <= numaxes; ++k) t += lambda[k];
    return t;
}

Result analyse(const TarrayDD& X, const TarrayDD& F, int N, int M, int P,
               const QStringList& rownames, const QStringList& speciesnames,
               const Progress& progress) {
    Result r;
    r.N = N;
    r.M = M;
    r.P = P;
    r.numaxes = std::max(0, std::min({P - 1, M, N - 1}));
    r.fi = newVector(N);
    r.fj = newVector(P);
    for (int i = 1; i <= N; ++i) {
        double s = 0.0;
        for (int j = 1; j <= P; ++j) s += F[i][j];
        r.fi[i] = s;
        if (s == 0.0) {
            r.error = "Zero row total for row " + rownames.value(i - 1);
            return r;
        }
        r.fpp += s;
    }
    reportProgress(progress, 5, 100);
    for (int j = 1; j <= P; ++j) {
        double s = 0.0;
        for (int i = 1; i <= N; ++i) s += F[i][j];
        r.fj[j] = s;
        if (s == 0.0) {
            r.error = "Zero column total for column \"" + speciesnames.value(j - 1) + "\"";
            return r;
        }
    }
    // Negative counts leave a weight without a square root.
    for (int i = 1; i <= N; ++i)
        if (r.fi[i] < 0.0 || r.fpp <= 0.0) r.error = "Negative row or column sums not allowed";
    for (int j = 1; j <= P; ++j)
        if (r.fj[j] < 0.0) r.error = "Negative row or column sums not allowed";
    if (!r.error.isEmpty()) return r;

    r.Qb = newMatrix(N, P);
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= P; ++j)
            r.Qb[i][j] =
                (F[i][j] * r.fpp - r.fi[i] * r.fj[j]) / (std::sqrt(r.fi[i] * r.fj[j]) * r.fpp);
    reportProgress(progress, 10, 100);

    const TarrayD w = siteWeights(r);
    ConstrainedFit fit(w, r.Qb, N, M, P);
    const ConstrainedFit::Outcome outcome = fit.fit(X);
    if (outcome == ConstrainedFit::ZeroDeviation) {
        r.error = QStringLiteral("Zero standard deviation");
        return r;
    }
    if (outcome == ConstrainedFit::Failed) {
        r.error = QStringLiteral("svd fail");
        return r;
    }
    reportProgress(progress, 70, 100);
    r.lambda = newVector(P);
    // An eigenvalue within the rounding it carries is 0, as in exact arithmetic: its axis then has
    // no site scores ("Zero standard deviation" below) whatever the sign its rounding took.
    const TieRounding zero = roundingOf(eigenvalueMagnitude(r.Qb, w, X, N, M, P), 8.0 + N);
    for (int k = 1; k <= std::min(M, P); ++k) {
        if (notAbove(fit.lambda[k], 0.0, zero)) fit.lambda[k] = 0.0;
        r.lambda[k] = fit.lambda[k];
    }
    fit.eigenvectors(r.U, r.numaxes);
    reportProgress(progress, 75, 100);

    // Site scores: weighted averages of the species scores, Q U / sqrt(w) / sqrt(lambda).
    r.Vhat = newMatrix(N, r.numaxes);
    for (int k = 1; k <= r.numaxes; ++k) {
        if (!(r.lambda[k] > 0.0)) continue;
        const double root = std::sqrt(r.lambda[k]);
        for (int i = 1; i <= N; ++i) {
            double s = 0.0;
            for (int j = 1; j <= P; ++j) s += r.Qb[i][j] * r.U[j][k];
            r.Vhat[i][k] = s / std::sqrt(w[i]) / root;
        }
    }
    reportProgress(progress, 85, 100);

    // Correlations of the variables with the site scores over the sites (unweighted).
    r.Cor = newMatrix(M, r.numaxes);
    const auto centred = [N](TarrayD& v) {
        double m = 0.0;
        for (int i = 1; i <= N; ++i) m += v[i];
        m /= N;
        double q = 0.0;
        for (int i = 1; i <= N; ++i) {
            v[i] -= m;
            q += v[i] * v[i];
        }
        return std::sqrt(q / (N - 1));
    };
    TarrayD x = newVector(N), y = newVector(N);
    for (int c = 1; c <= M; ++c) {
        for (int i = 1; i <= N; ++i) x[i] = X[i][c];
        const double sx = centred(x);
        for (int k = 1; k <= r.numaxes; ++k) {
            for (int i = 1; i <= N; ++i) y[i] = r.Vhat[i][k];
            const double sy = centred(y);
            if (sx == 0.0 || sy == 0.0) {
                r.error = QStringLiteral("Zero standard deviation");
                return r;
            }
            double s = 0.0;
            for (int i = 1; i <= N; ++i) s += x[i] * y[i];
            r.Cor[c][k] = s / (N - 1) / (sx * sy);
        }
    }
    reportProgress(progress, 100, 100);
    return r;
}

double speciesScore(const Result& r, int j, int k, bool type2) {
    const double v = r.U[j][k] / std::sqrt(r.fj[j] / r.fpp);
    return type2 ? v * std::sqrt(r.lambda[k]) : v;
}

double siteScore(const Result& r, int i, int k, bool type2) {
    return type2 ? r.Vhat[i][k] : r.Vhat[i][k] * std::sqrt(r.lambda[k]);
}

PermutationResult permutation(const Result& r, const TarrayDD& X, int n, const Progress& progress) {
    PermutationResult p;
    p.n = n;
    p.pvec = newVector(r.numaxes);
    p.trace = r.trace();
    if (!r.error.isEmpty() || n < 1) {
        p.error = n < 1 ? QStringLiteral("Illegal permutation N value") : r.error;
        return p;
    }
    const int N = r.N, M = r.M;
    const TarrayD w = siteWeights(r);
    ConstrainedFit fit(w, r.Qb, N, M, r.P);
    // The variables centred once on their plain means: the eigenvalues do not change with a
    // shift of a variable, and each permutation's weighted centring then rounds at the
    // variables' spread, not at their distance from 0 (time stamps near 1.7E9).
    TarrayDD W = X;
    for (int c = 1; c <= M; ++c) {
        double m = 0.0;
        for (int i = 1; i <= N; ++i) m += W[i][c];
        m /= N;
        for (int i = 1; i <= N; ++i) W[i][c] -= m;
    }
    // The observed eigenvalues, from the centred variables as the permuted ones are.
    if (fit.fit(W) != ConstrainedFit::Done) {
        p.error = QStringLiteral("svd fail");
        return p;
    }
    // Equal in exact arithmetic counts as reaching: rounding differs with the order of the rows.
    // Every eigenvalue, observed or permuted, is one of a matrix formed from Qb projected on the
    // standardised variables, so it carries units in the last place of Qb's sum of squares (the
    // total inertia, which bounds each of them and is the same under every permutation), times
    // the relative rounding of the standardised variables: 1 plus their largest |value| over
    // their weighted sd. Both values count; the units grow with the N sites of each sum, and
    // the trace sums M more.
    const double magnitude = eigenvalueMagnitude(r.Qb, w, W, N, M, r.P);
    TarrayD threshold = newVector(r.numaxes);
    double observedTrace = 0.0;
    for (int k = 1; k <= r.numaxes; ++k) {
        threshold[k] = lowestTie(fit.lambda[k], roundingOf(magnitude, 8.0 + N));
        observedTrace += fit.lambda[k];
    }
    const double traceThreshold = lowestTie(observedTrace, roundingOf(magnitude, 8.0 + N + M));
    TarrayD count = newVector(r.numaxes);
    double tracecount = 0.0;
    for (int t = 1; t <= n; ++t) {
        if (t % 100 == 0) reportProgress(progress, t, n);
        for (int s = 1; s <= N; ++s) {
            const int r1 = rtlRandomInt(N) + 1;
            const int r2 = rtlRandomInt(N) + 1;
            std::swap(W[r1], W[r2]);
        }
        if (fit.fit(W) != ConstrainedFit::Done) {
            p.error = QStringLiteral("svd fail");
            return p;
        }
        double sum = 0.0;
        for (int k = 1; k <= r.numaxes; ++k) {
            if (fit.lambda[k] >= threshold[k]) count[k] += 1.0;
            sum += fit.lambda[k];
        }
        if (sum >= traceThreshold) tracecount += 1.0;
    }
    for (int k = 1; k <= r.numaxes; ++k) p.pvec[k] = (count[k] + 1.0) / (n + 1.0);
    p.tracep = (tracecount + 1.0) / (n + 1.0);
    return p;
}

}  // namespace cca
