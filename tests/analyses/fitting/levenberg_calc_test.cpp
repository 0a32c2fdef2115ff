// The Levenberg-Marquardt minimiser: its norm and factorisation kernels, the standard test
// problems with their known solutions, the built-in models and the status codes.
//
// Reference values:
// - Rosenbrock's function as a least-squares problem (More, Garbow and Hillstrom, "Testing
//   unconstrained optimization software", ACM TOMS 7, 1981, problem 1): minimum 0 at (1, 1).
// - NIST Statistical Reference Datasets, nonlinear regression (www.itl.nist.gov/div898/strd):
//   the data, the two published starting points and the certified parameters and residual sums
//   of squares of Misra1a (lower difficulty), Misra1d (average), Rat42 (higher), MGH10 (higher)
//   and Thurber (higher), typed in from the certified-values pages. levenberg_reference.R
//   checks the typed data against the certified values with R's nls.lm (minpack.lm).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/fitting/levenbergCalc.h"
#include "support/numkit.h"
#include "support/testkit.h"

// File-local names live in a namespace of their own: the tests are compiled in unity
// batches with their neighbours.
namespace levenberg_test {

using namespace levenberg;

namespace {

using numkit::vec;

// ---- NIST StRD data ----
// Misra1a..d share their data (Misra 1978, dental research monomolecular adsorption).
const TarrayD misraX = vec({77.6, 114.9, 141.1, 190.8, 239.9, 289.0, 332.8, 378.4, 434.8, 477.3,
                            536.8, 593.1, 689.1, 760.0});
const TarrayD misraY = vec({10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02, 44.82, 50.76, 55.05,
                            61.01, 66.40, 75.47, 81.78});
// Rat42 (Ratkowsky 1983, pasture yield against growing time).
const TarrayD ratX = vec({9, 14, 21, 28, 42, 57, 63, 70, 79});
const TarrayD ratY = vec({8.930, 10.800, 18.590, 22.330, 39.350, 56.110, 61.730, 64.620, 67.080});
// MGH10 (Meyer's thermistor resistance against temperature).
const TarrayD mghX = vec({50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125});
const TarrayD mghY = vec({34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744, 8261, 7030, 6005,
                          5147, 4427, 3820, 3307, 2872});
// Thurber (semiconductor electron mobility against log density).
const TarrayD thurberX =
    vec({-3.067, -2.981, -2.921, -2.912, -2.840, -2.797, -2.702, -2.699, -2.633, -2.481,
         -2.363, -2.322, -1.501, -1.460, -1.274, -1.212, -1.100, -1.046, -0.915, -0.714,
         -0.566, -0.545, -0.400, -0.309, -0.109, -0.103, 0.010,  0.119,  0.377,  0.790,
         0.963,  1.006,  1.115,  1.572,  1.841,  2.047,  2.200});
const TarrayD thurberY =
    vec({80.574,   84.248,   87.264,   87.195,   89.076,   89.608,   89.868,   90.101,
         92.405,   95.854,   100.696,  101.060,  401.672,  390.724,  567.534,  635.316,
         733.054,  759.087,  894.206,  990.785,  1090.109, 1080.914, 1122.643, 1178.351,
         1260.531, 1273.514, 1288.339, 1327.543, 1353.863, 1414.509, 1425.208, 1421.384,
         1442.962, 1464.350, 1468.705, 1447.894, 1457.628});

// A least-squares problem on 1-based data with a model g(par, x).
template <class Model>
struct DataProblem {
    const TarrayD& x;
    const TarrayD& y;
    Model model;
    int m() const { return int(x.size()) - 1; }
    void operator()(const double* par, double* fvec, int&) const {
        for (int i = 1; i <= m(); ++i) fvec[i - 1] = y[i] - model(par, x[i]);
    }
};
template <class Model>
DataProblem<Model> problem(const TarrayD& x, const TarrayD& y, Model model) {
    return {x, y, model};
}

struct Solution {
    std::vector<double> par;
    lmstatus status;
};

template <class F>
Solution solve(F& f, int m, std::vector<double> start, lmcontrol control = lmcontroldefault) {
    Solution s{std::move(start), {}};
    LmWork work;
    lmminimize(int(s.par.size()), s.par.data(), m, LmFunction(f), control, s.status, false, work);
    return s;
}

void expectRelative(const std::vector<double>& got, const std::vector<double>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t j = 0; j < want.size(); ++j)
        EXPECT_NEAR(got[j], want[j], tol * std::fabs(want[j])) << "parameter " << j;
}

double sumsq(const lmstatus& s) {
    return s.fnorm * s.fnorm;
}

}  // namespace

