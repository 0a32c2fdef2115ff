// The shared window frame: pages, Copy per page, busy state, closing, detaching, openform.
#include "platform/baseform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/htmltext.h"
#include "platform/openform.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"
#include "platform/screenfit.h"
#include "support/testkit.h"

namespace {
class TsampleForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsampleForm(QWidget* owner) : TbaseForm(owner, "Sample") {
        report = addReportPage("Summary", "t_HTMLText");
        table = addTablePage("Numbers", "resultGrid");
        graph = addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachplotButton");
        computeButton = new QPushButton("Compute");
        computeButton->setObjectName("computeButton");
        addToPanel(computeButton);
        addProgressBar();
    }
    void execute() override { ++executions; }

    // A computation that leaves early half way, as an error path does.
    bool compute(bool failHalfway, bool* sawBusy = nullptr) {
        Busy busy(*this, {computeButton});
        for (int i = 1; i <= 1000; ++i) {
            busy.step(i, 1000, 100);
            if (sawBusy && i == 500)
                *sawBusy = processing && !computeButton->isEnabled() && !closeButton->isEnabled() &&
                           progressBar->isVisibleTo(this) && progressBar->value() == 50;
            if (failHalfway && i == 500) return false;
        }
        return true;
    }

    THTMLText* report;
    TResultGrid* table;
    GraphPage graph;
    QPushButton* computeButton;
    int executions = 0;
};
}  // namespace

using BaseFormTest = VornTest;

TEST_F(BaseFormTest, BusyStateIsRestoredOnEveryExit) {
    TsampleForm f(nullptr);
    f.computeButton->setEnabled(true);
    for (bool fail : {false, true}) {
        bool sawBusy = false;
        f.compute(fail, &sawBusy);
        EXPECT_TRUE(sawBusy) << fail;
        EXPECT_FALSE(f.processing);
        EXPECT_TRUE(f.computeButton->isEnabled());
        EXPECT_TRUE(f.closeButton->isEnabled());
        EXPECT_FALSE(f.progressBar->isVisibleTo(&f));
    }
    // A button disabled before stays disabled after.
    f.computeButton->setEnabled(false);
    f.compute(false);
    EXPECT_FALSE(f.computeButton->isEnabled());
}

TEST_F(BaseFormTest, ClosingIsRefusedWhileProcessing) {
    TsampleForm f(nullptr);
    f.processing = true;
    QCloseEvent e;
    QApplication::sendEvent(&f, &e);
    EXPECT_FALSE(e.isAccepted());
    f.processing = false;
    QCloseEvent e2;
    QApplication::sendEvent(&f, &e2);
    EXPECT_TRUE(e2.isAccepted());
}

