// End to end: neighbour joining of USArrests (McNeil 1977; R's datasets::USArrests, all 50
// states) through the test driver, the tree saved as a Nexus file. Reference: ape::nj(dist(
// USArrests)): the terminal branches of Florida, Hawaii and North Carolina are 17.656, 15.408
// and 20.872 (no negative length).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using NeighjoinEndToEnd = VornTest;

TEST_F(NeighjoinEndToEnd, TreeOfUSArrestsSavedAsNexus) {
    QTemporaryDir dir;
    const QString nex = dir.filePath("nj.nex");
    QString s;
    QTextStream out(&s);
    const int rc = runDriver(
        {"--paste", QString(VORN_TEST_DATA) + "/usarrests.tsv", "--select", "A1:D50", "--command",
         "Multivariate>Clustering>Neighbour  joining", "--answer", nex, "--click", "saveButton"},
        out);
    EXPECT_EQ(rc, 0);
    // No message box; the tree names the 50 states.
    EXPECT_TRUE(s.startsWith("=== Plot\ngraph: ")) << s.toStdString();
    EXPECT_EQ(s.count("\ngraph text: "), 50) << s.toStdString();
    for (const char* state : {"Florida", "Hawaii", "North Carolina"})
        EXPECT_TRUE(s.contains(QString("\ngraph text: ") + state + "\n")) << state;
    // The cophenetic correlation stands in a label beside the graph.
    EXPECT_TRUE(s.contains("label: ")) << s.toStdString();
    QFile f(nex);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("Florida:17.66")) << text.toStdString();
    EXPECT_TRUE(text.contains("Hawaii:15.41"));
    EXPECT_TRUE(text.contains("'North Carolina':20.87"));
}
