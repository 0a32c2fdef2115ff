// Canonical correspondence analysis through the test driver on the lichen pastures (Väre,
// Ohtonen & Oksanen 1995; vegan's varechem and varespec, tests/data/varechem_varespec.tsv):
// the soil's Al, P and K and the 44 species, then the permutation test. Expected values:
// vegan::cca (tests/analyses/multivariate/cca_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using CcaEndToEnd = VornTest;

TEST_F(CcaEndToEnd, LichenPasturesOnAlPK) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver(
        {"--paste", QStringLiteral(VORN_TEST_DATA) + "/varechem_varespec.tsv", "--select",
         "L1:BF24", "--answer", "3", "--command",
         "Multivariate>Ordination>Canonical correspondence (CCA)", "--click", "permButton"},
        stream);
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Eigenvalues\nAxis\tEigenvalue\t%\n1\t0.36156\t56.13\n"
                     "2\t0.16996\t26.39\n3\t0.11262\t17.48\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Scores\n\tAxis 1\tAxis 2\tAxis 3\nCallvulg\t"))
        << out.toStdString();
    // Every eigenvalue is significant: R finds p below 0.003 with 9999 permutations.
    const QString perm = out.section("=== Permutation\n", 1);
    const QStringList lines = perm.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << out.toStdString();
    EXPECT_EQ(lines[0], "Axis\tEigenval\tp");
    EXPECT_TRUE(lines[1].startsWith("1\t0.3616\t")) << lines[1].toStdString();
    for (int k = 1; k <= 3; ++k) EXPECT_LE(lines[k].section('\t', 2).toDouble(), 0.02);
}
