// End to end through the driver: the generalized linear model window on Ezekiel's (1930)
// stopping distances of cars (R's datasets::cars, tests/data/cars.tsv), Poisson errors under the
// log link. Numbers from R 4.2, glm(dist ~ speed, family = poisson, data = cars) run until its
// deviance has settled (epsilon 1e-14, tests/analyses/fitting/glim_reference.R): slope
// 0.0965024164 (se 0.00440490411), intercept 2.15096109 (se 0.0817748300), deviance 251.001021
// (log likelihood -D/2 = -125.50051), G = null deviance - D = 508.404163, p 1.41066587e-112. (At
// glm's default epsilon of 1e-8 the intercept's se is still 0.0817743520.)
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using GlimEndToEnd = VornTest;

TEST_F(GlimEndToEnd, CarsPoissonLog) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/cars.tsv", "--select", "A1:B50",
                              "--command", "Model>Generalized Linear Model", "--set",
                              "distribCombo=Poisson", "--set", "linkCombo=Log"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"\ngraph x axis: speed\ngraph y axis: dist\n", "graph title: y = exp(0.096502x+2.151)",
          "Poisson distribution, log link\n", "Dispersion phi:\t1 (assumed)\n",
          "Slope a:\t0.096502\tStd. err. a:\t0.0044049\n",
          "Intercept b:\t2.151\tStd. err. b:\t0.081775\n", "Log likelihood:\t-125.5\n",
          "G:\t508.4\tp(slope=0):\t1.4107E-112\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}

// The petal widths of Anderson's first five setosa irises (Fisher 1936; R's datasets::iris,
// tests/data/iris.tsv) are all 0.2: gamma errors under the log link fit them exactly, by the
// slope 0 and the intercept ln 0.2 = -1.6094 (R's glm(Petal.Width ~ Petal.Length, family =
// Gamma("log"), data = iris[1:5, ]) gives these, with a dispersion at the rounding level). The
// dispersion of that fit is 0, and the slope has no likelihood-ratio test.
TEST_F(GlimEndToEnd, ConstantPetalWidthsHaveNoSlopeTest) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--paste", VORN_TEST_DATA "/iris.tsv", "--select", "C1:D5", "--command",
         "Model>Generalized Linear Model", "--set", "distribCombo=Gamma", "--set", "linkCombo=Log"},
        s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"Gamma distribution, log link\n", "Dispersion phi:\t0 (estimated)\n",
          "Intercept b:\t-1.6094\t", "Log likelihood:\t?\n", "G:\t?\tp(slope=0):\t?\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}

// Miles per gallon on weight (R's datasets::mtcars, tests/data/mtcars_wt_mpg.tsv) under the logit
// link: the logit has no value for mpg 21, and R's glm(mpg ~ wt, family = gaussian("logit"),
// data = mtcars) refuses with "Value 21 out of range (0, 1)" (so does every other family). The
// window refuses under each family and keeps the normal fit of the identity link it showed:
// lm(mpg ~ wt) gives slope -5.3445 (se 0.5591) and intercept 37.285.
TEST_F(GlimEndToEnd, LogitOfMilesPerGallonIsRefused) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/mtcars_wt_mpg.tsv", "--select", "A1:B32",
                   "--command", "Model>Generalized Linear Model", "--set", "linkCombo=Logit",
                   "--set", "distribCombo=Gamma", "--set", "distribCombo=Poisson"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_EQ(out.count("ERROR: Logit link requires values between 0 and 1 inclusive\n"), 3)
        << out.toStdString();
    EXPECT_EQ(out.count("ERROR:"), 3) << out.toStdString();
    for (const char* line :
         {"graph title: y = -5.3445x+37.285", "Normal distribution, identity link\n",
          "Slope a:\t-5.3445\tStd. err. a:\t0.5591\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
