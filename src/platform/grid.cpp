/*
 * Shows and edits a table of texts in a QTableView whose headers are part of the grid: while shown
 * they hold grid row 0 and column 0, and the model numbers what is left. Texts go to a sparse
 * store kept by the model, unless a cell source supplies them, and the view reads them back
 * through TGridModel. Changes between BeginUpdate and EndUpdate are flagged, and the outermost
 * EndUpdate turns them into one reset or one round of change signals. Set sizes are stored apart
 * from the sizes shown, so fitting a column to its texts leaves its set width alone. The owner
 * steers display, editing, dragging and pasting through hooks.
 */
#include "platform/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>

namespace {
// storedText returns a reference, so a cell without a stored text needs an object that outlives
// the call.
const QString emptyText;

// A cell shows at most this many characters of its text and an ellipsis: the style lays out
// and elides the whole text at every paint, which for a cell of a million characters takes
// seconds. The cell keeps its whole text (editing, copying and saving see all of it).
constexpr qsizetype maxShownCharacters = 1000;

// A text of 1000 characters comes back unchanged, one of 1001 as its first 1000 and the ellipsis.
// The same cut is made for painting and for measuring, so a fitted width matches what is drawn.
QString shownText(QString text) {
    if (text.size() <= maxShownCharacters) return text;
    text.truncate(maxShownCharacters);
    return text + QChar(0x2026);
}

// A column's header marker: a small blue tag with the marker's initial ("g_blue" -> "G"), drawn
// left of the name; the column is widened by markerRoom (the tag and the style's margin after it).
constexpr int markerSize = 12;
// 12 for the tag and 6 for the gap make 18 pixels, which textWidth adds to the need of a marked
// column.
constexpr int markerRoom = markerSize + 6;

// Markers with the same first letter share one picture, since the upper-case initial is the key:
// "g_blue" and "Green" both find "G". The drawing is done once per letter, and later calls return
// the kept pixmap.
QPixmap markerPicture(const QString& marker) {
    // Kept for the run, never destroyed: a picture outlives no application.
    static auto& pictures = *new QHash<QString, QPixmap>;
    const QString initial = marker.left(1).toUpper();
    auto it = pictures.find(initial);
    if (it != pictures.end()) return *it;
    QPixmap picture(markerSize, markerSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x5a, 0xc8));
    p.drawRoundedRect(QRect(0, 0, markerSize, markerSize), 2, 2);
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, markerSize, markerSize), Qt::AlignCenter, initial);
    // The painter lets go of the pixmap before it is copied into the hash and handed out.
    p.end();
    return *pictures.insert(initial, picture);
}

// The runs [first, last] of columns (byColumns) or rows at which the selection's blocks together
// cover the whole other dimension, 0..span - 1, in order and joined where they touch. One sweep
// over the blocks' edges: between two edges the same blocks lie across every position, so their
// cover is judged once for the stretch, and the time grows with the blocks, not the positions.
std::vector<std::pair<int, int>> fullySelectedRuns(const QItemSelection& selection, bool byColumns,
                                                   int span) {
    // Example by columns with a span of 3: block A has columns 2..4 and rows 0..1, block B columns
    // 3..5 and row 2. The edges are 2, 3, 5 and 6. Over column 2 A alone leaves row 2 open, over
    // 3..4 both together reach position 3, and over 5 B alone starts too late, so the result is
    // the one run 3..4.
    std::vector<std::pair<int, int>> runs;
    if (span <= 0 || selection.isEmpty()) return runs;
    struct Edge {
        int at;
        int block;
        bool opens;
    };
    std::vector<Edge> edges;
    edges.reserve(std::size_t(selection.size()) * 2);
    for (int i = 0; i < int(selection.size()); ++i) {
        const QItemSelectionRange& r = selection.at(i);
        if (!r.isValid()) continue;
        edges.push_back({byColumns ? r.left() : r.top(), i, true});
        // The closing edge lies one past the block's last position, so a stretch runs from one
        // edge up to, but not including, the next. It also puts a valid block's opening before its
        // closing in the sorted list.
        edges.push_back({(byColumns ? r.right() : r.bottom()) + 1, i, false});
    }
    // Edges at the same position may come in any order, because the sweep applies them together
    // before it judges the cover.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.at < b.at; });
    std::vector<int> across;  // the blocks lying across the current stretch
    std::vector<std::pair<int, int>> cover;
    const auto covered = [&] {
        cover.clear();
        for (int i : across) {
            const QItemSelectionRange& r = selection.at(i);
            cover.emplace_back(byColumns ? r.top() : r.left(), byColumns ? r.bottom() : r.right());
        }
        std::sort(cover.begin(), cover.end());
        // With the ranges sorted by their start, one pass is enough: a range starting beyond next
        // leaves a gap that no later range can fill. Overlapping ranges do no harm, as next never
        // moves back.
        int next = 0;  // the first position not covered yet
        for (const auto& [from, to] : cover) {
            if (from > next) return false;
            next = std::max(next, to + 1);
        }
        return next >= span;
    };
    std::size_t k = 0;
    while (k < edges.size()) {
        const int at = edges[k].at;
        // Judging between two edges of the same position would see a stretch of no length with
        // half of its blocks missing.
        for (; k < edges.size() && edges[k].at == at; ++k) {
            if (edges[k].opens)
                across.push_back(edges[k].block);
            else
                across.erase(std::find(across.begin(), across.end(), edges[k].block));
        }
        // After the last edge no block is left open, and edges[k] below would be past the end. The
        // edges were already consumed, so continue still moves the sweep on.
        if (k == edges.size() || across.empty() || !covered()) continue;
        const int last = edges[k].at - 1;
        // A block boundary inside a fully covered area splits it into stretches. Those that touch
        // become one run again, so the runs stay sorted and apart, as inRuns needs them.
        if (!runs.empty() && runs.back().second == at - 1)
            runs.back().second = last;
        else
            runs.emplace_back(at, last);
    }
    return runs;
}

bool inRuns(const std::vector<std::pair<int, int>>& runs, int i) {
    // The search finds the first run that begins after i, so the run before it is the one that can
    // hold i. With runs 2..4 and 7..9, position 5 lands on 7..9, steps back to 2..4 and fails
    // because 4 is less than 5.
    const auto it =
        std::upper_bound(runs.begin(), runs.end(), i,
                         [](int v, const std::pair<int, int>& r) { return v < r.first; });
    return it != runs.begin() && std::prev(it)->second >= i;
}

// One block per run of neighbouring positions of the sorted, distinct list.
template <class Block>
void forEachRun(std::vector<int> positions, Block block) {
    // The list 5, 3, 4, 4, 8 becomes 3, 4, 5, 8 and yields two calls, (3, 5) and (8, 8).
    // Duplicates must go first, since a repeated number would break the test for neighbours and
    // split the run.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) ++j;
        block(positions[i], positions[j]);
        i = j + 1;
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Delegate: editors by the owner's hook, and the owner's drawing over each cell.

class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // A Combo kind gets its list here, while other kinds fall through to Qt's own editor. A
        // cell of the ReadOnly kind is kept from editing by TGridModel::flags, not by this method.
        const TGridEditor e = editorFor(index);
        if (e.kind == TGridEditor::Combo) {
            auto* combo = new QComboBox(parent);
            combo->addItems(e.items);
            // The user picks from the list and can't type into it, so setModelData writes back one
            // of its entries.
            combo->setEditable(false);
            return combo;
        }
        auto* edit =
            qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            int i = combo->findText(text);
            // A cell may hold a text that the list lacks. It is added to this editor's list, so
            // that closing the editor without a choice writes the same text back. An empty text
            // that isn't listed leaves index -1, which shows nothing and reads back as empty.
            if (i < 0 && !text.isEmpty()) {
                combo->addItem(text);
                i = combo->count() - 1;
            }
            combo->setCurrentIndex(i);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The write goes through TGridModel::setData, which also emits the grid's edit
            // signals.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (grid_->selectionMode() == TGridSelectionMode::None &&
            (option.state & QStyle::State_HasFocus)) {
            // A grid that selects nothing shows no mark on the cell last clicked either.
            QStyleOptionViewItem plain(option);
            plain.state &= ~QStyle::State_HasFocus;
            QStyledItemDelegate::paint(painter, plain, index);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
        // The owner draws over the finished cell in coordinates that start at (0, 0) in the cell's
        // top left corner. Saving and restoring the painter keeps the shift and the owner's pens
        // and fonts out of the cells painted next.
        if (grid_->afterDrawHook) {
            const int col = grid_->gridCol(index.column());
            const int row = grid_->gridRow(index.row());
            painter->save();
            painter->translate(option.rect.topLeft());
            grid_->afterDrawHook(painter, QRect(QPoint(0, 0), option.rect.size()), col, row);
            painter->restore();
        }
    }

    TGridEditor editorFor(const QModelIndex& index) const {
        // Without a hook a default-built TGridEditor decides, the same fallback that
        // TGridModel::flags uses, so both agree on what a cell allows.
        if (!grid_->editorHook) return TGridEditor();
        return grid_->editorHook(grid_->gridCol(index.column()), grid_->gridRow(index.row()));
    }

private:
    TGrid* grid_;
};

// ---------------------------------------------------------------------------------------------
// Model

TGridModel::TGridModel(TGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int TGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (parent.isValid()) return 0;
    // The header row is a grid row but not a model row. With one header row, ten grid rows give
    // nine model rows, and an empty grid gives 0 instead of -1.
    return std::max(0, gridRows_ - grid_->headerRows());
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::max(0, gridCols_ - grid_->headerCols());
}