// ---- Kernels ----

TEST(LevenbergKernels, EnormNeitherOverflowsNorUnderflows) {
    struct Case {
        std::vector<double> v;
        double norm;
    };
    const Case cases[] = {
        {{3, 4}, 5},
        {{}, 0},
        {{0, 0, 0}, 0},
        {{1e200, 1e200}, std::sqrt(2.0) * 1e200},     // large sum
        {{1e-200, 1e-200}, std::sqrt(2.0) * 1e-200},  // small sum
        {{1e-200, 3, 4}, 5},                          // small beside intermediate
        {{1e200, 3}, 1e200},                          // intermediate beside large
        {{-2, 1e-170, -1e-170}, 2},
        {{1e155, -1e155, 1}, std::sqrt(2.0) * 1e155},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(enorm(int(c.v.size()), c.v.data()), c.norm, 1e-15 * c.norm) << c.norm;
    // A window into a longer array.
    const double v[] = {100, 3, 4, 100};
    EXPECT_DOUBLE_EQ(enorm(2, v, 1), 5.0);
}

// The factorisation of a 5 x 3 matrix: R^T R = (A P)^T (A P) and the pivot takes the column of
// largest norm first.
TEST(LevenbergKernels, QrfacFactorsWithPivoting) {
    const int m = 5, n = 3;
    const double a0[m * n] = {1,   2, 3, 4,  5,  // column 0, norm 7.42
                              -2,  0, 1, 9,  2,  // column 1, norm 9.49
                              0.5, 1, 0, -1, 3};
    std::vector<double> a(a0, a0 + m * n);
    int ipvt[n];
    double rdiag[n], acnorm[n], wa[n];
    qrfac(m, n, a.data(), true, ipvt, rdiag, acnorm, wa);
    EXPECT_EQ(ipvt[0], 1);
    for (int j = 0; j < n; ++j) EXPECT_NEAR(acnorm[j], enorm(m, a0, j * m), 1e-14 * acnorm[j]) << j;
    // R: the strict upper triangle in a, the diagonal in rdiag.
    auto r = [&](int i, int j) { return i == j ? rdiag[j] : (i < j ? a[j * m + i] : 0.0); };
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
            double rtr = 0, ata = 0;
            for (int i = 0; i < n; ++i) rtr += r(i, j) * r(i, k);
            for (int i = 0; i < m; ++i) ata += a0[ipvt[j] * m + i] * a0[ipvt[k] * m + i];
            EXPECT_NEAR(rtr, ata, 1e-12 * std::fabs(ata) + 1e-12) << j << "," << k;
        }
    // Pivoting keeps |R| descending on its diagonal here.
    EXPECT_GE(std::fabs(rdiag[0]), std::fabs(rdiag[1]));
}

