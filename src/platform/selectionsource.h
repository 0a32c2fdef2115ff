// What an analysis window may ask of the main window: copies of the current selection. Windows
// see the main window only through this interface (their owner implements it).
#pragma once

#include <QString>

#include "core/arrays.h"

class TGrid;

class SelectionSource {
public:
    virtual ~SelectionSource() = default;

    // A new rectangular record of the selection, or false after the selection's own error box.
    virtual bool getarray(TmyarrayP& arr) = 0;
    // The selected columns each with its own length, or false after the error box.
    virtual bool getcolumns(TcolumnsP& columns) = 0;
    // One column per group of srcols' first group column, holding srcols' first column's values.
    virtual void getgroups_ascolumns(TcolumnsP& srcols, TcolumnsP& destcols) = 0;

    // The taxon dictionary read with the last data file (codes and their names): its number
    // of entries (0 when there is none) and the name of a code (empty when the code is not in
    // it).
    virtual int dictionaryCount() const { return 0; }
    virtual QString dictionaryName(const QString& code) const {
        (void)code;
        return QString();
    }
    // The data grid itself, for a window that reads the selected cells' texts as they stand
    // (the time transformation); null when there is none.
    virtual const TGrid* dataGrid() const { return nullptr; }
};

// Holds a selection record taken by a window: released when the holder goes out of scope unless
// keep() was called, so that every early return of an execute hands the selection back.
template <class P>
class SelectionHold {
public:
    explicit SelectionHold(P& record) : record_(record) {}
    ~SelectionHold() {
        if (!kept_) record_.reset();
    }
    SelectionHold(const SelectionHold&) = delete;
    SelectionHold& operator=(const SelectionHold&) = delete;
    void keep() { kept_ = true; }

private:
    P& record_;
    bool kept_ = false;
};
