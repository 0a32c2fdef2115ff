// Detrended correspondence analysis through the test driver on the dune meadows (Jongman, ter
// Braak & van Tongeren 1987; vegan's dune, tests/data/dune.tsv). Expected values:
// vegan::decorana(dune, iweigh = 0) (tests/analyses/multivariate/dca_reference.R), scores in
// truncated hundredths; the axis length is the largest sample score.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using DcaEndToEnd = VornTest;

TEST_F(DcaEndToEnd, DuneMeadows) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/dune.tsv", "--select", "A1:AD20",
                   "--command", "Multivariate>Ordination>Detrended correspondence (DCA)"},
                  stream);
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Scatter plot\ngraph: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Row scores\n\tAxis 1\tAxis 2\tAxis 3\n1\t117\t0\t53\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\n20\t366\t218\t46\n")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Column scores\n\tAxis 1\tAxis 2\tAxis 3\nAchimill\t-35\t-85\t197\n"))
        << out.toStdString();
    // Axis lengths 3.700371, 3.116633 and 1.300547.
    int longest[4] = {0, 0, 0, 0};
    const QString rows = out.section("=== Row scores\n", 1).section("===", 0, 0);
    for (const QString& line : rows.split('\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList cells = line.split('\t');
        for (int k = 1; k <= 3; ++k) longest[k] = std::max(longest[k], cells.value(k).toInt());
    }
    EXPECT_EQ(longest[1], 370);
    EXPECT_EQ(longest[2], 311);
    EXPECT_EQ(longest[3], 130);
}
