/*
 * Fits a Box-Cox exponent to the known values of the selected grid columns and writes the
 * transformed values back over them. execute pools the values, shifts them above zero where
 * needed, fits lambda and opens the window; typing another lambda recomputes the likelihood from
 * the same pool. The button goes through the columns again, since the pool does not keep cell
 * positions, and relies on the minval and lambdaval left by the earlier steps. An empty columns
 * pointer means that there is nothing to transform.
 */
#include "analyses/transforms/boxcoxUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/transforms/boxcoxCalc.h"
#include "analyses/transforms/valuetransformsCalc.h"
#include "core/numtext.h"
#include "kit/controls.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {
// General format with 6 significant digits and at least two exponent digits ("1E-05").
QString sixDigits(double x) {
    QString s = floatToStrG(x, 6);
    const int e = s.indexOf('E');
    if (e >= 0) {
        // Counts the exponent digits without a minus sign: "1E-5" has one, so a zero goes in
        // before it and gives "1E-05".
        const int digits = s.size() - e - 1 - (s[e + 1] == '-' ? 1 : 0);
        if (digits < 2) s.insert(s.size() - digits, '0');
    }
    return s;
}
}  // namespace

TboxcoxForm::TboxcoxForm(QWidget* owner) : TtoolForm(owner, "Box-Cox transformation") {
    setObjectName("boxcoxForm");
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Lambda:", this), 0, 0);
    lambdaEdit = new QLineEdit(this);
    lambdaEdit->setObjectName("lambdaEdit");
    grid->addWidget(lambdaEdit, 0, 1);
    loglikeLabel = kit::addValueRow(grid, "Log likelihood:", "loglikeLabel");
    v->addLayout(grid);
    const ToolButtons b = addButtonBar(
        this, v, "Transform", [this] { computeButtonClick(); }, ButtonsAt::Fill);
    computeButton = b.action;
    closeButton = b.close;
    // textEdited fires for typing but not for setText, so the rounded lambda that execute puts in
    // the field does not come back through lambdaEditChange and replace the full-precision value.
    connect(lambdaEdit, &QLineEdit::textEdited, this, [this] { lambdaEditChange(); });
}

void TboxcoxForm::showLoglik(double value) {
    loglikeLabel->setText(sixDigits(value));
}

void TboxcoxForm::execute() {
    columns.reset();
    if (!main().getcolumns(columns)) return;
    cols = columns->numcolumns;
    N = 0;
    // Start value of the minimum; this works only while missing is not below any known value.
    minval = missing;
    for (const TcolumnP& c : columns->columnlist)
        for (int i = 1; i <= c->nall; ++i) {
            const double x = c->vec[std::size_t(i)];
            if (isMissing(x)) continue;
            ++N;
            minval = std::min(minval, x);
        }
    // Fewer than two values, or values without spread, have no likelihood to maximise.
    if (N < 2) {
        // Without columns computeButtonClick returns at once, so a window still open from an
        // earlier run cannot transform a refused selection.
        columns.reset();
        refuse("More than one value must be given");
        return;
    }
    // With a minimum of -2 the message names 3, and the pooling below turns -2 into 1 and 0 into
    // 3.
    if (minval <= 0)
        MessageDlg(
            "Adding " + floatToStrG(1 - minval, 15) + " to avoid zero or negative input values",
            mtWarning, mbOK);
    vec = newVector(N);
    tvec = newVector(N);
    int k = 0;
    for (const TcolumnP& c : columns->columnlist)
        for (int i = 1; i <= c->nall; ++i) {
            const double x = c->vec[std::size_t(i)];
            if (!isMissing(x)) vec[std::size_t(++k)] = minval <= 0 ? x - minval + 1 : x;
        }
    // Shifting values near the largest Double by the minimum overflows.
    if (!std::all_of(vec.begin() + 1, vec.end(), [](double x) { return std::isfinite(x); })) {
        columns.reset();
        refuse(valuetransforms::tooLargeResult);
        return;
    }
    // Equal values have a variance of 0, whose logarithm is infinite. Starting at element 2 relies
    // on the check for N >= 2 above.
    if (std::all_of(vec.begin() + 2, vec.end(), [this](double x) { return x == vec[1]; })) {
        columns.reset();
        refuse("Zero standard deviation");
        return;
    }
    // Bounds of the block to record for the check in computeButtonClick: a column of 10 cells from
    // row 3 ends in row 12.
    int lastcol = columns->firstcol;
    int lastrow = columns->firstrow;
    for (const TcolumnP& c : columns->columnlist) {
        lastcol = std::max(lastcol, c->colnum);
        lastrow = std::max(lastrow, c->firstrow + c->nall - 1);
    }
    reading_.take(*main().MainGrid, columns->firstrow, lastrow, columns->firstcol, lastcol);
    const boxcox::LambdaFit fit = boxcox::optimizelambda(vec);
    if (fit.iterationLimit)
        MessageDlg("pause in routine BRENT - too many iterations", mtWarning, mbOK);
    showLoglik(fit.loglik);
    lambdaval = fit.lambda;
    lambdaEdit->setText(sixDigits(lambdaval));
    show();
    raise();
}

void TboxcoxForm::lambdaEditChange() {
    const QString s = lambdaEdit->text();
    // An empty field or a lone minus may be the start of an entry, so it counts as 0 without a
    // message.
    if (s.isEmpty() || s == "-") {
        lambdaval = 0;
        return;
    }
    double x = 0;
    if (!tryStrToFloat(s, x)) {
        refuse("Invalid numerical value");
        return;
    }
    if (x < -4 || x > 4) {
        refuse("Lambda must be between -4 and 4");
        return;
    }
    lambdaval = x;
    // Element 0 is unused, so a size above 2 means at least two pooled values, which the division
    // by N - 1 needs. func returns the negative log-likelihood, hence the sign.
    if (vec.size() > 2) showLoglik(-boxcox::func(vec, lambdaval, tvec));
}

void TboxcoxForm::computeButtonClick() {
    if (!columns) return;
    TmainForm& m = main();
    if (!reading_.checkOrRefuse(*m.MainGrid)) return;
    // Every value first: a result that does not fit a Double (a large value to a power up to 4)
    // refuses the whole transform, and no cell changes.
    std::vector<std::vector<double>> t;
    for (const TcolumnP& c : columns->columnlist) {
        // Runs parallel to the column's vec: index i is the same cell, and cells without a value
        // stay missing.
        t.emplace_back(std::size_t(c->nall) + 1, missing);
        for (int i = 1; i <= c->nall; ++i) {
            double v = c->vec[std::size_t(i)];
            if (isMissing(v)) continue;
            // Must be the shift used in execute, or the values would not match the pool that
            // lambda was fitted to.
            if (minval <= 0) v = v - minval + 1;
            t.back()[std::size_t(i)] = boxcox::transform(v, lambdaval);
            if (!std::isfinite(t.back()[std::size_t(i)])) {
                refuse(valuetransforms::tooLargeResult);
                return;
            }
        }
    }
    GridChange change(m);
    std::size_t k = 0;
    for (const TcolumnP& c : columns->columnlist) {
        // Missing cells are left as they are. Element 1 belongs to the column's first row, hence
        // the - 1.
        for (int i = 1; i <= c->nall; ++i)
            if (!isMissing(c->vec[std::size_t(i)]))
                m.MainGrid->setCells(c->colnum, c->firstrow + i - 1,
                                     gridNumberText(t[k][std::size_t(i)], 15));
        ++k;
    }
    change.commit(true);
    close();
}
