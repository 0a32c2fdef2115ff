/*
 * Runs the nonlinear fit window, from two selected columns to a fitted curve, its parameter labels
 * and an optional bootstrap band. Taking the columns stores the complete pairs and their extremes,
 * after which a fit fills the parameters and curve, the bootstrap adds intervals if asked for, and
 * the plot is drawn last from those stored results. Choosing another equation or switching the
 * confidence box repeats the fit, while the label box only redraws. The number of the equation
 * shown ties these steps together: it is -1 until a fit of the current data succeeds, and the
 * bootstrap and the plot do nothing before that.
 */
#include "analyses/fitting/nonlinearUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/fitting/nonlinearReport.h"
#include "core/colors.h"
#include "kit/columnpairs.h"
#include "platform/labels.h"

// The window's own helpers, in its computation's namespace (the windows are compiled in unity
// batches with their neighbours).
namespace nonlinear {
namespace {

// A small picture of an equation's curve: the curve of typical parameters over 0..1, scaled to
// the picture, in red above two grey axes.
QPixmap equationPicture(int eq) {
    // Rows are indexed by the equation number and must keep the order of the enum; a third value
    // of 0 fills the rows of equations that need no c here.
    static const double params[nonlinear::equationCount][3] = {
        {1, 0.1, 0},  {4, -4, 1.2}, {1, 0.5, 0},   {1, 3, 0},     {1, 1, 4},
        {1, 0.15, 0}, {1, 60, 9},   {1, -6, -5.5}, {1, 0.5, 0.15}};
    const int w = 40, h = 30, n = 41;
    std::vector<QPointF> pts;
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < n; ++i) {
        // Samples run from 0.02 at i = 0 to 1 at i = 40, which keeps x = 0 out of the curve.
        const double x = 0.02 + 0.98 * i / (n - 1);
        const double* p = params[eq];
        const double y = nonlinear::funcs(eq, p[0], p[1], p[2], x);
        pts.emplace_back(x, y);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(3, h - 3, w - 2, h - 3);
    painter.drawLine(3, 2, 3, h - 3);
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        const double px = 5 + (w - 8) * pts[std::size_t(i)].x();
        // Pixel rows grow downwards, so the height is subtracted: the lowest y lands on row 25 and
        // the highest on row 30 - 5 - 21 = 4. The division needs a curve that is not constant,
        // which new typical parameters must respect.
        const double py = h - 5 - (h - 9) * (pts[std::size_t(i)].y() - lo) / (hi - lo);
        if (i == 0)
            path.moveTo(px, py);
        else
            path.lineTo(px, py);
    }
    painter.setPen(QPen(QColor(255, 0, 0), 1.5));
    painter.drawPath(path);
    return pm;
}

// An item of the equation list: its picture, the caption and under it the description
// (the caption is the item's text, the description its UserRole data).
class EquationDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString caption = opt.text;
        // With the text emptied, the style draws the rest of the item, and the caption and
        // description are then painted by hand in two fonts.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        // The view hands the same painter to other items too, so the pen and font set below must
        // be undone by the restore at the end.
        painter->save();
        painter->setPen(opt.palette.color(QPalette::Normal, opt.state & QStyle::State_Selected
                                                                ? QPalette::HighlightedText
                                                                : QPalette::Text));
        QFont bold = opt.font;
        bold.setBold(true);
        // The caption rests on the middle line from above and the description hangs from it below:
        // in a rectangle 40 high, each gets 20.
        const int half = r.height() / 2;
        painter->setFont(bold);
        painter->drawText(r.adjusted(4, 0, 0, -half), Qt::AlignLeft | Qt::AlignBottom, caption);
        painter->setFont(opt.font);
        painter->drawText(r.adjusted(4, half, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::UserRole).toString());
        painter->restore();
    }
    // Leaves room for two lines of text and 6 pixels: a font 15 high needs 36, which wins over a
    // base height of 30. The base height still holds where it is larger.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        return {s.width(), std::max(s.height(), 2 * option.fontMetrics.height() + 6)};
    }
};

}  // namespace
}  // namespace nonlinear

// ---- The window ----

