#include "analyses/geometry/googlemapsUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/geometry/googlemapsCalc.h"
#include "platform/mapview.h"
#include "platform/paintbox.h"
#include "platform/processmessages.h"

QPointer<TgooglemapsForm> googlemapsForm;

TgooglemapsForm* startupGooglemapsForm(QWidget* owner) {
    if (!googlemapsForm || googlemapsForm->parentWidget() != owner)
        googlemapsForm = new TgooglemapsForm(owner);
    return googlemapsForm;
}

namespace {

QRadioButton* radio(QVBoxLayout* box, const char* name, const QString& text, bool checked) {
    auto* r = new QRadioButton(text);
    r->setObjectName(name);
    r->setChecked(checked);
    box->addWidget(r);
    return r;
}

}  // namespace

TgooglemapsForm::TgooglemapsForm(QWidget* owner) : TbaseForm(owner, "Web map", QSize(900, 640)) {
    setObjectName("TgooglemapsForm");
    setAttribute(Qt::WA_DeleteOnClose, false);  // lives for the whole run
    printButton->hide();

    // The map takes the place of the page's paint box, so that the page counts its objects and
    // exports them as SVG as every graph page does.
    GraphPage page = addGraphPage("Map", "PaintBox1");
    page.paintBox->hide();
    page.graphsetButton->hide();
    TMSFMXWebGMaps1 = new TMapView(page.page);
    TMSFMXWebGMaps1->setObjectName("TMSFMXWebGMaps1");
    TMSFMXWebGMaps1->setZoom(3);
    TMSFMXWebGMaps1->setCenter(60, 10);
    if (auto* h = qobject_cast<QHBoxLayout*>(page.page->layout()))
        h->insertWidget(0, TMSFMXWebGMaps1, 1);
    TabControl1->setTabBarAutoHide(true);
    setGraphHooks(
        page.page, [this] { return TMSFMXWebGMaps1->objectCount(); },
        [this](const QString& path) { return TMSFMXWebGMaps1->saveSvg(path); });

    QVBoxLayout* options = page.optionsLayout;
    auto* typeBox = new QGroupBox("Map type");
    auto* typeLayout = new QVBoxLayout(typeBox);
    roadRadio = radio(typeLayout, "roadRadio", "Road", true);
    satelliteRadio = radio(typeLayout, "satelliteRadio", "Satellite", false);
    terrainRadio = radio(typeLayout, "terrainRadio", "Terrain", false);
    hybridRadio = radio(typeLayout, "hybridRadio", "Hybrid", false);
    options->insertWidget(0, typeBox);

    auto* dataBox = new QGroupBox("Data columns");
    auto* dataLayout = new QVBoxLayout(dataBox);
    pointsRadio = radio(dataLayout, "pointsRadio", "Points", true);
    polygonRadio = radio(dataLayout, "polygonRadio", "Polygons", false);
    lineRadio = radio(dataLayout, "lineRadio", "Lines", false);
    options->insertWidget(1, dataBox);

    labelCheck = new QCheckBox("Point labels");
    labelCheck->setObjectName("labelCheck");
    options->insertWidget(2, labelCheck);

    for (QRadioButton* r : {roadRadio, satelliteRadio, terrainRadio, hybridRadio})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) mapTypeChange();
        });
    for (QRadioButton* r : {pointsRadio, polygonRadio, lineRadio})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) replot();
        });
    connect(labelCheck, &QCheckBox::toggled, this, [this] {
        if (pointsRadio->isChecked()) replot();
    });
}

TgooglemapsForm::~TgooglemapsForm() = default;

void TgooglemapsForm::execute() {
    show();
    processMessages();
    replot();
}

void TgooglemapsForm::replot() {
    TMapView* map = TMSFMXWebGMaps1;
    map->deleteAllMarkers();
    map->deleteAllPolygons();
    map->deleteAllPolylines();
    if (!takeArray(arr) || arr->numcolumns != 2) return;
    using googlemaps::MapMode;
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
    for (const googlemaps::MapMarker& m : content.markers)
        map->addMarker(
            {{m.position.lat, m.position.lon}, m.title, m.icon, m.label, m.symbol, m.color});
    for (const googlemaps::MapPath& g : content.polygons)
        map->addPolygon({path(g.path), 2, g.color, g.color});
    for (const googlemaps::MapPath& l : content.lines)
        map->addPolyline({path(l.path), l.color, 210, 2});
}

void TgooglemapsForm::copyButtonClick() {
    QApplication::clipboard()->setImage(TMSFMXWebGMaps1->screenshot());
}

void TgooglemapsForm::closeEvent(QCloseEvent* event) {
    event->accept();
}

void TgooglemapsForm::mapTypeChange() {
    TMapType type = TMapType::Road;
    if (satelliteRadio->isChecked()) type = TMapType::Satellite;
    if (terrainRadio->isChecked()) type = TMapType::Terrain;
    if (hybridRadio->isChecked()) type = TMapType::Hybrid;
    TMSFMXWebGMaps1->setMapType(type);
}
