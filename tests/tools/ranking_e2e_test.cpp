// Ranking-scaling through the test driver on a RASC set (tests/data/strat/example.dat with its
// .dic and .dep): the seven-well example of ranking_calc_test.cpp, read by the RASC reader.
// Expected values: tests/analyses/stratigraphy/ranking_reference.py.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using RankingEndToEnd = VornTest;

TEST_F(RankingEndToEnd, RascSetRankedAndScaled) {
    QString out;
    QTextStream stream(&out);
    const QString dat = QStringLiteral(VORN_TEST_DATA) + "/strat/example.dat";
    const int rc = runDriver({"--open", dat, "--select", "all", "--command",
                              "Stratigraphy>Ranking-Scaling", "--click", "goButton"},
                             stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: Label8: 1\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: Label10: 0\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: Label6: 5\n")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Ranking\nPosition\tRange\tEvent\n6\t\tV-event\n5\t-1-0\tW-event\n"
                     "4\t-1-1\tU-event\n3\t0-1\tZ-event\n2\t\tY-event\n1\t\tX-event\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\n2\tV-event\t0.09947\t0.2449\t"));
    EXPECT_TRUE(out.contains("\n1\tY-event\t0.1454\t0.1454\t3\t4.821\t0.4749\n"));
    // U shares no well with Z or W: no usable pair, deviation 999.9999.
    EXPECT_TRUE(out.contains("\n4\tZ-event\t0\t0.4392\t0\t0\t1000\n"));
    EXPECT_TRUE(out.contains("=== Dendrogram\ngraph: ")) << out.toStdString();
}
