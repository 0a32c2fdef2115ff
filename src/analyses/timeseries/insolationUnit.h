// The "Insolation" window: daily, monthly or annual mean insolation at the top of the
// atmosphere for a series of times before the present, from the orbital elements of a
// user-supplied orbital-solution file.
#pragma once

#include "analyses/timeseries/insolationCalc.h"
#include "platform/baseform.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TResultGrid;

class TinsolationForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TinsolationForm(QWidget* owner);
    ~TinsolationForm() override;

    void execute() override;
    void computeButtonClick();
    void insola();

    QString insolationfilename;  // chosen at creation; empty when none was chosen
    insolation::OrbitalRecords records;

    QWidget* controlPage = nullptr;
    QRadioButton* dailyTrueRadio = nullptr;
    QRadioButton* dailyMeanRadio = nullptr;
    QRadioButton* monthRadio = nullptr;
    QRadioButton* annualRadio = nullptr;
    QLineEdit* startEdit = nullptr;
    QLineEdit* endEdit = nullptr;
    QLineEdit* stepEdit = nullptr;
    QLineEdit* latEdit = nullptr;
    QLineEdit* longEdit = nullptr;
    QLineEdit* meanlongEdit = nullptr;
    QLabel* longLabel = nullptr;
    QLabel* meanlongLabel = nullptr;
    QListWidget* longitudeList = nullptr;
    QGroupBox* monthsBox = nullptr;
    std::vector<QRadioButton*>
        monthRadios;  // months 1 .. 12 (objectNames "RadioButton5" .. "RadioButton16")
    QPushButton* computeButton = nullptr;
    QLabel* statusLabel = nullptr;
    TResultGrid* outputGrid = nullptr;

private:
    void outputChanged();
    bool readNumber(QLineEdit* edit, double& value, const QString& message);
};
