// Insolation: the closed-form annual mean, daily and monthly insolation at present-day orbital
// elements against insolation_reference.py (the textbook formulas; the monthly means by
// quadrature with Kepler's equation solved exactly), the record layout, the loading of a small
// orbital file the test makes, and the 8-point interpolation.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <cstring>

#include "analyses/timeseries/insolationCalc.h"
#include "core/constants.h"
#include "insolationfixture.h"

namespace insolationfixture {

TEST(InsolationCalc, AnnualMeanIsTheClosedForm) {
    // S0 / (4 sqrt(1 - e^2)) with S0 = 1368 W/m2.
    EXPECT_NEAR(insolation::wam(e0), 342.04771366594093, 1e-10);
    EXPECT_DOUBLE_EQ(insolation::wam(0), 342.0);
}

TEST(InsolationCalc, DailyInsolationAtTrueLongitude) {
    struct Case {
        double longitude, latitude, W;
    };
    const Case cases[] = {
        {90, 65, 480.3949081787504},    // summer solstice, 65 N
        {90, 90, 526.8798547163},       // continuous day: S0 sin(delta)/rho^2
        {0, 0, 438.95070909994473},     // equinox at the equator
        {270, -90, 562.3345066167286},  // southern summer at the south pole (near perihelion)
        {270, 65, 3.0733657849471028},  // northern winter solstice, 65 N
        {180, -30, 374.5069679004343}, {270, 90, 0.0},  // polar night
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.longitude << " " << c.latitude);
        EXPECT_NEAR(insolation::wjour(c.longitude, e0, eps0, varpi0, c.latitude * pi / 180), c.W,
                    1e-9);
    }
    // At mean longitude 90 degrees the Sun stands a little short of the solstice.
    EXPECT_NEAR(insolation::wjcal(90, e0, eps0, varpi0, 65 * pi / 180), 480.3685845824191, 1e-4);
}

TEST(InsolationCalc, MonthlyMeansMatchQuadrature) {
    struct Case {
        int month;
        double latitude, W;
    };
    const Case cases[] = {{7, 65, 465.776296044332},
                          {1, 90, 0.0},
                          {4, 0, 432.17140055128624},
                          {10, -45, 345.02050763836155}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        bool converged = false;
        const double W =
            insolation::wmcal(c.month, e0, eps0, varpi0, c.latitude * pi / 180, converged);
        EXPECT_TRUE(converged);
        EXPECT_NEAR(W, c.W, 2e-4 * std::max(1.0, c.W / 100));
    }
}

TEST(InsolationCalc, LongitudeConversionsAreInverse) {
    // mean -> true -> mean returns to the start up to the fourth order in e.
    for (double lm : {0.0, 0.7, 2.0, 3.5, 5.9}) {
        const double hl = insolation::moyvrai(lm, e0, varpi0 + pi);
        EXPECT_NEAR(insolation::vraimoy(hl, e0, varpi0 + pi), lm, 1e-6) << lm;
    }
}

TEST(InsolationCalc, RecordLayout) {
    struct Case {
        double S, E;
        int kb, last, iend;
        bool builtin;
    };
    const Case cases[] = {
        {-2, 0, -21, 0, 100, true},    // the default span
        {-2.5, 0, -31, 0, 100, true},  // from -3100 kyr on
        {-0.001, -0.001, -11, 0, 100, true},
        {-3, -1, -31, -10, -900, false},  // no built-in record
        {-250, -249.5, -2501, -2490, -248900, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.S << " " << c.E);
        const insolation::RecordLayout l = insolation::recordLayout(c.S, c.E);
        EXPECT_EQ(l.kb, c.kb);
        EXPECT_EQ(l.last, c.last);
        EXPECT_EQ(l.iend, c.iend);
        EXPECT_EQ(l.builtin, c.builtin);
    }
}

TEST(InsolationCalc, LoadingAndInterpolation) {
    // Elements that are polynomials of degree <= 7 in time come back exactly between the nodes.
    const auto poly = [](double t) {
        return Elements{0.03 + 1e-4 * t + 1e-7 * t * t, 0.4 - 2e-5 * t, 1.0};
    };
    insolation::OrbitalRecords rec;
    ASSERT_EQ(insolation::transbinText(rec, -3, -1, orbitalText(3100, poly)),
              insolation::LoadStatus::Loaded);
    EXPECT_EQ(rec.numbinfile, 24);  // 22 records (-3100 .. -901 kyr), the header, + 1
    EXPECT_DOUBLE_EQ(rec.ddate_pas, 1000.0);
    EXPECT_EQ(rec.ddate_itdebut, -3100);
    EXPECT_DOUBLE_EQ(rec.binfile[23][1][1], -3.0);
    EXPECT_DOUBLE_EQ(rec.binfile[23][1][2], -1.0);
    insolation::Telor telor;
    TarrayD tel;
    for (double kyr : {-3096.0, -2500.25, -2000.5, -1001.7, -1000.0}) {
        SCOPED_TRACE(kyr);
        ASSERT_TRUE(telor.at(rec, kyr * 1000, tel));
        const Elements want = poly(kyr);
        EXPECT_NEAR(tel[1], want.e, 1e-12);
        EXPECT_NEAR(tel[2], want.eps, 1e-12);
        EXPECT_NEAR(tel[3], std::cos(1.0), 1e-12);
        EXPECT_NEAR(tel[4], std::sin(1.0), 1e-12);
    }
    // Nodes beyond the loaded records are refused, not read.
    EXPECT_FALSE(telor.at(rec, -3098.0 * 1000, tel));
    EXPECT_FALSE(telor.at(rec, -0.5e6, tel));
}

