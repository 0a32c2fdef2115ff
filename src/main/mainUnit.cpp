/*
 * Runs the main window around one grid that holds the table together with its attributes: columns
 * 0 to 3 and rows 0 to 2 carry numbers, colours, symbols, names and types, and data begins at
 * column 4, row 3. The constructor builds tool bar, grid and menus, installs the hooks that supply
 * the grid's texts, editors, drawing and paste rules, then fills a blank table and starts the undo
 * history. Edits, pastes and deletions come back as grid signals, which maintain dirtyflag and the
 * history; closing asks first when dirtyflag is set. runVorn() creates this window with its
 * companions and runs the event loop.
 */
#include "main/mainUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QMap>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/geometry/googlemapsUnit.h"
#include "analyses/transforms/expressionUnit.h"
#include "core/colors.h"
#include "core/random.h"
#include "core/sizelimits.h"
#include "graphics/basketUnit.h"
#include "graphics/graphUnit.h"
#include "kit/controls.h"
#include "main/editicons.h"
#include "main/importsettingsUnit.h"
#include "main/menutable.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/printing.h"
#include "scripting/scriptUnit.h"
#include "scripting/scriptoutputUnit.h"

TmainForm* mainForm = nullptr;

namespace {
const QString kTypeMarkerGroup = QStringLiteral("g_blue");
}

const QStringList& TmainForm::symbolNames() {
    static const QStringList names = {
        "Dot",         "Plus",        "Square",        "Fill square",  "X",       "O",
        "Diamond",     "Star",        "Triangle",      "Dash",         "Bar",     "Oval",
        "Fill triang", "Inv. triang", "Fill inv. tri", "Fill diamond", "Image 1", "Image 2",
        "Image 3",     "Image 4",     "Image 5",       "Image 6",      "Image 7", "Image 8"};
    return names;
}

const QStringList& TmainForm::columnTypeNames() {
    static const QStringList names = {"-", "Group", "Ordinal", "Nominal", "Binary"};
    return names;
}

// The comparison is exact, so "-" and an unknown type both give a null string, the value
// initializeGrid() passes to clear a column's marker.
QString TmainForm::typeMarker(const QString& type) {
    if (type == "Group") return kTypeMarkerGroup;
    if (type == "Ordinal") return QStringLiteral("o_blue");
    if (type == "Nominal") return QStringLiteral("n_blue");
    if (type == "Binary") return QStringLiteral("b_blue");
    return QString();
}

void TmainForm::setTypeMarker(int col, const QString& type) {
    MainGrid->setColumnMarker(col, typeMarker(type));
}

