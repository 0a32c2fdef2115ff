/*
 * Turns closed outlines into Fourier coefficients of their tangent angle and coefficients back
 * into closed curves. compute sends each row through SUBFIT, which samples the angle of a fitted
 * curve, and SUBPOS, which transforms the samples; HMATCH or HTREE then aligns the whole set if
 * chosen. reconstruct goes the other way and solves for the absent frequency 1 itself. Coefficient
 * rows are used from index 1, entry m belonging to frequency m + 1. Moving the starting point by s
 * multiplies frequency k by e^{iks}, the one operation behind the normalisation and both
 * matchings.
 */
#include "analyses/geometry/hangleCalc.h"

#include <cmath>
#include <complex>

#include "core/constants.h"
#include "core/fourier.h"
#include "core/numtext.h"

namespace hangle {

namespace {

using ComplexD = std::complex<double>;

// Five-point Gauss-Lobatto quadrature on [0, 1].
const double lobattoRoot = std::sqrt(3.0 / 7.0);
const double lobattoNodes[5] = {0.0, (1 - lobattoRoot) / 2, 0.5, (1 + lobattoRoot) / 2, 1.0};
// The weights add up to 1, so a weighted sum over the nodes is directly the mean of a function
// over the segment.
const double lobattoWeights[5] = {1.0 / 20, 49.0 / 180, 64.0 / 180, 49.0 / 180, 1.0 / 20};

// Newton iterations of the segment fit, the closure and the shift search stop after this many
// steps (their convergence tests ask for exact agreement in the last bit).
constexpr int fitIterationLimit = 100;

// Tangent angle relative to the chord direction Am at the fraction u of the arc length. The D term
// is zero at u = 0 and u = 1, so FITSPL can change D without disturbing the angles shared with the
// neighbouring segments.
double theta(double u, double A0, double A1, double Am, double D) {
    return (1 - u) * (A0 - Am) + u * (A1 - Am) - D * u * (1 - u) / 2;
}

// The curvature term D of one segment and the factor turning its chord into its arc length.
void FITSPL(double A0, double A1, double AMEAN, double& DDA, double& DS) {
    // First guess from sin t ≈ t: the mean of theta is then (a + b) / 2 - D / 12, which is zero at
    // D = 6 (a + b). End angles of 0.1 and 0.1 give D = 1.2.
    double D = 6 * ((A0 - AMEAN) + (A1 - AMEAN));
    for (int it = 0; it < fitIterationLimit; ++it) {
        // S is the mean sine of the angle to the chord, the sideways drift of the curve, and must
        // become zero for the curve to end on the next point. H is the derivative of S with
        // respect to D.
        double S = 0, H = 0;
        for (int q = 0; q < 5; ++q) {
            const double u = lobattoNodes[q];
            const double t = theta(u, A0, A1, AMEAN, D);
            S += lobattoWeights[q] * std::sin(t);
            H -= lobattoWeights[q] * std::cos(t) * u * (1 - u) / 2;
        }
        // S * S disappears beside 1 once S is negligible. Leaving here also keeps a zero S or H
        // out of the divisions in the Newton step.
        const long double s2 = (long double)S * S + 1.0L;
        if (s2 == 1.0L || H == 0) break;
        // The factor shortens the step where the slope is small for the size of S: H = -0.05 and S
        // = 0.5 give 124 * 0.0025 / 0.5 = 0.62 of a full step.
        D -= (S / H) * std::min(1.0, 124 * H * H / std::fabs(S));
    }
    double C = 0;
    for (int q = 0; q < 5; ++q)
        C += lobattoWeights[q] * std::cos(theta(lobattoNodes[q], A0, A1, AMEAN, D));
    DDA = D;
    // C is the share of the arc length that advances along the chord, so a chord of 4 with C = 0.8
    // has an arc of 5.
    DS = DS / C;
}

}  // namespace

const QStringList& smoothNames() {
    static const QStringList names{"0", "1", "5", "10", "20", "30"};
    return names;
}

// The enum's own number serves as the harmonic index (Fourth gives 3), so renumbering Start would
// change the normalisation. Hmatch gives 0 and enters HMATCH with its starting points as
// digitised.
int normalisationIndex(Start s) {
    return s == Start::Hmatch ? 0 : int(s);
}

Fit SUBFIT(const TarrayD& values, int nvals, const QString& rowName, int NADJ, Warnings& w) {
    Fit f;
    const int P = nvals / 2;
    TarrayD X = newVector(P + 2), Y = newVector(P + 2);
    int N = 0;
    for (int i = 1; i <= P; ++i) {
        const double x = values[2 * i - 1], y = values[2 * i];
        // The comparison is with the last kept point, so equal points further apart in the row
        // stay. A repeated neighbour would make a segment without length or direction.
        if (N > 0 && x == X[N] && y == Y[N]) {
            if (!w.duplicatewarning) {
                w.texts << "Warning: Have discarded duplicate of point";
                w.duplicatewarning = true;
            }
            continue;
        }
        ++N;
        X[N] = x;
        Y[N] = y;
    }
    // The first point is appended, making point N the same as point 1. A square given as 4 points,
    // or as 5 with the first repeated, ends with N = 5 and NM = 4 either way.
    ++N;
    X[N] = X[1];
    Y[N] = Y[1];
    if (N > 1 && X[N] == X[N - 1] && Y[N] == Y[N - 1]) {
        --N;
        w.texts << "Warning: Have discarded duplicate of point";
    }
    const int NM = N - 1;
    f.N = N;
    f.NM = NM;
    f.AOUT = newVector(NFFT);
    if (NM < 1) return f;

    if (NADJ > 0) {
        const double ratio = double(NM) / NFFT;
        // Dense outlines get more passes than asked for: 2048 points give a ratio of 2 and at
        // least 8 passes, while 500 points give 0 here and NADJ decides.
        const int passes = std::max(NADJ, int(std::trunc(2 * ratio * ratio)));
        TarrayD mx = newVector(NM), my = newVector(NM);
        for (int p = 0; p < passes; ++p) {
            // The midpoints are all taken before a point moves, so the result does not depend on
            // where the outline starts. A pass leaves each point with 1/2 of itself and 1/4 of
            // each neighbour.
            for (int k = 1; k <= NM; ++k) {
                const int prev = k == 1 ? NM : k - 1, next = k == NM ? 1 : k + 1;
                mx[k] = (X[prev] + X[next]) / 2;
                my[k] = (Y[prev] + Y[next]) / 2;
            }
            for (int k = 1; k <= NM; ++k) {
                X[k] = (X[k] + mx[k]) / 2;
                Y[k] = (Y[k] + my[k]) / 2;
            }
            X[N] = X[1];
            Y[N] = Y[1];
        }
    }

    // Chords and their directions; segment 1 is the closing chord NM -> 1.
    TarrayD DSVAL = newVector(N), AMEAN = newVector(N), AVAL = newVector(N), DDA = newVector(N);
    TarrayD TAU = newVector(N);
    // Segment N runs from NM to the copy of point 1 and so equals segment 1. The loops below can
    // thus treat the corner at point 1 like the others.
    const auto chord = [&](int i, double& dx, double& dy) {
        const int from = i == 1 ? NM : i - 1, to = i == 1 ? 1 : i;
        dx = X[to] - X[from];
        dy = Y[to] - Y[from];
    };
    double dx1 = 0, dy1 = 0;
    chord(1, dx1, dy1);
    DSVAL[1] = std::hypot(dx1, dy1);
    AMEAN[1] = std::atan2(dy1, dx1);
    for (int i = 2; i <= N; ++i) {
        double px = 0, py = 0, dx = 0, dy = 0;
        chord(i - 1, px, py);
        chord(i, dx, dy);
        DSVAL[i] = std::hypot(dx, dy);
        const double cross = px * dy - py * dx, dot = px * dx + py * dy;
        TAU[i] = std::atan2(cross, dot);
        // Summing the turns keeps the direction continuous where a separate atan2 could jump by 2
        // pi. AMEAN[N] therefore exceeds AMEAN[1] by the total turn of the outline.
        AMEAN[i] = AMEAN[i - 1] + TAU[i];
        if (dot < 0 && !w.exceededwarning) {
            w.texts << "Warning: Angle between segments exceed 90 degrees, row " + rowName;
            w.exceededwarning = true;
        }
    }
    for (int i = 2; i <= N; ++i) {
        const double t = TAU[i], s = DSVAL[i - 1] + DSVAL[i];
        double a = AMEAN[i - 1] + t / 2;
        // Moves the tangent from the bisector towards the shorter chord, as on a circle through
        // the three points. Lengths 3 and 1 with a turn of 90 degrees add atan(0.5) = 26.6 to 45,
        // so the tangent lies 71.6 degrees from the long chord and 18.4 from the short one.
        if (s > 0) a += std::atan(std::tan(t / 2) * (DSVAL[i - 1] - DSVAL[i]) / s);
        const double lo = std::max(AMEAN[i - 1], AMEAN[i]) - pi / 2;
        const double hi = std::min(AMEAN[i - 1], AMEAN[i]) + pi / 2;
        AVAL[i - 1] = std::min(std::max(a, lo), hi);
    }
    AVAL[N] = AMEAN[N] - AMEAN[1] + AVAL[1];
    // From here on DSVAL[i] is an arc length instead of a chord, so the corner angles above must
    // be finished first. The D of segment i is stored at DDA[i - 1].
    for (int i = 2; i <= N; ++i) FITSPL(AVAL[i - 1], AVAL[i], AMEAN[i], DDA[i - 1], DSVAL[i]);
    TarrayD SVAL = newVector(N);
    for (int i = 2; i <= N; ++i) SVAL[i] = SVAL[i - 1] + DSVAL[i];

    int seg = 2;
    for (int G = 1; G <= NFFT; ++G) {
        // T grows with G, so seg need not go back. The last T is one step short of the full
        // length, which keeps the starting point from being sampled twice.
        const double T = (G - 1) * SVAL[N] / NFFT;
        while (seg < N && !(T < SVAL[seg])) ++seg;
        const double u = DSVAL[seg] > 0 ? (T - SVAL[seg - 1]) / DSVAL[seg] : 0.0;
        f.AOUT[G] = AMEAN[seg] + theta(u, AVAL[seg - 1], AVAL[seg], AMEAN[seg], DDA[seg - 1]);
    }
    // The number of full turns along the outline: 1 anticlockwise, -1 clockwise, and for instance
    // 0 for a figure of eight.
    f.K0 = int(std::lround((AVAL[N] - AVAL[1]) / (2 * pi)));
    if (std::abs(f.K0) != 1) w.texts << "Error: Approach will fail as this is not a simple loop";
    // Negating the angle mirrors the outline in the x axis, so that a clockwise one also rises by
    // one positive turn, the trend SUBPOS subtracts.
    if (f.K0 == -1)
        for (int G = 1; G <= NFFT; ++G) f.AOUT[G] = -f.AOUT[G];
    return f;
}

void SUBPOS(int INDEX, const TarrayD& AOUT, TarrayD& re, TarrayD& im, Warnings& w) {
    TarrayD DEQV = newVector(2 * NFFT);
    for (int G = 1; G <= NFFT; ++G) {
        // Without the trend the angle is periodic; a circle leaves a constant here, which goes to
        // frequency 0 and is dropped.
        DEQV[2 * G - 1] = AOUT[G] - 2 * pi * (G - 1) / NFFT;
        DEQV[2 * G] = 0;
    }
    fftcomplex(DEQV, NFFT, -1);
    for (double& v : DEQV) v /= NFFT;
    const auto coeff = [&](int m) { return ComplexD(DEQV[2 * m - 1], DEQV[2 * m]); };
    re = newVector(NCOEFF - 2);
    im = newVector(NCOEFF - 2);
    double phi = 0;
    if (INDEX > 0) {
        const ComplexD c = coeff(INDEX + 1);
        if (c == ComplexD(0, 0)) {
            w.texts << "Warning: Have kept initital starting point because coefficient to be "
                       "used iz zero";
        } else {
            // The coefficient of frequency INDEX is turned onto the negative imaginary axis. For c
            // = 1 and INDEX = 2, phi is -pi / 4, and twice that gives the phase -pi / 2.
            const ComplexD target(0, -std::abs(c));
            phi = std::arg(target / c) / INDEX;
        }
    }
    for (int m = 1; m <= NCOEFF - 2; ++m) {
        const int j = m + 2;  // frequency m + 1
        const ComplexD v = coeff(j) * std::polar(1.0, (j - 1) * phi);
        re[m] = v.real();
        im[m] = v.imag();
    }
}

namespace {

// Sum over frequencies 2..24 of |c(r, k) e^{iks} - target(k)|^2.
double rotatedDistance(const TarrayD& re, const TarrayD& im, double s, const TarrayD& tre,
                       const TarrayD& tim) {
    // The root is left out because HMATCH just compares these sums; DIST takes it afterwards.
    double D = 0;
    for (int m = 1; m <= NCOEFF - 2; ++m) {
        const int k = m + 1;
        const ComplexD v =
            ComplexD(re[m], im[m]) * std::polar(1.0, k * s) - ComplexD(tre[m], tim[m]);
        D += std::norm(v);
    }
    return D;
}

void rotateRow(TarrayDD& re, TarrayDD& im, int r, double s) {
    for (int m = 1; m <= NCOEFF - 2; ++m) {
        const ComplexD v = ComplexD(re[r][m], im[r][m]) * std::polar(1.0, (m + 1) * s);
        re[r][m] = v.real();
        im[r][m] = v.imag();
    }
}

}  // namespace

void HMATCH(int Nr, TarrayDD& coeffsre, TarrayDD& coeffsim) {
    if (Nr < 2) return;
    const int K = NCOEFF - 2;
    // n[r] is the shift of outline r in whole samples. The coefficients stay as they came until
    // the final rotation, so rounding does not build up during the search.
    std::vector<int> n(std::size_t(Nr + 1), 0);
    const double step = 2 * pi / NFFT;
    TarrayD mre = newVector(K), mim = newVector(K);
    // Outlines join one at a time, and the sweeps over the first C repeat until one of them moves
    // nothing.
    for (int C = 2; C <= Nr; ++C) {
        bool changed = true;
        while (changed) {
            changed = false;
            for (int H = C; H >= 1; --H) {
                std::fill(mre.begin(), mre.end(), 0.0);
                std::fill(mim.begin(), mim.end(), 0.0);
                for (int r = 1; r <= C; ++r) {
                    if (r == H) continue;
                    for (int m = 1; m <= K; ++m) {
                        const ComplexD v = ComplexD(coeffsre[r][m], coeffsim[r][m]) *
                                           std::polar(1.0, (m + 1) * step * n[r]);
                        mre[m] += v.real() / (C - 1);
                        mim[m] += v.imag() / (C - 1);
                    }
                }
                const TarrayD& hre = coeffsre[H];
                const TarrayD& him = coeffsim[H];
                double best = rotatedDistance(hre, him, step * n[H], mre, mim);
                for (int dir : {-1, 1})
                    for (;;) {
                        const double d = rotatedDistance(hre, him, step * (n[H] + dir), mre, mim);
                        // The strict comparison stops on ties, which could otherwise keep the
                        // search moving for no gain. It walks to the nearest minimum, not
                        // necessarily the lowest one.
                        if (!(d < best)) break;
                        best = d;
                        n[H] += dir;
                        changed = true;
                    }
            }
        }
        int sum = 0;
        for (int r = 1; r <= C; ++r) sum += n[r];
        // A common shift leaves the mutual distances alone, so the truncated mean is taken off to
        // keep the shifts near zero: 3 and 6 become -1 and 2.
        const int mean = sum / C;
        for (int r = 1; r <= C; ++r) n[r] -= mean;
    }
    for (int r = 1; r <= Nr; ++r) rotateRow(coeffsre, coeffsim, r, step * n[r]);
}

void DIST(const TarrayD& are, const TarrayD& aim, const TarrayD& bre, const TarrayD& bim,
          double& DMIN, double& SMIN) {
    const int K = NCOEFF - 2;
    // B bounds the third derivative of the squared distance with respect to the shift; F1 and F2
    // below are its first and second derivatives.
    double B = 0;
    for (int m = 1; m <= K; ++m) {
        const double k = m + 1;
        B += 2 * k * k * k * std::hypot(are[m], aim[m]) * std::hypot(bre[m], bim[m]);
    }
    bool first = true;
    // 49 starts spread evenly over the full circle, since a sum of frequencies up to 24 can have
    // many local minima.
    for (int start = 0; start <= 2 * (NCOEFF - 1); ++start) {
        double s = start * pi / (NCOEFF - 0.5);
        int e = 0;
        for (int it = 0; it < fitIterationLimit && B > 0; ++it) {
            double F1 = 0, F2 = 0;
            for (int m = 1; m <= K; ++m) {
                const double k = m + 1;
                const ComplexD z = std::conj(ComplexD(are[m], aim[m])) * ComplexD(bre[m], bim[m]) *
                                   std::polar(1.0, k * s);
                F1 += 2 * k * z.imag();
                F2 += 2 * k * k * z.real();
            }
            if (F1 == 0) break;
            // With B as the bound, the step goes downhill without passing the nearest stationary
            // point. The two forms below are the same root; the second avoids subtracting nearly
            // equal numbers when F2 is not negative.
            const double R = std::sqrt(2 * std::fabs(F1) * B + F2 * F2) + std::fabs(F2);
            double stepLength;
            if (F2 < 0)
                stepLength = F1 < 0 ? R / B : -R / B;
            else
                stepLength = -2 * F1 / R;
            const int t = F1 < 0 ? -1 : 1;
            const double s2 = s + stepLength;
            // Ends when rounding leaves no progress in the downhill direction or when the slope
            // changes sign.
            if ((t == -1 && s2 <= s) || (t == 1 && s2 >= s) || t == -e) break;
            s = s2;
            e = t;
        }
        const double d = std::sqrt(rotatedDistance(bre, bim, s, are, aim));
        if (first || d < DMIN) {
            DMIN = d;
            SMIN = s;
            first = false;
        }
    }
    // Brings the shift to its equivalent nearest zero: 5.0 becomes -1.283.
    SMIN = std::remainder(SMIN, 2 * pi);
    if (SMIN > pi) SMIN -= 2 * pi;
}

void HTREE(int Nr, TarrayDD& coeffsre, TarrayDD& coeffsim) {
    if (Nr < 2) return;
    const int K = NCOEFF - 2;
    // Cre and Cim become cluster means, kept at the lower index of each joined pair; size 0 marks
    // an absorbed cluster. Of dmin and smin just the entries with i < j are used.
    TarrayDD Cre = coeffsre, Cim = coeffsim;
    std::vector<int> size(std::size_t(Nr + 1), 1), cluster(std::size_t(Nr + 1));
    std::vector<double> shift(std::size_t(Nr + 1), 0.0);
    for (int r = 1; r <= Nr; ++r) cluster[std::size_t(r)] = r;
    TarrayDD dmin = newMatrix(Nr, Nr), smin = newMatrix(Nr, Nr);
    for (int j = 2; j <= Nr; ++j)
        for (int i = 1; i < j; ++i) DIST(Cre[i], Cim[i], Cre[j], Cim[j], dmin[i][j], smin[i][j]);
    for (int join = 1; join < Nr; ++join) {
        int I = 0, J = 0;
        for (int j = 2; j <= Nr; ++j) {
            if (size[std::size_t(j)] == 0) continue;
            for (int i = 1; i < j; ++i) {
                if (size[std::size_t(i)] == 0) continue;
                if (I == 0 || dmin[i][j] <= dmin[I][J]) I = i, J = j;
            }
        }
        const double s = smin[I][J];
        const double nI = size[std::size_t(I)], nJ = size[std::size_t(J)];
        const double FI = nI / (nI + nJ), FJ = nJ / (nI + nJ);
        // The shift s is shared so that SJ - SI = s and the larger cluster moves less: sizes 3 and
        // 1 with s = 0.4 give SI = -0.1 and SJ = 0.3.
        const double SI = -FJ * s, SJ = FI * s;
        for (int m = 1; m <= K; ++m) {
            const double k = m + 1;
            const ComplexD v = FI * ComplexD(Cre[I][m], Cim[I][m]) * std::polar(1.0, k * SI) +
                               FJ * ComplexD(Cre[J][m], Cim[J][m]) * std::polar(1.0, k * SJ);
            Cre[I][m] = v.real();
            Cim[I][m] = v.imag();
        }
        size[std::size_t(I)] += size[std::size_t(J)];
        size[std::size_t(J)] = 0;
        for (int r = 1; r <= Nr; ++r) {
            if (cluster[std::size_t(r)] == I) {
                shift[std::size_t(r)] += SI;
            } else if (cluster[std::size_t(r)] == J) {
                shift[std::size_t(r)] += SJ;
                cluster[std::size_t(r)] = I;
            }
        }
        for (int o = 1; o <= Nr; ++o) {
            if (o == I || size[std::size_t(o)] == 0) continue;
            const int i = std::min(o, I), j = std::max(o, I);
            DIST(Cre[i], Cim[i], Cre[j], Cim[j], dmin[i][j], smin[i][j]);
        }
    }
    for (int r = 1; r <= Nr; ++r) rotateRow(coeffsre, coeffsim, r, shift[std::size_t(r)]);
}

Result compute(const std::vector<TarrayD>& rows, const std::vector<int>& counts,
               const QStringList& rowNames, Start start, int NADJ) {
    Result res;
    const int Marr = int(rows.size());
    res.re = newMatrix(Marr, NCOEFF - 2);
    res.im = newMatrix(Marr, NCOEFF - 2);
    for (int r = 1; r <= Marr; ++r) {
        // One Warnings object serves all rows, so its flags limit those messages to one per
        // computation.
        const Fit f = SUBFIT(rows[std::size_t(r - 1)], counts[std::size_t(r - 1)],
                             rowNames.value(r - 1), NADJ, res.warnings);
        SUBPOS(normalisationIndex(start), f.AOUT, res.re[r], res.im[r], res.warnings);
    }
    if (start == Start::Hmatch) HMATCH(Marr, res.re, res.im);
    if (start == Start::Htree) HTREE(Marr, res.re, res.im);
    return res;
}

QList<QStringList> coefficientTable(const Result& r, const QStringList& rowNames) {
    QStringList header{QString()};
    for (int n = 2; n <= NCOEFF - 1; ++n)
        header << "cos " + QString::number(n) << "sin " + QString::number(n);
    QList<QStringList> rows{header};
    for (int i = 1; i < int(r.re.size()); ++i) {
        QStringList row{rowNames.value(i - 1)};
        for (int m = 1; m <= NCOEFF - 2; ++m)
            row << floatToStrG(r.re[i][m], 6) << floatToStrG(r.im[i][m], 6);
        rows << row;
    }
    return rows;
}

Shape reconstruct(const TarrayD& re, const TarrayD& im, int k) {
    Shape shape;
    TarrayD spec = newVector(2 * NFFT);
    for (int n = 2; n <= std::min(k + 1, NCOEFF - 1); ++n) {
        const int m = n - 1;
        spec[2 * n + 1] = re[m];  // index n + 1
        spec[2 * n + 2] = im[m];
        // The negative frequency gets the conjugate, which makes the transformed angle real.
        // Frequency 2 fills complex entries 3 and 1023.
        const int neg = NFFT - n + 1;
        spec[2 * neg - 1] = re[m];
        spec[2 * neg] = -im[m];
    }
    fftcomplex(spec, NFFT, 1);
    TarrayD base = newVector(NFFT + 1);
    for (int G = 1; G <= NFFT; ++G) base[G] = spec[2 * G - 1] + 2 * pi * (G - 1) / NFFT;
    base[NFFT + 1] = base[1] + 2 * pi;
    const double h = 2 * pi / NFFT;
    double alpha = 0, beta = 0;
    std::vector<double> x(std::size_t(NFFT + 1)), y(std::size_t(NFFT + 1));
    // Newton search for the frequency 1 terms alpha and beta that bring the end of the curve back
    // to its start. The curve is drawn with length 2 pi, so the original size does not return.
    for (int it = 0;; ++it) {
        const auto phi = [&](int G) {
            const double t = double(G - 1) / NFFT;
            return base[G] + alpha * std::cos(2 * pi * t) + beta * std::sin(2 * pi * t);
        };
        double J11 = 0, J12 = 0, J21 = 0, J22 = 0;
        x[0] = y[0] = 0;
        for (int G = 2; G <= NFFT + 1; ++G) {
            const double p0 = phi(G - 1), p1 = phi(G);
            const double M = (p0 + p1) / 2, L = (p1 - p0) / 2;
            // Exact integral for an angle running linearly from p0 to p1; L == 0 takes the limits
            // of sin(L) / L and of its derivative.
            const double s = L == 0 ? 1.0 : std::sin(L) / L;
            const double ds = L == 0 ? 0.0 : (std::cos(L) - s) / L;
            x[std::size_t(G - 1)] = x[std::size_t(G - 2)] + h * s * std::cos(M);
            y[std::size_t(G - 1)] = y[std::size_t(G - 2)] + h * s * std::sin(M);
            // Derivatives of M and L with respect to alpha and beta.
            const double t0 = double(G - 2) / NFFT, t1 = double(G - 1) / NFFT;
            const double c0 = std::cos(2 * pi * t0), c1 = std::cos(2 * pi * t1);
            const double s0 = std::sin(2 * pi * t0), s1 = std::sin(2 * pi * t1);
            const double dMa = (c0 + c1) / 2, dLa = (c1 - c0) / 2;
            const double dMb = (s0 + s1) / 2, dLb = (s1 - s0) / 2;
            J11 += h * (ds * dLa * std::cos(M) - s * std::sin(M) * dMa);
            J12 += h * (ds * dLb * std::cos(M) - s * std::sin(M) * dMb);
            J21 += h * (ds * dLa * std::sin(M) + s * std::cos(M) * dMa);
            J22 += h * (ds * dLb * std::sin(M) + s * std::cos(M) * dMb);
        }
        const double X = x[std::size_t(NFFT)] - x[0], Y = y[std::size_t(NFFT)] - y[0];
        const long double gap = (long double)X * X + (long double)Y * Y + 1.0L;
        if (gap == 1.0L) break;
        if (it >= fitIterationLimit) {
            shape.error = "Outline could not be closed";
            return shape;
        }
        const double det = J11 * J22 - J12 * J21;
        if (det == 0) {
            shape.error = "FAILED: NEED TO CATER FOR THE CASE ARG=0";
            return shape;
        }
        double da = -(J22 * X - J12 * Y) / det, db = -(-J21 * X + J11 * Y) / det;
        const double denom = (da * da + db * db) * pi + 2 * std::fabs(da * db);
        // Shortens a Newton step that is large compared with the remaining gap.
        const double f = denom > 0 ? std::min(1.0, std::sqrt(X * X + Y * Y) / denom) : 1.0;
        alpha += f * da;
        beta += f * db;
    }
    // The closing point is left out of the mean, as it would count the first one twice.
    double mx = 0, my = 0;
    for (int G = 0; G < NFFT; ++G) mx += x[std::size_t(G)], my += y[std::size_t(G)];
    mx /= NFFT;
    my /= NFFT;
    for (std::size_t G = 0; G <= std::size_t(NFFT); ++G) x[G] -= mx, y[G] -= my;
    x[std::size_t(NFFT)] = x[0];
    y[std::size_t(NFFT)] = y[0];
    shape.x = std::move(x);
    shape.y = std::move(y);
    return shape;
}

}  // namespace hangle
