/*
 * Lays out a page of labelled edit fields: addControlPage makes the page and its grid layout, and
 * each addEditRow call appends one row to it.
 */
#include "kit/stratpage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/baseform.h"
#include "platform/htmltext.h"

namespace stratpage {

QGridLayout* addControlPage(TbaseForm& form, const QString& caption) {
    THTMLText* text = form.addReportPage(caption, "controlText");
    QWidget* page = text->parentWidget();
    // The page comes with a report text, which is hidden so that the panel can take its place.
    text->hide();
    auto* panel = new QWidget(page);
    panel->setObjectName("controlPanel");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 12, 12, 12);
    // Column 2 stays empty and takes the spare width, keeping labels and fields together at the
    // left.
    grid->setColumnStretch(2, 1);
    if (auto* l = qobject_cast<QVBoxLayout*>(page->layout())) {
        l->addWidget(panel);
        l->addStretch(1);
    }
    return grid;
}

QLineEdit* addEditRow(QGridLayout* grid, const QString& label, const QString& name,
                      const QString& text) {
    // Read once before anything is added, so that label and field share the new row.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label), row, 0);
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    e->setFixedWidth(90);
    grid->addWidget(e, row, 1);
    return e;
}

}  // namespace stratpage
