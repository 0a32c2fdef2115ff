#include "analyses/univariate/normalityUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "analyses/univariate/normalityReport.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

using namespace normality;

namespace {

constexpr TAlphaColor white = 0xFFFFFFFF;

}  // namespace

TnormalityForm::TnormalityForm(QWidget* owner)
    : TbaseForm(owner, "Tests for normal distribution", QSize(640, 360)) {
    setObjectName("TnormalityForm");
    normGrid = addTablePage("Normality", "normGrid");
    normGrid->setSelectionMode(TGridSelectionMode::None);
    normGrid->setDefaultColumnWidth(120);
    normGrid->resetGrid(2, 10);
    TabControl1->setTabBarAutoHide(true);

    addToPanel(new QLabel("Monte Carlo N:"));
    permEdit = new QLineEdit("9999");
    permEdit->setObjectName("permEdit");
    permEdit->setFixedWidth(80);
    addToPanel(permEdit);
    Button1 = new QPushButton("Recompute");
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    addToPanel(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { compute(); });
}

TnormalityForm::~TnormalityForm() = default;

void TnormalityForm::execute() {
    // The earlier selection goes first, so that Recompute never uses it after a failure.
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.empty()) return refuse("No data columns selected");
    hold.keep();
    compute();
    show();
}

void TnormalityForm::compute() {
    if (!columns) return;
    int M = 0;
    QString error;
    if (!readMonteCarloCount(permEdit->text(), M, error)) {
        MessageDlg(error, mtError, mbOK);
        return;
    }
    const int k = int(columns->columnlist.size());
    // Emptied at each computation, so that no cell keeps a value of another column.
    normGrid->BeginUpdate();
    normGrid->resetGrid(k + 1, 10);
    const QStringList titles = rowTitles();
    for (int row = 1; row <= titles.size(); ++row) normGrid->setCells(0, row, titles[row - 1]);
    for (int c = 1; c <= k; ++c) {
        const TableColumn t = tableColumn(testColumn(*columns->columnlist[std::size_t(c - 1)], M));
        for (int row = 0; row < t.cells.size(); ++row) normGrid->setCells(c, row, t.cells[row]);
        for (std::size_t i = 0; i < t.pRows.size(); ++i)
            normGrid->setColors(c, t.pRows[i], t.significant[i] ? significantColor : white);
    }
    normGrid->EndUpdate();
    // The row titles' column is as wide as the others.
    normGrid->setColumnWidths(0, 120);
}