TEST(InsolationCalc, FileJoinsTheBuiltInRecord) {
    // A file continuing the trend of the built-in rows t = 0 and 1 kyr back in time: the
    // interpolation across the join (-4 kyr .. 0) follows the same line.
    const insolation::ElementsRow r0 = insolation::builtinRow(0), r1 = insolation::builtinRow(1);
    const auto line = [&](double t) {
        return Elements{r0.e + t * (r1.e - r0.e), r0.eps + t * (r1.eps - r0.eps),
                        r0.varpi + t * (r1.varpi - r0.varpi)};
    };
    insolation::OrbitalRecords rec;
    ASSERT_EQ(insolation::transbinText(rec, -0.5, 0, orbitalText(1100, line)),
              insolation::LoadStatus::Loaded);
    EXPECT_EQ(rec.ddate_itdebut, -1100);
    insolation::Telor telor;
    TarrayD tel;
    for (double kyr : {-4.0, -2.5, -1.0, -0.3, 0.0}) {
        SCOPED_TRACE(kyr);
        ASSERT_TRUE(telor.at(rec, kyr * 1000, tel));
        const Elements want = line(kyr);
        EXPECT_NEAR(tel[1], want.e, 1e-12);
        EXPECT_NEAR(tel[2], want.eps, 1e-12);
        // cos and sin of an angle turning 17 degrees per kyr: 8 nodes 1 kyr apart.
        EXPECT_NEAR(tel[3], std::cos(want.varpi), 1e-6);
        EXPECT_NEAR(tel[4], std::sin(want.varpi), 1e-6);
    }
}

TEST(InsolationCalc, BadFilesLeaveTheRecordsAsTheyWere) {
    insolation::OrbitalRecords rec;
    ASSERT_EQ(insolation::transbinText(rec, -0.5, 0, presentDayText(1100)),
              insolation::LoadStatus::Loaded);
    // The built-in rows beyond t = 4 kyr are NaN: compare the loaded records bit by bit.
    const auto sameRecords = [](const TarrayDDD& a, const TarrayDDD& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t r = 0; r < a.size(); ++r)
            for (std::size_t c = 0; c < a[r].size(); ++c)
                for (std::size_t k = 0; k < a[r][c].size(); ++k)
                    if (std::memcmp(&a[r][c][k], &b[r][c][k], sizeof(double)) != 0) return false;
        return true;
    };
    const TarrayDDD before = rec.binfile;
    QString bad = presentDayText(1100);
    bad.replace(bad.indexOf("-700 "), 5, "-700 x");
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {{"short", presentDayText(2050)},
                          {"not a number", bad},
                          {"empty", QString()},
                          {"one time", orbitalText(1100, [](double) {
                                           return Elements{e0, eps0, varpi0};
                                       }).replace(QRegularExpression("\n-\\d+ "), "\n-5 ")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // -2 myr needs 2100 lines after the first.
        EXPECT_EQ(insolation::transbinText(rec, -2, 0, c.text), insolation::LoadStatus::Unreadable);
        EXPECT_TRUE(sameRecords(rec.binfile, before));
        EXPECT_EQ(rec.numbinfile, 14);
    }
}

TEST(InsolationCalc, SecondLoadOfTheSameSpanReadsNothing) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "orbit.txt", presentDayText(2100));
    insolation::OrbitalRecords rec;
    EXPECT_EQ(insolation::transbin(rec, -2, 0, path), insolation::LoadStatus::Loaded);
    QFile::remove(path);
    EXPECT_EQ(insolation::transbin(rec, -1.5, -0.2, path), insolation::LoadStatus::Kept);
    EXPECT_EQ(insolation::transbin(rec, -2, -1, path), insolation::LoadStatus::NotFound);
    EXPECT_EQ(insolation::transbin(rec, -2, 0, QString()), insolation::LoadStatus::Kept);
    insolation::OrbitalRecords none;
    EXPECT_EQ(insolation::transbin(none, -2, 0, QString()), insolation::LoadStatus::NotFound);
}

TEST(InsolationCalc, SeriesAtPresentDayElements) {
    insolation::OrbitalRecords rec;
    ASSERT_EQ(insolation::transbinText(rec, -2, -1, presentDayText(3000)),
              insolation::LoadStatus::Loaded);
    insolation::InsolationOptions o;
    o.start = -2;
    o.end = -1;
    o.mode = 4;
    insolation::InsolationResult r = insolation::compute(rec, o);
    ASSERT_EQ(r.kyr.size(), 1002u);  // 1001 rows
    EXPECT_DOUBLE_EQ(r.kyr[1], -2000.0);
    EXPECT_DOUBLE_EQ(r.kyr[1001], -1000.0);
    for (std::size_t u : {std::size_t(1), std::size_t(500), std::size_t(1001)})
        EXPECT_NEAR(r.W[u], 342.04771366594093, 1e-9);
    o.mode = 1;
    o.longitude = 90;
    o.latitude = 65;
    o.step = 250000;
    r = insolation::compute(rec, o);
    ASSERT_EQ(r.kyr.size(), 6u);
    EXPECT_DOUBLE_EQ(r.kyr[2], -1750.0);
    EXPECT_NEAR(r.W[3], 480.3949081787504, 1e-9);
    o.start = o.end = -1.5;  // one row
    EXPECT_EQ(insolation::compute(rec, o).kyr.size(), 2u);
}

}  // namespace insolationfixture