// Model positions are turned into grid positions first, and the grid is asked for everything else.
// Roles not named here return an empty QVariant, which leaves the choice to the delegate and the
// style.
QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int col = grid_->gridCol(index.column());
    const int row = grid_->gridRow(index.row());
    switch (role) {
        case Qt::DisplayRole:
            // Display takes the hook's text and shortens it, while editing below gets the cell's
            // own text in full. An editor opened on a shortened text would otherwise write the cut
            // version back.
            return shownText(grid_->displayText(col, row));
        case Qt::EditRole:
            return grid_->Cells(col, row);
        case Qt::BackgroundRole: {
            // Colour 0 stands for a cell without a colour of its own. Such a cell takes the button
            // colour if it is fixed and the view's normal background if not, while an explicit
            // colour wins even on fixed cells.
            const TAlphaColor c = grid_->Colors(col, row);
            if (c != 0) return QColor::fromRgba(c);
            if (grid_->isFixedCell(col, row)) return QApplication::palette().button();
            return QVariant();
        }
        case Qt::TextAlignmentRole:
            if (grid_->isMergedTitle(col, row)) return int(Qt::AlignCenter);
            return QVariant();
        case Qt::FontRole:
            // textWidth measures fixed cells in bold too, so a change of this rule must be made in
            // both places.
            if (grid_->isFixedCell(col, row) || grid_->isMergedTitle(col, row)) {
                QFont f = grid_->font();
                f.setBold(true);
                return f;
            }
            return QVariant();
        default:
            return QVariant();
    }
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int col = grid_->gridCol(index.column());
    const int row = grid_->gridRow(index.row());
    const QString text = value.toString();
    // The comparison has to come before setCells, since afterwards the old text is gone.
    const bool changed = text != grid_->Cells(col, row);
    grid_->setCells(col, row, text);
    // The end of an edit is announced even when the text stayed the same, but cellsChanged follows
    // only on a difference. Listeners of cellEditDone run first and already find the new text in
    // the grid.
    emit grid_->cellEditDone(col, row);
    if (changed) emit grid_->cellsChanged();
    return true;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DecorationRole && orientation == Qt::Horizontal) {
        // The style draws the marker beside the name, which it moves over to make room.
        const QString marker = grid_->columnMarker(grid_->gridCol(section));
        // Unmarked columns must not reach markerPicture, which would draw a tag without a letter.
        if (marker.isEmpty()) return QVariant();
        return markerPicture(marker);
    }
    if (role == Qt::DisplayRole) {
        // The horizontal header shows grid row 0 and the vertical one grid column 0, both through
        // the display hook and the length limit that ordinary cells have.
        if (orientation == Qt::Horizontal)
            return shownText(grid_->displayText(grid_->gridCol(section), 0));
        return shownText(grid_->displayText(0, grid_->gridRow(section)));
    }
    if (role == Qt::FontRole) {
        QFont f = grid_->font();
        f.setBold(true);
        return f;
    }
    return QVariant();
}

// These flags are the grid's one answer to whether a cell can be edited. The view asks them before
// it opens an editor, and mousePressEvent and deleteSelectedCells test them too.
Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = grid_->gridCol(index.column());
    const int row = grid_->gridRow(index.row());
    if (!grid_->readOnly_ && !grid_->isFixedCell(col, row)) {
        // The hook is asked at each call and its answer isn't kept, so the owner can change a
        // cell's editor at any moment. It should be quick for the same reason.
        const TGridEditor e = grid_->editorHook ? grid_->editorHook(col, row) : TGridEditor();
        if (e.kind != TGridEditor::ReadOnly) f |= Qt::ItemIsEditable;
    }
    return f;
}

// ---------------------------------------------------------------------------------------------
// Header: section texts from the grid, and the owner's drawing over header cells.

TGridHeader::TGridHeader(Qt::Orientation orientation, TGrid* grid)
    : QHeaderView(orientation, grid), grid_(grid) {
    // QHeaderView emits sectionPressed for clickable sections, and onHeaderPressed depends on that
    // signal.
    setSectionsClickable(true);
    setHighlightSections(true);
}

// Qt draws the section first and the hook draws on top. A column header is reported to the hook as
// row 0 and a row header as column 0, so the owner can tell them from other cells by grid position
// alone.
void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const int col = orientation() == Qt::Horizontal ? grid_->gridCol(logicalIndex) : 0;
    const int row = orientation() == Qt::Horizontal ? 0 : grid_->gridRow(logicalIndex);
    if (grid_->afterDrawHook) {
        painter->save();
        painter->translate(rect.topLeft());
        // The clip is set after the shift, so it is given in the section's own coordinates and
        // keeps the owner's drawing from spilling into neighbouring sections.
        painter->setClipRect(QRect(QPoint(0, 0), rect.size()));
        grid_->afterDrawHook(painter, QRect(QPoint(0, 0), rect.size()), col, row);
        painter->restore();
    }
}

// ---------------------------------------------------------------------------------------------
// The corner where the header row meets the header column shows cell (0, 0), as a header does:
// the view's own corner button draws an empty header there.

namespace {

class CornerPainter : public QObject {
public:
    explicit CornerPainter(TGrid* grid) : QObject(grid), grid_(grid) {}

    // Installed on the view's corner button. Returning true for a paint event replaces the
    // button's own drawing, and returning false lets its other events, such as clicks, go through
    // as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QWidget*>(watched);
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        opt.state |= QStyle::State_Raised;
        // The corner stands alone, so the style draws it as a single section without joining it to
        // neighbours.
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.rect = corner->rect();
        // Cell (0, 0) belongs to the corner only while both headers are shown. Its text comes from
        // Cells, so the display hook has no part in it.
        opt.text =
            grid_->FixedRows() > 0 && grid_->FixedColumns() > 0 ? grid_->Cells(0, 0) : QString();
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QPainter painter(corner);
        QFont bold = grid_->font();
        bold.setBold(true);
        painter.setFont(bold);
        corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
        return true;
    }

private:
    TGrid* grid_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Grid

TGrid::TGrid(QWidget* parent) : QTableView(parent) {
    // Model and headers are children of the grid and are destroyed with it. The headers are in
    // place before setModel, which hands the model to them as well, and the selection model
    // connected below exists only from setModel on.
    model_ = new TGridModel(this);
    hheader_ = new TGridHeader(Qt::Horizontal, this);
    vheader_ = new TGridHeader(Qt::Vertical, this);
    setHorizontalHeader(hheader_);
    setVerticalHeader(vheader_);
    setModel(model_);
    setItemDelegate(new TGridDelegate(this));
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Without this the style's minimum would stop narrow columns and rows from taking the size the
    // caller sets.
    hheader_->setMinimumSectionSize(0);
    vheader_->setMinimumSectionSize(0);
    hheader_->setDefaultSectionSize(defaultColumnWidth_);
    vheader_->setDefaultSectionSize(defaultRowHeight_);
    vheader_->setSectionResizeMode(QHeaderView::Interactive);
    hheader_->setSectionResizeMode(QHeaderView::Interactive);
    vheader_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The vertical header is grid column 0 and the horizontal one grid row 0, so their thickness
    // stands for that column's width and that row's height. Row 0 gets 2 pixels more here, as in
    // setRowHeights and applySizes.
    vheader_->setFixedWidth(defaultColumnWidth_);
    hheader_->setFixedHeight(defaultRowHeight_ + 2);
    applySelectionBehaviour();
    // QTableView gives no access to its corner button, so it is looked up by type among the direct
    // children. If none is found the grid works without the custom corner.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner->installEventFilter(new CornerPainter(this));
        const auto repaint = [corner] { corner->update(); };
        // The corner isn't a header section and gets no repaint from the headers, so it follows
        // the model's signals itself.
        connect(model_, &QAbstractItemModel::headerDataChanged, corner, repaint);
        connect(model_, &QAbstractItemModel::modelReset, corner, repaint);
    }

    // The marked runs follow the selection and the table's shape.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { forgetMarkedRuns(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { forgetMarkedRuns(); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { forgetMarkedRuns(); });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model_, signal, this, [this] { forgetMarkedRuns(); });
    connect(hheader_, &QHeaderView::sectionPressed, this,
            [this](int s) { onHeaderPressed(Qt::Horizontal, s); });
    connect(vheader_, &QHeaderView::sectionPressed, this,
            [this](int s) { onHeaderPressed(Qt::Vertical, s); });
    // These signals also fire when the grid sets sizes itself. onSectionResized tells the two
    // apart by applyingSizes_.
    connect(hheader_, &QHeaderView::sectionResized, this,
            [this](int s, int, int n) { onSectionResized(Qt::Horizontal, s, n); });
    connect(vheader_, &QHeaderView::sectionResized, this,
            [this](int s, int, int n) { onSectionResized(Qt::Vertical, s, n); });
    connect(hheader_, &QHeaderView::sectionMoved, this,
            [this](int l, int o, int n) { onSectionMoved(Qt::Horizontal, l, o, n); });
    connect(vheader_, &QHeaderView::sectionMoved, this,
            [this](int l, int o, int n) { onSectionMoved(Qt::Vertical, l, o, n); });
}

TGrid::~TGrid() = default;

// Callers test these hooks before they use them, so afterwards the grid falls back to its own
// texts, editors and drawing and asks nobody about drags. An owner that goes away before the grid
// can call this so that no hook reaches into it.
void TGrid::clearHooks() {
    cellDisplayHook = nullptr;
    editorHook = nullptr;
    afterDrawHook = nullptr;
    canDragColumnHook = nullptr;
    canDragRowHook = nullptr;
    beforePasteCellHook = nullptr;
    afterPasteCellHook = nullptr;
}

// The hook changes what is shown, not what is stored: editing, copying and saving read Cells
// instead. Painting and column fitting come through here, so the hook may run very often.
QString TGrid::displayText(int col, int row) const {
    if (cellDisplayHook) return cellDisplayHook(col, row);
    return Cells(col, row);
}

// The store may hold fewer rows than the grid has, and it grows up to the row asked for. The row
// must not be negative. The reference is good until the store next changes its size.
TGridModel::Row& TGrid::rowRef(int row) {
    auto& rows = model_->rows_;
    if (int(rows.size()) <= row) rows.resize(std::size_t(row) + 1);
    return rows[std::size_t(row)];
}

QString TGrid::Cells(int col, int row) const {
    if (cellSource_) {
        // The limits are checked here, so a cell source gets only positions inside the grid.
        if (row < 0 || col < 0 || row >= RowCount() || col >= ColumnCount()) return emptyText;
        return cellSource_->text(col, row);
    }
    return storedText(col, row);
}

// Rows and cells are stored only as far as something was written, so a position past the stored
// end is an empty cell and not an error. The reference lasts until the store is changed.
const QString& TGrid::storedText(int col, int row) const {
    const auto& rows = model_->rows_;
    if (row < 0 || col < 0 || row >= int(rows.size())) return emptyText;
    const auto& cells = rows[std::size_t(row)].cells;
    if (col >= int(cells.size())) return emptyText;
    return cells[std::size_t(col)];
}

