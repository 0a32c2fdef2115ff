/*
 * Runs a seriation on the selected data and paints it as a grid of filled cells. execute() takes
 * the selection, sizes the grid and calls compute(), which the two radio buttons also call;
 * compute() stores the result and writes names and texts into the grid. The grid's after-draw hook
 * reads that stored result, as does the SVG export, so M, N and result must describe the same run.
 * The status tells both whether there is a result to read.
 */
#include "analyses/multivariate/seriationUnit.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/multivariate/seriationReport.h"
#include "core/numtext.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

TseriationForm::TseriationForm(QWidget* owner) : TbaseForm(owner, "Seriation", QSize(541, 409)) {
    setObjectName("TseriationForm");
    seriGrid = addTablePage("Seriation", "seriGrid");
    // The table is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
    seriGrid->setSelectionMode(TGridSelectionMode::None);
    seriGrid->setFitColumnsToText(false);
    seriGrid->setDefaultColumnWidth(20);
    seriGrid->setDefaultRowHeight(20);
    seriGrid->afterDrawHook = [this](QPainter* p, const QRect& rect, int col, int row) {
        seriGridCellAfterDraw(p, rect, col, row);
    };

    QVBoxLayout* panel = sidePanel(181);
    optionsPanel->setObjectName("Panel4");
    const kit::RadioGroup constraints = kit::addRadioGroup(
        panel, "Constraints",
        {{"constrainedRadio", "Constrained"}, {"unconstrainedRadio", "Unconstrained"}}, 0,
        "constraintsBox", [this] { compute(); });
    constrainedRadio = constraints.buttons[0];
    unconstrainedRadio = constraints.buttons[1];
    for (QRadioButton* b : {constrainedRadio, unconstrainedRadio}) addBusyControl(b);

    critLabel = addValueLabel(panel, "Criterion:", "critLabel", true);
    QLabel* mc = addLabel(panel, "Monte Carlo:", true);
    QFont f = mc->font();
    f.setItalic(true);
    mc->setFont(f);
    monteCarloLabels_.push_back(mc);
    // Each entry pairs a caption with the address of the member that receives its value label; the
    // object names below must keep the same order. With the heading, nine labels end up in
    // monteCarloLabels_.
    const std::pair<const char*, QLabel**> values[] = {
        {"Mean:", &meanLabel}, {"StdDev:", &stdLabel}, {"Z:", &zLabel}, {"p(random):", &pLabel}};
    const char* const names[] = {"meanLabel", "stdLabel", "zLabel", "pLabel"};
    int i = 0;
    for (const auto& [caption, label] : values) {
        monteCarloLabels_.push_back(addLabel(panel, caption, true));
        *label = addLabel(panel, QString());
        (*label)->setObjectName(names[i++]);
        monteCarloLabels_.push_back(*label);
    }
    saveButton = addButton(panel, "saveButton", "Save as SVG", [this] { saveButtonClick(); });
    addBusyControl(saveButton);
    addBusyIndicator();
}

// The hook captures this and the grid is still alive at this point, so the hook is removed before
// the form's own members go away.
TseriationForm::~TseriationForm() {
    if (seriGrid) seriGrid->clearHooks();
}

void TseriationForm::execute() {
    if (processing) return;
    // An earlier result no longer counts from here on, so the hook does not paint with it while M,
    // N and the grid change.
    setStatus(Status::Nothing);
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    if (M < 2 || N < 2) return refuse("At least 2 rows and columns required");
    hold.keep();
    // Missing values count as absences. They are overwritten in arr itself, so a later switch
    // between the options sees the zeros too.
    for (int i = 1; i <= M; ++i)
        for (int k = 1; k <= N; ++k)
            if (arr->arr[i][k] == missing) arr->arr[i][k] = 0;
    seriGrid->resetGrid(N + 1, M + 1);
    seriGrid->setRowHeights(0, 64);
    seriGrid->setColumnWidths(0, 64);
    compute();
    show();
}

void TseriationForm::compute() {
    if (processing || !arr) return;
    const bool constrained = constrainedRadio->isChecked();
    {
        // The inner block ends Busy before the status, grid and labels are updated.
        Busy busy(*this);
        result = seriation::seriate(arr->arr, M, N, arr->rownames, arr->colnames, constrained);
    }
    setStatus(Status::Computed);
    seriGrid->BeginUpdate();
    for (int k = 1; k <= N; ++k) seriGrid->setCells(k, 0, result.colnames.value(k - 1));
    for (int i = 1; i <= M; ++i) {
        seriGrid->setCells(0, i, result.rownames.value(i - 1));
        for (int k = 1; k <= N; ++k) seriGrid->setCells(k, i, seriation::cellText(result, i, k));
    }
    seriGrid->EndUpdate();
    critLabel->setText(floatToStrG(result.dcrit, 6));
    if (result.monteCarlo) {
        meanLabel->setText(floatToStrG(result.mean, 6));
        stdLabel->setText(floatToStrG(result.sd, 6));
        zLabel->setText(floatToStrG(result.z, 6));
        pLabel->setText(floatToStrG(result.p, 6));
    }
    // Without a Monte Carlo run the labels keep their old texts; hiding them keeps those from
    // being read as part of this result.
    for (QLabel* l : monteCarloLabels_) l->setVisible(result.monteCarlo);
}

void TseriationForm::seriGridCellAfterDraw(QPainter* painter, const QRect& rect, int col,
                                           int row) const {
    if (!computed() || col < 1 || col > N || row > M) return;
    if (row == 0) {
        // Column names turned by -90 degrees, starting at the foot of the header.
        painter->fillRect(rect, seriGrid->palette().button());
        // After the move and turn, x runs up the header and y runs to the right across the column.
        // A header 64 high thus leaves 60 for the name, starting 2 above its foot.
        painter->translate(rect.bottomLeft());
        painter->rotate(-90);
        QFont f = painter->font();
        f.setBold(true);
        painter->setFont(f);
        painter->setPen(seriGrid->palette().buttonText().color());
        painter->drawText(QRect(2, 0, rect.height() - 4, rect.width()),
                          Qt::AlignLeft | Qt::AlignVCenter, seriGrid->Cells(col, 0));
        return;
    }
    // The fill covers the text that compute() put in the cell and leaves a one-pixel border.
    const bool present = result.serdata[std::size_t(row)][std::size_t(col)] >= 1;
    painter->fillRect(rect.adjusted(1, 1, -1, -1), present ? Qt::black : Qt::white);
}

void TseriationForm::saveButtonClick() {
    if (!computed()) return;
    FileDialogRequest request;
    request.title = "Save as SVG";
    request.filters = {"SVG (*.svg)"};
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    QFile file(answer.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        refuse("Cannot create file " + answer.path + ": " + file.errorString());
        return;
    }
    // Converted first so that the count compared with write() is in bytes; names outside ASCII
    // take more bytes than characters.
    const QByteArray bytes = seriation::seriationSvg(result, M, N).toUtf8();
    if (file.write(bytes) != bytes.size())
        refuse("Cannot write file " + answer.path + ": " + file.errorString());
    file.close();
}
