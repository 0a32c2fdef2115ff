// The regression windows on the same data as they are, at offsets of 1E6 and 1E9 and at
// x 1E-150, x 1E150, x 1E-175 and x 1E175: every statistic that cannot depend on a shift or a
// scale of the data (slopes of the data shifted or scaled alike, r, p, lambda, R^2, F, the
// residuals of the shifted data) comes out as the exact value on the same doubles, and so within
// the digits the shifted data keep of the unshifted one. The exact values are those of
// offset_scale_regress_reference.py beside this file (rational arithmetic on the doubles); the
// as-is values agree with R (offset_scale_regress_reference.R).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "analyses/fitting/linmodCalc.h"
#include "analyses/fitting/linmultimultiCalc.h"
#include "analyses/fitting/linmultipleCalc.h"
#include "analyses/fitting/linmultivarCalc.h"
#include "analyses/fitting/nonlinearCalc.h"
#include "analyses/fitting/polynomialCalc.h"
#include "core/random.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace {

using offsetforms::Form;

const std::vector<double> c1{0,     0.031, 0.074, 0.102, 0.139, 0.156, 0.198,
                             0.215, 0.247, 0.263, 0.291, 0.318, 0.342};
const std::vector<double> c2{0,     0.112, 0.095, 0.160, 0.141, 0.205, 0.176,
                             0.238, 0.197, 0.262, 0.251, 0.233, 0.301};
const std::vector<double> c3{0,     0.210, 0.305, 0.118, 0.262, 0.174, 0.331,
                             0.089, 0.246, 0.153, 0.287, 0.120, 0.199};
const std::vector<double> c4{0,     0.044, 0.151, 0.093, 0.228, 0.187, 0.065,
                             0.272, 0.139, 0.301, 0.118, 0.254, 0.176};
constexpr int n = 12;

// The forms of the kit and, for the regressions, x 1E-175 and x 1E175, where the squares of the
// data leave the double range.
struct Shape {
    const char* name;
    bool kit;
    Form form;      // when kit
    double factor;  // otherwise
    double scale() const {
        if (!kit) return factor;
        return form == Form::Times1e_150 ? 1e-150 : form == Form::Times1e150 ? 1e150 : 1.0;
    }
    TarrayD apply(const std::vector<double>& v) const {
        if (kit) return offsetforms::apply(v, form);
        TarrayD out(v);
        for (std::size_t k = 1; k < out.size(); ++k) out[k] = v[k] * factor;
        return out;
    }
};

// What the windows show that cannot depend on the form: the bivariate regression of c2 on c1
// (least-squares slope, r and p, the RMA, MA and least trimmed squares slopes), the multivariate
// regression of c2 and c3 on c1 (r of c3, Wilks' lambda, R^2), the multiple regression of c1 on
// c2..c4 (R^2, F), the multivariate multiple regression of c1, c2 on c3, c4 (lambda), the
// polynomial of order 2 of c2 on c1 (R^2 and the residual of row 1, divided by the scale), and the
// comparison of the slopes of c2 on c1 and 1000 c4 on c3 (the least-squares F, the initial common
// RMA slope).
struct Statistics {
    double slope, r, p, rma, ma, mvr, mvlambda, mvR2, mrR2, mrF, mmlambda, polyR2, polyres1;
    double compareF, compareRma, lts;
};

const Statistics asIs{
    0.57737996421522513,  0.91083570491820815,  3.8154711840667148e-5, 0.6339013294028401,
    0.6081972978043374,   -0.15821062842967743, 0.12905513178380822,   0.33531207941499218,
    0.88249453991822874,  20.027314232697084,   0.50837512601582224,   0.82968690695595023,
    0.011773194571203381, 4.5441604235847284,   -650.07990638475022,   0.57782513060214459};
