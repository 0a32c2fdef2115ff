#include "platform/view3dcontrols.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <cmath>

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

ViewTurnControls addViewTurnControls(TbaseForm& form, QVBoxLayout* panel, TViewport3D* view,
                                     int azimuth, int eleMin, int eleMax, int elevation,
                                     std::function<void()> turned) {
    ViewTurnControls c;
    form.addLabel(panel, "Azimuth:", true);
    c.AziDial = form.addSpin(panel, "AziDial", -360, 360, azimuth, turned);
    c.AziDial->setWrapping(true);
    form.addLabel(panel, "Elevation:", true);
    c.eleTrack = addViewTrack(form, panel, "eleTrack", eleMin, eleMax, elevation, c.eLabel,
                              QString::number(elevation));
    followViewTrack(
        &form, c.eleTrack, c.eLabel, [](int v) { return QString::number(v); }, turned);
    view->onTurn = [azi = c.AziDial, ele = c.eleTrack](double dx, double dy) {
        azi->setValue(azi->value() - int(std::lround(dx / 2)));
        ele->setValue(ele->value() + int(std::lround(dy / 2)));
    };
    return c;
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
        MessageDlg(QStringLiteral("Cannot create file \"%1\".").arg(path), mtError, mbOK);
}
