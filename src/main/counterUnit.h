// The counter window: a tally counter for counting specimens by category. One panel per
// selected column of one data row, each with "+" and "-" buttons and a key; closing the window
// writes the counts that changed back into the row.
#pragma once

#include <QFrame>
#include <functional>
#include <vector>

#include "main/gridchange.h"
#include "main/toolform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;

// One category's panel.
class Tcpanel : public QFrame {
    Q_OBJECT
public:
    explicit Tcpanel(QWidget* parent);
    // Shows the column name whole in the label: at 14 points where it fits, else in the largest
    // size down to 7 points that fits, else shortened in the middle with the whole name as its
    // tool tip.
    void setCaption(const QString& name);
    QString caption;  // the column name, whole
    QLabel* namelabel = nullptr;
    QProgressBar* progressbar = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* plusbutton = nullptr;
    QPushButton* minusbutton = nullptr;
    int count = 0;
    int index = 0;
    int startcount = 0;  // the count read from the cell
};

class TcounterForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TcounterForm(QWidget* owner);
    void execute() override;

    QCheckBox* beepCheck = nullptr;
    QCheckBox* beep10Check = nullptr;
    QLineEdit* totalEdit = nullptr;
    QPlainTextEdit* logMemo = nullptr;
    QScrollArea* scrollBox = nullptr;
    QWidget* panelArea = nullptr;
    QPushButton* closeButton = nullptr;

    std::vector<Tcpanel*> cpanels;  // [1..N]
    int totalcount = 0;
    int N = 0;
    int row = 0;
    int colstart = 0;

    void plusbuttonclick(Tcpanel* panel);
    void minusbuttonclick(Tcpanel* panel);
    void updateprogress();
    // Shows totalcount in Edit1: at 18 points where it fits the field, else in the largest size
    // down to 7 points that fits.
    void showTotal();
    // A typed character counts its panel: 1..9, 0 for panel 10, a..z for panels 11..36.
    void FormKeyDown(QChar keyChar);

    // Sounds a beep of a frequency (Hz) and a length (ms): playTone; tests replace it.
    static std::function<void(int hz, int ms)>& beepSound();
    // The pitch of panel index (from 0): 440 Hz, each further panel an equal-tempered semitone
    // higher, truncated to whole Hz.
    static int beepFrequency(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void FormClose() override;

private:
    GridReading reading_;
    bool built_ = false;
};