const Statistics plus1e6{
    0.57737996435007037,  0.91083570494623642,  3.8154711782543313e-5, 0.63390132953137929,
    0.60819729794588295,  -0.15821062828735745, 0.12905513168967943,   0.33531207948270193,
    0.88249454005852711,  20.027314259793088,   0.50837512563252493,   0.82968690700575989,
    0.011773194565195075, 4.5441604206373652,   -650.07990639427484,   0.57782513064567765};
const Statistics plus1e9{
    0.57738011230014303,  0.91083583957914558,  3.8154432587389224e-5, 0.63390139826614995,
    0.60819741038214669,  -0.15821077527310935, 0.12905493420563916,   0.33531229457495507,
    0.88249472669919768,  20.027350306003604,   0.50837504862356393,   0.82968715173884823,
    0.011773181566292329, 4.5441652006963393,   -650.07999938632449,   0.5778252188487297};

class OffsetScaleRegress : public VornTest {
protected:
    void SetUp() override {
        VornTest::SetUp();
        setseed(-2);
    }
    static TarrayDD table(const Shape& s, const std::vector<const std::vector<double>*>& cols) {
        TarrayDD a(std::size_t(n + 1), TarrayD(cols.size() + 1, 0.0));
        for (std::size_t j = 0; j < cols.size(); ++j) {
            const TarrayD v = s.apply(*cols[j]);
            for (int i = 1; i <= n; ++i) a[std::size_t(i)][j + 1] = v[std::size_t(i)];
        }
        return a;
    }
};

