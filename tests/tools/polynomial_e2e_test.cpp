// End to end through the driver: the polynomial fit window on Ezekiel's (1930) stopping
// distances of cars (R's datasets::cars, tests/data/cars.tsv). Numbers from R 4.2,
// lm(dist ~ poly(speed, k, raw = TRUE)) (tests/analyses/fitting/polynomial_reference.R):
// order 2: RSS 10824.7159, R^2 0.667330817, F 47.1407 (p 5.85188e-12), Akaike ICc
// RSS + 6 + 24/46 = 10831.2376; order 3: RSS 10634.3619, R^2 0.673180846.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using PolynomialEndToEnd = VornTest;

TEST_F(PolynomialEndToEnd, CarsOrdersTwoAndThree) {
    for (const char* order : {"2", "3"}) {
        SCOPED_TRACE(order);
        QString out;
        QTextStream s(&out);
        const int rc =
            runDriver({"--paste", VORN_TEST_DATA "/cars.tsv", "--select", "A1:B50", "--command",
                       "Model>Polynomial", "--set", QString("orderSpin=") + order},
                      s);
        EXPECT_EQ(rc, driverOk);
        EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
        const bool two = QString(order) == "2";
        const QStringList lines =
            two ? QStringList{"\ngraph x axis: speed\ngraph y axis: dist\n",
                              "graph title: 0.09996x2+0.9133x+2.47",
                              "label: chi2Label: 10825",
                              "label: aiccLabel: 10831",
                              "label: r2Label: 0.66733",
                              "label: FLabel: 47.141",
                              "label: pLabel: 5.8519E-12",
                              "Polynomial regression, order 2",
                              "a0:\t2.47014",
                              "a2:\t0.0999593"}
                : QStringList{"label: chi2Label: 10634", "label: r2Label: 0.67318",
                              "label: FLabel: 31.584", "a3:\t0.010252"};
        for (const QString& line : lines)
            EXPECT_TRUE(out.contains(line)) << line.toStdString() << "\n" << out.toStdString();
    }
}