// Writes are dropped while a cell source supplies the texts, and also outside the grid, which
// never grows here. Writing to column 3 of row 7 in an empty store makes eight rows, of which the
// last has four cells and the others none.
void TGrid::setCells(int col, int row, const QString& text) {
    if (cellSource_) return;
    if (row < 0 || col < 0 || row >= RowCount() || col >= ColumnCount()) return;
    auto& rows = model_->rows_;
    if (text.isEmpty()) {
        // Emptying a cell never allocates.
        if (row >= int(rows.size())) return;
        auto& cells = rows[std::size_t(row)].cells;
        if (col >= int(cells.size())) return;
        cells[std::size_t(col)].clear();
    } else {
        auto& cells = rowRef(row).cells;
        if (int(cells.size()) <= col) cells.resize(std::size_t(col) + 1);
        cells[std::size_t(col)] = text;
    }
    // Inside an update block this only notes that something changed. The signals then come from
    // EndUpdate.
    notifyCell(col, row);
    // The header shows the fixed rows' texts (through the display hook, the main grid's names).
    const bool header = showsInHeader(row);
    if (header) headerChanged_ = true;
    // Measuring at each write would be wasted within a block, because EndUpdate fits the columns
    // once at the end.
    if (updating()) return;
    if (fitColumns_)
        fitColumnToCell(col, row);
    else if (header && col >= headerCols())
        fitColumnToCell(col, 0);
}

void TGrid::setRowCells(int row, std::vector<QString>&& texts) {
    if (cellSource_ || row < 0 || row >= RowCount()) return;
    // Texts beyond the last column are dropped. An empty list changes nothing and does not clear
    // the row.
    const std::size_t n = std::min(texts.size(), std::size_t(std::max(0, ColumnCount())));
    if (n == 0) return;
    BeginUpdate();
    // A file's rows come one after another: their room is taken once for the whole grid.
    auto& rows = model_->rows_;
    if (rows.capacity() < std::size_t(RowCount())) rows.reserve(std::size_t(RowCount()));
    auto& cells = rowRef(row).cells;
    texts.resize(n);
    // A stored row no longer than the new one is replaced by taking over the whole vector. A
    // longer one keeps its tail: three texts written to a row of five cells replace cells 0..2 and
    // leave 3 and 4.
    if (cells.size() <= n)
        cells = std::move(texts);
    else
        std::move(texts.begin(), texts.end(), cells.begin());
    // The texts went in without notifyCell, so the flags it would have led to are set by hand.
    // This must come after BeginUpdate, which clears cellsChangedPending_ at the outermost level.
    cellsChangedPending_ = true;
    if (showsInHeader(row)) headerChanged_ = true;
    EndUpdate();
}

TAlphaColor TGrid::Colors(int col, int row) const {
    const auto& rows = model_->rows_;
    if (row < 0 || col < 0 || row >= int(rows.size())) return 0;
    const auto& colors = rows[std::size_t(row)].colors;
    if (col >= int(colors.size())) return 0;
    return colors[std::size_t(col)];
}

// Colours are stored apart from texts and can be set even when a cell source supplies the texts.
void TGrid::setColors(int col, int row, TAlphaColor color) {
    if (row < 0 || col < 0 || row >= RowCount() || col >= ColumnCount()) return;
    // Clearing the colour of a cell that has none would otherwise make room in the store for
    // nothing.
    if (color == 0 && Colors(col, row) == 0) return;
    auto& colors = rowRef(row).colors;
    if (int(colors.size()) <= col) colors.resize(std::size_t(col) + 1, 0);
    colors[std::size_t(col)] = color;
    notifyCell(col, row);
}

QString TGrid::columnMarker(int col) const {
    if (col < 0 || col >= int(model_->markers_.size())) return QString();
    return model_->markers_[std::size_t(col)];
}

// Markers are stored as far as the last marked column. Clearing one past that end returns without
// growing the list, and setting the same name again neither repaints nor measures.
void TGrid::setColumnMarker(int col, const QString& name) {
    if (col < 0 || col >= ColumnCount()) return;
    auto& m = model_->markers_;
    if (int(m.size()) <= col) {
        if (name.isEmpty()) return;
        m.resize(std::size_t(col) + 1);
    }
    if (m[std::size_t(col)] == name) return;
    m[std::size_t(col)] = name;
    // The column shown as the vertical header has no section in the horizontal header, so its
    // marker is stored but there is nothing to repaint or widen.
    if (col < headerCols()) return;
    // The header's name moves over for the marker: the column widens to keep it whole.
    if (updating()) {
        // EndUpdate reads this flag and fits the columns to their headers.
        headerChanged_ = true;
        return;
    }
    emit model_->headerDataChanged(Qt::Horizontal, modelCol(col), modelCol(col));
    fitColumnToCell(col, 0);
    hheader_->viewport()->update();
}

// Tells the view about one changed cell. Header cells have no model index, so they are reported as
// header data, while the others go out as an ordinary data change.
void TGrid::notifyCell(int col, int row) {
    if (updating()) {
        cellsChangedPending_ = true;
        return;
    }
    if (row < headerRows() || col < headerCols()) {
        // Header texts and colours.
        if (row < headerRows() && col >= headerCols())
            emit model_->headerDataChanged(Qt::Horizontal, modelCol(col), modelCol(col));
        else if (col < headerCols() && row >= headerRows())
            emit model_->headerDataChanged(Qt::Vertical, modelRow(row), modelRow(row));
        return;
    }
    const QModelIndex i = model_->index(modelRow(row), modelCol(col));
    emit model_->dataChanged(i, i);
    // The headers may show texts of other cells (names), so repaint them too.
    hheader_->viewport()->update();
    vheader_->viewport()->update();
}

// Only sets the flag. The model reset happens in EndUpdate, which callers outside an update block
// must therefore call themselves.
void TGrid::notifyStructure() {
    structureChanged_ = true;
}

// A negative count is taken as 0. Rows are added or removed at the end, so the ones that stay keep
// their texts, colours and heights.
void TGrid::setRowCount(int n) {
    n = std::max(0, n);
    const int old = RowCount();
    if (n == old) return;
    if (n < old) {
        removeRows(n, old - n);
        return;
    }
    insertRows(old, n - old);
}

void TGrid::setColumnCount(int n) {
    n = std::max(0, n);
    const int old = ColumnCount();
    if (n == old) return;
    if (n < old) {
        removeColumns(n, old - n);
        return;
    }
    insertColumns(old, n - old);
}

void TGrid::insertRows(int row, int count) {
    if (count <= 0) return;
    row = std::clamp(row, 0, RowCount());
    // Outside a block, rows below the header can be announced to Qt exactly, which keeps selection
    // and scroll position without a reset. A row put in at the header's place changes which row
    // the header shows, and that needs the full reset.
    const bool fine = !updating() && row >= headerRows();
    // Qt wants the begin call while the model still reports the old count, so gridRows_ changes
    // between the begin and end calls.
    if (fine) model_->beginInsertRows(QModelIndex(), modelRow(row), modelRow(row) + count - 1);
    auto& rows = model_->rows_;
    // An insertion past the stored rows shifts nothing: the new rows are empty and need no
    // storage.
    if (row < int(rows.size()))
        rows.insert(rows.begin() + row, std::size_t(count), TGridModel::Row());
    model_->gridRows_ += count;
    // The count is already raised, so the list is first brought to the old length, gridRows_ -
    // count, and then opened at row. The value -1 means that no height is set and the default
    // applies.
    rowHeights_.resize(std::size_t(std::max(0, model_->gridRows_ - count)), -1);
    rowHeights_.insert(rowHeights_.begin() + row, std::size_t(count), -1);
    if (fine) {
        model_->endInsertRows();
    } else {
        notifyStructure();
        // No BeginUpdate came before. At depth 0 EndUpdate goes straight to its work and carries
        // out the reset just flagged.
        if (!updating()) EndUpdate();
    }
}

void TGrid::removeRows(int row, int count) {
    row = std::clamp(row, 0, RowCount());
    // Limits the removal to the rows that exist: asking for 10 rows from row 3 of 5 removes two.
    // The sum row + count below can't run past the grid after that.
    count = std::min(count, RowCount() - row);
    if (count <= 0) return;
    const bool fine = !updating() && row >= headerRows();
    if (fine) model_->beginRemoveRows(QModelIndex(), modelRow(row), modelRow(row) + count - 1);
    auto& rows = model_->rows_;
    if (row < int(rows.size())) {
        // The store can end before the removed range does, so its end is limited to the rows
        // really stored.
        const int end = std::min<int>(int(rows.size()), row + count);
        rows.erase(rows.begin() + row, rows.begin() + end);
    }
    model_->gridRows_ -= count;
    // The heights need one entry per old row before the erase, or the range could reach past the
    // list's end. The count is already lowered here, so the old length is gridRows_ + count.
    rowHeights_.resize(std::size_t(model_->gridRows_ + count), -1);
    rowHeights_.erase(rowHeights_.begin() + row, rowHeights_.begin() + row + count);
    if (fine) {
        model_->endRemoveRows();
    } else {
        notifyStructure();
        if (!updating()) EndUpdate();
    }
}

void TGrid::insertColumns(int col, int count) {
    if (count <= 0) return;
    col = std::clamp(col, 0, ColumnCount());
    // The same choice as in insertRows: exact signals for columns right of the header, a reset for
    // anything that moves the header column.
    const bool fine = !updating() && col >= headerCols();
    if (fine) model_->beginInsertColumns(QModelIndex(), modelCol(col), modelCol(col) + count - 1);
    // Stored rows differ in length. Rows that end at or before col have nothing to shift and stay
    // short, and texts and colours are tested separately because their lengths are independent.
    for (auto& r : model_->rows_) {
        if (col < int(r.cells.size()))
            r.cells.insert(r.cells.begin() + col, std::size_t(count), QString());
        if (col < int(r.colors.size()))
            r.colors.insert(r.colors.begin() + col, std::size_t(count), 0);
    }
    auto& m = model_->markers_;
    if (col < int(m.size())) m.insert(m.begin() + col, std::size_t(count), QString());
    model_->gridCols_ += count;
    // As with the heights in insertRows, the list is filled up to the old column count first, so
    // that the new entries land at col.
    colWidths_.resize(std::size_t(model_->gridCols_ - count), -1);
    colWidths_.insert(colWidths_.begin() + col, std::size_t(count), -1);
    if (fine) {
        model_->endInsertColumns();
    } else {
        notifyStructure();
        if (!updating()) EndUpdate();
    }
}

