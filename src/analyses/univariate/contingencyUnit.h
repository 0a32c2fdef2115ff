// The "Contingency table" window: chi-square test with asymptotic and Monte Carlo p, Fisher's
// exact test (ended after 60 seconds by a one-second timer), Cramer's V and the contingency
// coefficient of a table of counts, and the residual table; or, with "Sample vs. expected",
// the chi-square goodness of fit of observed against expected counts.
#pragma once

#include <atomic>

#include "core/arrays.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class THTMLText;
class TResultGrid;

class TcontingencyForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcontingencyForm(QWidget* owner);
    ~TcontingencyForm() override;

    void execute() override;
    void columnsplot();
    void filltable();
    void exactTimerTick();

    THTMLText* contingency_HTMLText = nullptr;
    QCheckBox* expectedCheck = nullptr;
    QLineEdit* permEdit = nullptr;
    QPushButton* computeButton = nullptr;
    QComboBox* residCombo = nullptr;
    TResultGrid* residualsGrid = nullptr;
    QTimer* exactTimer = nullptr;

    TmyarrayP arr;
    TarrayII arrI;
    // The same counts as doubles, for the statistics: counts past the int range stand in arrI
    // at the int limit (the exact test and the table drawer refuse them as too large).
    TarrayDD counts_;
    double chisqorg = 0;
    double fisherp = 0;
    bool exactUnavailable = false;  // Fisher's exact p not available (chi² still shown)
    int exact_seconds = 0;

private:
    bool nonInteger_ = false;             // some count of the selection is not a whole number
    std::atomic<bool> exactStop_{false};  // set by the timer after 60 seconds
};
