// The generalized linear model on the same data as they are, with x or y at an offset of 1E6 or
// 1E9, and at x 1E-150 or x 1E150: the statistics that cannot depend on the shift or the scale
// (the slope over its standard error z, G and its p, and the slope carried back) against R's glm
// on the data as they are, and against the fit as they are to the digits the form keeps. R 4.2,
// offset_scale_glm_reference.R beside this file, which also runs glm on the same doubles of each
// form (it fails on some of them: "no valid set of coefficients", "NA/NaN/Inf in 'x'", or G 0
// where the deviances have lost their digits).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/fitting/glimCalc.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "support/offsetforms.h"

namespace {

using namespace glim;
using offsetforms::Form;

const std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<double> counts{0, 1, 2, 1, 3, 2, 2, 4, 3, 6, 4};
const std::vector<double> zeroOne{0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1};

// glm(y ~ x, family, control = glm.control(epsilon = 1e-14)) on the data as they are; the
// logit fits of 0/1 data from the binomial start (y + 1/2)/2.
struct Reference {
    const char* name;
    int distribution, link;
    const std::vector<double>* y;
    double a, z, G, p;
};
const Reference references[] = {
    {"normal identity", Normal, Identity, &counts, 4.121212121212e-01, 3.843587248821,
     1.477316293930e+01, 1.212488652644e-04},
    {"normal log", Normal, Log, &counts, 1.470338730313e-01, 3.443824993697, 1.491743877712e+01,
     1.123198991007e-04},
    {"normal reciprocal", Normal, Reciprocal, &counts, -4.389610420489e-02, -2.754268802212,
     1.223857655175e+01, 4.681152735473e-04},
    {"Gamma identity", Gamma, Identity, &counts, 3.790872248188e-01, 4.074632582881,
     1.649702268464e+01, 4.872652926597e-05},
    {"Gamma log", Gamma, Log, &counts, 1.570364425308e-01, 4.095628855340, 1.603780471444e+01,
     6.209024661635e-05},
    {"Gamma reciprocal", Gamma, Reciprocal, &counts, -5.486501051924e-02, -3.578764056596,
     1.367921667882e+01, 2.168410394623e-04},
    {"Poisson log", Poisson, Log, &counts, 1.528852490942e-01, 2.194690210442, 5.099271756444,
     2.393589068589e-02},
    {"binomial logit", Binomial, Logit, &zeroOne, 5.436967137538e-01, 1.617354125331,
     3.979783644330, 4.604947776861e-02},
    {"normal logit", Normal, Logit, &zeroOne, 4.873626587612e-01, 1.255548939561, 4.072114680948,
     4.359666304566e-02},
};

double factor(Form f) {
    return f == Form::Times1e_150 ? 1e-150 : f == Form::Times1e150 ? 1e150 : 1.0;
}

// The statistics of a fit carried back to the data as they are: the slope times aBack and G
// over gBack; z and p are compared when the form leaves them unchanged.
struct Carried {
    double a, z, G, p;
};
Carried carried(const Result& r, double aBack, double gBack) {
    return {r.a * aBack, r.a / r.sea, r.G / gBack, r.p};
}

void expectClose(const Carried& got, const Carried& want, bool zAndP, double rel) {
    const auto near = [rel](double g, double w, const char* what) {
        EXPECT_NEAR(g, w, rel * std::fabs(w)) << what;
    };
    near(got.a, want.a, "a");
    near(got.G, want.G, "G");
    if (!zAndP) return;
    near(got.z, want.z, "z");
    near(got.p, want.p, "p");
}

// R's values are those of a fit run until its deviance has settled; the slowest here (the
// normal logit fit) agrees with them to some 1e-6.
constexpr double rRel = 1e-5;

}  // namespace