void TGrid::removeColumns(int col, int count) {
    col = std::clamp(col, 0, ColumnCount());
    count = std::min(count, ColumnCount() - col);
    if (count <= 0) return;
    const bool fine = !updating() && col >= headerCols();
    if (fine) model_->beginRemoveColumns(QModelIndex(), modelCol(col), modelCol(col) + count - 1);
    // Cuts the range to what the list holds: removing five columns from column 2 of a list of four
    // erases entries 2 and 3. Shorter lists are left alone.
    auto eraseRange = [col, count](auto& v) {
        if (col >= int(v.size())) return;
        const int end = std::min<int>(int(v.size()), col + count);
        v.erase(v.begin() + col, v.begin() + end);
    };
    for (auto& r : model_->rows_) {
        eraseRange(r.cells);
        eraseRange(r.colors);
    }
    eraseRange(model_->markers_);
    model_->gridCols_ -= count;
    colWidths_.resize(std::size_t(model_->gridCols_ + count), -1);
    colWidths_.erase(colWidths_.begin() + col, colWidths_.begin() + col + count);
    if (fine) {
        model_->endRemoveColumns();
    } else {
        notifyStructure();
        if (!updating()) EndUpdate();
    }
}

namespace {
// Sorts the runs, joins those that overlap or touch and cuts them to 0..count - 1; returns how
// many positions they hold.
int normaliseRuns(TGrid::Runs& runs, int count) {
    // With a count of 12, the runs 5..7, 2..3, 4..4 and 9..20 are cut to 9..11 at the end, sorted
    // and joined to 2..7 and 9..11, and 9 is returned. Joining matters because eraseRuns needs
    // runs in order without overlap, and the caller subtracts the result from its count.
    for (auto& [first, last] : runs) {
        first = std::max(first, 0);
        last = std::min(last, count - 1);
    }
    // A run wholly outside the range comes out of the cut reversed, for example 15..20 as 15..11
    // or -3..-1 as 0..-1, and is dropped here.
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [](const std::pair<int, int>& r) { return r.second < r.first; }),
               runs.end());
    std::sort(runs.begin(), runs.end());
    TGrid::Runs joined;
    for (const auto& r : runs) {
        if (!joined.empty() && r.first <= joined.back().second + 1)
            joined.back().second = std::max(joined.back().second, r.second);
        else
            joined.push_back(r);
    }
    runs = std::move(joined);
    int held = 0;
    for (const auto& [first, last] : runs) held += last - first + 1;
    return held;
}

// Erases the positions of the runs (normalised) from v, moving each kept element once.
template <class T>
void eraseRuns(std::vector<T>& v, const TGrid::Runs& runs) {
    // The list may be shorter than the grid, so positions are limited to its size. For eight
    // elements and the runs 2..3 and 6..6, elements 4 and 5 move to 2 and 3, element 7 moves to 4,
    // and the five kept ones remain.
    const std::size_t size = v.size();
    std::size_t write = 0, read = 0;
    for (const auto& [first, last] : runs) {
        const std::size_t from = std::min(std::size_t(first), size);
        // Up to the first erased position the elements already stand in their place. Moving a
        // range onto itself isn't allowed for std::move and could empty the texts.
        if (write != read) std::move(v.begin() + read, v.begin() + from, v.begin() + write);
        write += from - read;
        read = std::min(std::size_t(last) + 1, size);
        // The rest of the runs lie past the end of this list and have nothing to erase.
        if (read == size) break;
    }
    if (write != read) std::move(v.begin() + read, v.end(), v.begin() + write);
    write += size - read;
    v.erase(v.begin() + write, v.end());
}
}  // namespace

// Takes the runs by value because normaliseRuns rewrites them. However many runs there are, the
// rows are moved once and the view is reset once, where a removeRows call per run would repeat
// both.
void TGrid::removeRowRuns(Runs runs) {
    const int count = normaliseRuns(runs, RowCount());
    if (count == 0) return;
    BeginUpdate();
    eraseRuns(model_->rows_, runs);
    // RowCount still gives the old number here. The heights are filled up to it before the same
    // runs are cut out, and only then is the count lowered.
    rowHeights_.resize(std::size_t(RowCount()), -1);
    eraseRuns(rowHeights_, runs);
    model_->gridRows_ -= count;
    notifyStructure();
    EndUpdate();
}

void TGrid::removeColumnRuns(Runs runs) {
    const int count = normaliseRuns(runs, ColumnCount());
    if (count == 0) return;
    BeginUpdate();
    // Texts and colours of a row, the markers and the widths must lose the same columns, or they
    // would no longer belong together.
    for (auto& r : model_->rows_) {
        eraseRuns(r.cells, runs);
        eraseRuns(r.colors, runs);
    }
    eraseRuns(model_->markers_, runs);
    colWidths_.resize(std::size_t(ColumnCount()), -1);
    eraseRuns(colWidths_, runs);
    model_->gridCols_ -= count;
    notifyStructure();
    EndUpdate();
}

void TGrid::moveColumn(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= ColumnCount() || to >= ColumnCount()) return;
    BeginUpdate();
    // Moving column 1 to 3 in A B C D E gives A C D B E: the columns between shift one place
    // towards the gap. Moving back from 3 to 1 rotates the other way and restores the order.
    auto rotate = [from, to](auto& v, auto fill) {
        const int need = std::max(from, to) + 1;
        // Past the stored end everything between the two places is equally empty, so the move
        // changes nothing. If the list reaches one of them it is lengthened to the other, since
        // the rotation needs both ends to exist.
        if (int(v.size()) <= std::min(from, to)) return;  // nothing stored in either place
        if (int(v.size()) < need) v.resize(std::size_t(need), fill);
        if (from < to)
            std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
        else
            std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
    };
    for (auto& r : model_->rows_) {
        rotate(r.cells, QString());
        rotate(r.colors, TAlphaColor(0));
    }
    rotate(model_->markers_, QString());
    // A set width travels with its column. The fill of -1 keeps a column without one at the
    // default.
    rotate(colWidths_, -1);
    notifyStructure();
    EndUpdate();
}

void TGrid::moveRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= RowCount() || to >= RowCount()) return;
    BeginUpdate();
    auto& rows = model_->rows_;
    const int need = std::max(from, to) + 1;
    // Unlike moveColumn, the store is lengthened whenever it is too short for the farther of the
    // two rows.
    if (int(rows.size()) < need) rows.resize(std::size_t(need));
    if (from < to)
        std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
    else
        std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
    // The heights are rotated without lengthening the list, which relies on it having an entry per
    // row. insertRows and removeRows keep it so.
    if (from < to)
        std::rotate(rowHeights_.begin() + from, rowHeights_.begin() + from + 1,
                    rowHeights_.begin() + to + 1);
    else
        std::rotate(rowHeights_.begin() + to, rowHeights_.begin() + from,
                    rowHeights_.begin() + from + 1);
    notifyStructure();
    EndUpdate();
}

namespace {
// The texts of a cell source function.
class FunctionCellTable : public TCellTable {
public:
    // Lets a plain function stand in for a TCellTable. Only text is supplied here, and lengths and
    // appending are left to the base class.
    explicit FunctionCellTable(TGrid::CellSource cell) : cell_(std::move(cell)) {}
    QString text(int col, int row) const override { return cell_(col, row); }

private:
    TGrid::CellSource cell_;
};
}  // namespace

void TGrid::setCellSource(int columns, int rows, CellSource cell) {
    // An empty function becomes a null table, which takes the grid back to its own, now empty,
    // store.
    setCellTable(columns, rows,
                 cell ? std::make_shared<const FunctionCellTable>(std::move(cell)) : nullptr);
}

void TGrid::setCellTable(int columns, int rows, std::shared_ptr<const TCellTable> table) {
    // The order matters: clearCells drops the present source, so the new one is put in after it.
    // The outer block holds back the reset of the nested calls, and the view doesn't ask for texts
    // before counts and table fit together.
    BeginUpdate();
    clearCells();
    setRowCount(rows);
    setColumnCount(columns);
    cellSource_ = std::move(table);
    // Set even when the counts stay the same, so that a new table always resets the view.
    structureChanged_ = true;
    EndUpdate();
}

void TGrid::clearCells() {
    // Drops the source, the stored texts and colours, the markers and the merges, but keeps the
    // row and column counts and the set sizes. As the shape stays, a plain data change is enough.
    BeginUpdate();
    cellSource_ = nullptr;
    model_->rows_.clear();
    model_->markers_.clear();
    merged_.clear();
    clearSpans();
    cellsChangedPending_ = true;
    EndUpdate();
}

// Empties the texts from the given column and row to the end and keeps colours and markers. With a
// cell source there is nothing stored to empty.
void TGrid::clearTexts(int fromCol, int fromRow) {
    if (cellSource_) return;
    fromCol = std::max(fromCol, 0);
    BeginUpdate();
    auto& rows = model_->rows_;
    for (std::size_t r = std::size_t(std::max(fromRow, 0)); r < rows.size(); ++r) {
        auto& cells = rows[r].cells;
        for (std::size_t c = std::size_t(fromCol); c < cells.size(); ++c) cells[c] = QString();
    }
    cellsChangedPending_ = true;
    EndUpdate();
}

void TGrid::filledExtent(int fromCol, int fromRow, int& lastRow, int& lastCol) const {
    // An empty area gives 0 and 0, which a caller can't tell apart from an area whose last filled
    // cell is (0, 0). The two results are independent maxima, so the cell at (lastCol, lastRow)
    // itself may be empty.
    lastRow = 0;
    lastCol = 0;
    if (cellSource_) {
        // A source can't be searched from its stored end, so the texts of the whole area are asked
        // for, which can take long in a large table.
        for (int r = std::max(fromRow, 0); r < RowCount(); ++r)
            for (int c = std::max(fromCol, 0); c < ColumnCount(); ++c)
                if (!Cells(c, r).isEmpty()) {
                    lastRow = r;
                    lastCol = std::max(lastCol, c);
                }
        return;
    }
    const auto& rows = model_->rows_;
    const int n = std::min(int(rows.size()), RowCount());
    for (int r = std::max(fromRow, 0); r < n; ++r) {
        const auto& cells = rows[std::size_t(r)].cells;
        // The search runs from the right, so the first filled cell found is the row's last and the
        // rest of the row can be skipped.
        for (int c = std::min(int(cells.size()), ColumnCount()) - 1; c >= fromCol; --c)
            if (!cells[std::size_t(c)].isEmpty()) {
                lastRow = r;
                lastCol = std::max(lastCol, c);
                break;
            }
    }
}

