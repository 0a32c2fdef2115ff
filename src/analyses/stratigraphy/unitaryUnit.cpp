/*
 * Runs the unitary associations computation on the selected array and shows the results as tables,
 * painted presence grids and graphs. The constructor builds the pages, execute() takes in a new
 * selection, and compute() gathers options and side rows into an Input and runs it into a trial
 * state. Only a completed run replaces st and runInput, after which fillTables() refills the grids
 * and redraws the plots from them. Most option handlers redraw from that stored state and do
 * nothing until computed() holds. The clique graph is the exception: it draws from its own copy,
 * cliqueCount and cliqueRelations, which a run that stopped early can also fill.
 */
#include "analyses/stratigraphy/unitaryUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "analyses/stratigraphy/uacontdetailUnit.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/resampling.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/labels.h"
#include "platform/openform.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

const QSize graphSize(472, 392);

// Fills the cell inset by one pixel.
void fillCell(QPainter* p, const QRect& r, TAlphaColor c) {
    p->fillRect(r.adjusted(1, 1, -1, -1), QColor::fromRgba(c));
}

// A header cell whose text is drawn turned by 90 degrees, reading upwards.
void drawRotatedHeader(QPainter* p, const QRect& r, const QString& text, const QColor& bg) {
    p->fillRect(r.adjusted(1, 1, -1, -1), bg);
    // The state is saved because the bold font, the pen and above all the rotation would otherwise
    // carry over to the next cell drawn with this painter.
    p->save();
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::black);
    // With the origin at the bottom left corner and a turn of -90 degrees, local x runs up the
    // cell and local y runs to the right. The text box therefore swaps the sides: a cell 32 wide
    // and 80 high gets a box 72 long and 32 high, starting 4 pixels above the bottom.
    p->translate(r.left(), r.bottom());
    p->rotate(-90);
    p->drawText(QRect(4, 0, r.height() - 8, r.width()), Qt::AlignLeft | Qt::AlignVCenter, text);
    p->restore();
}

// Places vertex k of K, counted from 1, on the unit circle at the angle 2(k - 1)pi / K. With K =
// 4, vertex 1 is at (1, 0) and vertex 2 at (0, 1). K must not be zero; callers looping from 1 to K
// never get here with an empty graph.
void circleVertex(int k, int K, double& x, double& y) {
    const double th = (2.0 * k - 2.0) * pi / K;
    x = std::cos(th);
    y = std::sin(th);
}

// The circle of labels of a circular graph.
void addLabelCircle(grcontext* g, const QStringList& labels) {
    const int K = int(labels.size());
    for (int k = 1; k <= K; ++k) {
        double x, y;
        circleVertex(k, K, x, y);
        // The radius 1.08 keeps the text outside the circle and the shift of 0.03 moves it left
        // and up, so label 1 is put at (1.05, 0.03). Vertices count from 1 but the list from 0,
        // hence k - 1.
        addtext(g, 1, claBlack, 1.08 * x - 0.03, 1.08 * y + 0.03, labels[k - 1], true);
    }
}

// An arrow from vertex a to vertex b: two halves meeting at the midpoint.
void addArrow(grcontext* g, int a, int b, int K, TAlphaColor c, TStrokeDash atA, TStrokeDash atB) {
    // No arrow head is drawn, so the two dash patterns alone show the direction: atA marks the
    // half at the start and atB the half at the end. Callers must keep one pair of patterns within
    // a graph for it to stay readable.
    double xa, ya, xb, yb;
    circleVertex(a, K, xa, ya);
    circleVertex(b, K, xb, yb);
    const double mx = (xa + xb) / 2, my = (ya + yb) / 2;
    addline(g, 0, c, xa, ya, mx, my, atA);
    addline(g, 0, c, mx, my, xb, yb, atB);
}

// Gives both axes the same range, so that the range does not follow the data. The circular graphs
// pass -1.2 to 1.2, which leaves room for the labels at radius 1.08. The limits must be set before
// updatescale() is called.
void setFixedRange(grcontext* g, double lo, double hi) {
    g->xscalestart = lo;
    g->xscaleend = hi;
    g->yscalestart = lo;
    g->yscaleend = hi;
    updatescale(g);
}

}  // namespace

namespace {

// "Load from file" and "Save to file" of a side grid (hard superpositions, marker beds).
void addSideFileButtons(TbaseForm& form, QHBoxLayout* panel, const QString& loadName,
                        const QString& saveName, std::function<void(const QByteArray&)> load,
                        std::function<QByteArray()> text) {
    // The handlers run long after this call has returned, so they hold the form by pointer and
    // their own copies of load and text.
    TbaseForm* owner = &form;
    form.addButton(panel, loadName, "Load from file", [owner, load] {
        FileDialogRequest r;
        r.filters = {"All files (*.*)", "Text files (*.txt)"};
        const FileDialogAnswer a = openFileDialog(r);
        if (!a.accepted()) return;
        QFile f(a.path);
        if (!f.open(QIODevice::ReadOnly)) return owner->refuse("Could not open file");
        load(f.readAll());
    });
    form.addButton(panel, saveName, "Save to file", [owner, text] {
        FileDialogRequest r;
        r.filters = {"Text (*.txt)"};
        const FileDialogAnswer a = saveFileDialog(r);
        if (!a.accepted()) return;
        QFile f(a.path);
        // Opening for writing empties an existing file. The text is only built and written if the
        // open succeeded, and a negative result from write() leads to the same refusal.
        if (!f.open(QIODevice::WriteOnly) || f.write(text()) < 0)
            owner->refuse("Could not write file " + a.path);
    });
}

}  // namespace

