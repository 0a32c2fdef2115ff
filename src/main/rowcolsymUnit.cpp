/*
 * Lists the groups of the selection with a colour and a symbol for each, and writes the choices
 * into the main grid as soon as a cell edit ends. execute has to run first: it reads the selection
 * into arr and records it in reading_, and the edit handler uses arr to find the rows and reading_
 * to check the main grid before writing. Apart from this, the eight image buttons load pictures
 * into arrays that belong to the main window.
 */
#include "main/rowcolsymUnit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/colors.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

TrowcolsymForm::TrowcolsymForm(QWidget* owner) : TtoolForm(owner, "Row colors/symbols") {
    setObjectName("rowcolsymForm");
    resize(482, 332);
    // Panel1 spans the window's foot; the grid and Panel2 keep a margin above it.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(9, 9, 9, 0);
    auto* left = new QVBoxLayout;
    auto* title = new QLabel("<b>Set color and symbol according to group</b>", this);
    title->setAlignment(Qt::AlignCenter);
    left->addWidget(title);
    symGrid = new TGrid(this);
    symGrid->setObjectName("symGrid");
    symGrid->setColumnCount(3);
    symGrid->setRowCount(1);
    symGrid->setFixedRows(1);
    symGrid->setFixedColumns(1);
    // The cells are chosen through their editors; nothing is selected.
    symGrid->setSelectionMode(TGridSelectionMode::None);
    for (int c = 0; c < 3; ++c) symGrid->setColumnWidths(c, 100);
    // Row 0 holds the headings and column 0 the group names, so only the colour and symbol cells
    // below the headings get a list.
    symGrid->editorHook = [](int col, int row) {
        TGridEditor e;
        if (row >= 1 && col == 1) {
            e.kind = TGridEditor::Combo;
            e.items = alphaColorNames();
        } else if (row >= 1 && col == 2) {
            e.kind = TGridEditor::Combo;
            e.items = TmainForm::symbolNames();
        } else {
            e.kind = TGridEditor::ReadOnly;
        }
        return e;
    };
    connect(symGrid, &TGrid::cellEditDone, this,
            [this](int col, int row) { symGridCellEditDone(col, row); });
    left->addWidget(symGrid, 1);
    h->addLayout(left, 1);
    auto* imagePanel = new QWidget(this);
    imagePanel->setObjectName("Panel2");
    auto* pl = new QVBoxLayout(imagePanel);
    pl->addWidget(new QLabel("<b>Load image symbol</b>", imagePanel));
    for (int k = 1; k <= 8; ++k) {
        auto* b = new QPushButton(QString("Image %1").arg(k), imagePanel);
        b->setObjectName(QString("imageButton%1").arg(k));
        b->setProperty("tag", k);
        // k is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(b, &QPushButton::clicked, this, [this, k] { imageButtonClick(k); });
        pl->addWidget(b);
        imageButtons[k] = b;
    }
    pl->addStretch(1);
    h->addWidget(imagePanel);
    v->addLayout(h, 1);
    auto* bottomPanel = new QWidget(this);
    bottomPanel->setObjectName("Panel1");
    auto* bottom = new QVBoxLayout(bottomPanel);
    bottom->setContentsMargins(9, 6, 9, 9);
    v->addWidget(bottomPanel);
    closeButton = addButtonBar(this, bottom, QString(), {}, ButtonsAt::Right).close;
}

void TrowcolsymForm::execute() {
    // Dropped before the read so that no earlier selection is carried over. If the read fails, the
    // list is not refilled and the window is not raised.
    arr.reset();
    if (!main().getarray(arr)) return;
    reading_.takeSelection(*main().MainGrid, arr->firstrow, arr->numrows, arr->firstcol);
    symGrid->BeginUpdate();
    symGrid->setRowCount(arr->numgroups1 + 1);
    symGrid->setCells(0, 0, "Group");
    symGrid->setCells(1, 0, "Color");
    symGrid->setCells(2, 0, "Symbol");
    // Group numbers start at 1 and so equal the grid row, while group1names starts at 0. Every
    // opening puts all groups back to Black and Dot, but the main grid keeps its values until a
    // cell is edited.
    for (int g = 1; g <= arr->numgroups1; ++g) {
        symGrid->setCells(0, g, arr->group1names[g - 1]);
        symGrid->setCells(1, g, "Black");
        symGrid->setColors(1, g, claBlack);
        symGrid->setCells(2, g, "Dot");
    }
    symGrid->EndUpdate();
    for (int k = 1; k <= 8; ++k) {
        const QImage& img = main().symbitmaps[std::size_t(k)];
        imageButtons[k]->setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
    }
    show();
    raise();
}

void TrowcolsymForm::symGridCellEditDone(int col, int row) {
    if (!arr) return;
    if (col == 1 && row >= 1) {
        const TAlphaColor c = colorOrBlack(symGrid->Cells(col, row));
        // The colour stored here is what the loop below writes out; the cell's text is rewritten
        // from it so that both agree.
        symGrid->setColors(col, row, c);
        symGrid->setCells(col, row, alphaColorToString(c));
    }
    TmainForm& m = main();
    // The main grid may have changed since execute read it, which would make the row numbers in
    // arr wrong. On refusal nothing is written there, though symGrid keeps the new choice.
    if (!reading_.checkOrRefuse(*m.MainGrid)) return;
    GridChange change(m);
    // One edit writes both cells for the rows of all groups, so groups still at Black and Dot get
    // these values too. Rows with a missing or out-of-range group number are left as they are.
    for (int i = 1; i <= arr->numrows; ++i) {
        const int g = arr->group1nums[std::size_t(i)];
        if (g == missinggroup || g < 1 || g > arr->numgroups1) continue;
        // i counts from 1: with firstrow 5, i = 1 is grid row 5 and i = 3 is row 7.
        const int r = arr->firstrow + i - 1;
        m.MainGrid->setCells(1, r, alphaColorToString(symGrid->Colors(1, g)));
        m.MainGrid->setCells(2, r, symGrid->Cells(2, g));
    }
    change.commit(true);
}

void TrowcolsymForm::imageButtonClick(int num) {
    FileDialogRequest request;
    request.title = "Open";
    const FileDialogAnswer answer = openFileDialog(request);
    if (answer.accepted()) openimage(answer.path, num);
}

void TrowcolsymForm::openimage(const QString& fname, int num) {
    if (num < 1 || num > 8) return;
    TmainForm& m = main();
    QImage img;
    // A failed load clears only the name; the picture and the button's icon from an earlier load
    // stay.
    if (!img.load(fname)) {
        m.symbitmapnames[std::size_t(num)].clear();
        return;
    }
    m.symbitmaps[std::size_t(num)] = img;
    m.symbitmapnames[std::size_t(num)] = fname;
    imageButtons[num]->setIcon(QIcon(QPixmap::fromImage(img)));
    // Requests a repaint, as replacing the picture changes no cell of the grid.
    m.MainGrid->viewport()->update();
}
