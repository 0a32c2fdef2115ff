// The frame every analysis and plot window shares: frameBody (object name "Layout1") filling the
// window, pageTabs ("TabControl1") with one page per result, buttonBar ("Panel1") at the foot
// with Close, Copy and Print and, for long computations, a progress bar or busy indicator.
// Helpers add report, table and graph pages; Copy acts on the page that is showing; Print prints
// frameBody; graph pages can be detached. Tests and the driver find the parts by object name.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/progress.h"
#include "platform/selectionsource.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class THTMLText;
class TPaintBox;
class TResultGrid;
class TMatrixGrid;

// A column of controls at its design width that widens to the width its controls ask for (a
// check box's or a list's whole caption), so that no caption is cut.
void setPanelWidth(QWidget* panel, int width);

class TbaseForm : public QWidget {
    Q_OBJECT
public:
    // The window belongs to owner (the main window) and frees itself when closed.
    TbaseForm(QWidget* owner, const QString& caption, QSize designSize = QSize(800, 600));
    ~TbaseForm() override;

    // The one entry point of a window: takes the selection, computes, fills and shows.
    virtual void execute() {}

    // ---- The frame ----
    QWidget* frameBody = nullptr;
    QTabWidget* pageTabs = nullptr;
    QWidget* buttonBar = nullptr;
    QWidget* optionsPanel = nullptr;  // options at the right (sidePanel), or a plot's graph options
    QPushButton* closeButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* printButton = nullptr;
    QProgressBar* progressBar = nullptr;    // hidden until a computation runs
    QProgressBar* busyIndicator = nullptr;  // busy indicator (no percentage)

    // Adds the progress bar (range 0-100) or the busy indicator to Panel1, both hidden.
    void addProgressBar();
    void addBusyIndicator();
    // Adds a widget to Panel1, left of the progress bar (compute buttons, edits).
    void addToPanel(QWidget* w);

    // ---- The selection ----
    // The main window's selection (the owner's), or nullptr for a window without one.
    SelectionSource* selection() const;
    // Releases what record held and takes the selection into it: false, after the selection's
    // own error box, when there is none. Pair with a SelectionHold so that a failed check
    // hands the record back.
    bool takeColumns(TcolumnsP& columns);
    bool takeArray(TmyarrayP& arr);
    // A failed check or computation: the program's error box, refuse of platform/dialogs.h
    // (after a failed check of execute the caller returns; the selection goes with its
    // SelectionHold).
    void refuse(const QString& message);
    // A computation's failure: its box unless a core routine has shown it already
    // (failureShown, core/shownfailures.h). False when the error is empty (it succeeded).
    bool showFailure(const QString& error);
    // Its notices first, each an error box, in their order; then its failure as above.
    bool showFailure(const QStringList& notices, const QString& error);

