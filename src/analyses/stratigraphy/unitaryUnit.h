// The Unitary Associations window: a biostratigraphic zonation of several sections from the
// presence of taxa in their samples, with the section correlation, the taxon and clique tables,
// the UA range chart and four graphs. Computes when "Compute" is pressed.
#pragma once

#include <array>
#include <memory>

#include "analyses/stratigraphy/unitaryCalc.h"
#include "analyses/stratigraphy/unitaryReport.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TResultGrid;

class TunitaryForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TunitaryForm(QWidget* owner);
    ~TunitaryForm() override;

    // Takes the selection (taxa in columns, sections in group column 1) and shows the window.
    void execute() override;
    // The run with the options shown ("Compute").
    void compute();

    // Side grids: load from a file's bytes (from grid row 1) and the text to save.
    void loadHardSuperpositions(const QByteArray& bytes);
    void loadMarkers(const QByteArray& bytes);
    QByteArray hardSuperpositionsText() const;
    QByteArray markersText() const;

    // The UA chart as SVG, with the options shown.
    QString uaSvgText() const;

    // The name of a taxon code in the main window's dictionary, or the code when it has none.
    QString finddict(const QString& code) const;
    bool hasDictionary() const;

    // Opens the details of row k (from 1) of the Contradictions table.
    void showContradiction(int k);

    TmyarrayP arr;
    int numspecies = 0;
    std::unique_ptr<unitary::Input> runInput;   // the input of the last completed run
    unitary::State st;                          // its results
    std::vector<unitary::Contra> sortedContra;  // the Contradictions table's rows
    unitary::UATable uaTableData;
    std::vector<int> uaOrder;  // taxa of the UA table's columns
    std::vector<QStringList> hardRows, markerRows;
    // The graph of cliques: the number of cliques of the last run that made them, a run that
    // stopped after them included, and their superpositions (state.BGF); 0 and empty after a run
    // that stopped before them.
    int cliqueCount = 0;
    TarrayII cliqueRelations;

    QListWidget* sectionListBox = nullptr;
    QCheckBox* endemicCheck = nullptr;
    QCheckBox* skipmaxCheck = nullptr;
    QLineEdit* mergeEdit = nullptr;
    QLabel *reshorLabel = nullptr, *maxcliqLabel = nullptr, *uaLabel = nullptr,
           *contraLabel = nullptr, *cyclesLabel = nullptr, *virtuaLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* goButton = nullptr;

    TResultGrid *secsimGrid = nullptr, *hardsuperposGrid = nullptr, *markerGrid = nullptr,
                *cooccurGrid = nullptr, *virtualedgesGrid = nullptr, *taxfreqGrid = nullptr,
                *distributionGrid = nullptr, *diachronGrid = nullptr, *maxcliqGrid = nullptr,
                *contrasGrid = nullptr, *statsGrid = nullptr, *longestGrid = nullptr,
                *cherryGrid = nullptr, *unmergedGrid = nullptr, *uaGrid = nullptr,
                *corrGrid = nullptr, *reproGrid = nullptr, *realarcsGrid = nullptr;
    QSpinBox* taxdistribSpin = nullptr;
    QLabel* taxonNameLabel = nullptr;
    QCheckBox *observedCheck = nullptr, *dictCheck = nullptr, *sortCheck = nullptr,
              *transposeCheck = nullptr, *maxcliq_dictCheck = nullptr;
    QCheckBox *hardCheck = nullptr, *noncontraCheck = nullptr, *contraCheck = nullptr,
              *cycleCheck = nullptr, *reprosuperCheck = nullptr, *repromergeCheck = nullptr,
              *biostratlabelCheck = nullptr, *biostratedgeCheck = nullptr,
              *biostratarcCheck = nullptr, *biostratcycleCheck = nullptr,
              *biostrats3Check = nullptr;
    QComboBox *maxcliqCombo = nullptr, *biostratCombo = nullptr;

    GraphSlot cliqGraph, reproGraph, bioGraph, cumulGraph;

    void graphcliqplot();
    void graphreproplot();
    void graphbioplot();
    void cumulplot();
    void drawUAtable();
    void filldistributiongrid();

private:
    void clearLabels();
    // The labels of the six counts of the Run page, in the order of unitary::RunCounts.
    std::array<QLabel*, 6> runLabels() const;
    // The six counts of the Run page; a count not set empties its label.
    void setCounts(const unitary::RunCounts& counts);
    void fillSideGrid(TResultGrid* grid, const QStringList& head,
                      const std::vector<QStringList>& rows);
    void fillTables();
};
