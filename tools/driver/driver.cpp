#include "driver/driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "core/random.h"
#include "core/reporttext.h"
#include "main/gridrange.h"
#include "main/mainUnit.h"
#include "main/menutable.h"
#include "platform/baseform.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/openform.h"

namespace {

const char* const usageText =
    "usage: vorn-driver [--locale NAME] [--open FILE] [--paste FILE] [--select RANGE]\n"
    "                   [--answer TEXT | --answer-cancel]... [--command \"Menu>Submenu>Item\"]...\n"
    "                   [--set NAME=VALUE]... [--click NAME]... [--svg DIR] [--dump-grid]\n"
    "                   [--check-reports]\n";

const QString openCommand = QStringLiteral("File>Open ...");
const QString pasteCommand = QStringLiteral("Edit>Paste");

struct Step {
    enum Kind { Locale, Open, Paste, Select, Answer, AnswerCancel, Command, Set, Click };
    Kind kind;
    QString value;
};

struct Options {
    std::vector<Step> steps;
    QString svgDir;
    bool dumpGrid = false;
    bool checkReports = false;
};

bool knownLocale(const QString& name) {
    return QLocale(name).language() != QLocale::C || name == "C" || name == "POSIX";
}

// Reads the options; false with the reason for a text the driver can't use.
bool parseArguments(const QStringList& args, Options& o, QString& error) {
    static const std::vector<std::pair<QString, Step::Kind>> withValue = {
        {"--locale", Step::Locale}, {"--open", Step::Open},     {"--paste", Step::Paste},
        {"--select", Step::Select}, {"--answer", Step::Answer}, {"--command", Step::Command},
        {"--set", Step::Set},       {"--click", Step::Click},
    };
    bool hasAction = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--answer-cancel") {
            o.steps.push_back({Step::AnswerCancel, QString()});
            continue;
        }
        if (a == "--dump-grid") {
            o.dumpGrid = true;
            continue;
        }
        if (a == "--check-reports") {
            o.checkReports = true;
            continue;
        }
        const bool isSvg = a == "--svg";
        auto it = std::find_if(withValue.begin(), withValue.end(),
                               [&a](const auto& p) { return p.first == a; });
        if (!isSvg && it == withValue.end()) {
            error = "unknown option: " + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "missing value after " + a;
            return false;
        }
        const QString value = args[++i];
        if (isSvg) {
            o.svgDir = value;
            continue;
        }
        const Step::Kind kind = it->second;
        switch (kind) {
            case Step::Locale:
                if (!knownLocale(value)) {
                    error = "unknown locale: " + value;
                    return false;
                }
                break;
            case Step::Paste:
                if (!QFileInfo(value).isFile() || !QFileInfo(value).isReadable()) {
                    error = "cannot read " + value;
                    return false;
                }
                hasAction = true;
                break;
            case Step::Command:
                if (!findMenuCommand(value)) {
                    error = "unknown command: " + value;
                    return false;
                }
                hasAction = true;
                break;
            case Step::Open:
            case Step::Click:
                hasAction = true;
                break;
            case Step::Set:
                if (value.indexOf('=') <= 0) {
                    error = "--set needs NAME=VALUE: " + value;
                    return false;
                }
                break;
            default:
                break;
        }
        o.steps.push_back({kind, value});
    }
    if (!hasAction) {
        error = "no --command, --open, --paste or --click given";
        return false;
    }
    return true;
}

// Installs a fresh recording handler and en_US for the run; puts back what was there.
class DriverEnvironment {
public:
    DriverEnvironment() : locale_(QLocale()) {
        auto handler = std::make_unique<RecordingDialogHandler>();
        recorder = handler.get();
        previous_ = setDialogHandler(std::move(handler));
        connectCoreMessages();
        QLocale::setDefault(QLocale("en_US"));
    }
    ~DriverEnvironment() {
        setDialogHandler(std::move(previous_));
        QLocale::setDefault(locale_);
    }
    DriverEnvironment(const DriverEnvironment&) = delete;
    DriverEnvironment& operator=(const DriverEnvironment&) = delete;

