/*
 * Builds option widgets for a plot panel and wires them to a plain callback. Functions that take a
 * panel insert through place, while radio buttons and check boxes go into the layout of a group
 * box made beforehand with addGroup. Starting values are set before the callback is connected, so
 * building a panel does not call back. The callback gets no argument, so the caller reads the new
 * state from the returned widget.
 */
#include "graphics/plots/plotcontrols.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace plotcontrols {

void place(QBoxLayout* panel, QWidget* w) {
    const int n = panel->count();
    // With a label and a closing stretch n is 2, so w goes in at index 1 and the stretch stays
    // last. An empty panel has no last item to test, hence the check of n first.
    if (n > 0 && panel->itemAt(n - 1)->spacerItem())
        panel->insertWidget(n - 1, w);
    else
        panel->addWidget(w);
}

QGroupBox* addGroup(QBoxLayout* panel, const QString& name, const QString& title) {
    auto* g = new QGroupBox(title);
    g->setObjectName(name);
    auto* v = new QVBoxLayout(g);
    v->setContentsMargins(6, 4, 6, 4);
    place(panel, g);
    return g;
}

QRadioButton* addRadio(QGroupBox* group, const QString& name, const QString& text, bool checked,
                       std::function<void()> onChange) {
    auto* r = new QRadioButton(text);
    r->setObjectName(name);
    r->setChecked(checked);
    // The group must already have a layout, such as the one addGroup installs; layout() is null
    // without one.
    group->layout()->addWidget(r);
    // toggled reports switching off as well as on, so moving the choice between two buttons that
    // both have callbacks calls back twice.
    if (onChange)
        QObject::connect(r, &QRadioButton::toggled, group, [f = std::move(onChange)] { f(); });
    return r;
}

QCheckBox* addGroupCheck(QGroupBox* group, const QString& name, const QString& text, bool checked,
                         std::function<void()> onChange) {
    auto* c = new QCheckBox(text);
    c->setObjectName(name);
    c->setChecked(checked);
    group->layout()->addWidget(c);
    if (onChange)
        QObject::connect(c, &QCheckBox::toggled, group, [f = std::move(onChange)] { f(); });
    return c;
}

QLineEdit* addLabelledEdit(QBoxLayout* panel, const QString& label, const QString& name,
                           std::function<void()> onChange) {
    auto* l = new QLabel(label);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    place(panel, l);
    auto* e = new QLineEdit;
    e->setObjectName(name);
    place(panel, e);
    if (onChange)
        QObject::connect(e, &QLineEdit::textChanged, e, [g = std::move(onChange)] { g(); });
    return e;
}

QSlider* addTrack(QBoxLayout* panel, const QString& name, int min, int max, int value,
                  std::function<void()> onChange) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    // The range must precede the value: a new slider runs from 0 to 99 and would cut a value of
    // 150 to 99.
    s->setRange(min, max);
    s->setValue(value);
    place(panel, s);
    if (onChange)
        QObject::connect(s, &QSlider::valueChanged, s, [f = std::move(onChange)] { f(); });
    return s;
}

QDoubleSpinBox* addDoubleSpin(QBoxLayout* panel, const QString& name, double min, double max,
                              int decimals, double value, std::function<void()> onChange) {
    auto* s = new QDoubleSpinBox;
    s->setObjectName(name);
    // Decimals come first because the spin box rounds its limits and value to them; at the default
    // of two, 0.001 would become 0.
    s->setDecimals(decimals);
    s->setRange(min, max);
    s->setValue(value);
    place(panel, s);
    if (onChange)
        QObject::connect(s, qOverload<double>(&QDoubleSpinBox::valueChanged), s,
                         [f = std::move(onChange)] { f(); });
    return s;
}

}  // namespace plotcontrols
