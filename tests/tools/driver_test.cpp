// The test driver: page and message printing, setting and clicking named controls, SVG export,
// and whole runs through the real main window and its menus.
#include "driver/driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/baseform.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/testkit.h"

namespace {

// A window with every kind of page and of settable control; the change handlers log.
class TdriverSampleForm : public TbaseForm {
    Q_OBJECT
public:
    // The order of the add calls fixes the page order that printing and SVG export follow:
    // Summary, Numbers, Plot, Bare plot, View. Plot is the third, hence page3.svg in the export
    // test. Adding a page before it changes that name and the printed texts.
    explicit TdriverSampleForm(QWidget* owner = nullptr) : TbaseForm(owner, "Driver sample") {
        report = addReportPage("Summary", "t_HTMLText");
        table = addTablePage("Numbers", "resultGrid");
        graph = addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachButton");
        addGraphPage("Bare plot", "PaintBox2", "graphset2Button");
        addPicturePage("View", new QLabel("3-D"));
        // Only Plot gets hooks. Bare plot stays without them, so it prints "no display list" and
        // yields no SVG file. The lambdas read objects and svgWritable when called, so a test can
        // change either after construction.
        setGraphHooks(
            graph.page, [this] { return objects; },
            [this](const QString& path) {
                QFile f(path);
                // With svgWritable false the hook returns before opening the file, so a file from
                // an earlier export keeps its contents.
                if (!svgWritable || !f.open(QIODevice::WriteOnly)) return false;
                f.write("<svg/>");
                return true;
            });

        ticksCheck = new QCheckBox("Ticks");
        ticksCheck->setObjectName("ticksCheck");
        // This box sits in the graph page's own options row, not in the window's panel, so it
        // leaves with the page when that is detached.
        graph.optionsLayout->insertWidget(0, ticksCheck);
        nEdit = new QLineEdit("1");
        nEdit->setObjectName("nEdit");
        logCheck = new QCheckBox("Log");
        logCheck->setObjectName("logCheck");
        methodCombo = new QComboBox;
        methodCombo->setObjectName("methodCombo");
        // Filling an empty combo box makes its first item current and emits currentIndexChanged.
        // The handler is connected further down, so this leaves no entry in the log.
        methodCombo->addItems({"Mean", "Median", "2"});
        bootSpin = new QSpinBox;
        bootSpin->setObjectName("bootSpin");
        // The limits matter to the tests: 9999 must be accepted, 10000 and -1 refused.
        bootSpin->setRange(0, 9999);
        computeButton = new QPushButton("Compute");
        computeButton->setObjectName("computeButton");
        // Radio buttons of one parent exclude each other.
        meanRadio = new QRadioButton("Mean");
        meanRadio->setObjectName("meanRadio");
        meanRadio->setChecked(true);
        medianRadio = new QRadioButton("Median");
        medianRadio->setObjectName("medianRadio");
        for (QWidget* w : std::initializer_list<QWidget*>{nEdit, logCheck, methodCombo, bootSpin,
                                                          computeButton, meanRadio, medianRadio})
            addToPanel(w);

        // All handlers are connected after the controls have their starting values, so the log of
        // a new form is empty and holds only what a test causes.
        connect(nEdit, &QLineEdit::editingFinished, this, [this] { log << "n " + nEdit->text(); });
        connect(logCheck, &QCheckBox::toggled, this,
                [this](bool on) { log << QString("log %1").arg(on); });
        connect(ticksCheck, &QCheckBox::toggled, this,
                [this](bool on) { log << QString("ticks %1").arg(on); });
        connect(methodCombo, &QComboBox::currentIndexChanged, this,
                [this](int i) { log << QString("method %1").arg(i); });
        connect(bootSpin, &QSpinBox::valueChanged, this,
                [this](int v) { log << QString("boot %1").arg(v); });
        connect(computeButton, &QPushButton::clicked, this, [this] { log << "compute"; });
        // Only the Median button is logged. Choosing Mean shows up as "median 0", because checking
        // one button of the group unchecks the other.
        connect(medianRadio, &QRadioButton::toggled, this,
                [this](bool on) { log << QString("median %1").arg(on); });
    }

