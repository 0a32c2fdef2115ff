// End to end through the driver: a count typed as a text that is no integer ("abc", or an empty
// box) gets the run-time library's conversion message, "'abc' is not a valid integer value", in
// an error box, in every window and command that reads a typed count as an integer; a whole
// number out of range keeps the window's own range text.
//
// Data: vegan's dune meadows (Jongman, ter Braak & van Tongeren 1987) with their management and
// two-way designs, R's USArrests, iris and ToothGrowth, vegan's varechem/varespec blocks, the
// Barro Colorado Island plots (vegan's BCI), the meuse zinc data (sp) and the gorilla skulls
// (O'Higgins & Dryden 1993), as in tests/data.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runToCount(const QStringList& args) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(args, s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    return out;
}

QString countData(const char* name) {
    return QString(VORN_TEST_DATA "/") + name;
}

// The error lines the driver printed, in order.
QStringList errorBoxes(const QString& out) {
    QStringList errors;
    for (const QString& line : out.split('\n'))
        if (line.startsWith("ERROR: ")) errors << line.mid(7);
    return errors;
}

struct CountPlace {
    const char* what;
    QStringList args;  // the road to the count, with the text typed last
    QString text;      // the text typed
};

}  // namespace

using IntegerTextsEndToEnd = VornTest;

TEST_F(IntegerTextsEndToEnd, ATextThatIsNoIntegerGetsTheConversionMessage) {
    const QString dune = countData("dune.tsv");
    const QString usarrests = countData("usarrests.tsv");
    const auto typed = [](const char* edit, const char* button, const QString& text) {
        return QStringList{"--set", QString("%1=%2").arg(edit, text), "--click", button};
    };
    const std::vector<CountPlace> places = {
        {"Insert rows",
         QStringList{"--paste", usarrests, "--answer", "abc", "--command",
                     "Edit>Insert more rows ..."},
         "abc"},
        {"Insert columns",
         QStringList{"--paste", usarrests, "--answer", "abc", "--command",
                     "Edit>Insert more columns ..."},
         "abc"},
        {"PCA",
         QStringList{"--paste", usarrests, "--select", "A1:D50", "--command",
                     "Multivariate>Ordination>Principal components (PCA)"} +
             typed("bootEdit", "recomputeButton", "abc"),
         "abc"},
        {"NMDS",
         QStringList{"--paste", dune, "--select", "A1:AD20", "--command",
                     "Multivariate>Ordination>Non-metric MDS"} +
             typed("envirEdit", "recomputeButton", "abc"),
         "abc"},
        {"Classical clustering",
         QStringList{"--paste", usarrests, "--select", "A1:D50", "--command",
                     "Multivariate>Clustering>Classical"} +
             typed("bootEdit", "recomputeButton", "abc"),
         "abc"},
        {"Neighbour joining",
         QStringList{"--paste", usarrests, "--select", "A1:D50", "--command",
                     "Multivariate>Clustering>Neighbour  joining"} +
             typed("bootEdit", "recomputeButton", "abc"),
         "abc"},
        {"K-means",
         QStringList{"--paste", usarrests, "--select", "A1:D50", "--answer", "abc", "--command",
                     "Multivariate>Clustering>K-means"},
         "abc"},
        {"PLS",
         QStringList{"--open", countData("iris.dat"), "--select", "A1:D150", "--answer", "abc",
                     "--command", "Multivariate>Ordination>Partial Least Squares (PLS)"},
         "abc"},
        {"One-way ANOSIM",
         QStringList{"--open", countData("dune_management.dat"), "--select", "A1:AE20", "--command",
                     "Multivariate>Tests>One-way ANOSIM"} +
             typed("NEdit", "recomputeButton", "abc"),
         "abc"},
        {"One-way PERMANOVA",
         QStringList{"--open", countData("dune_management.dat"), "--select", "A1:AE20", "--command",
                     "Multivariate>Tests>One-way PERMANOVA"} +
             typed("NEdit", "recomputeButton", "abc"),
         "abc"},
        {"Two-way ANOSIM",
         QStringList{"--open", countData("dune_twoway.dat"), "--select", "A1:AF20", "--command",
                     "Multivariate>Tests>Two-way ANOSIM"} +
             typed("NEdit", "recomputeButton", "abc"),
         "abc"},
        {"Two-way ANOSIM without replication",
         QStringList{"--open", countData("dune_norep.dat"), "--select", "A1:AF12", "--command",
                     "Multivariate>Tests>Two-way ANOSIM without replication"} +
             typed("NEdit", "recomputeButton", "abc"),
         "abc"},
        {"Two-way PERMANOVA",
         QStringList{"--open", countData("toothgrowth.dat"), "--select", "A1:C60", "--command",
                     "Multivariate>Tests>Two-way PERMANOVA"} +
             typed("NEdit", "recomputeButton", "abc"),
         "abc"},
        {"Mantel test",
         QStringList{"--open", countData("vare_blocks.dat"), "--select", "A1:AS48", "--command",
                     "Multivariate>Tests>Mantel test"} +
             typed("NEdit", "recomputeButton", "abc"),
         "abc"},
        {"Diversity index bootstrap",
         QStringList{"--paste", countData("bci.tsv"), "--select", "A1:E225", "--command",
                     "Diversity>Diversity indices"} +
             typed("bootEdit", "computeButton", "abc"),
         "abc"},
        {"Spatial autocorrelation",
         QStringList{"--open", countData("meuse.dat"), "--select", "A1:C155", "--command",
                     "Geometry>Points with z values (2D+z)>Spatial autocorrelation", "--set",
                     "TMSFMXEdit1=abc"},
         "abc"},
        {"2-D landmark PCA",
         QStringList{"--open", countData("gorilla_procrustes.dat"), "--select", "B1:R59",
                     "--command", "Geometry>Landmarks (2D)>PCA (relative warps)"} +
             typed("bootEdit", "recomputeButton", ""),
         ""},
    };
    for (const CountPlace& p : places) {
        const QString out = runToCount(p.args);
        EXPECT_EQ(errorBoxes(out),
                  QStringList{QString("'%1' is not a valid integer value").arg(p.text)})
            << p.what << "\n"
            << out.left(2000).toStdString();
    }
}

// A whole number outside a window's range keeps the window's own text.
TEST_F(IntegerTextsEndToEnd, AWholeNumberOutOfRangeKeepsTheWindowsText) {
    const QString out = runToCount({"--paste", countData("bci.tsv"), "--select", "A1:E225",
                                    "--command", "Diversity>Diversity indices", "--set",
                                    "bootEdit=39", "--click", "computeButton"});
    EXPECT_EQ(errorBoxes(out), QStringList{"Bootstrap N must be a whole number from 40 to 1000000"})
        << out.left(2000).toStdString();
}