TmainForm::TmainForm() {
    // Set before anything is built, so code reached during construction already finds this window
    // through the global.
    mainForm = this;
    setObjectName("mainForm");
    setWindowTitle("Untitled");

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The check box handlers use MainGrid, so no box may be toggled before the grid is assigned
    // below.
    QWidget* toolBar = buildToolBar();
    layout->addWidget(toolBar);
    // The tool bar's boxes have fixed widths: narrower, they would overlap one another.
    setMinimumWidth(toolBar->minimumSizeHint().width());
    MainGrid = new TGrid(central);
    MainGrid->setObjectName("MainGrid");
    MainGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    MainGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    layout->addWidget(MainGrid, 1);
    setCentralWidget(central);

    // Only the shown text is replaced. Cells(0, 3) still holds its number "1" while the header
    // displays the name in Cells(3, 3), so names stay readable when the attribute columns are
    // hidden.
    MainGrid->cellDisplayHook = [this](int col, int row) -> QString {
        // The fixed row-number column shows the row's name, the header row the column's name.
        if (col == 0 && row >= 3) return MainGrid->Cells(3, row);
        if (row == 0 && col >= 4) return MainGrid->Cells(col, 2);
        return MainGrid->Cells(col, row);
    };
    // A name typed into the shown name row widens its column as a loaded name does.
    MainGrid->setHeaderTextRow(2);
    // Only colour, symbol and type cells get a drop-down list; other cells return the
    // default-constructed TGridEditor. The lower bounds keep the header cells of the same columns
    // and rows out.
    MainGrid->editorHook = [](int col, int row) {
        TGridEditor e;
        if (col == 1 && row >= 3) {
            e.kind = TGridEditor::Combo;
            e.items = alphaColorNames();
        } else if (col == 2 && row >= 3) {
            e.kind = TGridEditor::Combo;
            e.items = symbolNames();
        } else if (row == 1 && col >= 4) {
            e.kind = TGridEditor::Combo;
            e.items = columnTypeNames();
        }
        return e;
    };
    MainGrid->afterDrawHook = [this](QPainter* p, const QRect& r, int col, int row) {
        drawCell(p, r, col, row);
    };
    // Code throughout addresses attribute columns 1 to 3 and attribute rows 1 and 2 by fixed
    // index, so only data columns and data rows may change places.
    MainGrid->canDragColumnHook = [](int col) { return col > 3; };
    MainGrid->canDragRowHook = [](int row) { return row > 2; };
    // Works out how large the table would be after the paste and returns the refusal text, empty
    // when it fits. With data filled to row 20 and column 8, a block reaching row 50 and column 6
    // is judged as filled to row 50 and column 8.
    MainGrid->pasteRefusalHook = [this](const TGridRect& r) {
        int maxrow = 0, maxcol = 0;
        boundgrid(maxrow, maxcol);
        // A block that stays within the attribute rows or columns adds no data cells, so it leaves
        // the filled extent as it is.
        if (r.bottom >= 3 && r.right >= 4) {
            maxrow = std::max(maxrow, r.bottom);
            maxcol = std::max(maxcol, r.right);
        }
        // The block's edges are inclusive zero-based indexes, so one ending in row 120 needs 121
        // rows. A block inside the present grid leaves the counts unchanged.
        return gridLimitRefusal(std::max(MainGrid->RowCount(), r.bottom + 1),
                                std::max(MainGrid->ColumnCount(), r.right + 1), maxrow, maxcol);
    };
    // An open editor is closed before a pasted cell is written, so its text can't land on top of
    // the pasted value later.
    MainGrid->beforePasteCellHook = [this](int, int) { MainGrid->endEditing(); };
    MainGrid->afterPasteCellHook = [this](int col, int row, const QString& value) {
        pasteCellDefaults(col, row, value);
    };
    connect(MainGrid, &TGrid::cellEditDone, this, &TmainForm::MainGridCellEditDone);
    connect(MainGrid, &TGrid::cellClicked, this, &TmainForm::MainGridCellClick);
    connect(MainGrid, &TGrid::fixedCellClicked, this, &TmainForm::MainGridFixedCellClick);
    connect(MainGrid, &TGrid::pasted, this, [this](const TGridRect&) { MainGridClipboardPaste(); });
    connect(MainGrid, &TGrid::cellsChanged, this, [this] { dirtyflag = true; });
    // Cells emptied with the Delete key are one step of the undo history.
    connect(MainGrid, &TGrid::deleted, this, [this](const TGridRect&) { undosave(false); });
    installFileDrop();

    buildMenus();
    // The designed client area, 768 x 576, as much wider as the tool bar and the thirteen menu
    // titles need in the font in use: a narrower menu bar folds its last menus away.
    resize(std::max({768, menuBar()->sizeHint().width(), toolBar->minimumSizeHint().width()}), 576);

    // FormCreate.
    initializeGrid();
    doundo = true;
    dictionarynum = 0;
    // Filling the blank table may itself have raised cellsChanged, which is already connected, so
    // the flag can be cleared only after initializeGrid().
    dirtyflag = false;
    first = true;
    undostatelist.clear();
    undolistExists = true;
    // The blank table is recorded as the first state, so that undo has something to lead back to.
    undosave(false);
    undopt = 0;
    // Every run repeats the same random sequence, so permutation results repeat too.
    setseed(-2);
    setgaussflag(0);
    for (int i = 1; i <= 8; ++i) {
        symbitmaps[std::size_t(i)] = QImage();
        symbitmapnames[std::size_t(i)].clear();
    }
    // The graph engine draws "Image 1".."Image 8" with these pictures.
    const QImage* pictures[8];
    // symbitmaps is used from index 1, the engine's array from 0, so pictures[0] points to "Image
    // 1". These are addresses of this form's own members, valid only while it lives, which is why
    // the destructor withdraws them.
    for (int i = 0; i < 8; ++i) pictures[i] = &symbitmaps[std::size_t(i + 1)];
    setSymbolPictures(pictures);
    // The same rule as in the check box handlers: while attributes are hidden a search starts at
    // the first data cell, column 4 and row 3, and so passes over cells nobody can see.
    findstartcol = rowAttribCheck->isChecked() ? 1 : 4;
    findstartrow = colAttribCheck->isChecked() ? 1 : 3;
}

