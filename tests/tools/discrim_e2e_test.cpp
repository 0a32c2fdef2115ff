// Discriminant analysis through the test driver on Anderson's iris measurements (Fisher 1936;
// R's datasets::iris), opened from a file in the program's own format with the species as group
// column. Expected values: MASS::lda with equal priors, tests/analyses/multivariate/
// discrim_reference.R (the scores of axis 2 up to their sign).
#include <QRegularExpression>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using DiscrimEndToEnd = VornTest;

TEST_F(DiscrimEndToEnd, IrisSpecies) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/iris.dat", "--select", "A1:E150",
                              "--command", "Multivariate>Ordination>Discriminant analysis (LDA)"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Plot\ngraph: ")) << out.toStdString();
    // Scores of flower 1, the classification of flower 71 and the confusion matrix.
    // Axis 1 with lda's sign, axis 2 up to its sign.
    EXPECT_TRUE(out.contains(QRegularExpression("\n1\t8.0618\t-?0.30042\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains("\n71\tversicolor\tvirginica\tvirginica\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nversicolor\t0\t48\t2\t50\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nTotal\t50\t49\t51\t150\n")) << out.toStdString();
}