// Builds all pages once, with empty grids and graphs. The handlers and paint hooks connected here
// can fire before any run, which is why they, or the methods they call, begin by testing for a
// result.
TunitaryForm::TunitaryForm(QWidget* owner)
    : TbaseForm(owner, "Unitary Associations", QSize(641, 480)) {
    setObjectName("TunitaryForm");

    // Control > Run: the sections, the options, the counts of the last run and Compute.
    addTabSet("Control", "TabControl2");
    auto* runPage = new QWidget;
    runPage->setObjectName("runPage");
    auto* runColumns = new QHBoxLayout(runPage);
    auto* run = new QVBoxLayout;
    run->addStretch(1);
    auto* outputs = new QVBoxLayout;
    outputs->addStretch(1);
    runColumns->addLayout(run);
    runColumns->addSpacing(24);
    runColumns->addLayout(outputs);
    runColumns->addStretch(1);
    addLabel(run, "Select sections from list:");
    sectionListBox = new QListWidget;
    sectionListBox->setObjectName("sectionListBox");
    sectionListBox->setSelectionMode(QAbstractItemView::MultiSelection);
    sectionListBox->setMinimumWidth(180);
    sectionListBox->setMaximumHeight(160);
    TbaseForm::placeInPanel(run, sectionListBox);
    endemicCheck = addCheck(run, "endemicCheck", "Null endemic taxa");
    skipmaxCheck = addCheck(run, "skipmaxCheck", "Skip max cliques step");
    mergeEdit = addEdit(run, "Gk merge threshold:", "mergeEdit", "0", 50);
    auto* counts = new QGridLayout;
    TbaseForm::placeInPanel(outputs, counts);
    reshorLabel = kit::addValueRow(counts, "Residual horizons:", "reshorLabel");
    maxcliqLabel = kit::addValueRow(counts, "Maximal cliques:", "maxcliqLabel");
    uaLabel = kit::addValueRow(counts, "Unitary associations:", "uaLabel");
    contraLabel = kit::addValueRow(counts, "Contradictions:", "contraLabel");
    cyclesLabel = kit::addValueRow(counts, "Cliques in cycles:", "cyclesLabel");
    virtuaLabel = kit::addValueRow(counts, "Resid. virtual edges:", "virtuaLabel");
    goButton = addButton(outputs, "goButton", "Compute", [this] { compute(); });
    statusLabel = addLabel(outputs, "");
    statusLabel->setObjectName("statusLabel");
    addPicturePage("Run", runPage);

    secsimGrid = addTablePage("Section similarities", "secsimGrid");
    {
        QLabel* caption = boldLabel("Taxa common to two sections");
        caption->setObjectName("secsimLabel");
        caption->setContentsMargins(6, 4, 6, 4);
        // Index 0 puts the caption above the grid, which is already in the page's layout.
        if (auto* l = qobject_cast<QVBoxLayout*>(secsimGrid->parentWidget()->layout()))
            l->insertWidget(0, caption);
    }
    hardsuperposGrid = addTablePage("Hard taxon superpositions", "hardsuperposGrid");
    hardsuperposGrid->setDefaultColumnWidth(200);
    // The buttons work on hardRows through the two methods, not on the grid itself; loading
    // refills the grid from the rows afterwards.
    addSideFileButtons(
        *this, addPageBottomPanel(hardsuperposGrid->parentWidget()), "hardsuperpos_loadButton",
        "hardsuperpos_saveButton", [this](const QByteArray& b) { loadHardSuperpositions(b); },
        [this] { return hardSuperpositionsText(); });
    markerGrid = addTablePage("Hard marker beds", "markerGrid");
    markerGrid->setDefaultColumnWidth(150);
    {
        QHBoxLayout* p = addPageBottomPanel(markerGrid->parentWidget());
        addSideFileButtons(
            *this, p, "loadmarkerButton", "savemarkerButton",
            [this](const QByteArray& b) { loadMarkers(b); }, [this] { return markersText(); });
        p->addWidget(new QLabel("Note: Only one of \"Sample below\" or \"Sample above\" needed"));
    }

    addTabSet("Taxa", "TabControl3");
    {
        const GraphPage g =
            addGraphPage("Biostrat graph", "PaintBox3", "graphsetButton3", QString(), graphSize);
        bioGraph.attach(*this, g);
        // One handler serves all options of this graph: each change redraws the whole plot from
        // st, and graphbioplot() reads the boxes anew.
        const auto replot = [this] { graphbioplot(); };
        QVBoxLayout* p = g.optionsLayout;
        biostratlabelCheck = addCheck(p, "biostratlabelCheck", "Taxon names", false, replot);
        biostratedgeCheck = addCheck(p, "biostratedgeCheck", "Co-occurrences", true, replot);
        biostratarcCheck = addCheck(p, "biostratarcCheck", "Superpositions", false, replot);
        biostratcycleCheck = addCheck(p, "biostratcycleCheck", "Cn cycles", false, replot);
        biostrats3Check = addCheck(p, "biostrats3Check", "S3 cycles", false, replot);
        addLabel(p, "Show taxa");
        // The index in this list is used as the taxon number, with 0 for "All". fillTables() adds
        // the numbers 1 to N in order, so nothing else may be inserted before them.
        biostratCombo = addCombo(p, "biostratCombo", {"All"}, 0, replot);
    }
    cooccurGrid = addTablePage("Co-occurrences", "cooccurGrid");
    virtualedgesGrid = addTablePage("Virtual Edges", "virtualedgesGrid");
    taxfreqGrid = addTablePage("Frequency", "taxfreqGrid");
    distributionGrid = addTablePage("Distribution", "distributionGrid");
    {
        QHBoxLayout* p = addPageBottomPanel(distributionGrid->parentWidget());
        p->addWidget(new QLabel("Taxon:"));
        taxdistribSpin = new QSpinBox;
        taxdistribSpin->setObjectName("taxdistribSpin");
        // The range stays at the single value 1 until fillTables() widens it to the number of taxa
        // of a completed run.
        taxdistribSpin->setRange(1, 1);
        p->addWidget(taxdistribSpin);
        taxonNameLabel = new QLabel;
        taxonNameLabel->setObjectName("taxLabel2");
        p->addWidget(taxonNameLabel);
        p->addStretch(1);
        connect(taxdistribSpin, &QSpinBox::valueChanged, this, [this] { filldistributiongrid(); });
    }
    diachronGrid = addTablePage("Diachronism", "diachronGrid");

    addTabSet("Cliques", "TabControl4");
    maxcliqGrid = addTablePage("Maximal cliques", "maxcliqGrid");
    {
        QHBoxLayout* p = addPageBottomPanel(maxcliqGrid->parentWidget());
        maxcliq_dictCheck = new QCheckBox("Dictionary names");
        maxcliq_dictCheck->setObjectName("maxcliq_dictCheck");
        maxcliq_dictCheck->setEnabled(false);
        p->addWidget(maxcliq_dictCheck);
        p->addStretch(1);
    }
    contrasGrid = addTablePage("Contradictions", "contrasGrid");
    // Only column 5 of a data row opens the details. The grid row is passed on as the 1-based
    // position in sortedContra, so the grid and that list must keep the same order.
    connect(contrasGrid, &TGrid::cellClicked, this, [this](int col, int row) {
        if (col == 5 && row >= 1) showContradiction(row);
    });
    statsGrid = addTablePage("Statistics", "statsGrid");

    addTabSet("Cliques graph", "TabControl5");
    {
        const GraphPage g =
            addGraphPage("Graph of cliques", "PaintBox1", "graphsetButton1", QString(), graphSize);
        cliqGraph.attach(*this, g);
        const auto replot = [this] { graphcliqplot(); };
        QVBoxLayout* p = g.optionsLayout;
        hardCheck = addCheck(p, "hardCheck", "Hard superpositions", true, replot);
        noncontraCheck = addCheck(p, "noncontraCheck", "Simple superpositions", true, replot);
        contraCheck = addCheck(p, "contraCheck", "Contradictory superpos.", true, replot);
        cycleCheck = addCheck(p, "cycleCheck", "Cycles", false, replot);
        addLabel(p, "Show cliques");
        // The filter redraws only the cliques of a completed run.
        maxcliqCombo = addCombo(p, "maxcliqCombo", {"All"}, 0, [this] {
            // The check boxes above call graphcliqplot() directly and so also redraw the cliques
            // of a run that stopped early; this filter needs a completed one.
            if (computed()) graphcliqplot();
        });
    }
    longestGrid = addTablePage("Longest path", "longestGrid");
    cherryGrid = addTablePage("Dead ends+islands", "cherryGrid");
    unmergedGrid = addTablePage("Unmerged cliques", "unmergedGrid");

    addTabSet("UAs", "TabControl6");
    uaGrid = addTablePage("UA table", "uaGrid");
    corrGrid = addTablePage("Correlations", "corrGrid");
    reproGrid = addTablePage("Reproducibility", "reproGrid");
    {
        const GraphPage g =
            addGraphPage("Reprod. graph", "PaintBox2", "graphsetButton2", QString(), graphSize);
        reproGraph.attach(*this, g);
        const auto replot = [this] { graphreproplot(); };
        reprosuperCheck =
            addCheck(g.optionsLayout, "reprosuperCheck", "Superpositions", true, replot);
        repromergeCheck =
            addCheck(g.optionsLayout, "repromergeCheck", "Suggested merges", false, replot);
    }
    {
        const GraphPage g =
            addGraphPage("Cumulative", "PaintBox4", "graphsetButton4", QString(), graphSize);
        cumulGraph.attach(*this, g);
    }
    realarcsGrid = addTablePage("Real arcs", "realarcsGrid");
    // The tables about sections and taxa are read, not selected.
    for (TResultGrid* g : {secsimGrid, corrGrid, reproGrid, cooccurGrid, virtualedgesGrid,
                           taxfreqGrid, distributionGrid, diachronGrid, realarcsGrid})
        g->setSelectionMode(TGridSelectionMode::None);

    // Cell painting of the presence tables.
    maxcliqGrid->afterDrawHook = [this](QPainter* p, const QRect& r, int col, int row) {
        // The highest clique is in the top row, while BGE counts from 0: with M = 5, row 1 shows
        // BGE[4] and row 5 shows BGE[0]. The first two columns hold text, so column 2 is taxon 1
        // and column N + 1 is taxon N.
        const int M = int(st.BGE.size());
        if (computed() && row == 0 && col >= 2)
            return drawRotatedHeader(p, r, maxcliqGrid->Cells(col, 0),
                                     maxcliqGrid->palette().button().color());
        // These bounds protect the index into BGE below, since the grid may be painted at any
        // time, also when it has other dimensions than st.
        if (!computed() || row < 1 || row > M || col < 2 || col > st.N + 1) return;
        const bool in = inset16(col - 1, st.BGE[std::size_t(M - row)].taxa);
        fillCell(p, r, in ? claBlack : claWhite);
    };
    reproGrid->afterDrawHook = [this](QPainter* p, const QRect& r, int col, int row) {
        // BGL counts its rows from 1, unlike BGE: with U = 4, row 1 of the grid reads BGL[4] and
        // row 4 reads BGL[1]. The column number is the section number as it stands. A value of 2
        // is painted black, 1 gray and anything else white.
        const int U = int(st.BGI.size());
        if (!computed() || row < 1 || row > U || col < 1 || col > st.numsections) return;
        const int v = st.BGL[std::size_t(U - row + 1)][std::size_t(col)];
        fillCell(p, r, v == 2 ? claBlack : v == 1 ? claGray : claWhite);
    };
    distributionGrid->afterDrawHook = [this](QPainter* p, const QRect& r, int col, int row) {
        if (!computed() || row < 1 || col < 1) return;
        // The colour comes from the cell's text, not from st, so the painting always fits the
        // taxon whose table was filled in last. Cells without text keep their normal look.
        const QString v = distributionGrid->Cells(col, row);
        if (v.isEmpty()) return;
        fillCell(p, r, v == "2" ? claBlack : v == "1" ? claGray : claWhite);
    };
    uaGrid->afterDrawHook = [this](QPainter* p, const QRect& r, int col, int row) {
        // Three columns, "UA", "N" and "D", come before the taxa, so column 3 belongs to
        // uaOrder[0]. The rows of uar2 count from 1 with the highest at the top: with M = 6, row 1
        // reads uar2[6] and row 6 reads uar2[1].
        const int M = uaTableData.uaM;
        if (computed() && row == 0 && col >= 3)
            return drawRotatedHeader(p, r, uaGrid->Cells(col, 0),
                                     uaGrid->palette().button().color());
        if (!computed() || row < 1 || row > M || col < 3 || col > uaTableData.uaN + 2) return;
        // The column goes through uaOrder to find the taxon, so uaOrder must be the order the grid
        // was last filled with; drawUAtable() sets both together.
        const int v =
            uaTableData.uar2[std::size_t(M - row + 1)][std::size_t(uaOrder[std::size_t(col - 3)])];
        // A value of 3 has two looks. With "Discontinuities" checked the cell is white with a
        // black cross; otherwise it is black, just like a value of 2.
        const bool crossed = v == 3 && observedCheck->isChecked();
        fillCell(p, r, v == 2 || (v == 3 && !crossed) ? claBlack : v == 1 ? claGray : claWhite);
        if (crossed) {
            p->setPen(Qt::black);
            const QRect c = r.adjusted(1, 1, -1, -1);
            p->drawLine(c.topLeft(), c.bottomRight());
            p->drawLine(c.topRight(), c.bottomLeft());
        }
    };

    // The UA table's options, at the right of the table.
    {
        // Each option refills the table through drawUAtable(), which also repaints it, as
        // "Discontinuities" changes only the painting and none of the texts.
        const auto redraw = [this] { drawUAtable(); };
        QVBoxLayout* p = addPageSidePanel(uaGrid->parentWidget(), 150);
        observedCheck = addCheck(p, "observedCheck", "Discontinuities", false, redraw);
        dictCheck = addCheck(p, "dictCheck", "Dictionary names", false, redraw);
        dictCheck->setEnabled(false);
        sortCheck = addCheck(p, "sortCheck", "Sort taxa", true, redraw);
        transposeCheck = addCheck(p, "transposeCheck", "Transpose", false, redraw);
        addButton(p, "uasaveButton", "Save as SVG", [this] {
            if (!computed()) return;
            FileDialogRequest r;
            r.filters = {"SVG (*.svg)"};
            const FileDialogAnswer a = saveFileDialog(r);
            if (!a.accepted()) return;
            // For example "runs.1/chart" is saved as "runs.1/chart.svg", while "chart.v2" already
            // has a dot in its file name and is left as it is.
            QString path = a.path;
            // The default extension goes to a file name without one, whatever its folders hold.
            if (!QFileInfo(path).fileName().contains('.')) path += ".svg";
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(uaSvgText().toUtf8()) < 0)
                refuse("Could not write file " + path);
        });
    }
    addBusyIndicator();
    addBusyControl(goButton);
    fillSideGrid(hardsuperposGrid, {"Taxon above", "Taxon below"}, hardRows);
    fillSideGrid(markerGrid, {"Sample below", "Sample above", "Marker name"}, markerRows);
}

