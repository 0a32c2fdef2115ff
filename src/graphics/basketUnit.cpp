/*
 * Runs a window over a collection of copied graphs, with a thumbnail list on top and the buttons
 * that act on it below. List rows and basket entries run in parallel, row i standing for entry i,
 * so whatever changes one must change the other in the same way. Graphs come in through add, which
 * loading uses too. The file format is left to writeBasket and readBasket, which work on bytes in
 * memory; the dialogs, the file access and the messages are handled here.
 */
#include "graphics/basketUnit.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "graphics/basketfile.h"
#include "graphics/basketmergeUnit.h"
#include "platform/dialogs.h"
#include "platform/namedbutton.h"
#include "platform/openform.h"

QPointer<TbasketForm> basketForm;

TbasketForm* startupBasketForm(QWidget* owner) {
    // The QPointer turns null when the form is destroyed, for instance along with its owner, and
    // the next call then makes a new one. Further calls with the same owner return the same form.
    if (!basketForm || basketForm->parentWidget() != owner) basketForm = new TbasketForm(owner);
    return basketForm;
}

namespace {

constexpr int selectorRows = 3, selectorColumns = 8;

// The bitmap selector: its area is shared out in three rows of eight cells of equal size,
// whatever the style's frame and margins leave of it. The cells leave room for the vertical
// scroll bar, which shows only when a fourth row comes, so that they keep their size as it comes
// and goes.
class BitmapSelector : public QListWidget {
public:
    explicit BitmapSelector(QWidget* parent) : QListWidget(parent) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            const QRect area = contentsRect();
            // A contents area 634 wide with a scroll bar of 14 gives cells (634 - 14) / 8 = 77
            // wide. The floor of 1 keeps the size non-empty, since an empty grid size turns Qt's
            // grid layout off.
            setGridSize(QSize(std::max(1, (area.width() - bar) / selectorColumns),
                              std::max(1, area.height() / selectorRows)));
        }
        return QListWidget::viewportEvent(event);
    }
};

}  // namespace

TbasketForm::TbasketForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("TbasketForm");
    setWindowTitle("Graphic basket");
    resize(640, 385);

    // Three rows of eight thumbnails with their names.
    bitmapList = new BitmapSelector(this);
    bitmapList->setObjectName("TMSFMXBitmapSelector1");
    bitmapList->setViewMode(QListView::IconMode);
    bitmapList->setIconSize(QSize(56, 56));
    // Icon mode by default lets the user drag items about; Static keeps them in their cells.
    bitmapList->setMovement(QListView::Static);
    bitmapList->setSelectionMode(QAbstractItemView::SingleSelection);
    bitmapList->setFixedHeight(240);

    showButton = namedButton(this, "showButton", "Show");
    deleteButton = namedButton(this, "deleteButton", "Delete");
    mergeButton = namedButton(this, "mergeButton", "Show merged");
    loadButton = namedButton(this, "loadButton", "Load");
    saveButton = namedButton(this, "saveButton", "Save");
    closeButton = namedButton(this, "closeButton", "Close");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Selected graphic:", this), 0, 0, 1, 2);
    grid->addWidget(showButton, 1, 0);
    grid->addWidget(deleteButton, 1, 1);
    grid->addWidget(new QLabel("All graphics:", this), 0, 2);
    grid->addWidget(mergeButton, 1, 2);
    // The empty column 3 takes the spare width and so pushes Load, Save and Close to the right.
    grid->setColumnStretch(3, 1);
    grid->addWidget(loadButton, 1, 4);
    grid->addWidget(saveButton, 1, 5);
    grid->addWidget(closeButton, 1, 6);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bitmapList);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(showButton, &QPushButton::clicked, this, [this] { showButtonClick(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteButtonClick(); });
    connect(mergeButton, &QPushButton::clicked, this, [this] { mergeButtonClick(); });
    connect(loadButton, &QPushButton::clicked, this, [this] { loadButtonClick(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { hide(); });
}

TbasketForm::~TbasketForm() = default;

void TbasketForm::closeEvent(QCloseEvent* event) {
    // The basket lives for the whole run: closing only hides it.
    event->ignore();
    hide();
}

// The new row and the new entry both go at the end, which keeps their numbers equal. A graph
// without a thumbnail gets a row with its name alone.
void TbasketForm::add(const grcontext* gr) {
    bitmapList->setUpdatesEnabled(false);
    auto* item = new QListWidgetItem(gr->name);
    if (!gr->thumbnail.isNull()) item->setIcon(QIcon(QPixmap::fromImage(gr->thumbnail)));
    bitmapList->addItem(item);
    bitmapList->setUpdatesEnabled(true);
    grcontextP copy;
    copygraph(gr, copy);
    basket.push_back(std::move(copy));
}

void TbasketForm::showButtonClick() {
    const int i = bitmapList->currentRow();
    // Qt can keep a current row while nothing is selected, so both are tested; i is -1 when there
    // is no current row.
    if (i < 0 || bitmapList->selectedItems().isEmpty()) return;
    openform<TbasketmergeForm>(this)->execute(i);
}

void TbasketForm::mergeButtonClick() {
    // -1 is no valid row and stands for all graphs together.
    openform<TbasketmergeForm>(this)->execute(-1);
}

void TbasketForm::deleteButtonClick() {
    const int i = bitmapList->currentRow();
    if (i < 0 || bitmapList->selectedItems().isEmpty()) return;
    // takeItem hands the item over to the caller, hence the delete. After deleting row 1 of 4, the
    // former rows 2 and 3 are rows 1 and 2 in the list and in the basket alike.
    delete bitmapList->takeItem(i);
    basket.erase(basket.begin() + i);
}

void TbasketForm::saveButtonClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Save");
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    std::vector<const grcontext*> graphs;
    for (const auto& g : basket) graphs.push_back(g.get());
    const QByteArray bytes = writeBasket(graphs);
    QFile file(answer.path);
    // The flush brings out errors of buffered writes while they can still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        refuse(
            QStringLiteral("Cannot create file \"%1\". %2").arg(answer.path, file.errorString()));
    }
}

void TbasketForm::loadButtonClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    const FileDialogAnswer answer = openFileDialog(request);
    if (!answer.accepted()) return;
    QFile file(answer.path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("Cannot open file \"%1\". %2").arg(answer.path, file.errorString()));
        return;
    }
    // add copies each graph, so contents can free its own on return; the loaded graphs follow
    // those already in the basket.
    const BasketContents contents = readBasket(file.readAll());
    // The graphs read before any damage stay, as they would when read one by one.
    for (const auto& g : contents.graphs) add(g.get());
    if (!contents.error.isEmpty()) refuse(contents.error);
}
