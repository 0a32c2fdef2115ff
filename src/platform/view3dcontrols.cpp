#include "platform/view3dcontrols.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <cmath>

#include "core/numtext.h"
#include "platform/baseform.h"
#include "platform/dialogs.h"
#include "platform/view3d.h"

QSlider* addViewTrack(TbaseForm& form, QVBoxLayout* panel, const QString& name, int min, int max,
                      int value, QLabel*& label, const QString& text) {
    auto* t = new QSlider(Qt::Horizontal);
    t->setObjectName(name);
    t->setRange(min, max);
    t->setValue(value);
    label = form.addLabel(panel, text);
    panel->insertWidget(panel->indexOf(label), t);
    return t;
}

void followViewTrack(QObject* context, QSlider* track, QLabel* label,
                     std::function<QString(int)> textOf, std::function<void()> changed) {
    QObject::connect(track, &QSlider::valueChanged, context,
                     [label, textOf = std::move(textOf), changed = std::move(changed)](int v) {
                         label->setText(textOf(v));
                         changed();
                     });
}

void addViewTurnControls(TbaseForm& form, QVBoxLayout* panel, TViewport3D* view, int azimuth,
                         int eleMin, int eleMax, int elevation, std::function<void()> turned,
                         QSpinBox*& AziDial, QSlider*& eleTrack, QLabel*& eLabel) {
    form.addLabel(panel, "Azimuth:", true);
    AziDial = form.addSpin(panel, "AziDial", -360, 360, azimuth, turned);
    AziDial->setWrapping(true);
    form.addLabel(panel, "Elevation:", true);
    eleTrack = addViewTrack(form, panel, "eleTrack", eleMin, eleMax, elevation, eLabel,
                            QString::number(elevation));
    followViewTrack(
        &form, eleTrack, eLabel, [](int v) { return QString::number(v); }, turned);
    view->onTurn = [azi = AziDial, ele = eleTrack](double dx, double dy) {
        azi->setValue(azi->value() - int(std::lround(dx / 2)));
        ele->setValue(ele->value() + int(std::lround(dy / 2)));
    };
}

void addViewZoomLight(TbaseForm& form, QVBoxLayout* panel, std::function<void()> zoomed,
                      std::function<void()> lit, QSlider*& zoomTrack, QLabel*& zoomLabel,
                      QSlider*& lightelTrack, QLabel*& lightelLabel) {
    form.addLabel(panel, "Zoom:", true);
    zoomTrack = addViewTrack(form, panel, "zoomTrack", 1, 10, 7, zoomLabel, floatToStrG(7, 3));
    form.addLabel(panel, "Light elevation:", true);
    lightelTrack =
        addViewTrack(form, panel, "lightelTrack", 0, 180, 120, lightelLabel, QString::number(120));
    followViewTrack(
        &form, zoomTrack, zoomLabel, [](int v) { return floatToStrG(v, 3); }, std::move(zoomed));
    followViewTrack(
        &form, lightelTrack, lightelLabel, [](int v) { return QString::number(v); },
        std::move(lit));
}

void saveViewJpg(TViewport3D* view) {
    FileDialogRequest request;
    request.title = "Save JPG image";
    request.filters = {"JPG (*.jpg)"};
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    QString path = answer.path;
    if (QFileInfo(path).suffix().isEmpty()) path += ".jpg";
    if (!view->screenshot().save(path))
        refuse(QStringLiteral("Cannot create file \"%1\".").arg(path));
}