    RecordingDialogHandler* recorder = nullptr;

private:
    std::unique_ptr<DialogHandler> previous_;
    QLocale locale_;
};

// Lets shown windows settle and frees the windows that were closed.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Copy texts use CR LF; the driver prints plain lines: every CR LF written as LF, and a line
// break after the last line. The text may come in pieces, written piece by piece: a CR at the
// end of a piece waits for the next one's first character.
class PlainLinesWriter {
public:
    explicit PlainLinesWriter(QTextStream& out) : out_(out) {}
    void write(QStringView t) {
        if (t.isEmpty()) return;
        if (pendingCR_ && !t.startsWith(u'\n')) out_ << QChar(u'\r');
        pendingCR_ = false;
        qsizetype from = 0;
        while (true) {
            const qsizetype cr = t.indexOf(u'\r', from);
            if (cr < 0) {
                out_ << t.mid(from);
                break;
            }
            if (cr + 1 == t.size()) {
                out_ << t.mid(from, cr - from);
                pendingCR_ = true;
                break;
            }
            // CR LF is written as its LF; a lone CR stays.
            const qsizetype to = t[cr + 1] == u'\n' ? cr : cr + 1;
            out_ << t.mid(from, to - from);
            from = cr + 1;
        }
        last_ = t.back();
    }
    void finish() {
        if (pendingCR_) out_ << QChar(u'\r');
        if (!last_.isNull() && last_ != u'\n') out_ << QChar(u'\n');
    }

private:
    QTextStream& out_;
    bool pendingCR_ = false;
    QChar last_;  // of the text so far, a CR not yet written included
};

void writePlainLines(QTextStream& out, const QString& text) {
    PlainLinesWriter lines(out);
    lines.write(text);
    lines.finish();
}

// The windows to search for a control: the window and its pages that live detached.
std::vector<QWidget*> controlRoots(QWidget* window) {
    std::vector<QWidget*> roots;
    if (!window) return roots;
    roots.push_back(window);
    if (auto* form = qobject_cast<TbaseForm*>(window))
        for (QWidget* page : form->pages())
            if (form->isDetached(page)) roots.push_back(page);
    return roots;
}

// A control of the window itself: the windows it owns (the main window owns the analysis
// windows) have their own.
template <class Pred>
QWidget* findControl(QWidget* window, const QString& name, Pred accepts) {
    for (QWidget* root : controlRoots(window))
        for (QWidget* w : root->findChildren<QWidget*>(name))
            if (w->window() == root->window() && accepts(w)) return w;
    return nullptr;
}

// List boxes and list views: a QListView (QListWidget too) or a QTreeView (QTreeWidget too).
QAbstractItemView* asListControl(QWidget* w) {
    if (qobject_cast<QListView*>(w) || qobject_cast<QTreeView*>(w))
        return static_cast<QAbstractItemView*>(w);
    return nullptr;
}

bool isSettable(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
           qobject_cast<QRadioButton*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QSpinBox*>(w) || qobject_cast<QDoubleSpinBox*>(w) || asListControl(w);
}

