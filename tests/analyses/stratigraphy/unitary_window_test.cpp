// The Unitary Associations window through its menu command: the selection checks, Compute and
// its pages, the side files, and the contradiction details window. The numbers of the stages
// are checked in unitary_calc_test.cpp; this example is worked by hand below.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "analyses/stratigraphy/uacontdetailUnit.h"
#include "analyses/stratigraphy/unitaryUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const menuPath = "Stratigraphy>Unitary Associations";

// Four sections, taxa A..E. S1: C over A; S2: B over D; S3: E over {A,B}; S4: {C,D}.
// Residual horizons {E}, {A,B}, {C,D}; cliques 1 {A,B}, 2 {C,D}, 3 {E}. Clique 2 lies above
// clique 1 by A < C and below it by D < B: one contradiction (1 pair each way, ratio 1), no
// arc between them; 1 < 3. The path 1, 3; clique 2 is left off it (a dead end, unmerged), so
// the run warns and the UA table shows C and D as grey ranges over UAs 1..2.
const char* const contradictory =
    "\tsec\tA\tB\tC\tD\tE\n"
    "r1\tS1\t0\t0\t1\t0\t0\n"
    "r2\tS1\t1\t0\t0\t0\t0\n"
    "r3\tS2\t0\t1\t0\t0\t0\n"
    "r4\tS2\t0\t0\t0\t1\t0\n"
    "r5\tS3\t0\t0\t0\t0\t1\n"
    "r6\tS3\t1\t1\t0\t0\t0\n"
    "r7\tS4\t0\t0\t1\t1\t0\n";

class UnitaryWindow : public MainFormTest {
protected:
    TunitaryForm* open(const QString& tsv, const QString& range, bool group = true) {
        fill(tsv);
        if (group) grid().setCells(testkit::gridColumn("A"), 1, "Group");
        select(range);
        form().menuAction(menuPath)->trigger();
        return form().findChild<TunitaryForm*>();
    }
    static QStringList row(TResultGrid* g, int r) {
        QStringList cells;
        for (int c = 0; c < g->ColumnCount(); ++c) cells << g->Cells(c, r);
        return cells;
    }
};

}  // namespace

