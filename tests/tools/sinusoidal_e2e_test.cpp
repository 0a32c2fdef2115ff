// The sum-of-sinusoids window through the test driver on the annual Canadian lynx trappings
// 1821-1934 (Elton and Nicholson 1942; R's datasets::lynx, tests/data/lynx.tsv): one free partial
// of period 10 years, then the period searched. References: lm and optimize in R
// (tests/analyses/fitting/sinusoidal_reference.R): amplitude 1200.69, phase 2.8639, R^2 0.28721
// (about the fitted constant), the best period 9.63096 years.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runLynx(const QStringList& extra) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver(QStringList{"--paste", QStringLiteral(VORN_TEST_DATA) + "/lynx.tsv", "--select",
                              "A1:B114", "--command", "Model>Sum-of-sinusoids"} +
                      extra,
                  stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    return out;
}

}  // namespace

using SinusoidalEndToEnd = VornTest;

TEST_F(SinusoidalEndToEnd, LynxCycle) {
    const QString fixed = runLynx({"--set", "Edit1=10", "--click", "Button1"});
    for (const char* line : {"label: a1Label: 1201", "label: p1Label: 2.864",
                             "label: r2Label: 0.28721", "label: akaikeLabel: 2.0257E8"})
        EXPECT_TRUE(fixed.contains(line)) << line << "\n" << fixed.toStdString();
    EXPECT_TRUE(
        fixed.contains("=== Residuals\nGiven x\tGiven y\tFitted y\tResidual\n1821\t269\t394.461"))
        << fixed.toStdString();

    const QString searched = runLynx({"--set", "periodCheck=1", "--click", "Button1"});
    EXPECT_TRUE(searched.contains("label: r2Label: 0.5")) << searched.toStdString();
}