// The hooks capture this and read members such as st and uaOrder. The grids are child widgets and
// are deleted by the base class destructor, after those members are gone, so the hooks are removed
// first.
TunitaryForm::~TunitaryForm() {
    for (TResultGrid* g : {maxcliqGrid, reproGrid, distributionGrid, uaGrid})
        if (g) g->clearHooks();
}

void TunitaryForm::clearLabels() {
    for (QLabel* l : {reshorLabel, maxcliqLabel, uaLabel, contraLabel, cyclesLabel, virtuaLabel})
        l->clear();
    statusLabel->clear();
}

// The order is that of the values in RunCounts, with the unitary associations last, and not the
// order of the rows on the page. setCounts() pairs labels and counts by position alone, so a
// change here must match the counts.
std::array<QLabel*, 6> TunitaryForm::runLabels() const {
    return {reshorLabel, maxcliqLabel, contraLabel, cyclesLabel, virtuaLabel, uaLabel};
}

// A negative count stands for a value not known yet and leaves its label empty, whereas zero is
// shown as "0".
void TunitaryForm::setCounts(const unitary::RunCounts& counts) {
    const std::array<QLabel*, 6> labels = runLabels();
    for (std::size_t i = 0; i < counts.size(); ++i)
        labels[i]->setText(counts[i] >= 0 ? QString::number(counts[i]) : QString());
}