TnonlinearForm::TnonlinearForm(QWidget* owner)
    : TbaseForm(owner, "Nonlinear fit", QSize(735, 540)) {
    setObjectName("TnonlinearForm");
    addProgressBar();
    // One graph fills the window: the single page shows no tab.
    pageTabs->setTabBarAutoHide(true);
    pageTabs->setDocumentMode(true);
    graph.attach(*this,
                 addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(472, 457)));
    // The graph page's options column is the window's right-hand panel.
    optionsPanel = graph.page.options;
    optionsPanel->setObjectName("Panel2");
    setPanelWidth(optionsPanel, 251);
    QVBoxLayout* panel = graph.page.optionsLayout;

    addLabel(panel, "Function", true)->setAlignment(Qt::AlignCenter);
    equationList = new QListWidget(optionsPanel);
    equationList->setObjectName("TMSFMXTableView1");
    // As wide as the panel, whose design gives its width: a list's own size hint is a stock
    // 256 pixels, not what its items need.
    equationList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    equationList->setIconSize(QSize(40, 30));
    equationList->setItemDelegate(new nonlinear::EquationDelegate(equationList));
    // The row of an item is its equation number, which compute() reads back from the list, so
    // items must be added in this order and not sorted.
    for (int eq = 0; eq < nonlinear::equationCount; ++eq) {
        const nonlinear::Equation& e = nonlinear::equation(eq);
        auto* item = new QListWidgetItem(QIcon(nonlinear::equationPicture(eq)), e.caption);
        item->setData(Qt::UserRole, QString(e.description));
        equationList->addItem(item);
    }
    // The row is chosen before the signal is connected, so no fit starts while the labels that
    // compute() writes to do not exist yet.
    equationList->setCurrentRow(0);
    connect(equationList, &QListWidget::currentRowChanged, this, [this] { compute(); });
    placeInPanel(panel, equationList);
    panel->setStretchFactor(equationList, 1);
    addBusyControl(equationList);
    auto* footer = new QLabel("scroll and select on the right", optionsPanel);
    footer->setAlignment(Qt::AlignCenter);
    placeInPanel(panel, footer);

    confCheck = addCheck(panel, "confCheck", "95% confidence", false, [this] { compute(); });
    addBusyControl(confCheck);

    auto* values = new QWidget(optionsPanel);
    auto* grid = new QGridLayout(values);
    grid->setContentsMargins(0, 0, 0, 0);
    auto value = [&](const QString& name) {
        auto* l = new QLabel(values);
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    grid->addWidget(boldLabel("a:", values), 0, 0);
    grid->addWidget(boldLabel("b:", values), 1, 0);
    cCaption = boldLabel("c:", values);
    cCaption->setObjectName("Label3");
    grid->addWidget(cCaption, 2, 0);
    aLabel = value("aLabel");
    bLabel = value("bLabel");
    cLabel = value("cLabel");
    aconfLabel = value("aconfLabel");
    bconfLabel = value("bconfLabel");
    cconfLabel = value("cconfLabel");
    grid->addWidget(aLabel, 0, 1);
    grid->addWidget(bLabel, 1, 1);
    grid->addWidget(cLabel, 2, 1);
    grid->addWidget(aconfLabel, 0, 2);
    grid->addWidget(bconfLabel, 1, 2);
    grid->addWidget(cconfLabel, 2, 2);
    grid->setColumnStretch(2, 1);
    placeInPanel(panel, values);
    auto* aic = new QWidget(optionsPanel);
    auto* aicRow = new QHBoxLayout(aic);
    aicRow->setContentsMargins(0, 0, 0, 0);
    aicRow->addWidget(boldLabel("Akaike IC:", aic));
    aicLabel = value("aicLabel");
    // The helper creates its labels as children of the parameter grid's widget, so this one is
    // moved to its own row.
    aicLabel->setParent(aic);
    aicRow->addWidget(aicLabel, 1);
    placeInPanel(panel, aic);
    // Needs the three interval labels, so it can only come after they are made.
    hideIntervals();

    labelsCheck = addCheck(panel, "labelsCheck", "Labels", false, [this] { columnsplot(); });
    // "Graph settings" last.
    keepGraphButtonsLast(graph.page);
}

TnonlinearForm::~TnonlinearForm() = default;

void TnonlinearForm::hideIntervals() {
    aconfLabel->hide();
    bconfLabel->hide();
    cconfLabel->hide();
    // The plot takes an empty band as none to draw, so clearing it keeps the band of an earlier
    // fit off the new graph.
    conflo.clear();
    confhi.clear();
}

void TnonlinearForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    kit::ColumnPairs pairs = kit::twoColumnPairs(*columns, 3);
    if (!pairs.error.isEmpty()) return refuse(pairs.error);
    hold.keep();
    N = pairs.n();
    vec1 = std::move(pairs.x);
    vec2 = std::move(pairs.y);
    // The arrays are 1-based, so element 0 is skipped in the search for the extremes.
    minx = *std::min_element(vec1.begin() + 1, vec1.end());
    maxx = *std::max_element(vec1.begin() + 1, vec1.end());
    maxy = *std::max_element(vec2.begin() + 1, vec2.end());
    // Marks the earlier fit as no longer valid for the new data: if the first fit is refused,
    // nothing is plotted with old parameters.
    eqShown = -1;
    graph.release();
    {
        // Without the block, a change of row would run compute() here and again below. The
        // explicit call is still needed, since no signal comes when row 0 is already current.
        const QSignalBlocker block(equationList);
        equationList->setCurrentRow(0);
    }
    compute();
    show();
}

