/*
 * Builds the common frame of an analysis window: tabs of result pages above a bar with Close, Copy
 * and Print, plus helpers that fill option panels. Each page added gets a PageInfo record in
 * pages_, and copying, detaching, showing and the graph hooks find that record again by the page's
 * pointer. Pages go into the tab control that pageTabs_ names at that moment, so a tab set must be
 * added before its pages. While a Busy object lives, processing is set, the registered controls
 * are disabled and the window refuses to close. Destroying the Busy object puts all this back.
 */
#include "platform/baseform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/reportkit.h"
#include "core/reporttext.h"
#include "core/shownfailures.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"
#include "platform/labels.h"
#include "platform/matrixgrid.h"
#include "platform/namedbutton.h"
#include "platform/openform.h"
#include "platform/paintbox.h"
#include "platform/printing.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"
#include "platform/screenfit.h"

namespace {

// The least room left and right of a tab's caption, together.
constexpr int leastTabPadding = 8;

// A page control's tabs show their captions whole: when the captions with the style's room
// around each need more than the control's width, every tab gets the same smaller room (down to
// leastTabPadding), so that the bar neither cuts a caption short nor scrolls.
class WholeCaptionTabStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the style it is given, so it gets a fresh instance made by
    // name. Handing it the application's own style would take that style away from the
    // application.
    explicit WholeCaptionTabStyle(QTabBar* bar)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), bar_(bar) {
        // QWidget::setStyle does not take ownership, so the bar is made the parent and frees the
        // style with itself.
        setParent(bar);
    }

    // Only the horizontal tab room of this one bar is changed; other metrics, other widgets and a
    // bar without tabs keep the base style's value. The check for count() == 0 also guards the
    // division by n below.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int room = QProxyStyle::pixelMetric(metric, option, widget);
        const QWidget* tabs = bar_->parentWidget();
        if (metric != PM_TabBarTabHSpace || widget != bar_ || !tabs || bar_->count() == 0)
            return room;
        const QFontMetrics fm(bar_->font());
        int captions = 0;
        // Measured with the bar's own font and with mnemonics taken into account, so that an
        // ampersand marking a shortcut does not count as a drawn character.
        for (int i = 0; i < bar_->count(); ++i)
            captions += fm.size(Qt::TextShowMnemonic, bar_->tabText(i)).width();
        const int n = bar_->count();
        // The tabs' own frames take a little beyond their padding.
        const int width = tabs->width() - 4;
        // With a control 400 wide, width is 396. Five captions of 300 together with a room of 24
        // need 420, so each tab gets (396 - 300) / 5 = 19 instead. The division rounds down, which
        // keeps the sum within width.
        if (captions + n * room <= width) return room;
        return std::max(leastTabPadding, (width - captions) / n);
    }

private:
    QTabBar* bar_;
};

// Lays the tabs out again when their control changes width: the room around the captions
// follows it.
class TabRelayout : public QObject {
public:
    // The tab control is the parent, so the filter lives exactly as long as the control it
    // watches.
    explicit TabRelayout(QTabWidget* tabs) : QObject(tabs) { tabs->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            if (auto* tabs = qobject_cast<QTabWidget*>(watched)) {
                // The font has not changed: QTabBar drops its cached text sizes and lays its tabs
                // out again on this event, and so asks the style for the tab room at the new
                // width.
                QEvent again(QEvent::FontChange);
                QCoreApplication::sendEvent(tabs->tabBar(), &again);
            }
        // The resize itself must still reach the tab control, so the event is not consumed.
        return false;
    }
};

void showCaptionsWhole(QTabWidget* tabs) {
    tabs->tabBar()->setStyle(new WholeCaptionTabStyle(tabs->tabBar()));
    new TabRelayout(tabs);
}

}  // namespace

// The horizontal policy becomes Fixed while the vertical one is kept, so a panel beside the pages
// leaves all extra width to them.
void setPanelWidth(QWidget* panel, int width) {
    // Not growing: the panel takes its size hint (its layout's), and never less than width.
    panel->setMinimumWidth(width);
    panel->setSizePolicy(QSizePolicy::Fixed, panel->sizePolicy().verticalPolicy());
}