TEST_F(UnitaryWindow, ComputesAndFillsEveryPage) {
    TunitaryForm* w = open(contradictory, "A1:F7");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Unitary Associations");
    EXPECT_FALSE(w->computed());
    EXPECT_EQ(w->sectionListBox->count(), 4);
    EXPECT_EQ(w->sectionListBox->selectedItems().size(), 4);
    EXPECT_EQ(w->secsimGrid->Cells(0, 0), "Section 1");

    w->goButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(dialogs().texts(mtWarning),
              QStringList({"Some cliques left unconnected - compositing of sections recommended"}));
    ASSERT_TRUE(w->computed());
    EXPECT_TRUE(w->goButton->isEnabled());
    EXPECT_EQ(w->reshorLabel->text(), "3");
    EXPECT_EQ(w->maxcliqLabel->text(), "3");
    EXPECT_EQ(w->contraLabel->text(), "1");
    EXPECT_EQ(w->cyclesLabel->text(), "0");
    EXPECT_EQ(w->uaLabel->text(), "2");
    EXPECT_EQ(w->virtuaLabel->text(), "0");

    EXPECT_EQ(row(w->contrasGrid, 1), QStringList({"2: r7", "1: r6", "1", "1", "1", "Click"}));
    EXPECT_EQ(row(w->unmergedGrid, 0), QStringList({"2", "r7"}));
    EXPECT_EQ(row(w->cherryGrid, 0), QStringList({"2", "r7"}));
    // UA table: UAs {A,B} and {E}; C and D grey (value 1) over both.
    EXPECT_EQ(w->uaTableData.uar2[1][3], 1);
    EXPECT_EQ(w->uaTableData.uar2[2][4], 1);
    EXPECT_EQ(w->uaTableData.uar2[2][5], 2);
    EXPECT_EQ(w->uaGrid->Cells(0, 1), "2");
    // Column widths set by the run: (grid, column, width).
    const struct {
        TResultGrid* grid;
        int col, width;
    } widths[] = {{w->uaGrid, 0, 32},       {w->uaGrid, 1, 32},           {w->uaGrid, 2, 40},
                  {w->reproGrid, 0, 32},    {w->maxcliqGrid, 0, 32},      {w->maxcliqGrid, 1, 96},
                  {w->contrasGrid, 0, 96},  {w->contrasGrid, 1, 96},      {w->statsGrid, 0, 90},
                  {w->diachronGrid, 1, 96}, {w->distributionGrid, 0, 60}, {w->taxfreqGrid, 1, 80},
                  {w->longestGrid, 0, 40},  {w->longestGrid, 1, 185}};
    for (const auto& c : widths)
        EXPECT_EQ(c.grid->ColumnWidths(c.col), c.width) << c.grid->objectName().toStdString();
    // Every page shows something.
    for (QWidget* page : w->pages()) {
        const QString caption = w->pageCaption(page);
        if (w->pageKind(page) == TbaseForm::PageKind::Picture)  // the Run page's controls
            EXPECT_EQ(caption, "Run");
        else if (w->pageKind(page) == TbaseForm::PageKind::Graph)
            EXPECT_GT(w->graphObjectCount(page), 0) << caption.toStdString();
        else
            EXPECT_FALSE(w->pageCopyText(page).trimmed().isEmpty()) << caption.toStdString();
    }
    const QString svg = w->uaSvgText();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 210 140\""));  // 5 taxa, 2 UAs
    EXPECT_EQ(svg.count("fill=\"gray\""), 4);

    // "Save as SVG" gives a file name without an extension ".svg", also in a folder whose name
    // holds a dot; a name with its own extension is kept.
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("j.doe"));
    const QString folder = tmp.path() + "/j.doe/";
    for (const auto& [given, written] : {std::pair<QString, QString>{"uachart", "uachart.svg"},
                                         {"chart.xml", "chart.xml"}}) {
        dialogs().answer(folder + given);
        w->findChild<QPushButton*>("uasaveButton")->click();
        QFile f(folder + written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readAll()), svg);
    }
    EXPECT_FALSE(QFile::exists(folder + "uachart"));
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// Records the Run page's six counts and its status line as each message box comes up.
class RunPageWatcher : public RecordingDialogHandler {
public:
    TunitaryForm* w = nullptr;
    QStringList seen;
    TModalResult messageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgButtons defaultButton) override {
        QStringList counts;
        for (QLabel* l : {w->reshorLabel, w->maxcliqLabel, w->contraLabel, w->cyclesLabel,
                          w->virtuaLabel, w->uaLabel})
            counts << l->text();
        seen << text + " | " + counts.join(",") + " | " + w->statusLabel->text();
        return RecordingDialogHandler::messageDlg(text, type, buttons, defaultButton);
    }
};

// A box stands over the Run page as the run had it then: the warning of the longest path after
// the residual horizons, cliques, contradictions and cycles were counted (the virtual edges and
// UAs not yet); a duplicate name before the run cleared the counts of the last run.
TEST_F(UnitaryWindow, MessageBoxesShowTheRunPageAsItStoodThen) {
    auto watcher = std::make_unique<RunPageWatcher>();
    RunPageWatcher* watch = watcher.get();
    std::unique_ptr<DialogHandler> previous = setDialogHandler(std::move(watcher));
    QString duplicated = contradictory;
    duplicated.replace("\tD\tE\n", "\tD\tA\n");
    TunitaryForm* w = open(duplicated, "A1:F7");
    ASSERT_NE(w, nullptr);
    watch->w = w;
    w->goButton->click();
    w->goButton->click();
    const QString unconnected =
        "Some cliques left unconnected - compositing of sections recommended | 3,3,1,0,, | "
        "Removing cycles pass 1";
    EXPECT_EQ(watch->seen.join("\n").toStdString(),
              QStringList({"Taxon A duplicated | ,,,,, | ", unconnected,
                           "Taxon A duplicated | 3,3,1,0,0,2 | ", unconnected})
                  .join("\n")
                  .toStdString());
    EXPECT_EQ(w->uaLabel->text(), "2");
    setDialogHandler(std::move(previous));
}