TmainForm::~TmainForm() {
    // The grid is destroyed after this body, with the window's other children: an edit still
    // open commits then, and the view may still ask for texts. None of it may reach this form.
    MainGrid->clearHooks();
    MainGrid->disconnect(this);
    // If another form has been constructed since, it has registered its own pictures and taken
    // over the global; this one must then leave both alone.
    if (mainForm == this) setSymbolPictures(nullptr);
    freeundo();
    if (mainForm == this) mainForm = nullptr;
}

QWidget* TmainForm::buildToolBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("ToolBar1");
    bar->setFixedHeight(81);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);

    auto* show = new QGroupBox("Show", bar);
    show->setFixedWidth(145);
    auto* sl = new QVBoxLayout(show);
    sl->setContentsMargins(6, 2, 2, 2);
    rowAttribCheck = new QCheckBox("Row attributes", show);
    rowAttribCheck->setObjectName("rowAttribCheck");
    colAttribCheck = new QCheckBox("Column attributes", show);
    colAttribCheck->setObjectName("colAttribCheck");
    sl->addWidget(rowAttribCheck);
    sl->addWidget(colAttribCheck);
    h->addWidget(show);

    // One callback serves both buttons and asks selectRadio which is on. It reads the member when
    // it runs, so it may run only after the assignments below.
    const kit::RadioGroup click = kit::addRadioGroup(
        h, "Click mode", {{"selectRadio", "Select"}, {"dragRadio", "Drag rows/columns"}}, 0,
        QString(), [this] { selectRadio->isChecked() ? selectRadioChange() : dragRadioChange(); });
    click.box->setFixedWidth(185);
    selectRadio = click.buttons[0];
    dragRadio = click.buttons[1];

    auto* edit = new QGroupBox("Edit", bar);
    edit->setFixedWidth(217);
    auto* el = new QGridLayout(edit);
    el->setContentsMargins(4, 2, 4, 2);
    auto makeButton = [edit](const char* name, const QString& text, const char* icon) {
        auto* b = new QToolButton(edit);
        b->setObjectName(name);
        b->setText(text);
        b->setIcon(editicons::icon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        return b;
    };
    cutButton = makeButton("cutButton", " Cut", "edit-cut");
    copyButton = makeButton("copyButton", " Copy", "edit-copy");
    pasteButton = makeButton("pasteButton", " Paste", "edit-paste");
    selectallButton = makeButton("selectallButton", " Select all", "edit-select-all");
    el->addWidget(cutButton, 0, 0);
    el->addWidget(copyButton, 0, 1);
    el->addWidget(pasteButton, 1, 0);
    el->addWidget(selectallButton, 1, 1);
    h->addWidget(edit);

    auto* view = new QGroupBox("View", bar);
    view->setFixedWidth(145);
    auto* vl = new QVBoxLayout(view);
    vl->setContentsMargins(6, 2, 2, 2);
    bandCheck = new QCheckBox("Bands", view);
    bandCheck->setObjectName("bandCheck");
    squareCheck = new QCheckBox("Black/white (1/0)", view);
    squareCheck->setObjectName("squareCheck");
    vl->addWidget(bandCheck);
    vl->addWidget(squareCheck);
    h->addWidget(view);
    h->addStretch(1);

    connect(cutButton, &QToolButton::clicked, this, [this] { cutButtonClick(); });
    connect(copyButton, &QToolButton::clicked, this, [this] { copyButtonClick(); });
    connect(pasteButton, &QToolButton::clicked, this, [this] { pasteButtonClick(); });
    connect(selectallButton, &QToolButton::clicked, this, [this] { selectallButtonClick(); });
    connect(rowAttribCheck, &QCheckBox::toggled, this, [this] { rowAttribCheckChange(); });
    connect(colAttribCheck, &QCheckBox::toggled, this, [this] { colAttribCheckChange(); });
    connect(bandCheck, &QCheckBox::toggled, this, [this] { bandCheckChange(); });
    connect(squareCheck, &QCheckBox::toggled, this, [this] { squareCheckChange(); });
    return bar;
}

