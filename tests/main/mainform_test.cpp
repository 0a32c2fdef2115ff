// The main window at start-up, its grid layout, attribute cells, tool bar and closing.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include "core/descriptive.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

using testkit::typeCell;

TEST_F(MainFormTest, StartsWithTheEmptyLayout) {
    EXPECT_EQ(form().windowTitle(), "Untitled");
    EXPECT_EQ(grid().RowCount(), 102);
    EXPECT_EQ(grid().ColumnCount(), 30);
    EXPECT_EQ(grid().displayText(4, 0), "A");
    EXPECT_EQ(grid().displayText(29, 0), "Z");
    EXPECT_EQ(grid().displayText(0, 3), "1");
    EXPECT_EQ(grid().displayText(0, 101), "99");
    EXPECT_EQ(grid().Cells(1, 0), "Color");
    EXPECT_EQ(grid().Cells(2, 0), "Symbol");
    EXPECT_EQ(grid().Cells(3, 0), "Name");
    EXPECT_EQ(grid().Cells(0, 1), "Type");
    EXPECT_EQ(grid().Cells(0, 2), "Name");
    for (int r : {3, 50, 101}) {
        EXPECT_EQ(grid().Cells(1, r), "Black");
        EXPECT_EQ(grid().Colors(1, r), 0xFF000000u);
        EXPECT_EQ(grid().Cells(2, r), "Dot");
        EXPECT_EQ(grid().Colors(2, r), 0xFFFAEBD7u);
    }
    EXPECT_EQ(grid().Cells(4, 1), "-");
    EXPECT_EQ(grid().Colors(7, 2), 0xFFFAEBD7u);
    // Attribute rows and columns hidden, four fixed columns and three fixed rows.
    EXPECT_EQ(grid().RowHeights(1), 0);
    EXPECT_EQ(grid().ColumnWidths(2), 0);
    EXPECT_EQ(grid().FixedColumns(), 4);
    EXPECT_EQ(grid().FixedRows(), 3);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::CellRange);
    EXPECT_EQ(grid().Selection(), (TGridRect{4, 3, 4, 3}));
    EXPECT_FALSE(form().dirtyflag);
    EXPECT_EQ(form().undostatelist.size(), 1u);
}

// Each start seeds the generator the same way, so a permutation test repeats its p.
TEST_F(MainFormTest, PermutationResultsRepeatFromStartToStart) {
    auto permutationP = [] {
        TarrayD a = {0, 1.1, 2.3, 1.9, 3.2, 2.8}, b = {0, 2.9, 3.5, 4.1, 3.3, 2.2, 3.9};
        double p = 0;
        permmeans(a, b, p, std::fabs(mean(a) - mean(b)), 999);
        return p;
    };
    const double first = permutationP();
    EXPECT_NE(permutationP(), first);  // the sequence goes on within a run
    TmainForm second;                  // a fresh start
    EXPECT_EQ(permutationP(), first);
}

TEST_F(MainFormTest, ClosingRightAfterStartAsksNothing) {
    QCloseEvent e;
    QApplication::sendEvent(&form(), &e);
    EXPECT_TRUE(e.isAccepted());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(MainFormTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheData) {
    typeCell(form(), 4, 3, "12.5");
    EXPECT_TRUE(form().dirtyflag);
    dialogs().answer("Cancel");
    QCloseEvent e;
    QApplication::sendEvent(&form(), &e);
    EXPECT_FALSE(e.isAccepted());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].type, mtWarning);
    EXPECT_EQ(dialogs().messages[0].text, "There are unsaved changes. Do you really want to quit?");
    EXPECT_EQ(grid().Cells(4, 3), "12.5");
    dialogs().answer("OK");
    QCloseEvent e2;
    QApplication::sendEvent(&form(), &e2);
    EXPECT_TRUE(e2.isAccepted());
}

// Enter presses the default button of the real box: it keeps the table. (The recorder answers
// an unqueued question with the default button too.)
TEST_F(MainFormTest, TheUnsavedChangesQuestionKeepsTheTableByDefault) {
    typeCell(form(), 4, 3, "12.5");
    QCloseEvent e;
    QApplication::sendEvent(&form(), &e);
    EXPECT_FALSE(e.isAccepted());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].defaultButton, mbCancel);

    auto recorder = setDialogHandler(std::make_unique<QtDialogHandler>());
    QString shownText;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen) return;
        seen = true;
        shownText = box->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        if (box->isVisible()) box->reject();
    });
    poll.start(10);
    QCloseEvent e2;
    QApplication::sendEvent(&form(), &e2);
    poll.stop();
    setDialogHandler(std::move(recorder));
    EXPECT_TRUE(seen);
    EXPECT_EQ(shownText, "There are unsaved changes. Do you really want to quit?");
    EXPECT_FALSE(e2.isAccepted());
    EXPECT_EQ(grid().Cells(4, 3), "12.5");
}

