#include "scripting/scriptUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QWindow>
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "core/numtext.h"
#include "core/random.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/namedbutton.h"
#include "platform/processmessages.h"
#include "scripting/interp/scriptlibrary.h"
#include "scripting/scriptobjects.h"
#include "scripting/scriptoutputUnit.h"
#include "scripting/scriptroutines.h"

using script::ResultKind;
using script::ScriptError;
using script::Value;
using script::VirtualMachine;

QPointer<TscriptForm> scriptForm;

TscriptForm* startupScriptForm(TmainForm* owner) {
    if (!scriptForm || scriptForm->parentWidget() != owner) scriptForm = new TscriptForm(owner);
    return scriptForm;
}

namespace {

std::string formatScriptReal(double v) {
    return floatToStrG(v, 15).toStdString();
}

// The user's currency for Format's %m: the symbol's place around an amount and the sign of a
// negative one, read off the locale's own writing of 7 and -7, and its decimals off 7's.
script::library::CurrencyStyle userCurrency() {
    const QLocale locale;
    const QString symbol = locale.currencySymbol();
    script::library::CurrencyStyle c;
    const auto around = [&](double v, std::string& prefix, std::string& suffix) {
        const QString s = locale.toCurrencyString(v, symbol, 0);
        const int at = s.indexOf('7');
        if (at < 0) return;
        prefix = s.left(at).toStdString();
        suffix = s.mid(at + 1).toStdString();
    };
    around(7.0, c.positivePrefix, c.positiveSuffix);
    around(-7.0, c.negativePrefix, c.negativeSuffix);
    const QString withDecimals = locale.toCurrencyString(7.0, symbol);
    const int at = withDecimals.indexOf('7');
    c.decimals = 0;
    if (at >= 0 && withDecimals.mid(at + 1).startsWith(locale.decimalPoint()))
        for (int i = at + 1 + int(locale.decimalPoint().size());
             i < withDecimals.size() && withDecimals[i].isDigit(); ++i)
            ++c.decimals;
    return c;
}

QString qtext(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TscriptForm::TscriptForm(TmainForm* owner)
    : QWidget(owner, Qt::Window),
      controls(makeScriptWindowControls(this)),
      sourceMemo(controls.TMSFMXMemo1),
      buttonPanel(controls.Panel1),
      runSpeedButton(controls.runSpeedButton),
      openSpeedButton(controls.openSpeedButton),
      saveSpeedButton(controls.saveSpeedButton),
      copySpeedButton(controls.copySpeedButton),
      pasteSpeedButton(controls.pasteSpeedButton),
      undoSpeedButton(controls.undoSpeedButton),
      redoSpeedButton(controls.redoSpeedButton),
      closeSpeedButton(controls.closeSpeedButton),
      main_(owner) {
    setObjectName("TscriptForm");
    setWindowTitle(scriptWindowCaption);
    resize(scriptWindowClientSize);

    // Stop, under Run, is this window's: it stops the run of any script window.
    stopSpeedButton = namedButton(buttonPanel, "stopSpeedButton", "Stop");
    stopSpeedButton->setGeometry(scriptButtonColumn(0), scriptButtonRow(1), scriptButtonWidth,
                                 scriptButtonHeight);
    stopSpeedButton->setFocusPolicy(Qt::NoFocus);
    stopSpeedButton->setEnabled(false);
    stopSpeedButton->setToolTip("Stops the running script (Escape)");

    connect(runSpeedButton, &QPushButton::clicked, this, [this] { runSpeedButtonClick(); });
    connect(stopSpeedButton, &QPushButton::clicked, this, [this] { stopSpeedButtonClick(); });
    connect(openSpeedButton, &QPushButton::clicked, this, [this] { openSpeedButtonClick(); });
    connect(saveSpeedButton, &QPushButton::clicked, this, [this] { saveSpeedButtonClick(); });
    connect(copySpeedButton, &QPushButton::clicked, this, [this] { copySpeedButtonClick(); });
    connect(pasteSpeedButton, &QPushButton::clicked, this, [this] { pasteSpeedButtonClick(); });
    connect(undoSpeedButton, &QPushButton::clicked, this, [this] { undoSpeedButtonClick(); });
    connect(redoSpeedButton, &QPushButton::clicked, this, [this] { redoSpeedButtonClick(); });
    connect(closeSpeedButton, &QPushButton::clicked, this, [this] { closeSpeedButtonClick(); });

    FormCreate();
}

TscriptForm::~TscriptForm() {
    objects_.reset();
}

void TscriptForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeScriptWindowControls(controls, size());
}

void TscriptForm::closeEvent(QCloseEvent* event) {
    event->accept();  // hidden, not freed
}

void TscriptForm::execute() {
    show();
    raise();
}

TscriptoutputForm* TscriptForm::output() {
    return startupScriptoutputForm(main_);
}

TAlphaColor TscriptForm::inttocolor(int col) {
    static const TAlphaColor colors[8] = {claBlack,  claRed,    claBlue, claGreen,
                                          claPurple, claYellow, claGray, claBrown};
    return col >= 0 && col < 8 ? colors[col] : colors[0];
}

// ---- Interpreter set-up ---------------------------------------------------------------------

void TscriptForm::FormCreate() {
    objects_ = std::make_unique<ScriptObjects>(
        Scripter, [this] { return output(); }, this,
        [this](ScriptMemo& editor, int& errorLine) { runScriptOf(editor, errorLine); });
    objects_->registerClasses();
    objects_->setAfterRun([this](const Value& handler, std::vector<Value>& args,
                                 const script::Interpreter::EventCheck& check) {
        return runAfterItsRun(handler, args, check);
    });
    objects_->setShowError([this](const std::string& message, int line) {
        script::Interpreter::Outcome error;
        error.status = script::Interpreter::Outcome::Status::RuntimeError;
        error.message = message;
        error.line = line;
        showRunError(error);
    });
    Scripter.addConstant("mrOk", Value::integer(1));
    Scripter.addConstant("mrCancel", Value::integer(2));
    Scripter.setAllowDLLCalls(true);
    // The message box's types, buttons (set elements), button sets and modal results.
    const char* types[] = {"mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"};
    for (int i = 0; i < 5; ++i) Scripter.addConstant(types[i], Value::integer(i));
    const char* buttons[] = {"mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore"};
    for (int i = 0; i < 7; ++i) Scripter.addConstant(buttons[i], Value::integer(i));
    const std::pair<const char*, std::vector<int>> sets[] = {
        {"mbYesNo", {0, 1}}, {"mbYesNoCancel", {0, 1, 3}}, {"mbOKCancel", {2, 3}}};
    for (const auto& [name, elements] : sets) {
        script::SetBits bits;
        for (int e : elements) bits.add(e);
        Scripter.addConstant(name, Value::set(bits));
    }
    const char* results[] = {"mrNone",  "mrOk",     "mrCancel", "mrAbort",
                             "mrRetry", "mrIgnore", "mrYes",    "mrNo"};
    for (int i = 0; i < 8; ++i) Scripter.addConstant(results[i], Value::integer(i));
    const char* colours[8] = {"black", "red", "blue", "green", "purple", "yellow", "gray", "brown"};
    for (int i = 0; i < 8; ++i) Scripter.addConstant(colours[i], Value::integer(i));
    Scripter.addConstant("pi", Value::real(pi));
    Value::setNumberFormatter(&formatScriptReal);
    script::library::setCurrencySource(&userCurrency);
    // Random, Randomize and RandSeed draw from the program's run-time library generator.
    script::library::setRandomSource({&rtlRandom, &rtlRandomInt, &rtlRandSeed});
    registerRoutines();
    lasterrorline = -1;
    Scripter.setPoll([this] { return pollRun(); }, 256);
}

void TscriptForm::registerRoutines() {
    namespace sr = scriptroutines;
    auto def = [this](const char* name, int args, ResultKind kind, script::MachineProc proc) {
        Scripter.defineMethod(name, args, kind, std::move(proc));
    };
    auto out = [this] { return output(); };
    auto color = [](VirtualMachine& vm, int i) { return inttocolor(vm.getInputArgAsInteger(i)); };
    auto f = [](VirtualMachine& vm, int i) { return vm.getInputArgAsFloat(i); };

    def("textout", 1, ResultKind::String, [this](VirtualMachine& vm) { textoutProc(vm); });
    def("cleartext", 0, ResultKind::None, [out](VirtualMachine&) {
        out()->textMemo->clear();
        out()->textMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    });
    def("sleep", 1, ResultKind::None, [this](VirtualMachine& vm) { sleepProc(vm); });
    def("cleargraphic", 0, ResultKind::None, [out](VirtualMachine&) { out()->cleargraphic(); });
    def("redraw", 0, ResultKind::None, [out](VirtualMachine&) { out()->redrawgraphic(); });
    def("savegraphic", 1, ResultKind::None,
        [out](VirtualMachine& vm) { out()->savegraphic(qtext(vm.getInputArgAsString(0))); });
    def("setaxes", 4, ResultKind::None,
        [out, f](VirtualMachine& vm) { out()->setaxes(f(vm, 0), f(vm, 1), f(vm, 2), f(vm, 3)); });
    def("drawline", 5, ResultKind::None, [out, f, color](VirtualMachine& vm) {
        out()->drawline(f(vm, 0), f(vm, 1), f(vm, 2), f(vm, 3), color(vm, 4));
    });
    def("drawpolyline", 3, ResultKind::None, [out, color](VirtualMachine& vm) {
        out()->drawpolyline(vm.getInputArg(0), vm.getInputArg(1), color(vm, 2));
    });
    def("drawtext", 4, ResultKind::None, [out, f, color](VirtualMachine& vm) {
        out()->drawtext(f(vm, 0), f(vm, 1), qtext(vm.getInputArgAsString(2)), color(vm, 3));
    });
    def("drawpoints", 3, ResultKind::None, [out, color](VirtualMachine& vm) {
        out()->drawpoints(vm.getInputArg(0), vm.getInputArg(1), color(vm, 2));
    });
    def("drawconvexhull", 3, ResultKind::None, [out, color](VirtualMachine& vm) {
        out()->drawconvexhull(vm.getInputArg(0), vm.getInputArg(1), color(vm, 2));
    });
    def("drawsymbols", 4, ResultKind::None, [out, color](VirtualMachine& vm) {
        out()->drawsymbols(vm.getInputArg(0), vm.getInputArg(1), color(vm, 2),
                           symbolname(vm.getInputArgAsInteger(3)));
    });
    def("drawmatrix", 2, ResultKind::None, [out](VirtualMachine& vm) {
        const Value& a = vm.getInputArg(0);
        if (!a.isArray() || a.dims() != 2) throw ScriptError("drawmatrix: 2-D array expected");
        const bool interpolate = vm.getInputArgAsBoolean(1);
        out()->drawmatrix(sr::readMatrix(a), a.high(0), a.high(1), interpolate);
    });
    def("drawhistogram", 4, ResultKind::None, [out, color](VirtualMachine& vm) {
        out()->drawhistogram(vm.getInputArg(0), vm.getInputArgAsInteger(1), color(vm, 2),
                             vm.getInputArgAsBoolean(3));
    });
    def("drawbars", 2, ResultKind::None,
        [out, color](VirtualMachine& vm) { out()->drawbars(vm.getInputArg(0), color(vm, 1)); });
    def("drawboxplot", 3, ResultKind::None, [out](VirtualMachine& vm) {
        out()->drawboxplot(vm.getInputArg(0), vm.getInputArgAsInteger(1),
                           vm.getInputArgAsBoolean(2));
    });
    def("drawrose", 4, ResultKind::None, [out](VirtualMachine& vm) {
        out()->drawrose(vm.getInputArg(0), vm.getInputArgAsInteger(1), vm.getInputArgAsBoolean(2),
                        vm.getInputArgAsBoolean(3));
    });
    def("drawellipse", 6, ResultKind::None, [out, f, color](VirtualMachine& vm) {
        out()->drawellipse(f(vm, 0), f(vm, 1), f(vm, 2), f(vm, 3), f(vm, 4), color(vm, 5));
    });
    def("drawrectangle", 5, ResultKind::None, [out, f, color](VirtualMachine& vm) {
        out()->drawrectangle(f(vm, 0), f(vm, 1), f(vm, 2), f(vm, 3), color(vm, 4));
    });
    def("tablesize", 2, ResultKind::None, [out](VirtualMachine& vm) {
        out()->tablesize(vm.getInputArgAsInteger(0), vm.getInputArgAsInteger(1));
    });
    def("tableout", 3, ResultKind::None, [out](VirtualMachine& vm) {
        out()->tableout(vm.getInputArgAsInteger(0), vm.getInputArgAsInteger(1),
                        qtext(vm.getInputArgAsString(2)));
    });
    def("vector", 1, ResultKind::Variant, sr::vectorProc);
    def("array", 2, ResultKind::Variant, sr::arrayProc);
    def("nrows", 1, ResultKind::Integer, sr::nrowsProc);
    def("ncols", 1, ResultKind::Integer, sr::ncolsProc);
    def("row", 2, ResultKind::Variant, sr::rowProc);
    def("column", 2, ResultKind::Variant, sr::columnProc);
    def("mean", 1, ResultKind::Float, sr::meanProc);
    def("skew", 1, ResultKind::Float, sr::skewProc);
    def("kurtosis", 1, ResultKind::Float, sr::kurtosisProc);
    def("spreadsheet_array", 0, ResultKind::Variant,
        [this](VirtualMachine& vm) { spreadsheetarrayProc(vm); });
    def("spreadsheet_groups", 1, ResultKind::Variant,
        [this](VirtualMachine& vm) { spreadsheetgroupsProc(vm); });
    def("spreadsheet_symbols", 0, ResultKind::Variant,
        [this](VirtualMachine& vm) { spreadsheetsymbolsProc(vm); });
    def("spreadsheet_rowlabels", 0, ResultKind::Variant,
        [this](VirtualMachine& vm) { spreadsheetrowlabelsProc(vm); });
    def("spreadsheet_columnlabels", 0, ResultKind::Variant,
        [this](VirtualMachine& vm) { spreadsheetcolumnlabelsProc(vm); });
    def("spreadsheet_column", 1, ResultKind::Variant,
        [this](VirtualMachine& vm) { spreadsheetcolumnProc(vm); });
    def("spreadsheet_set", 3, ResultKind::None,
        [this](VirtualMachine& vm) { spreadsheetsetProc(vm); });
    def("arrabs", 1, ResultKind::Variant, sr::arrabsProc);
    def("arrcos", 1, ResultKind::Variant, sr::arrcosProc);
    def("arrsin", 1, ResultKind::Variant, sr::arrsinProc);
    def("arrtan", 1, ResultKind::Variant, sr::arrtanProc);
    def("arrsqrt", 1, ResultKind::Variant, sr::arrsqrtProc);
    def("arrln", 1, ResultKind::Variant, sr::arrlnProc);
    def("arrexp", 1, ResultKind::Variant, sr::arrexpProc);
    def("inv", 1, ResultKind::Variant, sr::invProc);
    def("arrmult", 2, ResultKind::Variant, sr::arrmultProc);
    def("svd", 1, ResultKind::Variant, sr::svdProc);
    def("tan", 1, ResultKind::Float, sr::tanProc);
    def("arctan2", 2, ResultKind::Float, sr::arctan2Proc);
    def("fresnel", 1, ResultKind::Variant, sr::fresnelProc);
    def("normal", 2, ResultKind::Float, sr::gaussProc);
    def("gamma", 1, ResultKind::Float, sr::gammaProc);
    def("invnorm", 1, ResultKind::Float, sr::invnormProc);
    // The language's message box.
    def("ShowMessage", 1, ResultKind::None,
        [](VirtualMachine& vm) { ShowMessage(qtext(vm.getInputArgAsString(0))); });
    def("MessageDlg", 4, ResultKind::Integer, [this](VirtualMachine& vm) { MessageDlgProc(vm); });
}

// ---- Running --------------------------------------------------------------------------------

const char* const TscriptForm::runningRefusal =
    "A script is running: run this one when it has ended";

void TscriptForm::runSpeedButtonClick() {
    runScriptOf(*sourceMemo, lasterrorline);
}

void TscriptForm::runScriptOf(ScriptMemo& editor, int& errorLine) {
    // One run at a time: this window's Run is disabled while a script runs; the Run of a window
    // a script made, and a click that slips through while events are processed, are refused.
    if (Scripter.running()) {
        refuse(runningRefusal);
        return;
    }
    const QPointer<ScriptMemo> memo(&editor);
    // The windows the last run left open close first, running that run's routines; a script
    // window whose Run this is stays.
    objects_->closeEndedRun(editor.window() != this ? editor.window() : nullptr);
    if (!memo) return;
    Scripter.dropEndedRun();
    if (errorLine >= 0) editor.SetBreakPoint(errorLine, false);
    Scripter.setSourceCode(editor.toPlainText().toStdString());
    TscriptoutputForm* out = output();
    out->show();
    out->raise();
    runMemo_ = memo;
    runErrorLine_ = &errorLine;
    const QPointer<TscriptForm> self(this);
    const script::Interpreter::Outcome outcome = runPhase([this, &self] {
        script::Interpreter::Outcome ran = Scripter.execute();
        // The run's values go before the windows are touched again: a run that filled the
        // memory leaves room for the window system to enable a button.
        if (self) endRun(ran);
        return ran;
    });
    if (!self) return;
    showRunError(outcome);
}

void TscriptForm::endRun(const script::Interpreter::Outcome& outcome) {
    const bool allFreed = objects_->endRun();
    // Its variables are kept for the handlers of a window it left open, else until the next
    // run; after an uncaught Out of memory with no window open they go now.
    if (allFreed && outcome.status == script::Interpreter::Outcome::Status::RuntimeError &&
        outcome.message == "Out of memory")
        Scripter.dropEndedRun();
}

script::Interpreter::Outcome TscriptForm::runPhase(
    const std::function<script::Interpreter::Outcome()>& phase) {
    selectedarr.reset();
    stopRequested_ = false;
    lastEvents_ = 0;
    const bool runEnabled = runSpeedButton->isEnabled();
    runSpeedButton->setEnabled(false);
    stopSpeedButton->setEnabled(true);
    // Escape stops the run, whichever of the program's windows has the focus.
    qApp->installEventFilter(this);
    const QPointer<TscriptForm> self(this);
    const script::Interpreter::Outcome outcome = phase();
    if (!self) return outcome;
    qApp->removeEventFilter(this);
    runSpeedButton->setEnabled(runEnabled);
    stopSpeedButton->setEnabled(false);
    // The selection copy goes back after every run, also one an error stopped.
    TmainForm::freearray(selectedarr);
    return outcome;
}

void TscriptForm::showRunError(const script::Interpreter::Outcome& outcome) {
    if (outcome.status != script::Interpreter::Outcome::Status::CompileError &&
        outcome.status != script::Interpreter::Outcome::Status::RuntimeError)
        return;
    refuse(qtext(outcome.message) + "; Line " + QString::number(outcome.line));
    // The window whose text ran may have gone meanwhile.
    if (runMemo_) {
        runMemo_->SetBreakPoint(outcome.line - 1, true);
        if (runErrorLine_) *runErrorLine_ = outcome.line - 1;
    }
}

bool TscriptForm::runAfterItsRun(const Value& handler, std::vector<Value>& args,
                                 const script::Interpreter::EventCheck& check) {
    if (!Scripter.hasEndedRun()) return false;
    bool ran = false;
    const QPointer<TscriptForm> self(this);
    const script::Interpreter::Outcome outcome =
        runPhase([&] { return Scripter.callEventAfterRun(handler, args, ran, check); });
    if (!self) return ran;
    showRunError(outcome);
    return ran;
}

bool TscriptForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !Scripter.running() ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return QWidget::eventFilter(watched, event);
    // In a form the script made, Escape is the form's own key (its Cancel button). A key from
    // the window system reaches the window (a QWindow) before the widget with the focus.
    auto* w = qobject_cast<QWidget*>(watched);
    if (auto* window = qobject_cast<QWindow*>(watched); window && !w)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window) w = top;
    const bool scriptForm = w && w->window() != this && w->window()->parentWidget() == this &&
                            qobject_cast<QDialog*>(w->window());
    if (scriptForm) return QWidget::eventFilter(watched, event);
    stopSpeedButtonClick();
    return true;
}