// The details window holds its own copy: a new run (and the closing of the UA window, which
// takes its child with it) leaves nothing dangling.
TEST_F(UnitaryWindow, ContradictionDetailsKeepTheirData) {
    TunitaryForm* w = open(contradictory, "A1:F7");
    ASSERT_NE(w, nullptr);
    w->goButton->click();
    ASSERT_TRUE(w->computed());
    emit w->contrasGrid->cellClicked(5, 1);
    auto* d = w->findChild<TuacontdetailForm*>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Contradiction details");
    EXPECT_EQ(d->size(), QSize(541, 409));
    EXPECT_EQ(d->underclique->text(), "2: r7");
    EXPECT_EQ(d->overclique->text(), "1: r6");
    EXPECT_EQ(row(d->contGrid, 0),
              QStringList({"2: r7", "1: r6", "Over/under", "Reproducibility"}));
    EXPECT_EQ(row(d->contGrid, 1), QStringList({"C", "A", "over", "1"}));
    EXPECT_EQ(row(d->contGrid, 2), QStringList({"D", "B", "under", "1"}));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(d->contGrid->ColumnWidths(c), 120) << c;
    // Two taxa per side and two arcs of two halves.
    EXPECT_EQ(d->graphObjectCount(d->pageByCaption("Graph")), 8);
    // Deselect S4: the new run has no contradiction, the details window keeps its own.
    w->sectionListBox->item(3)->setSelected(false);
    w->goButton->click();
    EXPECT_EQ(d->contra.arcs.size(), 2u);
    d->codeCheck->setChecked(true);
    EXPECT_EQ(row(d->contGrid, 1), QStringList({"C", "A", "over", "1"}));
    // Closing the UA window frees the details window with it.
    QPointer<TuacontdetailForm> details(d);
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(details.isNull());
}

TEST_F(UnitaryWindow, RefusesBadSelections) {
    struct Case {
        const char* name;
        QString tsv, range;
        bool group;
        QString error;
    } cases[] = {
        {"no group column", "\ta\tb\nr1\t1\t0\nr2\t0\t1\n", "A1:B2", false,
         "Need one group column (sections)"},
        {"one taxon", "\tsec\ta\nr1\tS\t1\nr2\tS\t1\n", "A1:B2", true, "Too few taxa (min 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        TunitaryForm* w = open(c.tsv, c.range, c.group);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

// Hard superpositions from a side file (LF line ends, a name with blanks) decree A above C; the
// grids keep their rows for a new selection; Save writes them back with TABs and CR LF.
TEST_F(UnitaryWindow, SideFilesAndHardSuperpositions) {
    TunitaryForm* w = open(contradictory, "A1:F7");
    ASSERT_NE(w, nullptr);
    w->loadHardSuperpositions("A\tC\nsome taxon\t.\n");
    EXPECT_EQ(row(w->hardsuperposGrid, 1), QStringList({"A", "C"}));
    EXPECT_EQ(row(w->hardsuperposGrid, 2), QStringList({"some taxon", ""}));
    // The side grids' columns: 200 wide for hard superpositions, 150 for marker beds.
    for (int c = 0; c < 2; ++c) EXPECT_EQ(w->hardsuperposGrid->ColumnWidths(c), 200) << c;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(w->markerGrid->ColumnWidths(c), 150) << c;
    EXPECT_EQ(w->hardSuperpositionsText(), QByteArray("A\tC\t\r\nsome taxon\t.\t\r\n"));
    w->goButton->click();
    ASSERT_TRUE(w->computed());
    // C below A by decree (against S1): BGD[C][A] hard, BGD[A][C] cleared.
    EXPECT_EQ(w->st.BGD[3][1], unitary::hardCode);
    EXPECT_EQ(w->st.BGD[1][3], 0);

    // A merge threshold that is not a whole number: an error box and no run.
    dialogs().clear();
    w->mergeEdit->setText("1.5");
    w->goButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"'1.5' is not a valid integer value"}));
    EXPECT_EQ(w->reshorLabel->text(), "3");  // the labels of the last run stay

    // A file that cannot be opened.
    dialogs().clear();
    dialogs().answer(QDir::temp().filePath("no/such/file.txt"));
    w->findChild<QPushButton*>("loadmarkerButton")->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"Could not open file"}));

    // Saving and loading the marker grid through the file dialogs.
    QTemporaryDir dir;
    const QString path = dir.filePath("beds.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("r2\t.\tBed one\t\r\n");
    f.close();
    dialogs().clear();
    dialogs().answer(path);
    w->findChild<QPushButton*>("loadmarkerButton")->click();
    EXPECT_EQ(row(w->markerGrid, 1), QStringList({"r2", "", "Bed one"}));
    const QString saved = dir.filePath("saved.txt");
    dialogs().answer(saved);
    w->findChild<QPushButton*>("savemarkerButton")->click();
    QFile g(saved);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("r2\t.\tBed one\t\r\n"));
}

