/*
 * Computes a typed expression for the selected grid cells and replaces their values with the
 * results. The constructor builds an edit line and pick lists whose clicks insert text.
 * computeButtonClick runs one parser over the cells, and the parser fetches variable values
 * through a callback that reads a shared CellVariables record, so that record must be filled
 * before Parse is called. Results wait in a list until the selection is done or a cell fails.
 * Expressions that ran without failure join a history that the arrow keys walk.
 */
#include "analyses/transforms/expressionUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/transforms/expressionCalc.h"
#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/random.h"
#include "main/gridchange.h"
#include "main/mainUnit.h"
#include "main/toolform.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

TexpressionForm* expressionForm = nullptr;

namespace {

// The box belongs to parent and the list to the box, so Qt frees both; the returned pointer does
// not own the list.
QListWidget* makeList(QWidget* parent, QHBoxLayout* row, const char* name, const QString& group,
                      const QStringList& items) {
    auto* box = new QGroupBox(group, parent);
    auto* l = new QVBoxLayout(box);
    auto* list = new QListWidget(box);
    list->setObjectName(name);
    list->addItems(items);
    l->addWidget(list);
    row->addWidget(box);
    return list;
}

// Everything the variables of one cell read.
struct CellVariables {
    long double x = 0, l = 0, r = 0, u = 0, d = 0, i = 0, j = 0;
    // Apart from integral, which grows from cell to cell, these are set once per selected column.
    long double mean = 0, min = 0, max = 0, n = 0, integral = 0, sum = 0, stdev = 0;
    int gridRow = 0;  // the cell's grid row, for "%" column references
};

// The value of a column reference: the named column's cell in the current cell's row.
bool columnReference(const TGrid& g, const std::string& name, int gridRow, long double& v) {
    // The name itself is not folded, so it has to arrive in upper case to match the upper-cased
    // column names in grid row 2. If two columns share a name, the one further left wins.
    const QString wanted = QString::fromStdString(name);
    for (int c = 4; c < g.ColumnCount(); ++c) {
        if (g.Cells(c, 2).toUpper() != wanted) continue;
        QString s = g.Cells(c, gridRow);
        if (QLocale().decimalPoint() == ",")
            s.replace('.', ',');
        else
            s.replace(',', '.');
        if (s == "?" || s.isEmpty()) {
            v = missing;
            return true;
        }
        double x = 0;
        // A cell that holds no number has no value: the computation stops with "Error".
        v = tryStrToFloat(s, x) ? x : NAN;
        return true;
    }
    // A name that matches no column yields 0 and still reports success, so the expression goes on
    // with that value.
    v = 0;
    return true;
}

}  // namespace

TexpressionForm::TexpressionForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("expressionForm");
    setWindowTitle("Evaluate expression");
    resize(640, 420);
    auto* v = new QVBoxLayout(this);
    auto* exprBox =
        new QGroupBox("Expression (type and/or click in lists, arrow up-down for history)", this);
    auto* el = new QVBoxLayout(exprBox);
    expressionEdit = new QLineEdit(exprBox);
    expressionEdit->setObjectName("Edit1");
    // Key presses go to the focused edit and not to this window, so eventFilter sees the arrows
    // only because of this filter.
    expressionEdit->installEventFilter(this);
    el->addWidget(expressionEdit);
    v->addWidget(exprBox);
    auto* lists = new QHBoxLayout;
    colListBox = makeList(this, lists, "colListBox", "Columns", {});
    valListBox = makeList(
        this, lists, "valListBox", "Values",
        {"x (current cell)", "l (left cell, or 0)", "r (right cell, or 0)", "u (cell above, or 0)",
         "d (cell below, or 0)", "i (row index)", "j (column index)", "n (cells in column)",
         "mean (of current column)", "stdev (standard deviation)", "min (minimum)", "max (maximum)",
         "random (uniform 0-1)", "normal (gauss random)", "integral (running sum)",
         "sum (column total)"});
    funListBox = makeList(this, lists, "funListBox", "Functions",
                          {"abs ()", "atan ()", "asin ()", "cos ()", "exp ()", "ln ()", "round ()",
                           "sin ()", "sqr ()", "sqrt ()", "trunc ()"});
    opsListBox = makeList(this, lists, "opsListBox", "Operators", {"+", "-", "*", "/", "^", "mod"});
    v->addLayout(lists, 1);
    // Closing only hides the window: it lives as long as the main window.
    const ToolButtons buttons = TtoolForm::addButtonBar(
        this, v, "Compute", [this] { computeButtonClick(); }, ButtonsAt::Right,
        [this] { closeButtonClick(); });
    computeButton = buttons.action;
    closeButton = buttons.close;

    connect(colListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { insertText(item->text()); });
    // The explanation is cut off at the first " (", so "mean (of current column)" inserts "mean".
    connect(valListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { insertText(item->text().section(" (", 0, 0)); });
    connect(funListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { insertText(item->text()); });
    connect(opsListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { insertText(item->text()); });
    historypos = 0;
}

TmainForm& TexpressionForm::main() const {
    if (auto* m = qobject_cast<TmainForm*>(parentWidget())) return *m;
    return *mainForm;
}

// The text goes in at the cursor and replaces any selected text. Moving to the end afterwards
// makes the next click append behind the whole expression.
void TexpressionForm::insertText(const QString& text) {
    expressionEdit->insert(text);
    expressionEdit->end(false);
}

void TexpressionForm::execute() {
    const TGrid& g = *main().MainGrid;
    colListBox->clear();
    for (int c = 4; c < g.ColumnCount(); ++c) colListBox->addItem("%" + g.Cells(c, 2));
    show();
    raise();
}

void TexpressionForm::closeButtonClick() {
    hide();
}