TEST_F(BaseFormTest, CopyActsOnTheShowingPage) {
    TsampleForm f(nullptr);
    f.report->setText("<b>Title</b><br><br>t:<ind x=\"150\">2.5 &lt; 3");
    f.table->resetGrid(2, 2);
    f.table->setCells(1, 0, "p");
    f.table->setCells(0, 1, "A");
    f.table->setCells(1, 1, "0.05");
    f.graph.paintBox->bitmap = QImage(30, 20, QImage::Format_ARGB32);
    f.graph.paintBox->bitmap.fill(Qt::red);
    QClipboard* clip = QApplication::clipboard();

    f.pageTabs->setCurrentIndex(0);
    f.copyButtonClick();
    EXPECT_EQ(clip->text(), "Title\r\n\r\nt:\t2.5 < 3");
    f.pageTabs->setCurrentIndex(1);
    f.copyButtonClick();
    EXPECT_EQ(clip->text(), "\tp\r\nA\t0.05\r\n");
    f.pageTabs->setCurrentIndex(2);
    f.copyButtonClick();
    const QImage img = clip->image();
    EXPECT_EQ(img.size(), QSize(30, 20));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(BaseFormTest, PrintPrintsTheWholeWindow) {
    TsampleForm f(nullptr);
    f.resize(400, 300);
    f.printButtonClick();
    EXPECT_EQ(dialogs().printCount, 1);
    dialogs().answerCancel();
    f.printButtonClick();
    EXPECT_EQ(dialogs().printCount, 1);
}

TEST_F(BaseFormTest, GraphPagesDetachAndReattach) {
    TsampleForm f(nullptr);
    f.resize(700, 500);
    QWidget* page = f.graph.page;
    EXPECT_EQ(f.graph.detachButton->text(), "Detach tab");
    f.graph.detachButton->click();
    EXPECT_TRUE(f.isDetached(page));
    EXPECT_EQ(f.pageTabs->count(), 2);
    EXPECT_EQ(f.graph.detachButton->text(), "Reattach tab");
    QWidget* window = page->window();
    EXPECT_EQ(window->windowTitle(), "Detached tab");
    EXPECT_EQ(window->size(), QSize(700, 452));
    EXPECT_EQ(window->parentWidget(), nullptr);
    f.graph.detachButton->click();
    EXPECT_FALSE(f.isDetached(page));
    EXPECT_EQ(f.pageTabs->count(), 3);
    EXPECT_EQ(f.pageTabs->indexOf(page), 2);
    EXPECT_EQ(f.graph.detachButton->text(), "Detach tab");
    // A window destroyed while a page is detached frees the detached window too.
    f.graph.detachButton->click();
    QPointer<QWidget> detached = page->window();
    {
        auto* g = new TsampleForm(nullptr);
        g->graph.detachButton->click();
        QPointer<QWidget> other = g->graph.page->window();
        delete g;
        EXPECT_TRUE(other.isNull());
    }
    EXPECT_FALSE(detached.isNull());
}

TEST_F(BaseFormTest, OpenformReusesTheOpenWindowOfAClass) {
    QWidget owner;
    TsampleForm* a = openform<TsampleForm>(&owner);
    EXPECT_EQ(a->parentWidget(), &owner);
    EXPECT_FALSE(a->isVisible());  // openform never shows
    EXPECT_EQ(openform<TsampleForm>(&owner), a);
    a->show();
    EXPECT_EQ(openform<TsampleForm>(&owner), a);
    a->close();  // frees itself: the next call makes a new one
    TsampleForm* b = openform<TsampleForm>(&owner);
    EXPECT_NE(b, a);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner.findChildren<TsampleForm*>().size(), 1);
}

namespace {

// A window built with the frame's builders: a side panel of options, a report page with a
// count box and a Recompute button, and a computation that reports progress.
class TbuiltForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TbuiltForm(QWidget* owner) : TbaseForm(owner, "Built") {
        report = addReportPage("Summary", "t_HTMLText");
        QHBoxLayout* bottom = addPageBottomPanel(report->parentWidget());
        permEdit = addCountEdit(bottom, "Permutation N:", "permEdit");
        computeButton = addRecomputeButton(bottom, "computeButton", [this] { recompute(); });
        QVBoxLayout* side = sidePanel();
        check = addCheck(side, "flipCheck", "Flip axes", false, [this] { ++changes; });
        combo = addCombo(side, "typeCombo", {"One", "Two"}, 0, [this] { ++changes; });
        addBusyControl(combo);
        addProgressBar();
    }
    // Counts from 1 to 9: anything else is refused with a message.
    static bool readSmall(const QString& text, int& n, QString& error) {
        bool ok = false;
        n = text.toInt(&ok);
        if (ok && n >= 1 && n <= 9) return true;
        error = "N must be a whole number from 1 to 9";
        return false;
    }
    void recompute() {
        int n = 0;
        if (!readCount(permEdit, readSmall, n, report)) return;
        Busy busy(*this);
        const Progress progress = busy.progress();
        for (int i = 1; i <= n; ++i) {
            reportProgress(progress, i, 2 * n);
            seenBusy = processing && !computeButton->isEnabled() && !combo->isEnabled() &&
                       !closeButton->isEnabled() && progressBar->value() == 100 * i / (2 * n);
        }
        report->setText("N = " + QString::number(n));
    }

    THTMLText* report;
    QLineEdit* permEdit;
    QPushButton* computeButton;
    QCheckBox* check;
    QComboBox* combo;
    int changes = 0;
    bool seenBusy = false;
};

}  // namespace

TEST_F(BaseFormTest, BuildersCountBoxesAndBusyControls) {
    TbuiltForm f(nullptr);
    EXPECT_EQ(f.findChild<QWidget*>("Panel2"), f.optionsPanel);
    EXPECT_EQ(f.permEdit->text(), "9999");
    // A count the reader refuses: its message is the page's whole text, nothing computed.
    f.computeButton->click();
    EXPECT_EQ(f.report->Text(), "N must be a whole number from 1 to 9<br>");
    EXPECT_FALSE(f.seenBusy);
    f.permEdit->setText("4");
    f.computeButton->click();
    EXPECT_EQ(f.report->Text(), "N = 4");
    EXPECT_TRUE(f.seenBusy);
    EXPECT_FALSE(f.processing);
    EXPECT_TRUE(f.computeButton->isEnabled());
    EXPECT_TRUE(f.combo->isEnabled());
    EXPECT_TRUE(f.closeButton->isEnabled());
    // Option controls call back on every change.
    f.check->setChecked(true);
    f.combo->setCurrentIndex(1);
    EXPECT_EQ(f.changes, 2);
}

