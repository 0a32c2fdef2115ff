// The ranking-scaling window: events observed in several wells ranked into one optimum
// sequence and scaled into distances between neighbouring events. Computes on "Compute".
#pragma once

#include "analyses/stratigraphy/rankingCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TResultGrid;

class TrankingForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TrankingForm(QWidget* owner);
    ~TrankingForm() override;

    // Takes the selection and shows the window; nothing is computed yet.
    void execute() override;
    void goButtonClick();

    void fillranking();
    void fillscaling();
    void plotevdistrib();
    void plotscatter();
    void plotdendro();

    TmyarrayP arr;
    int M = 0, N = 0;
    ranking::Options options;
    ranking::Ranking result;
    ranking::Scaling scaling;

    QLineEdit* TMSFMXEdit1 = nullptr;  // well threshold
    QLineEdit* TMSFMXEdit2 = nullptr;  // tolerance
    QLineEdit* TMSFMXEdit3 = nullptr;  // pair threshold
    QLineEdit* TMSFMXEdit4 = nullptr;  // scaling threshold
    QPushButton* goButton = nullptr;
    QLabel* Label8 = nullptr;   // ranking iterations
    QLabel* Label6 = nullptr;   // scaling iterations
    QLabel* Label10 = nullptr;  // cycles
    TResultGrid* rankingGrid = nullptr;
    TResultGrid* scalingGrid = nullptr;
    QCheckBox* labelCheck = nullptr;
    QSpinBox* wellSpin = nullptr;
    QLabel* wellLabel = nullptr;

    GraphSlot graph1;  // Event distrib.
    GraphSlot graph2;  // Scattergrams
    GraphSlot graph3;  // Dendrogram
};
