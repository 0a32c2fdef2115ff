// The map coordinate conversion window end to end through vorn-driver: the Nordic cities of more
// than 50 000 people (tests/data/nordic_cities.tsv, from the world cities table of R's maps
// package, maps::world.cities, after the World Gazetteer) converted from decimal degrees to RT90
// and to UTM-WGS84.
// Reference positions from PROJ's cs2cs (Debian proj-bin), the same ellipsoid on both sides:
//   echo "18.07 59.33" | cs2cs -f "%.4f" +proj=longlat +ellps=bessel +to +proj=tmerc
//       +lat_0=0 +lon_0=15.808277777777778 +k=1 +x_0=1500000 +y_0=0 +ellps=bessel
//     (also 12.57 55.68 and 18.94 69.66)
//   echo "5.34 60.38" | cs2cs -f "%.4f" +proj=longlat +ellps=WGS84 +to +proj=utm +zone=32
//       +ellps=WGS84
//     (also -21.92 64.14 in zone 27 and 18.94 69.66 in zone 34)
// (each command on one line).
#include <QApplication>
#include <QListWidget>
#include <QTextStream>

#include "analyses/geometry/coordtransUnit.h"
#include "driver/driver.h"
#include "support/testkit.h"

namespace {

const QString citiesFile = QStringLiteral(VORN_TEST_DATA "/nordic_cities.tsv");

// The driver sets no list boxes: when the window shows, its two lists get the formats clicked,
// as a user picks them before pressing Convert.
class PickFormats : public QObject {
public:
    PickFormats(int from, int to) : from_(from), to_(to) { qApp->installEventFilter(this); }
    ~PickFormats() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<TcoordtransForm*>(watched)) {
                w->fromListBox->setCurrentRow(from_);
                w->toListBox->setCurrentRow(to_);
            }
        return false;
    }

private:
    int from_, to_;
};

// The output grid's rows by row name, as the driver prints the window's page.
QMap<QString, QStringList> convertCities(int from, int to, QString& out) {
    PickFormats pick(from, to);
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", citiesFile, "--select", "A1:B52", "--command",
                              "Geometry>Map coordinate transformation", "--click", "goButton"},
                             stream);
    EXPECT_EQ(rc, 0);
    QMap<QString, QStringList> rows;
    for (const QString& line : out.split('\n')) {
        const QStringList cells = line.split('\t');
        if (cells.size() > 1) rows[cells[0]] = cells.mid(1);
    }
    return rows;
}

using CoordtransE2e = VornTest;

}  // namespace

TEST_F(CoordtransE2e, NordicCitiesToRt90) {
    QString out;
    const QMap<QString, QStringList> rows = convertCities(0, 7, out);
    EXPECT_TRUE(out.startsWith("=== Converted\n\tEasting (m)\tNorthing (m)\n"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR"));
    EXPECT_EQ(rows.size(), 53);  // the header row and 52 cities
    struct Case {
        const char* city;
        double Y, X;
    };
    const Case cases[] = {
        {"Stockholm", 1628715.2332, 6580928.1040},
        {"Copenhagen", 1296353.1200, 6177049.4483},
        {"Tromso", 1621474.6593, 7733337.6625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        const QStringList cells = rows.value(c.city);
        ASSERT_EQ(cells.size(), 2);
        EXPECT_NEAR(cells[0].toDouble(), c.Y, 0.006);
        EXPECT_NEAR(cells[1].toDouble(), c.X, 0.006);
    }
    // West of 10 E, east of 25 E: no RT90 position.
    for (const char* city : {"Bergen", "Reykjavik", "Oulu", "Joensuu"})
        EXPECT_EQ(rows.value(city), QStringList({"?", "?"})) << city;
}

TEST_F(CoordtransE2e, NordicCitiesToUtm) {
    QString out;
    const QMap<QString, QStringList> rows = convertCities(0, 4, out);
    EXPECT_TRUE(out.startsWith("=== Converted\n\tEasting (m)\tNorthing (m)\tZone\n"));
    // Bergen lies in the Norway exception's zone 32; Reykjavik in zone 27.
    EXPECT_EQ(rows.value("Bergen"), QStringList({"298269.59", "6699336.19", "32N"}));
    EXPECT_EQ(rows.value("Reykjavik"), QStringList({"455227.28", "7112938.37", "27N"}));
    EXPECT_EQ(rows.value("Tromso"), QStringList({"420100.65", "7729304.91", "34N"}));
}
