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

    QLineEdit* wellThresholdEdit = nullptr;
    QLineEdit* toleranceEdit = nullptr;
    QLineEdit* pairThresholdEdit = nullptr;
    QLineEdit* scalingThresholdEdit = nullptr;
    QPushButton* goButton = nullptr;
    QLabel* rankingIterationsLabel = nullptr;
    QLabel* scalingIterationsLabel = nullptr;
    QLabel* cyclesLabel = nullptr;
    TResultGrid* rankingGrid = nullptr;
    TResultGrid* scalingGrid = nullptr;
    QCheckBox* labelCheck = nullptr;
    QSpinBox* wellSpin = nullptr;
    QLabel* wellLabel = nullptr;

    GraphSlot distributionGraph;  // "Event distrib."
    GraphSlot scattergramGraph;   // "Scattergrams"
    GraphSlot dendrogramGraph;    // "Dendrogram"
};