// Writes an open editor's text into the grid and closes it, for callers about to read or change
// the cells. NoHint keeps closeEditor from moving on to the cell below.
void TGrid::endEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TGrid::BeginUpdate() {
    // Blocks can be nested. The outermost one clears the flags, so inner blocks don't lose what
    // was noted before them, and it stops painting while store and view disagree.
    if (updateDepth_++ == 0) {
        structureChanged_ = false;
        cellsChangedPending_ = false;
        setUpdatesEnabled(false);
    }
}

void TGrid::EndUpdate() {
    // An inner block returns here. A call at depth 0, made by the row and column methods outside a
    // block, goes on and carries out the flagged change at once.
    if (updateDepth_ > 0 && --updateDepth_ > 0) return;
    updateDepth_ = 0;
    const bool headerChanged = structureChanged_ || headerChanged_;
    if (structureChanged_) {
        // Keep what the reset would lose: the selection, the focus and the scroll position.
        const TGridSelectionMode mode = mode_;
        const TGridRect sel = Selection();
        // The selection rectangle spans everything between its outer edges. With columns 2 and 5
        // marked it would bring back 2..5, so whole columns are kept as a list.
        const std::vector<int> marked = markedColumns();
        const int fc = FocusedCol(), fr = FocusedRow();
        const int top = TopRow(), left = LeftCol();
        model_->beginReset();
        model_->endReset();
        // After a reset the view's sections start at the default sizes, so the stored ones are put
        // back. This precedes the scroll position, which counts hidden rows and columns.
        applySizes();
        mode_ = mode;
        applySelectionBehaviour();
        // Focus and selection are cut to the new size, so the focus moves to the last row or
        // column if its own was removed. The focus is set without changing the selection, which is
        // restored next.
        if (fc >= 0 && fr >= 0)
            setFocusedCell(std::min(fc, ColumnCount() - 1), std::min(fr, RowCount() - 1));
        if (mode == TGridSelectionMode::WholeColumns && !marked.empty()) {
            std::vector<int> keep;
            for (int c : marked)
                if (c < ColumnCount()) keep.push_back(c);
            selectColumns(keep);
        } else if (!sel.isEmpty()) {
            TGridRect r = sel;
            r.right = std::min(r.right, ColumnCount() - 1);
            r.bottom = std::min(r.bottom, RowCount() - 1);
            if (!r.isEmpty()) setSelection(r);
        }
        // Comes last because setting the focused cell may itself scroll the view.
        setTopRow(top);
        setLeftCol(left);
    } else if (cellsChangedPending_) {
        // One signal covers the whole table, however many cells were changed. The tests matter
        // because an empty table has no valid corner cells to name.
        if (model_->rowCount() > 0 && model_->columnCount() > 0)
            emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1,
                                                                        model_->columnCount() - 1));
        if (model_->columnCount() > 0)
            emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
        if (model_->rowCount() > 0)
            emit model_->headerDataChanged(Qt::Vertical, 0, model_->rowCount() - 1);
    }
    structureChanged_ = false;
    cellsChangedPending_ = false;
    // Fitting comes after the reset or the signals, so it measures the new texts in columns that
    // already have their set widths. The local headerChanged still knows of a structure change
    // whose flag was cleared above.
    if (fitColumns_)
        fitColumnsToText();
    else if (headerChanged)
        fitColumnsToHeader();
    headerChanged_ = false;
    setUpdatesEnabled(true);
    viewport()->update();
    hheader_->viewport()->update();
    vheader_->viewport()->update();
}

void TGrid::setFixedRows(int n) {
    n = std::max(0, n);
    if (n == fixedRows_) return;
    // The header appears or disappears only when the count crosses zero. Going from 0 to 1
    // renumbers the model rows and needs a reset, while going from 1 to 2 changes just the look of
    // cells, and a repaint does.
    const bool remap = (n > 0) != (fixedRows_ > 0);
    if (remap) model_->beginReset();
    // The count decides how model and grid rows correspond, so it changes between the two reset
    // calls. The reset here loses the selection and the focus, which EndUpdate would have
    // restored.
    fixedRows_ = n;
    hheader_->setVisible(fixedRows_ > 0);
    if (remap) {
        model_->endReset();
        applySizes();
        fitColumnsAfterRemap();
    } else {
        viewport()->update();
    }
}

void TGrid::setFixedColumns(int n) {
    n = std::max(0, n);
    if (n == fixedCols_) return;
    // The same rule as for fixed rows: a reset when the vertical header appears or goes, a repaint
    // otherwise.
    const bool remap = (n > 0) != (fixedCols_ > 0);
    if (remap) model_->beginReset();
    fixedCols_ = n;
    vheader_->setVisible(fixedCols_ > 0);
    if (remap) {
        model_->endReset();
        applySizes();
        fitColumnsAfterRemap();
    } else {
        viewport()->update();
    }
}

int TGrid::RowHeights(int row) const {
    // Gives the set height, which may differ from what the view shows. A row outside the list or
    // with a negative entry has the default, and 0 means hidden.
    if (row < 0 || row >= int(rowHeights_.size())) return defaultRowHeight_;
    const int h = rowHeights_[std::size_t(row)];
    return h < 0 ? defaultRowHeight_ : h;
}

void TGrid::setRowHeights(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    if (int(rowHeights_.size()) < RowCount()) rowHeights_.resize(std::size_t(RowCount()), -1);
    rowHeights_[std::size_t(row)] = std::max(0, height);
    // While a structure change waits, the view's rows don't match the grid's yet. The stored
    // height is enough, since EndUpdate applies it through applySizes.
    if (updating() && structureChanged_) return;
    // The resize below reports back through onSectionResized, which must not take it for a drag by
    // the user.
    applyingSizes_ = true;
    if (row < headerRows()) {
        setHeaderRowHeight(std::max(height, 0) + 2);
    } else {
        const int m = modelRow(row);
        // A height of 0 hides the row and keeps no size in the view. A positive one shows it again
        // first and then sizes it.
        setRowHidden(m, height <= 0);
        if (height > 0) setRowHeight(m, height);
    }
    applyingSizes_ = false;
}

int TGrid::ColumnWidths(int col) const {
    if (col < 0 || col >= int(colWidths_.size())) return defaultColumnWidth_;
    const int w = colWidths_[std::size_t(col)];
    return w < 0 ? defaultColumnWidth_ : w;
}

// Stores the width as the column's set width, then shows it. The column can still end up wider:
// when fitting is on, or when its header needs more room, the text's need wins over a smaller set
// width.
void TGrid::setColumnWidths(int col, int width) {
    if (col < 0 || col >= ColumnCount()) return;
    if (int(colWidths_.size()) < ColumnCount()) colWidths_.resize(std::size_t(ColumnCount()), -1);
    colWidths_[std::size_t(col)] = std::max(0, width);
    if (updating() && structureChanged_) return;
    applyingSizes_ = true;
    if (col < headerCols()) {
        setHeaderColumnWidth(std::max(width, 0));
    } else {
        const int m = modelCol(col);
        setColumnHidden(m, width <= 0);
        if (width > 0) setColumnWidth(m, width);
    }
    applyingSizes_ = false;
    // Within a block the fitting is left to EndUpdate.
    if (updating()) return;
    if (fitColumns_)
        fitColumnToText(col);
    else if (headerRows() > 0 && col >= headerCols())
        fitColumnToCell(col, 0);
}

void TGrid::resetColumnWidths() {
    // All stored widths become -1, so hidden columns come back as well.
    std::fill(colWidths_.begin(), colWidths_.end(), -1);
    // A change of the table's shape shows the default widths anyway, at its end.
    if (updating() && structureChanged_) return;
    applyingSizes_ = true;
    if (headerCols() > 0) setHeaderColumnWidth(defaultColumnWidth_);
    for (int m = 0; m < model_->columnCount(); ++m) {
        // The column is shown first because a hidden one reports width 0. Comparing before
        // resizing spares columns already at the default.
        if (isColumnHidden(m)) setColumnHidden(m, false);
        if (columnWidth(m) != defaultColumnWidth_) setColumnWidth(m, defaultColumnWidth_);
    }
    applyingSizes_ = false;
    fitColumnsAfterRemap();
}

void TGrid::setDefaultRowHeight(int h) {
    defaultRowHeight_ = h;
    vheader_->setDefaultSectionSize(h);
}

void TGrid::setDefaultColumnWidth(int w) {
    defaultColumnWidth_ = w;
    // The header reports the sections it resizes, and without the flag the new default would be
    // stored as a width set by the user.
    applyingSizes_ = true;
    hheader_->setDefaultSectionSize(w);
    applyingSizes_ = false;
    // The header puts the columns of the default width at the new one.
    fitColumnsAfterRemap();
}

void TGrid::MergeCells(int col, int row, int cols, int rows) {
    if (cols < 1 || rows < 1 || col < headerCols() || row < headerRows()) return;
    // The merge is kept as a rectangle with inclusive ends, so column 2 with three columns gives
    // 2..4. Merges that would touch a header row or column were refused above, since spans exist
    // only among the view's cells.
    merged_.push_back({col, row, col + cols - 1, row + rows - 1});
    // A change of the table's shape resets the view at its end, which applies the merges.
    if (!(updating() && structureChanged_)) applyMerges();
    // A merged title no longer counts towards its own column's width.
    fitColumnsAfterRemap();
}

bool TGrid::isMergedTitle(int col, int row) const {
    // Only the top left cell of a merge is its title; the cells it covers answer false. The list
    // is searched from the start, which suits a small number of merges.
    for (const TGridRect& m : merged_)
        if (m.left == col && m.top == row) return true;
    return false;
}