void TnonlinearForm::compute() {
    if (processing || !columns) return;
    // The list reports -1 when no row is current, which is taken as the first equation.
    const int eq = std::max(0, equationList->currentRow());
    setStatus(Status::Nothing);
    nonlinear::Fit f = nonlinear::fitequation(eq, vec1, vec2, N, maxx, maxy);
    if (!f.error.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(f.error);
    }
    // Set only after success. A refused fit returns above with the parameters, curve and equation
    // number of the last good fit untouched, so a later redraw still shows matching values.
    eqShown = eq;
    curve = std::move(f.curve);
    a = f.a;
    b = f.b;
    const bool three = nonlinear::equation(eq).k == 3;
    if (three) c = f.c;
    aLabel->setText(nonlinear::parameterText(a));
    bLabel->setText(nonlinear::parameterText(b));
    cLabel->setText(three ? nonlinear::parameterText(c) : QString());
    cCaption->setVisible(three);
    cLabel->setVisible(three);

    // Comes after a, b, c and the equation number are stored, which the bootstrap reads, and
    // before the plot, which draws the band it leaves. If the bootstrap fails, the fit is still
    // plotted, without a band.
    if (confCheck->isChecked())
        bootstrap();
    else
        hideIntervals();

    const double s = f.rss;  // taken in the basis of the fit
    // Reads "NA" when there are too few pairs for the correction: 4 pairs and three parameters
    // give 4 - 3 - 1 = 0.
    aicLabel->setText(nonlinear::akaikeText(nonlinear::akaike(s, N, nonlinear::equation(eq).k)));
    columnsplot();
}

void TnonlinearForm::bootstrap() {
    if (eqShown < 0) return;
    nonlinear::BootstrapResult r;
    {
        // Lives only for this block, so the busy state has ended before an error is reported or
        // the labels change.
        Busy busy(*this);
        r = nonlinear::bootstrap(eqShown, vec1, vec2, N, minx, maxx, maxy, b, busy.progress(),
                                 bootOptions);
    }
    if (!r.error.isEmpty()) {
        // The replicates that were made are too few for intervals: none are shown.
        hideIntervals();
        return refuse(r.error);
    }
    alo = r.alo;
    ahi = r.ahi;
    blo = r.blo;
    bhi = r.bhi;
    clo = r.clo;
    chi = r.chi;
    conflo = std::move(r.conflo);
    confhi = std::move(r.confhi);
    // The label mirrors the percentiles about the fitted value, whereas the band in the graph uses
    // its percentiles as they are.
    aconfLabel->setText(nonlinear::intervalText(a, alo, ahi));
    bconfLabel->setText(nonlinear::intervalText(b, blo, bhi));
    cconfLabel->setText(nonlinear::intervalText(c, clo, chi));
    aconfLabel->show();
    bconfLabel->show();
    cconfLabel->setVisible(nonlinear::equation(eqShown).k == 3);
}

void TnonlinearForm::columnsplot() {
    if (!columns || eqShown < 0) return;
    // The axes are switched on only when start() returns true; on other redraws their setting is
    // left alone.
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    g->title = nonlinear::equationTitle(eqShown, a, b, c);
    updatescale(g);
    addpolyline(g, curve.x, curve.y, 1, claRed, TStrokeDash::Solid, false);
    if (confCheck->isChecked() && !conflo.empty()) {
        // The band is given at the same 100 abscissae as the curve, so both bounds share its x
        // array.
        addpolyline(g, curve.x, conflo, 1, claBlue, TStrokeDash::Solid, false);
        addpolyline(g, curve.x, confhi, 1, claBlue, TStrokeDash::Solid, false);
    }
    // The points come from the columns and not from the stored pairs, so that they stay in step
    // with the row symbols, colours and names taken from the same object.
    const TarrayD& x = columns->columnlist[0]->vec;
    const TarrayD& y = columns->columnlist[1]->vec;
    plotxysymbols(g, x, y, 1, columns->rowsymbols, columns->rowcolors, false);
    plotlabels(g, x, y, claBlue, columns->rownames, labelsCheck->isChecked(), false);
    autoscale(g, true, true);
    graph.show();
}
