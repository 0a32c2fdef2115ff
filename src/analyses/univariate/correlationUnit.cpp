/*
 * Turns the state of the radio buttons into a filled grid of pairwise correlations. execute takes
 * the selection, checks its size, sets M and N and sizes the grid, then hands over to columnsplot,
 * which a radio switch also calls. columnsplot reads the statistic and the format from the buttons
 * on each run, so no copy of the choice can go stale, but it relies on arr, M, N and the grid size
 * agreeing.
 */
#include "analyses/univariate/correlationUnit.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/sizelimits.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

TcorrelationForm::TcorrelationForm(QWidget* owner) : TbaseForm(owner, "Correlation") {
    setObjectName("TcorrelationForm");
    corrGrid = addTablePage("Correlation", "corrGrid");
    corrGrid->setSelectionMode(TGridSelectionMode::None);
    corrGrid->setDefaultColumnWidth(80);
    pageTabs->setTabBarAutoHide(true);

    QVBoxLayout* side = sidePanel(190);
    // A switch recomputes once: only the button that became selected acts.
    const auto replot = [this] { columnsplot(); };
    const auto stats = kit::addRadioGroup(side, "Correlation statistic",
                                          {{"pearsonRadio", "Linear r (Pearson)"},
                                           {"spearmanDRadio", "Spearman's D"},
                                           {"spearmanRSRadio", "Spearman's rs"},
                                           {"kendallRadio", "Kendall's tau"},
                                           {"polyserialRadio", "Polyserial rho"},
                                           {"partialRadio", "Partial linear"}},
                                          0, QString(), replot)
                           .buttons;
    // The indexes follow the order of the list above, so an entry inserted there shifts the
    // members after it.
    pearsonRadio = stats[0];
    spearmanDRadio = stats[1];
    spearmanRSRadio = stats[2];
    kendallRadio = stats[3];
    polyserialRadio = stats[4];
    partialRadio = stats[5];
    const auto formats = kit::addRadioGroup(side, "Table format",
                                            {{"stat_and_pRadio", "Statistic \\ p(uncorr)"},
                                             {"statisticRadio", "Statistic"},
                                             {"pRadio", "p(uncorr)"},
                                             {"permutRadio", "Permutation p"}},
                                            0, QString(), replot)
                             .buttons;
    stat_and_pRadio = formats[0];
    statisticRadio = formats[1];
    pRadio = formats[2];
    permutRadio = formats[3];
    // TableFormat has no value for this button: were it checked, tableFormat() would fall through
    // to StatisticAndP.
    permutRadio->setEnabled(false);
}

TcorrelationForm::~TcorrelationForm() = default;

// Pearson is the fallback when none of the five tested buttons is checked, so a further button
// without its own test here would compute Pearson.
correlation::Statistic TcorrelationForm::statistic() const {
    if (spearmanDRadio->isChecked()) return correlation::Statistic::SpearmanD;
    if (spearmanRSRadio->isChecked()) return correlation::Statistic::SpearmanRs;
    if (kendallRadio->isChecked()) return correlation::Statistic::Kendall;
    if (polyserialRadio->isChecked()) return correlation::Statistic::Polyserial;
    if (partialRadio->isChecked()) return correlation::Statistic::Partial;
    return correlation::Statistic::Pearson;
}

correlation::TableFormat TcorrelationForm::tableFormat() const {
    if (statisticRadio->isChecked()) return correlation::TableFormat::Statistic;
    if (pRadio->isChecked()) return correlation::TableFormat::P;
    return correlation::TableFormat::StatisticAndP;
}

void TcorrelationForm::execute() {
    // Zeroed before the first return, so a refused selection leaves no earlier size behind.
    M = N = 0;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 3 || arr->numcolumns < 2)
        return refuse("At least 3 rows and 2 columns required");
    if (const QString why =
            sizelimits::checkRows(arr->numcolumns, sizelimits::tableRows, "columns");
        !why.isEmpty())
        return refuse(why);
    // Reached only once the size checks have passed; the returns above skip it, and columnsplot
    // does nothing when arr is empty.
    hold.keep();
    M = arr->numrows;
    N = arr->numcolumns;
    // One extra row and column hold the names: 5 data columns give a 6 x 6 grid. This must precede
    // columnsplot, which writes indexes 0 to N both ways.
    corrGrid->resetGrid(N + 1, N + 1);
    columnsplot();
    show();
}

void TcorrelationForm::columnsplot() {
    if (!arr) return;
    const correlation::CorrelationTable table = correlate(arr->arr, M, N, statistic());
    // The names are cut to the first N, the number of columns correlated.
    const std::vector<QStringList> cells =
        tableCells(arr->colnames.mid(0, N), table, tableFormat());
    // Every cell is written, so that a table stopped by an error shows nothing of an earlier
    // statistic.
    corrGrid->BeginUpdate();
    // setCells takes the column first, while cells is indexed by row first; mixing them up would
    // swap the statistic and p triangles.
    for (int row = 0; row <= N; ++row)
        for (int col = 0; col <= N; ++col)
            corrGrid->setCells(col, row, cells[std::size_t(row)][col]);
    corrGrid->EndUpdate();
    if (!table.error.isEmpty()) refuse(table.error);
    if (table.brentNotConverged)
        MessageDlg("Polyserial estimate: Brent's search stopped after 100 iterations", mtWarning,
                   mbOK);
}