void TscriptForm::stopSpeedButtonClick() {
    if (!Scripter.running()) return;
    stopRequested_ = true;
    Scripter.requestStop();
    objects_->endModals();
}

bool TscriptForm::pollRun() {
    // Pending events about every 50 ms, so that the windows repaint and Stop can be pressed.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    const qint64 now = clock.elapsed();
    if (now - lastEvents_ >= 50) {
        lastEvents_ = now;
        processMessages();
    }
    // A run ends when the main window has gone.
    if (main_ && !main_->isVisible() && main_->testAttribute(Qt::WA_WState_ExplicitShowHide))
        stopRequested_ = true;
    return stopRequested_;
}

// ---- Editor buttons -------------------------------------------------------------------------

void TscriptForm::openSpeedButtonClick() {
    sourceMemo->openFile();
}

void TscriptForm::saveSpeedButtonClick() {
    sourceMemo->saveFile();
}

void TscriptForm::copySpeedButtonClick() {
    sourceMemo->copy();
}

void TscriptForm::pasteSpeedButtonClick() {
    sourceMemo->paste();
}

void TscriptForm::undoSpeedButtonClick() {
    sourceMemo->undo();
}

void TscriptForm::redoSpeedButtonClick() {
    sourceMemo->redo();
}

void TscriptForm::closeSpeedButtonClick() {
    close();
}

