// Correspondence analysis through the test driver on the dune meadows (Jongman, ter Braak &
// van Tongeren 1987; vegan's dune, tests/data/dune.tsv): the menu command on the whole table,
// then the column-principal scaling. Expected values: the SVD of the standardised residuals in
// R (tests/analyses/multivariate/ca_reference.R), as the grids write them.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runCa(const QStringList& extra) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver(
        QStringList{"--paste", QStringLiteral(VORN_TEST_DATA) + "/dune.tsv", "--select", "A1:AD20",
                    "--command", "Multivariate>Ordination>Correspondence (CA)"} +
            extra,
        stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out;
}

}  // namespace

using CaEndToEnd = VornTest;

TEST_F(CaEndToEnd, DuneMeadows) {
    const QString out = runCa({});
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Summary\nAxis\tEigenvalue\t% of total\tCumulative\n"
                     "1\t0.536005\t25.34\t25.34\n2\t0.400144\t18.917\t44.257\n"
                     "3\t0.259793\t12.282\t56.539\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\n19\t0.00347692\t0.16437\t100\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Scatter plot\ngraph: ")) << out.toStdString();
    // Meadow 20 on axis 1 in row principal coordinates: -1.42353 (the sign is the SVD's).
    EXPECT_TRUE(out.contains("\n20\t-1.42353\t") || out.contains("\n20\t1.42353\t"))
        << out.toStdString();

    const QString column = runCa({"--set", "scaleCombo=Column principal"});
    // Callcusp's principal coordinate on axis 1: 1.951986.
    EXPECT_TRUE(column.contains("\nCallcusp\t-1.95199\t") ||
                column.contains("\nCallcusp\t1.95199\t"))
        << column.toStdString();
}