// lmpar's step solves the damped normal equations (J^T J + par D^2) x = J^T f and has a scaled
// length within 10 % of the radius; a radius beyond the Gauss-Newton step gives par = 0.
TEST(LevenbergKernels, LmparStepMeetsTheRadius) {
    const int m = 4, n = 2;
    const double j0[m * n] = {1, 1, 1, 1, 0, 1, 2, 3};  // a line's Jacobian
    const double f[m] = {1, 3, 2, 5};
    const double diag[n] = {2, 0.5};
    for (double delta : {0.1, 0.5, 100.0}) {
        SCOPED_TRACE(delta);
        std::vector<double> r(j0, j0 + m * n);
        int ipvt[n];
        double rdiag[n], acnorm[n], wa[n];
        qrfac(m, n, r.data(), true, ipvt, rdiag, acnorm, wa);
        // Q^T f as lmdif forms it, and R's diagonal put back.
        double qf[m];
        std::copy(f, f + m, qf);
        double qtf[n];
        for (int j = 0; j < n; ++j) {
            double sum = 0;
            for (int i = j; i < m; ++i) sum += r[j * m + i] * qf[i];
            for (int i = j; i < m; ++i) qf[i] -= sum / r[j * m + j] * r[j * m + i];
            r[j * m + j] = rdiag[j];
            qtf[j] = qf[j];
        }
        double par = 0, x[n], sdiag[n], aux[n], xdi[n];
        lmpar(n, r.data(), m, ipvt, diag, qtf, delta, par, x, sdiag, aux, xdi);
        const double dxnorm = std::hypot(diag[0] * x[0], diag[1] * x[1]);
        if (delta == 100.0) {
            EXPECT_EQ(par, 0.0);
            EXPECT_LE(dxnorm, 1.1 * delta);
        } else {
            EXPECT_GT(par, 0.0);
            EXPECT_NEAR(dxnorm, delta, 0.1 * delta);
        }
        for (int k = 0; k < n; ++k) {
            double lhs = par * diag[k] * diag[k] * x[k], rhs = 0;
            for (int i = 0; i < m; ++i) {
                double jx = 0;
                for (int l = 0; l < n; ++l) jx += j0[l * m + i] * x[l];
                lhs += j0[k * m + i] * jx;
                rhs += j0[k * m + i] * f[i];
            }
            EXPECT_NEAR(lhs, rhs, 1e-10 * std::fabs(rhs)) << k;
        }
    }
}

// ---- Standard problems ----

TEST(LevenbergProblems, RosenbrockFromTheStandardStart) {
    auto rosenbrock = [](const double* p, double* fvec, int&) {
        fvec[0] = 10 * (p[1] - p[0] * p[0]);
        fvec[1] = 1 - p[0];
    };
    const Solution s = solve(rosenbrock, 2, {-1.2, 1.0});
    EXPECT_NEAR(s.par[0], 1.0, 1e-12);
    EXPECT_NEAR(s.par[1], 1.0, 1e-12);
    EXPECT_LT(s.status.fnorm, 1e-12);
    EXPECT_LT(s.status.nfev, 300);
}

TEST(LevenbergProblems, NistMisra1aFromBothStarts) {
    auto p = problem(misraX, misraY,
                     [](const double* b, double x) { return b[0] * (1 - std::exp(-b[1] * x)); });
    for (const std::vector<double>& start : {std::vector<double>{500, 1e-4}, {250, 5e-4}}) {
        const Solution s = solve(p, 14, start);
        expectRelative(s.par, {2.3894212918E+02, 5.5015643181E-04}, 1e-8);
        EXPECT_NEAR(sumsq(s.status), 1.2455138894E-01, 1e-10);
    }
    // Without scaling (mode 2) the same minimum.
    lmcontrol unscaled = lmcontroldefault;
    unscaled.scale_diag = 0;
    const Solution s = solve(p, 14, {250, 5e-4}, unscaled);
    expectRelative(s.par, {2.3894212918E+02, 5.5015643181E-04}, 1e-6);
}