// The window can't be closed while it computes: a close asked for during the run (the run
// processes pending events between stages) is refused; afterwards it closes.
TEST_F(UnitaryWindow, RefusesToCloseWhileComputing) {
    TunitaryForm* w = open(contradictory, "A1:F7");
    ASSERT_NE(w, nullptr);
    bool closedDuringRun = true;
    bool busyDuringRun = false;
    QTimer::singleShot(0, w, [&] {
        busyDuringRun = w->processing && !w->goButton->isEnabled();
        closedDuringRun = w->close();
    });
    w->goButton->click();
    EXPECT_TRUE(busyDuringRun);
    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->computed());
    EXPECT_TRUE(w->close());
}

// Graph filters and the UA table's options.
TEST_F(UnitaryWindow, GraphFiltersAndTableOptions) {
    TunitaryForm* w = open(contradictory, "A1:F7");
    ASSERT_NE(w, nullptr);
    w->goButton->click();
    ASSERT_TRUE(w->computed());
    QWidget* cliques = w->pageByCaption("Graph of cliques");
    // Three labels and the arrow 1 -> 3 (two halves); clique 2 touches no arc.
    EXPECT_EQ(w->graphObjectCount(cliques), 5);
    EXPECT_EQ(w->maxcliqCombo->count(), 4);
    w->maxcliqCombo->setCurrentIndex(2);
    EXPECT_EQ(w->graphObjectCount(cliques), 3);
    w->maxcliqCombo->setCurrentIndex(3);
    EXPECT_EQ(w->graphObjectCount(cliques), 5);
    w->noncontraCheck->setChecked(false);
    EXPECT_EQ(w->graphObjectCount(cliques), 3);
    // The label of clique 1 is asked for at (1.08 - 0.03, 0.03) (the label placer may move it).
    const grobject& first = *w->cliqGraph.grc->grobjects.front();
    EXPECT_NEAR(first.x1r, 1.05, 1e-12);
    EXPECT_NEAR(first.y1r, 0.03, 1e-12);

    // Biostrat graph: 5 labels, co-occurrences A-B and C-D as lines.
    QWidget* bio = w->pageByCaption("Biostrat graph");
    EXPECT_EQ(w->graphObjectCount(bio), 7);
    w->biostratarcCheck->setChecked(true);  // A<C, A<E, B<E, D<B as arrows of two halves
    EXPECT_EQ(w->graphObjectCount(bio), 15);

    // Sort taxa on: by lowest UA (A and B of equal key in heap order, E, then C and D which
    // stand in no UA); off: the data columns' order A..E.
    EXPECT_EQ(QStringList({w->uaGrid->Cells(3, 0), w->uaGrid->Cells(4, 0)}),
              QStringList({"B", "A"}));
    EXPECT_EQ(w->uaGrid->Cells(5, 0), "E");
    w->sortCheck->setChecked(false);
    EXPECT_EQ(w->uaGrid->Cells(5, 0), "C");
    EXPECT_EQ(w->uaGrid->Cells(7, 0), "E");

    // Distribution of taxon E (5): in UA 2, held by r5 (S3) which fits UA 2 alone.
    w->taxdistribSpin->setValue(5);
    EXPECT_EQ(w->taxonNameLabel->text(), "E");
    EXPECT_EQ(w->distributionGrid->Cells(3, 1), "2");
    EXPECT_EQ(w->distributionGrid->Cells(1, 1), "0");
}