// Builds the fixed part of the window; pages and option panels come afterwards through the add
// methods.
TbaseForm::TbaseForm(QWidget* owner, const QString& caption, QSize designSize)
    : QWidget(owner, Qt::Window) {
    // An accepted close deletes the form, so it must be created with new, and a pointer to it must
    // not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    resize(designSize);
    installScreenFit();  // the first show fits the window into the screen

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frameBody = new QWidget(this);
    frameBody->setObjectName("Layout1");
    outer->addWidget(frameBody);

    auto* v = new QVBoxLayout(frameBody);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    pageTabs = new QTabWidget(frameBody);
    pageTabs->setObjectName("TabControl1");
    showCaptionsWhole(pageTabs);
    v->addWidget(pageTabs, 1);
    // addPage adds to pageTabs_, which starts as the outer tab control and is moved on by
    // addTabSet.
    pageTabs_ = pageTabs;

    buttonBar = new QWidget(frameBody);
    buttonBar->setObjectName("Panel1");
    buttonBar->setFixedHeight(40);
    v->addWidget(buttonBar);
    panelLayout_ = new QHBoxLayout(buttonBar);
    panelLayout_->setContentsMargins(8, 4, 8, 4);
    auto button = [this](const char* name, const QString& text) {
        QPushButton* b = namedButton(buttonBar, name, text);
        b->setAutoDefault(false);
        panelLayout_->addWidget(b);
        return b;
    };
    closeButton = button("closeButton", "Close");
    copyButton = button("copyButton", "Copy");
    printButton = button("printButton", "Print");
    // This stretch holds the buttons at the left. addToPanel computes its place from it, so
    // nothing but the progress bar and the busy indicator may follow it.
    panelLayout_->addStretch(1);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeButtonClick(); });
    connect(copyButton, &QPushButton::clicked, this, [this] { copyButtonClick(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printButtonClick(); });
}

TbaseForm::~TbaseForm() {
    // Detached pages live in windows without owner: free them with the window.
    for (auto& p : pages_) p->detachForm.reset();
}

// A second call does nothing. The bar stays hidden until a Busy object shows it, and step or
// progress then moves it from 0 to 100.
void TbaseForm::addProgressBar() {
    if (progressBar) return;
    progressBar = new QProgressBar(buttonBar);
    progressBar->setObjectName("TMSFMXProgressBar1");
    progressBar->setRange(0, 100);
    // Up to 200 pixels, less in a narrow window: shown while computing, it never widens the
    // window beside Close, Copy and Print.
    progressBar->setMinimumWidth(60);
    progressBar->setMaximumWidth(200);
    progressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progressBar->setVisible(false);
    panelLayout_->addWidget(progressBar, 1);
}

void TbaseForm::addBusyIndicator() {
    if (busyIndicator) return;
    busyIndicator = new QProgressBar(buttonBar);
    busyIndicator->setObjectName("AniIndicator1");
    // An empty range from 0 to 0 makes QProgressBar show a running animation in place of a share
    // done.
    busyIndicator->setRange(0, 0);  // runs without a percentage
    busyIndicator->setTextVisible(false);
    busyIndicator->setFixedWidth(120);
    busyIndicator->setVisible(false);
    panelLayout_->addWidget(busyIndicator);
}

// The index is that of the stretch. With three buttons, the stretch and a progress bar there are 5
// items, so w goes in at 5 - 1 - 1 = 3, right after the buttons.
void TbaseForm::addToPanel(QWidget* w) {
    w->setParent(buttonBar);
    // Before the stretch that keeps the progress bar at the right.
    panelLayout_->insertWidget(
        panelLayout_->count() - 1 - (progressBar ? 1 : 0) - (busyIndicator ? 1 : 0), w);
}

// ---- The selection ----

SelectionSource* TbaseForm::selection() const {
    // Gives null when the form has no parent or the parent is not a SelectionSource; takeColumns
    // and takeArray then return false.
    return dynamic_cast<SelectionSource*>(parentWidget());
}

