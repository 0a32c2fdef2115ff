// The details of one contradiction between two maximal cliques of the Unitary Associations
// window: which taxon of the one clique lies below or above which taxon of the other, and in
// how many sections, as a graph and a table. Opened from the Contradictions table; it holds
// copies of what it shows, so a new run or the closing of the UA window leaves it whole.
#pragma once

#include "analyses/stratigraphy/unitaryCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class TResultGrid;

class TuacontdetailForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TuacontdetailForm(QWidget* owner);

    void execute(const unitary::Contra& contra, const QStringList& colnames);

    void graphplot();
    void fillgrid();

    unitary::Contra contra;
    QStringList colnames;
    std::vector<int> taxlist1, taxlist2;

    QLabel* overclique = nullptr;
    QLabel* underclique = nullptr;
    QCheckBox* codeCheck = nullptr;
    QCheckBox* reproCheck = nullptr;
    TResultGrid* contGrid = nullptr;
    GraphSlot graph;
};