void TmainForm::buildMenus() {
    // Each command's path becomes nested menus ending in an action: "A>B>C" gives menu A, menu B
    // inside it and action C. The path needs at least one '>', because parent is still null at
    // addAction() otherwise.
    MainMenu = menuBar();
    MainMenu->setObjectName("MainMenu");
    QMap<QString, QMenu*> menus;
    for (const MenuCommand& c : menuCommands()) {
        const QStringList captions = c.path.split('>');
        QMenu* parent = nullptr;
        QString prefix;
        for (int i = 0; i + 1 < captions.size(); ++i) {
            prefix += captions[i] + '>';
            // The map is keyed by the whole prefix, here "A>" and then "A>B>", so commands with
            // the same prefix share a menu while equal captions under different parents stay
            // apart. operator[] inserts a null entry for a new prefix, and the reference stores
            // the created menu in it.
            QMenu*& m = menus[prefix];
            if (!m) m = parent ? parent->addMenu(captions[i]) : MainMenu->addMenu(captions[i]);
            parent = m;
        }
        QAction* a = parent->addAction(captions.last());
        // The action is named after its handler without the ending, so "MenuExitClick" becomes
        // "MenuExit". menuAction() shortens names the same way to find it; the two must change
        // together.
        QString name = c.handler;
        if (name.endsWith("Click")) name.chop(5);
        a->setObjectName(name);
        if (!c.shortcut.isEmpty()) a->setShortcut(c.shortcut);
        // A command without a function still appears in the menu, but greyed out.
        a->setEnabled(bool(c.run));
        // The lambda keeps a pointer into the list from menuCommands(), so that list must outlive
        // the menus and must not move its entries.
        const MenuCommand* command = &c;
        connect(a, &QAction::triggered, this, [this, command] {
            if (command->run) command->run(*this);
        });
    }
}

QAction* TmainForm::menuAction(const QString& path) const {
    const MenuCommand* c = findMenuCommand(path);
    if (!c) return nullptr;
    QString name = c->handler;
    if (name.endsWith("Click")) name.chop(5);
    // The search goes through nested menus too. Commands that share a handler also share an object
    // name, and then findChild() returns just one of their actions.
    return MainMenu->findChild<QAction*>(name);
}

// ---------------------------------------------------------------------------------------------
// Grid layout

void TmainForm::initializeGrid() {
    TGrid* g = MainGrid;
    g->BeginUpdate();
    // Three leading rows and 99 data rows, four leading columns and 26 data columns. The loops
    // below run to the last indexes, 101 and 29, and must follow if these counts change.
    g->setRowCount(102);
    g->setColumnCount(30);
    g->clearCells();
    // A new or opened table starts with the columns' first widths, whatever the last one had.
    g->resetColumnWidths();
    for (int r = 3; r <= 101; ++r) {
        // Data rows are numbered from 1: row 3 gets "1" and row 101 gets "99". The same number
        // serves as the row's first name.
        const QString number = QString::number(r - 2);
        g->setCells(0, r, number);
        g->setCells(1, r, "Black");
        g->setColors(1, r, claBlack);
        g->setCells(2, r, "Dot");
        g->setCells(3, r, number);
        g->setColors(2, r, claAntiqueWhite);
        g->setColors(3, r, claAntiqueWhite);
    }
    for (int c = 4; c <= 29; ++c) {
        // Column 4 gives 65, the letter A, and column 29 gives 90, the letter Z.
        const QString letter(QChar(c + 61));
        g->setCells(c, 0, letter);
        g->setCells(c, 1, "-");
        g->setCells(c, 2, letter);
        g->setColors(c, 1, claAntiqueWhite);
        g->setColors(c, 2, claAntiqueWhite);
        // Removes the marker a previous table may have left, to match the "-" just written as the
        // type.
        g->setColumnMarker(c, QString());
    }
    g->setCells(1, 0, "Color");
    g->setCells(2, 0, "Symbol");
    g->setCells(3, 0, "Name");
    g->setCells(0, 1, "Type");
    g->setCells(0, 2, "Name");
    // Attribute rows and columns are hidden by zero size and not removed, so cell indexes are the
    // same whether they are shown or not.
    for (int r = 1; r <= 2; ++r) g->setRowHeights(r, 0);
    for (int c = 1; c <= 3; ++c) g->setColumnWidths(c, 0);
    g->EndUpdate();
    // The handlers bring the fixed counts back to 4 columns and 3 rows.
    const bool rowWas = rowAttribCheck->isChecked(), colWas = colAttribCheck->isChecked();
    rowAttribCheck->setChecked(false);
    colAttribCheck->setChecked(false);
    // setChecked(false) emits toggled, and so runs the handler, only if the box was checked. For a
    // box that was already clear the handler is called here, so each one runs once either way.
    if (!rowWas) rowAttribCheckChange();
    if (!colWas) colAttribCheckChange();
    g->setSelectionMode(TGridSelectionMode::CellRange);
    // The first data cell is selected and focused and the grid has the keys: what is typed or
    // pasted first goes there, not into the hidden attribute cell (1, 1) nor to the tool bar's
    // check box clicked last.
    g->setFocusedCell(4, 3);
    g->setSelection(TGridRect{4, 3, 4, 3});
    g->setFocus();
    // A new or opened table shows its first cells, wherever the previous one was scrolled to.
    g->setTopRow(0);
    g->setLeftCol(0);
}