bool TbaseForm::takeColumns(TcolumnsP& columns) {
    // Cleared first, so that a caller's earlier columns do not survive when there is no source.
    columns.reset();
    SelectionSource* source = selection();
    return source && source->getcolumns(columns);
}

bool TbaseForm::takeArray(TmyarrayP& arr) {
    arr.reset();
    SelectionSource* source = selection();
    return source && source->getarray(arr);
}

// The leading :: picks the free function; without it the method would call itself without end.
void TbaseForm::refuse(const QString& message) {
    ::refuse(message);
}

// Returns whether there was an error, not whether a message appeared: one that failureShown
// already knows is not shown again but still gives true. An empty string means success.
bool TbaseForm::showFailure(const QString& error) {
    if (error.isEmpty()) return false;
    if (!failureShown(error)) refuse(error);
    return true;
}

// The notices come first and in their order. They do not affect the result, which depends on error
// alone.
bool TbaseForm::showFailure(const QStringList& notices, const QString& error) {
    for (const QString& notice : notices) refuse(notice);
    return showFailure(error);
}

// ---- Option panels ----

namespace {

// Where a control goes in a panel's layout: before its closing stretch, if it has one.
int panelEnd(QBoxLayout* panel) {
    // A panel of two labels and a stretch has n = 3, so the next control goes in at 2 and the
    // stretch stays last. Without a closing stretch, or in an empty layout, the place is n, the
    // very end.
    const int n = panel->count();
    return n > 0 && panel->itemAt(n - 1)->spacerItem() ? n - 1 : n;
}

}  // namespace

void TbaseForm::placeInPanel(QBoxLayout* panel, QWidget* w) {
    panel->insertWidget(panelEnd(panel), w);
}

void TbaseForm::placeInPanel(QBoxLayout* panel, QLayout* row) {
    panel->insertLayout(panelEnd(panel), row);
}

// Gives -1 when nothing is chosen, as in an empty combo box.
int TbaseForm::comboIndex(const QComboBox* combo) {
    return combo->currentIndex();
}

// Makes the panel on the first call. Later calls return the same layout and ignore width. The
// layout ends in a stretch, so controls placed through placeInPanel gather at the top.
QVBoxLayout* TbaseForm::sidePanel(int width) {
    if (optionsPanel) return qobject_cast<QVBoxLayout*>(optionsPanel->layout());
    optionsPanel = new QWidget(frameBody);
    optionsPanel->setObjectName("Panel2");
    setPanelWidth(optionsPanel, width);
    auto* v = new QVBoxLayout(optionsPanel);
    v->addStretch(1);
    // TabControl1 and the panel side by side above Panel1.
    if (auto* l = qobject_cast<QVBoxLayout*>(frameBody->layout())) {
        // The tab control leaves the column and returns inside a row at index 0, above the button
        // bar. Taking it out of the layout neither deletes it nor changes its parent. The stretch
        // of 1 gives the row the spare height, as the tabs had before.
        l->removeWidget(pageTabs);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(pageTabs, 1);
        row->addWidget(optionsPanel);
        l->insertLayout(0, row, 1);
    }
    return v;
}

QLabel* TbaseForm::addLabel(QBoxLayout* panel, const QString& text, bool bold) {
    QLabel* label = bold ? boldLabel(text) : new QLabel(text);
    placeInPanel(panel, label);
    return label;
}

QLabel* TbaseForm::addValueLabel(QBoxLayout* panel, const QString& caption, const QString& name,
                                 bool boldCaption, const QString& text) {
    addLabel(panel, caption, boldCaption);
    QLabel* value = addLabel(panel, text);
    value->setObjectName(name);
    return value;
}

