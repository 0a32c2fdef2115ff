/*
 * Shows one contradiction between two cliques as a two-row graph of taxa joined by arcs and as a
 * table of the same arcs. execute stores the contradiction and the taxon names, then calls
 * graphplot and fillgrid. The two check boxes call graphplot alone, which rebuilds both taxon
 * lists from the stored arcs. In an arc, a[0] and a[1] are 1-based taxon numbers from the first
 * and second clique, while a[2] holds the reproducibility as its magnitude and the direction as
 * its sign.
 */
#include "analyses/stratigraphy/uacontdetailUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "core/colors.h"
#include "platform/resultgrid.h"

TuacontdetailForm::TuacontdetailForm(QWidget* owner)
    : TbaseForm(owner, "Contradiction details", QSize(541, 409)) {
    setObjectName("TuacontdetailForm");
    const GraphPage g =
        addGraphPage("Graph", "PaintBox1", "graphsetButton", QString(), QSize(381, 345));
    graph.attach(*this, g);
    QVBoxLayout* p = g.optionsLayout;
    overclique = addLabel(p, "", true);
    overclique->setObjectName("overclique");
    underclique = addLabel(p, "", true);
    underclique->setObjectName("underclique");
    codeCheck = addCheck(p, "codeCheck", "Use taxon labels", false, [this] { graphplot(); });
    reproCheck = addCheck(p, "reproCheck", "Reproducibilities", false, [this] { graphplot(); });
    contGrid = addTablePage("Table", "contGrid");
    contGrid->setDefaultColumnWidth(120);
}

void TuacontdetailForm::execute(const unitary::Contra& c, const QStringList& names) {
    contra = c;
    colnames = names;
    underclique->setText(QString::number(contra.cliq1) + ": " + contra.levelabel1);
    overclique->setText(QString::number(contra.cliq2) + ": " + contra.levelabel2);
    graphplot();
    fillgrid();
    show();
}

void TuacontdetailForm::graphplot() {
    if (graph.start()) graph.grc->axes = false;
    grcontext* g = graph.grc.get();
    updatescale(g);
    taxlist1.clear();
    taxlist2.clear();
    // A taxon may take part in several arcs but gets one place in its row, so duplicates are
    // dropped here and the lists sorted afterwards.
    for (const auto& a : contra.arcs) {
        if (std::find(taxlist1.begin(), taxlist1.end(), a[0]) == taxlist1.end())
            taxlist1.push_back(a[0]);
        if (std::find(taxlist2.begin(), taxlist2.end(), a[1]) == taxlist2.end())
            taxlist2.push_back(a[1]);
    }
    std::sort(taxlist1.begin(), taxlist1.end());
    std::sort(taxlist2.begin(), taxlist2.end());
    // Without arcs both counts are 0, and the loops dividing by them do not run.
    const int ni = int(taxlist1.size()), nj = int(taxlist2.size());
    auto label = [&](int t) {
        return codeCheck->isChecked() ? colnames.value(t - 1) : QString::number(t);
    };
    // Taxa sit at the centres of equal slots, for four taxa at 0.125, 0.375, 0.625 and 0.875. Odd
    // places are set 0.05 higher than even ones, which staggers neighbouring labels.
    for (int k = 1; k <= ni; ++k)
        addtext(g, 1, claBlack, (k - 0.5) / ni, 0.02 + 0.05 * (k % 2),
                label(taxlist1[std::size_t(k - 1)]), true);
    for (int k = 1; k <= nj; ++k)
        addtext(g, 1, claBlack, (k - 0.5) / nj, 0.98 + 0.05 * (k % 2),
                label(taxlist2[std::size_t(k - 1)]), true);
    for (const auto& a : contra.arcs) {
        // The search succeeds because the lists were built from these same arcs. For arc {7, 3,
        // -2} with lists {4, 7} and {3}, pa = 2 and pb = 1, so xa = 0.75, xb = 0.5 and the halves
        // meet at m = 0.625.
        const int pa =
            int(std::find(taxlist1.begin(), taxlist1.end(), a[0]) - taxlist1.begin()) + 1;
        const int pb =
            int(std::find(taxlist2.begin(), taxlist2.end(), a[1]) - taxlist2.begin()) + 1;
        const double xa = (pa - 0.5) / ni, xb = (pb - 0.5) / nj, m = (xa + xb) / 2;
        // The dotted half is always at the lower taxon.
        const bool under = a[2] > 0;
        addline(g, 0, claBlue, xa, 0.1, m, 0.5, under ? TStrokeDash::Dot : TStrokeDash::Dash);
        addline(g, 0, claBlue, m, 0.5, xb, 0.9, under ? TStrokeDash::Dash : TStrokeDash::Dot);
        if (reproCheck->isChecked())
            addtext(g, 2, claRed, m, 0.5, QString::number(std::abs(a[2])), true);
    }
    // The margin around the unit square holds the upper labels, which reach y = 1.03; updatescale
    // has to follow the new limits.
    g->xscalestart = -0.2;
    g->xscaleend = 1.2;
    g->yscalestart = -0.2;
    g->yscaleend = 1.2;
    updatescale(g);
    graph.show();
}

// Over or under describes the first column's taxon relative to the second's. Names are used here
// whatever the label box says.
void TuacontdetailForm::fillgrid() {
    QList<QStringList> rows;
    rows << QStringList{QString::number(contra.cliq1) + ": " + contra.levelabel1,
                        QString::number(contra.cliq2) + ": " + contra.levelabel2, "Over/under",
                        "Reproducibility"};
    for (const auto& a : contra.arcs)
        rows << QStringList{colnames.value(a[0] - 1), colnames.value(a[1] - 1),
                            a[2] < 0 ? "over" : "under", QString::number(std::abs(a[2]))};
    contGrid->fillRows(rows);
    contGrid->setFixedColumns(0);
}
