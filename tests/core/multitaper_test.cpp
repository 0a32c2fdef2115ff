#include "core/multitaper.h"

#include <cmath>

#include "support/testkit.h"

// Reference numbers come from tests/core/multitaper_reference.py (SciPy's dpss, numpy.fft and the
// published formulas written out in Python), run with /usr/bin/python3.

namespace {

double tapervalue(const TarrayD& tapers, int n, int j, int i) {
    return tapers[std::size_t(j) * n + i];
}

// +1 or -1: the sign that turns our taper j into the reference's (eigenvectors have no sign).
double signAgainst(const TarrayD& tapers, int n, int j, int i, double reference) {
    return (tapervalue(tapers, n, j, i) > 0) == (reference > 0) ? 1.0 : -1.0;
}

// Sine at Fourier frequency 24/128 plus a fixed pseudo-noise (the reference script's series).
TarrayD noisySine(int n) {
    TarrayD x(n);
    for (int t = 0; t < n; ++t) {
        x[t] = std::sin(2 * M_PI * 24.0 / 128.0 * t) + 0.5 * (((t * 7919) % 101) / 101.0 - 0.5);
    }
    return x;
}

struct Spectrum {
    TarrayD spec, dof, F;
};

Spectrum multitaper(const TarrayD& x, int k, int klen, int kind, double dt = 1.0, int inorm = 1) {
    const int n = int(x.size());
    TarrayD lambda, tapsum, tapers;
    EXPECT_EQ(dpsstapers(n, k, lambda, tapsum, tapers, 3.0), 1);
    Spectrum s;
    s.spec.assign(klen + 1, -7.0);
    s.dof.assign(klen + 1, -7.0);
    s.F.assign(klen + 1, -7.0);
    mtspectrum(x, n, kind, n * k, klen, tapsum, tapers, lambda, s.F, s.dof, s.spec, dt, inorm, 3.0,
               k);
    return s;
}

int argmax(const TarrayD& v, int from, int to) {
    int best = from;
    for (int i = from; i <= to; ++i) {
        if (v[i] > v[best]) best = i;
    }
    return best;
}

}  // namespace

class Multitaper : public VornTest {};

TEST_F(Multitaper, TapersMatchScipy) {
    // dpss(64, 4, 7, norm=2) * sqrt(64), samples 0, 10, 31, 50, 63
    const int idx[5] = {0, 10, 31, 50, 63};
    const double want[7][5] = {{0.00024850946405743446, 0.09717896114400511, 1.9786974924773102,
                                0.23150621211791758, 0.0002485094640574334},
                               {0.001976891676512729, 0.3628240031510955, 0.14967541995844966,
                                -0.71319323590815, -0.0019768916765127375},
                               {0.010772644061389988, 0.8605916034197285, -1.3429929414892041,
                                1.3438490439947186, 0.010772644061390023},
                               {0.0461533748214558, 1.4417459350322608, -0.171489018749148,
                                -1.6601979294852856, -0.04615337482145585},
                               {0.16326609359994343, 1.675217104703621, 1.0985684636477477,
                                1.1497950740592262, 0.16326609359994312},
                               {0.4824665897209473, 1.1095670368660153, 0.173552868576111,
                                0.08704494539349963, -0.4824665897209472},
                               {1.1575890293162214, -0.12659568017299744, -0.9051866448568024,
                                -1.0463328031950407, 1.1575890293162223}};
    const double wantsum[7] = {44.94928491083948,  0, 30.59582089039177, 0,
                               25.085090485388825, 0, 20.062137691583406};
    // Exact concentration ratios (SciPy) and the asymptotic values the routine returns.
    const double ratios[7] = {0.9999999997458373, 0.9999999753972032, 0.9999988951897141,
                              0.9999696576800483, 0.9994365497071939, 0.992710115932201,
                              0.9374686049264537};
    const double asymptotic[7] = {0.9999999996943467, 0.9999999692723831, 0.9999984554615103,
                                  0.9999482420184297, 0.9986991800426739, 0.9854309946934082,
                                  0.9261164414993284};
    TarrayD lambda, tapsum, tapers;
    ASSERT_EQ(dpsstapers(64, 7, lambda, tapsum, tapers, 4.0), 1);
    ASSERT_GE(tapers.size(), 64u * 7u);
    for (int j = 0; j < 7; ++j) {
        const double sg = signAgainst(tapers, 64, j, 10, want[j][1]);
        for (int q = 0; q < 5; ++q) {
            EXPECT_NEAR(sg * tapervalue(tapers, 64, j, idx[q]), want[j][q], 1e-10)
                << "taper " << j << " sample " << idx[q];
        }
        double sumsq = 0;
        for (int i = 0; i < 64; ++i)
            sumsq += tapervalue(tapers, 64, j, i) * tapervalue(tapers, 64, j, i);
        EXPECT_NEAR(sumsq / 64, 1.0, 1e-13) << j;
        EXPECT_NEAR(sg * tapsum[j], wantsum[j], 1e-9) << j;
        EXPECT_NEAR(lambda[j + 1], asymptotic[j], 1e-13) << j;
        EXPECT_NEAR(lambda[j + 1], ratios[j], 0.015) << j;
        if (j > 0) {
            EXPECT_LT(lambda[j + 1], lambda[j]);
        }
    }
}