    THTMLText* report;
    TResultGrid* table;
    GraphPage graph;
    QCheckBox* ticksCheck;
    QLineEdit* nEdit;
    QCheckBox* logCheck;
    QComboBox* methodCombo;
    QSpinBox* bootSpin;
    QPushButton* computeButton;
    QRadioButton* meanRadio;
    QRadioButton* medianRadio;
    // The display list count the first graph hook reports; it is printed as "graph: 7 objects".
    int objects = 7;
    // Set to false to make the SVG hook report failure without needing a path that can't be
    // written.
    bool svgWritable = true;
    // One entry for each handler run, in order. Tests clear it between steps, so that a comparison
    // also catches a handler that ran twice.
    QStringList log;
};

// What one whole driver run gives back: exit code, normal output and error output, kept apart so
// that tests can check which of the two a text went to.
struct DriverResult {
    int rc = -1;
    QString out;
    QString err;
};

// Both streams append straight to the strings in r, so the texts are complete when r is returned,
// with no flush.
DriverResult drive(const QStringList& args) {
    DriverResult r;
    QTextStream out(&r.out), err(&r.err);
    r.rc = runDriver(args, out, err);
    return r;
}

// The file is closed when f goes out of scope, so the text is on disk before the driver reads it.
// The caller must keep dir alive through the run, as QTemporaryDir removes its directory when
// destroyed.
QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

}  // namespace

using DriverTest = VornTest;

// In the report, an ind tag becomes a tab and a br tag a line break. setCells takes the column
// first: (1, 0) is the second cell of the top row, so that row prints as an empty cell, a tab and
// "p".
TEST_F(DriverTest, PrintsEachPageAsItsCopyGives) {
    TdriverSampleForm f;
    f.report->setText("<b>Mean</b><ind x=\"100\">2.5<br>n:<ind x=\"100\">4");
    f.table->resetGrid(2, 2);
    f.table->setCells(1, 0, "p");
    f.table->setCells(0, 1, "A");
    f.table->setCells(1, 1, "0.05");
    QString s;
    QTextStream out(&s);
    printWindowPages(f, out);
    EXPECT_EQ(s,
              "=== Summary\nMean\t2.5\nn:\t4\n"
              "=== Numbers\n\tp\nA\t0.05\n"
              "=== Plot\ngraph: 7 objects\n"
              "=== Bare plot\ngraph: no display list\n"
              "=== View\npicture\n");
}

// A table is printed row by row; line breaks inside cells come out as the whole copy text
// would give them: CR LF as LF, a lone CR kept, also where a cell's CR meets the row's end.
TEST_F(DriverTest, TableLineBreaksPrintAsInTheWholeCopy) {
    // Traced: the top row "p CR" and "q CR LF r" prints as p CR, tab, q LF r. The second row ends
    // in "t CR", and its CR must survive next to the row's own LF. Converting line breaks after
    // joining the rows would swallow it.
    TdriverSampleForm f;
    f.table->resetGrid(2, 2);
    f.table->setCells(0, 0, "p\r");
    f.table->setCells(1, 0, "q\r\nr");
    f.table->setCells(0, 1, "\ns");
    f.table->setCells(1, 1, "t\r");
    QString s;
    QTextStream out(&s);
    printWindowPages(f, out);
    // The text checked runs on to the next page's heading, so an extra line after the table would
    // fail too.
    EXPECT_TRUE(s.contains("=== Numbers\np\r\tq\nr\n\ns\tt\r\n=== Plot\n")) << s.toStdString();
}

TEST_F(DriverTest, MessagesAreTaggedByTheirType) {
    // Confirmations and custom messages share the INFO tag with plain information, and the buttons
    // aren't printed. In the last message CR LF becomes LF, and its second line gets no tag of its
    // own.
    const std::vector<RecordingDialogHandler::Message> messages = {
        {mtError, "No data selected", mbOK},  {mtWarning, "Cannot undo", mbOK},
        {mtInformation, "Done", mbOK},        {mtConfirmation, "Really?", mbOKCancel},
        {mtCustom, "Line 1\r\nLine 2", mbOK},
    };
    QString s;
    QTextStream out(&s);
    printMessages(messages, out);
    EXPECT_EQ(s,
              "ERROR: No data selected\nWARNING: Cannot undo\nINFO: Done\nINFO: Really?\n"
              "INFO: Line 1\nLine 2\n");
}