// The search starts at the first data cell, so names, colours and other attributes don't count as
// filled.
void TmainForm::boundgrid(int& maxrow, int& maxcol) const {
    MainGrid->filledExtent(4, 3, maxrow, maxcol);
}

// Tests the row count alone, the column count alone and then the filled block, and returns the
// first refusal, or an empty string if none applies. The counts include the leading cells: 102
// rows and 30 columns are tested as 99 and 26.
QString TmainForm::gridLimitRefusal(qint64 rowCount, qint64 colCount, qint64 lastRow,
                                    qint64 lastCol) {
    QString why = sizelimits::checkGrid(rowCount - 3, 1);
    if (why.isEmpty()) why = sizelimits::checkGrid(1, colCount - 4);
    // These two are inclusive indexes, not counts: lastRow 50 and lastCol 8 mean 48 rows by 5
    // columns. Without a filled data cell there is no block to test.
    if (why.isEmpty() && lastRow >= 3 && lastCol >= 4)
        why = sizelimits::checkGrid(lastRow - 2, lastCol - 3);
    return why;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TmainForm::drawCell(QPainter* p, const QRect& rect, int col, int row) {
    // Runs after the grid has drawn the cell. The symbols and the black/white squares are placed
    // from (0, 0) using only the width and height of rect, so the painter's origin must be at the
    // cell's corner.
    if (col == 0 && row >= 3) {
        drawSymbolMarker(p, rect, row);
        return;
    }
    if (col == 1 && row >= 3) {
        // A colour cell shows the colour its text names, whatever background it was given;
        // a rim is left for the selection.
        p->fillRect(rect.adjusted(2, 2, -2, -2),
                    QColor::fromRgba(colorOrBlack(MainGrid->Cells(col, row))));
        return;
    }
    if (col >= 4 && row >= 3 && squareCheck->isChecked()) {
        QString s = MainGrid->Cells(col, row).trimmed();
        bool ok = false;
        // The number is read by the rules of the default locale, its decimal separator included.
        // An empty or textual cell fails to convert and keeps its normal look.
        const double v = QLocale().toDouble(s, &ok);
        if (!ok) return;
        const int w = rect.width(), h = rect.height();
        // QRect takes both corners as inclusive: a cell 64 wide is filled from 2 to 61, which
        // leaves two pixels on each side. Anything but zero is black, so 0.5 and -1 are too.
        p->fillRect(QRect(QPoint(2, 2), QPoint(w - 3, h - 3)),
                    v != 0 ? QColor(Qt::black) : QColor(Qt::white));
    }
}

void TmainForm::drawSymbolMarker(QPainter* p, const QRect& rect, int row) {
    const QColor color = QColor::fromRgba(colorOrBlack(MainGrid->Cells(1, row)));
    const QString symbol = MainGrid->Cells(2, row);
    const double W = rect.width(), H = rect.height();
    const double cy = H / 2;
    // The marker's box is 6 by 6, centred vertically and 4 from the right edge, clear of the start
    // of the name. A header cell of 60 by 20 puts it from (50, 7) to (56, 13).
    const QRectF B(QPointF(W - 10, cy - 3), QPointF(W - 4, cy + 3));
    // Pen, brush and antialiasing are changed below; the matching restore() keeps them from
    // affecting whatever is painted next.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(color, 1));
    p->setBrush(Qt::NoBrush);
    auto plus = [&] {
        p->drawLine(QPointF(W - 10, cy), QPointF(W - 4, cy));
        p->drawLine(QPointF(W - 7, cy - 3), QPointF(W - 7, cy + 3));
    };
    auto diagonals = [&] {
        p->drawLine(B.topLeft(), B.bottomRight());
        p->drawLine(B.bottomLeft(), B.topRight());
    };
    const QPolygonF diamond({QPointF(B.center().x(), B.top()), QPointF(B.right(), cy),
                             QPointF(B.center().x(), B.bottom()), QPointF(B.left(), cy)});
    const QPolygonF triangle({QPointF(B.center().x(), B.top()), B.bottomRight(), B.bottomLeft()});
    const QPolygonF invtriangle({B.topLeft(), B.topRight(), QPointF(B.center().x(), B.bottom())});
    if (symbol == "Plus") {
        plus();
    } else if (symbol == "Square") {
        p->drawRect(B);
    } else if (symbol == "Fill square") {
        p->setBrush(color);
        p->drawRect(B);
    } else if (symbol == "X") {
        diagonals();
    } else if (symbol == "O") {
        p->drawEllipse(B);
    } else if (symbol == "Diamond") {
        p->drawPolygon(diamond);
    } else if (symbol == "Star") {
        plus();
        diagonals();
    } else if (symbol == "Triangle") {
        p->drawPolygon(triangle);
    } else if (symbol == "Dash") {
        p->fillRect(QRectF(QPointF(W - 10, cy - 1), QPointF(W - 4, cy + 1)), color);
    } else if (symbol == "Bar") {
        p->fillRect(QRectF(QPointF(W - 8, cy - 3), QPointF(W - 6, cy + 3)), color);
    } else if (symbol == "Oval") {
        p->drawEllipse(QRectF(QPointF(W - 9, cy - 3), QPointF(W - 5, cy + 3)));
    } else if (symbol == "Fill triang") {
        p->setBrush(color);
        p->drawPolygon(triangle);
    } else if (symbol == "Inv. triang") {
        p->drawPolygon(invtriangle);
    } else if (symbol == "Fill inv. tri") {
        p->setBrush(color);
        p->drawPolygon(invtriangle);
    } else if (symbol == "Fill diamond") {
        p->setBrush(color);
        p->drawPolygon(diamond);
    } else if (symbol.startsWith("Image ") && symbol.size() == 7 && symbol[6] >= '1' &&
               symbol[6] <= '8') {
        // The condition admits exactly one digit from 1 to 8, so the index stays within the slots
        // the constructor sets up: "Image 3" takes symbitmaps[3].
        const QImage& img = symbitmaps[std::size_t(symbol[6].digitValue())];
        // A slot with no picture draws nothing, not even the dot. The height test also protects
        // the division below.
        if (!img.isNull() && img.height() > 0) {
            // Scales the picture to the row's height and keeps its proportions: with H = 21, a
            // picture of 40 by 20 gives w = 40. It is placed against the right edge, so a wide one
            // extends over the name.
            const double w = (H - 1) * img.width() / img.height();
            p->drawImage(QRectF(QPointF(W - w, 1), QPointF(W - 1, H - 1)), img);
        }
    } else {
        // "Dot" ends up here, and so does an empty or unknown symbol name.
        p->setBrush(color);
        p->drawEllipse(B);
    }
    p->restore();
}

// ---------------------------------------------------------------------------------------------
// Tool bar

void TmainForm::rowAttribCheckChange() {
    const bool on = rowAttribCheck->isChecked();
    MainGrid->BeginUpdate();
    // Showing the columns sets them to 100 again; a width chosen earlier isn't remembered.
    for (int c = 1; c <= 3; ++c) MainGrid->setColumnWidths(c, on ? 100 : 0);
    // While hidden, the attribute columns belong to the fixed part and column 4 is the first free
    // one. Once shown, column 0 alone stays fixed.
    MainGrid->setFixedColumns(on ? 1 : 4);
    MainGrid->EndUpdate();
    findstartcol = on ? 1 : 4;
}

void TmainForm::colAttribCheckChange() {
    const bool on = colAttribCheck->isChecked();
    MainGrid->BeginUpdate();
    for (int r = 1; r <= 2; ++r) MainGrid->setRowHeights(r, on ? MainGrid->DefaultRowHeight() : 0);
    // As with the columns: rows 0 to 2 are fixed while the attributes are hidden, only row 0 when
    // they are shown.
    MainGrid->setFixedRows(on ? 1 : 3);
    MainGrid->EndUpdate();
    findstartrow = on ? 1 : 3;
}

void TmainForm::selectRadioChange() {
    MainGrid->setSelectionMode(TGridSelectionMode::WholeColumns);
    MainGrid->setDragging(false);
}

void TmainForm::dragRadioChange() {
    MainGrid->setDragging(true);
    // With mode None, MainGridFixedCellClick() returns at once, so a press on a header doesn't
    // select while it is meant to drag.
    MainGrid->setSelectionMode(TGridSelectionMode::None);
}

void TmainForm::bandCheckChange() {
    MainGrid->setBands(bandCheck->isChecked());
}

void TmainForm::squareCheckChange() {
    // Nothing needs storing, because drawCell() reads the check box itself; a repaint is enough.
    MainGrid->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Grid events

void TmainForm::MainGridCellEditDone(int col, int row) {
    if (row == 1 && col >= 4) setTypeMarker(col, MainGrid->Cells(col, row));
    if (col == 1 && row >= 3) {
        // The colour editor leaves a colour; the cell shows its name.
        TAlphaColor c = claBlack;
        // Text that names no colour is left as typed, and drawCell() then paints whatever
        // colorOrBlack() makes of it.
        if (stringToAlphaColor(MainGrid->Cells(col, row), c)) {
            MainGrid->setColors(col, row, c);
            MainGrid->setCells(col, row, alphaColorToString(c));
        }
    }
    if (undolistExists) {
        // Records just the edited cell, with the scroll position and caption, and not a copy of
        // the grid. It must come after the colour step above, so that the history holds the
        // colour's final name and not the editor's text.
        auto s = std::make_unique<undostateT>();
        s->wholegrid = false;
        s->rowcount = MainGrid->RowCount();
        s->colcount = MainGrid->ColumnCount();
        s->cursrow = MainGrid->TopRow();
        s->curscol = MainGrid->LeftCol();
        s->cellrow = row;
        s->cellcol = col;
        s->cellstring = MainGrid->Cells(col, row);
        s->formcaption = caption();
        // maxrow and maxcol are last indexes, one less than the counts: 102 rows give 101.
        s->maxrow = s->rowcount - 1;
        s->maxcol = s->colcount - 1;
        appendUndoState(std::move(s));
    }
    dirtyflag = true;
}

void TmainForm::MainGridCellClick(int col, int row) {
    // Any mode but cell range, "Drag rows/columns"'s none included: a click on a data cell
    // starts a cell range there.
    if (col > 0 && row > 0 && MainGrid->selectionMode() != TGridSelectionMode::CellRange) {
        MainGrid->setSelectionMode(TGridSelectionMode::CellRange);
        MainGrid->setSelection(TGridRect{col, row, col, row});
    }
}

void TmainForm::MainGridFixedCellClick(int col, int row) {
    const TGridSelectionMode mode = MainGrid->selectionMode();
    if (mode == TGridSelectionMode::None) return;
    // The corner cell (0, 0) is neither kind of header, so a click there changes nothing. If the
    // mode already suits the clicked header, this method leaves the selection alone.
    const bool rowHeader = col == 0 && row > 0;
    const bool colHeader = col > 0 && row == 0;
    if (rowHeader && mode != TGridSelectionMode::WholeRows) {
        // Switch without letting the view jump sideways.
        const int left = MainGrid->LeftCol();
        MainGrid->setSelectionMode(TGridSelectionMode::WholeRows);
        MainGrid->selectRows({row});
        MainGrid->setLeftCol(left);
    } else if (colHeader && mode != TGridSelectionMode::WholeColumns) {
        // The counterpart for columns: selecting one may scroll the view vertically, so the top
        // row is put back afterwards.
        const int top = MainGrid->TopRow();
        MainGrid->setSelectionMode(TGridSelectionMode::WholeColumns);
        MainGrid->selectColumns({col});
        MainGrid->setTopRow(top);
    }
}

void TmainForm::pasteCellDefaults(int col, int row, const QString& value) {
    // Called after each pasted cell, since a paste can reach rows and columns that
    // initializeGrid() never filled. Only empty attributes are filled in, so pasted or existing
    // ones survive. A first cell pasted into row 103 gives that row "Black", "Dot" and the name
    // and number "101".
    TGrid* g = MainGrid;
    if (row >= 3) {
        if (g->Cells(1, row).isEmpty()) g->setCells(1, row, "Black");
        if (g->Cells(2, row).isEmpty()) g->setCells(2, row, "Dot");
        if (g->Cells(3, row).isEmpty()) g->setCells(3, row, QString::number(row - 2));
        if (g->Cells(0, row).isEmpty()) g->setCells(0, row, QString::number(row - 2));
    }
    if (col >= 4) {
        if (g->Cells(col, 1).isEmpty()) g->setCells(col, 1, "-");
        // Columns past Z have no letter, so the column's index becomes its name: "30" for the
        // first one beyond the blank table.
        if (g->Cells(col, 2).isEmpty()) g->setCells(col, 2, QString::number(col));
        g->setColors(col, 1, claAntiqueWhite);
        g->setColors(col, 2, claAntiqueWhite);
    }
    if (row == 1 && col >= 4) setTypeMarker(col, value);
    if (row >= 3) {
        // The colour cell keeps the colour its text names.
        for (int c = 2; c <= 3; ++c) g->setColors(c, row, claAntiqueWhite);
        // Column 1 is left out because the block below colours it from the pasted value.
        if (col != 1) g->setColors(1, row, colorOrBlack(g->Cells(1, row)));
    }
    if (col == 1 && row >= 3) {
        TAlphaColor c = claBlack;
        if (stringToAlphaColor(value, c)) {
            g->setColors(1, row, c);
        } else {
            // Pasted text that names no colour is replaced, so the cell's text and its background
            // still agree.
            g->setCells(1, row, "Black");
            g->setColors(1, row, claBlack);
        }
    }
}

void TmainForm::MainGridClipboardPaste() {
    // The whole paste becomes one step of the history, not one step per cell.
    undosave(false);
}

// ---------------------------------------------------------------------------------------------
// Closing

void TmainForm::closeEvent(QCloseEvent* event) {
    // Enter keeps the table: Cancel is the default answer.
    if (dirtyflag && MessageDlg("There are unsaved changes. Do you really want to quit?", mtWarning,
                                mbOK | mbCancel, mbCancel) != mrOk) {
        // Reached by any answer but OK; ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
}

void TmainForm::MenuExitClick() {
    // Goes through close(), so closeEvent() asks about unsaved changes here too.
    close();
}

int runVorn() {
    auto* form = new TmainForm();
    // Closing the window deletes it, so nothing here deletes form, and the destroyed signal used
    // below is sent at that moment. A QApplication must exist before this function is called.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The other windows that live for the whole run, hidden until their menu item is chosen;
    // they close with the main window.
    const auto expression = std::make_unique<TexpressionForm>();
    expressionForm = expression.get();
    // This window has no parent, so it wouldn't go away with the main window. Left visible, it
    // would keep the application from quitting after its last window, and exec() wouldn't return.
    QObject::connect(form, &QObject::destroyed, expression.get(), &QWidget::close);
    // This window and the four below get form as their owner or argument, so form has to exist
    // before them.
    createImportsettingsForm(form);
    startupScriptForm(form);
    startupScriptoutputForm(form);
    startupBasketForm(form);
    googlemapsForm = new TgooglemapsForm(form);
    form->show();
    const int rc = QApplication::exec();
    // The unique_ptr destroys the window when this function returns, so the global is cleared
    // first.
    expressionForm = nullptr;
    return rc;
}

// Every window prints its Layout1 through here: the picture placed on one page.
void TmainForm::printform(QWidget* layout) {
    printWidgetPicture(layout);
}