TEST_F(BaseFormTest, ATablePageDetachesByItsOwnButton) {
    TbaseForm f(nullptr, "Table");
    f.addReportPage("Summary", "t_HTMLText");
    TResultGrid* grid = f.addTablePage("Numbers", "resultGrid");
    QWidget* page = grid->parentWidget();
    QPushButton* b = f.addDetachButton(f.addPageBottomPanel(page), page, "detachButton");
    b->click();
    EXPECT_TRUE(f.isDetached(page));
    EXPECT_EQ(b->text(), "Reattach tab");
    b->click();
    EXPECT_FALSE(f.isDetached(page));
    EXPECT_EQ(f.pageTabs->indexOf(page), 1);
    EXPECT_EQ(b->text(), "Detach tab");
}

namespace {

// A selection source that counts the records it hands out.
class CountingSource : public QWidget, public SelectionSource {
public:
    bool give = true;
    bool getarray(TmyarrayP& arr) override {
        if (give) arr = std::make_unique<Tmyarray>();
        return give;
    }
    bool getcolumns(TcolumnsP& columns) override {
        if (give) columns = std::make_unique<Tcolumns>();
        return give;
    }
    void getgroups_ascolumns(TcolumnsP&, TcolumnsP&) override {}
};

class TholdingForm : public TbaseForm {
public:
    using TbaseForm::TbaseForm;
    TcolumnsP columns;
    bool passChecks = true;
    void execute() override {
        SelectionHold hold(columns);
        if (!takeColumns(columns)) return;
        if (!passChecks) return refuse("Two columns not selected");
        hold.keep();
    }
};

}  // namespace

TEST_F(BaseFormTest, TheSelectionIsHandedBackOnEveryFailedCheck) {
    CountingSource source;
    auto* f = new TholdingForm(&source, "Holding");
    EXPECT_EQ(f->selection(), &source);
    f->execute();
    EXPECT_NE(f->columns, nullptr);
    f->passChecks = false;
    f->execute();
    EXPECT_EQ(f->columns, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"Two columns not selected"}));
    f->passChecks = true;
    f->execute();
    source.give = false;
    f->execute();
    EXPECT_EQ(f->columns, nullptr);
    // A window without a selection source takes nothing.
    TholdingForm orphan(nullptr, "Orphan");
    orphan.execute();
    EXPECT_EQ(orphan.columns, nullptr);
}

// A window of the frame and one outside it (the main window, a tool window) show a failure
// as the same box: an error with its OK button alone.
TEST_F(BaseFormTest, AFailureIsTheSameErrorBoxInsideAndOutsideTheFrame) {
    TholdingForm f(nullptr, "Holding");
    f.refuse("Two columns not selected");
    refuse("Cannot create file \"x.svg\".");
    ASSERT_EQ(dialogs().messages.size(), 2u);
    for (const RecordingDialogHandler::Message& m : dialogs().messages) {
        EXPECT_EQ(m.type, mtError);
        EXPECT_EQ(m.buttons, mbOK);
    }
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Two columns not selected", "Cannot create file \"x.svg\"."}));
}

#include "baseform_test.moc"

