// End-to-end runs of the Transform commands through the test driver on published data sets:
// R's datasets::trees (Ryan, Joiner & Ryan's black cherry trees: girth, height, volume) and
// the first six female gorilla skulls of O'Higgins and Dryden (R's shapes::gorf.dat, eight
// landmarks in 2-D). Reference numbers from R (tests/analyses/transforms/transforms_reference.R).
#include <QStringList>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

const QString data = QStringLiteral(VORN_TEST_DATA);

struct DriverRun {
    int rc = -1;
    QString out;
};

DriverRun drive(const QStringList& args) {
    DriverRun r;
    QTextStream out(&r.out);
    r.rc = runDriver(args, out);
    return r;
}

// The dumped grid's data row (from 1) as cells from the colour column on.
QStringList dumpRow(const QString& out, int dataRow) {
    const QStringList lines = out.split('\n');
    // The dump starts with the type row and the name row.
    int first = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith("\t\t\t")) {
            first = i;
            break;
        }
    if (first < 0 || first + 1 + dataRow >= lines.size()) return {};
    return lines[first + 1 + dataRow].split('\t');
}

}  // namespace

using TransformsEndToEnd = VornTest;

TEST_F(TransformsEndToEnd, BoxCoxOfTreeVolumes) {
    const DriverRun r = drive({"--paste", data + "/trees.tsv", "--select", "C1:C31", "--command",
                               "Transform>Box-Cox", "--click", "computeButton", "--dump-grid"});
    ASSERT_EQ(r.rc, 0) << r.out.toStdString();
    // lambda = -0.0747660449872376 (MASS::boxcox); (10.3^lambda - 1)/lambda = 2.14014131806983,
    // (77^lambda - 1)/lambda for the last tree.
    EXPECT_NEAR(dumpRow(r.out, 1).value(5).toDouble(), 2.14014131806983, 1e-6);
    EXPECT_NEAR(dumpRow(r.out, 4).value(5).toDouble(), 2.52413646085387, 1e-6);
    EXPECT_EQ(dumpRow(r.out, 1).value(3), "8.3");
}

TEST_F(TransformsEndToEnd, RanksAndAnExpressionOnTrees) {
    const DriverRun r = drive({"--paste", data + "/trees.tsv", "--select", "B1:B31", "--command",
                               "Transform>Convert to ranks", "--select", "A1:A31", "--command",
                               "Transform>Evaluate expression", "--set", "Edit1=x*2.54", "--click",
                               "computeButton", "--dump-grid"});
    ASSERT_EQ(r.rc, 0) << r.out.toStdString();
    // rank(trees$Height)[1:5] = 6 3 1 8.5 25.5.
    const QString ranks[] = {"6", "3", "1", "8.5", "25.5"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(dumpRow(r.out, i).value(4), ranks[i - 1]);
    EXPECT_EQ(dumpRow(r.out, 1).value(3), "21.082");
}

TEST_F(TransformsEndToEnd, ProcrustesOfGorillaSkullsWithSizes) {
    const DriverRun r = drive({"--paste", data + "/gorf6_named.tsv", "--select", "A1:P6",
                               "--command", "Transform>Landmarks>Procrustes (2D+3D)", "--set",
                               "addsizeCheck=1", "--click", "computeButton", "--dump-grid"});
    ASSERT_EQ(r.rc, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\tSize\tx1\t")) << r.out.toStdString();
    // shapes::centroid.size(gorf.dat[, , 1:6]) to 7 digits.
    const QString sizes[] = {"235.1797", "238.9676", "235.1678",
                             "242.8732", "229.2441", "240.4774"};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(dumpRow(r.out, i).value(3), sizes[i - 1]);
    // Unit-size, centred configurations: the x coordinates of a specimen sum to 0.
    double sum = 0;
    for (int l = 0; l < 8; ++l) sum += dumpRow(r.out, 1).value(4 + 2 * l).toDouble();
    EXPECT_NEAR(sum, 0, 1e-5);
}
