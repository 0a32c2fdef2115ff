// What the user chooses on an ordination's scatter page: the two axes (the "X axis:" and
// "Y axis:" lists of axes 1..n, and the numbers of the axes chosen in them) and the overlays.
#pragma once

#include <QString>
#include <functional>

#include "graphics/ordinationplot.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class TbaseForm;

namespace kit {

struct AxisChoice {
    QComboBox* x = nullptr;
    QComboBox* y = nullptr;
    // Lists axes 1..n in both lists as prefix + number ("Axis 1", "PC 1", "Coord 1"), x on axis
    // 1 and y on axis yAxis (axis 1 with fewer axes). No change signal is sent.
    void fill(int n, const QString& prefix = QStringLiteral("Axis "), int yAxis = 2) const;
    // The numbers of the chosen axes (1..n), 0 while a list is empty.
    int xAxis() const;
    int yAxis() const;
};

// "X axis:" and its list xName, "Y axis:" and its list yName in panel, both empty; a change of
// either runs onChange.
AxisChoice addAxisChoice(TbaseForm& form, QBoxLayout* panel, std::function<void()> onChange,
                         const QString& xName = QStringLiteral("pc1Combo"),
                         const QString& yName = QStringLiteral("pc2Combo"));

// One list of axes 1..n (prefix + number) on axis 1, without a change signal; and the number
// of the axis it shows (0 while empty).
void fillAxisList(QComboBox* list, int n, const QString& prefix = QStringLiteral("Axis "));
int chosenAxis(const QComboBox* list);

// The overlay boxes of a scatter page ("95% ellipses", "Convex hulls", "Min. spanning tree",
// "Row labels", "Group labels"); null where the window has no such box.
struct OverlayChecks {
    QCheckBox* ellipses = nullptr;
    QCheckBox* hulls = nullptr;
    QCheckBox* mst = nullptr;
    QCheckBox* labels = nullptr;
    QCheckBox* grouplabels = nullptr;
    // The overlays ticked, in plotordination's usual order and colour.
    OrdinationOverlays overlays() const;
};

}  // namespace kit
