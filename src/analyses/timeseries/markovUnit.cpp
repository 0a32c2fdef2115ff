/*
 * Counts the state transitions of the selected columns, tests them and shows one of four matrices
 * together with chi-square and p. A run goes from execute, which fills chain, through compute,
 * which derives test from chain, to fillgrid, which reads both. That order matters, because the
 * expected matrices in test belong to the chain and the embedCheck setting of the latest compute.
 * The controls re-enter this path part-way: matrixCombo at fillgrid, embedCheck at compute.
 */
#include "analyses/timeseries/markovUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/numtext.h"
#include "core/reportkit.h"
#include "kit/controls.h"
#include "platform/labels.h"
#include "platform/resultgrid.h"

namespace {

// The "Matrix" list: the matrix the grid shows, in the list's order.
enum class MarkovMatrix { Frequencies, Probabilities, ExpectedFrequencies, ExpectedProbabilities };
// A further matrix needs an enumerator, a name at the same position, a higher count here and a
// case in fillgrid.
constexpr int markovMatrixCount = 4;
constexpr const char* markovMatrixNames[markovMatrixCount] = {
    "Transition frequencies", "Transition probabilities", "Expected frequencies",
    "Expected probabilities"};

// A bold caption with the label named name that shows its value beside it, in the panel's column.
QLabel* addValueBeside(QBoxLayout* panel, const QString& caption, const QString& name) {
    QLabel* captionLabel = boldLabel(caption);
    auto* value = new QLabel;
    value->setObjectName(name);
    TbaseForm::placeInPanel(panel, captionLabel);
    TbaseForm::placeInPanel(panel, value);
    kit::besideCaption(panel, captionLabel, value);
    return value;
}

}  // namespace

TmarkovForm::TmarkovForm(QWidget* owner) : TbaseForm(owner, "Markov chain") {
    setObjectName("TmarkovForm");
    chainGrid = addTablePage("Markov chain", "TMSFMXGrid1");
    pageTabs->setTabBarAutoHide(true);
    QVBoxLayout* side = sidePanel();
    addLabel(side, "Matrix", true);
    matrixCombo = addOptionList(side, "matrixCombo", markovMatrixNames, MarkovMatrix::Frequencies,
                                [this] { fillgrid(); });
    // The setting changes the expected matrices as well as chi2 and p, so compute must come before
    // fillgrid, or the grid would keep the old expected values.
    embedCheck = addCheck(side, "embedCheck", "Embedded (no repeats)", false, [this] {
        compute();
        fillgrid();
    });
    chi2Label = addValueBeside(side, "chi2:", "chi2Label");
    pLabel = addValueBeside(side, "p:", "pLabel");
}

TmarkovForm::~TmarkovForm() = default;

void TmarkovForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    chain = markov::count(*columns);
    // Tested before chain.error, so a chain with no states gets this message whatever the error
    // text says.
    if (chain.nsyms == 0) return refuse("No data columns selected");
    if (!chain.error.isEmpty()) {
        refuse(chain.error);
        // A state without a successor ends the run: the window, shown by an earlier one or not,
        // closes and is freed.
        if (chain.stateWithoutSuccessor) close();
        return;
    }
    hold.keep();
    compute();
    fillgrid();
    show();
}

void TmarkovForm::compute() {
    // embedCheck can be toggled before a run has supplied data; there is then nothing to test.
    if (!columns || chain.nsyms == 0) return;
    test = markov::compute(chain, embedCheck->isChecked());
    chi2Label->setText(report::num(test.chi2, 4));
    pLabel->setText(report::num(test.p, 4));
}

void TmarkovForm::fillgrid() {
    const int n = chain.nsyms;
    if (!columns || n == 0) return;
    QList<QStringList> rows;
    // The empty corner cell sits above the row captions, so 3 states give a grid of 4 rows by 4
    // cells.
    QStringList head{QString()};
    for (int j = 1; j <= n; ++j) head << floatToStrG(chain.states[std::size_t(j)], 15);
    rows << head;
    const auto which = comboValue<MarkovMatrix>(matrixCombo);
    for (int i = 1; i <= n; ++i) {
        QStringList row{floatToStrG(chain.states[std::size_t(i)], 15)};
        for (int j = 1; j <= n; ++j) {
            const std::size_t a = std::size_t(i), b = std::size_t(j);
            switch (which) {
                case MarkovMatrix::Probabilities:
                    row << report::num(chain.obsprob[a][b], 4);
                    break;
                case MarkovMatrix::ExpectedFrequencies:
                    row << report::num(test.expfreq[a][b], 4);
                    break;
                case MarkovMatrix::ExpectedProbabilities:
                    row << report::num(test.expprob[a][b], 4);
                    break;
                case MarkovMatrix::Frequencies:
                    row << floatToStrG(chain.obsfreq[a][b], 15);
                    break;
            }
        }
        rows << row;
    }
    chainGrid->fillRows(rows);
}
