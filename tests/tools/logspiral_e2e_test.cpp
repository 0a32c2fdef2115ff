// The spiral fit window through the test driver on tests/data/logspiral_points.tsv: 13 points
// along r = 2 exp(0.15 theta) about (3, -1) with fixed perturbations of the radii, made by
// tests/analyses/fitting/logspiral_reference.R (no published set of spiral landmarks is at hand
// offline). References from that script (optim and lm in R 4.x): logarithmic a = 2.0061818,
// |b| = 0.14979078, W = 2.562961, rms 0.10664356; Archimedean |b| = 0.63926076.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runSpiral(const QStringList& extra) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver(QStringList{"--paste", QStringLiteral(VORN_TEST_DATA) + "/logspiral_points.tsv",
                              "--select", "A1:B13", "--command", "Model>Logarithmic spiral"} +
                      extra,
                  stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    return out;
}

}  // namespace

using LogspiralEndToEnd = VornTest;

TEST_F(LogspiralEndToEnd, BothSpiralTypes) {
    const QString log = runSpiral({});
    for (const char* line : {"Exponent b:\t0.14979", "Expansion ratio W:\t2.563", "MSE:\t0.011373",
                             "label: wLabel: 2.563"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.toStdString();
    const QString arch = runSpiral({"--set", "archimedesRadioButton=1"});
    EXPECT_TRUE(arch.contains("Expansion factor b:\t0.63926")) << arch.toStdString();
    for (const QString& spiral : {log, arch})
        EXPECT_TRUE(spiral.contains("=== Plot\ngraph: ") &&
                    spiral.contains("\ngraph x axis: x\ngraph y axis: y\n"))
            << spiral.toStdString();
}