// The pages stand in five tab sets, each with its own tabs, and Copy gives the text of the page
// showing in the set showing.
TEST_F(UnitaryWindow, TabSetsAndCopyOfTheNestedPage) {
    TunitaryForm* w = open(contradictory, "A1:F7");
    ASSERT_NE(w, nullptr);
    w->goButton->click();
    ASSERT_TRUE(w->computed());
    const std::vector<std::pair<QString, QStringList>> sets = {
        {"Control",
         {"Run", "Section similarities", "Hard taxon superpositions", "Hard marker beds"}},
        {"Taxa",
         {"Biostrat graph", "Co-occurrences", "Virtual Edges", "Frequency", "Distribution",
          "Diachronism"}},
        {"Cliques", {"Maximal cliques", "Contradictions", "Statistics"}},
        {"Cliques graph",
         {"Graph of cliques", "Longest path", "Dead ends+islands", "Unmerged cliques"}},
        {"UAs",
         {"UA table", "Correlations", "Reproducibility", "Reprod. graph", "Cumulative",
          "Real arcs"}},
    };
    QTabWidget* top = w->pageTabs;
    ASSERT_EQ(top->count(), int(sets.size()));
    for (int i = 0; i < top->count(); ++i) {
        EXPECT_EQ(top->tabText(i), sets[std::size_t(i)].first);
        auto* set = qobject_cast<QTabWidget*>(top->widget(i));
        ASSERT_NE(set, nullptr) << top->tabText(i).toStdString();
        QStringList captions;
        for (int k = 0; k < set->count(); ++k) captions << set->tabText(k);
        EXPECT_EQ(captions, sets[std::size_t(i)].second);
    }
    // The run's controls are on Control > Run.
    EXPECT_EQ(w->currentPage(), w->pageByCaption("Run"));
    EXPECT_TRUE(w->pageByCaption("Run")->isAncestorOf(w->goButton));
    // Section similarities is captioned above its table, and the caption stays out of Copy.
    QWidget* secsim = w->pageByCaption("Section similarities");
    w->showPage(secsim);
    const auto* secsimCaption = secsim->findChild<QLabel*>("secsimLabel");
    ASSERT_NE(secsimCaption, nullptr);
    EXPECT_EQ(secsimCaption->text(), "Taxa common to two sections");
    EXPECT_TRUE(secsimCaption->isVisibleTo(w));
    EXPECT_LT(secsimCaption->geometry().bottom(), w->secsimGrid->geometry().top());
    EXPECT_FALSE(w->pageCopyText(secsim).contains("Taxa common"));

    // Copy follows the nested tabs: Cliques > Contradictions, then UAs > Correlations.
    for (const char* caption : {"Contradictions", "Correlations", "Frequency"}) {
        QWidget* page = w->pageByCaption(caption);
        w->showPage(page);
        EXPECT_EQ(w->currentPage(), page) << caption;
        QApplication::clipboard()->clear();
        w->copyButton->click();
        EXPECT_EQ(QApplication::clipboard()->text(), w->pageCopyText(page)) << caption;
        EXPECT_FALSE(w->pageCopyText(page).isEmpty()) << caption;
    }
}

