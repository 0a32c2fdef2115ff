// The Box plot window (Plot > Barchart/Boxplot): one item per selected column (or per group of a
// single column) along a category axis: a bar chart of means with whiskers, a box plot, a
// jitter plot of the values, or box plots with the jittered values over them.
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

// Plot types, in the order of the "Plot type" list.
enum class BoxplotType { Barchart = 0, Boxplot, Jitter, BoxJitter };
const QStringList& boxplotTypeNames();  // "Bar chart", "Box plot", "Jitter plot", "Box and jitter"

// What the window's controls choose.
struct BoxplotOptions {
    BoxplotType type = BoxplotType::Barchart;
    bool stderrWhiskers = true;  // "Standard error"
    bool stdevWhiskers = false;  // "Standard devi."
    bool conf95 = false;         // "95% interval" (else "One sigma")
    bool outliers = false;       // "Outliers"
    int method = 0;              // 0 "Rounding", 1 "Interpolation"
    int jitter = 0;              // percent of the category spacing
    bool flip = false;           // "Flip axes"
};

// Adds the items of the columns at positions 1..number of columns to a started context and
// scales it (value axis rounded, category axis 0 .. number of columns + 1). groupdata: the
// columns are the groups of one column (jitter points as black dots instead of the rows' own
// symbols and colours).
void buildBoxplot(grcontext* grc, const Tcolumns& columns, bool groupdata,
                  const BoxplotOptions& options);

class TboxplotForm : public TplotForm {
    Q_OBJECT
public:
    explicit TboxplotForm(QWidget* owner);
    ~TboxplotForm() override;

    TcolumnsP columns;       // the columns drawn: the selection, or one column per group
    bool groupdata = false;  // columns holds the groups of one column

    QLabel* plotTypeLabel = nullptr;  // "Plot type"
    QComboBox* typeComboBox = nullptr;
    QGroupBox* whiskerTypeGroup = nullptr;  // "Whisker type"
    QCheckBox* stderrCheck = nullptr;
    QCheckBox* stdevCheck = nullptr;
    QGroupBox* whiskerLengthGroup = nullptr;  // "Whisker length"
    QRadioButton* onesigmaRadio = nullptr;
    QRadioButton* conf95Radio = nullptr;
    QCheckBox* outlierCheck = nullptr;
    QGroupBox* quartileGroup = nullptr;  // "Quartile method"
    QRadioButton* roundingButton = nullptr;
    QRadioButton* interpolButton = nullptr;
    QLabel* jitterLabel = nullptr;
    QSlider* jitterTrack = nullptr;
    QCheckBox* flipCheck = nullptr;

    void execute() override;
    void columnsplot() override;
    BoxplotOptions options() const;
};