TEST_F(Multitaper, LongTapersStayAccurateAndOrthogonal) {
    // The growth test of inverse iteration alone leaves errors near 1e-4 at this length.
    // dpss(16384, 3, 5, norm=2) * sqrt(16384), samples 0, 4000, 8192, 16383
    const int idx[4] = {0, 4000, 8192, 16383};
    const double want[5][4] = {
        {0.0015743083310748127, 0.5483657961662893, 1.8407038068716584, 0.00157430837414575},
        {0.012626607263108531, 1.2544342644360083, -0.00046558489560943243, -0.012626607234433393},
        {0.06742678872126316, 1.5559644345838222, -1.2327011182908085, 0.06742678869896605},
        {0.270508454178603, 0.8585200867161694, 0.0005122463176127712, -0.2705084542007589},
        {0.8186235682586084, -0.4409215371273236, 0.963500787690239, 0.8186235682676387}};
    const int n = 16384;
    TarrayD lambda, tapsum, tapers;
    dpsstapers(n, 5, lambda, tapsum, tapers, 3.0);
    for (int j = 0; j < 5; ++j) {
        const double sg = signAgainst(tapers, n, j, 4000, want[j][1]);
        for (int q = 0; q < 4; ++q) {
            EXPECT_NEAR(sg * tapervalue(tapers, n, j, idx[q]), want[j][q], 1e-8)
                << "taper " << j << " sample " << idx[q];
        }
        for (int l = 0; l <= j; ++l) {
            double dot = 0;
            for (int i = 0; i < n; ++i) {
                dot += tapervalue(tapers, n, j, i) * tapervalue(tapers, n, l, i);
            }
            EXPECT_NEAR(dot / n, l == j ? 1.0 : 0.0, 1e-10) << j << " " << l;
        }
    }
}

