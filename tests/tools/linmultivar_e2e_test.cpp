// End to end through the driver: the multivariate linear regression window on Anderson's iris
// data (R's datasets::iris, tests/data/iris.tsv): sepal width, petal length and petal width on
// sepal length. Numbers from R 4.2 (tests/analyses/fitting/linmultivar_reference.R): petal
// length slope 1.858432978 (se 0.08585564618), intercept -7.10144337 (se 0.5066622888), r
// 0.8717537759 (p 1.038667419e-47); summary(manova(), test = "Wilks"): Wilks 0.1413882799, F
// 295.539138 on 3 and 146 df, p 8.588101153e-62; R^2 0.7098992, MSE 0.3784393.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using LinmultivarEndToEnd = VornTest;

TEST_F(LinmultivarEndToEnd, IrisOnSepalLength) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/iris.tsv", "--select", "A1:D150",
                              "--command", "Model>Linear>Multivariate (1 independent, n dependent)",
                              "--set", "varCombo=Petal.Length"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"graph y axis: Petal.Length", "label: slopeLabel: 1.8584", "label: intLabel: -7.1014",
          "label: rLabel: 0.87175", "label: pLabel: 1.0387E-47", "R2:\t0.7099\n", "MSE:\t0.3784\n",
          "lambda:\t0.1414\n", "F:\t295.5\n", "df1:\t3\n", "df2:\t146\n", "p(regr):\t8.588E-62\n",
          "Petal.Length\t1.8584\t0.085856\t-7.1014\t0.50666\t0.87175\t1.0387E-47"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