// Rebuilds the grid from the stored rows with the header as row 0, so the grid is only a view:
// whatever is to stay must be in the rows.
void TunitaryForm::fillSideGrid(TResultGrid* grid, const QStringList& head,
                                const std::vector<QStringList>& rows) {
    QList<QStringList> t{head};
    for (const QStringList& r : rows) t << r;
    grid->fillRows(t);
}

// Takes the current selection and resets the window for it, without running anything but the
// section similarities. The checks that can refuse come before the first reset, so a refused
// selection leaves the last results in st. Between 2 and 4095 taxa are accepted, and at least one
// group column is needed for the sections.
void TunitaryForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const int N = arr->numcolumns;
    if (N >= 4096) return refuse("Too many taxa (max 4095)");
    if (N <= 1) return refuse("Too few taxa (min 2)");
    if (arr->numgroups < 1) return refuse("Need one group column (sections)");
    hold.keep();
    clearLabels();
    setStatus(Status::Nothing);
    // st is replaced before the input is freed, because after a run st.in points to the Input that
    // runInput owns.
    st = unitary::State();
    runInput.reset();
    cliqueCount = 0;
    cliqueRelations.clear();
    sortedContra.clear();
    {
        // Item i of the list stands for group code i + 1, which compute() relies on when it looks
        // up a section. Every section starts out selected.
        const QSignalBlocker b(sectionListBox);
        sectionListBox->clear();
        sectionListBox->addItems(arr->group1names);
        sectionListBox->selectAll();
    }
    // A small local Input is enough here, as the similarities need only the data and the groups.
    // They can therefore be shown before any run.
    unitary::Input in;
    in.arr = arr->arr;
    in.M = arr->numrows;
    in.N = N;
    in.group1nums = arr->group1nums;
    in.group1names = arr->group1names;
    secsimGrid->fillRows(unitary::sectionSimilarities(in));
    // hardRows and markerRows are not cleared by a new selection; the rows loaded earlier stay and
    // go into the next run.
    fillSideGrid(hardsuperposGrid, {"Taxon above", "Taxon below"}, hardRows);
    fillSideGrid(markerGrid, {"Sample below", "Sample above", "Marker name"}, markerRows);
    show();
}