TEST_F(DriverTest, SettingAControlRunsItsChangeHandler) {
    TdriverSampleForm f;
    struct Case {
        const char* name;
        const char* value;
        const char* logged;  // nullptr: no handler runs
    };
    // The cases build on each other, as all run on one form. "logCheck 1" is silent the second
    // time only because the line before checked it, and "meanRadio 1" logs "median 0" only because
    // Median was chosen just before.
    const Case cases[] = {
        {"nEdit", "12", "n 12"},
        {"nEdit", "12", "n 12"},  // editing finished runs even without a change
        {"logCheck", "1", "log 1"},
        {"logCheck", "1", nullptr},  // unchanged, as for a user
        {"logCheck", "0", "log 0"},
        {"methodCombo", "Median", "method 1"},
        {"methodCombo", "2", "method 2"},  // an item text wins over an index
        {"methodCombo", "0", "method 0"},  // else an index from 0
        {"bootSpin", "999", "boot 999"},
        {"bootSpin", "9999", "boot 9999"},
        {"medianRadio", "1", "median 1"},
        {"meanRadio", "1", "median 0"},
    };
    for (const Case& c : cases) {
        // Clearing here ties the log to this one case: exactly one entry is expected, or none
        // where logged is null.
        f.log.clear();
        EXPECT_TRUE(setControl(&f, c.name, c.value)) << c.name << "=" << c.value;
        EXPECT_EQ(f.log, c.logged ? QStringList{c.logged} : QStringList()) << c.name << c.value;
    }
    EXPECT_EQ(f.nEdit->text(), "12");
    EXPECT_EQ(f.methodCombo->currentText(), "Mean");
    EXPECT_EQ(f.bootSpin->value(), 9999);
    // The checked radio button of a group can't be unchecked by itself.
    EXPECT_FALSE(setControl(&f, "meanRadio", "0"));
    EXPECT_TRUE(f.meanRadio->isChecked());
}

// Refusal covers values of the wrong kind (yes, abc, 2.5), values out of range (index 3 of three
// items, 10000), a name that doesn't exist, and computeButton, which exists but takes no value.
TEST_F(DriverTest, ValuesThatDoNotFitAndUnknownNamesAreRefused) {
    TdriverSampleForm f;
    const std::pair<const char*, const char*> cases[] = {
        {"logCheck", "yes"},   {"logCheck", "2"},     {"methodCombo", "Mode"}, {"methodCombo", "3"},
        {"methodCombo", "-1"}, {"bootSpin", "10000"}, {"bootSpin", "-1"},      {"bootSpin", "abc"},
        {"bootSpin", "2.5"},   {"noSuchEdit", "1"},   {"computeButton", "1"},  {"t_HTMLText", "x"},
    };
    for (const auto& [name, value] : cases)
        EXPECT_FALSE(setControl(&f, name, value)) << name << "=" << value;
    // A refused value must not reach the control at all. QSpinBox::setValue would clamp 10000 to
    // 9999 and log "boot 9999", so the range has to be checked before setting.
    EXPECT_TRUE(f.log.isEmpty()) << f.log.join(", ").toStdString();
    EXPECT_FALSE(setControl(nullptr, "nEdit", "1"));
}

TEST_F(DriverTest, ClicksButtonsAlsoOnDetachedPages) {
    TdriverSampleForm f;
    EXPECT_TRUE(clickControl(&f, "computeButton"));
    EXPECT_EQ(f.log, QStringList{"compute"});
    // nEdit exists but isn't a button, so this fails like the unknown name below it.
    EXPECT_FALSE(clickControl(&f, "nEdit"));
    EXPECT_FALSE(clickControl(&f, "noSuchButton"));
    EXPECT_FALSE(clickControl(nullptr, "computeButton"));

    // A detached page lives in a window of its own; its controls are still the window's.
    EXPECT_TRUE(clickControl(&f, "detachButton"));
    // An assertion that ends the test, since the steps below say nothing about detached pages if
    // the page is still docked.
    ASSERT_TRUE(f.isDetached(f.graph.page));
    f.log.clear();
    EXPECT_TRUE(setControl(&f, "ticksCheck", "1"));
    EXPECT_EQ(f.log, QStringList{"ticks 1"});
    // The same button puts the page back, and it must be found although it now sits in the other
    // window.
    EXPECT_TRUE(clickControl(&f, "detachButton"));
    EXPECT_FALSE(f.isDetached(f.graph.page));
}

