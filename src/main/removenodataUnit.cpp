/*
 * Tests lines of the table for being all zero, all missing or holding one non-zero value, and
 * deletes those that match the ticked boxes. The button handler turns the check boxes into one set
 * of criteria for columns and one for rows, then passes the cell texts of each data column, and
 * after that of each data row, to the same test. Both passes run under one GridChange, which is
 * committed before the window closes.
 */
#include "main/removenodataUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/numtext.h"
#include "main/gridchange.h"
#include "main/mainUnit.h"
#include "platform/grid.h"

namespace removenodata {

bool uninformative(const QStringList& cells, const Criteria& c) {
    int filled = 0, known = 0, nonzero = 0;
    for (const QString& s : cells) {
        if (s.isEmpty()) continue;
        ++filled;
        if (s == "?") continue;
        ++known;
        double v = 0;
        // Text that is no number counts as non-zero, and v is compared only after a successful
        // parse. The cells 0, ?, 5 and an empty one give filled 3, known 2 and nonzero 1, so only
        // the singleton criterion matches.
        if (!tryStrToFloat(s, v) || v != 0) ++nonzero;
    }
    if (filled < 1) return false;
    return (c.allZero && nonzero == 0) || (c.allMissing && known == 0) ||
           (c.singleton && nonzero == 1);
}

}  // namespace removenodata

TremovenodataForm::TremovenodataForm(QWidget* owner)
    : TtoolForm(owner, "Remove uninformative rows/columns") {
    setObjectName("removenodataForm");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel("Remove:", this));
    auto check = [&](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(name);
        v->addWidget(c);
        return c;
    };
    allzerorowCheck = check("allzerorowCheck", "All-zero rows");
    allmissrowCheck = check("allmissrowCheck", "All-missing rows");
    singletonrowCheck = check("singletonrowCheck", "Singleton rows");
    allzerocolumnCheck = check("allzerocolumnCheck", "All-zero columns");
    allmisscolumnCheck = check("allmisscolumnCheck", "All-missing columns");
    singletoncolumnCheck = check("singletoncolumnCheck", "Singleton columns");
    const ToolButtons b = addButtonBar(
        this, v, "Remove", [this] { computeButtonClick(); }, ButtonsAt::Fill);
    computeButton = b.action;
    closeButton = b.close;
}

void TremovenodataForm::execute() {
    show();
    raise();
}

void TremovenodataForm::computeButtonClick() {
    TmainForm& m = main();
    TGrid& g = *m.MainGrid;
    g.endEditing();
    const removenodata::Criteria columns{allzerocolumnCheck->isChecked(),
                                         allmisscolumnCheck->isChecked(),
                                         singletoncolumnCheck->isChecked()};
    const removenodata::Criteria rows{allzerorowCheck->isChecked(), allmissrowCheck->isChecked(),
                                      singletonrowCheck->isChecked()};
    GridChange change(m);
    // Columns go first, so rows are judged by the columns that remain: a row whose only non-zero
    // value sat in a removed column can now be all zero. After a removal c stays put, because the
    // next column has moved into its place.
    for (int c = 4; c < g.ColumnCount();) {
        QStringList cells;
        for (int r = 3; r < g.RowCount(); ++r) cells << g.Cells(c, r);
        if (removenodata::uninformative(cells, columns))
            g.removeColumns(c, 1);
        else
            ++c;
    }
    // If the first pass left no data columns, cells is empty and every row stays.
    for (int r = 3; r < g.RowCount();) {
        QStringList cells;
        for (int c = 4; c < g.ColumnCount(); ++c) cells << g.Cells(c, r);
        if (removenodata::uninformative(cells, rows))
            g.removeRows(r, 1);
        else
            ++r;
    }
    g.setLeftCol(0);
    g.setTopRow(0);
    change.commit(false);
    close();
}