    // ---- Option panels and their controls ----
    // The options panel Panel2 at the right of TabControl1 (made on the first call), a column
    // of controls.
    QVBoxLayout* sidePanel(int width = 150);
    // Builders of option controls in a panel (a side panel, a graph page's options or a page's
    // bottom panel); each is placed before the panel's closing stretch. onChange runs on every
    // change the user makes.
    QLabel* addLabel(QBoxLayout* panel, const QString& text, bool bold = false);
    // A caption (bold when asked) and after it in the panel (under it in a column, beside it in
    // a row) the label named name that shows a value (text until the window sets it); returns
    // the value label.
    QLabel* addValueLabel(QBoxLayout* panel, const QString& caption, const QString& name,
                          bool boldCaption = false, const QString& text = QString());
    QCheckBox* addCheck(QBoxLayout* panel, const QString& name, const QString& text,
                        bool checked = false, std::function<void()> onChange = {});
    QComboBox* addCombo(QBoxLayout* panel, const QString& name, const QStringList& items,
                        int index = 0, std::function<void()> onChange = {});
    QSpinBox* addSpin(QBoxLayout* panel, const QString& name, int min, int max, int value,
                      std::function<void()> onChange = {});
    // A combo box listing an option's names (the name table of its enum, in the enum's order),
    // set to value; read it back with comboValue<Option>(combo).
    template <typename Option, std::size_t N>
    QComboBox* addOptionList(QBoxLayout* panel, const QString& name, const char* const (&names)[N],
                             Option value, std::function<void()> onChange = {}) {
        QStringList items;
        for (const char* n : names) items << QString::fromUtf8(n);
        return addCombo(panel, name, items, static_cast<int>(value), std::move(onChange));
    }
    template <typename Option>
    static Option comboValue(const QComboBox* combo) {
        return static_cast<Option>(comboIndex(combo));
    }
    static int comboIndex(const QComboBox* combo);
    // An edit box with its label before it ("Bootstrap N:").
    QLineEdit* addEdit(QBoxLayout* panel, const QString& label, const QString& name,
                       const QString& text = QString(), int width = 80);
    QPushButton* addButton(QBoxLayout* panel, const QString& name, const QString& text,
                           std::function<void()> onClick);
    // Places a control, or a row of controls, in a panel's layout before its closing stretch (at
    // its end when it has none). The builders above place theirs so.
    static void placeInPanel(QBoxLayout* panel, QWidget* w);
    static void placeInPanel(QBoxLayout* panel, QLayout* row);
    // A button that reruns a computation on the held selection; disabled while busy.
    QPushButton* addRecomputeButton(QBoxLayout* panel, const QString& name,
                                    std::function<void()> onClick,
                                    const QString& text = "Recompute");
    // A replicate count box, "9999" unless said otherwise.
    QLineEdit* addCountEdit(QBoxLayout* panel, const QString& label, const QString& name,
                            const QString& text = "9999");
    // Reads a count box with one of the core's count readers. When the text is not a count the
    // reader accepts, its message becomes the whole text of page and false is returned.
    using CountReader = bool (*)(const QString& text, int& n, QString& error);
    bool readCount(QLineEdit* edit, CountReader reader, int& n, THTMLText* page);
    // The same with the reader's message in the error box (refuse).
    bool readCount(QLineEdit* edit, CountReader reader, int& n);
    // A control that is disabled while the window computes (Recompute buttons are already).
    void addBusyControl(QWidget* w);

    // ---- Pages ----
    enum class PageKind { Report, Table, Graph, Picture };

    // A report page holding an HTML text control named name.
    THTMLText* addReportPage(const QString& caption, const QString& name);
    // A panel along the foot of a report or table page for the page's own controls (count
    // boxes, Recompute buttons); returns its layout. page is the report's or grid's parent.
    QHBoxLayout* addPageBottomPanel(QWidget* page);

    // A table page holding a results grid named name.
    TResultGrid* addTablePage(const QString& caption, const QString& name);
    // A table page for a large grid of numbers whose cells are formatted only when shown or
    // copied (a sonogram, a scalogram); Copy gives its whole text like any table page.
    TMatrixGrid* addMatrixTablePage(const QString& caption, const QString& name);

    // A graph page: the paint box and, at the right, an options panel holding the page's
    // controls, its "Graph settings" button and, where detachable, its "Detach tab" button.
    struct GraphPage {
        QWidget* page = nullptr;
        TPaintBox* paintBox = nullptr;
        QWidget* options = nullptr;
        QVBoxLayout* optionsLayout = nullptr;
        QPushButton* graphsetButton = nullptr;
        QPushButton* detachButton = nullptr;
    };
    GraphPage addGraphPage(const QString& caption, const QString& paintBoxName,
                           const QString& graphsetName = "graphsetButton",
                           const QString& detachName = QString(),
                           QSize designSize = QSize(600, 450));
    // Moves a graph page's "Graph settings" button (and its "Detach tab" button, unless
    // detachToo is false) below the controls the window has added to the page's options, before
    // the closing stretch.
    static void keepGraphButtonsLast(const GraphPage& g, bool detachToo = true);
    // A page whose Copy takes a screenshot of its content widget (3-D views, maps).
    QWidget* addPicturePage(const QString& caption, QWidget* content);
    // A panel along the right of a report or table page for the page's own options (a column
    // of controls, closed by a stretch); returns its layout. page is the report's or grid's
    // parent.
    QVBoxLayout* addPageSidePanel(QWidget* page, int width = 150);

    // ---- Tab sets ----
    // A page of TabControl1 that holds tabs of its own, named name: the pages added after it
    // go into it, until the next tab set. Copy, Print, pages() and the driver see the pages in
    // the sets; Copy acts on the page showing in the set showing.
    QTabWidget* addTabSet(const QString& caption, const QString& name);
    // Brings a page to the front, and the tab set that holds it.
    void showPage(QWidget* page);

    // What a graph page's window tells about its graph: the number of objects in its display
    // list and how to write it as SVG (for the test driver and tools that export every page).
    void setGraphHooks(QWidget* page, std::function<int()> objectCount,
                       std::function<bool(const QString& path)> saveSvg);
    int graphObjectCount(QWidget* page) const;  // -1 when the page has no graph hooks
    bool saveGraphSvg(QWidget* page, const QString& path) const;

