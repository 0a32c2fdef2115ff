// The "Mixture analysis" window: one column split into normal, exponential or Poisson components
// by EM from five random starts, with the log likelihood, the corrected Akaike criterion, the
// components, the assignment of each value and the component curves over a histogram.
#pragma once

#include "analyses/fitting/mixtureCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TResultGrid;

class TmixtureForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmixtureForm(QWidget* owner);
    ~TmixtureForm() override;

    void execute() override;
    // Fits the family and number of groups chosen from five new starts; labels and tables.
    void compute();
    void columnsplot();

    TcolumnsP columns;
    int sample_size = 0;
    TarrayD vecorg;     // the known values in column order
    QStringList names;  // their row names
    mixture::Fit fitted;
    int numbins = 1;
    double startbin = missing, endbin = missing;

    QComboBox* modelCombo = nullptr;
    QSpinBox* groupSpin = nullptr;
    QLabel* lhoodLabel = nullptr;
    QLabel* akaLabel = nullptr;
    QSpinBox* binsSpin = nullptr;
    QLineEdit* startEdit = nullptr;
    QLineEdit* endEdit = nullptr;
    QCheckBox* kdeCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    TResultGrid* assignmentsGrid = nullptr;
    GraphSlot graph;

private:
    bool updating_ = false;  // the histogram settings are being written back
    void editChanged(QLineEdit* edit, double& target);
};
