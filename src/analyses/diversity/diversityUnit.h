// The "Alpha diversity indices" window: thirteen diversity indices of every selected column (a
// sample of taxon counts, taxa in rows), each with a bootstrap interval, in the grid of the page
// "Numbers", and one chosen index plotted against the samples with its intervals on the page
// "Plot".
#pragma once

#include <vector>

#include "analyses/diversity/divbootCalc.h"
#include "analyses/diversity/diversityCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TPaintBox;
class TResultGrid;

class TdiversityForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdiversityForm(QWidget* owner);
    ~TdiversityForm() override;

    // Takes the selection as columns, warns of fractional counts, shows the window and computes.
    // Returns at once while a bootstrap runs.
    void execute() override;
    // The indices and bootstrap bounds of every sample of the held selection with the count and
    // type the controls now show; then the grid and the graph. Fails (the status) and stops on a
    // sample without positive counts; the grid and graph keep the last complete computation then.
    void compute();
    // The grid and the graph from the last complete computation.
    void fillgrid();
    void columnsplot();

    // ---- Data ----
    TcolumnsP columns;  // the selection, held until the window goes
    int ncols = 0;
    // The last complete computation: per sample (in column order) its name, indices and bounds.
    QStringList names;
    std::vector<diversity::SampleIndices> samples;
    std::vector<diversity::Bounds> bounds;

    // ---- Controls ----
    QWidget* TabItemSummary = nullptr;
    QWidget* TabItemScatter = nullptr;
    TResultGrid* divGrid = nullptr;
    QWidget* bootPanel = nullptr;
    QLineEdit* bootEdit = nullptr;
    QComboBox* bootCombo = nullptr;
    QPushButton* computeButton = nullptr;
    TPaintBox* plotBox = nullptr;
    QComboBox* indexCombo = nullptr;
    QCheckBox* errorCheck = nullptr;
    QCheckBox* fenceCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    QPushButton* graphsetButton = nullptr;
    QPushButton* detachplotButton = nullptr;
    GraphSlot plot;

private:
    diversity::BootWork work_;
};