// ---- Routines of this window ----------------------------------------------------------------

namespace {

// A line with a long run of characters without a blank would take the memo's word wrap a time
// growing with the square of the run (it looks for the word's end from the start of every
// line of the window, so that 1 MiB without a blank takes minutes): from such a line on, until
// cleartext, the memo wraps its lines anywhere, which takes a time in proportion to the text.
void appendLine(QPlainTextEdit* memo, const QString& line) {
    constexpr int longRun = 4000;
    if (line.size() > longRun && memo->wordWrapMode() != QTextOption::WrapAnywhere) {
        int run = 0;
        for (const QChar c : line) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > longRun) {
                memo->setWordWrapMode(QTextOption::WrapAnywhere);
                break;
            }
        }
    }
    memo->appendPlainText(line);
}

}  // namespace

void TscriptForm::textoutProc(VirtualMachine& vm) {
    QPlainTextEdit* memo = output()->textMemo;
    const Value& x = vm.getInputArg(0);
    if (!x.isArray()) {
        appendLine(memo, qtext(x.toString()));
        return;
    }
    // Elements in the run-time library's general format, as FloatToStr writes them (INF, -INF
    // and NAN included).
    if (x.dims() == 1) {
        for (int i = 1; i <= x.high(0); ++i)
            memo->appendPlainText(qtext(Value::formatReal(x.at(i).toReal())));
        return;
    }
    for (int i = 1; i <= x.high(0); ++i) {
        QString line;
        for (int j = 1; j <= x.high(1); ++j)
            line += qtext(Value::formatReal(x.at(i, j).toReal())) + '\t';
        memo->appendPlainText(line);
    }
}