TEST_F(OffsetScaleRegress, EveryWindowAtEveryOffsetAndScale) {
    const std::array<Shape, 7> shapes{{{"as is", true, Form::AsIs, 1},
                                       {"+1E6", true, Form::Offset1e6, 1},
                                       {"+1E9", true, Form::Offset1e9, 1},
                                       {"x1E-150", true, Form::Times1e_150, 1},
                                       {"x1E150", true, Form::Times1e150, 1},
                                       {"x1E-175", false, Form::AsIs, 1e-175},
                                       {"x1E175", false, Form::AsIs, 1e175}}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const bool offset =
            shape.kit && (shape.form == Form::Offset1e6 || shape.form == Form::Offset1e9);
        const Statistics& e = !offset ? asIs : shape.form == Form::Offset1e6 ? plus1e6 : plus1e9;
        // The exact value on the same doubles (at an offset the sums about the means keep 9 of
        // the 10 digits the shifted data leave); and the value of the data as they are, to the
        // digits the shifted data keep (0.311 of spread, largest 0.342).
        const double digits = shape.kit ? offsetforms::digitsKept(shape.form, 0.311, 0.342) : 0.0;
        const double rel = offset ? 1e-9 : 1e-12;
        auto check = [&](const char* what, double got, double exact, double unshifted,
                         double slack = 1.0) {
            EXPECT_NEAR(got, exact, slack * rel * std::fabs(exact)) << what;
            if (offset) {
                EXPECT_NEAR(got, unshifted, digits * std::fabs(unshifted)) << what;
            }
        };
        const TarrayD x = shape.apply(c1), y = shape.apply(c2);

        // Bivariate regression: the four lines with their bootstraps and permutation test.
        linmod::Pairs pairs;
        pairs.n = n;
        pairs.x = x;
        pairs.y = y;
        pairs.rows.assign(n + 1, 0);
        lts::LtsWork work;
        for (linmod::Method m : {linmod::Method::OLS, linmod::Method::RMA, linmod::Method::MA,
                                 linmod::Method::Robust}) {
            linmod::Options o;
            o.method = m;
            const linmod::Regression r = linmod::oneregress(pairs, o, work);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            EXPECT_TRUE(r.notices.isEmpty()) << r.notices.join("; ").toStdString();
            EXPECT_TRUE(r.boot.complete());
            EXPECT_TRUE(std::isfinite(r.boot.slopeLo) && std::isfinite(r.boot.slopeHi));
            EXPECT_LT(r.ppermut, 0.01);
            if (m == linmod::Method::OLS) {
                check("slope", r.slope, e.slope, asIs.slope);
                check("r", r.r, e.r, asIs.r);
                check("p", r.p, e.p, asIs.p, 10.0);
                EXPECT_TRUE(std::isfinite(r.seSlope) && std::isfinite(r.durbin));
            } else if (m == linmod::Method::Robust) {
                check("robust slope", r.slope, e.lts, asIs.lts);
            } else {
                check("RMA/MA slope", r.slope, m == linmod::Method::RMA ? e.rma : e.ma,
                      m == linmod::Method::RMA ? asIs.rma : asIs.ma);
            }
        }

        // The comparison of two pairs' slopes.
        linmod::Pairs other = pairs;
        other.x = shape.apply(c3);
        std::vector<double> c4k(c4);
        for (double& v : c4k) v *= 1000;  // other units than the first pair's
        other.y = shape.apply(c4k);
        for (linmod::Method m : {linmod::Method::OLS, linmod::Method::RMA}) {
            linmod::Options o;
            o.method = m;
            const linmod::Comparison cmp = linmod::analyse({pairs, other}, o).comparison;
            if (m == linmod::Method::OLS)
                check("compare F", cmp.F, e.compareF, asIs.compareF);
            else
                check("compare RMA", cmp.initial, e.compareRma, asIs.compareRma);
        }

        // The nonlinear fit's line and its bootstrap.
        const nonlinear::Fit line =
            nonlinear::fitequation(nonlinear::eqLinear, x, y, n, x[12], y[12]);
        ASSERT_TRUE(line.error.isEmpty());
        check("nonlinear slope", line.a, e.slope, asIs.slope);
        const nonlinear::BootstrapResult boot =
            nonlinear::bootstrap(nonlinear::eqLinear, x, y, n, x[1], x[12], y[12], line.b);
        EXPECT_TRUE(boot.error.isEmpty()) << boot.error.toStdString();

        // Multivariate regression of c2 and c3 on c1.
        const linmultivar::Result mv = linmultivar::compute(table(shape, {&c1, &c2, &c3}), n, 3);
        ASSERT_TRUE(mv.error.isEmpty());
        check("multivariate r", mv.variates[1].r, e.mvr, asIs.mvr);
        check("multivariate lambda", mv.lambda, e.mvlambda, asIs.mvlambda);
        check("multivariate R2", mv.R2, e.mvR2, asIs.mvR2);
        EXPECT_TRUE(std::isfinite(mv.variates[0].slope) && std::isfinite(mv.p));

        // Multiple regression of c1 on c2, c3, c4.
        const linmultiple::Result mr = linmultiple::fit(table(shape, {&c1, &c2, &c3, &c4}), n, 3);
        ASSERT_TRUE(mr.error.isEmpty()) << mr.error.toStdString();
        check("multiple R2", mr.R2, e.mrR2, asIs.mrR2);
        check("multiple F", mr.F, e.mrF, asIs.mrF);

        // Multivariate multiple regression of c1, c2 on c3, c4.
        const linmultimulti::Result mm =
            linmultimulti::fit(table(shape, {&c1, &c2, &c3, &c4}), n, 2, 2);
        ASSERT_TRUE(mm.error.isEmpty()) << mm.error.toStdString();
        check("multivariate multiple lambda", mm.overall.statistic, e.mmlambda, asIs.mmlambda);

        // Polynomial of order 2 of c2 on c1.
        const polynomial::Result po = polynomial::fit(x, y, n, 2);
        ASSERT_TRUE(po.error.isEmpty());
        check("polynomial R2", po.R2, e.polyR2, asIs.polyR2);
        check("polynomial residual", polynomial::residual(po, x[1], y[1]) / shape.scale(),
              e.polyres1, asIs.polyres1);
    }
}

}  // namespace
