// End to end through the driver: the stereonet window on the positions of the 52 Nordic cities
// of more than 50 000 people (tests/data/nordic_city_lines.tsv: tests/data/nordic_cities.tsv,
// from the world cities table of R's maps package, maps::world.cities, with longitude as the
// trend and latitude as the plunge of a line, so that the cities are directions on the sphere).
// The mean direction: the normalised resultant of the unit vectors of colatitude plunge + 90 and
// azimuth trend, in R
//   d <- read.delim("tests/data/nordic_city_lines.tsv", row.names = 1)
//   md <- function(T, P) { th <- (P + 90)*pi/180; ph <- T*pi/180
//     v <- colSums(cbind(sin(th)*cos(ph), sin(th)*sin(ph), cos(th))); v <- v/sqrt(sum(v^2))
//     col <- acos(v[3]); az <- acos(v[1]/sin(col)); if (v[2] < 0) az <- 2*pi - az
//     c(az*180/pi, col*180/pi - 90) }
//   md(d$Trend, d$Plunge)             # 15.37159 59.67239
// Read as planes (dip azimuth, dip) the upward poles are md(d$Trend, d$Plunge - 90): trend
// 15.67990, plunge -30.83307, i.e. dip azimuth 15.7, dip 59.2; read as strike and dip
// (right-hand rule) md(d$Trend + 90, d$Plunge - 90): trend 105.67990, so strike 15.7, dip 59.2.
// The second data set: 101 directions of steepest descent on Maunga Whau (R's
// datasets::volcano; tests/data/volcano_descent_lines.R), whose mean direction is trend
// 150.97946, plunge 56.21688.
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
                 {"1", "label: meanLabel: 15.7; 59.2\n"},
                 {"2", "label: meanLabel: 15.7; 59.2\n"}};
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

TEST_F(SphericalEndToEnd, VolcanoSlopes) {
    const PlotRun r = drivePlot(
        {"--paste", plotData("volcano_descent_lines.tsv"), "--select", "A1:B101", "--command",
         "Geometry>Directional analysis>Spherical, one sample", "--set", "meanCheck=1"});
    EXPECT_EQ(r.rc, driverOk) << r.full.toStdString();
    EXPECT_TRUE(r.full.contains("label: meanLabel: 151.0; 56.2\n")) << r.full.toStdString();
    EXPECT_EQ(r.out, "=== Stereoplot\n");
}