void TscriptForm::MessageDlgProc(VirtualMachine& vm) {
    const QString text = qtext(vm.getInputArgAsString(0));
    const int type = vm.getInputArgAsInteger(1);
    if (type < mtWarning || type > mtCustom)
        throw ScriptError("MessageDlg: no message type " + std::to_string(type));
    const script::SetBits& set = vm.getInputArg(2).setBits();
    TMsgDlgButtons buttons = 0;
    for (int k = 0; k < 256; ++k) {
        if (!set.has(k)) continue;
        if (k > 6) throw ScriptError("MessageDlg: no button " + std::to_string(k));
        buttons |= 1 << k;  // mbYes .. mbIgnore in the order of the set's elements
    }
    if (buttons == 0) throw ScriptError("MessageDlg: no buttons");
    vm.getInputArgAsInteger(3);  // the help context: no help is shown
    vm.returnOutputArg(Value::integer(MessageDlg(text, TMsgDlgType(type), buttons)));
}

void TscriptForm::sleepProc(VirtualMachine& vm) {
    // The window stays responsive while the script waits, and Stop ends the wait.
    const int ms = vm.getInputArgAsInteger(0);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !stopRequested_) {
        processMessages();
        QThread::msleep(ulong(std::min<qint64>(10, ms - t.elapsed() > 0 ? ms - t.elapsed() : 0)));
    }
}