TEST(LevenbergProblems, NistThurberFromBothStarts) {
    auto p = problem(thurberX, thurberY, [](const double* b, double x) {
        const double x2 = x * x, x3 = x2 * x;
        return (b[0] + b[1] * x + b[2] * x2 + b[3] * x3) / (1 + b[4] * x + b[5] * x2 + b[6] * x3);
    });
    const std::vector<double> certified = {1.2881396800E+03, 1.4910792535E+03, 5.8323836877E+02,
                                           7.5416644291E+01, 9.6629502864E-01, 3.9797285797E-01,
                                           4.9727297349E-02};
    for (const std::vector<double>& start :
         {std::vector<double>{1000, 1000, 400, 40, 0.7, 0.3, 0.03},
          {1300, 1500, 500, 75, 1, 0.4, 0.05}}) {
        const Solution s = solve(p, 37, start);
        expectRelative(s.par, certified, 1e-6);
        EXPECT_NEAR(sumsq(s.status), 5.6427082397E+03, 1e-6);
    }
}

// MGH10 needs more evaluations than the default limit of 400 for three parameters: the fit
// stops at the first trial step that reaches it (at most 403), and with a higher limit it
// reaches the certified minimum.
TEST(LevenbergProblems, NistMgh10AndTheEvaluationLimit) {
    auto p = problem(mghX, mghY,
                     [](const double* b, double x) { return b[0] * std::exp(b[1] / (x + b[2])); });
    const Solution stopped = solve(p, 16, {0.02, 4000, 250});
    EXPECT_EQ(stopped.status.info, 5);
    EXPECT_GE(stopped.status.nfev, 400);
    EXPECT_LE(stopped.status.nfev, 403);
    lmcontrol patient = lmcontroldefault;
    patient.maxcall = 1000;
    const Solution s = solve(p, 16, {0.02, 4000, 250}, patient);
    EXPECT_NE(s.status.info, 5);
    expectRelative(s.par, {5.6096364710E-03, 6.1813463463E+03, 3.4522363462E+02}, 1e-6);
    EXPECT_NEAR(sumsq(s.status), 8.7945855171E+01, 1e-6);
}

// Two NIST problems that are built-in models after a change of parameters:
// Misra1d y = b1 b2 x / (1 + b2 x) is Michaelis-Menten with a = b1, b = 1/b2, and
// Rat42 y = b1 / (1 + exp(b2 - b3 x)) is the logistic with a = b1, b = exp(b2), c = b3.
TEST(LevenbergProblems, NistProblemsAsBuiltInModels) {
    lmstatus status;
    double mm[2] = {450, 1 / 3e-4};
    lmminimize(2, mm, misraX, misraY, 14, 5, lmcontroldefault, status, false);
    EXPECT_NEAR(mm[0], 4.3736970754E+02, 1e-7 * 437.4);
    EXPECT_NEAR(1 / mm[1], 3.0227324449E-04, 1e-7 * 3.02e-4);
    EXPECT_NEAR(sumsq(status), 5.6419295283E-02, 1e-10);

    double logistic[3] = {75, std::exp(2.5), 0.07};
    lmminimize(3, logistic, ratX, ratY, 9, 6, lmcontroldefault, status, false);
    EXPECT_NEAR(logistic[0], 7.2462237576E+01, 1e-7 * 72.5);
    EXPECT_NEAR(std::log(logistic[1]), 2.6180768402E+00, 1e-7 * 2.6);
    EXPECT_NEAR(logistic[2], 6.7359200066E-02, 1e-7 * 0.067);
    EXPECT_NEAR(sumsq(status), 8.0565229338E+00, 1e-8);
}

// ---- Built-in models ----

