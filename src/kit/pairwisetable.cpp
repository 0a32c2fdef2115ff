/*
 * Builds and fills the square comparison grids and lays notes or lists over their header row.
 * setupPairGrid makes the lasting settings; for a new result resetPairGrid sizes the grid and
 * writes the names before filltukey or fillpairs adds numbers and colours. The tables count
 * samples from 1, so sample i sits in grid row and column i, and index 0 is left for the names.
 * setCells and setColors take the column first, then the row.
 */
#include "kit/pairwisetable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "analyses/univariate/anovaReport.h"
#include "platform/resultgrid.h"

// The returned layout is empty; the caller adds the controls. If the page's layout is not a
// QVBoxLayout, the panel remains a child of the page without a place in its layout.
QHBoxLayout* addPageTopPanel(TResultGrid* grid) {
    QWidget* page = grid->parentWidget();
    auto* panel = new QWidget(page);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(6, 2, 6, 2);
    if (auto* l = qobject_cast<QVBoxLayout*>(page->layout())) l->insertWidget(0, panel);
    return h;
}

// The grid becomes the control's owner. Qt hides a widget when its parent changes and nothing here
// shows it again, so call this before the grid is visible.
void placeOverGrid(TResultGrid* grid, QWidget* control, const QRect& place) {
    control->setParent(grid);
    control->setGeometry(place);
    control->raise();
    // The header row reaches below the control by a row's height and shows its names at its
    // foot: the table's first row starts under the control.
    QHeaderView* header = grid->horizontalHeader();
    // QRect::bottom is the last pixel row inside the rectangle, hence the + 1. A control at y = 8
    // and 24 high has bottom 31; with a default row height of 20 the band is 31 + 1 + 4 + 20 + 2 =
    // 58.
    const int band = place.bottom() + 1 + 4 + grid->DefaultRowHeight() + 2;
    // The header only grows here, so a second, shorter control keeps the room made for the first.
    if (header->height() < band) header->setFixedHeight(band);
    header->setDefaultAlignment((header->defaultAlignment() & Qt::AlignHorizontal_Mask) |
                                Qt::AlignBottom);
}

QComboBox* addComboOverGrid(TResultGrid* grid, const QString& name, const QStringList& items,
                            int index, std::function<void()> onChange, QPoint at, int width) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(index);
    combo->setFixedWidth(width);
    placeOverGrid(grid, combo, QRect(at, QSize(width, combo->sizeHint().height())));
    // Connected after the index is set, so building the list does not run onChange.
    QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), combo,
                     [f = std::move(onChange)] { f(); });
    return combo;
}

QLabel* addTukeyNote(TResultGrid* grid, const QString& name, const QRect& place) {
    auto* note = new QLabel(tukeyNote);
    note->setObjectName(name);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Opaque, as the lists over the other tables are: the taller header row behind it would
    // otherwise draw its column lines through the text.
    note->setAutoFillBackground(true);
    note->setBackgroundRole(QPalette::Window);
    placeOverGrid(grid, note, place);
    return note;
}

QComboBox* addPairDisplayCombo(TResultGrid* grid, const QString& name,
                               pairwise::PairWording wording, const QString& statisticItem,
                               std::function<void()> onChange, QPoint at, int width) {
    QStringList items;
    for (const char* item : pairwise::pDisplayNames[int(wording)]) items << item;
    // The position in the list is read back as a PairDisplay, so the statistic has to stay last.
    items << statisticItem;
    return addComboOverGrid(grid, name, items, 0, std::move(onChange), at, width);
}

void setupPairGrid(TResultGrid* grid) {
    grid->setSelectionMode(TGridSelectionMode::None);
    grid->setDefaultColumnWidth(100);
}

void resetPairGrid(TResultGrid* grid, const QStringList& names) {
    const int k = int(names.size());
    grid->resetGrid(k + 1, k + 1);
    grid->BeginUpdate();
    for (int i = 1; i <= k; ++i) {
        grid->setCells(i, 0, names[i - 1]);
        grid->setCells(0, i, names[i - 1]);
    }
    grid->EndUpdate();
}

void filltukey(TResultGrid* grid, const pairwise::TukeyTable& t) {
    grid->BeginUpdate();
    for (int i = 1; i <= t.k; ++i)
        for (int j = i + 1; j <= t.k; ++j) {
            // For i = 1 and j = 2, Q goes to column 1, row 2 and p to column 2, row 1.
            grid->setCells(i, j, anova::tableNumber(t.q[i][j]));
            grid->setCells(j, i, anova::tableNumber(t.p[i][j]));
            grid->setColors(j, i, t.p[i][j] < 0.05 ? significantColor : plainColor);
        }
    grid->EndUpdate();
}

void fillpairs(TResultGrid* grid, const pairwise::PairTable& t, pairwise::PairDisplay display) {
    grid->BeginUpdate();
    // Colours of the display shown before would otherwise survive, since the loop below only ever
    // sets the significant colour.
    for (int i = 1; i <= t.k; ++i)
        for (int j = 1; j <= t.k; ++j) grid->setColors(j, i, plainColor);
    for (int i = 1; i <= t.k; ++i)
        for (int j = 1; j <= t.k; ++j) {
            if (i == j) continue;
            double value = t.p[i][j];
            bool marked = false;
            // RawP and SequentialBonferroni show the same number and differ only in which cells
            // are marked. The comparisons are strict: a p of exactly 0.05 stays plain.
            switch (display) {
                case pairwise::PairDisplay::RawP:
                    marked = t.p[i][j] < 0.05;
                    break;
                case pairwise::PairDisplay::SequentialBonferroni:
                    marked = t.seqbonf[i][j];
                    break;
                case pairwise::PairDisplay::BonferroniP:
                    value = t.bonfP[i][j];
                    marked = value < 0.05;
                    break;
                case pairwise::PairDisplay::Statistic:
                    value = t.stat[i][j];
                    break;
            }
            grid->setCells(j, i, anova::tableNumber(value));
            if (marked) grid->setColors(j, i, significantColor);
        }
    grid->EndUpdate();
}