// A main window destroyed with a cell edit open: the edit is committed while the grid goes,
// after the window's own part is gone, so no handler or hook of the window may run then (the
// sanitizer build reports a call into the departed window).
TEST(MainFormLifetime, NothingOfTheWindowRunsWhileItsGridIsDestroyed) {
    auto* f = new TmainForm();
    f->rowAttribCheck->setChecked(true);
    f->show();
    QApplication::processEvents();
    TGrid* g = f->MainGrid;
    bool deleting = false;
    int calls = 0;
    const auto display = g->cellDisplayHook;
    g->cellDisplayHook = [&, display](int c, int r) {
        if (deleting) ++calls;
        return display(c, r);
    };
    for (int col : {1, 4}) {
        g->setCurrentIndex(g->model()->index(g->modelRow(3), g->modelCol(col)));
        g->edit(g->currentIndex());
    }
    QApplication::processEvents();
    f->dirtyflag = false;
    deleting = true;
    delete f;
    EXPECT_EQ(calls, 0);
}

TEST_F(MainFormTest, PrintformPrintsAWindowAndCancelPrintsNothing) {
    QWidget w;
    w.resize(200, 100);
    form().printform(&w);
    EXPECT_EQ(dialogs().printCount, 1);
    EXPECT_TRUE(QFileInfo(dialogs().printFile).size() > 0);
    dialogs().answerCancel();
    form().printform(&w);
    EXPECT_EQ(dialogs().printCount, 1);
}

TEST_F(MainFormTest, AnyTextCanBeTypedWithoutTouchingOtherCells) {
    typeCell(form(), 5, 4, "7");
    const QString junk = QString("\t\r\n\"?,;") + QChar(0) + QString(5000, QChar(0x263A));
    typeCell(form(), 4, 3, junk);
    EXPECT_EQ(grid().Cells(4, 3), junk);
    EXPECT_EQ(grid().Cells(5, 4), "7");
    EXPECT_EQ(grid().Cells(4, 4), "");
}

TEST_F(MainFormTest, TypeCellSetsAndRemovesTheHeaderMarker) {
    typeCell(form(), 5, 1, "Group");
    EXPECT_EQ(grid().columnMarker(5), "g_blue");
    const std::pair<const char*, const char*> cases[] = {
        {"Ordinal", "o_blue"}, {"Nominal", "n_blue"}, {"Binary", "b_blue"}, {"-", ""}};
    for (const auto& [type, marker] : cases) {
        typeCell(form(), 5, 1, type);
        EXPECT_EQ(grid().columnMarker(5), marker) << type;
    }
}

// The marker is drawn on the column's header as a blue tag (the style's section painting left
// the painter's clip empty, so nothing of it showed).
TEST_F(MainFormTest, TypeMarkerIsDrawnOnTheColumnHeader) {
    form().show();
    typeCell(form(), 5, 1, "Group");
    QCoreApplication::processEvents();
    QHeaderView* header = grid().horizontalHeader();
    const QImage image = header->grab().toImage();
    // Marker-blue pixels in the section of grid column c.
    const auto bluePixels = [&](int c) {
        const int left = header->sectionViewportPosition(grid().modelCol(c));
        const int width = header->sectionSize(grid().modelCol(c));
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, image.width()); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p.blue() > 150 && p.red() < 80) ++n;
            }
        return n;
    };
    EXPECT_GT(bluePixels(5), 50);
    EXPECT_EQ(bluePixels(4), 0);
    EXPECT_EQ(bluePixels(6), 0);
}

// The marker stands beside the column's name, not over its first letter (dune's group column
// "Management" read "Ganagement"), and the column is wide enough for both.
TEST_F(MainFormTest, TypeMarkerStandsBesideTheColumnName) {
    form().show();
    fill("\tA\tManagement\nr1\t1\tSF\n");
    typeCell(form(), 5, 1, "Group");
    QCoreApplication::processEvents();
    QHeaderView* header = grid().horizontalHeader();
    const QImage image = header->grab().toImage();
    const int m = grid().modelCol(5);
    const int left = header->sectionViewportPosition(m), width = header->sectionSize(m);
    // The marker's blue and the name's dark pixels, by their columns of pixels.
    int blueRight = -1, textLeft = INT_MAX, textRight = -1;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = left + 2; x < left + width - 2; ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.blue() > 150 && p.red() < 80) {
                blueRight = std::max(blueRight, x);
            } else if (std::max({p.red(), p.green(), p.blue()}) < 110) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
    ASSERT_GE(blueRight, 0);
    ASSERT_GE(textRight, 0);
    EXPECT_LT(blueRight, textLeft);
    QFont bold = grid().font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance("Management") + 12 + 12);
}

