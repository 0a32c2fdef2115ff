/*
 * Fills a result grid from columns of text, and builds a titled radio group inside an options
 * panel; the two functions do not depend on each other.
 */
#include "analyses/timeseries/seriespagesUnit.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

#include "platform/resultgrid.h"

void fillSeriesGrid(TResultGrid* grid, const std::vector<QStringList>& cells) {
    int rows = 0;
    for (const QStringList& c : cells) rows = std::max(rows, int(c.size()));
    grid->BeginUpdate();
    // Sizing comes before the writes, which address cells by column and row.
    grid->resetGrid(int(cells.size()), rows);
    for (int c = 0; c < int(cells.size()); ++c)
        for (int r = 0; r < cells[std::size_t(c)].size(); ++r)
            grid->setCells(c, r, cells[std::size_t(c)][r]);
    grid->EndUpdate();
}

std::vector<QRadioButton*> addSeriesRadioGroup(
    QBoxLayout* panel, const QString& title,
    const std::vector<std::pair<QString, QString>>& buttons, int index) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    std::vector<QRadioButton*> made;
    for (const auto& [name, text] : buttons) {
        auto* b = new QRadioButton(text, box);
        b->setObjectName(name);
        layout->addWidget(b);
        made.push_back(b);
    }
    // Checked before the buttons are returned, so this default cannot trigger a handler the caller
    // connects later.
    if (!made.empty()) made.front()->setChecked(true);
    const int n = panel->count();
    // In a panel of 4 items ending in a spacer, index -1 inserts the box at 3 and the spacer stays
    // last.
    if (index >= 0)
        panel->insertWidget(index, box);
    else if (n > 0 && panel->itemAt(n - 1)->spacerItem())
        panel->insertWidget(n - 1, box);
    else
        panel->addWidget(box);
    return made;
}
