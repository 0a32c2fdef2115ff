// The window that asks which measure to take for each column type of the mixed-data measure.
// It lives for one computation only: distmixed (core/mixeddist.h) asks through its chooser hook,
// which installMixedMeasureChooser points at this window.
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

    QLabel* Label1 = nullptr;
    QComboBox* contCombo = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ordinalCombo = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* nominalCombo = nullptr;
    QLabel* Label4 = nullptr;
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

// Makes distmixed ask the user with a modal TmixeddistForm; the program calls it at start-up.
void installMixedMeasureChooser();