TEST_F(MainFormTest, NamesShowAtOnceInTheFixedHeaders) {
    typeCell(form(), 3, 5, "Sample X");
    EXPECT_EQ(grid().displayText(0, 5), "Sample X");
    EXPECT_EQ(grid().Cells(0, 5), "3");
    typeCell(form(), 6, 2, "Length");
    EXPECT_EQ(grid().displayText(6, 0), "Length");
}

TEST_F(MainFormTest, ColourCellTakesTheColourOfItsText) {
    typeCell(form(), 1, 4, "skyblue");
    EXPECT_EQ(grid().Cells(1, 4), "SkyBlue");
    EXPECT_EQ(grid().Colors(1, 4), 0xFF87CEEBu);
}

TEST_F(MainFormTest, AttributeChecksShowAndHideTheAttributeCells) {
    form().rowAttribCheck->setChecked(true);
    EXPECT_EQ(grid().ColumnWidths(1), 100);
    EXPECT_EQ(grid().FixedColumns(), 1);
    EXPECT_EQ(form().findstartcol, 1);
    form().colAttribCheck->setChecked(true);
    EXPECT_EQ(grid().RowHeights(2), grid().DefaultRowHeight());
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(form().findstartrow, 1);
    form().rowAttribCheck->setChecked(false);
    form().colAttribCheck->setChecked(false);
    EXPECT_EQ(grid().ColumnWidths(3), 0);
    EXPECT_EQ(grid().RowHeights(1), 0);
    EXPECT_EQ(grid().FixedColumns(), 4);
    EXPECT_EQ(grid().FixedRows(), 3);
    EXPECT_EQ(form().findstartcol, 4);
    EXPECT_EQ(form().findstartrow, 3);
}

TEST_F(MainFormTest, PasteBeyondTheGridGrowsItWithDefaultAttributes) {
    // 2 rows starting at the last data row, into columns Y..AB (grid 28..31).
    QString block = "1\t2\t3\t4\r\n5\t6\t7\t8";
    grid().pasteText(block, 28, 101);
    EXPECT_EQ(grid().RowCount(), 103);
    EXPECT_EQ(grid().ColumnCount(), 32);
    EXPECT_EQ(grid().Cells(31, 102), "8");
    EXPECT_EQ(grid().Cells(1, 102), "Black");
    EXPECT_EQ(grid().Cells(2, 102), "Dot");
    EXPECT_EQ(grid().Cells(3, 102), "100");
    EXPECT_EQ(grid().Cells(31, 1), "-");
    EXPECT_EQ(grid().Cells(31, 2), "31");
    EXPECT_EQ(grid().Colors(3, 101), 0xFFFAEBD7u);
    EXPECT_TRUE(form().dirtyflag);
    EXPECT_EQ(form().undostatelist.size(), 2u);
}

TEST_F(MainFormTest, PastedColourTextThatNamesNoColourBecomesBlack) {
    form().MainGrid->pasteText("Red\r\nnot a colour", 1, 3);
    EXPECT_EQ(grid().Colors(1, 3), 0xFFFF0000u);
    EXPECT_EQ(grid().Cells(1, 4), "Black");
    EXPECT_EQ(grid().Colors(1, 4), 0xFF000000u);
}

// Data pasted into a row leave its colour cell showing the colour, not the colour's name on
// the attribute background; the first data row as any other.
TEST_F(MainFormTest, ColourCellsShowTheirColourAfterAPaste) {
    form().rowAttribCheck->setChecked(true);
    typeCell(form(), 1, 4, "Red");
    form().resize(1024, 700);
    form().show();
    grid().pasteText("1\t2\r\n3\t4", 4, 3);
    QApplication::processEvents();
    const QImage shot = grid().viewport()->grab().toImage();
    struct Case {
        int row;
        QRgb colour;
    } cases[] = {{3, qRgb(0, 0, 0)}, {4, qRgb(255, 0, 0)}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid().Colors(1, c.row), 0xFF000000u | c.colour) << c.row;
        const QRect cell =
            grid().visualRect(grid().model()->index(grid().modelRow(c.row), grid().modelCol(1)));
        ASSERT_TRUE(cell.isValid());
        const QPoint centre = cell.center() * shot.devicePixelRatio();
        EXPECT_EQ(shot.pixel(centre) & 0xFFFFFFu, c.colour & 0xFFFFFFu) << c.row;
    }
    form().hide();
}