// Runs the computation into a local trial state, so that st, runInput and the tables of the last
// completed run survive a run that stops. The order is: read the options, remember the page, run,
// show the messages, keep the cliques, and only then take over the result.
void TunitaryForm::compute() {
    if (processing || !arr) return;
    int threshold = 0;
    // The threshold is read first, so a text that is not a valid count is refused before anything
    // has changed.
    if (QString error; !readIntegerCount(mergeEdit->text(), threshold, error)) {
        refuse(error);
        return;
    }
    // The Input is allocated on its own because the state refers to it by pointer: moving the
    // unique_ptr into runInput at the end leaves its address the same.
    auto in = std::make_unique<unitary::Input>();
    in->arr = arr->arr;
    in->M = arr->numrows;
    in->N = arr->numcolumns;
    in->colnames = arr->colnames;
    in->rownames = arr->rownames;
    in->group1names = arr->group1names;
    in->group1nums = arr->group1nums;
    in->nullEndemic = endemicCheck->isChecked();
    in->skipMaxCliques = skipmaxCheck->isChecked();
    in->mergeThreshold = threshold;
    in->hardRows = hardRows;
    in->markerRows = markerRows;
    // A section (run of rows of one label) is taken when its label is selected in the list.
    for (int r = 1; r <= in->M; ++r) {
        // Rows count from 1, and a section starts wherever the code differs from the row above.
        // Codes 1, 1, 2, 2, 1 make three sections; with only label 1 selected the entries are
        // true, false, true. The same label can thus stand for several sections, which are taken
        // or left together.
        const int code = in->group1nums[std::size_t(r)];
        if (r > 1 && code == in->group1nums[std::size_t(r - 1)]) continue;
        // Codes count from 1 and list items from 0. A code without an item counts as not selected.
        const QListWidgetItem* item = sectionListBox->item(code - 1);
        in->selectedSections.push_back(item && item->isSelected());
    }
    // The Run page before the run, for the boxes that come before it is cleared.
    const std::array<QLabel*, 6> labels = runLabels();
    std::array<QString, 6> before;
    for (std::size_t i = 0; i < labels.size(); ++i) before[i] = labels[i]->text();
    const QString statusBefore = statusLabel->text();
    // Closing is refused and Compute disabled until the run ends.
    Busy busy(*this);
    // The run releases the cliques of the run before, and shows every clique and every taxon.
    cliqueCount = 0;
    cliqueRelations.clear();
    // If this changes the filter, its handler redraws nothing, since cliqueCount is already zero
    // and graphcliqplot() then returns at once.
    maxcliqCombo->setCurrentIndex(0);
    biostratCombo->setCurrentIndex(0);
    unitary::State trial;
    const Progress progress = busy.progress();
    // The labels of the last run stay until the run has warned of duplicate names.
    unitary::run(trial, *in, progress, [this, &progress, &trial](const QString& text) {
        if (trial.cleared) setCounts(trial.counts());
        statusLabel->setText(text);
        reportProgress(progress, 0, 0);
    });
    // Each box over the Run page as it stood when the run came to it.
    for (const unitary::Message& m : trial.messages) {
        // Messages are gathered during the run and shown after it, so each carries the counts and
        // status of its own moment. One raised before the labels were cleared carries none of use,
        // and the texts saved in before are put back for it.
        if (m.cleared) {
            setCounts(m.counts);
            statusLabel->setText(m.status);
        } else {
            for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setText(before[i]);
            statusLabel->setText(statusBefore);
        }
        if (m.error)
            refuse(m.text);
        else
            MessageDlg(m.text, mtWarning, mbOK);
    }
    // The loop above may have left older counts on the page, so the final ones are set again, also
    // for a run that did not complete.
    setCounts(trial.counts());
    // The graph of cliques has the cliques of this run once it has made them, also when it
    // stopped after them.
    if (!trial.BGE.empty() && trial.BGF.size() > trial.BGE.size()) {
        // BGF is indexed from 1 and needs one row more than there are cliques: 3 cliques need at
        // least 4 rows. With fewer the relations are not there yet, and the graph stays without
        // cliques rather than reading past the end.
        cliqueCount = int(trial.BGE.size());
        cliqueRelations = trial.BGF;
    }
    // A run that formed no rows and gave no message of its own would otherwise end without a word
    // to the user.
    if (trial.BGA.empty() && in->M > 0 && trial.messages.empty()) refuse("No section selected");
    statusLabel->clear();
    // From here on the run counts. A stopped run leaves the tables and st as they were, though the
    // cliques kept above may already be its own.
    if (!trial.completed) return;
    runInput = std::move(in);
    st = std::move(trial);
    // The state is tied to the Input that now belongs to runInput, which must live as long as st
    // is read. The progress is dropped because it came from the local busy, which ends with this
    // call.
    st.in = runInput.get();
    st.progress = {};
    numspecies = st.N;
    // The status comes before the tables, because drawUAtable(), filldistributiongrid() and most
    // of the plots return without doing anything unless computed() holds.
    setStatus(Status::Computed);
    fillTables();
}