bool TscriptForm::selection() {
    if (!selectedarr) main_->getarray(selectedarr);
    return selectedarr != nullptr;
}

void TscriptForm::spreadsheetarrayProc(VirtualMachine& vm) {
    if (!selection()) {
        vm.returnOutputArg(Value::integer(0));
        return;
    }
    const Tmyarray& a = *selectedarr;
    Value r = Value::realMatrix(a.numrows, a.numcolumns);
    for (int i = 1; i <= a.numrows; ++i)
        for (int j = 1; j <= a.numcolumns; ++j)
            r.atForWrite(i, j) = Value::real(a.arr[std::size_t(i)][std::size_t(j)]);
    vm.returnOutputArg(std::move(r));
}

void TscriptForm::spreadsheetgroupsProc(VirtualMachine& vm) {
    const int k = vm.getInputArgAsInteger(0);
    if (!selection() || k > selectedarr->numgroups) {
        vm.returnOutputArg(Value::integer(0));
        return;
    }
    Tmyarray& a = *selectedarr;
    Value r = Value::realVector(a.numrows);
    if (k >= 1 && k <= 4) {
        const TarrayI& nums = a.groupnums(k);
        for (int i = 1; i <= a.numrows && std::size_t(i) < nums.size(); ++i)
            r.atForWrite(i) = Value::real(nums[std::size_t(i)]);
    }
    vm.returnOutputArg(std::move(r));
}