// Selects the top-level item whose caption (first column) is value, as a click on it does.
bool selectListItem(QAbstractItemView* view, const QString& value) {
    QAbstractItemModel* m = view->model();
    if (!m || !view->selectionModel() || view->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    const QModelIndexList found =
        m->match(m->index(0, 0, view->rootIndex()), Qt::DisplayRole, value, 1, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    // A click adds to the selection of a multiple-selection list and replaces it elsewhere.
    const QItemSelectionModel::SelectionFlags how =
        (view->selectionMode() == QAbstractItemView::MultiSelection
             ? QItemSelectionModel::Select
             : QItemSelectionModel::ClearAndSelect) |
        QItemSelectionModel::Rows;
    view->selectionModel()->setCurrentIndex(found.first(), how);
    return true;
}

// One output line per text: a line break inside it is written as a backslash and "n".
QString oneLine(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace("\n", "\\n");
    return text;
}

// The text a label shows: rich text as its plain text.
QString shownText(const QLabel* label) {
    const QString t = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    return rich ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
}

// "prefix: objectName: text" for each label with a text that root shows, in the order made,
// leaving out the page's own content and the labels of the pages in skip.
void printLabels(const QWidget* root, const QWidget* content, const std::vector<QWidget*>& skip,
                 const char* prefix, QTextStream& out) {
    for (const QLabel* l : root->findChildren<QLabel*>()) {
        if (l == content || !l->isVisibleTo(root)) continue;
        if (std::any_of(skip.begin(), skip.end(), [l](QWidget* p) { return p->isAncestorOf(l); }))
            continue;
        const QString text = shownText(l);
        if (!text.isEmpty()) out << prefix << l->objectName() << ": " << oneLine(text) << "\n";
    }
}

// Each line of the Copy text of every report control on the page other than its own report.
void printSideReports(const QWidget* page, const QWidget* content, QTextStream& out) {
    for (const THTMLText* r : page->findChildren<THTMLText*>()) {
        if (r == content || !r->isVisibleTo(page)) continue;
        QStringList lines = htmltotext(r->Text()).replace("\r\n", "\n").split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        for (const QString& line : lines)
            out << "side report: " << r->objectName() << ": " << line << "\n";
    }
}

// The sweep's file: a header with the test's name and the run's arguments, then the lines.
void appendReportFit(const QString& path, const QStringList& args, const QString& fit) {
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream r(&file);
    r << "### " << qEnvironmentVariable("VORN_DRIVER_RECORD_NAME", QStringLiteral("driver")) << ":";
    for (const QString& a : args) r << ' ' << (a.startsWith('/') ? QFileInfo(a).fileName() : a);
    r << "\n" << fit;
}

class Run {
public:
    Run(QTextStream& out, QTextStream& err, RecordingDialogHandler& recorder)
        : out_(out), err_(err), recorder_(recorder) {
        form_ = std::make_unique<TmainForm>();
        form_->show();
        settle();
    }
    ~Run() {
        // Nothing asks about unsaved changes; the windows of the run go with the main window.
        form_->dirtyflag = false;
        form_.reset();
        settle();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    int step(const Step& s) {
        switch (s.kind) {
            case Step::Locale:
                QLocale::setDefault(QLocale(s.value));
                return driverOk;
            case Step::Open:
                // The path answers File > Open's own dialog, ahead of replies queued for later.
                recorder_.answers.push_front({s.value, false});
                return command(openCommand);
            case Step::Paste:
                return paste(s.value);
            case Step::Select:
                if (selectGridRange(*form_, s.value)) return driverOk;
                return fail("unreadable range: " + s.value);
            case Step::Answer:
                recorder_.answer(s.value);
                return driverOk;
            case Step::AnswerCancel:
                recorder_.answerCancel();
                return driverOk;
            case Step::Command:
                return command(s.value);
            case Step::Set: {
                const QString name = s.value.section('=', 0, 0);
                const QString value = s.value.section('=', 1);
                QWidget* control = findSettableControl(activeWindow(), name);
                if (!control) return fail("ERROR: no control " + name);
                if (!setControlValue(control, value))
                    return fail("ERROR: no control " + name + " (value " + value +
                                " does not fit)");
                return driverOk;
            }
            case Step::Click:
                if (clickControl(activeWindow(), s.value)) return driverOk;
                return fail("ERROR: no control " + s.value);
        }
        return driverOk;
    }

    // The output of a run that went through: SVG files, messages, pages, grid, the reports'
    // fit; the fit also goes to the file of VORN_DRIVER_REPORT_FIT.
    void finish(const Options& o, const QStringList& args) {
        auto* form = qobject_cast<TbaseForm*>(activeWindow());
        if (form && !o.svgDir.isEmpty())
            for (const QString& path : saveGraphPages(*form, o.svgDir))
                err_ << "cannot write " << path << "\n";
        printMessages(recorder_.messages, out_);
        if (form) printWindowPages(*form, out_);
        if (o.dumpGrid) dumpGrid(*form_, out_);
        const QString fitFile = qEnvironmentVariable("VORN_DRIVER_REPORT_FIT");
        if (!form || (!o.checkReports && fitFile.isEmpty())) return;
        QString fit;
        QTextStream fitOut(&fit);
        printReportFit(*form, fitOut);
        fitOut.flush();
        if (o.checkReports) out_ << fit;
        if (!fitFile.isEmpty()) appendReportFit(fitFile, args, fit);
    }

    void printMessagesSoFar() { printMessages(recorder_.messages, out_); }

private:
    QTextStream& out_;
    QTextStream& err_;
    RecordingDialogHandler& recorder_;
    std::unique_ptr<TmainForm> form_;
    QString windowClass_;  // of the last command

    // The window of the last command; the main window before any and after a command without
    // a window of its own.
    QWidget* activeWindow() const {
        if (windowClass_.isEmpty()) return form_.get();
        return visibleWindowOfClass(windowClass_);
    }

    int fail(const QString& text) {
        err_ << text << "\n";
        return driverBadArguments;
    }

    int command(const QString& path) {
        const MenuCommand* c = findMenuCommand(path);
        QAction* action = form_->menuAction(path);
        if (!c || !c->run || (action && !action->isEnabled())) {
            printMessagesSoFar();
            out_ << "DISABLED: " << path << "\n";
            return driverDisabled;
        }
        if (action)
            action->trigger();
        else
            c->run(*form_);
        windowClass_ = c->windowClass;
        settle();
        return driverOk;
    }

    int paste(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return fail("cannot read " + path);
        QApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
        TGrid* g = form_->MainGrid;
        g->setSelectionMode(TGridSelectionMode::CellRange);
        g->setSelection(TGridRect{3, 2, 3, 2});
        g->setFocusedCell(3, 2);
        return command(pasteCommand);
    }
};

}  // namespace

// Runs the options of args on a fresh main window (the work of runDriver).
static int runDriverSteps(const QStringList& args, QTextStream& out, QTextStream& err);

namespace {

// Record mode, for comparing the output of two builds byte for byte: with VORN_DRIVER_RECORD set
// to a folder, each run starts both generators from fixed states (so that its output does not
// depend on what ran before it in the process or on the clock) and appends its arguments (paths
// by file name), its output and the SVG files it wrote to VORN_DRIVER_RECORD/NAME.txt, where
// NAME is VORN_DRIVER_RECORD_NAME (the test fixture sets it to the test's name).
QString recordFolder() {
    return qEnvironmentVariable("VORN_DRIVER_RECORD");
}

void appendRecord(const QStringList& args, const Options& o, const QString& output) {
    QString name = qEnvironmentVariable("VORN_DRIVER_RECORD_NAME", QStringLiteral("driver"));
    name.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_");
    QFile file(QDir(recordFolder()).filePath(name + ".txt"));
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream r(&file);
    r << "### run:";
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        r << ' '
          << (i > 0 && args[i - 1] == "--svg" ? QStringLiteral("DIR")
              : a.startsWith('/')             ? QFileInfo(a).fileName()
                                              : a);
    }
    r << "\n" << output;
    if (!o.svgDir.isEmpty()) {
        const QStringList svgs = QDir(o.svgDir).entryList({"page*.svg"}, QDir::Files, QDir::Name);
        for (const QString& svg : svgs) {
            QFile f(QDir(o.svgDir).filePath(svg));
            if (f.open(QIODevice::ReadOnly)) r << "### " << svg << "\n" << f.readAll() << "\n";
        }
    }
}

}  // namespace

int runDriver(const QStringList& args, QTextStream& out, QTextStream& err) {
    const bool recording = !recordFolder().isEmpty();
    QString recorded;
    QTextStream recordStream(&recorded);
    QTextStream& runOut = recording ? recordStream : out;
    if (recording) {
        rtlRandSeed(20261214);
        setgaussflag(0);
    }
    const int rc = runDriverSteps(args, runOut, err);
    if (recording) {
        recordStream.flush();
        out << recorded;
        out.flush();
        Options o;
        QString ignored;
        parseArguments(args, o, ignored);
        appendRecord(args, o, recorded);
    }
    return rc;
}

int runDriverSteps(const QStringList& args, QTextStream& out, QTextStream& err) {
    Options o;
    QString error;
    if (!parseArguments(args, o, error)) {
        err << error << "\n" << usageText;
        err.flush();
        return driverBadArguments;
    }
    DriverEnvironment env;
    int rc = driverOk;
    {
        Run run(out, err, *env.recorder);
        for (const Step& s : o.steps) {
            rc = run.step(s);
            if (rc != driverOk) break;
        }
        if (rc == driverOk)
            run.finish(o, args);
        else if (rc == driverBadArguments)
            run.printMessagesSoFar();
    }
    out.flush();
    err.flush();
    return rc;
}

int runDriver(const QStringList& args, QTextStream& out) {
    QTextStream err(stderr);
    return runDriver(args, out, err);
}

void printMessages(const std::vector<RecordingDialogHandler::Message>& messages, QTextStream& out) {
    for (const RecordingDialogHandler::Message& m : messages) {
        const char* prefix = m.type == mtError     ? "ERROR: "
                             : m.type == mtWarning ? "WARNING: "
                                                   : "INFO: ";
        out << prefix;
        writePlainLines(out, m.text);
    }
}

void printWindowPages(const TbaseForm& form, QTextStream& out) {
    const std::vector<QWidget*> pages = form.pages();
    for (QWidget* page : pages) {
        out << "=== " << form.pageCaption(page) << "\n";
        switch (form.pageKind(page)) {
            case TbaseForm::PageKind::Report:
            case TbaseForm::PageKind::Table: {
                PlainLinesWriter lines(out);
                form.pageCopyTextPieces(page, [&lines](const QString& t) { lines.write(t); });
                lines.finish();
                break;
            }
            case TbaseForm::PageKind::Graph: {
                const int n = form.graphObjectCount(page);
                if (n < 0)
                    out << "graph: no display list\n";
                else
                    out << "graph: " << n << " objects\n";
                for (const QString& t : form.graphTexts(page))
                    out << "graph " << oneLine(t) << "\n";
                break;
            }
            case TbaseForm::PageKind::Picture:
                out << "picture\n";
                break;
        }
        const QWidget* content = form.pageContent(page);
        printSideReports(page, content, out);
        printLabels(page, content, {}, "label: ", out);
    }
    printLabels(&form, nullptr, pages, "window label: ", out);
}

void printReportFit(TbaseForm& form, QTextStream& out) {
    // A page lays its controls out when it shows: each page with a report is brought to the
    // front in turn, and every tab control's page is put back afterwards.
    std::vector<std::pair<QTabWidget*, int>> showing;
    for (QTabWidget* t : form.findChildren<QTabWidget*>())
        showing.emplace_back(t, t->currentIndex());
    for (QWidget* page : form.pages()) {
        std::vector<const THTMLText*> reports;
        for (const THTMLText* r : page->findChildren<THTMLText*>())
            if (r->isVisibleTo(page)) reports.push_back(r);
        if (reports.empty()) continue;
        form.showPage(page);
        settle();
        for (const THTMLText* r : reports) {
            const THTMLText::Fit f = r->fit();
            const QString head = "report fit: " + form.pageCaption(page) + ": " + r->objectName();
            out << head << ": page " << f.pageWidth << " px, widest line " << f.widestLine
                << " px; " << f.brokenRows.size() << " broken rows, " << f.widerThanPage.size()
                << " lines past the page, " << f.outOfReach.size() << " out of reach\n";
            for (const QString& t : f.brokenRows) out << head << ": broken row: " << t << "\n";
            for (const QString& t : f.widerThanPage)
                out << head << ": past the page: " << t << "\n";
            for (const QString& t : f.outOfReach) out << head << ": out of reach: " << t << "\n";
        }
    }
    for (const auto& [tabs, index] : showing) tabs->setCurrentIndex(index);
    settle();
}

QStringList saveGraphPages(const TbaseForm& form, const QString& dir) {
    QStringList failed;
    QDir().mkpath(dir);
    const std::vector<QWidget*> pages = form.pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (form.pageKind(pages[i]) != TbaseForm::PageKind::Graph) continue;
        if (form.graphObjectCount(pages[i]) < 0) continue;
        const QString path = QDir(dir).filePath(QString("page%1.svg").arg(i + 1));
        if (!form.saveGraphSvg(pages[i], path)) failed << path;
    }
    return failed;
}

