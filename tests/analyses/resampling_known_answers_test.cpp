// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <QFile>
#include <QTextStream>
#include <cmath>
#include <functional>

#include "analyses/fitting/mixtureCalc.h"
#include "analyses/timeseries/pointspectrumCalc.h"
#include "core/random.h"
#include "support/testkit.h"

namespace {

struct KnownAnswer {
    const char* what;
    std::function<double()> value;
    double expected;
    double tolerance;  // absolute
};

// How many of 1000 simulated series of 10 events over T = 1 end off T (scaling the last time
// x_N by T/x_N leaves it off T for about one series in seven).
double pointSpectrumSeriesOffT(int k) {
    TarrayD x(11, 0.0);
    int off = 0;
    for (int s = 0; s < 1000; ++s) {
        pointspectrum::gammaSeries(x, 10, k, 1.0);
        off += x[1] != 0.0 || x[10] != 1.0;
    }
    return off;
}

// 1 when the fit of two normal components to the waiting times from the starts (0.2, 0.8) and
// four times (0.8, 0.2) of the range keeps the first start's labels (mean 1 below mean 2).
double mixtureFirstOfSwappedStartsWins() {
    TarrayD waiting{0.0};
    QFile f(VORN_TEST_DATA "/faithful.tsv");
    if (!f.open(QIODevice::ReadOnly)) return NAN;
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() >= 3) waiting.push_back(cells[2].toDouble());
    }
    const double r[10] = {0.2, 0.8, 0.8, 0.2, 0.8, 0.2, 0.8, 0.2, 0.8, 0.2};
    int draw = 0;
    const mixture::Fit fit = mixture::fit(waiting, int(waiting.size()) - 1, mixture::Normal, 2,
                                          [&] { return r[draw++ % 10]; });
    if (!fit.error.isEmpty()) return NAN;
    return fit.best.mu[1] < fit.best.mu[2] ? 1.0 : 0.0;
}

}  // namespace

class ResamplingKnownAnswers : public VornTest {};

TEST_F(ResamplingKnownAnswers, EveryWindowGivesTheAnswerKnownWithoutAPort) {
    const KnownAnswer cases[] = {
        {"Two-sample permutation of means, identical values: every relabelling ties, p = 1",
         [] {
             double p = NAN;
             permmeans({0, 0.1, 0.1, 0.1}, {0, 0.1, 0.1, 0.1, 0.1}, p, 0.0, 999);
             return p;
         },
         1.0, 0.0},
        {"Point events spectrum, k = 2: every simulated series ends exactly at T (its last event "
         "keeps weight 1 at every period, as the observed one's)",
         [] { return pointSpectrumSeriesOffT(2); }, 0.0, 0.0},
        {"Point events spectrum, k = 3: the same", [] { return pointSpectrumSeriesOffT(3); }, 0.0,
         0.0},
        {"Mixture analysis, Old Faithful's waiting times, two normal components: the second to "
         "fifth starts are the first with its means swapped and reach its fit with the labels "
         "swapped, an equal log likelihood; the first start wins, its component 1 the shorter "
         "waits (rounding put the second start's likelihood above it)",
         [] { return mixtureFirstOfSwappedStartsWins(); }, 1.0, 0.0},
    };
    for (const KnownAnswer& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}