TEST_F(DriverTest, WritesGraphPagesWithHooksAsSvg) {
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("svg/out");  // made when missing
    TdriverSampleForm f;
    // The returned list names the files that could not be written, so an empty list means success.
    EXPECT_TRUE(saveGraphPages(f, dir).isEmpty());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"page3.svg"});
    QFile svg(QDir(dir).filePath("page3.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_EQ(svg.readAll(), "<svg/>");

    f.svgWritable = false;
    // page3.svg still exists from the first export, so the failure has to come from the hook's
    // return value, not from looking for the file.
    EXPECT_EQ(saveGraphPages(f, dir), QStringList{QDir(dir).filePath("page3.svg")});
}

TEST_F(DriverTest, TheActiveWindowIsTheVisibleOneOfTheClass) {
    EXPECT_EQ(visibleWindowOfClass("TdriverSampleForm"), nullptr);
    // Made with new because the window deletes itself after closing; one on the stack would be
    // destroyed twice.
    auto* f = new TdriverSampleForm;
    EXPECT_EQ(visibleWindowOfClass("TdriverSampleForm"), nullptr);  // not shown yet
    f->show();
    EXPECT_EQ(visibleWindowOfClass("TdriverSampleForm"), f);
    // The class name must match exactly. The sample form inherits TbaseForm, yet asking for the
    // base class doesn't find it.
    EXPECT_EQ(visibleWindowOfClass("TbaseForm"), nullptr);
    EXPECT_EQ(visibleWindowOfClass(""), nullptr);
    f->close();  // frees itself
    EXPECT_EQ(visibleWindowOfClass("TdriverSampleForm"), nullptr);
    // close() hides the window at once but leaves its deletion to the event loop, which doesn't
    // run here. This carries out the pending deletion, so the form doesn't live on into later
    // tests; f must not be used after it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DriverTest, PastesRunsAnEditCommandAndDumpsTheGrid) {
    QTemporaryDir tmp;
    const QString tsv = writeTemp(tmp, "data.tsv", "\tx\ty\na\t1\t2\nb\t3\t4\nc\t5\t6\n");
    // Options act in the order given, so the answer has to be in place before the command that
    // asks for it. Ranges count data cells only: A2:B2 is the row named b, without the column
    // names or the row names.
    const DriverResult r = drive({"--paste", tsv, "--select", "A2:B2", "--answer", "2", "--command",
                                  "Edit>Insert more rows ...", "--dump-grid"});
    EXPECT_EQ(r.rc, driverOk);
    EXPECT_EQ(r.err, "");
    // Two rows named r2 and r3 go in above the selected data row 2, with the colour and
    // symbol of the row above.
    EXPECT_EQ(r.out,
              "\t\t\t-\t-\n"
              "\t\t\tx\ty\n"
              "Black\tDot\ta\t1\t2\n"
              "Black\tDot\tr2\t\t\n"
              "Black\tDot\tr3\t\t\n"
              "Black\tDot\tb\t3\t4\n"
              "Black\tDot\tc\t5\t6\n");
}

// The main window is the active window before any command and after one without a window, so
// its tool bar's Edit buttons can be clicked; a window it owns keeps its buttons to itself.
TEST_F(DriverTest, ClicksTheMainWindowsToolButtons) {
    QTemporaryDir tmp;
    const QString tsv = writeTemp(tmp, "data.tsv", "\tx\ty\na\t1\t2\nb\t3\t4\n");
    const QString head = "\t\t\t-\t-\n\t\t\tx\ty\n";
    // In the first case one selected cell is enough as the target: the copied 1 and 2 fill A2 and
    // B2, replacing 3 and 4. Cutting A1:A2 empties the cells but keeps rows and columns. Cutting
    // after selecting all leaves just the two heading rows with their three leading cells, the
    // same dump as a grid that was never filled.
    const std::pair<QStringList, QString> cases[] = {
        {{"--select", "A1:B1", "--click", "copyButton", "--select", "A2:A2", "--click",
          "pasteButton"},
         head + "Black\tDot\ta\t1\t2\nBlack\tDot\tb\t1\t2\n"},
        {{"--select", "A1:A2", "--click", "cutButton"},
         head + "Black\tDot\ta\t\t2\nBlack\tDot\tb\t\t4\n"},
        {{"--click", "selectallButton", "--click", "cutButton"}, "\t\t\n\t\t\n"},
    };
    for (const auto& [clicks, dump] : cases) {
        const DriverResult r =
            drive(QStringList{"--paste", tsv} + clicks + QStringList{"--dump-grid"});
        EXPECT_EQ(r.rc, driverOk) << clicks.join(' ').toStdString();
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, dump) << clicks.join(' ').toStdString();
    }
    // Edit>Copy has no window, so it makes the main window the active one again after the
    // statistics command. The click is then looked up there and must fail.
    const DriverResult r =
        drive({"--paste", tsv, "--select", "A:B", "--command", "Univariate>Summary statistics",
               "--command", "Edit>Copy", "--click", "closeButton"});
    EXPECT_EQ(r.rc, driverBadArguments);
    EXPECT_EQ(r.err, "ERROR: no control closeButton\n");
}