// Falls back to the code itself when there is no selection source or the dictionary has no name
// for it, so the result can always be used as a label.
QString TunitaryForm::finddict(const QString& code) const {
    const SelectionSource* source = selection();
    const QString name = source ? source->dictionaryName(code) : QString();
    return name.isEmpty() ? code : name;
}

bool TunitaryForm::hasDictionary() const {
    const SelectionSource* source = selection();
    return source && source->dictionaryCount() != 0;
}

// Refills every result table and graph from st after a completed run. The handlers of the controls
// are blocked while their values are reset, so that each view is filled once, by the direct calls
// here.
void TunitaryForm::fillTables() {
    // This must come first: drawUAtable() and the paint hook of its grid read uaTableData.
    uaTableData = prepareUA(st);
    {
        // "Dictionary names" only while the main window holds a dictionary.
        const QSignalBlocker b(dictCheck);
        // A check left from an earlier dictionary is taken back. The signal is blocked because
        // drawUAtable() is called right after this anyway.
        if (!hasDictionary()) dictCheck->setChecked(false);
        dictCheck->setEnabled(hasDictionary());
    }
    drawUAtable();
    corrGrid->fillRows(correlationTable(st));
    maxcliqGrid->fillRows(maximalCliquesTable(st));
    // The header texts are painted upright by the hook, so the row needs height for the length of
    // a name, while the columns can stay narrow.
    maxcliqGrid->setRowHeights(0, 80);
    maxcliqGrid->setColumnWidths(0, 32);
    maxcliqGrid->setColumnWidths(1, 96);
    maxcliq_dictCheck->setChecked(false);
    maxcliq_dictCheck->setEnabled(false);
    reproGrid->fillRows(reproducibilityTable(st));
    reproGrid->setColumnWidths(0, 32);
    longestGrid->fillRows(longestPathTable(st));
    cooccurGrid->fillRows(cooccurrenceTable(st));
    cherryGrid->fillRows(cherryTable(st));
    {
        // An empty list makes a table without the dictionary column. With a dictionary the names
        // are in column 1, which is why only then that column is widened.
        QStringList dictionaryNames;
        if (hasDictionary())
            for (int t = 1; t <= st.N; ++t)
                dictionaryNames << finddict(st.in->colnames.value(t - 1));
        taxfreqGrid->fillRows(frequencyTable(st, dictionaryNames));
        if (hasDictionary()) taxfreqGrid->setColumnWidths(1, 145);
    }
    diachronGrid->fillRows(diachronismTable(st));
    unmergedGrid->fillRows(unmergedTable(st));
    statsGrid->fillRows(statisticsTable(st));
    // A copy is sorted, so st keeps the order of the run. Sorting comes before the grid is filled,
    // because a click on row k opens element k - 1 of this list.
    sortedContra = st.contralist;
    sortContradictions(sortedContra);
    contrasGrid->fillRows(contradictionsTable(sortedContra));
    contrasGrid->setColumnWidths(0, 96);
    contrasGrid->setColumnWidths(1, 96);
    statsGrid->setColumnWidths(0, 90);
    diachronGrid->setColumnWidths(1, 96);
    // These three tables have no header row, so their first row must not be fixed.
    for (TResultGrid* g : {longestGrid, cherryGrid, unmergedGrid}) {
        g->setFixedRows(0);
        g->setColumnWidths(0, 40);
        g->setColumnWidths(1, 185);
    }
    realarcsGrid->fillRows(realArcsTable(st));
    virtualedgesGrid->fillRows(virtualEdgesTable(st));
    {
        const QSignalBlocker b(taxdistribSpin);
        // The lower limit of 1 keeps the range valid whatever N is. Without the blocker a changed
        // value would fill the distribution grid here and again just below.
        taxdistribSpin->setRange(1, std::max(1, st.N));
        taxdistribSpin->setValue(1);
    }
    filldistributiongrid();
    {
        const QSignalBlocker b1(biostratCombo), b2(maxcliqCombo);
        // Clearing and refilling changes the current index, and each change would redraw a graph.
        // Both signals are blocked, and the graphs are drawn once at the end.
        biostratCombo->clear();
        biostratCombo->addItem("All");
        for (int t = 1; t <= st.N; ++t) biostratCombo->addItem(QString::number(t));
        biostratCombo->setCurrentIndex(0);
        maxcliqCombo->clear();
        maxcliqCombo->addItem("All");
        for (int c = 1; c <= int(st.BGE.size()); ++c) maxcliqCombo->addItem(QString::number(c));
        maxcliqCombo->setCurrentIndex(0);
    }
    graphcliqplot();
    graphreproplot();
    graphbioplot();
    cumulplot();
}

void TunitaryForm::filldistributiongrid() {
    if (!computed()) return;
    const int t = taxdistribSpin->value();
    // Taxa count from 1 and colnames from 0. value() gives an empty text instead of failing when
    // there is no such name.
    taxonNameLabel->setText(st.in->colnames.value(t - 1));
    distributionGrid->fillRows(distributionTable(st, t));
    distributionGrid->setColumnWidths(0, 60);
}