// Each model's residuals at fixed parameters, against the formula written out here.
TEST(LevenbergModels, ResidualsOfEachKind) {
    const TarrayD x = vec({0.5, 1, 2});
    const TarrayD y = vec({1, 2, 3});
    const double par[3] = {2, 0.5, 1.5};
    struct Case {
        int kind;
        double (*f)(double);
    };
    const Case cases[] = {
        {2, [](double t) { return 2 * std::pow(t, 0.5) + 1.5; }},
        {3, [](double t) { return 2 * std::exp(0.5 * t) + 1.5; }},
        {4, [](double t) { return 2 * (1 - 0.5 * std::exp(-1.5 * t)); }},
        {5, [](double t) { return 2 * t / (0.5 + t); }},
        {6, [](double t) { return 2 / (1 + 0.5 * std::exp(-1.5 * t)); }},
        {7, [](double t) { return 2 * std::exp(0.5 * std::exp(1.5 * t)); }},
        {8, [](double t) { return 2 * std::exp(-(t - 0.5) * (t - 0.5) / (2 * 1.5 * 1.5)); }},
    };
    for (const Case& c : cases) {
        double fvec[3] = {-7, -7, -7};
        int info = 3;
        lmresiduals(par, 3, fvec, x, y, info, c.kind);
        EXPECT_EQ(info, 3);
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(fvec[i - 1], y[i] - c.f(x[i]), 1e-13) << c.kind << " " << i;
    }
    double fvec[3] = {-7, -7, -7};
    int info = 0;
    lmresiduals(par, 3, fvec, x, y, info, 9);
    EXPECT_EQ(fvec[0], -7);  // another kind leaves the residuals alone
}

// Model 7 caps both exponents at 70, so that it never overflows through them.
TEST(LevenbergModels, GompertzExponentsAreCapped) {
    const TarrayD x = vec({100, 1, 0});
    const TarrayD y = vec({0, 0, 0});
    const double par[3] = {1, 2,
                           1};  // p2 x = 100 at the first point; p1 exp(1) = 5.4 at the second
    double fvec[3];
    int info = 0;
    lmresiduals(par, 3, fvec, x, y, info, 7);
    EXPECT_DOUBLE_EQ(fvec[0], -std::exp(70.0));  // 2 exp(70) > 70: the outer exponent is 70
    EXPECT_DOUBLE_EQ(fvec[1], -std::exp(2 * std::exp(1.0)));
    EXPECT_DOUBLE_EQ(fvec[2], -std::exp(2.0));
}

// ---- Status ----

