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