// The merges as spans of the view (whose cells are the grid's cells without the headers), after
// every change that resets the view.
void TGrid::applyMerges() {
    // Old spans are removed first, since setSpan adds to them. The merges stay recorded in full
    // and are cut to the present size just for the view, so a grid that grows again shows them
    // whole.
    clearSpans();
    for (const TGridRect& m : merged_) {
        // The header counts may have changed since the merge was made, and a cell now in a header
        // has no place in the view.
        if (m.left < headerCols() || m.top < headerRows()) continue;
        const int right = std::min(m.right, ColumnCount() - 1);
        const int bottom = std::min(m.bottom, RowCount() - 1);
        // Skips a merge that lies past the grid's end and one that the cut has left with a single
        // cell, which needs no span.
        if (right < m.left || bottom < m.top || (right == m.left && bottom == m.top)) continue;
        setSpan(modelRow(m.top), modelCol(m.left), bottom - m.top + 1, right - m.left + 1);
    }
}

void TGrid::applySizes() {
    applyingSizes_ = true;
    vheader_->setDefaultSectionSize(defaultRowHeight_);
    hheader_->setDefaultSectionSize(defaultColumnWidth_);
    // Stored sizes are matched to the present counts, and new entries get -1 and stay at the
    // defaults just set.
    rowHeights_.resize(std::size_t(RowCount()), -1);
    colWidths_.resize(std::size_t(ColumnCount()), -1);
    for (int r = 0; r < RowCount(); ++r) {
        const int h = rowHeights_[std::size_t(r)];
        if (h < 0) continue;
        if (r < headerRows()) {
            // With several header rows set, the last one with a height would decide; the header
            // has one height, and 2 pixels are added as elsewhere.
            setHeaderRowHeight(h + 2);
            continue;
        }
        // Hiding is set in both directions, so a row hidden earlier at this position is shown
        // again if its new height is positive.
        setRowHidden(modelRow(r), h == 0);
        if (h > 0) setRowHeight(modelRow(r), h);
    }
    for (int c = 0; c < ColumnCount(); ++c) {
        const int w = colWidths_[std::size_t(c)];
        if (w < 0) continue;
        if (c < headerCols()) {
            setHeaderColumnWidth(w);
            continue;
        }
        setColumnHidden(modelCol(c), w == 0);
        if (w > 0) setColumnWidth(modelCol(c), w);
    }
    applyingSizes_ = false;
    if (!merged_.empty()) applyMerges();
}

// Headers shown or hidden move every column: the widths are fitted again to the texts they now
// show (the reset put them back at their set widths).
void TGrid::fitColumnsAfterRemap() {
    if (updating()) return;  // EndUpdate fits them
    if (fitColumns_)
        fitColumnsToText();
    else
        fitColumnsToHeader();
}

void TGrid::setFitColumnsToText(bool on) {
    fitColumns_ = on;
    // Turning the fit off leaves the widths as they are shown. They return to the set ones when
    // the view is next reset.
    if (on && !updating()) fitColumnsToText();
}

// Returns the pixels a cell needs, or 0 if it makes no demand. The caller passes the two font
// metrics so that a loop over many rows makes them once.
int TGrid::textWidth(int col, int row, const QFontMetrics& normal, const QFontMetrics& bold) const {
    // A merged title has the room of the columns it spans.
    if (!merged_.empty() && isMergedTitle(col, row)) return 0;
    const QString text = shownText(displayText(col, row));
    // The header row has the column's marker beside its name.
    const int marker =
        row == 0 && col >= headerCols() && !columnMarker(col).isEmpty() ? markerRoom : 0;
    // A marked column without a name still needs 12 for the margins and 18 for the tag, 30 in all.
    // A name 40 pixels wide needs 52 without a marker and 70 with one.
    if (text.isEmpty()) return marker > 0 ? marker + 12 : 0;
    // The item and header margins of the style, with room to spare.
    return (isFixedCell(col, row) ? bold : normal).horizontalAdvance(text) + 12 + marker;
}

// Shows a column at a width without storing it as the column's set width.
void TGrid::showColumnWidth(int col, int width) {
    // The flag keeps onSectionResized from storing this width. ColumnWidths thus goes on returning
    // the set width, from which a later fit starts again.
    applyingSizes_ = true;
    if (col < headerCols())
        setHeaderColumnWidth(width);
    else
        setColumnWidth(modelCol(col), width);
    applyingSizes_ = false;
}

void TGrid::setHeaderColumnWidth(int width) {
    vheader_->setFixedWidth(width);
    // The view's layout leaves room for the headers by their size, so it is computed anew after a
    // change.
    updateGeometries();
}

void TGrid::setHeaderRowHeight(int height) {
    hheader_->setFixedHeight(height);
    updateGeometries();
}

void TGrid::fitColumnsToText() {
    for (int c = 0; c < ColumnCount(); ++c) fitColumnToText(c);
}

void TGrid::fitColumnToText(int col) {
    // The set width is the lower limit. As the result is always shown, a column can also shrink
    // back to it once its texts are shorter, which fitColumnToCell never does.
    const int set = ColumnWidths(col);
    if (set <= 0) return;  // hidden
    QFont heavy = font();
    heavy.setBold(true);
    const QFontMetrics normal(font()), bold(heavy);
    int need = set;
    // Measuring a text in a font costs far more than counting its characters. For a table with a
    // source, which may be very long, the longest text by count is picked and that one alone is
    // measured.
    if (cellSource_ && col >= headerCols()) {
        // The header row measured, the other cells by their longest text.
        for (int r = 0; r < headerRows() && r < RowCount(); ++r)
            need = std::max(need, textWidth(col, r, normal, bold));
        QString longest;
        if (cellDisplayHook) {
            for (int r = headerRows(); r < RowCount(); ++r) {
                // The hook's texts can't be judged by the source's lengths, so each has to be
                // made. Only the longest so far is kept, moved rather than copied.
                QString text = displayText(col, r);
                if (text.size() > longest.size()) longest = std::move(text);
            }
        } else {
            // By the lengths alone: only the (first) longest text is made.
            qsizetype length = 0;
            int at = -1;
            for (int r = headerRows(); r < RowCount(); ++r) {
                const qsizetype n = cellSource_->textLength(col, r);
                // A strict comparison keeps the first of several equally long texts. If all are
                // empty, at stays -1 and no text is asked for.
                if (n > length) {
                    length = n;
                    at = r;
                }
            }
            if (at >= 0) longest = cellSource_->text(col, at);
        }
        if (!longest.isEmpty())
            need = std::max(need, normal.horizontalAdvance(shownText(longest)) + 12);
    } else {
        for (int r = 0; r < RowCount(); ++r) need = std::max(need, textWidth(col, r, normal, bold));
    }
    showColumnWidth(col, need);
}

void TGrid::fitColumnsToHeader() {
    // A table with a cell source makes a text only where one is shown or fitted.
    if (headerRows() == 0 || cellSource_) return;
    QFont heavy = font();
    heavy.setBold(true);
    const QFontMetrics normal(font()), bold(heavy);
    for (int c = headerCols(); c < ColumnCount(); ++c) {
        // A width of 0 marks a hidden column, and giving it a width would show it again.
        if (ColumnWidths(c) <= 0) continue;
        const int need = textWidth(c, 0, normal, bold);
        // The header can widen a column but never narrows it, so a generous width set by the
        // caller stays.
        if (need > columnWidth(modelCol(c))) showColumnWidth(c, need);
    }
}

// The cheap counterpart of fitColumnToText after a change to one cell: it measures that cell alone
// and only widens. It can't narrow, because it doesn't know whether another cell still needs the
// room.
void TGrid::fitColumnToCell(int col, int row) {
    if (ColumnWidths(col) <= 0) return;
    QFont heavy = font();
    heavy.setBold(true);
    const int need = textWidth(col, row, QFontMetrics(font()), QFontMetrics(heavy));
    // The header column's width is that of the vertical header itself. The width shown is
    // compared, not the set one, as an earlier fit may already have widened the column.
    const int shown = col < headerCols() ? vheader_->width() : columnWidth(modelCol(col));
    if (need > shown) showColumnWidth(col, need);
}

void TGrid::onSectionResized(Qt::Orientation orientation, int section, int newSize) {
    // What passes this test is taken as the user dragging a section edge, and the new size becomes
    // the set size. That is why the grid's own resizing runs under applyingSizes_.
    if (applyingSizes_ || updating()) return;
    if (orientation == Qt::Horizontal) {
        const int c = gridCol(section);
        if (c >= 0 && c < int(colWidths_.size())) colWidths_[std::size_t(c)] = newSize;
    } else {
        const int r = gridRow(section);
        if (r >= 0 && r < int(rowHeights_.size())) rowHeights_[std::size_t(r)] = newSize;
    }
}

void TGrid::applySelectionBehaviour() {
    // The qualified calls reach Qt's method, since TGrid has a setSelectionMode of its own that
    // hides it.
    switch (mode_) {
        case TGridSelectionMode::CellRange:
            QTableView::setSelectionMode(QAbstractItemView::ContiguousSelection);
            setSelectionBehavior(QAbstractItemView::SelectItems);
            break;
        case TGridSelectionMode::WholeRows:
            QTableView::setSelectionMode(QAbstractItemView::ExtendedSelection);
            setSelectionBehavior(QAbstractItemView::SelectRows);
            break;
        case TGridSelectionMode::WholeColumns:
            QTableView::setSelectionMode(QAbstractItemView::ExtendedSelection);
            setSelectionBehavior(QAbstractItemView::SelectColumns);
            break;
        case TGridSelectionMode::None:
            QTableView::setSelectionMode(QAbstractItemView::NoSelection);
            setSelectionBehavior(QAbstractItemView::SelectItems);
            break;
    }
}

void TGrid::setSelectionMode(TGridSelectionMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // The old selection is dropped, as a block of cells could not stand as a selection of whole
    // rows or columns.
    clearSelection();
    applySelectionBehaviour();
}

// Returns the smallest rectangle around all selected blocks, in grid numbers. It can hold
// unselected cells: with columns 2 and 5 selected it covers 2..5, so code that needs the exact
// columns uses markedColumns or markedColumnRuns.
TGridRect TGrid::Selection() const {
    TGridRect r;
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty()) return r;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (const QItemSelectionRange& range : sel) {
        left = std::min(left, range.left());
        top = std::min(top, range.top());
        right = std::max(right, range.right());
        bottom = std::max(bottom, range.bottom());
    }
    r.left = gridCol(left);
    r.top = gridRow(top);
    r.right = gridCol(right);
    r.bottom = gridRow(bottom);
    // Whole rows and whole columns run from the header on.
    if (mode_ == TGridSelectionMode::WholeRows) r.left = 0;
    if (mode_ == TGridSelectionMode::WholeColumns) r.top = 0;
    return r;
}

