// The principal components window: the analysis of the selected data matrix (covariance or
// correlation, within or between groups, missing cells filled in by column means or
// iteratively, bootstrap intervals on request) with its eigenvalue summary, a scatter plot of
// the scores (biplot, hulls, ellipses, spanning tree, labels), the score table, a loadings plot
// and table, and a scree plot with the broken-stick model. Four pages can be detached.
#pragma once

#include "analyses/multivariate/pcaCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "kit/pcapages.h"
#include "platform/baseform.h"
#include "platform/matrixgrid.h"  // the score grids convert to TResultGrid*

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TPaintBox;
class TResultGrid;
namespace pca {
struct TableText;
}

// The scatter plot's controls (pc1Combo .. scaleCheck) come from pcapages::ScatterControls.
class TpcaForm : public TbaseForm, public pcapages::ScatterControls {
    Q_OBJECT
public:
    explicit TpcaForm(QWidget* owner);
    ~TpcaForm() override;

    void execute() override;
    // The analysis of orgarr with the options now shown: the Summary grid, the axis lists, the
    // bootstrap when asked for, the three graphs and the Scores grid. Sets the Failed status when
    // it stops.
    void recompute();

    // The options the controls show (the bootstrap count is read by recompute).
    pca::Options options() const;

    // The scatter plot, the loadings plot (and with loadtable the Loadings grid), the scree plot.
    void plotScatter();
    void plotLoadings(bool loadtable);
    void plotScree();
    void fillscoretable(const Progress& progress = {});
    void filloadtable();

    // ---- Data ----
    TmyarrayP orgarr;  // the selection, held until the window goes
    int M = 0, N = 0;
    int nmiss = 0;
    int bootn = 0;
    // The last successful analysis (while orgarr is held) and its bootstrap (boot.error set
    // when none finished for it).
    pca::Analysis result;
    pca::BootstrapResult boot;

    // ---- Controls ----
    TResultGrid* summaryGrid = nullptr;
    QComboBox* matrixCombo = nullptr;
    QComboBox* groupsCombo = nullptr;
    QComboBox* missingCombo = nullptr;
    QLineEdit* bootEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
    QPushButton* detachsummaryButton = nullptr;

    TPaintBox* scatterBox = nullptr;
    QPushButton* graphsetButton = nullptr;
    QPushButton* detachscatterButton = nullptr;

    TMatrixGrid* scoresGrid = nullptr;

    TPaintBox* loadingsBox = nullptr;
    QRadioButton* coeffRadio = nullptr;
    QRadioButton* corrRadio = nullptr;
    QComboBox* compoCombo = nullptr;
    QPushButton* graphsetButton2 = nullptr;
    QPushButton* detachloadingsButton = nullptr;

    TMatrixGrid* loadingsGrid = nullptr;

    TPaintBox* screeBox = nullptr;
    QCheckBox* brstickCheck = nullptr;
    QPushButton* graphsetButton3 = nullptr;
    QPushButton* detachscreeButton = nullptr;

    // ---- Graphs ----
    GraphSlot scatterGraph;   // PaintBox1
    GraphSlot loadingsGraph;  // PaintBox2
    GraphSlot screeGraph;     // PaintBox3

    // The pages in their order.
    QWidget* summaryPage = nullptr;
    QWidget* scatterPage = nullptr;
    QWidget* scoresPage = nullptr;
    QWidget* loadingsPlotPage = nullptr;
    QWidget* loadingsPage = nullptr;
    QWidget* screePage = nullptr;

private:
    // The analysis of data with the options shown and the count read, and its bootstrap, in
    // the busy state: the Summary grid and the axis lists filled, result and boot replaced.
    // False, with the Failed status, after the message that stopped it (result and boot unchanged).
    bool compute(const Tmyarray& data, const Progress& progress);
    // Reads "Bootstrap N:" into bootn; false, with the Failed status, after the conversion's
    // message.
    bool readbootn();
    void buildSummaryPage();
    void buildScatterPage();
    void buildLoadingsPlotPage();
    void buildScreePage();
    void fillaxislists();
    void fillgrid(TResultGrid* grid, const pca::TableText& table, const Progress& progress = {});
    // Draws the graphs and fills the tables from result.
    void showresults(const Progress& progress = {});
};
