// Two helpers of the commands and tool windows that rewrite the main grid.
//
// GridChange: while alive, undo recording is off and the grid's display updates are suspended;
// commit() resumes both, marks the table as changed and records the one undo state of the
// command. Leaving without commit() (an error path) resumes both and records nothing.
//
// GridReading: what a tool window read from the grid, so that before it writes back it can
// check that the grid still holds it. Rows or columns removed, a sort or an opened file in the
// meantime would otherwise send the results to cells that now hold other data.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TGrid;
class TmainForm;

class GridChange {
public:
    explicit GridChange(TmainForm& main);
    ~GridChange();
    GridChange(const GridChange&) = delete;
    GridChange& operator=(const GridChange&) = delete;

    // Resumes updates and undo, sets the unsaved-changes flag and records one undo state:
    // bound = true stores only the filled rectangle (value transforms), false the whole grid.
    void commit(bool bound);

private:
    TmainForm& main_;
    bool previousDoundo_;
    bool open_ = true;
    void resume();
};

// The text a command writes for a value: general format with `digits` significant digits in
// the user's locale; "?" for the missing code and for results that are no finite number.
QString gridNumberText(double value, int digits);

// The message of a tool window whose data moved or changed under it.
extern const char* const staleSelectionMessage;

class GridReading {
public:
    // Records the texts of rows r0..r1 in columns c0..c1 of the data area, and the type and
    // name cells of those columns. An empty range records nothing and always holds.
    void take(const TGrid& grid, int r0, int r1, int c0, int c1);
    // The cells of a selection record: numrows rows from firstrow, columns from firstcol to the
    // last column of the grid's selection (the last marked one in whole-columns mode).
    void takeSelection(const TGrid& grid, int firstrow, int numrows, int firstcol);
    // True when every recorded cell still holds its text.
    bool stillHolds(const TGrid& grid) const;
    // stillHolds, else the error box staleSelectionMessage and false.
    bool checkOrRefuse(const TGrid& grid) const;
    bool empty() const { return texts_.empty(); }

private:
    int r0_ = 0, r1_ = -1, c0_ = 0, c1_ = -1;
    std::vector<QString> texts_;  // column by column: type, name, rows r0..r1
};
