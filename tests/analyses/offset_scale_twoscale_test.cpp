// The same two samples as they are, at offsets of 1E6 and 1E9 and multiplied by 1E-150 and
// 1E150, through every page of the two-sample window: each statistic that does not depend on a
// shift or a scale comes out as it does for the data as they are, and one in the data's units (a
// difference, a variance, an interval's half-width) as that times the scale's power. The values
// as they are come from R (offset_scale_twoscale_reference.R): PlantGrowth's control and
// treatment 1.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/univariate/twosamplePagesCalc.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace twoscaleOffsets {

using offsetforms::Form;
using twosample::PagesResult;

const std::vector<double> control = {4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14};
const std::vector<double> treatment = {4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69};
constexpr double spread = 6.11 - 3.59, largest = 6.11;

double factorOf(Form f) {
    return f == Form::Times1e_150 ? 1e-150 : f == Form::Times1e150 ? 1e150 : 1.0;
}

bool isOffset(Form f) {
    return f == Form::Offset1e6 || f == Form::Offset1e9;
}

TarrayD sampleIn(const std::vector<double>& values, Form f) {
    TarrayD x(1, 0.0);
    for (double v : values) x.push_back(offsetforms::apply(v, f));
    return x;
}

// Every page, computed as the window computes them (on this thread), with the fewest draws.
PagesResult pagesIn(Form f) {
    twosample::PageRequest q;
    q.t = q.F = q.mann = q.mood = q.ks = q.cv = true;
    q.bootN = 39;
    q.permN = q.FpermN = q.mannPermN = q.ksPermN = 1;
    q.cvBootN = 39;
    setseed(-2);
    return twosample::computePages(sampleIn(control, f), sampleIn(treatment, f), q, {}, 1);
}

struct Statistic {
    const char* name;
    double reference;     // as they are, from R
    double referenceTol;  // relative agreement with it
    int power;            // in form f the statistic is the reference times factor^power
    bool shiftFree;       // false: an offset changes it (a mean, a coefficient of variation)
    std::function<double(const PagesResult&)> value;
};

// Rscript tests/analyses/offset_scale_twoscale_reference.R. The p's rest on the incomplete beta
// and gamma functions' series (eight digits); the Fligner-Killeen scores on the normal quantile's
// rational approximation (seven digits).
const std::vector<Statistic>& statistics() {
    static const std::vector<Statistic> table = {
        {"t", 1.191260381848704, 1e-12, 0, true, [](const PagesResult& r) { return r.t.t; }},
        {"t p", 0.2490231659730055, 1e-8, 0, true, [](const PagesResult& r) { return r.t.p; }},
        {"Welch t", 1.191260381848704, 1e-12, 0, true,
         [](const PagesResult& r) { return r.t.welchT; }},
        {"Welch p", 0.2503825085875476, 1e-8, 0, true,
         [](const PagesResult& r) { return r.t.welchP; }},
        {"mean 1", 5.032, 1e-14, 1, false, [](const PagesResult& r) { return r.t.mean1; }},
        {"difference of means", 0.3710000000000004, 1e-13, 1, true,
         [](const PagesResult& r) { return r.t.diff; }},
        {"variance 1", 0.3399955555555556, 1e-13, 2, true,
         [](const PagesResult& r) { return r.t.var1; }},
        {"variance 2", 0.6299211111111112, 1e-13, 2, true,
         [](const PagesResult& r) { return r.t.var2; }},
        {"interval of mean 1, half-width", 0.4171184443449611, 1e-12, 1, true,
         [](const PagesResult& r) { return (r.t.conf1Hi - r.t.conf1Lo) / 2; }},
        {"parametric interval, half-width", 0.6543003434058796, 1e-12, 1, true,
         [](const PagesResult& r) { return (r.t.paramHi - r.t.paramLo) / 2; }},
        {"exact p, means", 0.2479269956050142, 1e-12, 0, true,
         [](const PagesResult& r) { return r.t.exactP; }},
        {"F", 1.852733369063648, 1e-12, 0, true, [](const PagesResult& r) { return r.F.F; }},
        {"F p", 0.3718962712253306, 1e-8, 0, true, [](const PagesResult& r) { return r.F.p; }},
        {"F page variance 2", 0.6299211111111112, 1e-13, 2, true,
         [](const PagesResult& r) { return r.F.var2; }},
        {"exact p, variances", 0.2864751347723484, 1e-12, 0, true,
         [](const PagesResult& r) { return r.F.exactP; }},
        {"Mann-Whitney U", 32.5, 0, 0, true, [](const PagesResult& r) { return r.mann.u; }},
        {"Mann-Whitney p", 0.1985957586332152, 2e-7, 0, true,
         [](const PagesResult& r) { return r.mann.sig; }},
        {"Mann-Whitney exact p", 0.1967568035679491, 1e-12, 0, true,
         [](const PagesResult& r) { return r.mann.exactsig; }},
        {"Mood chi2", 0.8, 1e-8, 0, true, [](const PagesResult& r) { return r.mood.chi2; }},
        {"Kolmogorov-Smirnov D", 0.4, 1e-14, 0, true, [](const PagesResult& r) { return r.ks.d; }},
        {"Kolmogorov-Smirnov p", 0.3128526760169558, 1e-7, 0, true,
         [](const PagesResult& r) { return r.ks.p; }},
        {"CV 1", 11.58766650223382, 1e-12, 0, false, [](const PagesResult& r) { return r.cv.cv1; }},
        {"CV 2", 17.02801322537445, 1e-12, 0, false, [](const PagesResult& r) { return r.cv.cv2; }},
        {"Fligner-Killeen T", 10.57530719478001, 1e-7, 0, false,
         [](const PagesResult& r) { return r.cv.T; }},
        {"Fligner-Killeen z", 1.278534236388481, 1e-6, 0, false,
         [](const PagesResult& r) { return r.cv.z; }},
        {"Fligner-Killeen p", 0.2010611211417921, 1e-6, 0, false,
         [](const PagesResult& r) { return r.cv.pTwoTailed; }},
    };
    return table;
}

class OffsetScaleTwoSample : public VornTest {};

TEST_F(OffsetScaleTwoSample, TheSameDataAtEveryOffsetAndMagnitude) {
    std::array<PagesResult, offsetforms::allForms.size()> pages;
    for (std::size_t k = 0; k < pages.size(); ++k) pages[k] = pagesIn(offsetforms::allForms[k]);
    const PagesResult& asIs = pages[0];
    for (const Statistic& s : statistics()) {
        SCOPED_TRACE(s.name);
        const double v = s.value(asIs);
        EXPECT_NEAR(v, s.reference, s.referenceTol * std::fabs(s.reference));
        for (std::size_t k = 1; k < pages.size(); ++k) {
            const Form f = offsetforms::allForms[k];
            if (isOffset(f) && !s.shiftFree) continue;
            SCOPED_TRACE(offsetforms::name(f));
            const double unit = std::pow(factorOf(f), s.power);
            EXPECT_NEAR(s.value(pages[k]) / unit, v,
                        offsetforms::digitsKept(f, spread, largest) * std::fabs(v));
        }
    }
}

}  // namespace twoscaleOffsets
