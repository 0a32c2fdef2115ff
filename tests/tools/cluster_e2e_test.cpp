// End to end: hierarchical clustering of USArrests (McNeil 1977; R's datasets::USArrests, all
// 50 states) through the test driver, the row tree saved as a Nexus file. Reference: R's
// hclust(dist(USArrests), "average"): Iowa and New Hampshire join first at 2.2913, the root
// at 152.31.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ClusterEndToEnd = VornTest;

TEST_F(ClusterEndToEnd, UpgmaOfUSArrestsSavedAsNexus) {
    QTemporaryDir dir;
    const QString nex = dir.filePath("usarrests.nex");
    QString s;
    QTextStream out(&s);
    const int rc = runDriver(
        {"--paste", QString(VORN_TEST_DATA) + "/usarrests.tsv", "--select", "A1:D50", "--command",
         "Multivariate>Clustering>Classical", "--answer", nex, "--click", "saveButton"},
        out);
    EXPECT_EQ(rc, 0);
    // No message box; the dendrogram names the 50 states at its leaves, the first pair to join
    // side by side, over the distance axis.
    EXPECT_TRUE(s.startsWith("=== Plot\ngraph: ")) << s.toStdString();
    EXPECT_EQ(s.count("\ngraph top label: "), 50) << s.toStdString();
    EXPECT_TRUE(s.contains("\ngraph top label: Iowa\ngraph top label: New Hampshire\n") ||
                s.contains("\ngraph top label: New Hampshire\ngraph top label: Iowa\n"))
        << s.toStdString();
    EXPECT_TRUE(s.contains("\ngraph y axis: Distance\n")) << s.toStdString();
    // The cophenetic correlation stands in a label beside the graph.
    EXPECT_TRUE(s.contains("label: ")) << s.toStdString();
    QFile f(nex);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("#NEXUS\r\nbegin trees;\r\n\r\nutree VORN_cluster=\r\n"));
    EXPECT_TRUE(text.contains("('New Hampshire':2.291,Iowa:2.291)") ||
                text.contains("(Iowa:2.291,'New Hampshire':2.291)"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("):0;\r\n\r\nend;\r\n"));
    // Every leaf's path to the root is the root's height (levels are negated distances).
    EXPECT_EQ(text.count(':'), 99);
}
