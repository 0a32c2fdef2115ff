/*
 * Links 1-based axis numbers to the 0-based rows of combo boxes, and turns a page's overlay check
 * boxes into plot options. addAxisChoice creates the two lists empty, so fill has to run before
 * xAxis and yAxis give real axes.
 */
#include "kit/axischoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/baseform.h"

namespace kit {

void fillAxisList(QComboBox* list, int n, const QString& prefix) {
    const QSignalBlocker block(list);
    list->clear();
    for (int k = 1; k <= n; ++k) list->addItem(prefix + QString::number(k));
    // With n of 0 the list stays empty at index -1, which chosenAxis turns into 0.
    if (n > 0) list->setCurrentIndex(0);
}

int chosenAxis(const QComboBox* list) {
    return list->currentIndex() + 1;
}

void AxisChoice::fill(int n, const QString& prefix, int yAxis) const {
    fillAxisList(x, n, prefix);
    fillAxisList(y, n, prefix);
    // The blocker inside fillAxisList ended with that call, so moving y needs its own.
    const QSignalBlocker block(y);
    // With yAxis 2 and a single axis, min gives 1 and so row 0.
    if (n > 0) y->setCurrentIndex(std::min(yAxis, n) - 1);
}

int AxisChoice::xAxis() const {
    return chosenAxis(x);
}

int AxisChoice::yAxis() const {
    return chosenAxis(y);
}

AxisChoice addAxisChoice(TbaseForm& form, QBoxLayout* panel, std::function<void()> onChange,
                         const QString& xName, const QString& yName) {
    AxisChoice c;
    form.addLabel(panel, "X axis:");
    c.x = form.addCombo(panel, xName, {}, -1, onChange);
    form.addLabel(panel, "Y axis:");
    c.y = form.addCombo(panel, yName, {}, -1, std::move(onChange));
    return c;
}

OrdinationOverlays OverlayChecks::overlays() const {
    // A null box counts as not ticked.
    const auto ticked = [](const QCheckBox* box) { return box && box->isChecked(); };
    OrdinationOverlays o;
    o.ellipses = ticked(ellipses);
    o.hulls = ticked(hulls);
    o.mst = ticked(mst);
    o.labels = ticked(labels);
    o.grouplabels = ticked(grouplabels);
    return o;
}

}  // namespace kit