TEST_F(DriverTest, MessageBoxesOfSeveralCommandsComeInOrder) {
    // The answer "abc" isn't a number, so no rows are inserted and Undo finds nothing to undo. The
    // two messages therefore appear in command order, and the dump shows the untouched empty grid.
    const DriverResult r = drive({"--answer", "abc", "--command", "Edit>Insert more rows ...",
                                  "--command", "Edit>Undo", "--dump-grid"});
    EXPECT_EQ(r.rc, driverOk);
    EXPECT_EQ(r.out,
              "ERROR: 'abc' is not a valid integer value\nWARNING: Cannot undo\n"
              "\t\t\n\t\t\n");
}

TEST_F(DriverTest, ADisabledItemStopsTheRunWithExitThree) {
    const QString efa = "Geometry>Elliptic Fourier (2D outlines)>EFA linear regression, 1 indep.";
    // The dump option comes last to show that the run ends at the disabled item: no grid rows
    // follow the DISABLED line, while the warning of the earlier command is still printed.
    const DriverResult r = drive({"--command", "Edit>Undo", "--command", efa, "--dump-grid"});
    EXPECT_EQ(r.rc, driverDisabled);
    EXPECT_EQ(r.out, "WARNING: Cannot undo\nDISABLED: " + efa + "\n");
}

TEST_F(DriverTest, BadArgumentsExitTwoBeforeAnythingRuns) {
    QTemporaryDir tmp;
    // Several cases hold a valid Edit>Undo beside the mistake. That command would print "WARNING:
    // Cannot undo", so the empty output checked below proves that all arguments are examined
    // before the first step. "Edit" alone fails because it names a menu, not an item.
    const std::pair<QStringList, QString> cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--command"}, "missing value after --command"},
        {{"--command", "Edit>Nothing"}, "unknown command: Edit>Nothing"},
        {{"--command", "Edit"}, "unknown command: Edit"},
        {{"--select", "A1:B2"}, "no --command, --open, --paste or --click given"},
        {{"--command", "Edit>Undo", "--set", "=1"}, "--set needs NAME=VALUE: =1"},
        {{"--command", "Edit>Undo", "--set", "nEdit"}, "--set needs NAME=VALUE: nEdit"},
        {{"--locale", "xx_YY", "--command", "Edit>Undo"}, "unknown locale: xx_YY"},
        {{"--paste", tmp.filePath("none.tsv"), "--command", "Edit>Undo"}, "cannot read"},
    };
    for (const auto& [args, reason] : cases) {
        const DriverResult r = drive(args);
        EXPECT_EQ(r.rc, driverBadArguments) << args.join(' ').toStdString();
        // Only the beginning is compared, as the reason for an unreadable file goes on with more
        // text and the usage follows.
        EXPECT_TRUE(r.err.startsWith(reason)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("usage: vorn-driver")) << r.err.toStdString();
        EXPECT_EQ(r.out, "") << args.join(' ').toStdString();
    }
}

TEST_F(DriverTest, RunTimeMistakesExitTwoAfterTheMessagesSoFar) {
    // These mistakes are well-formed as arguments and come to light only when their step is
    // reached: a range with its corners reversed, a row number beyond the grid, a control that the
    // active window lacks. Undo has run by then, so its warning is in the output.
    const std::pair<QStringList, QString> cases[] = {
        {{"--command", "Edit>Undo", "--select", "B1:A1"}, "unreadable range: B1:A1\n"},
        {{"--command", "Edit>Undo", "--select", "A1:A999"}, "unreadable range: A1:A999\n"},
        // Edit commands have no window: no control to set or click.
        {{"--command", "Edit>Undo", "--set", "nEdit=1"}, "ERROR: no control nEdit\n"},
        {{"--command", "Edit>Undo", "--click", "closeButton"}, "ERROR: no control closeButton\n"},
    };
    for (const auto& [args, error] : cases) {
        const DriverResult r = drive(args);
        EXPECT_EQ(r.rc, driverBadArguments) << args.join(' ').toStdString();
        // An exact comparison, unlike the one for bad arguments: here the usage text must not
        // follow.
        EXPECT_EQ(r.err, error);
        EXPECT_EQ(r.out, "WARNING: Cannot undo\n");
    }
}