// The state is set before the signal is connected, so building the control does not run onChange.
// The add methods for combo boxes and spin boxes keep the same order. A later change made from
// code does run it.
QCheckBox* TbaseForm::addCheck(QBoxLayout* panel, const QString& name, const QString& text,
                               bool checked, std::function<void()> onChange) {
    auto* c = new QCheckBox(text);
    c->setObjectName(name);
    c->setChecked(checked);
    placeInPanel(panel, c);
    if (onChange) connect(c, &QCheckBox::toggled, this, [f = std::move(onChange)] { f(); });
    return c;
}

QComboBox* TbaseForm::addCombo(QBoxLayout* panel, const QString& name, const QStringList& items,
                               int index, std::function<void()> onChange) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentIndex(index);
    placeInPanel(panel, c);
    // An empty function is not connected, since calling one would throw. With this as the context
    // object, the connection ends when the form is destroyed.
    if (onChange)
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [f = std::move(onChange)] { f(); });
    return c;
}

QSpinBox* TbaseForm::addSpin(QBoxLayout* panel, const QString& name, int min, int max, int value,
                             std::function<void()> onChange) {
    auto* s = new QSpinBox;
    s->setObjectName(name);
    // The range must come before the value: a new QSpinBox allows 0 to 99, so a value of 500 set
    // first would be cut to 99.
    s->setRange(min, max);
    s->setValue(value);
    placeInPanel(panel, s);
    if (onChange)
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this,
                [f = std::move(onChange)] { f(); });
    return s;
}

// An empty label adds no caption line, and a width of 0 or less leaves the edit at its natural
// width.
QLineEdit* TbaseForm::addEdit(QBoxLayout* panel, const QString& label, const QString& name,
                              const QString& text, int width) {
    if (!label.isEmpty()) placeInPanel(panel, new QLabel(label));
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    if (width > 0) e->setFixedWidth(width);
    placeInPanel(panel, e);
    return e;
}

QPushButton* TbaseForm::addButton(QBoxLayout* panel, const QString& name, const QString& text,
                                  std::function<void()> onClick) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    placeInPanel(panel, b);
    if (onClick) connect(b, &QPushButton::clicked, this, [f = std::move(onClick)] { f(); });
    return b;
}

// The button is also registered as a busy control, so a computation cannot be started again from
// it while a Busy object lives.
QPushButton* TbaseForm::addRecomputeButton(QBoxLayout* panel, const QString& name,
                                           std::function<void()> onClick, const QString& text) {
    QPushButton* b = addButton(panel, name, text, std::move(onClick));
    addBusyControl(b);
    return b;
}

QLineEdit* TbaseForm::addCountEdit(QBoxLayout* panel, const QString& label, const QString& name,
                                   const QString& text) {
    return addEdit(panel, label, name, text, 80);
}

// When reader rejects the text, the error goes onto the report page and the result is false.
// Without a page the failure is silent, so the caller must check the result.
bool TbaseForm::readCount(QLineEdit* edit, CountReader reader, int& n, THTMLText* page) {
    QString error;
    if (reader(edit->text(), n, error)) return true;
    if (page) page->setText(report::messagePage(error));
    return false;
}

// The same check, but the error goes to refuse instead of a page.
bool TbaseForm::readCount(QLineEdit* edit, CountReader reader, int& n) {
    QString error;
    if (reader(edit->text(), n, error)) return true;
    refuse(error);
    return false;
}

// Busy goes through this list once, when it is constructed, so a control registered later stays
// enabled until the next Busy.
void TbaseForm::addBusyControl(QWidget* w) {
    busyControls_.emplace_back(w);
}

// The kind must match the content, because the copy methods cast by it without a check: a Report
// needs a THTMLText, a Graph a TPaintBox. A Picture needs a content that is not null, since Copy
// grabs it.
QWidget* TbaseForm::addPage(const QString& caption, QWidget* page, PageKind kind,
                            QWidget* content) {
    auto p = std::make_unique<PageInfo>();
    p->page = page;
    p->kind = kind;
    p->caption = caption;
    p->content = content;
    p->tabs = pageTabs_;
    p->index = pageTabs_->addTab(page, caption);
    // The records are held by pointer, so a PageInfo* from info stays valid when the vector grows.
    pages_.push_back(std::move(p));
    return page;
}

