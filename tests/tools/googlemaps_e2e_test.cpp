// The web map window end to end through vorn-driver: the Nordic cities of more than 50 000
// people (tests/data/nordic_cities.tsv, from the world cities table of R's maps package,
// maps::world.cities, after the World Gazetteer) as labelled markers, as a polygon and as a line,
// with the map written as SVG.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

const QString citiesFile = QStringLiteral(VORN_TEST_DATA "/nordic_cities.tsv");

QString drive(const QStringList& options) {
    QString out;
    QTextStream stream(&out);
    QStringList args = {"--paste", citiesFile,  "--select",
                        "A1:B52",  "--command", "Geometry>Web map"};
    args << options;
    EXPECT_EQ(runDriver(args, stream), 0);
    return out;
}

// No message box, and the map page with its drawing.
bool onlyTheMap(const QString& out) {
    static const QRegularExpression map("^=== Map\ngraph: \\d+ objects\n$");
    return map.match(out).hasMatch();
}

using GooglemapsE2e = VornTest;

}  // namespace

TEST_F(GooglemapsE2e, NordicCitiesAsMarkersPolygonAndLine) {
    QTemporaryDir dir;
    EXPECT_TRUE(onlyTheMap(drive({"--set", "labelCheck=1", "--svg", dir.path()})));
    QFile svg(QDir(dir.path()).filePath("page1.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    // The map opens on 60 N, 10 E: every city is in view with its label, and the graticule.
    for (const char* name :
         {"Copenhagen", "Reykjavik", "Tromso", "Joensuu", "Halmstad", "60°N", "10°E"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;

    // The cities as a polygon, and as a line on the hybrid map.
    EXPECT_TRUE(onlyTheMap(drive({"--set", "polygonRadio=1"})));
    EXPECT_TRUE(onlyTheMap(drive({"--set", "lineRadio=1", "--set", "hybridRadio=1"})));
}