TEST(LevenbergStatus, ImproperInputLeavesTheStartAlone) {
    const TarrayD x = vec({1, 2}), y = vec({3, 5});
    lmcontrol negative = lmcontroldefault;
    negative.ftol = -1;
    lmcontrol noCalls = lmcontroldefault;
    noCalls.maxcall = 0;
    lmcontrol noStep = lmcontroldefault;
    noStep.stepbound = 0;
    struct Case {
        const char* what;
        int n, kind;
        lmcontrol control;
    };
    const Case cases[] = {{"two pairs, three parameters", 3, 4, lmcontroldefault},
                          {"negative tolerance", 2, 5, negative},
                          {"no evaluations", 2, 5, noCalls},
                          {"no step bound", 2, 5, noStep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double par[3] = {1, 2, 3};
        lmstatus status;
        status.nfev = 99;
        lmminimize(c.n, par, x, y, 2, c.kind, c.control, status, false);
        EXPECT_EQ(status.info, 10);
        EXPECT_EQ(status.nfev, 0);
        EXPECT_EQ(status.fnorm, 0.0);
        EXPECT_EQ(par[0], 1);
        EXPECT_EQ(par[1], 2);
        EXPECT_EQ(par[2], 3);
    }
}

TEST(LevenbergStatus, ZeroResidualsEndAtOnce) {
    // Start values that fit exactly: y = 2 x / (3 + x).
    const TarrayD x = vec({1, 2, 3});
    const TarrayD y = vec({0.5, 0.8, 1});
    double par[2] = {2, 3};
    lmstatus status;
    lmminimize(2, par, x, y, 3, 5, lmcontroldefault, status, false);
    EXPECT_EQ(status.info, 0);
    EXPECT_EQ(status.nfev, 1);
    EXPECT_EQ(status.fnorm, 0.0);
    EXPECT_EQ(par[0], 2);
    EXPECT_EQ(par[1], 3);
    // A kind outside 2..8 leaves the (zero) residuals as they were: the same end.
    double other[3] = {4, 5, 6};
    lmminimize(3, other, x, y, 3, 1, lmcontroldefault, status, false);
    EXPECT_EQ(status.info, 0);
    EXPECT_EQ(status.nfev, 1);
    EXPECT_EQ(other[0], 4);
}

TEST(LevenbergStatus, ResidualFunctionCanStopTheFit) {
    int calls = 0;
    auto stopping = [&](const double* p, double* fvec, int& info) {
        fvec[0] = p[0] - 1;
        fvec[1] = p[1] + 2;
        if (++calls == 3) info = -1;
    };
    double par[2] = {5, 5};
    lmstatus status;
    LmWork work;
    lmminimize(2, par, 2, LmFunction(stopping), lmcontroldefault, status, false, work);
    EXPECT_EQ(status.info, 11);
    EXPECT_EQ(status.nfev, 3);
    EXPECT_EQ(par[0], 5);  // the Jacobian's perturbation is undone
    EXPECT_EQ(par[1], 5);
}

// ---- Progress messages ----

using LevenbergPrintout = VornTest;

// The texts shown, in order, each in an error box with one OK button of its own.
QStringList shownErrorBoxes(const RecordingDialogHandler& d) {
    QStringList texts;
    for (const RecordingDialogHandler::Message& m : d.messages) {
        EXPECT_EQ(m.type, mtError);
        EXPECT_EQ(m.buttons, mbOK);
        texts << m.text;
    }
    return texts;
}

TEST_F(LevenbergPrintout, EachTextShowsInItsOwnErrorBox) {
    const TarrayD x = vec({1, 2, 3});
    const TarrayD y = vec({0.5, 0.8, 1});
    lmcontrol control = lmcontroldefault;
    control.printflags = 1 | 2 | 4;
    double par[2] = {2, 3};  // exact: one evaluation
    lmstatus status;
    lmminimize(2, par, x, y, 3, 5, control, status, true);
    EXPECT_EQ(shownErrorBoxes(dialogs()),
              QStringList({"starting minimization", "par:", "2", "3", "=> 0",
                           "terminated after 1 evaluations", "par:", "2", "3", "=> 0",
                           "residuals:", "fvec[0]=0", "fvec[1]=0", "fvec[2]=0"}));
    // Without print nothing is shown, whatever the flags.
    dialogs().clear();
    lmminimize(2, par, x, y, 3, 5, control, status, false);
    EXPECT_TRUE(dialogs().messages.empty());
    // Bit 1 alone through a fit that takes steps.
    control.printflags = 1;
    double start[2] = {1, 1};
    lmminimize(2, start, x, y, 3, 5, control, status, true);
    const QStringList texts = shownErrorBoxes(dialogs());
    ASSERT_GE(texts.size(), 5);
    EXPECT_EQ(texts[0], "starting minimization");
    EXPECT_EQ(texts[1], "determining gradient (iteration 0)");
    EXPECT_EQ(texts[3], "trying step in gradient direction");
    EXPECT_EQ(texts.last(), "terminated after " + QString::number(status.nfev) + " evaluations");
    EXPECT_EQ(texts.size(), status.nfev + 1);
}

// A caller may take the texts itself: then no box is shown.
TEST_F(LevenbergPrintout, CallerSinkTakesTheTexts) {
    const TarrayD x = vec({1, 2, 3});
    const TarrayD y = vec({0.5, 0.8, 1});
    lmcontrol control = lmcontroldefault;
    control.printflags = 8;
    double par[2] = {2, 3.5};
    lmstatus status;
    QStringList taken;
    lmminimize(2, par, x, y, 3, 5, control, status, true, [&](const QString& t) { taken << t; });
    EXPECT_TRUE(dialogs().messages.empty());
    ASSERT_GE(taken.size(), 4);
    // Start values (2, 3.5): fvec[0] = 0.5 - 2/4.5 = 0.0555555555555556 (15 digits, by hand).
    EXPECT_EQ(taken[0], "residuals:");
    EXPECT_EQ(taken[1], "fvec[0]=0.0555555555555556");
}

}  // namespace levenberg_test