// The set becomes a tab of the outer control, even when another set was added before, and pages
// added from now on go into it.
QTabWidget* TbaseForm::addTabSet(const QString& caption, const QString& name) {
    auto* set = new QTabWidget;
    set->setObjectName(name);
    showCaptionsWhole(set);
    pageTabs->addTab(set, caption);
    pageTabs_ = set;
    return set;
}

// Selects the page within its own tab control, then brings that set to the front of the outer
// control if it is nested. An unknown or detached page is left alone, as it has no tab to select.
void TbaseForm::showPage(QWidget* page) {
    const PageInfo* p = info(page);
    if (!p || p->detachForm) return;
    p->tabs->setCurrentWidget(page);
    if (p->tabs != pageTabs) pageTabs->setCurrentWidget(p->tabs);
}

// Wraps the content in a page with a vertical layout. addPageSidePanel and addPageBottomPanel
// depend on that layout to fit their panels around the content later.
QWidget* TbaseForm::addContentPage(const QString& caption, QWidget* content, PageKind kind) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    content->setParent(page);
    l->addWidget(content);
    return addPage(caption, page, kind, content);
}

THTMLText* TbaseForm::addReportPage(const QString& caption, const QString& name) {
    auto* text = new THTMLText;
    text->setObjectName(name);
    addContentPage(caption, text, PageKind::Report);
    return text;
}

// The returned row ends in a stretch, so controls added through placeInPanel line up from the
// left.
QHBoxLayout* TbaseForm::addPageBottomPanel(QWidget* page) {
    auto* panel = new QWidget(page);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(6, 2, 6, 2);
    h->addStretch(1);
    if (auto* l = qobject_cast<QVBoxLayout*>(page->layout())) l->addWidget(panel);
    return h;
}

TResultGrid* TbaseForm::addTablePage(const QString& caption, const QString& name) {
    auto* grid = new TResultGrid;
    grid->setObjectName(name);
    addContentPage(caption, grid, PageKind::Table);
    return grid;
}

TMatrixGrid* TbaseForm::addMatrixTablePage(const QString& caption, const QString& name) {
    auto* grid = new TMatrixGrid;
    grid->setObjectName(name);
    addContentPage(caption, grid, PageKind::Table);
    return grid;
}

// Puts the paint box at the left with all spare width and an options column of at least 170 pixels
// at its right. An empty detachName leaves out the detach button, and g.detachButton must then be
// taken as absent.
TbaseForm::GraphPage TbaseForm::addGraphPage(const QString& caption, const QString& paintBoxName,
                                             const QString& graphsetName, const QString& detachName,
                                             QSize designSize) {
    GraphPage g;
    g.page = new QWidget;
    auto* h = new QHBoxLayout(g.page);
    h->setContentsMargins(0, 0, 0, 0);
    g.paintBox = new TPaintBox(g.page, designSize);
    g.paintBox->setObjectName(paintBoxName);
    h->addWidget(g.paintBox, 1);
    g.options = new QWidget(g.page);
    g.options->setObjectName(paintBoxName + "Options");
    setPanelWidth(g.options, 170);
    g.optionsLayout = new QVBoxLayout(g.options);
    g.optionsLayout->setContentsMargins(4, 4, 4, 4);
    h->addWidget(g.options);
    g.graphsetButton = new QPushButton("Graph settings", g.options);
    g.graphsetButton->setObjectName(graphsetName);
    g.graphsetButton->setAutoDefault(false);
    g.optionsLayout->addWidget(g.graphsetButton);
    if (!detachName.isEmpty()) {
        g.detachButton = new QPushButton("Detach tab", g.options);
        g.detachButton->setObjectName(detachName);
        g.detachButton->setAutoDefault(false);
        g.optionsLayout->addWidget(g.detachButton);
        // The handler captures the page pointer by value, because g is a local that is gone by the
        // time the button is clicked.
        QWidget* page = g.page;
        connect(g.detachButton, &QPushButton::clicked, this, [this, page] {
            if (isDetached(page))
                reattachPage(page);
            else
                detachPage(page);
        });
    }
    g.optionsLayout->addStretch(1);
    addPage(caption, g.page, PageKind::Graph, g.paintBox);
    // addPage has just appended this page's record, so back() is the right one. The record needs
    // the button so that detachPage and reattachPage can change its text.
    if (g.detachButton) pages_.back()->detachButton = g.detachButton;
    return g;
}

