/*
 * Builds labelled sliders, track bars and a dial in a panel and hands their changes to the
 * caller's callbacks. Each value control is set to its starting value before its signal is
 * connected, so building the panel runs no callback. After that a change first rewrites the value
 * label, if the control has one, and then calls the callback. Drags in the view go through the
 * same dial and slider, so mouse and panel share one path and the widgets hold the current angles.
 * The picture saving at the end stands apart from this and needs only the view.
 */
#include "platform/view3dcontrols.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <cmath>

#include "core/numtext.h"
#include "platform/arcdial.h"
#include "platform/baseform.h"
#include "platform/dialogs.h"
#include "platform/labels.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"

namespace {

// A row of a caption (bold when asked) and, at its right, the value label named labelName showing
// text.
QLabel* addCaptionRow(QVBoxLayout* panel, const QString& caption, bool bold,
                      const QString& labelName, const QString& text) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(bold ? boldLabel(caption) : new QLabel(caption));
    row->addStretch(1);
    auto* value = new QLabel(text);
    value->setObjectName(labelName);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the widest value from the start, so that the panel keeps its width as it changes.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-0.000")));
    row->addWidget(value);
    TbaseForm::placeInPanel(panel, row);
    return value;
}

}  // namespace

QSlider* addViewTrack(QVBoxLayout* panel, const QString& caption, bool bold, const QString& name,
                      int min, int max, int value, QLabel*& label, const QString& labelName,
                      const QString& text) {
    label = addCaptionRow(panel, caption, bold, labelName, text);
    auto* t = new QSlider(Qt::Horizontal);
    t->setObjectName(name);
    // The range has to come before the value: a new QSlider covers 0 to 99 and clamps, so a start
    // of 120 would otherwise become 99.
    t->setRange(min, max);
    t->setValue(value);
    TbaseForm::placeInPanel(panel, t);
    return t;
}

void followViewTrack(QObject* context, QSlider* track, QLabel* label,
                     std::function<QString(int)> textOf, std::function<void()> changed) {
    // With context as receiver, the connection ends when either context or track is destroyed. The
    // label is held as a plain pointer and must live as long as the connection.
    QObject::connect(track, &QSlider::valueChanged, context,
                     [label, textOf = std::move(textOf), changed = std::move(changed)](int v) {
                         label->setText(textOf(v));
                         changed();
                     });
}

TTrackBar* addViewTrackBar(QObject* context, QVBoxLayout* panel, const QString& caption, bool bold,
                           const QString& name, double min, double max, double value,
                           QLabel*& label, const QString& labelName,
                           std::function<QString(double)> textOf, std::function<void()> changed) {
    auto* t = new TTrackBar(min, max, value);
    t->setObjectName(name);
    // The text comes from the bar's own Value(), so the bar is created before its caption row
    // although it is placed below it. textOf is used here before it is moved into the handler.
    label = addCaptionRow(panel, caption, bold, labelName, textOf(t->Value()));
    TbaseForm::placeInPanel(panel, t);
    QObject::connect(t, &TTrackBar::valueChanged, context,
                     [label, textOf = std::move(textOf), changed = std::move(changed)](double v) {
                         label->setText(textOf(v));
                         changed();
                     });
    return t;
}

void addViewTurnControls(QObject* context, QVBoxLayout* panel, TViewport3D* view, int azimuth,
                         int eleMin, int eleMax, int elevation, std::function<void()> turned,
                         TArcDial*& AziDial, QSlider*& eleTrack, QLabel*& eLabel) {
    // The dial beside its caption, at the right of the panel.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(boldLabel("Azimuth:"), 0, Qt::AlignTop);
    row->addStretch(1);
    AziDial = new TArcDial(azimuth);
    AziDial->setObjectName("AziDial");
    row->addWidget(AziDial);
    TbaseForm::placeInPanel(panel, row);
    // turned is copied here because the elevation slider needs it again below.
    QObject::connect(AziDial, &QDial::valueChanged, context, [turned] { turned(); });
    eleTrack = addViewTrack(panel, "Elevation:", true, "eleTrack", eleMin, eleMax, elevation,
                            eLabel, "eLabel", QString::number(elevation));
    followViewTrack(
        context, eleTrack, eLabel, [](int v) { return QString::number(v); }, turned);
    // The pointers are copied into the handler because AziDial and eleTrack are references to the
    // caller's variables. Both widgets must exist for as long as the view can call onTurn.
    view->onTurn = [azi = AziDial, ele = eleTrack](double dx, double dy) {
        // lround rounds halves away from zero: dx = 3 gives 1.5, so 2, and an azimuth of 10
        // becomes 8. A dx below 1 in size moves nothing.
        azi->setValue(azi->value() - int(std::lround(dx / 2)));
        // The slider clamps to its range: with a maximum of 90, elevation 88 and dy = 10 ask for
        // 93 and give 90. At the limit a further drag emits no valueChanged, so turned does not
        // run for it.
        ele->setValue(ele->value() + int(std::lround(dy / 2)));
    };
}

void addViewZoomLight(QObject* context, QVBoxLayout* panel, std::function<void()> zoomed,
                      std::function<void()> lit, TTrackBar*& zoomTrack, QLabel*& zoomLabel,
                      QSlider*& lightelTrack, QLabel*& lightelLabel) {
    zoomTrack = addViewTrackBar(
        context, panel, "Zoom:", true, "zoomTrack", 1, 10, 7, zoomLabel, "zoomLabel",
        [](double v) { return floatToStrG(v, 3); }, std::move(zoomed));
    lightelTrack = addViewTrack(panel, "Light elevation:", true, "lightelTrack", 0, 180, 120,
                                lightelLabel, "lightelLabel", QString::number(120));
    followViewTrack(
        context, lightelTrack, lightelLabel, [](int v) { return QString::number(v); },
        std::move(lit));
}

void saveViewJpg(TViewport3D* view) {
    FileDialogRequest request;
    request.title = "Save JPG image";
    request.filters = {"JPG (*.jpg)"};
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    QString path = answer.path;
    // A suffix that was typed stays: "view" becomes "view.jpg", while "view.png" is passed on
    // unchanged.
    if (QFileInfo(path).suffix().isEmpty()) path += ".jpg";
    if (!view->screenshot().save(path))
        refuse(QStringLiteral("Cannot create file \"%1\".").arg(path));
}
