// The two-sample window: equal means (t tests, bootstrap, permutation), equal variances (F test,
// permutation), Mann-Whitney, Mood's median test, Kolmogorov-Smirnov and the test of equal
// coefficients of variation, one report page each, on two columns or on one column split by
// a group column of two labels.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class QLineEdit;
class QPushButton;
class THTMLText;

class TtwosampleForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwosampleForm(QWidget* owner);
    ~TtwosampleForm() override;

    void execute() override;

    // ---- The samples ----
    TcolumnsP columns;        // the two samples, kept until the next execute
    Tcolumn* col1 = nullptr;  // first and second column of columns
    Tcolumn* col2 = nullptr;
    int N1 = 0, N2 = 0;  // known values of each sample
    TarrayD vec1, vec2;  // [1..N1], [1..N2]: the known values in grid order

    // ---- Pages ----
    THTMLText* t_HTMLText = nullptr;
    THTMLText* F_HTMLText = nullptr;
    THTMLText* mann_HTMLText = nullptr;
    THTMLText* mood_HTMLText = nullptr;
    THTMLText* ks_HTMLText = nullptr;
    THTMLText* cvar_HTMLText = nullptr;
    QLineEdit* bootEdit = nullptr;
    QLineEdit* permEdit = nullptr;
    QLineEdit* F_permEdit = nullptr;
    QLineEdit* mann_permEdit = nullptr;
    QLineEdit* ks_permEdit = nullptr;
    QLineEdit* CV_bootEdit = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* F_computeButton = nullptr;
    QPushButton* mann_computeButton = nullptr;
    QPushButton* ks_computeButton = nullptr;
    QPushButton* cvar_computeButton = nullptr;

private:
    // The pages, in the order the window computes them.
    enum class Page { t, F, mann, mood, ks, cv };
    // Runs pages in the busy state, each with the counts now in its boxes (a page whose count
    // cannot be read shows the reader's message); nothing without samples (after an execute
    // that failed).
    void compute(std::initializer_list<Page> pages);
    QString name1() const;
    QString name2() const;
};