// Moves the buttons below controls added since the page was made. The layout must still end in its
// stretch, as count() - 1 is taken to be its place. From graph, detach, check, stretch the first
// pass gives detach, check, graph, stretch, and the second gives check, graph, detach, stretch.
void TbaseForm::keepGraphButtonsLast(const GraphPage& g, bool detachToo) {
    for (QPushButton* b : {g.graphsetButton, detachToo ? g.detachButton : nullptr}) {
        if (!b) continue;
        g.optionsLayout->removeWidget(b);
        g.optionsLayout->insertWidget(g.optionsLayout->count() - 1, b);
    }
}

QWidget* TbaseForm::addPicturePage(const QString& caption, QWidget* content) {
    return addContentPage(caption, content, PageKind::Picture);
}

// Returns null when the page has no vertical layout or its first item is not a widget. That is
// also the case on a second call, when the first item is already the row made here, so callers
// must check the result.
QVBoxLayout* TbaseForm::addPageSidePanel(QWidget* page, int width) {
    auto* l = qobject_cast<QVBoxLayout*>(page->layout());
    if (!l || l->count() < 1) return nullptr;
    // The page's first row (its report or grid) gets the panel at its right.
    QWidget* content = l->itemAt(0)->widget();
    if (!content) return nullptr;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    l->removeWidget(content);
    row->addWidget(content, 1);
    auto* panel = new QWidget(page);
    setPanelWidth(panel, width);
    auto* v = new QVBoxLayout(panel);
    v->addStretch(1);
    row->addWidget(panel);
    // Going in at index 0 keeps a bottom panel, if the page has one, below both the content and
    // the side panel.
    l->insertLayout(0, row, 1);
    return v;
}

TbaseForm::PageInfo* TbaseForm::info(QWidget* page) const {
    for (const auto& p : pages_)
        if (p->page == page) return p.get();
    return nullptr;
}

// An unknown page also gives Report, so the result does not tell whether the page exists.
TbaseForm::PageKind TbaseForm::pageKind(QWidget* page) const {
    const PageInfo* p = info(page);
    return p ? p->kind : PageKind::Report;
}

// Gives null when there is no tab or the chosen tab set is empty. A detached page is not found
// here, as it is in no tab control.
QWidget* TbaseForm::currentPage() const {
    QWidget* w = pageTabs->currentWidget();
    // Down through the tab sets to the page showing.
    while (auto* set = qobject_cast<QTabWidget*>(w)) w = set->currentWidget();
    return w;
}

// When captions repeat, the page added first wins. Detached pages are found too.
QWidget* TbaseForm::pageByCaption(const QString& caption) const {
    for (const auto& p : pages_)
        if (p->caption == caption) return p->page;
    return nullptr;
}

void TbaseForm::setGraphHooks(QWidget* page, std::function<int()> objectCount,
                              std::function<bool(const QString&)> saveSvg) {
    PageInfo* p = info(page);
    if (!p) return;
    p->objectCount = std::move(objectCount);
    p->saveSvg = std::move(saveSvg);
}

// The -1 means that the page has no counting hook, which keeps it apart from a graph with 0
// objects.
int TbaseForm::graphObjectCount(QWidget* page) const {
    const PageInfo* p = info(page);
    return p && p->objectCount ? p->objectCount() : -1;
}

// False stands both for a page without a hook and for a hook that reports failure.
bool TbaseForm::saveGraphSvg(QWidget* page, const QString& path) const {
    const PageInfo* p = info(page);
    return p && p->saveSvg && p->saveSvg(path);
}

