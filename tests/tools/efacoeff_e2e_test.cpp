// Elliptic Fourier coefficients through the test driver, on the 76 T2 vertebra outlines of the
// mouse data of Dryden and Mardia (R package shapes, data(mice); tests/data/mouse_t2_outlines.tsv
// written by tests/data/mouse_t2_outlines.R, which also gives the expected size and harmonics
// of outline c1 by its own Kuhl-Giardina sums).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

const QString micePath = QStringLiteral(VORN_TEST_DATA) + "/mouse_t2_outlines.tsv";

QString runEfa(const QStringList& extra) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver(QStringList{"--paste", micePath, "--select", "A1:DP76", "--command",
                              "Geometry>Elliptic Fourier (2D outlines)>EFA coefficients"} +
                      extra,
                  stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out;
}

}  // namespace

using EfacoeffEndToEnd = VornTest;

TEST_F(EfacoeffEndToEnd, MouseVertebraOutlines) {
    const QString out = runEfa({});
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Coefficients\n\tSize\tcosx 1\tsinx 1\tcosy 1\tsiny 1\tcosx 2\t"))
        << out.toStdString();
    EXPECT_TRUE(
        out.contains("\nc1\t79.3371\t0.998191\t0.0252289\t0.0195415\t0.722281\t-0.0187003\t"
                     "-0.000487148\t-0.0755769\t0.382173\t"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\nc2\t70.3287\t")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Shapes\ngraph: ")) << out.toStdString();

    // Normalised for rotation and start: every first harmonic reads 1, 0, 0.
    const QString rot = runEfa({"--set", "rotCheck=1"});
    EXPECT_TRUE(rot.contains("\nc1\t79.3371\t1\t")) << rot.toStdString();
}