// x at every form: a shift or a scale of x leaves every fit but its intercept (and the slope
// divided by the scale). y at x 1E+-150 (and, for normal errors under the identity link, at the
// offsets): normal and gamma fits are equivariant, the slope times the scale (identity), over it
// (reciprocal) or unchanged (log); a Poisson fit of y m has the slope of y and G m.
TEST(OffsetScaleGlm, SameStatisticsAtOffsetsAndScales) {
    QStringList shown;
    const MessageHook previous =
        setMessageHook([&](MessageKind, const QString& text) { shown << text; });
    for (const Reference& ref : references) {
        SCOPED_TRACE(ref.name);
        const std::vector<double>& y = *ref.y;
        const Result asIs = fit(x, y, 10, ref.distribution, ref.link);
        ASSERT_TRUE(asIs.error.isEmpty()) << asIs.error.toStdString();
        const Carried want{ref.a, ref.z, ref.G, ref.p};
        expectClose(carried(asIs, 1, 1), want, true, rRel);
        for (Form f : offsetforms::allForms) {
            SCOPED_TRACE(std::string("x ") + offsetforms::name(f));
            const Result r = fit(offsetforms::apply(x, f), y, 10, ref.distribution, ref.link);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            const Carried got = carried(r, factor(f), 1);
            expectClose(got, want, true, rRel);
            const double kept = std::max(1e-12, offsetforms::digitsKept(f, 9, 10));
            expectClose(got, carried(asIs, 1, 1), true, kept);
        }
        const bool scaleFree = ref.distribution == Normal || ref.distribution == Gamma;
        if (ref.y != &counts || !(scaleFree || ref.distribution == Poisson)) continue;
        for (Form f : offsetforms::allForms) {
            const double m = factor(f);
            const bool shift = m == 1.0 && f != Form::AsIs;
            if (f == Form::AsIs || (shift && !(ref.distribution == Normal && ref.link == Identity)))
                continue;
            SCOPED_TRACE(std::string("y ") + offsetforms::name(f));
            const Result r = fit(x, offsetforms::apply(y, f), 10, ref.distribution, ref.link);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            const double aBack = !scaleFree || ref.link == Log ? 1.0
                                 : ref.link == Identity        ? 1.0 / m
                                                               : m;
            const Carried got = carried(r, aBack, scaleFree ? 1.0 : m);
            expectClose(got, want, scaleFree, rRel);
            const double kept = std::max(1e-12, offsetforms::digitsKept(f, 5, 6));
            expectClose(got, carried(asIs, 1, 1), scaleFree, kept);
        }
    }
    setMessageHook(previous);
    EXPECT_TRUE(shown.isEmpty()) << shown.join("; ").toStdString();
}

// Poisson counts times 1E156: G = 5.1E156 is beyond the range where the incomplete gamma
// function's continued fraction can run (its recurrence squares G/2); its tail is 0, shown
// without a box, and the slope is that of the counts (R: glm on the counts as they are, and
// pchisq(5.1E156, 1, lower.tail = FALSE) = 0).
TEST(OffsetScaleGlm, PoissonCountsOf1e156HaveTheTailZero) {
    QStringList shown;
    const MessageHook previous =
        setMessageHook([&](MessageKind, const QString& text) { shown << text; });
    std::vector<double> y(counts);
    for (std::size_t i = 1; i < y.size(); ++i) y[i] *= 1e156;
    const Result r = fit(x, y, 10, Poisson, Log);
    setMessageHook(previous);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join("; ").toStdString();
    EXPECT_NEAR(r.a, 1.528852490942e-01, rRel * 1.528852490942e-01);
    EXPECT_NEAR(r.G / 1e156, 5.099271756444, rRel * 5.099271756444);
    EXPECT_EQ(r.p, 0.0);
}