// Lists the pages in the order they were added, not in tab order, and includes detached ones.
std::vector<QWidget*> TbaseForm::pages() const {
    std::vector<QWidget*> list;
    for (const auto& p : pages_)
        if (p->page) list.push_back(p->page);
    return list;
}

QString TbaseForm::pageCaption(QWidget* page) const {
    const PageInfo* p = info(page);
    return p ? p->caption : QString();
}

// Graphs, pictures and unknown pages give an empty string; copyButtonClick puts the first two on
// the clipboard as images instead.
QString TbaseForm::pageCopyText(QWidget* page) const {
    const PageInfo* p = info(page);
    if (!p) return QString();
    if (p->kind == PageKind::Report) return htmltotext(static_cast<THTMLText*>(p->content)->Text());
    if (p->kind == PageKind::Table) {
        if (auto* matrix = qobject_cast<TMatrixGrid*>(p->content)) return matrix->text();
        return gridtotext(*static_cast<TResultGrid*>(p->content));
    }
    return QString();
}

void TbaseForm::pageCopyTextPieces(QWidget* page,
                                   const std::function<void(const QString&)>& piece) const {
    const PageInfo* p = info(page);
    if (p && p->kind == PageKind::Table)
        gridTextRows(*static_cast<const TResultGrid*>(p->content), piece);
    else
        piece(pageCopyText(page));
}

// The page must already have been added: only then is the button recorded, and only a recorded
// button changes its text when the page is detached or reattached.
QPushButton* TbaseForm::addDetachButton(QBoxLayout* panel, QWidget* page, const QString& name) {
    QPushButton* b = addButton(panel, name, "Detach tab", [this, page] {
        if (isDetached(page))
            reattachPage(page);
        else
            detachPage(page);
    });
    if (PageInfo* p = info(page)) p->detachButton = b;
    return b;
}

bool TbaseForm::isDetached(QWidget* page) const {
    const PageInfo* p = info(page);
    return p && p->detachForm;
}

void TbaseForm::detachPage(QWidget* page) {
    PageInfo* p = info(page);
    if (!p || p->detachForm) return;
    // The index is read afresh, because detaching other tabs moves it. In A, B, C, once A is
    // detached, C stands at 1 and no longer at 2.
    p->index = p->tabs->indexOf(page);
    // A plain window without owner: the analysis window's width, its height less 48 pixels,
    // a fixed size and no window buttons.
    auto form = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form->setObjectName("detachForm");
    form->setWindowTitle("Detached tab");
    // A window of 800 by 600 gives 800 by 552. The lower bound of 48 keeps the height usable when
    // the window itself is very low.
    form->setFixedSize(width(), std::max(48, height() - 48));
    auto* l = new QVBoxLayout(form.get());
    l->setContentsMargins(0, 0, 0, 0);
    p->tabs->removeTab(p->index);
    page->setParent(form.get());
    l->addWidget(page);
    // Changing the parent hides a widget, so the page must be shown again explicitly.
    page->show();
    if (p->detachButton) p->detachButton->setText("Reattach tab");
    p->detachForm = std::move(form);
    p->detachForm->show();
}

void TbaseForm::reattachPage(QWidget* page) {
    PageInfo* p = info(page);
    if (!p || !p->detachForm) return;
    // The page must leave the detached window before that window is destroyed below, or it would
    // be deleted along with it.
    page->setParent(nullptr);
    // Other tabs may have gone meanwhile. A page that stood at 2 goes in at 0 when its tab control
    // is now empty.
    p->tabs->insertTab(std::min(p->index, p->tabs->count()), page, p->caption);
    p->detachForm.reset();
    // Must follow the reset, because showPage ignores a page that still has a detached window.
    showPage(page);
    if (p->detachButton) p->detachButton->setText("Detach tab");
}

// ---- Busy state ----