// "Dictionary names": off and disabled while the main window holds no dictionary; with one, the
// UA table's headers and the Frequency table show the names of the taxon codes (a code not in
// the dictionary keeps its own).
TEST_F(UnitaryWindow, DictionaryNames) {
    TunitaryForm* w = open(contradictory, "A1:F7");
    ASSERT_NE(w, nullptr);
    w->goButton->click();
    ASSERT_TRUE(w->computed());
    EXPECT_FALSE(w->dictCheck->isEnabled());
    EXPECT_FALSE(w->dictCheck->isChecked());
    EXPECT_EQ(w->taxfreqGrid->ColumnCount(), 2);

    form().dictionarynum = 3;
    form().dictionarycode[1] = "A";
    form().dictionaryname[1] = "Globigerina bulloides";
    form().dictionarycode[2] = "E";
    form().dictionaryname[2] = "Orbulina universa";
    form().dictionarycode[3] = "X";
    form().dictionaryname[3] = "Not in the data";
    w->goButton->click();
    ASSERT_TRUE(w->dictCheck->isEnabled());
    EXPECT_FALSE(w->dictCheck->isChecked());
    // Sorted columns B, A, E, C, D (see GraphFiltersAndTableOptions).
    auto headers = [w] {
        QStringList h;
        for (int c = 3; c < w->uaGrid->ColumnCount(); ++c) h << w->uaGrid->Cells(c, 0);
        return h;
    };
    EXPECT_EQ(headers(), QStringList({"B", "A", "E", "C", "D"}));
    w->dictCheck->setChecked(true);
    EXPECT_EQ(headers(),
              QStringList({"B", "Globigerina bulloides", "Orbulina universa", "C", "D"}));
    EXPECT_EQ(w->uaGrid->RowHeights(0), 128);
    EXPECT_TRUE(w->uaSvgText().contains(">Orbulina universa</text>"));
    w->dictCheck->setChecked(false);
    EXPECT_EQ(w->uaGrid->RowHeights(0), 80);
    // Frequency: taxon, its dictionary name, localities.
    ASSERT_EQ(w->taxfreqGrid->ColumnCount(), 3);
    EXPECT_EQ(row(w->taxfreqGrid, 0), QStringList({"Taxon", "", "Localities"}));
    EXPECT_EQ(row(w->taxfreqGrid, 1), QStringList({"A", "Globigerina bulloides", "2"}));
    EXPECT_EQ(row(w->taxfreqGrid, 2), QStringList({"B", "B", "2"}));

    // A dictionary gone (another file read): the box is unchecked and disabled at the next run.
    w->dictCheck->setChecked(true);
    form().dictionarynum = 0;
    w->goButton->click();
    EXPECT_FALSE(w->dictCheck->isEnabled());
    EXPECT_FALSE(w->dictCheck->isChecked());
    EXPECT_EQ(headers(), QStringList({"B", "A", "E", "C", "D"}));
}

// A run that stops at the longest path has made its cliques: the graph of cliques draws them
// when one of its options changes. S1: C over A; S2: B over D; S3 {A,B}; S4 {C,D}. Cliques 1
// {A,B} and 2 {C,D} lie one above the other by A < C and below it by D < B, with equal weights:
// no arc, so no superposition between cliques.
TEST_F(UnitaryWindow, GraphOfCliquesAfterARunThatStopsAtTheLongestPath) {
    const char* const balanced =
        "\tsec\tA\tB\tC\tD\n"
        "r1\tS1\t0\t0\t1\t0\n"
        "r2\tS1\t1\t0\t0\t0\n"
        "r3\tS2\t0\t1\t0\t0\n"
        "r4\tS2\t0\t0\t0\t1\n"
        "r5\tS3\t1\t1\t0\t0\n"
        "r6\tS4\t0\t0\t1\t1\n";
    TunitaryForm* w = open(balanced, "A1:E6");
    ASSERT_NE(w, nullptr);
    w->goButton->click();
    EXPECT_EQ(dialogs().texts(mtWarning),
              QStringList({"No superpositions between cliques - no stratigraphic information"}));
    EXPECT_FALSE(w->computed());
    EXPECT_EQ(w->maxcliqLabel->text(), "2");
    EXPECT_EQ(w->contraLabel->text(), "1");
    QWidget* cliques = w->pageByCaption("Graph of cliques");
    // The filter of a completed run's cliques does not draw them.
    w->maxcliqCombo->addItem("1");
    w->maxcliqCombo->setCurrentIndex(1);
    EXPECT_LE(w->graphObjectCount(cliques), 0);
    w->maxcliqCombo->setCurrentIndex(0);
    w->cycleCheck->setChecked(true);
    // The two clique numbers at vertex 1 (right) and vertex 2 (left), and no arrow.
    ASSERT_EQ(w->graphObjectCount(cliques), 2);
    const auto& objects = w->cliqGraph.grc->grobjects;
    EXPECT_EQ(objects[0]->text, "1");
    EXPECT_NEAR(objects[0]->x1r, 1.05, 1e-12);
    EXPECT_NEAR(objects[0]->y1r, 0.03, 1e-12);
    EXPECT_EQ(objects[1]->text, "2");
    EXPECT_NEAR(objects[1]->x1r, -1.11, 1e-12);
    EXPECT_NEAR(objects[1]->y1r, 0.03, 1e-12);
}
