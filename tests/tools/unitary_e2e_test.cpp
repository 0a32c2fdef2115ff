// End to end through the driver: the Unitary Associations window on three sections read from a
// DATUM file (tests/data/unitary_sections.dat), the worked example of the stage tests
// (tests/analyses/stratigraphy/unitary_calc_test.cpp), worked by hand after the definitions of
// Guex (1991, Biochronological Correlations, Springer). Expected UAs from the bottom: {A,B},
// {B,C,F}, {C,D}, {D,E}; every page fills.
#include <QTextStream>
#include <cstring>

#include "driver/driver.h"
#include "support/testkit.h"

using UnitaryEndToEnd = VornTest;

TEST_F(UnitaryEndToEnd, ThreeSectionsFromADatumFile) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--open", VORN_TEST_DATA "/unitary_sections.dat", "--select", "A1:G9",
                   "--command", "Stratigraphy>Unitary Associations", "--click", "goButton"},
                  s);
    ASSERT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_FALSE(out.contains("WARNING")) << out.toStdString();
    for (const char* text : {// Run labels.
                             "reshorLabel: 6", "maxcliqLabel: 4", "uaLabel: 4", "contraLabel: 0",
                             "cyclesLabel: 0", "virtuaLabel: 0",
                             // UA table: sorted columns A B F C D E, highest UA first, D column.
                             "UA\tN\tD\tA\tB\tF\tC\tD\tE\n", "4\t2\t1\t0\t0\t0\t0\t1\t1\n",
                             "3\t2\t1.167\t0\t0\t0\t1\t1\t0\n", "2\t3\t1.167\t0\t1\t1\t1\t0\t0\n",
                             "1\t2\t\t1\t1\t0\t0\t0\t0\n",
                             // Correlations: the single-level sample of S3 fits UAs 3 to 4.
                             "S3\tS3-2\t3\t4\n", "S1\tS1-4\t4\t4\n",
                             // Section similarities, highest first, and their caption.
                             "S1\tS2\t3\t50\n", "S1\tS3\t2\t33\n",
                             "S2\tS3\t1\t16\nlabel: secsimLabel: Taxa common to two sections\n",
                             // Maximal cliques, highest number first; the grown clique's label.
                             "4\tS3-1*\t0\t1\t1\t0\t0\t1\n",
                             // Longest path, highest first.
                             "1\tS1-4\n2\tS1-3\n4\tS3-1*\n3\tS1-1\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
    // Every graph page has a display list; the graph of cliques numbers the 4 maximal cliques
    // around its circle and the reproducibility graph the 4 UAs, and the cumulative plot names
    // its axes.
    EXPECT_FALSE(out.contains("graph: no display list")) << out.toStdString();
    const QString cliques = "graph text: 1\ngraph text: 2\ngraph text: 3\ngraph text: 4\n";
    for (const char* page : {"=== Graph of cliques\ngraph: ", "=== Reprod. graph\ngraph: "}) {
        const int at = out.indexOf(page);
        ASSERT_GE(at, 0) << page;
        EXPECT_EQ(out.indexOf(cliques, at), out.indexOf('\n', at + int(std::strlen(page))) + 1)
            << page;
    }
    EXPECT_TRUE(out.contains("=== Cumulative\ngraph: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("\ngraph x axis: Cumulated FADs\ngraph y axis: Cumulated LADs\n"))
        << out.toStdString();
}

// A run that stops at the longest path (tests/data/unitary_balanced.dat, worked by hand in its
// comment): two cliques superposed once each way with equal weights leave no arc between them.
// The run warns and stops; the graph of cliques draws its two cliques once one of its options
// changes, around the circle and without an arrow.
TEST_F(UnitaryEndToEnd, RunThatStopsAtTheLongestPathDrawsItsCliques) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--open", VORN_TEST_DATA "/unitary_balanced.dat", "--select", "A1:E6", "--command",
         "Stratigraphy>Unitary Associations", "--click", "goButton", "--set", "cycleCheck=1"},
        s);
    ASSERT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_TRUE(out.startsWith(
        "WARNING: No superpositions between cliques - no stratigraphic information\n"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"reshorLabel: 2", "maxcliqLabel: 2", "contraLabel: 1", "cyclesLabel: 0",
          "=== Graph of cliques\ngraph: 2 objects\ngraph text: 1\n"
          "graph text: 2\n",
          // No completed run: the other graphs stay empty.
          "=== Reprod. graph\ngraph: 0 objects\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
