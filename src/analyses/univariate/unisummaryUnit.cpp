#include "analyses/univariate/unisummaryUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/resampling.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

using namespace unisummary;

TunisummaryForm::TunisummaryForm(QWidget* owner)
    : TbaseForm(owner, "Univariate statistics", QSize(760, 480)) {
    univarGrid = addTablePage("Statistics", "univarGrid");
    univarGrid->setSelectionMode(TGridSelectionMode::None);
    univarGrid->setDefaultColumnWidth(100);
    univarGrid->resetGrid(2, nrows + 1);
    // The grid is the window's only result: no tab to choose.
    TabControl1->setTabBarAutoHide(true);

    // The controls at the right of the grid.
    Panel2 = new QWidget(Layout1);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedWidth(150);
    auto* v = new QVBoxLayout(Panel2);
    bootCheck = new QCheckBox("Bootstrap", Panel2);
    bootCheck->setObjectName("bootCheck");
    v->addWidget(bootCheck);
    v->addWidget(new QLabel("Bootstrap type:", Panel2));
    bootComb = new QComboBox(Panel2);
    bootComb->setObjectName("bootComb");
    bootComb->addItems(bootTypeNames());
    bootComb->setCurrentIndex(0);
    v->addWidget(bootComb);
    v->addWidget(new QLabel("Bootstrap N:", Panel2));
    bootnEdit = new QLineEdit("9999", Panel2);
    bootnEdit->setObjectName("bootnEdit");
    v->addWidget(bootnEdit);
    Button1 = new QPushButton("Recompute", Panel2);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    v->addWidget(Button1);
    v->addStretch(1);

    if (auto* l = qobject_cast<QVBoxLayout*>(Layout1->layout())) {
        l->removeWidget(TabControl1);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(TabControl1, 1);
        row->addWidget(Panel2);
        l->insertLayout(0, row, 1);
    }
    addProgressBar();

    connect(bootCheck, &QCheckBox::toggled, this, [this] { bootCheckChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TunisummaryForm::~TunisummaryForm() {
    TmainForm::freecolumns(columns);
}

SummaryOptions TunisummaryForm::options() const {
    SummaryOptions o;
    o.bootstrap = bootCheck->isChecked();
    o.type = BootType(std::clamp(bootComb->currentIndex(), 0, 2));
    return o;
}

void TunisummaryForm::execute() {
    if (processing) return;
    // The earlier selection goes first, so that nothing is computed from it after a failure.
    TmainForm::freecolumns(columns);
    if (!mainForm || !mainForm->getcolumns(columns)) return;
    if (columns->numcolumns == 0 || columns->columnlist.empty()) {
        // Only group columns were selected.
        MessageDlg("No data columns selected", mtError, mbOK);
        TmainForm::freecolumns(columns);
        return;
    }
    show();
    compute();
}

void TunisummaryForm::compute() {
    if (processing || !columns) return;
    SummaryOptions o = options();
    if (o.bootstrap) {
        QString error;
        if (!readBootCount(bootnEdit->text(), o.nboot, error)) {
            MessageDlg(error, mtError, mbOK);
            return;
        }
    }

    std::vector<TarrayD> vecs;
    QStringList names;
    for (const TcolumnP& c : columns->columnlist) {
        vecs.push_back(c->vec);
        names << c->name;
    }

    std::vector<ColumnSummary> results;
    if (o.bootstrap) {
        Busy busy(*this, {Button1});
        // The bar starts again for each column and moves every 1000 replicates.
        results = summarize(vecs, names, o, [&busy, this](long long j, long long nboot) {
            if (j == 0)
                TMSFMXProgressBar1->setValue(0);
            else
                busy.step(j - 1, nboot, 1);
        });
    } else {
        results = summarize(vecs, names, o);
    }

    const std::vector<QStringList> cells = summaryCells(results, o.bootstrap);
    univarGrid->BeginUpdate();
    univarGrid->resetGrid(int(cells.size()), nrows + 1);
    for (int c = 0; c < int(cells.size()); ++c)
        for (int r = 0; r < cells[c].size(); ++r) univarGrid->setCells(c, r, cells[c][r]);
    univarGrid->EndUpdate();
    shownWithIntervals = o.bootstrap;

    // A click on Bootstrap during the run started nothing: the box shows what the grid holds.
    if (bootCheck->isChecked() != shownWithIntervals) {
        const QSignalBlocker block(bootCheck);
        bootCheck->setChecked(shownWithIntervals);
    }
}

void TunisummaryForm::bootCheckChange() {
    compute();
}

void TunisummaryForm::Button1Click() {
    compute();
}
