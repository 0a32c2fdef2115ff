// End to end through the driver: the "Linear fit" window on R's cars (Ezekiel 1930: speed and
// stopping distance of 50 cars) by least squares and by least trimmed squares, and on Anderson's
// iris as two x-y pairs (sepal width on sepal length, petal width on petal length) with the
// comparison of their slopes. Numbers from lm, robustbase's ltsReg and anova:
// tests/analyses/fitting/linmod_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

class LinmodEndToEnd : public VornTest {
protected:
    static QString run(const QStringList& args) {
        QString out;
        QTextStream s(&out);
        EXPECT_EQ(runDriver(args, s), driverOk);
        return out;
    }
};

TEST_F(LinmodEndToEnd, CarsByLeastSquaresAndRobust) {
    const QStringList base = {"--paste",   VORN_TEST_DATA "/cars.tsv", "--select", "A1:B50",
                              "--command", "Model>Linear>Bivariate"};
    QString out = run(base);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Statistics\nOrdinary Least Squares Regression: speed-dist\n\n"
                     "Slope a:\t3.9324\tStd. error a:\t0.41551\n"
                     "Intercept b:\t-17.579\tStd. error b:\t6.7584\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("r:\t0.80689\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("p (uncorr.):\t1.4898E-12\n"));
    EXPECT_TRUE(
        out.contains("=== Residuals\nspeed\tdist\tRegress.\tResidual\n4\t2\t-1.8495\t3.8495\n"));

    out = run(base + QStringList{"--set", "RobustButton=1"});
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("Robust Regression: speed-dist\n\nSlope a:\t3.1796\n"
                     "Intercept b:\t-12.875\n"))
        << out.toStdString();
}

TEST_F(LinmodEndToEnd, IrisPairsCompared) {
    const QString out = run({"--paste", VORN_TEST_DATA "/iris.tsv", "--select", "A1:D150",
                             "--command", "Model>Linear>Bivariate", "--set", "pairCombo=1"});
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("Ordinary Least Squares Regression: Petal.Length-Petal.Width\n\n"
                     "Slope a:\t0.41576\tStd. error a:\t0.0095824\n"
                     "Intercept b:\t-0.36308\tStd. error b:\t0.039762\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Compare regressions\nF: 165.23\np(same slope): 2.3873E-30\n"))
        << out.toStdString();
}
