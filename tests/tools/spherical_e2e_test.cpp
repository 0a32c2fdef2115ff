// End to end through the driver: the stereonet window on the positions of the 52 Nordic cities
// of more than 50 000 people (tests/data/nordic_city_lines.tsv: tests/data/nordic_cities.tsv,
// from the world cities table of R's maps package, maps::world.cities, with longitude as the
// trend and latitude as the plunge of a line, so that the cities are directions on the sphere).
// Mean axis: the leading eigenvector of the orientation tensor, in R
//   d <- read.delim("tests/data/nordic_city_lines.tsv", row.names = 1)
//   ax <- function(T, P) { r <- pi/180; cbind(sin(T*r)*cos(P*r), cos(T*r)*cos(P*r), -sin(P*r)) }
//   v <- eigen(crossprod(ax(d$Trend, d$Plunge)))$vectors[, 1]; if (v[3] > 0) v <- -v
//   c((atan2(v[1], v[2]) * 180/pi) %% 360, asin(-v[3]) * 180/pi)   # 15.392803 59.660304
// Read as planes (dip azimuth, dip) the poles are ax(d$Trend, d$Plunge - 90); their mean axis
// (same lines) is trend 195.77415, plunge 30.83943, i.e. the plane dipping 59.16057 towards
// 15.77415; read as strike and dip (right-hand rule) the poles are ax(d$Trend + 90,
// d$Plunge - 90) with mean trend 285.77415, plunge 30.83943: strike 15.77415, dip 59.16057.
#include "plote2ekit.h"

using SphericalEndToEnd = PlotE2eTest;

TEST_F(SphericalEndToEnd, NordicCitiesAsLines) {
    const PlotRun r = drivePlot({"--paste", plotData("nordic_city_lines.tsv"), "--select", "A1:B52",
                                 "--command", "Geometry>Directional analysis>Spherical, one sample",
                                 "--set", "meanCheck=1", "--set", "contourCheck=1"});
    EXPECT_EQ(r.rc, driverOk) << r.full.toStdString();
    EXPECT_FALSE(r.full.contains("ERROR:")) << r.full.toStdString();
    EXPECT_TRUE(r.full.contains("label: meanLabel: 15.4; 59.7\n")) << r.full.toStdString();
    EXPECT_EQ(r.out, "=== Stereoplot\n");
    EXPECT_EQ(r.graphTexts(), QStringList({"graph title: Stereoplot"}));
}

TEST_F(SphericalEndToEnd, NordicCitiesInEachDataFormat) {
    const struct {
        const char* format;
        const char* label;
    } cases[] = {{"0", "label: meanLabel: 15.4; 59.7\n"},
                 {"1", "label: meanLabel: 15.8; 59.2\n"},
                 {"2", "label: meanLabel: 15.8; 59.2\n"}};
    for (const auto& c : cases) {
        const PlotRun r =
            drivePlot({"--paste", plotData("nordic_city_lines.tsv"), "--select", "A1:B52",
                       "--command", "Geometry>Directional analysis>Spherical, one sample", "--set",
                       QString("formatCombo=") + c.format, "--set", "meanCheck=1"});
        EXPECT_EQ(r.rc, driverOk) << c.format;
        EXPECT_TRUE(r.full.contains(c.label)) << c.format << "\n" << r.full.toStdString();
        EXPECT_EQ(r.out, "=== Stereoplot\n") << c.format;
        EXPECT_EQ(r.graphTexts(), QStringList({"graph title: Stereoplot"})) << c.format;
    }
}