// Sets the column order and the header names together and fills the table with them. The paint
// hook and the SVG export use the same uaOrder, so this is the place where it may change.
void TunitaryForm::drawUAtable() {
    if (!computed()) return;
    QStringList names;
    if (sortCheck->isChecked())
        uaOrder = uaSortOrder(uaTableData);
    else {
        uaOrder.clear();
        for (int t = 1; t <= uaTableData.uaN; ++t) uaOrder.push_back(t);
    }
    const bool dictionary = dictCheck->isChecked();
    // The names are gathered in the order of uaOrder, not of the taxon numbers, so that names and
    // columns stay in step.
    for (int t : uaOrder) {
        const QString name = st.in->colnames.value(t - 1);
        names << (dictionary ? finddict(name) : name);
    }
    uaGrid->fillRows(uaTable(uaTableData, uaOrder, names));
    // Dictionary names get a higher header row, 128 instead of 80, since the upright text has only
    // the row's height to run in.
    uaGrid->setRowHeights(0, dictionary ? 128 : 80);
    uaGrid->setColumnWidths(0, 32);
    uaGrid->setColumnWidths(1, 32);
    uaGrid->setColumnWidths(2, 40);
    // When only "Discontinuities" was changed the cell texts are the same as before, so a repaint
    // is asked for to let the hook draw the crosses anew.
    uaGrid->viewport()->update();
}

// Takes the names from the header cells from column 3 on, so the chart has the same order and the
// same kind of names as the table on screen. Gives an empty text when there is no completed run.
QString TunitaryForm::uaSvgText() const {
    if (!computed()) return QString();
    QStringList names;
    // The chart's header texts are the table's.
    for (int c = 3; c < uaGrid->ColumnCount(); ++c) names << uaGrid->Cells(c, 0);
    return uaSvg(uaTableData, uaOrder, names, observedCheck->isChecked());
}

// Lays the file's rows over the present ones from the top. With 5 rows present, a file of 3
// replaces the first three and leaves rows 4 and 5, while a file of 7 replaces all five and adds
// two.
void TunitaryForm::loadHardSuperpositions(const QByteArray& bytes) {
    const std::vector<QStringList> rows = unitary::loadSideFile(bytes, 2);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r < hardRows.size())
            hardRows[r] = rows[r];
        else
            hardRows.push_back(rows[r]);
    }
    fillSideGrid(hardsuperposGrid, {"Taxon above", "Taxon below"}, hardRows);
}

// Works like loadHardSuperpositions(), but with three columns per row. The new rows have no effect
// on shown results until the next compute(), which copies them into its Input.
void TunitaryForm::loadMarkers(const QByteArray& bytes) {
    const std::vector<QStringList> rows = unitary::loadSideFile(bytes, 3);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r < markerRows.size())
            markerRows[r] = rows[r];
        else
            markerRows.push_back(rows[r]);
    }
    fillSideGrid(markerGrid, {"Sample below", "Sample above", "Marker name"}, markerRows);
}

// Writes the stored rows, without the header the grid adds, and with the same column count that
// loading uses.
QByteArray TunitaryForm::hardSuperpositionsText() const {
    return unitary::saveSideFile(hardRows, 2);
}

QByteArray TunitaryForm::markersText() const {
    return unitary::saveSideFile(markerRows, 3);
}

// k is the row clicked in the grid, so 1 is the first contradiction after the header. The test
// against the list's size also covers a click on a row that has no entry.
void TunitaryForm::showContradiction(int k) {
    if (!computed() || k < 1 || k > int(sortedContra.size())) return;
    TuacontdetailForm* f = openform<TuacontdetailForm>(this);
    // The window gets its own copies: a new run or the closing of this window frees nothing
    // it shows.
    f->execute(sortedContra[std::size_t(k - 1)], st.in->colnames);
}

// ---- Graphs ----

void TunitaryForm::graphcliqplot() {
    // Drawn from the cliques of the last run, also of one that stopped after making them.
    const int M = cliqueCount;
    if (M == 0) return;
    // The matrix counts from 1 on both sides, and BGF[v][i] describes the relation from clique v
    // to clique i.
    const TarrayII& BGF = cliqueRelations;
    if (cliqGraph.start()) cliqGraph.grc->axes = false;
    grcontext* g = cliqGraph.grc.get();
    QStringList labels;
    for (int k = 1; k <= M; ++k) labels << QString::number(k);
    addLabelCircle(g, labels);
    const int sel = maxcliqCombo->currentIndex();
    // cyc[v] holds the cliques that are both among the predecessors and among the successors of v,
    // so an arc from v to one of them lies on a cycle. Element 0 is unused.
    std::vector<setofbyte16> cyc(std::size_t(M) + 1);
    for (int v = 1; v <= M; ++v)
        cyc[std::size_t(v)] = unitary::intersection(unitary::findPredecessors(v, M, BGF),
                                                    unitary::findSuccessors(v, M, BGF));
    // Cycle arcs are collected first and added after the double loop, so that the green arrows are
    // not covered by the other colours along the same lines.
    std::vector<std::pair<int, int>> cycleArcs;
    for (int v = 1; v <= M; ++v)
        for (int i = 1; i <= M; ++i) {
            // With a clique chosen, an arc stays if either end is that clique: for 3, the arcs 3
            // to 5 and 2 to 3 are drawn and 2 to 5 is skipped.
            if (i == v || (sel > 0 && v != sel && i != sel)) continue;
            // The code picks one colour: black for hardCode, blue for simpleCode, and red for a
            // value from 1 to simpleCode - 1. A value of zero or less draws nothing.
            const int f = BGF[std::size_t(v)][std::size_t(i)];
            if (f == unitary::hardCode && hardCheck->isChecked())
                addArrow(g, v, i, M, claBlack, TStrokeDash::Dash, TStrokeDash::Solid);
            else if (f == unitary::simpleCode && noncontraCheck->isChecked())
                addArrow(g, v, i, M, claBlue, TStrokeDash::Dash, TStrokeDash::Solid);
            else if (f >= 1 && f <= unitary::simpleCode - 1 && contraCheck->isChecked())
                addArrow(g, v, i, M, claRed, TStrokeDash::Dash, TStrokeDash::Solid);
            // This is tested apart from the chain above, so an arc on a cycle shows in green even
            // when the box for its own kind is off.
            if (f > 0 && inset16(i, cyc[std::size_t(v)]) && cycleCheck->isChecked())
                cycleArcs.push_back({v, i});
        }
    for (const auto& [v, i] : cycleArcs)
        addArrow(g, v, i, M, claGreen, TStrokeDash::Dash, TStrokeDash::Solid);
    setFixedRange(g, -1.2, 1.2);
    cliqGraph.show();
}