// The window is never narrower than its tool bar needs, from the moment it exists: its boxes
// never overlap.
TEST_F(MainFormTest, TheWindowIsAtLeastAsWideAsItsToolBar) {
    auto* bar = form().findChild<QWidget*>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(form().minimumWidth(), bar->minimumSizeHint().width());
    form().resize(400, 500);
    form().show();
    QApplication::processEvents();
    const auto boxes = bar->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 4);
    for (int i = 0; i + 1 < boxes.size(); ++i)
        EXPECT_LE(boxes[i]->geometry().right(), boxes[i + 1]->geometry().left())
            << boxes[i]->title().toStdString();
    EXPECT_LE(boxes.last()->geometry().right(), bar->width());
    form().hide();
}

TEST_F(MainFormTest, HeaderClicksSwitchSelectionModes) {
    form().MainGridFixedCellClick(0, 7);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::WholeRows);
    EXPECT_EQ(grid().Selection().top, 7);
    EXPECT_EQ(grid().Selection().bottom, 7);
    grid().setTopRow(40);
    const int top = grid().TopRow();
    form().MainGridFixedCellClick(6, 0);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::WholeColumns);
    EXPECT_TRUE(grid().isColumnMarked(6));
    EXPECT_FALSE(grid().isColumnMarked(5));
    EXPECT_EQ(grid().TopRow(), top);  // the view does not jump
    form().MainGridCellClick(5, 5);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::CellRange);
    EXPECT_EQ(grid().Selection(), (TGridRect{5, 5, 5, 5}));
}

TEST_F(MainFormTest, ClickModeRadios) {
    form().dragRadio->setChecked(true);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::None);
    EXPECT_TRUE(grid().dragging());
    form().selectRadio->setChecked(true);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::WholeColumns);
    EXPECT_FALSE(grid().dragging());
    // A click on a normal cell starts a cell range from either click mode.
    form().dragRadio->setChecked(true);
    form().MainGridCellClick(6, 4);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::CellRange);
    EXPECT_EQ(grid().Selection(), (TGridRect{6, 4, 6, 4}));
}

TEST_F(MainFormTest, DraggingMovesDataColumnsOnly) {
    grid().setCells(4, 3, "a");
    grid().setCells(4, 2, "first");
    grid().moveColumn(4, 6);
    EXPECT_EQ(grid().Cells(6, 3), "a");
    EXPECT_EQ(grid().Cells(6, 2), "first");
    EXPECT_FALSE(grid().canDragColumnHook(3));
    EXPECT_TRUE(grid().canDragColumnHook(4));
}

TEST_F(MainFormTest, DraggingAColumnHeaderMovesTheColumn) {
    grid().setCells(5, 2, "B");
    grid().setCells(5, 3, "b1");
    form().dragRadio->setChecked(true);
    // Drag header "B" (grid column 5, section 4) onto "D" (grid column 7).
    grid().horizontalHeader()->moveSection(4, 6);
    EXPECT_EQ(grid().Cells(7, 2), "B");
    EXPECT_EQ(grid().Cells(7, 3), "b1");
    EXPECT_EQ(grid().horizontalHeader()->visualIndex(4), 4);  // the view keeps its order
    // Attribute columns stay where they are.
    grid().horizontalHeader()->moveSection(2, 6);
    EXPECT_EQ(grid().Cells(7, 2), "B");
    EXPECT_EQ(grid().Cells(3, 0), "Name");
}

// The drawing over cells: black/white view and the row symbol markers.
static QImage drawCell(TGrid& g, int col, int row, int w = 40, int h = 20) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    g.afterDrawHook(&p, QRect(0, 0, w, h), col, row);
    return img;
}

TEST_F(MainFormTest, BlackWhiteViewFillsNumbersOnly) {
    grid().setCells(4, 3, "0");
    grid().setCells(4, 4, "2.5");
    grid().setCells(4, 5, "?");
    form().squareCheck->setChecked(true);
    EXPECT_EQ(drawCell(grid(), 4, 3).pixel(20, 10), qRgb(255, 255, 255));
    EXPECT_EQ(drawCell(grid(), 4, 4).pixel(20, 10), qRgb(0, 0, 0));
    EXPECT_EQ(drawCell(grid(), 4, 5).pixel(20, 10), QColor(Qt::gray).rgb());
    form().squareCheck->setChecked(false);
    EXPECT_EQ(drawCell(grid(), 4, 4).pixel(20, 10), QColor(Qt::gray).rgb());
}

TEST_F(MainFormTest, SymbolMarkerUsesTheRowColourOrBlack) {
    grid().setCells(1, 3, "Red");
    grid().setCells(2, 3, "Fill square");
    EXPECT_EQ(drawCell(grid(), 0, 3).pixel(33, 10), qRgb(255, 0, 0));
    grid().setCells(1, 4, "no such colour");
    EXPECT_EQ(drawCell(grid(), 0, 4).pixel(33, 10), qRgb(0, 0, 0));
}
