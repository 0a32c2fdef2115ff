// The web map window through its menu command: markers with their symbols, colours, icon names
// and labels, group polygons and lines, the map types, the selection taken anew at each redraw,
// hiding on close, and Copy.
//
// Data: fifteen Nordic cities of more than 50 000 people with their countries, from the world
// cities table of R's maps package (maps::world.cities, after the World Gazetteer); all of them
// lie inside the map's opening view (60 N, 10 E at zoom 3).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "analyses/geometry/googlemapsUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/mapview.h"
#include "support/mainkit.h"

namespace {

const char* const menuPath = "Geometry>Web map";

const char* const citiesTsv =
    "\tLat\tLon\tCountry\n"
    "Copenhagen\t55.68\t12.57\tDenmark\n"
    "Arhus\t56.16\t10.21\tDenmark\n"
    "Odense\t55.4\t10.38\tDenmark\n"
    "Helsinki\t60.17\t24.94\tFinland\n"
    "Tampere\t61.52\t23.76\tFinland\n"
    "Oulu\t65.02\t25.47\tFinland\n"
    "Reykjavik\t64.14\t-21.92\tIceland\n"
    "Oslo\t59.91\t10.75\tNorway\n"
    "Bergen\t60.38\t5.34\tNorway\n"
    "Trondheim\t63.44\t10.4\tNorway\n"
    "Tromso\t69.66\t18.94\tNorway\n"
    "Stockholm\t59.33\t18.07\tSweden\n"
    "Goteborg\t57.72\t12.01\tSweden\n"
    "Malmo\t55.61\t13.02\tSweden\n"
    "Umea\t63.83\t20.24\tSweden\n";
constexpr int cities = 15;

class GooglemapsWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(citiesTsv);
        grid().setCells(testkit::gridColumn("C"), 1, "Group");
        // Colours and symbols by country: the first row of each sets its shapes' colour.
        const int firstOfCountry[] = {0, 3, 6, 7, 11, 15};
        const char* colours[] = {"Red", "Blue", "Green", "Gray", "Purple"};
        const char* symbols[] = {"X", "Dot", "Fill square", "Image 2", "Star"};
        for (int k = 0; k < 5; ++k)
            for (int r = firstOfCountry[k]; r < firstOfCountry[k + 1]; ++r) {
                grid().setCells(1, r + 3, colours[k]);
                grid().setCells(2, r + 3, symbols[k]);
            }
    }
    TgooglemapsForm* run() {
        form().menuAction(menuPath)->trigger();
        return form().findChild<TgooglemapsForm*>();
    }
};

}  // namespace

TEST_F(GooglemapsWindow, MarkersForEveryRow) {
    select("A1:B15");
    TgooglemapsForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Web map");
    TMapView* map = w->mapView;
    EXPECT_EQ(map->zoom(), 3);
    EXPECT_EQ(map->centerLatitude(), 60);
    EXPECT_EQ(map->centerLongitude(), 10);
    EXPECT_EQ(map->mapType(), TMapType::Road);

    ASSERT_EQ(map->markers().size(), std::size_t(cities));
    EXPECT_TRUE(map->polygons().empty() && map->polylines().empty());
    const TMapMarker& cph = map->markers()[0];
    EXPECT_EQ(cph.title, "Copenhagen");
    EXPECT_DOUBLE_EQ(cph.position.lat, 55.68);
    EXPECT_DOUBLE_EQ(cph.position.lon, 12.57);
    EXPECT_EQ(cph.icon, "X_red5.png");
    EXPECT_EQ(cph.symbol, "X");
    EXPECT_EQ(cph.color, 0xFFFF0000u);
    EXPECT_TRUE(cph.label.isEmpty());
    EXPECT_EQ(map->markers()[3].icon, "dot_blue5.png");
    EXPECT_EQ(map->markers()[6].icon, "fillsquare_green5.png");
    EXPECT_EQ(map->markers()[7].icon, "_black5.png");     // a picture symbol has no word
    EXPECT_EQ(map->markers()[14].icon, "star_red5.png");  // purple: red shares the top

    w->labelCheck->setChecked(true);
    ASSERT_EQ(map->markers().size(), std::size_t(cities));
    EXPECT_EQ(map->markers()[14].label, "Umea");
}