    // ---- What the test driver reads of a page besides its Copy text ----
    // The texts a graph page shows, registered by the window that draws it: one entry per
    // text, "kind: text", in an order fixed by the window (see graphTexts in plotform.h).
    void setGraphTextsHook(QWidget* page, std::function<QStringList()> texts);
    QStringList graphTexts(QWidget* page) const;  // empty when the page has no such hook
    // The control a page is built around: its report, result grid, paint box or picture.
    QWidget* pageContent(QWidget* page) const;

    // Every page in its order (detached ones included), its caption, and the text its Copy
    // gives (report and table pages; empty for others).
    std::vector<QWidget*> pages() const;
    QString pageCaption(QWidget* page) const;
    QString pageCopyText(QWidget* page) const;
    // The same text in pieces, in order (a table row by row, so that a table of a million
    // cells is never held as one text): joined they are pageCopyText(page).
    void pageCopyTextPieces(QWidget* page, const std::function<void(const QString&)>& piece) const;

    // The kind of a page (by its index in TabControl1, or of the showing page).
    PageKind pageKind(QWidget* page) const;
    QWidget* currentPage() const;
    QWidget* pageByCaption(const QString& caption) const;

    // ---- Detach tab ----
    // A "Detach tab" button for a page (a report or table page's own panel); it reads
    // "Reattach tab" while the page is detached. Graph pages get theirs from addGraphPage.
    QPushButton* addDetachButton(QBoxLayout* panel, QWidget* page, const QString& name);
    bool isDetached(QWidget* page) const;
    // Moves a page into a window of its own, or back into TabControl1.
    void detachPage(QWidget* page);
    void reattachPage(QWidget* page);

    // ---- The window's status ----
    // What the window holds: nothing yet, the results of a finished computation, or the outcome
    // of a computation that refused its data (the pages show why). Plot options and recompute
    // steps look at it before they draw or read results.
    enum class Status { Nothing, Computed, Failed };
    Status status() const { return status_; }
    void setStatus(Status s) { status_ = s; }
    bool computed() const { return status_ == Status::Computed; }
    bool failed() const { return status_ == Status::Failed; }

    // ---- Long computations ----
    bool processing = false;

    // While alive: processing set, the window's busy controls, the named extra ones and Close
    // disabled, the progress bar shown at 0 or the busy indicator running. Everything is
    // restored when it goes out of scope, whatever the exit path.
    class Busy {
    public:
        explicit Busy(TbaseForm& form, std::initializer_list<QWidget*> extra = {},
                      bool disableClose = true);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        // Every k iterations: the bar to the truncated percentage done, pending events run.
        void step(long long done, long long total, long long k);
        // The callback a computation reports to: the bar to the percentage done (when the
        // total is known) and pending events run.
        Progress progress();

    private:
        TbaseForm& form_;
        std::vector<std::pair<QPointer<QWidget>, bool>> saved_;
    };

    // ---- Buttons ----
    virtual void closeButtonClick();
    virtual void copyButtonClick();
    virtual void printButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct PageInfo {
        QPointer<QWidget> page;
        PageKind kind;
        QString caption;
        QWidget* content = nullptr;  // grid, report, paint box or picture content
        QPushButton* detachButton = nullptr;
        std::unique_ptr<QWidget> detachForm;
        std::function<int()> objectCount;
        std::function<bool(const QString&)> saveSvg;
        QTabWidget* tabs = nullptr;  // TabControl1 or the tab set holding the page
        int index = 0;               // position in its tabs when attached
    };
    std::vector<std::unique_ptr<PageInfo>> pages_;
    QHBoxLayout* panelLayout_ = nullptr;
    QVBoxLayout* sideLayout_ = nullptr;
    QTabWidget* pageTabs_ = nullptr;  // where addPage puts a page: TabControl1 or a tab set
    std::vector<QPointer<QWidget>> busyControls_;
    Status status_ = Status::Nothing;

    PageInfo* info(QWidget* page) const;
    QWidget* addPage(const QString& caption, QWidget* page, PageKind kind, QWidget* content);
    // A page holding one widget that fills it.
    QWidget* addContentPage(const QString& caption, QWidget* content, PageKind kind);

    // Graph text hooks by page (setGraphTextsHook).
    std::vector<std::pair<QPointer<QWidget>, std::function<QStringList()>>> graphTextHooks_;
};
