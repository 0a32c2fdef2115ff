// Test kit for the main window: a fresh TmainForm per test, data filled through the grid's
// own paste, selections set as a user sets them.
#pragma once

#include <QString>

#include "support/testkit.h"

class TmainForm;
class TGrid;
class QWidget;

namespace testkit {

// Grid column of a column letter ("A" -> 4, "Z" -> 29, "AA" -> 30).
int gridColumn(const QString& letters);

// Pastes a TSV text at the grid's top-left corner cell (3, 2): the first row becomes the
// column names, the first column the row names.
void fillGrid(TmainForm& form, const QString& tsv);

// Types a text into a grid cell (col, row) and finishes the edit, as the cell editor does.
void typeCell(TmainForm& form, int col, int row, const QString& text);

// Selects "A1:C20" (column letters, data row numbers), "A:C" (whole columns) or "all".
// Returns false for a text it can't read.
bool select(TmainForm& form, const QString& range);

}  // namespace testkit

class MainFormTest : public VornTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TmainForm& form() { return *form_; }
    TGrid& grid();
    void fill(const QString& tsv) { testkit::fillGrid(*form_, tsv); }
    // Loads a data file into the grid: the program's own .dat through File > Open, any other
    // file as a TSV text pasted at the top-left corner.
    void loadDataFile(const QString& path);
    // Column types by single column letters: the plain columns ("ABC") to "-", then the group
    // columns ("CD") to "Group" (types set by an earlier case are otherwise kept).
    void setColumnTypes(const char* plainColumns, const char* groupColumns);
    void select(const QString& range) {
        ASSERT_TRUE(testkit::select(*form_, range)) << range.toStdString();
    }
    // True when a window of the class (its C++ name) owned by the main window is showing.
    bool windowShown(const char* className);
    // The showing window of exactly that class owned by the main window, or nullptr.
    QWidget* shownWindow(const char* className);
    // The showing window of the class a menu command (its captions' path) opens, or nullptr.
    QWidget* commandWindow(const char* menuPath);

private:
    TmainForm* form_ = nullptr;
};