namespace {

// The written forms of the tie rule's table: whole numbers v, tenths v/10, v times 1E-6, tenths
// + 1E5 and + 1E6, and time stamps in seconds with milliseconds, 1.7E9 + v/1000. Each is the
// double the grid reads from the text (the kit's forms where it has them).
enum class Written { Integers, Tenths, Times1E_6, TenthsPlus1E5, TenthsPlus1E6, Milliseconds };
constexpr Written allWritten[] = {Written::Integers,      Written::Tenths,
                                  Written::Times1E_6,     Written::TenthsPlus1E5,
                                  Written::TenthsPlus1E6, Written::Milliseconds};
const char* name(Written f) {
    static const char* names[] = {"integers",     "tenths",       "x 1E-6",
                                  "tenths + 1E5", "tenths + 1E6", "1.7E9 + ms"};
    return names[int(f)];
}
// The unit of one integer step in the form.
double unit(Written f) {
    return f == Written::Integers       ? 1.0
           : f == Written::Times1E_6    ? 1e-6
           : f == Written::Milliseconds ? 1e-3
                                        : 0.1;
}
double writtenValue(long long v, Written f) {
    using offsetforms::written;
    switch (f) {
        case Written::Integers:
            return written(v, offsetforms::Written::Integers);
        case Written::Tenths:
            return written(v, offsetforms::Written::Tenths);
        case Written::TenthsPlus1E5:
            return written(v, offsetforms::Written::TenthsPlus100000);
        case Written::TenthsPlus1E6:
            return written(v, offsetforms::Written::TenthsPlus1E6);
        case Written::Times1E_6:
            return QString("%1E-6").arg(v).toDouble();
        case Written::Milliseconds: {
            const long long ms = 1700000000000LL + v;
            return QString("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QChar('0')).toDouble();
        }
    }
    return NAN;
}
// The offset of the form, whose rounding the data carry.
double offsetOf(Written f) {
    return f == Written::TenthsPlus1E5   ? 1e5
           : f == Written::TenthsPlus1E6 ? 1e6
           : f == Written::Milliseconds  ? 1.7e9
                                         : 0.0;
}
TarrayD column(const std::vector<long long>& v, Written f) {
    TarrayD c{0.0};
    for (long long w : v) c.push_back(writtenValue(w, f));
    return c;
}
TarrayD column(const std::vector<long long>& v) {
    TarrayD c{0.0};
    for (long long w : v) c.push_back(double(w));
    return c;
}

// What the report shows of a fit, to its 5 digits: the slope in the integers' units and its z,
// G, p and the log likelihood.
std::vector<std::string> shown(const Result& r, double slopeFactor) {
    std::vector<std::string> out;
    for (double v : {r.a * slopeFactor, r.a / r.sea, r.G, r.p, r.loglik})
        out.push_back(floatToStrG(v, 5).toStdString());
    return out;
}

}  // namespace

// Responses in the written forms under normal errors and the identity link (the one fit that a
// shift of y leaves as it is): a line through twelve values with residuals of a few units, which
// as time stamps are milliseconds near 1.7E9, below the 1.7E-3 that 1E-12 of their size would
// call rounding residue (the dispersion then was 0, and G, p and the log likelihood "?"); and a
// response symmetric about the middle of x, whose slope is 0 in exact arithmetic: G 0 and p 1,
// where the deviances' rounding near 1E5 left G near 1E-10 and p 0.99999. The integers' fit by
// R (glm; offset_scale_glm_reference.R): slope 99.951049 (z 624.27347930), G 389717.38 with p 0
// to the double range, log likelihood -5 (-(N - 2)/2, the deviance being Pearson's X^2). The other
// forms against the integers: to the shown digits, or where the data keep fewer digits of their
// residuals (a millisecond at 1.7E9 holds about four), to that many.
TEST(OffsetScaleGlm, ResponsesInEveryWrittenFormGiveTheIntegersFit) {
    const std::vector<long long> line{103, 198, 301, 402,  499,  598,
                                      703, 801, 899, 1002, 1101, 1199};
    const std::vector<long long> symmetric{5, 7, 5, 4, 6, 4, 4, 6, 4, 5, 7, 5};
    const TarrayD x = column({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const Result ints = fit(x, column(line), 12, Normal, Identity);
    ASSERT_TRUE(ints.error.isEmpty()) << ints.error.toStdString();
    EXPECT_NEAR(ints.a, 9.995104895105e+01, 1e-10);
    EXPECT_NEAR(ints.a / ints.sea, 6.242734792984e+02, 1e-9);
    EXPECT_NEAR(ints.G, 3.897173769554e+05, 1e-6);
    EXPECT_EQ(ints.p, 0.0);
    EXPECT_NEAR(ints.loglik, -5.0, 1e-12);
    for (Written f : allWritten) {
        SCOPED_TRACE(name(f));
        const Result r = fit(x, column(line, f), 12, Normal, Identity);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        // Half a unit in the last place of the offset (1.2E-7 at 1.7E9) against residuals of one
        // unit and more, with a margin of 16 (the statistics sum their squares).
        const double rel = std::max(1e-12, 16 * 1.2e-16 * offsetOf(f) / unit(f));
        EXPECT_NEAR(r.a / unit(f), ints.a, rel * ints.a);
        EXPECT_NEAR(r.a / r.sea, ints.a / ints.sea, rel * ints.a / ints.sea);
        EXPECT_NEAR(r.G, ints.G, rel * ints.G);
        EXPECT_NEAR(r.loglik, ints.loglik, rel);
        if (rel < 1e-6) {
            EXPECT_EQ(shown(r, 1 / unit(f)), shown(ints, 1));
        }

        const Result flat = fit(x, column(symmetric, f), 12, Normal, Identity);
        ASSERT_TRUE(flat.error.isEmpty()) << flat.error.toStdString();
        EXPECT_EQ(flat.G, 0.0);
        EXPECT_EQ(flat.p, 1.0);
        EXPECT_NEAR(flat.a / flat.sea, 0.0, 1e-6);
    }
}

// x in the written forms (the time stamps of counts, say) under Poisson errors and the log
// link, and under gamma errors and the reciprocal: a shift or a scale of x leaves every fit as it
// is but for its intercept (and the slope over the scale). Counts rising with x, and counts
// symmetric about the middle of x (slope 0 in exact arithmetic: G 0, p 1). R's glm of the
// integers (offset_scale_glm_reference.R): Poisson slope 1.5288525E-4, z 2.1946902, G 5.0992718,
// p 0.023935891; gamma slope -5.4865011E-5, z -3.5787641, G 13.679217, p 2.1684104E-4.
TEST(OffsetScaleGlm, PredictorsInEveryWrittenFormGiveTheIntegersFit) {
    const std::vector<long long> xi{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
    const TarrayD rising = column({1, 2, 1, 3, 2, 2, 4, 3, 6, 4});
    const TarrayD symmetric = column({3, 1, 4, 1, 5, 5, 1, 4, 1, 3});
    for (int d : {Poisson, Gamma}) {
        const int link = d == Poisson ? Log : Reciprocal;
        SCOPED_TRACE(distributionNames[d]);
        const Result ints = fit(column(xi), rising, 10, d, link);
        ASSERT_TRUE(ints.error.isEmpty()) << ints.error.toStdString();
        const double want[2][4] = {
            {1.528852490942e-04, 2.194690210442, 5.099271756444, 2.393589068589e-02},
            {-5.486501051924e-05, -3.578764056596, 1.367921667882e+01, 2.168410394623e-04}};
        const double* w = want[d == Poisson ? 0 : 1];
        expectClose(carried(ints, 1, 1), {w[0], w[1], w[2], w[3]}, true, rRel);
        for (Written f : allWritten) {
            SCOPED_TRACE(name(f));
            const Result r = fit(column(xi, f), rising, 10, d, link);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            EXPECT_EQ(shown(r, unit(f)), shown(ints, 1));
            const Result flat = fit(column(xi, f), symmetric, 10, d, link);
            ASSERT_TRUE(flat.error.isEmpty()) << flat.error.toStdString();
            EXPECT_EQ(flat.G, 0.0);
            EXPECT_EQ(flat.p, 1.0);
        }
    }
}