bool TexpressionForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == expressionEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            historyKey(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// historypos runs from 0 to history.size(), where the upper end stands for an empty line after the
// newest entry. With three entries and position 2, Down gives 3 and clears the edit; Up then
// returns to 2 and shows the third entry. Text typed but not yet computed is overwritten without
// being kept.
void TexpressionForm::historyKey(int key) {
    if (key == Qt::Key_Up) {
        if (!history.isEmpty() && historypos > 0) {
            --historypos;
            expressionEdit->setText(history[historypos]);
        }
    } else if (key == Qt::Key_Down) {
        if (historypos < history.size()) {
            ++historypos;
            expressionEdit->setText(historypos < history.size() ? history[historypos] : QString());
        }
    }
}

// Computes the expression for every known value of the selected columns. The results are
// written after the whole selection has been computed, so that no result is read back (also
// not through a "%" reference). A failing cell stops the computation: the cells computed
// before it get their results and it gets "Error", all as one undo step.
void TexpressionForm::computeButtonClick() {
    TmainForm& m = main();
    TcolumnsP cols;
    if (!m.getcolumns(cols)) return;
    const int N = cols->numcolumns;
    if (N == 0) return;
    const TGrid& g = *m.MainGrid;
    QString text = expressionEdit->text();
    text.replace(',', '.');

    CellVariables v;
    expression::TMathParser parser;
    parser.FInput = text.toStdString();
    // The callback holds v by reference, so one parser serves the whole selection: updating v
    // between calls of Parse is enough to move to the next cell.
    parser.MathParserGetVar = [&v, &g](const std::string& name, long double& value) {
        if (!name.empty() && name[0] == '%')
            return columnReference(g, name.substr(1), v.gridRow, value);
        // The two arrays are parallel, so a new variable has to go in at the same place in both.
        static const char* const names[] = {"X",    "L",   "R",   "U", "D",        "I",   "J",
                                            "MEAN", "MIN", "MAX", "N", "INTEGRAL", "SUM", "STDEV"};
        long double* const values[] = {&v.x, &v.l,        &v.r,    &v.u,    &v.d,
                                       &v.i, &v.j,        &v.mean, &v.min,  &v.max,
                                       &v.n, &v.integral, &v.sum,  &v.stdev};
        for (std::size_t k = 0; k < std::size(names); ++k)
            if (name == names[k]) {
                value = *values[k];
                return true;
            }
        if (name == "RANDOM") {
            value = rtlRandom();
            return true;
        }
        if (name == "NORMAL") {
            value = gasdev();
            return true;
        }
        return false;
    };

    struct Write {
        int col, row;
        QString text;
    };
    std::vector<Write> writes;
    // The value of column k (0-based in the list) at a grid row, 0 outside its range.
    auto valueAt = [&cols](int k, int gridRow) -> long double {
        const Tcolumn& c = *cols->columnlist[std::size_t(k)];
        // Columns can start at different grid rows, so the position counts from the column's own
        // first row: with firstrow 5, grid row 7 is position 3.
        const int pos = gridRow - c.firstrow + 1;
        if (pos < 1 || pos > c.nall) return 0;
        return c.vec[std::size_t(pos)];
    };
    bool failed = false;
    for (int j = 1; j <= N && !failed; ++j) {
        const Tcolumn& col = *cols->columnlist[std::size_t(j - 1)];
        const int M = col.nall;
        const TarrayD known = knownValues(col);
        v.n = int(known.size()) - 1;
        v.mean = mean(known);
        v.min = *std::min_element(known.begin() + 1, known.end());
        v.max = *std::max_element(known.begin() + 1, known.end());
        v.stdev = stdev(known);
        // This is the total of the known values: 2, 4 and 6 give 3 * 4 = 12, and integral reaches
        // the same 12 by way of 2 and 6.
        v.sum = v.n * v.mean;
        v.integral = 0;
        v.j = j;
        for (int i = 1; i <= M; ++i) {
            const double x = col.vec[std::size_t(i)];
            // A missing cell is skipped and keeps its content, yet i still counts it: for 2,
            // missing, 4 the row index is 1 and then 3.
            if (isMissing(x)) continue;
            const int gridRow = col.firstrow + i - 1;
            v.integral += x;
            v.x = x;
            v.u = i > 1 ? col.vec[std::size_t(i - 1)] : 0.0;
            v.d = i < M ? col.vec[std::size_t(i + 1)] : 0.0;
            // Neighbours to the left and right are read in the same grid row.
            v.l = j > 1 ? valueAt(j - 2, gridRow) : 0.0L;
            v.r = j < N ? valueAt(j, gridRow) : 0.0L;
            v.i = i;
            v.gridRow = gridRow;
            parser.Parse();
            const double result = double(parser.ParseValue);
            // A missing result is a valid outcome and is written like a number; other results that
            // are not finite count as failures even without a parser error.
            if (parser.ParseError || (!isMissing(result) && !std::isfinite(result))) {
                // A message appears only when the parser names a token error. A result that is
                // merely not finite just leaves "Error" in the cell.
                if (parser.TokenError != expression::errNone)
                    refuse(
                        QString::fromStdString(expression::parseErrorMessage(parser.TokenError)));
                writes.push_back({col.colnum, gridRow, "Error"});
                failed = true;
                break;
            }
            writes.push_back({col.colnum, gridRow, gridNumberText(result, 15)});
        }
    }
    GridChange change(m);
    for (const Write& w : writes) m.MainGrid->setCells(w.col, w.row, w.text);
    change.commit(true);
    if (failed) return;
    history << expressionEdit->text();
    // The position rests on the entry just added, which is still in the edit, so the first Up goes
    // to the one before it.
    historypos = int(history.size()) - 1;
}