void TscriptForm::spreadsheetsymbolsProc(VirtualMachine& vm) {
    if (!selection()) {
        vm.returnOutputArg(Value::integer(0));
        return;
    }
    const Tmyarray& a = *selectedarr;
    const int lo[2] = {1, 1}, hi[2] = {a.numrows, 0};
    Value r = Value::array(1, lo, hi, Value::integer(0));
    for (int i = 1; i <= a.numrows; ++i)
        r.atForWrite(i) = Value::integer(symbolindex(a.rowsymbols.value(i - 1)));
    vm.returnOutputArg(std::move(r));
}

void TscriptForm::spreadsheetrowlabelsProc(VirtualMachine& vm) {
    if (!selection()) {
        vm.returnOutputArg(Value::integer(0));
        return;
    }
    const Tmyarray& a = *selectedarr;
    const int lo[2] = {1, 1}, hi[2] = {a.numrows, 0};
    Value r = Value::array(1, lo, hi, Value::string(""));
    for (int i = 1; i <= a.numrows; ++i)
        r.atForWrite(i) = Value::string(a.rownames.value(i - 1).toStdString());
    vm.returnOutputArg(std::move(r));
}

void TscriptForm::spreadsheetcolumnlabelsProc(VirtualMachine& vm) {
    if (!selection()) {
        vm.returnOutputArg(Value::integer(0));
        return;
    }
    const Tmyarray& a = *selectedarr;
    const int lo[2] = {1, 1}, hi[2] = {a.numcolumns, 0};
    Value r = Value::array(1, lo, hi, Value::string(""));
    for (int j = 1; j <= a.numcolumns; ++j)
        r.atForWrite(j) = Value::string(a.colnames.value(j - 1).toStdString());
    vm.returnOutputArg(std::move(r));
}

