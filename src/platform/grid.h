// The spreadsheet grid control: a model/view table whose cells hold texts and background
// colours, addressed by (column, row) from 0 as the whole program addresses it. Row 0 is shown
// as the column header and column 0 as the row header (both fixed); further fixed rows and
// columns are drawn like headers and cannot be edited. The main data grid and every result
// table are built on it.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/arrays.h"

class QFontMetrics;
class TGrid;

// The texts of a table that a grid shows without storing them (see TGrid::setCellTable),
// (column, row) from 0 inside the table. text is required; a table that can give a text's
// length or write it into a string faster than it makes the text overrides the others, which
// must agree with text.
class TCellTable {
public:
    virtual ~TCellTable() = default;
    virtual QString text(int col, int row) const = 0;
    // text(col, row).size(): columns are fitted to their longest text by it.
    virtual qsizetype textLength(int col, int row) const { return text(col, row).size(); }
    // Appends text(col, row) to out: a table is copied cell after cell into one text by it.
    virtual void appendText(int col, int row, QString& out) const { out += text(col, row); }
};

// A rectangle of grid cells, inclusive, (column, row) from 0.
struct TGridRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool isEmpty() const { return right < left || bottom < top; }
    bool contains(int col, int row) const {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
    bool operator==(const TGridRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

enum class TGridSelectionMode { CellRange, WholeRows, WholeColumns, None };

// What editor a cell gets when the user edits it.
struct TGridEditor {
    enum Kind { Text, Combo, ReadOnly };
    Kind kind = Text;
    QStringList items;  // Combo: the items offered
};

// The cell store of a TGrid: texts, background colours (0 = none) and column header markers.
// Rows are allocated only as far as they hold something.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModel(TGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class TGrid;
    struct Row {
        std::vector<QString> cells;
        std::vector<TAlphaColor> colors;
    };
    TGrid* grid_;
    std::vector<Row> rows_;
    int gridRows_ = 0;
    int gridCols_ = 0;
    std::vector<QString> markers_;  // per grid column; "" = no marker

    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
};

class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    TGridHeader(Qt::Orientation orientation, TGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TGrid* grid_;
};

class TGrid : public QTableView {
    Q_OBJECT
public:
    explicit TGrid(QWidget* parent = nullptr);
    ~TGrid() override;

    // Size.
    int RowCount() const { return model_->gridRows_; }
    int ColumnCount() const { return model_->gridCols_; }
    void setRowCount(int n);
    void setColumnCount(int n);

    // Cells. Reading outside the grid gives an empty text; writing outside is ignored.
    QString Cells(int col, int row) const;
    // A stored cell's text without a copy: empty outside the store and for a table with a
    // cell source.
    const QString& storedText(int col, int row) const;
    void setCells(int col, int row, const QString& text);
    // The cells of a row from column 0 (a file's row read in one go): as setCells on each, the
    // texts taken over (a caller that keeps them passes a copy).
    void setRowCells(int row, std::vector<QString>&& texts);

    // A table whose texts are not stored but written by a function when a cell is shown, read
    // or copied (a results table of a million numbers costs no more than its numbers): the
    // grid takes the size, empties its store and reads every cell, headers included, through
    // cell. setCells is ignored meanwhile; clearCells ends it. Fitted columns are as wide as
    // the longest text (by characters) of each column, the header row and column measured in
    // full: a million cells are not each measured with the font.
    using CellSource = std::function<QString(int col, int row)>;
    void setCellSource(int columns, int rows, CellSource cell);
    // The same with the texts of a table, whose lengths and appended texts the grid uses where
    // it fits columns and copies the table.
    void setCellTable(int columns, int rows, std::shared_ptr<const TCellTable> table);
    bool hasCellSource() const { return bool(cellSource_); }
    TAlphaColor Colors(int col, int row) const;  // background, 0 = none
    void setColors(int col, int row, TAlphaColor color);
    // Merged cells: the rectangle from (col, row), cols x rows cells, shows the text of its first
    // cell over the whole rectangle, centred and bold (a section title across a table). The
    // merged text takes no width of its own when columns are fitted. Cells of the header row
    // and column are not merged; clearCells ends every merge.
    void MergeCells(int col, int row, int cols, int rows);
    bool isMergedTitle(int col, int row) const;
    QString columnMarker(int col) const;  // header picture name, "" = none
    void setColumnMarker(int col, const QString& name);

    // Structure. Rows and columns move with their texts, colours, sizes and markers.
    void insertRows(int row, int count);
    void removeRows(int row, int count);
    void insertColumns(int col, int count);
    void removeColumns(int col, int count);
    // Runs [first, last] of grid rows (columns), in any order, removed in one pass over the
    // store: the time grows with the cells moved, however many runs there are.
    using Runs = std::vector<std::pair<int, int>>;
    void removeRowRuns(Runs runs);
    void removeColumnRuns(Runs runs);
    void moveColumn(int from, int to);
    void moveRow(int from, int to);
    // Empties every cell and colour (the size stays).
    void clearCells();
    // Empties the texts of rows fromRow.. and columns fromCol.. (colours stay), in time that
    // grows with the cells stored, not with the grid's size.
    void clearTexts(int fromCol, int fromRow);
    // The last row and column from fromRow and fromCol holding a non-empty text; 0 and 0 when
    // there is none.
    void filledExtent(int fromCol, int fromRow, int& lastRow, int& lastCol) const;

    // Commits a cell edit in progress.
    void endEditing();

    // Display updates: changes between BeginUpdate and EndUpdate are shown at once at the end.
    void BeginUpdate();
    void EndUpdate();
    bool updating() const { return updateDepth_ > 0; }

    // Fixed rows and columns. With at least one, row 0 (column 0) is shown as the header.
    int FixedRows() const { return fixedRows_; }
    int FixedColumns() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedColumns(int n);
    bool isFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

    // Sizes in pixels by grid row / column; 0 hides.
    int RowHeights(int row) const;
    void setRowHeights(int row, int height);
    int ColumnWidths(int col) const;
    void setColumnWidths(int col, int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);
    int DefaultColumnWidth() const { return defaultColumnWidth_; }
    void setDefaultColumnWidth(int w);
    // Every column back at the default width, as if none had been set or resized.
    void resetColumnWidths();

    // Selection in grid coordinates.
    TGridSelectionMode selectionMode() const { return mode_; }
    void setSelectionMode(TGridSelectionMode mode);
    // The bounding rectangle of the selection; empty when nothing is selected.
    TGridRect Selection() const;
    void setSelection(const TGridRect& rect);
    // Column marks of the whole-columns mode: a column is marked when every one of its cells is
    // selected. The selection is swept once after each change (in time that grows with its
    // blocks), so that asking for one column costs a binary search and markedColumns the
    // columns it returns, in order.
    bool isColumnMarked(int col) const;
    std::vector<int> markedColumns() const;
    // Whole rows selected in the whole-rows mode, in order.
    std::vector<int> markedRows() const;
    // The same as runs [first, last] of grid columns (rows), in order and apart.
    Runs markedColumnRuns() const;
    Runs markedRowRuns() const;
    // Select the whole rows (columns) given, in any order, as one block per run of neighbours.
    void selectRows(const std::vector<int>& rows);
    void selectColumns(const std::vector<int>& cols);
    int FocusedCol() const;
    int FocusedRow() const;
    void setFocusedCell(int col, int row);

    // Scrolling: the first shown data row and column (grid coordinates).
    int TopRow() const;
    int LeftCol() const;
    void setTopRow(int row);
    void setLeftCol(int col);

    // Row and column dragging with the headers.
    void setDragging(bool on);
    bool dragging() const { return dragging_; }
    void setBands(bool on) { setAlternatingRowColors(on); }
    // Columns at least as wide as their widest text (headers included), never narrower than
    // their set width; fitted after every change of cells. Off by default.
    void setFitColumnsToText(bool on);
    void setReadOnly(bool on) { readOnly_ = on; }
    bool readOnly() const { return readOnly_; }
    // The header row shows the texts of this grid row (through cellDisplayHook), -1 for none: a
    // change there widens the column to its header as a change of the header row itself does.
    void setHeaderTextRow(int row) { headerTextRow_ = row; }

    // Clipboard text of a rectangle: TAB between cells, CR LF between rows (none after the
    // last); a cell holding a line break, a TAB or a leading quote is quoted.
    QString rangeToText(const TGridRect& rect) const;
    // Appends grid row `row` as gridtotext writes it, line end included.
    void appendRowText(int row, QString& out) const;
    // Splits clipboard text into rows of cells (the inverse of rangeToText).
    static std::vector<QStringList> splitClipboardText(const QString& text);
    void copyToClipboard();
    void cutToClipboard();
    // Pastes the system clipboard's text at the focused cell; returns false when nothing was
    // pasted, with the reason in refusal when a limit of the grid refused it. Grows the grid as
    // needed.
    bool pasteFromClipboard(QString* refusal = nullptr);
    bool pasteText(const QString& text, int col, int row, QString* refusal = nullptr);

    // Hooks set by the owner.
    std::function<QString(int col, int row)> cellDisplayHook;  // text shown in a cell
    std::function<TGridEditor(int col, int row)> editorHook;   // editor of a cell
    std::function<void(QPainter*, const QRect&, int col, int row)> afterDrawHook;
    std::function<bool(int col)> canDragColumnHook;
    std::function<bool(int row)> canDragRowHook;
    // The refusal of a paste that would fill rect (grid coordinates), empty when it may go on.
    std::function<QString(const TGridRect& rect)> pasteRefusalHook;
    std::function<void(int col, int row)> beforePasteCellHook;
    std::function<void(int col, int row, const QString&)> afterPasteCellHook;

    // Drops every hook; an owner that goes before the grid calls it, so that nothing the grid
    // does while it is destroyed reaches the owner.
    void clearHooks();

    // The text shown in a cell (through cellDisplayHook).
    QString displayText(int col, int row) const;

    // Coordinates.
    int modelRow(int gridRow) const { return gridRow - headerRows(); }
    int modelCol(int gridCol) const { return gridCol - headerCols(); }
    int gridRow(int modelRow) const { return modelRow + headerRows(); }
    int gridCol(int modelCol) const { return modelCol + headerCols(); }
    int headerRows() const { return fixedRows_ > 0 ? 1 : 0; }
    int headerCols() const { return fixedCols_ > 0 ? 1 : 0; }

signals:
    void cellEditDone(int col, int row);
    void cellClicked(int col, int row);
    void fixedCellClicked(int col, int row);
    void columnDragged(int fromCol, int toCol);
    // The Delete key emptied cells of the selection; cells is their bounding rectangle.
    void deleted(const TGridRect& cells);
    void rowDragged(int fromRow, int toRow);
    void cellsChanged();
    void pasted(const TGridRect& cells);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TGridModel;
    friend class TGridHeader;
    friend class TGridDelegate;

    TGridModel* model_;
    TGridHeader* hheader_;
    TGridHeader* vheader_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int defaultRowHeight_ = 20;
    int defaultColumnWidth_ = 80;
    std::vector<int> rowHeights_;  // per grid row, -1 = default
    std::vector<int> colWidths_;   // per grid column, -1 = default
    TGridSelectionMode mode_ = TGridSelectionMode::CellRange;
    int updateDepth_ = 0;
    bool structureChanged_ = false;
    bool cellsChangedPending_ = false;
    bool headerChanged_ = false;  // a fixed row's text changed during an update
    bool dragging_ = false;
    bool readOnly_ = false;
    bool applyingSizes_ = false;
    bool revertingMove_ = false;
    bool fitColumns_ = false;
    int headerTextRow_ = -1;
    std::vector<TGridRect> merged_;
    std::shared_ptr<const TCellTable> cellSource_;
    // Runs [first, last] of model columns and model rows whose every cell is selected, in order;
    // swept from the selection when first asked for after a change of the selection or the table.
    struct MarkedRuns {
        bool valid = false;
        std::vector<std::pair<int, int>> columns;
        std::vector<std::pair<int, int>> rows;
    };
    mutable MarkedRuns marked_;
    const MarkedRuns& markedRuns() const;
    void forgetMarkedRuns() { marked_.valid = false; }

    TGridModel::Row& rowRef(int row);
    void applySizes();
    // Room a cell's text needs, margins included (bold in fixed cells).
    int textWidth(int col, int row, const QFontMetrics& normal, const QFontMetrics& bold) const;
    void showColumnWidth(int col, int width);
    // The header column's width and the header row's height. The view's margins follow at once:
    // a header that widens without them lies over the first columns until the next resize.
    void setHeaderColumnWidth(int width);
    void setHeaderRowHeight(int height);
    void fitColumnsToText();
    void fitColumnsAfterRemap();
    void applyMerges();
    void fitColumnToText(int col);
    void fitColumnToCell(int col, int row);
    // Columns at least as wide as their header's text, so that no name is cut (the set widths
    // are kept).
    void fitColumnsToHeader();
    void applySelectionBehaviour();
    // A fixed row, or the row whose texts the header row shows.
    bool showsInHeader(int row) const { return row < fixedRows_ || row == headerTextRow_; }
    // The current cell one row down, the selection with it, as the Down key moves it.
    void moveCurrentDown();
    // Empties the selected cells that take typed text; false when none held anything.
    bool deleteSelectedCells();
    void notifyCell(int col, int row);
    void notifyStructure();
    void onHeaderPressed(Qt::Orientation orientation, int section);
    void onSectionResized(Qt::Orientation orientation, int section, int newSize);
    void onSectionMoved(Qt::Orientation orientation, int logical, int oldVisual, int newVisual);
    QModelIndex indexOf(int col, int row) const;
};

// Plain text of a grid for the clipboard: every cell including headers, TAB between cells,
// CR LF after every row including the last.
QString gridtotext(const TGrid& grid);
// The same text row by row: row is called with each row's text, its line end included, in
// order (a table of a million cells is written out without being held as one text).
void gridTextRows(const TGrid& grid, const std::function<void(const QString& row)>& row);
