// End to end: k-means with two clusters of USArrests (McNeil 1977; R's datasets::USArrests,
// all 50 states) through the test driver. Reference: R's kmeans(USArrests, centers =
// USArrests[c(a, b), ], algorithm = "Lloyd") gives one partition from every pair of starting
// rows a, b, so the random starts do not matter.
#include <gtest/gtest.h>

#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using KmeansEndToEnd = VornTest;

TEST_F(KmeansEndToEnd, TwoClustersOfUSArrests) {
    QString s;
    QTextStream out(&s);
    const int rc =
        runDriver({"--paste", QString(VORN_TEST_DATA) + "/usarrests.tsv", "--select", "A1:D50",
                   "--answer", "2", "--command", "Multivariate>Clustering>K-means"},
                  out);
    EXPECT_EQ(rc, 0);
    QStringList lines = s.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 52) << s.toStdString();
    EXPECT_EQ(lines[0], "=== Clusters");
    EXPECT_EQ(lines[1], "Item\tCluster");
    // R's partition, Alabama's cluster written 1.
    const QString expected = "11111121112212222121212122212211122222212112222222";
    const QString first = lines[2].section('\t', 1);
    for (int i = 0; i < 50; ++i) {
        const bool same = lines[i + 2].section('\t', 1) == first;
        EXPECT_EQ(same, expected[i] == '1') << lines[i + 2].toStdString();
    }
    EXPECT_TRUE(lines[2].startsWith("Alabama\t"));
}
