// The "Linear fit" window: straight lines fitted to one column (against the positions of its
// values) or to pairs of columns by ordinary least squares, RMA, MA or least trimmed squares,
// optionally through the origin or on log-log scales. Five pages: the points with the fitted
// lines (and the least-squares confidence band), the statistics of one pair, the table of
// fitted values and residuals with the residual diagnostics, a scatter plot or histogram of the
// residuals, and the comparison of the pairs' slopes.
#pragma once

#include <vector>

#include "analyses/fitting/linmodCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TPaintBox;
class TResultGrid;

class TlinmodForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TlinmodForm(QWidget* owner);
    ~TlinmodForm() override;

    void execute() override;
    // Runs every regression on the held selection with the options shown and refills all pages.
    void compute();
    // The options the controls show.
    linmod::Options options() const;

    void fillstats();
    void fillresidualstats();
    void columnsplot();
    void plotResiduals();

    // ---- Data ----
    TcolumnsP columns;  // the selection, held until the next execute
    int numreg = 0;
    bool singleColumn = false;         // one column against its positions
    std::vector<linmod::Pairs> pairs;  // [0..numreg - 1]: regression k is pairs[k - 1]
    linmod::Options used;              // the options of the last computation
    linmod::Analysis analysis;         // the last computation
    int numbins = 0;                   // residual histogram
    double startbin = 0, endbin = 0;

    // ---- Plot page ----
    TPaintBox* plotBox = nullptr;
    QGroupBox* methodBox = nullptr;
    QRadioButton* OLSButton = nullptr;
    QRadioButton* RMAButton = nullptr;
    QRadioButton* MAButton = nullptr;
    QRadioButton* RobustButton = nullptr;
    QCheckBox* zeroCheck = nullptr;
    QCheckBox* loglogCheck = nullptr;
    QCheckBox* confidenceCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QLabel* slopeCaption = nullptr;
    QLabel* slopeLabel = nullptr;
    QLabel* interceptCaption = nullptr;
    QLabel* intLabel = nullptr;
    QPushButton* graphsetButton = nullptr;
    QPushButton* detachplotButton = nullptr;

    // ---- Statistics page ----
    THTMLText* stat_HTMLText = nullptr;
    QLabel* statsPairLabel = nullptr;
    QComboBox* pairCombo = nullptr;
    QPushButton* detachstatsButton = nullptr;

    // ---- Residuals page ----
    TResultGrid* residualsGrid = nullptr;
    THTMLText* res_HTMLText = nullptr;
    QLabel* residPairLabel = nullptr;
    QComboBox* pairCombo2 = nullptr;
    QPushButton* detachresidButton = nullptr;

    // ---- Plot residuals page ----
    TPaintBox* residualsBox = nullptr;
    QLabel* plotResidPairLabel = nullptr;
    QComboBox* pairCombo3 = nullptr;
    QGroupBox* plotTypeBox = nullptr;
    QRadioButton* res_scatRadio = nullptr;
    QRadioButton* res_histRadio = nullptr;
    QCheckBox* normalCheck = nullptr;
    QCheckBox* kernelCheck = nullptr;
    QCheckBox* labelsCheck2 = nullptr;
    QPushButton* graphsetButton2 = nullptr;
    QPushButton* detachButton = nullptr;

    // ---- Compare regressions page ----
    THTMLText* compare_HTMLText = nullptr;
    QPushButton* comparedetachButton = nullptr;

    // ---- Graphs ----
    GraphSlot plotGraph;   // plotBox
    GraphSlot residGraph;  // residualsBox

    // The pages in their order.
    QWidget* plotPage = nullptr;
    QWidget* statsPage = nullptr;
    QWidget* residPage = nullptr;
    QWidget* plotresidPage = nullptr;
    QWidget* comparePage = nullptr;

private:
    void buildPlotPage();
    void buildStatsPage();
    void buildResidualsPage();
    void buildPlotResidualsPage();
    void buildComparePage();
    void fillgrid();
    // The x and y columns of regression k (the one column twice for a single column).
    const Tcolumn& xcolumn(int k) const;
    const Tcolumn& ycolumn(int k) const;
    // The symbols, colours and names of the rows of column c's range, entry i for value i.
    void rowattributes(const Tcolumn& c, QStringList& symbols, TarrayCol& colors,
                       QStringList& names) const;
};
