/*
 * Runs the species packing window from selection to graph and table. A new selection is checked
 * and fitted once, and the stored result then feeds both the plot and the numbers. Changing the
 * taxon list or the flip box only redraws from that result, without a new fit. Drawing and table
 * filling both return at once unless the status says a fit has been computed.
 */
#include "analyses/fitting/speciespackUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "analyses/fitting/speciespackReport.h"
#include "core/colors.h"
#include "platform/resultgrid.h"

// The list and the flip box redraw through columnsplot. The grid begins with one column of four
// rows, the height filltable keeps: a header and three parameters.
TspeciespackForm::TspeciespackForm(QWidget* owner)
    : TbaseForm(owner, "Species packing (Gaussian)", QSize(600, 440)) {
    setObjectName("TspeciespackForm");
    graph.attach(*this,
                 addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 346)));
    graph.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* options = graph.page.optionsLayout;
    // "Show taxa" and the list above the flip box; "Graph settings" after them.
    addLabel(options, "Show taxa", true);
    taxaCombo = addCombo(options, "taxaCombo", {}, 0, [this] { columnsplot(); });
    flipCheck = addCheck(options, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    keepGraphButtonsLast(graph.page);

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->parentWidget()->setObjectName("TabItemStats");
    numbersGrid->setDefaultColumnWidth(100);
    numbersGrid->resetGrid(1, 4);
}

TspeciespackForm::~TspeciespackForm() = default;

void TspeciespackForm::execute() {
    setStatus(Status::Nothing);
    // Every refusal below returns before hold.keep(), so that call is reached only when the
    // selection has the needed columns and at least one fitted taxon.
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numcolumns < 2) return refuse("At least two columns required");
    M = arr->numrows;
    // The first column is the gradient, so two selected columns give one taxon.
    N = arr->numcolumns - 1;
    if (const QString why = compute(); !why.isEmpty()) return refuse(why);
    hold.keep();
    {
        // Refilling the list changes its current index, which would otherwise call columnsplot
        // before newSelection is set. With "All" at index 0, index s stands for taxon s.
        const QSignalBlocker block(taxaCombo);
        taxaCombo->clear();
        taxaCombo->addItem("All");
        taxaCombo->addItems(arr->colnames.mid(1, N));
        taxaCombo->setCurrentIndex(0);
    }
    // Must be set before columnsplot, which uses the flag to replace the axis titles and then
    // clears it.
    newSelection = true;
    columnsplot();
    filltable();
    show();
}

// The status set here is what opens filltable and columnsplot, so this must run before either of
// them.
QString TspeciespackForm::compute() {
    result = speciespack::compute(arr->arr, M, N);
    // A graph without a curve and a table of blanks would say nothing of why.
    QString why = speciespack::checkFitted(result);
    setStatus(why.isEmpty() ? Status::Computed : Status::Nothing);
    return why;
}

void TspeciespackForm::filltable() {
    if (!computed()) return;
    // Dropping the gradient's name puts taxon j at position j - 1, where tableCells looks for it.
    const std::vector<QStringList> cells = speciespack::tableCells(result, arr->colnames.mid(1));
    numbersGrid->BeginUpdate();
    numbersGrid->resetGrid(int(cells.size()), 4);
    // The cells are stored by column: c = 0 holds the row titles, c = j taxon j, and r = 0 the
    // header.
    for (int c = 0; c < int(cells.size()); ++c)
        for (int r = 0; r < 4; ++r) numbersGrid->setCells(c, r, cells[std::size_t(c)][r]);
    numbersGrid->EndUpdate();
}

// Rebuilds the whole drawing from the stored result, so it can be called for any change of the
// controls. Entry 0 of the list draws all curves with a legend; another entry draws one curve with
// its data points.
void TspeciespackForm::columnsplot() {
    if (!computed() || !arr) return;
    const bool flip = flipCheck->isChecked();
    // The axis titles are set for each new selection; between, those edited in the graph's
    // settings stay.
    if (graph.start()) graph.grc->axes = true;
    if (newSelection) {
        graph.grc->xlabeltext = arr->colnames.value(0);
        graph.grc->ylabeltext = "Abundance";
        newSelection = false;
    }
    grcontext* g = graph.grc.get();
    g->flipaxes = flip;
    TAlphaColor palette[16];
    initcolors(palette);
    updatescale(g);
    // A list without a current entry reports -1, which is treated as "All".
    const int shown = std::max(0, taxaCombo->currentIndex());
    TarrayD x, y;
    if (shown == 0) {
        g->legend = true;
        g->title.clear();
        g->legendstringlist.clear();
        // The colours are indexed from 1 with slot 0 unused, while the names are appended from
        // position 0.
        g->legendcolors.assign(std::size_t(N) + 1, 0);
        for (int s = 1; s <= N; ++s) {
            // The colours repeat after 16 taxa: taxon 17 gets palette[0] again. A taxon without a
            // curve still takes its legend entry and colour, so the numbering of the others does
            // not shift.
            const TAlphaColor color = palette[(s - 1) % 16];
            g->legendstringlist << arr->colnames.value(s);
            g->legendcolors[std::size_t(s)] = color;
            if (speciespack::curve(result, s, x, y))
                addpolyline(g, x, y, 1, color, TStrokeDash::Solid, flip);
        }
    } else {
        const int s = std::min(shown, N);
        g->legend = false;
        g->title = arr->colnames.value(s);
        if (speciespack::curve(result, s, x, y))
            addpolyline(g, x, y, 1, claRed, TStrokeDash::Solid, flip);
        // Missing abundances stay in their rows, so the index i matches the gradient, the row
        // symbols and the row colours. Taxon s sits in column s + 1.
        TarrayD abundance(std::size_t(M) + 1, missing);
        for (int i = 1; i <= M; ++i) abundance[std::size_t(i)] = arr->arr[std::size_t(i)][s + 1];
        plotxysymbols(g, result.tvec, abundance, 1, arr->rowsymbols, arr->rowcolors, flip);
    }
    autoscale(g, flip, !flip);
    graph.show();
}