TbaseForm::Busy::Busy(TbaseForm& form, std::initializer_list<QWidget*> extra, bool disableClose)
    : form_(form) {
    // Set before anything else, so that closeEvent refuses to close from here on.
    form_.processing = true;
    auto disable = [this](QWidget* w) {
        if (!w) return;
        // A widget may be both registered and passed in extra. Saved twice, its second entry would
        // hold the disabled state, and the destructor, going in order, would leave it disabled.
        for (const auto& s : saved_)
            if (s.first == w) return;
        saved_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    };
    for (const QPointer<QWidget>& w : form_.busyControls_) disable(w);
    for (QWidget* w : extra) disable(w);
    if (disableClose) disable(form_.closeButton);
    if (form_.progressBar) {
        form_.progressBar->setValue(0);
        form_.progressBar->setVisible(true);
    }
    if (form_.busyIndicator) form_.busyIndicator->setVisible(true);
}

TbaseForm::Busy::~Busy() {
    // Restores the saved state rather than enabling everything, so a control that was disabled
    // before the computation stays disabled.
    for (auto& [w, enabled] : saved_)
        if (w) w->setEnabled(enabled);
    if (form_.progressBar) form_.progressBar->setVisible(false);
    if (form_.busyIndicator) form_.busyIndicator->setVisible(false);
    form_.processing = false;
}

// Meant to be called on every pass of a loop, but acts only when done is a multiple of k. With k =
// 100, done = 250 does nothing, while done = 300 of 1200 sets the bar to 25. A total of 0 skips
// the bar but still calls processMessages.
void TbaseForm::Busy::step(long long done, long long total, long long k) {
    if (k <= 0 || done % k != 0) return;
    if (form_.progressBar && total > 0) form_.progressBar->setValue(int(100 * done / total));
    processMessages();
}

// The returned function holds a pointer to this Busy and must not be called after it is destroyed.
// Unlike step it acts on each call, so the caller decides how often.
Progress TbaseForm::Busy::progress() {
    return [this](long long done, long long total) {
        if (form_.progressBar && total > 0) form_.progressBar->setValue(int(100 * done / total));
        processMessages();
    };
}

// ---- Buttons ----

void TbaseForm::closeButtonClick() {
    close();
}

void TbaseForm::copyButtonClick() {
    QWidget* page = currentPage();
    const PageInfo* p = info(page);
    // There may be no page to copy, for instance when all are detached; the clipboard then keeps
    // what it had.
    if (!p) return;
    QClipboard* clip = QApplication::clipboard();
    switch (p->kind) {
        case PageKind::Report:
        case PageKind::Table:
            clip->setText(pageCopyText(page));
            break;
        case PageKind::Graph:
            // A graph is copied from the paint box's stored bitmap, whereas a picture page is
            // rendered afresh from its widget.
            clip->setImage(static_cast<TPaintBox*>(p->content)->bitmap);
            break;
        case PageKind::Picture:
            clip->setImage(p->content->grab().toImage());
            break;
    }
}

void TbaseForm::printButtonClick() {
    // frameBody holds the tabs, the side panel and the button bar; detached pages are outside it.
    printWidgetPicture(frameBody);
}

void TbaseForm::closeEvent(QCloseEvent* event) {
    // Closing deletes the form, which would pull it away from under a computation that is still
    // running and using it.
    if (processing) {
        event->ignore();
        return;
    }
    // Qt deletes a closed form later, from the event loop. Until then the property marks the
    // object as closed.
    setProperty(closedProperty, true);
    event->accept();
}

// ---- What the test driver reads of a page besides its Copy text ----

void TbaseForm::setGraphTextsHook(QWidget* page, std::function<QStringList()> texts) {
    if (!info(page)) return;
    for (auto& [p, hook] : graphTextHooks_)
        if (p == page) {
            hook = std::move(texts);
            return;
        }
    graphTextHooks_.emplace_back(page, std::move(texts));
}

// An empty list comes back when the page has no hook or its hook is an empty function.
QStringList TbaseForm::graphTexts(QWidget* page) const {
    for (const auto& [p, hook] : graphTextHooks_)
        if (p && p == page && hook) return hook();
    return QStringList();
}

// Null for an unknown page and for one added without a content widget.
QWidget* TbaseForm::pageContent(QWidget* page) const {
    const PageInfo* p = info(page);
    return p ? p->content : nullptr;
}