void TunitaryForm::graphreproplot() {
    if (!computed()) return;
    const int U = int(st.BGI.size());
    if (reproGraph.start()) reproGraph.grc->axes = false;
    grcontext* g = reproGraph.grc.get();
    QStringList labels;
    for (int k = 1; k <= U; ++k) labels << QString::number(k);
    addLabelCircle(g, labels);
    for (int i = 1; i <= U; ++i)
        for (int j = 1; j <= U; ++j) {
            if (i == j) continue;
            // One value can carry both marks: 1 draws only the blue arrow, 10 only the red line,
            // and 11 both.
            const int b = st.Bp[std::size_t(i)][std::size_t(j)];
            if ((b == 1 || b == 11) && reprosuperCheck->isChecked())
                addArrow(g, i, j, U, claBlue, TStrokeDash::Dot, TStrokeDash::Dash);
            if (b > 9 && repromergeCheck->isChecked()) {
                // A suggested merge has no direction, so it is a single solid line from vertex to
                // vertex instead of the two halves of addArrow().
                double xi, yi, xj, yj;
                circleVertex(i, U, xi, yi);
                circleVertex(j, U, xj, yj);
                addline(g, 0, claRed, xi, yi, xj, yj, TStrokeDash::Solid);
            }
        }
    setFixedRange(g, -1.2, 1.2);
    reproGraph.show();
}

void TunitaryForm::graphbioplot() {
    if (!computed()) return;
    const int N = st.N;
    if (bioGraph.start()) bioGraph.grc->axes = false;
    grcontext* g = bioGraph.grc.get();
    QStringList labels;
    for (int k = 1; k <= N; ++k)
        labels << (biostratlabelCheck->isChecked() ? st.in->colnames.value(k - 1)
                                                   : QString::number(k));
    addLabelCircle(g, labels);
    // A value of -1 in D[p][i] is drawn as a line without direction, and a value above 0 as an
    // arrow from p to i.
    const TarrayII& D = st.BGD;
    const int sel = biostratCombo->currentIndex();
    for (int p = 1; p <= N; ++p) {
        // As in the clique graph, the taxa on both sides of p are those that share a cycle with
        // it.
        const setofbyte16 cyc = unitary::intersection(unitary::findPredecessorsRev(p, N, D),
                                                      unitary::findSuccessorsRev(p, N, D));
        for (int i = 1; i <= N; ++i) {
            if (i == p || (sel > 0 && p != sel && i != sel)) continue;
            const int d = D[std::size_t(p)][std::size_t(i)];
            double xp, yp, xi, yi;
            circleVertex(p, N, xp, yp);
            circleVertex(i, N, xi, yi);
            // The test i < p draws the line once for a pair, rather than again when the loops meet
            // the same two taxa the other way round.
            if (biostratedgeCheck->isChecked() && i < p && d == -1)
                addline(g, 0, claBlue, xp, yp, xi, yi, TStrokeDash::Solid);
            if (biostratarcCheck->isChecked() && d > 0)
                addArrow(g, p, i, N, claRed, TStrokeDash::Dot, TStrokeDash::Dash);
            if (biostratcycleCheck->isChecked() && d > 0 && inset16(i, cyc))
                addArrow(g, p, i, N, claGreen, TStrokeDash::Dot, TStrokeDash::Dash);
            if (biostrats3Check->isChecked() && i < p && d == -1)
                for (int j = 1; j <= N; ++j) {
                    if (D[std::size_t(p)][std::size_t(j)] > 0 &&
                        D[std::size_t(j)][std::size_t(i)] > 0) {
                        addline(g, 0, claPurple, xp, yp, xi, yi, TStrokeDash::Solid);
                        addArrow(g, p, j, N, claPurple, TStrokeDash::Dot, TStrokeDash::Dash);
                        addArrow(g, j, i, N, claPurple, TStrokeDash::Dot, TStrokeDash::Dash);
                    }
                    // The same search with the arcs reversed. It is not an else branch, as one j
                    // may satisfy both directions.
                    if (D[std::size_t(j)][std::size_t(p)] > 0 &&
                        D[std::size_t(i)][std::size_t(j)] > 0) {
                        addline(g, 0, claPurple, xp, yp, xi, yi, TStrokeDash::Solid);
                        addArrow(g, i, j, N, claPurple, TStrokeDash::Dot, TStrokeDash::Dash);
                        addArrow(g, j, p, N, claPurple, TStrokeDash::Dot, TStrokeDash::Dash);
                    }
                }
        }
    }
    setFixedRange(g, -1.2, 1.2);
    bioGraph.show();
}

void TunitaryForm::cumulplot() {
    if (!computed()) return;
    if (cumulGraph.start()) {
        cumulGraph.grc->axes = true;
        cumulGraph.grc->xlabeltext = "Cumulated FADs";
        cumulGraph.grc->ylabeltext = "Cumulated LADs";
    }
    grcontext* g = cumulGraph.grc.get();
    updatescale(g);
    TarrayD x, y;
    // Fills x and y with the cumulated first and last appearances, one point per unitary
    // association, matching the axis titles above.
    cumulativePoints(st, x, y);
    plotxydots(g, x, y, claBlue, false);
    // Scaling follows the plotting because it has to fit the points just added; unlike the
    // circular graphs, this one has no range known beforehand.
    autoscale(g, true, true);
    cumulGraph.show();
}
