/*
 * Builds the map window and keeps its map in step with the selected data. The constructor puts the
 * map view into a graph page and wires the option buttons to their handlers. A redraw clears the
 * map, takes the selection, lets mapContent work out the objects and hands them to the map view.
 * Changing the map type goes straight to the view and leaves the objects alone.
 */
#include "analyses/geometry/googlemapsUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/geometry/googlemapsCalc.h"
#include "kit/controls.h"
#include "platform/mapview.h"
#include "platform/paintbox.h"
#include "platform/processmessages.h"

QPointer<TgooglemapsForm> googlemapsForm;

TgooglemapsForm* startupGooglemapsForm(QWidget* owner) {
    // The QPointer turns null when its form is destroyed, so a form deleted along with its owner
    // is made anew here. A different owner also gets a new form, and the global then points to
    // that one.
    if (!googlemapsForm || googlemapsForm->parentWidget() != owner)
        googlemapsForm = new TgooglemapsForm(owner);
    return googlemapsForm;
}

TgooglemapsForm::TgooglemapsForm(QWidget* owner) : TbaseForm(owner, "Web map", QSize(900, 640)) {
    setObjectName("TgooglemapsForm");
    setAttribute(Qt::WA_DeleteOnClose, false);  // lives for the whole run
    printButton->hide();

    // The map takes the place of the page's paint box, so that the page counts its objects and
    // exports them as SVG as every graph page does.
    GraphPage page = addGraphPage("Map", "PaintBox1");
    page.paintBox->hide();
    page.graphsetButton->hide();
    mapView = new TMapView(page.page);
    mapView->setObjectName("TMSFMXWebGMaps1");
    mapView->setZoom(3);
    // Only the starting view: replot sets neither zoom nor centre.
    mapView->setCenter(60, 10);
    // Index 0 puts the map before the page's other items, and stretch 1 gives it the spare width.
    if (auto* h = qobject_cast<QHBoxLayout*>(page.page->layout())) h->insertWidget(0, mapView, 1);
    pageTabs->setTabBarAutoHide(true);
    // Both hooks read the map view when called, so the count and the SVG follow the latest redraw.
    setGraphHooks(
        page.page, [this] { return mapView->objectCount(); },
        [this](const QString& path) { return mapView->saveSvg(path); });

    QVBoxLayout* options = page.optionsLayout;
    const std::vector<QRadioButton*> types =
        kit::addRadioGroup(options, "Map type",
                           {{"roadRadio", "Road"},
                            {"satelliteRadio", "Satellite"},
                            {"terrainRadio", "Terrain"},
                            {"hybridRadio", "Hybrid"}},
                           0, QString(), [this] { mapTypeChange(); })
            .buttons;
    // The buttons are taken by position, so these indexes must follow the order of the list above.
    roadRadio = types[0];
    satelliteRadio = types[1];
    terrainRadio = types[2];
    hybridRadio = types[3];
    const std::vector<QRadioButton*> data =
        kit::addRadioGroup(
            options, "Data columns",
            {{"pointsRadio", "Points"}, {"polygonRadio", "Polygons"}, {"lineRadio", "Lines"}}, 0,
            QString(), [this] { replot(); })
            .buttons;
    pointsRadio = data[0];
    polygonRadio = data[1];
    lineRadio = data[2];
    // Labels exist only on markers, so with polygons or lines a click redraws nothing; the next
    // replot in Points mode reads the box.
    labelCheck = addCheck(options, "labelCheck", "Point labels", false, [this] {
        if (pointsRadio->isChecked()) replot();
    });
    keepGraphButtonsLast(page);
    // The right panel Panel1 holds Close and Copy as well: the window has no foot bar.
    page.options->setObjectName("Panel1");
    // The two buttons become children of the options panel, so hiding buttonBar below does not
    // hide them.
    for (QPushButton* b : {closeButton, copyButton}) {
        b->setParent(page.options);
        placeInPanel(options, b);
    }
    buttonBar->hide();
    buttonBar->setObjectName(QString());
}

TgooglemapsForm::~TgooglemapsForm() = default;

void TgooglemapsForm::execute() {
    show();
    processMessages();
    replot();
}

void TgooglemapsForm::replot() {
    TMapView* map = mapView;
    // Clearing comes before the selection is checked, so an unusable selection leaves an empty map
    // and not the objects of the last one.
    map->deleteAllMarkers();
    map->deleteAllPolygons();
    map->deleteAllPolylines();
    if (!takeArray(arr) || arr->numcolumns != 2) return;
    using googlemaps::MapMode;
    // Points is the fallback when neither of the other two buttons is checked.
    const MapMode mode = polygonRadio->isChecked() ? MapMode::Polygons
                         : lineRadio->isChecked()  ? MapMode::Lines
                                                   : MapMode::Points;
    const googlemaps::MapContent content =
        googlemaps::mapContent(*arr, mode, labelCheck->isChecked());
    auto path = [](const std::vector<googlemaps::MapPoint>& points) {
        std::vector<TMapPoint> p;
        p.reserve(points.size());
        for (const googlemaps::MapPoint& q : points) p.push_back({q.lat, q.lon});
        return p;
    };
    // At most one of the three lists has entries, as the mode decides, so the other loops do
    // nothing.
    for (const googlemaps::MapMarker& m : content.markers)
        map->addMarker(
            {{m.position.lat, m.position.lon}, m.title, m.icon, m.label, m.symbol, m.color});
    for (const googlemaps::MapPath& g : content.polygons)
        map->addPolygon({path(g.path), 2, g.color, g.color});
    for (const googlemaps::MapPath& l : content.lines)
        map->addPolyline({path(l.path), l.color, 210, 2});
}

void TgooglemapsForm::copyButtonClick() {
    QApplication::clipboard()->setImage(mapView->screenshot());
}

void TgooglemapsForm::closeEvent(QCloseEvent* event) {
    // With WA_DeleteOnClose off, an accepted close just hides the form, which keeps its map and
    // options for the next execute.
    event->accept();
}

void TgooglemapsForm::mapTypeChange() {
    // Road stands unless one of the other three buttons is checked, so roadRadio needs no test.
    TMapType type = TMapType::Road;
    if (satelliteRadio->isChecked()) type = TMapType::Satellite;
    if (terrainRadio->isChecked()) type = TMapType::Terrain;
    if (hybridRadio->isChecked()) type = TMapType::Hybrid;
    mapView->setMapType(type);
}
