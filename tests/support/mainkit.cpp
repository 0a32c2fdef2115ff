/*
 * Drives a main form for tests through its grid and menu actions. SetUp creates the form and
 * TearDown deletes it, so the fixture's helpers work only between those two calls. Windows are
 * found by class name among the form's descendants.
 */
#include "support/mainkit.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>

#include "main/gridrange.h"
#include "main/mainUnit.h"
#include "main/menutable.h"
#include "platform/grid.h"

namespace testkit {

int gridColumn(const QString& letters) {
    return gridColumnOfLetters(letters);
}

void fillGrid(TmainForm& form, const QString& tsv) {
    form.MainGrid->setFocusedCell(3, 2);
    form.MainGrid->pasteText(tsv, 3, 2);
}

void typeCell(TmainForm& form, int col, int row, const QString& text) {
    TGrid* g = form.MainGrid;
    // The model has its own indices, so grid coordinates are translated first.
    const QModelIndex i = g->model()->index(g->modelRow(row), g->modelCol(col));
    g->model()->setData(i, text, Qt::EditRole);
}

bool select(TmainForm& form, const QString& range) {
    return selectGridRange(form, range);
}

}  // namespace testkit

void MainFormTest::SetUp() {
    VornTest::SetUp();
    form_ = new TmainForm();
}

void MainFormTest::TearDown() {
    form_->dirtyflag = false;
    delete form_;
    form_ = nullptr;
    // The base teardown comes last, mirroring SetUp.
    VornTest::TearDown();
}

TGrid& MainFormTest::grid() {
    return *form_->MainGrid;
}

// Compares the exact class name as text, so a subclass does not match.
QWidget* MainFormTest::shownWindow(const char* className) {
    for (QWidget* w : form_->findChildren<QWidget*>())
        if (w->isWindow() && w->isVisible() && className == QString(w->metaObject()->className()))
            return w;
    return nullptr;
}

QWidget* MainFormTest::commandWindow(const char* menuPath) {
    const MenuCommand* command = findMenuCommand(menuPath);
    return command ? shownWindow(qPrintable(command->windowClass)) : nullptr;
}

// Each character is one column: "AB" sets columns 4 and 5, not column AB. A letter in both lists
// ends as "Group".
void MainFormTest::setColumnTypes(const char* plainColumns, const char* groupColumns) {
    for (const char* c = plainColumns; *c; ++c)
        grid().setCells(testkit::gridColumn(QString(QChar(*c))), 1, "-");
    for (const char* c = groupColumns; *c; ++c)
        grid().setCells(testkit::gridColumn(QString(QChar(*c))), 1, "Group");
}

// Unlike shownWindow, accepts subclasses and embedded widgets.
bool MainFormTest::windowShown(const char* className) {
    for (QWidget* w : form_->findChildren<QWidget*>())
        if (w->inherits(className) && w->isVisible()) return true;
    return false;
}

void MainFormTest::loadDataFile(const QString& path) {
    if (path.endsWith(".dat")) {
        // The answer must be set before the trigger that asks for the path.
        dialogs().answer(path);
        form_->menuAction("File>Open ...")->trigger();
        return;
    }
    QFile f(path);
    // A failed open leaves only this function; the calling test goes on with the grid unfilled.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    fill(QString::fromUtf8(f.readAll()));
}