TEST_F(DriverTest, ARunLeavesNoWindowAndRestoresHandlerAndLocale) {
    // The address of the handler in force is kept to check that the run, which records messages in
    // a handler of its own, puts this same object back.
    RecordingDialogHandler* before = &dialogs();
    // Help is opened once more as the last step, so no later step can clear its window away; the
    // run itself has to do so at its end.
    const DriverResult r = drive({"--locale", "de_DE", "--command", "Help>Open Help", "--command",
                                  "Edit>Undo", "--command", "Help>Open Help"});
    EXPECT_EQ(r.rc, driverOk);
    // The help window is no analysis window: it has no pages to print.
    EXPECT_EQ(r.out, "WARNING: Cannot undo\n");
    EXPECT_EQ(&dialogs(), before);
    // Undo's warning was printed by the driver, so it must not turn up in the test's handler as
    // well.
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(QLocale().name(), "en_US");
    // topLevelWidgets() lists hidden windows too, so a window that was merely hidden instead of
    // deleted is also caught.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->inherits("ThelpForm") || w->inherits("TmainForm"))
            << w->metaObject()->className();
}

TEST_F(DriverTest, PrintsLabelsSideReportsAndGraphTextsAfterEachPage) {
    TdriverSampleForm f;
    f.report->setText("Mean<ind x=\"100\">2.5");
    QHBoxLayout* foot = f.addPageBottomPanel(f.report->parentWidget());
    auto label = [](const QString& name, const QString& text) {
        auto* l = new QLabel(text);
        l->setObjectName(name);
        return l;
    };
    // The order here is the order of the printed lines. A label without a name still prints, with
    // nothing between the colons, and a line break inside a text prints as a backslash and n, so
    // each label keeps to one line. The empty label prints nothing.
    foot->addWidget(label("stressLabel", "Stress: 0.1234"));
    foot->addWidget(label("", "N:"));
    foot->addWidget(label("eigenLabel", "<b>Eigenvalue</b> 2.5"));  // shown as plain text
    foot->addWidget(label("linesLabel", "a = 1\nb = 2"));
    foot->addWidget(label("emptyLabel", ""));
    QLabel* hidden = label("hiddenLabel", "not shown");
    foot->addWidget(hidden);
    // The form is never shown in this test, so no label is visible on screen; only the explicit
    // hide() sets this one apart from those that must print.
    hidden->hide();

    // A side report beside the table; the table page's own grid is its main content.
    auto* dw = new THTMLText;
    dw->setObjectName("dwText");
    // Each line of a side report gets the prefix with the widget's name. The closing br adds no
    // third, empty line.
    dw->setText("<b>Durbin-Watson</b><ind x=\"100\">1.83<br>p:<ind x=\"100\">0.2<br>");
    f.table->parentWidget()->layout()->addWidget(dw);
    // A grid of one empty cell prints as one empty line, which is why two line breaks follow the
    // Numbers heading.
    f.table->resetGrid(1, 1);

    f.setGraphTextsHook(f.graph.page, [] { return QStringList{"title: a = 1.5", "legend: x"}; });
    // A label of the window outside its pages; the picture page's own content is no label.
    f.addToPanel(label("iterLabel", "Iterations: 12"));

    QString s;
    QTextStream out(&s);
    printWindowPages(f, out);
    EXPECT_EQ(s,
              "=== Summary\nMean\t2.5\n"
              "label: stressLabel: Stress: 0.1234\nlabel: : N:\n"
              "label: eigenLabel: Eigenvalue 2.5\nlabel: linesLabel: a = 1\\nb = 2\n"
              "=== Numbers\n\n"
              "side report: dwText: Durbin-Watson\t1.83\nside report: dwText: p:\t0.2\n"
              "=== Plot\ngraph: 7 objects\ngraph title: a = 1.5\ngraph legend: x\n"
              "=== Bare plot\ngraph: no display list\n"
              "=== View\npicture\n"
              "window label: iterLabel: Iterations: 12\n");
}