TEST_F(Multitaper, TridiagonalSolverHandlesSplitMatrices) {
    // Diagonal 2, -1, 3, 0.5, 4; subdiagonal 1, 0, -2, 0.5: blocks of order 2 and 3.
    // numpy.linalg.eigvalsh of the full matrix:
    const double want[5] = {-1.3027756377319946, -0.6497361330214313, 2.302775637731995,
                            3.8312049399314176, 4.318531193090013};
    const TarrayD d = {0, 2, -1, 3, 0.5, 4};
    const TarrayD e = {0, 0, 1, 0, -2, 0.5};
    TarrayD e2(6);
    for (int i = 1; i <= 5; ++i) e2[i] = e[i] * e[i];
    // eps1 <= 0 asks for a tolerance relative to the matrix (the tapers use 1e-13 absolute, fine
    // for their large entries but coarser than inverse iteration needs on a matrix this small).
    double eps1 = 0, lb = 0, ub = 0;
    int ierr = -1;
    TarrayD w;
    TarrayI ind;
    tridiagbisect(5, eps1, d, e, e2, lb, ub, 1, 5, w, ind, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(w[i + 1], want[i], 1e-12) << i;
    EXPECT_EQ(ind, (TarrayI{0, 1, 2, 1, 2, 2}));

    TarrayD z;
    tridiaginviter(5, d, e, e2, 5, w, ind, z, ierr);
    EXPECT_EQ(ierr, 0);
    for (int r = 0; r < 5; ++r) {
        const double* v = z.data() + 5 * r;
        for (int i = 0; i < 5; ++i) {  // T v = lambda v, row by row
            double tv = d[i + 1] * v[i];
            if (i > 0) tv += e[i + 1] * v[i - 1];
            if (i < 4) tv += e[i + 2] * v[i + 1];
            EXPECT_NEAR(tv, w[r + 1] * v[i], 1e-12) << r << " " << i;
        }
        double norm = 0;
        for (int i = 0; i < 5; ++i) norm += v[i] * v[i];
        EXPECT_NEAR(norm, 1.0, 1e-13);
        // Zero outside its own block.
        const bool first = ind[r + 1] == 1;
        for (int i = first ? 2 : 0; i < (first ? 5 : 2); ++i) EXPECT_EQ(v[i], 0.0);
    }

    // The two smallest only (as the tapers ask): the same values.
    TarrayD w2;
    TarrayI ind2;
    eps1 = 1e-13;
    tridiagbisect(5, eps1, d, e, e2, lb, ub, 1, 2, w2, ind2, ierr);
    EXPECT_NEAR(w2[1], want[0], 1e-12);
    EXPECT_NEAR(w2[2], want[1], 1e-12);

    // A root too coarse for the growth test: after 5 iterations the vector is given up as zeros.
    TarrayD coarse = w;
    coarse[5] += 1e-9;
    tridiaginviter(5, d, e, e2, 5, coarse, ind, z, ierr);
    EXPECT_EQ(ierr, -5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(z[20 + i], 0.0);
}

TEST_F(Multitaper, SpectrumOfNoisySineMatchesReference) {
    // N = 64, K = 5, NW = 3, klen = 128, inorm 1, dt 1; bins 0, 5, 20, 23, 24, 25, 40, 64.
    const int bins[8] = {0, 5, 20, 23, 24, 25, 40, 64};
    const double hiresWant[8] = {0.007900037305490638, 0.010610814272666127, 0.23495787864672904,
                                 0.23119995443379687,  0.2388993144971209,   0.23048969976904232,
                                 0.004588831293565778, 0.004266171741170705};
    const double adaptWant[8] = {6.032550246837557e-05,  7.353464784640321e-05,
                                 0.054296379144656064,   0.052867844804408065,
                                 0.056278105767570544,   0.05254433105509976,
                                 3.0337032513461844e-05, 2.7481765652914804e-05};
    const double dofWant[8] = {6.08212127290677,  6.20723568298914,   10.103590932855775,
                               10.10203708236169, 10.105617902947172, 10.101673649318176,
                               5.690496958060244, 5.6362126193307045};
    const double fWant[8] = {0.006247926757973159, 2.993118893793716,  0.0033315752019721827,
                             3.1872466496551466,   1390.4958738651906, 3.781979941350516,
                             0.14530973873084488,  0.4086886835852849};
    const TarrayD x = noisySine(64);
    const Spectrum hi = multitaper(x, 5, 128, 1);
    const Spectrum ad = multitaper(x, 5, 128, 2);
    for (int q = 0; q < 8; ++q) {
        const int f = bins[q] + 1;
        EXPECT_NEAR(hi.spec[f], hiresWant[q], 1e-9 * hiresWant[q]) << bins[q];
        EXPECT_EQ(hi.dof[f], 4.0);
        EXPECT_NEAR(ad.spec[f], adaptWant[q], 1e-8 * adaptWant[q]) << bins[q];
        EXPECT_NEAR(ad.dof[f], dofWant[q], 1e-8 * dofWant[q]) << bins[q];
        EXPECT_NEAR(hi.F[f], fWant[q], 1e-7 * fWant[q]) << bins[q];
        EXPECT_EQ(ad.F[f], hi.F[f]);
    }
    for (int f = 1; f <= 65; ++f) EXPECT_GE(ad.dof[f], 2.0);
    EXPECT_EQ(argmax(hi.F, 1, 65), 25);  // frequency 24/128
    EXPECT_EQ(hi.spec[0], -7.0);         // element 0 untouched
    EXPECT_EQ(hi.spec[66], -7.0);        // nothing past nf
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Multitaper, PureSinePeaksAtItsFrequency) {
    // A sine at the Fourier frequency 12/64 of a series of 64 (bin 24 of the 128-point transform).
    // The spectrum of a line is flat-topped over the bandwidth +-NW/N (+-6 bins here) with ripples,
    // so its maximum falls within that band (for 4 tapers one bin off: numpy/SciPy agree);
    // the F statistic peaks at the line itself.
    TarrayD x(64);
    for (int t = 0; t < 64; ++t) x[t] = std::cos(2 * M_PI * 12.0 / 64.0 * t + 0.3);
    for (int k : {3, 4, 5}) {
        for (int kind : {1, 2}) {
            const Spectrum s = multitaper(x, k, 128, kind);
            EXPECT_NEAR(argmax(s.spec, 1, 65), 25, 6) << "k " << k << " kind " << kind;
            if (k != 4) {
                EXPECT_EQ(argmax(s.spec, 1, 65), 25) << "k " << k << " kind " << kind;
            }
            EXPECT_EQ(argmax(s.F, 1, 65), 25) << "k " << k << " kind " << kind;
        }
    }
}

TEST_F(Multitaper, NormalisationBySamplingInterval) {
    // inorm 2: a = 1/dt. Halving dt quarters every eigenspectrum, so the high-resolution
    // amplitude halves; the adaptive estimate (scaled by the variance times dt^2) quarters.
    const TarrayD x = noisySine(64);
    const Spectrum h1 = multitaper(x, 3, 128, 1, 1.0, 2);
    const Spectrum h2 = multitaper(x, 3, 128, 1, 0.5, 2);
    const Spectrum a1 = multitaper(x, 3, 128, 2, 1.0, 2);
    const Spectrum a2 = multitaper(x, 3, 128, 2, 0.5, 2);
    for (int f = 1; f <= 65; ++f) {
        EXPECT_NEAR(h2.spec[f], h1.spec[f] / 2, 1e-12 * h1.spec[f]);
        EXPECT_NEAR(a2.spec[f], a1.spec[f] / 4, 1e-12 * a1.spec[f]);
        EXPECT_NEAR(a2.dof[f], a1.dof[f], 1e-12 * a1.dof[f]);
    }
}

TEST_F(Multitaper, ZeroSeries) {
    const TarrayD zeros(32, 0.0);
    // The high-resolution estimate complains once per frequency (klen 64: 33 frequencies).
    const Spectrum hi = multitaper(zeros, 3, 64, 1);
    EXPECT_EQ(dialogs().errors().size(), 33);
    EXPECT_EQ(dialogs().errors().value(0), "sqrt problem in hires");
    dialogs().clear();
    // The adaptive estimate (the short-time Fourier window's all-zero stretches): power 0.
    const Spectrum ad = multitaper(zeros, 3, 64, 2);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    for (int f = 1; f <= 33; ++f) {
        EXPECT_EQ(hi.spec[f], 0.0);
        EXPECT_EQ(ad.spec[f], 0.0);
        EXPECT_EQ(ad.dof[f], 2.0);
        EXPECT_EQ(ad.F[f], 0.0);
    }
}

TEST_F(Multitaper, BadArgumentsGiveNoNaN) {
    // Too short for the bandwidth (nw >= n/2), more tapers than points, a single point.
    for (int n : {1, 2, 5}) {
        TarrayD x(n);
        for (int t = 0; t < n; ++t) x[t] = 1.0 + t * t;
        TarrayD lambda, tapsum, tapers;
        dpsstapers(n, 5, lambda, tapsum, tapers, 3.0);
        ASSERT_GE(lambda.size(), 6u);
        ASSERT_GE(tapsum.size(), 5u);
        ASSERT_GE(tapers.size(), std::size_t(5 * n));
        for (double v : lambda) EXPECT_TRUE(std::isfinite(v)) << n;
        for (double v : tapers) EXPECT_TRUE(std::isfinite(v)) << n;
        for (int kind : {1, 2}) {
            TarrayD spec(9, -7), dof(9, -7), F(9, -7);
            mtspectrum(x, n, kind, 5 * n, 8, tapsum, tapers, lambda, F, dof, spec, 1, 1, 3, 5);
            for (int f = 1; f <= 5; ++f) {
                EXPECT_TRUE(std::isfinite(spec[f]) && std::isfinite(dof[f]) && std::isfinite(F[f]))
                    << "n " << n << " kind " << kind << " f " << f;
            }
        }
    }
    TarrayD lambda = {9, 9}, tapsum = {9}, tapers;
    EXPECT_EQ(dpsstapers(8, 1, lambda, tapsum, tapers, 0.0), 1);  // no bandwidth: zeros
    EXPECT_EQ(lambda[1], 0.0);
    EXPECT_EQ(tapsum[0], 0.0);

    // A transform length that is not a power of two, or shorter than the series: nothing written.
    const TarrayD x = noisySine(64);
    dpsstapers(64, 3, lambda, tapsum, tapers, 3.0);
    for (int klen : {96, 32, 0}) {
        TarrayD spec(200, -7), dof(200, -7), F(200, -7);
        mtspectrum(x, 64, 2, 192, klen, tapsum, tapers, lambda, F, dof, spec, 1, 1, 3, 3);
        EXPECT_EQ(spec, TarrayD(200, -7)) << klen;
    }
    // Another kind computes the eigenspectra only.
    TarrayD spec(130, -7), dof(130, -7), F(130, -7);
    mtspectrum(x, 64, 3, 192, 128, tapsum, tapers, lambda, F, dof, spec, 1, 1, 3, 3);
    EXPECT_EQ(spec, TarrayD(130, -7));
}