QWidget* visibleWindowOfClass(const QString& className) {
    if (className.isEmpty()) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->property(closedProperty).toBool() &&
            className == QLatin1String(w->metaObject()->className()))
            return w;
    return nullptr;
}

QWidget* findSettableControl(QWidget* window, const QString& name) {
    return findControl(window, name, isSettable);
}

bool setControlValue(QWidget* control, const QString& value) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(value);
        emit e->editingFinished();
        return true;
    }
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        auto* b = static_cast<QAbstractButton*>(control);
        if (value != "0" && value != "1") return false;
        const bool on = value == "1";
        b->setChecked(on);
        // The checked radio button of a group can't be unchecked.
        return b->isChecked() == on;
    }
    if (auto* cb = qobject_cast<QComboBox*>(control)) {
        int i = cb->findText(value, Qt::MatchExactly);
        if (i < 0) {
            bool ok = false;
            const int k = value.toInt(&ok);
            if (ok && k >= 0 && k < cb->count()) i = k;
        }
        if (i < 0) return false;
        cb->setCurrentIndex(i);
        return true;
    }
    if (auto* sb = qobject_cast<QSpinBox*>(control)) {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (!ok || v < sb->minimum() || v > sb->maximum()) return false;
        sb->setValue(v);
        return true;
    }
    if (auto* db = qobject_cast<QDoubleSpinBox*>(control)) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !(v >= db->minimum() && v <= db->maximum())) return false;
        db->setValue(v);
        return true;
    }
    if (QAbstractItemView* view = asListControl(control)) return selectListItem(view, value);
    return false;
}

bool setControl(QWidget* window, const QString& name, const QString& value) {
    QWidget* control = findSettableControl(window, name);
    return control && setControlValue(control, value);
}

bool clickControl(QWidget* window, const QString& name) {
    QWidget* w =
        findControl(window, name, [](QWidget* c) { return qobject_cast<QAbstractButton*>(c); });
    if (!w) return false;
    static_cast<QAbstractButton*>(w)->click();
    settle();
    return true;
}

void dumpGrid(const TmainForm& form, QTextStream& out) {
    int maxrow = 0, maxcol = 0;
    form.boundgrid(maxrow, maxcol);
    const TGrid* g = form.MainGrid;
    const int lastCol = std::max(maxcol, 3);
    auto line = [&](int row) {
        QStringList cells;
        for (int c = 1; c <= lastCol; ++c) cells << g->Cells(c, row);
        out << cells.join('\t') << '\n';
    };
    line(1);
    line(2);
    for (int r = 3; r <= maxrow; ++r) line(r);
}
