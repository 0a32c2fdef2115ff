#include "analyses/univariate/normalityUnit.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "analyses/univariate/normalityReport.h"
#include "core/colors.h"
#include "platform/resultgrid.h"

TnormalityForm::TnormalityForm(QWidget* owner)
    : TbaseForm(owner, "Tests for normal distribution", QSize(640, 360)) {
    setObjectName("TnormalityForm");
    normGrid = addTablePage("Normality", "normGrid");
    normGrid->setSelectionMode(TGridSelectionMode::None);
    normGrid->setDefaultColumnWidth(120);
    normGrid->resetGrid(2, 10);
    // Every cell's text is left-aligned, the column names too (a header centres its own).
    normGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pageTabs->setTabBarAutoHide(true);

    // The foot holds two lines: Copy, Print and the count above, Close and Recompute below.
    permEdit = new QLineEdit("9999");
    permEdit->setObjectName("permEdit");
    permEdit->setFixedWidth(80);
    recomputeButton = new QPushButton("Recompute");
    recomputeButton->setObjectName("Button1");
    recomputeButton->setAutoDefault(false);
    auto* lines = new QWidget;
    auto* grid = new QGridLayout(lines);
    grid->setContentsMargins(0, 0, 0, 0);
    for (QWidget* b : {closeButton, copyButton, printButton}) buttonBar->layout()->removeWidget(b);
    grid->addWidget(copyButton, 0, 0);
    grid->addWidget(printButton, 0, 1);
    grid->addWidget(new QLabel("Monte Carlo N:"), 0, 2);
    grid->addWidget(permEdit, 0, 3);
    grid->addWidget(closeButton, 1, 0);
    grid->addWidget(recomputeButton, 1, 1);
    addToPanel(lines);
    buttonBar->setFixedHeight(81);
    connect(recomputeButton, &QPushButton::clicked, this, [this] { compute(); });
    // The Monte Carlo samples can take minutes: the window shows how far they are and keeps
    // painting, and a second computation can't start meanwhile.
    addBusyControl(permEdit);
    addBusyControl(recomputeButton);
    addProgressBar();
}

TnormalityForm::~TnormalityForm() = default;

void TnormalityForm::execute() {
    if (processing) return;
    // The earlier selection goes first, so that Recompute never uses it after a failure.
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.empty()) return refuse("No data columns selected");
    hold.keep();
    compute();
    show();
}

void TnormalityForm::compute() {
    if (processing || !columns) return;
    int M = 0;
    QString error;
    if (!normality::readMonteCarloCount(permEdit->text(), M, error)) {
        refuse(error);
        return;
    }
    const int k = int(columns->columnlist.size());
    // Emptied at each computation, so that no cell keeps a value of another column.
    normGrid->BeginUpdate();
    normGrid->resetGrid(k + 1, 10);
    const QStringList titles = normality::rowTitles();
    for (int row = 1; row <= titles.size(); ++row) normGrid->setCells(0, row, titles[row - 1]);
    Busy busy(*this);
    const Progress progress = busy.progress();
    for (int c = 1; c <= k; ++c) {
        // Each column draws 2M samples.
        const Progress columnProgress = [&progress, c, k](long long done, long long total) {
            reportProgress(progress, (c - 1) * total + done, k * total);
        };
        const normality::TableColumn t = normality::tableColumn(
            normality::testColumn(*columns->columnlist[std::size_t(c - 1)], M, columnProgress));
        for (int row = 0; row < t.cells.size(); ++row) normGrid->setCells(c, row, t.cells[row]);
        for (std::size_t i = 0; i < t.pRows.size(); ++i)
            normGrid->setColors(c, t.pRows[i], t.significant[i] ? significantColor : claWhite);
    }
    normGrid->EndUpdate();
    // The row titles' column is as wide as the others.
    normGrid->setColumnWidths(0, 120);
}