TEST_F(DriverTest, SettingAListSelectsTheItemByItsCaption) {
    TdriverSampleForm f;
    auto* single = new QListWidget;
    single->setObjectName("groupList");
    // "Cat" is also the start of "Cat food", so a search by prefix or by part of the text would be
    // open to choosing the wrong row.
    single->addItems({"Dog", "Cat", "Cat food"});
    auto* multi = new QListWidget;
    multi->setObjectName("measureList");
    multi->setSelectionMode(QAbstractItemView::MultiSelection);
    multi->addItems({"Euclidean", "Gower", "Bray-Curtis"});
    auto* tree = new QTreeWidget;
    tree->setObjectName("columnsView");
    // Both rows carry "Ordinal" in the second column, which the refused case below uses: only the
    // text of the first column names a row.
    tree->setColumnCount(2);
    for (const char* name : {"Length", "Width"})
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{name, "Ordinal"}));
    for (QWidget* w : std::initializer_list<QWidget*>{single, multi, tree}) f.addToPanel(w);
    QObject::connect(single, &QListWidget::currentRowChanged,
                     [&f](int row) { f.log << QString("group %1").arg(row); });

    // selectedRows() gives the first-column index of each selected row. Sorting makes the result
    // independent of the order of selection: Gower is set before Euclidean below, but Euclidean is
    // expected first.
    auto selected = [](QAbstractItemView* v) {
        QStringList texts;
        for (const QModelIndex& i : v->selectionModel()->selectedRows())
            texts << i.data().toString();
        texts.sort();
        return texts;
    };
    EXPECT_TRUE(setControl(&f, "groupList", "Cat"));
    EXPECT_EQ(f.log, QStringList{"group 1"});
    EXPECT_TRUE(setControl(&f, "groupList", "Cat food"));  // the whole caption, not a part
    EXPECT_TRUE(setControl(&f, "groupList", "Cat food"));  // unchanged: no handler runs
    EXPECT_EQ(f.log, (QStringList{"group 1", "group 2"}));
    EXPECT_EQ(selected(single), QStringList{"Cat food"});

    // A multiple-selection list gains the item, as a click adds it.
    EXPECT_TRUE(setControl(&f, "measureList", "Gower"));
    EXPECT_TRUE(setControl(&f, "measureList", "Euclidean"));
    EXPECT_EQ(selected(multi), (QStringList{"Euclidean", "Gower"}));

    EXPECT_TRUE(setControl(&f, "columnsView", "Width"));
    EXPECT_EQ(selected(tree), QStringList{"Width"});

    // Captions must match in case as well, and a number isn't taken as a row index, unlike in a
    // combo box, where "0" chooses the first item.
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"groupList", "Bird"},
                                                                    {"groupList", "cat"},
                                                                    {"groupList", "1"},
                                                                    {"columnsView", "Ordinal"}}) {
        EXPECT_FALSE(setControl(&f, name, value)) << name << "=" << value;
    }
    // The refused values must leave the earlier selection as it was.
    EXPECT_EQ(selected(single), QStringList{"Cat food"});
}

TEST_F(DriverTest, AGraphWindowPrintsItsTexts) {
    QTemporaryDir tmp;
    const QString tsv = writeTemp(tmp, "data.tsv", "\tx\ty\na\t1\t2\nb\t3\t4\nc\t5\t6\n");
    // A:B takes both whole columns, x and y. The run below takes B:B, a single column, whose name
    // then appears as the title instead of in a legend.
    const DriverResult two = drive({"--paste", tsv, "--select", "A:B", "--command", "Plot>Graph"});
    EXPECT_EQ(two.rc, driverOk);
    // Two columns: a legend of both and no title.
    EXPECT_TRUE(two.out.contains("graph legend: x\ngraph legend: y\n")) << two.out.toStdString();
    EXPECT_FALSE(two.out.contains("graph title:")) << two.out.toStdString();
    const DriverResult one = drive({"--paste", tsv, "--select", "B:B", "--command", "Plot>Graph"});
    EXPECT_TRUE(one.out.contains("graph title: y\n")) << one.out.toStdString();
}

#include "driver_test.moc"