// A window's first place on a 1600 x 1000 screen with the frame allowance (title bar 40, edges
// 8): the room for the client is x 8 .. 1592, y 40 .. 992 (1584 x 952 pixels).
TEST(ScreenFit, WindowsAreHeldInsideTheAvailableArea) {
    const QRect screen(0, 0, 1600, 1000);
    const struct {
        QRect client;
        QSize minimum;
        QRect fitted;
    } cases[] = {
        {{100, 100, 541, 444}, {}, {100, 100, 541, 444}},    // fits: left alone
        {{0, 0, 800, 600}, {}, {8, 40, 800, 600}},           // under the title bar's place
        {{300, 500, 586, 500}, {}, {300, 492, 586, 500}},    // past the bottom: moved up
        {{1200, 100, 541, 444}, {}, {1051, 100, 541, 444}},  // past the right edge
        {{0, 0, 800, 1000}, {}, {8, 40, 800, 952}},          // taller than the room
        {{0, 0, 2000, 1200}, {}, {8, 40, 1584, 952}},        // larger both ways
        {{0, 0, 800, 1000}, {300, 980}, {8, 40, 800, 980}},  // its minimum wins
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitInsideArea(c.client, windowFrameAllowance, screen, c.minimum), c.fitted)
            << c.client.x() << "," << c.client.y() << " " << c.client.width() << "x"
            << c.client.height();
    // A screen whose area sits below a top panel.
    EXPECT_EQ(fitInsideArea({0, 0, 800, 600}, windowFrameAllowance, {0, 32, 1600, 968}),
              QRect(8, 72, 800, 600));
}

// The same screen under a window manager: a window keeps the place the window manager gives it
// (the position it has when shown is no place yet) and only its size is held to the room.
TEST(ScreenFit, AWindowManagerPlacesTheWindows) {
    const QRect screen(0, 0, 1600, 1000);
    const struct {
        QRect client;
        QSize minimum;
        QRect placed;
    } cases[] = {
        {{0, 0, 800, 600}, {}, {0, 0, 800, 600}},           // not moved under the title bar's place
        {{100, 100, 541, 444}, {}, {100, 100, 541, 444}},   // fits: left alone
        {{0, 0, 800, 1000}, {}, {0, 0, 800, 952}},          // taller than the room: shorter
        {{0, 0, 2000, 1200}, {}, {0, 0, 1584, 952}},        // larger both ways
        {{0, 0, 800, 1000}, {300, 980}, {0, 0, 800, 980}},  // its minimum wins
        {{1200, 100, 541, 444}, {}, {1200, 100, 541, 444}},  // the window manager's to move in
    };
    for (const auto& c : cases) {
        const QRect placed =
            firstPlacement(c.client, windowFrameAllowance, screen, c.minimum, true);
        EXPECT_EQ(placed, c.placed) << c.client.x() << "," << c.client.y() << " "
                                    << c.client.width() << "x" << c.client.height();
        // Where no window manager places windows, the window is moved in then and there.
        EXPECT_EQ(firstPlacement(c.client, windowFrameAllowance, screen, c.minimum, false),
                  fitInsideArea(c.client, windowFrameAllowance, screen, c.minimum));
    }
}

// Once placed, a window is moved only when its frame reaches past the available area (here the
// test platform's screen, whose windows have a thin frame), and then just as far as it does.
TEST_F(BaseFormTest, APlacedWindowIsMovedOnlyWhenItReachesPastTheScreen) {
    QWidget w;
    w.show();
    const QRect area = w.screen()->availableGeometry();
    const QRect inside(area.left() + 30, area.top() + 20, area.width() / 2, area.height() / 2);
    w.setGeometry(inside);
    fitPlacedWindow(&w);
    EXPECT_EQ(w.geometry(), inside);
    // Past the right and the bottom edge: its frame brought back to them.
    w.move(area.right() - area.width() / 4, area.bottom() - area.height() / 4);
    fitPlacedWindow(&w);
    EXPECT_EQ(w.frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_EQ(w.size(), inside.size());
    // Past the top left corner.
    w.move(area.left() - 50, area.top() - 10);
    fitPlacedWindow(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), area.topLeft());
}

// A window its window manager places is checked against the screen once it stands where it was
// placed: after the move the window system reports, or when it is exposed elsewhere than where
// it stood before. A window exposed where it stood (one resized after it was shown is exposed
// before its window manager moves it) waits for that move; checked then, it would be moved in
// from its unplaced corner and open over the windows there.
TEST_F(BaseFormTest, APlacedWindowIsCheckedOnceItStandsWhereItWasPlaced) {
    const QPoint before(0, 0);
    const struct {
        PlacementEvent event;
        QPoint now;
        bool settled;
    } cases[] = {
        {PlacementEvent::Exposed, before, false},
        {PlacementEvent::Exposed, QPoint(1017, 559), true},
        {PlacementEvent::MovedByWindowSystem, QPoint(1017, 559), true},
        {PlacementEvent::MovedByWindowSystem, before, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placementSettled(c.event, before, c.now), c.settled)
            << int(c.event) << " " << c.now.x() << "," << c.now.y();
}