void TscriptForm::spreadsheetcolumnProc(VirtualMachine& vm) {
    const int c = vm.getInputArgAsInteger(0);
    const TGrid& g = *main_->MainGrid;
    // Column 0 is the row-name column, as for spreadsheet_set: its names that are no numbers
    // read as missing.
    if (c < 0) throw ScriptError("spreadsheet_column: no data column " + std::to_string(c));
    // A column past the grid is empty; checked before the grid column is worked out, which
    // would overflow for the largest c.
    const int col = c <= g.ColumnCount() - 4 ? c + 3 : -1;
    int last = col < 0 ? 0 : g.RowCount() - 1;
    while (last > 2 && g.Cells(col, last).isEmpty()) --last;
    if (last <= 2) {
        vm.returnOutputArg(Value::integer(0));
        return;
    }
    Value r = Value::realVector(last - 2);
    for (int b = 1; b <= last - 2; ++b) {
        QString s = g.Cells(col, b + 2);
        TmainForm::changecommas(s);
        double v = missing;
        if (!s.isEmpty() && s != "?" && !tryStrToFloat(s, v)) v = missing;
        r.atForWrite(b) = Value::real(v);
    }
    vm.returnOutputArg(std::move(r));
}

void TscriptForm::spreadsheetsetProc(VirtualMachine& vm) {
    const int r = vm.getInputArgAsInteger(0), c = vm.getInputArgAsInteger(1);
    const QString text = qtext(vm.getInputArgAsString(2));
    TGrid& g = *main_->MainGrid;
    // Row 0 is the column-name row and column 0 the row-name column; nothing above or left of
    // them, and nothing outside the grid, is written. The bounds are checked before the grid
    // row and column are worked out, which would overflow for the largest r and c.
    if (r < 0 || c < 0 || r >= g.RowCount() - 2 || c >= g.ColumnCount() - 3)
        throw ScriptError("spreadsheet_set: cell (" + std::to_string(r) + ", " + std::to_string(c) +
                          ") lies outside the spreadsheet");
    const int col = c + 3, row = r + 2;
    g.setCells(col, row, text);
    // As a cell edit of the user's: an undo step and the unsaved-changes flag.
    main_->MainGridCellEditDone(col, row);
}