QModelIndex TGrid::indexOf(int col, int row) const {
    // Positions in a header or past the end are moved to the nearest cell of the view. Callers
    // check for an empty table first, where no valid index exists.
    return model_->index(std::clamp(modelRow(row), 0, std::max(0, model_->rowCount() - 1)),
                         std::clamp(modelCol(col), 0, std::max(0, model_->columnCount() - 1)));
}

void TGrid::setSelection(const TGridRect& rect) {
    if (rect.isEmpty() || model_->rowCount() == 0 || model_->columnCount() == 0) {
        clearSelection();
        return;
    }
    const QItemSelection sel(indexOf(rect.left, rect.top), indexOf(rect.right, rect.bottom));
    // Replaces the old selection; the focused cell stays where it is.
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

const TGrid::MarkedRuns& TGrid::markedRuns() const {
    // Computed when first asked for and kept until forgetMarkedRuns, so many questions about
    // single columns cost one sweep. A column counts by the rows it covers, hence the span is the
    // row count, and the reverse for rows.
    if (!marked_.valid) {
        const QItemSelection sel = selectionModel()->selection();
        marked_.columns = fullySelectedRuns(sel, true, model_->rowCount());
        marked_.rows = fullySelectedRuns(sel, false, model_->columnCount());
        marked_.valid = true;
    }
    return marked_;
}

bool TGrid::isColumnMarked(int col) const {
    if (mode_ != TGridSelectionMode::WholeColumns || col < headerCols()) return false;
    return inRuns(markedRuns().columns, modelCol(col));
}

std::vector<int> TGrid::markedColumns() const {
    std::vector<int> cols;
    if (mode_ != TGridSelectionMode::WholeColumns) return cols;
    // The runs are in model numbers, in ascending order, and the result is in grid numbers, which
    // include the header column.
    for (const auto& [first, last] : markedRuns().columns)
        for (int m = first; m <= last; ++m) cols.push_back(gridCol(m));
    return cols;
}

std::vector<int> TGrid::markedRows() const {
    std::vector<int> rows;
    if (mode_ != TGridSelectionMode::WholeRows) return rows;
    for (const auto& [first, last] : markedRuns().rows)
        for (int m = first; m <= last; ++m) rows.push_back(gridRow(m));
    return rows;
}

// Gives the runs without spelling out their columns, in the form removeColumnRuns takes. Turning
// the ends into grid numbers is enough, because neighbouring model columns are neighbours in the
// grid too.
TGrid::Runs TGrid::markedColumnRuns() const {
    Runs runs;
    if (mode_ != TGridSelectionMode::WholeColumns) return runs;
    for (const auto& [first, last] : markedRuns().columns)
        runs.emplace_back(gridCol(first), gridCol(last));
    return runs;
}

TGrid::Runs TGrid::markedRowRuns() const {
    Runs runs;
    if (mode_ != TGridSelectionMode::WholeRows) return runs;
    for (const auto& [first, last] : markedRuns().rows)
        runs.emplace_back(gridRow(first), gridRow(last));
    return runs;
}

void TGrid::selectRows(const std::vector<int>& rows) {
    QItemSelection sel;
    // Without columns there is no cell to select, and the present selection is left alone. An
    // empty list in a filled table, by contrast, clears the selection below.
    if (model_->columnCount() == 0) return;
    std::vector<int> shown;
    for (int r : rows)
        if (r >= headerRows() && r < RowCount()) shown.push_back(r);
    // Header rows and rows outside the grid were dropped above. One block per run keeps the
    // selection small: rows 3, 4, 5 and 8 make two blocks, and fullySelectedRuns later takes time
    // by their number.
    forEachRun(std::move(shown), [&](int first, int last) {
        sel.select(model_->index(modelRow(first), 0),
                   model_->index(modelRow(last), model_->columnCount() - 1));
    });
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void TGrid::selectColumns(const std::vector<int>& cols) {
    QItemSelection sel;
    if (model_->rowCount() == 0) return;
    std::vector<int> shown;
    for (int c : cols)
        if (c >= headerCols() && c < ColumnCount()) shown.push_back(c);
    forEachRun(std::move(shown), [&](int first, int last) {
        sel.select(model_->index(0, modelCol(first)),
                   model_->index(model_->rowCount() - 1, modelCol(last)));
    });
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

int TGrid::FocusedCol() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? gridCol(i.column()) : -1;
}

int TGrid::FocusedRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? gridRow(i.row()) : -1;
}

void TGrid::setFocusedCell(int col, int row) {
    if (model_->rowCount() == 0 || model_->columnCount() == 0) return;
    // NoUpdate moves the focus and leaves the selection alone, so the order of this call and
    // setSelection doesn't matter to the selection.
    selectionModel()->setCurrentIndex(indexOf(col, row), QItemSelectionModel::NoUpdate);
}

int TGrid::TopRow() const {
    // rowAt gives -1 when no row lies at the top edge, as in an empty table. The first row below
    // the header is returned then.
    const int m = rowAt(0);
    return m < 0 ? headerRows() : gridRow(m);
}

int TGrid::LeftCol() const {
    const int m = columnAt(0);
    return m < 0 ? headerCols() : gridCol(m);
}

// Scrolling is per item: the scroll bar counts the shown rows (columns) before the first one.
void TGrid::setTopRow(int row) {
    if (model_->rowCount() == 0) return;
    const int m = std::clamp(modelRow(row), 0, model_->rowCount() - 1);
    // With model rows 2 and 3 hidden, bringing row 6 to the top needs the value 4, as four shown
    // rows lie above it. The sizes must have been applied before, or the count would miss hidden
    // rows.
    int shownAbove = 0;
    for (int i = 0; i < m; ++i)
        if (!isRowHidden(i)) ++shownAbove;
    verticalScrollBar()->setValue(shownAbove);
}

void TGrid::setLeftCol(int col) {
    if (model_->columnCount() == 0) return;
    const int m = std::clamp(modelCol(col), 0, model_->columnCount() - 1);
    int shownLeft = 0;
    for (int i = 0; i < m; ++i)
        if (!isColumnHidden(i)) ++shownLeft;
    horizontalScrollBar()->setValue(shownLeft);
}

void TGrid::setDragging(bool on) {
    dragging_ = on;
    // Movable sections report a drag through sectionMoved, which leads to onSectionMoved.
    hheader_->setSectionsMovable(on);
    vheader_->setSectionsMovable(on);
}

void TGrid::onHeaderPressed(Qt::Orientation orientation, int section) {
    if (orientation == Qt::Horizontal)
        emit fixedCellClicked(gridCol(section), 0);
    else
        emit fixedCellClicked(0, gridRow(section));
}

void TGrid::onSectionMoved(Qt::Orientation orientation, int logical, int oldVisual, int newVisual) {
    if (revertingMove_) return;
    // The header only shows the move; the cells themselves move in the store.
    QHeaderView* h = orientation == Qt::Horizontal ? hheader_ : vheader_;
    // Moving the section back makes the header emit sectionMoved again, and the flag stops that
    // second call. The header's visual order therefore stays equal to its logical order, on which
    // gridCol and gridRow applied to visual positions rely.
    revertingMove_ = true;
    h->moveSection(newVisual, oldVisual);
    revertingMove_ = false;
    Q_UNUSED(logical);
    if (orientation == Qt::Horizontal) {
        const int from = gridCol(oldVisual), to = gridCol(newVisual);
        // Both the dragged column and the place it goes to must be allowed. On a refusal nothing
        // is left to undo, because the header was already put back.
        if (canDragColumnHook && (!canDragColumnHook(from) || !canDragColumnHook(to))) return;
        moveColumn(from, to);
        // Sent after the move, so listeners find the column at its new place.
        emit columnDragged(from, to);
    } else {
        const int from = gridRow(oldVisual), to = gridRow(newVisual);
        if (canDragRowHook && (!canDragRowHook(from) || !canDragRowHook(to))) return;
        moveRow(from, to);
        emit rowDragged(from, to);
    }
}

void TGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        const int col = gridCol(index.column()), row = gridRow(index.row());
        // The signal comes before Qt handles the press, so a listener still sees the focus and
        // selection from before the click.
        emit cellClicked(col, row);
        QTableView::mousePressEvent(event);
        // A combo editor drops down on the first click.
        if (event->button() == Qt::LeftButton && (model_->flags(index) & Qt::ItemIsEditable) &&
            editorHook && editorHook(col, row).kind == TGridEditor::Combo) {
            // The editor has to be opened before indexWidget can find it, and then its list is
            // dropped down.
            edit(index);
            if (auto* combo = qobject_cast<QComboBox*>(indexWidget(index))) combo->showPopup();
        }
        return;
    }
    QTableView::mousePressEvent(event);
}

void TGrid::keyPressEvent(QKeyEvent* event) {
    // Copying is tested first and needs no right to edit, so it works in a read-only grid as well.
    if (event == QKeySequence::Copy) {
        copyToClipboard();
        return;
    }
    // The Enter key of the number pad arrives with the keypad modifier, which must not count as a
    // modifier here.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // An editor passes on the Return that ends it; its own closing moves down (closeEditor).
    if (plain && !readOnly_ && state() != EditingState &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        moveCurrentDown();
        return;
    }
    if (plain && !readOnly_ && state() != EditingState && event->key() == Qt::Key_Delete) {
        deleteSelectedCells();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // The delegate ends an edit with Return or Enter by submitting it: the value is in, and the
    // next one goes into the cell below, as in a spreadsheet.
    if (hint == QAbstractItemDelegate::SubmitModelCache) moveCurrentDown();
}

void TGrid::moveCurrentDown() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    // In the last row moveCursor has nowhere to go and the focus stays. Hidden rows are stepped
    // over by Qt's own cursor logic.
    const QModelIndex next = moveCursor(MoveDown, Qt::NoModifier);
    if (!next.isValid() || next == current) return;
    // Unlike setFocusedCell, this also selects the cell as the view's selection mode demands.
    setCurrentIndex(next);
}