TEST_F(GooglemapsWindow, PolygonsAndLinesByGroup) {
    select("A1:C15");
    TgooglemapsForm* w = run();
    ASSERT_NE(w, nullptr);
    TMapView* map = w->mapView;
    // One polygon per country with three cities or more: not Iceland's one city.
    w->polygonRadio->setChecked(true);
    ASSERT_EQ(map->polygons().size(), 4u);
    EXPECT_TRUE(map->markers().empty());
    const TMapPolygon& norway = map->polygons()[2];
    ASSERT_EQ(norway.path.size(), 4u);
    EXPECT_DOUBLE_EQ(norway.path[1].lat, 60.38);  // Bergen, in row order
    EXPECT_EQ(norway.borderColor, 0xFF808080u);
    EXPECT_EQ(norway.backgroundColor, 0xFF808080u);
    EXPECT_EQ(norway.borderWidth, 2);

    // One line per country, Iceland's of one point included.
    w->lineRadio->setChecked(true);
    ASSERT_EQ(map->polylines().size(), 5u);
    EXPECT_TRUE(map->polygons().empty());
    EXPECT_EQ(map->polylines()[0].color, 0xFFFF0000u);
    EXPECT_EQ(map->polylines()[0].opacity, 210);
    EXPECT_EQ(map->polylines()[0].width, 2);
    EXPECT_EQ(map->polylines()[2].path.size(), 1u);
    EXPECT_DOUBLE_EQ(map->polylines()[4].path[3].lon, 20.24);  // Umea ends Sweden's line

    // The labels only matter to markers.
    w->labelCheck->setChecked(true);
    EXPECT_EQ(map->polylines().size(), 5u);

    // Without a group column all rows form one line.
    select("A1:B15");
    w->pointsRadio->setChecked(true);
    w->lineRadio->setChecked(true);
    ASSERT_EQ(map->polylines().size(), 1u);
    EXPECT_EQ(map->polylines()[0].path.size(), std::size_t(cities));
}

TEST_F(GooglemapsWindow, OtherSelectionsLeaveTheMapEmpty) {
    // Three data columns: nothing drawn, nothing said.
    grid().setCells(testkit::gridColumn("C"), 1, "-");
    for (int r = 3; r < 3 + cities; ++r) grid().setCells(testkit::gridColumn("C"), r, "1");
    select("A1:C15");
    TgooglemapsForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->mapView->objectCount(), 0);

    // An empty selection: the selection's own message, and an empty map.
    select("A1:B15");
    w->replot();
    EXPECT_EQ(w->mapView->objectCount(), cities);
    select("F1:G5");
    w->replot();
    EXPECT_EQ(dialogs().errors(), QStringList({"No data selected"}));
    EXPECT_EQ(w->mapView->objectCount(), 0);
}

TEST_F(GooglemapsWindow, MapTypesAndTheStartUpLife) {
    select("A1:B15");
    TgooglemapsForm* w = run();
    ASSERT_NE(w, nullptr);
    const struct {
        QRadioButton* radio;
        TMapType type;
    } types[] = {{w->satelliteRadio, TMapType::Satellite},
                 {w->terrainRadio, TMapType::Terrain},
                 {w->hybridRadio, TMapType::Hybrid},
                 {w->roadRadio, TMapType::Road}};
    for (const auto& t : types) {
        t.radio->setChecked(true);
        EXPECT_EQ(w->mapView->mapType(), t.type);
    }
    w->satelliteRadio->setChecked(true);

    // Closing hides the window; the menu shows the same window again, with the map type kept and
    // the selection of the moment.
    w->closeButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(googlemapsForm.isNull());
    EXPECT_FALSE(w->isVisible());
    select("A1:B4");
    EXPECT_EQ(run(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->mapView->mapType(), TMapType::Satellite);
    EXPECT_EQ(w->mapView->objectCount(), 4);
}

TEST_F(GooglemapsWindow, CopyAndSvg) {
    select("A1:B15");
    TgooglemapsForm* w = run();
    ASSERT_NE(w, nullptr);
    w->labelCheck->setChecked(true);
    QApplication::clipboard()->clear();
    w->copyButton->click();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), w->mapView->size());

    // The page counts its objects and writes them as SVG, as graph pages do.
    ASSERT_EQ(w->pages().size(), 1u);
    QWidget* page = w->pages()[0];
    EXPECT_EQ(w->graphObjectCount(page), cities);
    QTemporaryDir dir;
    const QString path = dir.filePath("map.svg");
    ASSERT_TRUE(w->saveGraphSvg(page, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    for (const char* name : {"Reykjavik", "Oslo", "Tromso", "Helsinki", "60°N", "Natural Earth"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(name))) << name;
}
