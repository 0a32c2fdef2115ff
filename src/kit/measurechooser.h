// The window that asks which measure to take for each column type of the mixed-data measure.
// An analysis window that offers the mixed measure calls chooseMixedMeasures before it computes
// and passes the choice to the computation (MeasureOptions::mixed, distmixed in
// core/mixeddist.h).
#pragma once

#include <QDialog>
#include <QStringList>

#include "core/distances.h"

class QComboBox;
class QLabel;
class QPushButton;

class TmixeddistForm : public QDialog {
    Q_OBJECT
public:
    explicit TmixeddistForm(QWidget* owner = nullptr);

    QLabel* continuousLabel = nullptr;
    QComboBox* contCombo = nullptr;
    QLabel* ordinalLabel = nullptr;
    QComboBox* ordinalCombo = nullptr;
    QLabel* nominalLabel = nullptr;
    QComboBox* nominalCombo = nullptr;
    QLabel* binaryLabel = nullptr;
    QComboBox* binaryCombo = nullptr;
    QPushButton* closeButton = nullptr;

    // Numbers of data columns of each type.
    int numcont = 0;
    int numord = 0;
    int numnom = 0;
    int numbin = 0;

    // Counts the column types and disables the lists of the absent ones.
    void counttypes(const QStringList& datatypes);
    // The positions chosen in the four lists.
    MixedMeasures measures() const;

    void closeButtonClick();
};

// Asks the user with a modal TmixeddistForm owned by owner (its lists of absent column types
// disabled) and returns the four positions as they stand when the window closes, however it is
// closed.
MixedMeasures chooseMixedMeasures(const QStringList& datatypes, QWidget* owner);

// The measure options of a computation with the measure index on columns of these types: for
// the mixed measure the user chooses the measure of each column type first.
MeasureOptions measureOptionsFor(SimilarityIndex index, const QStringList& datatypes,
                                 QWidget* owner);
