/*
 * Builds the option widgets of analysis windows and connects them to argument-free callbacks.
 * Widgets reach a panel through place, which hands over to TbaseForm, except where addRadioGroup
 * is given an index or besideCaption rebuilds a row. Value rows go into a grid from addValueGrid,
 * and single radio buttons or check boxes into a group from addGroup, so those containers must be
 * made first. Initial states are set before the callbacks are connected, so construction does not
 * trigger them.
 */
#include "kit/controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "platform/baseform.h"
#include "platform/labels.h"
#include "platform/trackbar.h"

namespace kit {

void place(QBoxLayout* panel, QWidget* w) {
    TbaseForm::placeInPanel(panel, w);
}

void besideCaption(QBoxLayout* panel, QWidget* caption, QWidget* control) {
    // The position is taken before anything is removed. With the caption at index 3 and its
    // control at 4, removing both and inserting at 3 puts the row where the caption stood. A
    // caption that is not in the panel leaves the panel unchanged.
    const int at = panel->indexOf(caption);
    if (at < 0) return;
    // removeWidget only takes a widget out of the layout; it stays alive under its parent and can
    // be added to the row.
    panel->removeWidget(caption);
    panel->removeWidget(control);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(control, 1);
    panel->insertLayout(at, row);
}

int RadioGroup::checked() const {
    // The buttons exclude each other, so the first one found checked is the only one. The index
    // follows the order of the pairs given to addRadioGroup.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return int(i);
    return -1;
}

RadioGroup addRadioGroup(QBoxLayout* panel, const QString& title,
                         const std::vector<std::pair<QString, QString>>& buttons, int checked,
                         const QString& boxName, std::function<void()> onChange,
                         Qt::Orientation orientation, int index) {
    RadioGroup g;
    g.box = new QGroupBox(title);
    if (!boxName.isEmpty()) g.box->setObjectName(boxName);
    // Both branches need the common type QBoxLayout*, hence the cast. Passing g.box to the
    // constructor installs the layout on the box.
    QBoxLayout* layout = orientation == Qt::Vertical
                             ? static_cast<QBoxLayout*>(new QVBoxLayout(g.box))
                             : new QHBoxLayout(g.box);
    for (const auto& [name, text] : buttons) {
        // Sharing g.box as parent is what makes the buttons exclude each other, and keeps them
        // independent of radio buttons in other boxes.
        auto* b = new QRadioButton(text, g.box);
        b->setObjectName(name);
        layout->addWidget(b);
        g.buttons.push_back(b);
    }
    // An index outside the list, such as -1, leaves all buttons off, and checked() then returns -1
    // until one is chosen.
    if (checked >= 0 && checked < int(g.buttons.size()))
        g.buttons[std::size_t(checked)]->setChecked(true);
    // Going from button 0 to button 1 emits toggled twice, off for 0 and on for 1; the test of on
    // lets only the second through. Each connection keeps its own copy of onChange, so it cannot
    // be moved here.
    if (onChange)
        for (QRadioButton* b : g.buttons)
            QObject::connect(b, &QRadioButton::toggled, g.box, [onChange](bool on) {
                if (on) onChange();
            });
    if (index >= 0)
        panel->insertWidget(index, g.box);
    else
        place(panel, g.box);
    return g;
}

QGridLayout* addValueGrid(QWidget* parent) {
    auto* holder = new QWidget(parent);
    // The grid is installed on holder and owned by it, so deleting holder also deletes the grid
    // and its labels.
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

QLabel* addValueRow(QGridLayout* grid, const QString& caption, const QString& name,
                    const QString& text, ValueText kind, int row, int column) {
    // An empty grid counts one row already: its first value row is row 0.
    if (row < 0) row = grid->count() == 0 ? 0 : grid->rowCount();
    grid->addWidget(new QLabel(caption), row, column);
    auto* value = new QLabel(text);
    value->setObjectName(name);
    if (kind == ValueText::Selectable) value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A pair takes two columns, so a second pair beside one at column 0 starts at column 2.
    grid->addWidget(value, row, column + 1);
    return value;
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
    group->layout()->addWidget(r);
    // Unlike addRadioGroup, this passes on switching off too, so one change of choice can call
    // back once for each of the two buttons. Using group as context ends the connection when the
    // group is destroyed.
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
    place(panel, boldLabel(label));
    auto* e = new QLineEdit;
    e->setObjectName(name);
    place(panel, e);
    // textChanged also fires on setText, so filling the box from code runs onChange unless its
    // signals are blocked.
    if (onChange)
        QObject::connect(e, &QLineEdit::textChanged, e, [g = std::move(onChange)] { g(); });
    return e;
}

QSlider* addTrack(QBoxLayout* panel, const QString& name, int min, int max, int value,
                  std::function<void()> onChange) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    // Set before the value, which the slider would otherwise cut to its default range of 0 to 99.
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
    // The limits and the value are rounded to the decimals in force when they are set, so these
    // must come first.
    s->setDecimals(decimals);
    s->setRange(min, max);
    s->setValue(value);
    place(panel, s);
    if (onChange)
        QObject::connect(s, qOverload<double>(&QDoubleSpinBox::valueChanged), s,
                         [f = std::move(onChange)] { f(); });
    return s;
}

TComboTrackBar* addComboTrackBar(QBoxLayout* panel, const QString& name, double min, double max,
                                 int decimals, double value, std::function<void()> onChange) {
    // Range, decimals and value go in together through the constructor, so there is no order of
    // setters to keep here.
    auto* s = new TComboTrackBar(min, max, decimals, value);
    s->setObjectName(name);
    place(panel, s);
    if (onChange)
        QObject::connect(s, qOverload<double>(&QDoubleSpinBox::valueChanged), s,
                         [f = std::move(onChange)] { f(); });
    return s;
}

}  // namespace kit
