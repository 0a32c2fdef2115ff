// End to end through the driver: the windows that showed garbage on awkward tables (the tables
// in tests/data/sweep/) now show numbers, "?" with its reason, or a refusal. Every output is
// also checked for the texts no window may print: "NAN", "INF", an internal routine's name.
//   plusminus_1e308.tsv   values of +-1e308 and +-5e307
//   tiny_1e-300.tsv       x = 1..5, y1 = (2 4 5 4 5), y2 = (3 1 4 1 5), all times 1e-300
//   negative_counts.tsv   taxa x samples with negative counts
//   equal_huge_counts.tsv six taxa of 1e308 individuals each
//   constant_table.tsv    5 x 4, every cell 3
//   single_cell.tsv       one cell
//   counts_past_int.tsv   2 x 2 counts (3e9 1e9 / 1e9 3e9)
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using SweepResultsEndToEnd = VornTest;

namespace {

QString runOn(const char* table, const char* range, const char* command,
              const QStringList& more = {}) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver(QStringList{"--paste", QStringLiteral(VORN_TEST_DATA "/sweep/") + table,
                              "--select", range, "--command", command} +
                      more,
                  s);
    EXPECT_EQ(rc, driverOk) << table << " " << command;
    return out;
}

void expectNoGarbage(const QString& out, const char* what) {
    for (const char* bad : {"NAN", "INF", "nan", "inf", "Error in betacf", "betacf", "GAMMQ"})
        EXPECT_FALSE(out.contains(QLatin1String(bad))) << what << ": " << bad << "\n"
                                                       << out.toStdString();
}

}  // namespace

// Tables at the ends of the Double range and tables with one value: each window shows what it
// can compute and "?" (with the reason where it has room) for what it cannot.
TEST_F(SweepResultsEndToEnd, ValuesAtTheEndsOfTheRange) {
    const struct {
        const char* table;
        const char* range;
        const char* command;
        QStringList more;
        std::vector<const char*> shown;  // texts the output holds
    } cases[] = {
        // The slope 0.6 and r = 6 / sqrt(60), two-tailed p 0.12403 (Student's t, 3 df) of
        // y1 on x by hand; the data's scale does not matter.
        {"tiny_1e-300.tsv",
         "A1:C5",
         "Geometry>Landmarks (2D)>Linear regression, 1 indep.",
         {},
         {"0.6", "0.7746", "0.12403"}},
        {"plusminus_1e308.tsv",
         "A1:E6",
         "Geometry>Landmarks (2D)>Linear regression, 1 indep.",
         {},
         {}},
        {"plusminus_1e308.tsv",
         "A1:E6",
         "Multivariate>Ordination>Detrended correspondence (DCA)",
         {},
         {}},
        {"plusminus_1e308.tsv", "A1:E6", "Timeseries>Correlation>Mantel correlogram", {}, {}},
        // Six equal taxa: the Hill number is 6 at every order.
        {"equal_huge_counts.tsv",
         "A1:A6",
         "Diversity>Diversity profiles",
         {},
         {"\n0\t6\n", "\n1\t6\n", "\n2\t6\n", "\n3.96\t6\n"}},
        // One cell: no table to draw; counts past the int range: too many to draw, chi-square
        // N (ad - bc)^2 / (r1 r2 c1 c2) = 2e9 and raw residuals of +-1e9 by hand.
        {"single_cell.tsv",
         "A1:A1",
         "Univariate>Contingency table (chi^2 etc.)",
         {},
         {"Monte Carlo p :\t? (fewer than two rows or columns)"}},
        {"counts_past_int.tsv",
         "A1:B2",
         "Univariate>Contingency table (chi^2 etc.)",
         {},
         {"Monte Carlo p :\t? (total count > 30000)", "Chi2:\t2E9", "\nr1\t1E9\t-1E9\n"}},
        {"constant_table.tsv",
         "A1:D5",
         "Stratigraphy>Ranking-Scaling",
         {"--click", "goButton", "--set", "labelCheck=1"},
         {}},
    };
    for (const auto& c : cases) {
        const QString out = runOn(c.table, c.range, c.command, c.more);
        expectNoGarbage(out, c.command);
        EXPECT_FALSE(out.contains(": -1\n") || out.contains("\t-1\n")) << out.toStdString();
        for (const char* text : c.shown)
            EXPECT_TRUE(out.contains(QLatin1String(text))) << c.command << ": " << text << "\n"
                                                           << out.toStdString();
    }
}

// Counts and abundances cannot be negative: the windows that compute with them refuse the
// table with one message and stay hidden; Row percentage leaves the grid as it was.
TEST_F(SweepResultsEndToEnd, NegativeCountsAreRefused) {
    const struct {
        const char* range;
        const char* command;
    } cases[] = {
        {"A1:C4", "Diversity>SHE analysis"},
        {"A1:C4", "Diversity>Diversity profiles"},
        {"A1:C4", "Diversity>Individual rarefaction"},
        {"A1:B4", "Diversity>Diversity permutation test"},
        {"A1:B4", "Diversity>Diversity t test"},
        {"A1:C4", "Transform>Row percentage"},
    };
    for (const auto& c : cases) {
        const QString out = runOn("negative_counts.tsv", c.range, c.command, {"--dump-grid"});
        EXPECT_EQ(out.count("ERROR: "), 1) << c.command << "\n" << out.toStdString();
        EXPECT_TRUE(out.contains("ERROR: Negative values not supported\n")) << c.command << "\n"
                                                                            << out.toStdString();
        EXPECT_FALSE(out.contains("=== ")) << c.command << "\n" << out.toStdString();
        expectNoGarbage(out, c.command);
    }
}

// Ranking-Scaling of a constant table: interevent distances of about 2e-9. The dendrogram's
// range is widened after the automatic scale; every text must still lie on the bitmap (the
// stale scale put the event labels some 7e10 pixels to the right).
TEST_F(SweepResultsEndToEnd, DendrogramOfAConstantTableStaysOnTheBitmap) {
    QTemporaryDir dir;
    const QString out =
        runOn("constant_table.tsv", "A1:D5", "Stratigraphy>Ranking-Scaling",
              {"--click", "goButton", "--set", "labelCheck=1", "--svg", dir.path()});
    expectNoGarbage(out, "Ranking-Scaling");
    QFile svg(dir.filePath("page6.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << out.toStdString();
    const QString doc = QString::fromUtf8(svg.readAll());
    const QRegularExpression textAt("<text x=\"([^\"]+)\" y=\"([^\"]+)\"");
    int texts = 0;
    for (auto m = textAt.globalMatch(doc); m.hasNext(); ++texts) {
        const QRegularExpressionMatch t = m.next();
        const double x = t.captured(1).toDouble(), y = t.captured(2).toDouble();
        EXPECT_TRUE(x >= 0 && x <= 424 && y >= 0 && y <= 370) << t.captured(0).toStdString();
    }
    EXPECT_GE(texts, 7);  // four events and three distances at least
}