bool TGrid::deleteSelectedCells() {
    const QItemSelection sel = selectionModel()->selection();
    // The rectangle starts reversed and grows around the cells really emptied. If cells (1, 2) and
    // (3, 5) lose their texts it becomes 1..3 by 2..5, and if none does it stays empty and no
    // signal is sent.
    TGridRect done{INT_MAX, INT_MAX, -1, -1};
    BeginUpdate();
    for (const QItemSelectionRange& range : sel) {
        for (int m = range.top(); m <= range.bottom(); ++m) {
            for (int n = range.left(); n <= range.right(); ++n) {
                const int col = gridCol(n), row = gridRow(m);
                // Empty cells are skipped before the hook is asked, and they don't widen the
                // reported rectangle.
                if (Cells(col, row).isEmpty()) continue;
                // Fixed, read-only and list cells keep their texts: only typed text goes.
                if (!(model_->flags(model_->index(m, n)) & Qt::ItemIsEditable)) continue;
                if (editorHook && editorHook(col, row).kind != TGridEditor::Text) continue;
                setCells(col, row, QString());
                done.left = std::min(done.left, col);
                done.top = std::min(done.top, row);
                done.right = std::max(done.right, col);
                done.bottom = std::max(done.bottom, row);
            }
        }
    }
    EndUpdate();
    if (done.isEmpty()) return false;
    // The signals wait until the block is closed, and the general one goes before the one that
    // names the cells.
    emit cellsChanged();
    emit deleted(done);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Clipboard

static bool needsQuotes(const QString& s) {
    // These characters would be read as the end of a field or as an opening quote. A quote further
    // inside needs none, because splitClipboardText looks for a quote at the start of a field
    // only.
    return s.contains('\n') || s.contains('\r') || s.contains('\t') || s.startsWith('"');
}

QString TGrid::rangeToText(const TGridRect& rect) const {
    QString out;
    if (rect.isEmpty()) return out;
    // Lines are joined by CR LF with none after the last, and cells by TAB. The text comes from
    // Cells, so a copy holds the stored value and not the shortened or hooked one.
    for (int r = rect.top; r <= rect.bottom; ++r) {
        if (r > rect.top) out += "\r\n";
        for (int c = rect.left; c <= rect.right; ++c) {
            if (c > rect.left) out += '\t';
            const QString& s = Cells(c, r);
            if (needsQuotes(s)) {
                QString q = s;
                // Inner quotes are doubled before the outer pair is added, so a text beginning
                // with a quote, such as "a, becomes """a" and can be read back.
                q.replace('"', "\"\"");
                out += '"' + q + '"';
            } else {
                out += s;
            }
        }
    }
    return out;
}

std::vector<QStringList> TGrid::splitClipboardText(const QString& text) {
    // The reverse of rangeToText, but more lenient, as the text may come from another program. The
    // text a, TAB, "x""y", CR LF, b gives two rows: the cells a and x"y, then b. Rows may differ
    // in length.
    std::vector<QStringList> rows;
    const int n = int(text.size());
    int i = 0;
    QStringList row;
    bool rowOpen = false;
    while (i < n) {
        // One field starting at i.
        QString field;
        bool quoted = false;
        if (text[i] == '"') {
            // A quoted field runs to a quote followed by a separator, a line end or the end.
            int j = i + 1;
            QString inner;
            bool closed = false;
            while (j < n) {
                if (text[j] == '"') {
                    // Two quotes inside a quoted field stand for one and don't end it. This test
                    // must come before the one for the closing quote.
                    if (j + 1 < n && text[j + 1] == '"') {
                        inner += '"';
                        j += 2;
                        continue;
                    }
                    const bool atEnd = j + 1 >= n || text[j + 1] == '\t' || text[j + 1] == '\r' ||
                                       text[j + 1] == '\n';
                    if (atEnd) {
                        closed = true;
                        break;
                    }
                    // A single quote followed by other text is taken as part of the field: "a"b"
                    // is read as a"b.
                    inner += '"';
                    ++j;
                    continue;
                }
                inner += text[j];
                ++j;
            }
            // If no closing quote was found, i hasn't moved and the field is read again as plain
            // text with its quote. So "abc, TAB, x gives the two cells "abc and x, and a stray
            // quote doesn't swallow the rest.
            if (closed) {
                field = inner;
                i = j + 1;
                quoted = true;
            }
        }
        if (!quoted) {
            int j = i;
            while (j < n && text[j] != '\t' && text[j] != '\r' && text[j] != '\n') ++j;
            field = text.mid(i, j - i);
            i = j;
        }
        row << field;
        rowOpen = true;
        if (i >= n) break;
        if (text[i] == '\t') {
            ++i;
            // The loop ends here and would not see the field after the TAB, so it is added now.
            if (i >= n) row << QString();  // a trailing TAB ends with an empty cell
            continue;
        }
        // Line end: CR LF, LF or CR.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        ++i;
        rows.push_back(row);
        row.clear();
        // A text that ends with a line end gives no extra row, since nothing is open after the
        // loop. An empty line in the middle still becomes a row with one empty cell.
        rowOpen = false;
    }
    if (rowOpen) rows.push_back(row);
    return rows;
}

void TGrid::copyToClipboard() {
    TGridRect r = Selection();
    // A selection of whole rows or columns begins at 0 in the grid's numbers. The headers are
    // taken off, and if nothing remains the clipboard keeps its content.
    r.left = std::max(r.left, headerCols());
    r.top = std::max(r.top, headerRows());
    if (r.isEmpty()) return;
    QApplication::clipboard()->setText(rangeToText(r));
}

void TGrid::cutToClipboard() {
    TGridRect r = Selection();
    r.left = std::max(r.left, headerCols());
    r.top = std::max(r.top, headerRows());
    if (r.isEmpty()) return;
    // The text is taken before the cells are emptied. The block below then makes one update of the
    // many writes.
    QApplication::clipboard()->setText(rangeToText(r));
    BeginUpdate();
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) setCells(col, row, QString());
    EndUpdate();
    emit cellsChanged();
}

bool TGrid::pasteFromClipboard(QString* refusal) {
    int col = FocusedCol(), row = FocusedRow();
    // Without a focused cell the text goes to the first cell right of and below the headers.
    if (col < 0 || row < 0) {
        col = headerCols();
        row = headerRows();
    }
    return pasteText(QApplication::clipboard()->text(), col, row, refusal);
}

// A false result means that the grid is unchanged. refusal is filled only when the hook gives a
// reason, so an empty text or a bad position leaves it untouched.
bool TGrid::pasteText(const QString& text, int col, int row, QString* refusal) {
    if (text.isEmpty() || col < 0 || row < 0) return false;
    const std::vector<QStringList> rows = splitClipboardText(text);
    if (rows.empty()) return false;
    // The widest row sets the size of the pasted area. In shorter rows the cells beyond their end
    // keep what they had.
    int width = 0;
    for (const QStringList& r : rows) width = std::max(width, int(r.size()));
    if (pasteRefusalHook) {
        // Sizes past the int range are passed clamped; the hook refuses them.
        const auto last = [](qint64 from, qint64 count) {
            // The sum is made in 64 bits and cut afterwards. Column 2 with a width of 3 gives 4 as
            // the last column.
            return int(std::min<qint64>(from + count - 1, std::numeric_limits<int>::max()));
        };
        const QString why =
            pasteRefusalHook(TGridRect{col, row, last(col, width), last(row, qint64(rows.size()))});
        // The hook is asked before anything is written, so a refused paste needs no undoing.
        if (!why.isEmpty()) {
            if (refusal) *refusal = why;
            return false;
        }
    }
    BeginUpdate();
    // The grid grows to hold the text and is never made smaller. This has to come before the
    // writes, because setCells ignores positions outside the grid.
    if (row + int(rows.size()) > RowCount()) setRowCount(row + int(rows.size()));
    if (col + width > ColumnCount()) setColumnCount(col + width);
    for (int i = 0; i < int(rows.size()); ++i) {
        const QStringList& cellsOfRow = rows[std::size_t(i)];
        for (int j = 0; j < int(cellsOfRow.size()); ++j) {
            // The two hooks enclose each write: the first can still read the old text, and the
            // second gets the pasted one.
            if (beforePasteCellHook) beforePasteCellHook(col + j, row + i);
            setCells(col + j, row + i, cellsOfRow[j]);
            if (afterPasteCellHook) afterPasteCellHook(col + j, row + i, cellsOfRow[j]);
        }
    }
    EndUpdate();
    TGridRect done{col, row, col + width - 1, row + int(rows.size()) - 1};
    // Selected after the block, since its reset restores the old selection.
    setSelection(done);
    emit cellsChanged();
    emit pasted(done);
    return true;
}

void TGrid::appendRowText(int row, QString& out) const {
    const int cols = ColumnCount();
    for (int c = 0; c < cols; ++c) {
        if (cellSource_)
            cellSource_->appendText(c, row, out);
        else
            out += Cells(c, row);
        // A TAB separates the cells and CR LF ends the row, the last one too. Texts go out
        // unquoted, unlike in rangeToText, so a TAB or a line break inside a cell can't be told
        // from a separator afterwards.
        if (c == cols - 1)
            out += QLatin1String("\r\n");
        else
            out += QLatin1Char('\t');
    }
}

QString gridtotext(const TGrid& grid) {
    QString out;
    const int rows = grid.RowCount(), cols = grid.ColumnCount();
    // A grid without columns gives an empty text and not a list of blank lines.
    if (rows == 0 || cols == 0) return out;
    // Takes in the header row and column, as it counts in grid rows and columns. The whole text is
    // held in memory at once; gridTextRows delivers the same text row by row.
    for (int r = 0; r < rows; ++r) grid.appendRowText(r, out);
    return out;
}

void gridTextRows(const TGrid& grid, const std::function<void(const QString& row)>& row) {
    const int rows = grid.RowCount(), cols = grid.ColumnCount();
    if (rows == 0 || cols == 0) return;
    // One buffer serves the rows in turn. The receiver gets a reference to it and must copy what
    // it wants to keep beyond the call.
    QString text;
    for (int r = 0; r < rows; ++r) {
        text.truncate(0);  // the room stays
        grid.appendRowText(r, text);
        row(text);
    }
}
