#include "scripting/scriptobjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/dialogs.h"
#include "scripting/scriptUnit.h"

using script::ScriptError;
using script::Value;

namespace {

enum Kind {
    kForm,
    kButton,
    kEdit,
    kLabel,
    kCheckBox,
    kOutput,
    kFont,
    kPosition,
    kMargins,
    kTextSettings,
    kFill,
    kSize
};
const char* const classNameOf[] = {"TscriptForm", "TButton",           "TEdit",  "TLabel",
                                   "TCheckBox",   "TscriptoutputForm", "TFont",  "TPosition",
                                   "TBounds",     "TTextSettings",     "TBrush", "TControlSize"};
constexpr int classCount = 5;  // the classes scripts can make (not the output window, the parts)
constexpr int kindCount = kSize + 1;

// The enumerations of the members, with the values scripts compare against. Where the
// framework's scoped enumeration and an older constant name the same thing they share the
// value (poScreenCenter = TFormPosition.ScreenCenter).
enum Alignment { taLeftJustify, taRightJustify, taCenter };
enum CheckState { cbUnchecked, cbChecked, cbGrayed };
enum Position {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
// bsDialog, a fixed frame without minimise and maximise buttons, comes after the framework's
// five styles.
enum BorderStyle { bsNone, bsSingle, bsSizeable, bsToolWindow, bsSizeToolWin, bsDialog };
enum CloseAction { caNone, caHide, caFree, caMinimize };
enum FontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum AlignLayout {
    alNone,
    alTop,
    alLeft,
    alRight,
    alBottom,
    alMostTop,
    alMostBottom,
    alMostLeft,
    alMostRight,
    alClient,
    alContents,
    alCenter,
    alVertCenter,
    alHorzCenter,
    alHorizontal,
    alVertical,
    alScale,
    alFit,
    alFitLeft,
    alFitRight
};
enum TextAlign { txCenter, txLeading, txTrailing };
enum StyledSetting { stFamily, stSize, stStyle, stFontColor, stOther };
enum ShiftState { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
enum BorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
enum WindowState { wsNormal, wsMinimized, wsMaximized };
enum AnchorKind { akLeft, akTop, akRight, akBottom };
enum DragMode { dmManual, dmAutomatic };
enum DragOperation { doNone, doMove, doCopy, doLink };
enum MouseButton { mbLeft, mbRight, mbMiddle };
enum TextTrimming { ttNone, ttCharacter, ttWord };
enum EditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum FormStyle { fsNormal, fsPopup, fsStayOnTop };
enum HelpType { htKeyword, htContext };
enum BiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum ImeMode {
    imDontCare,
    imDisable,
    imClose,
    imOpen,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
constexpr int clDefault = -1;  // the platform's own colour of a control

// The framework's cursors (TCursor) with the window system's shapes.
struct CursorShape {
    const char* name;
    int value;
    Qt::CursorShape shape;
};
const CursorShape cursorShapes[] = {
    {"crDefault", 0, Qt::ArrowCursor},
    {"crNone", -1, Qt::BlankCursor},
    {"crArrow", -2, Qt::ArrowCursor},
    {"crCross", -3, Qt::CrossCursor},
    {"crIBeam", -4, Qt::IBeamCursor},
    {"crSizeNESW", -6, Qt::SizeBDiagCursor},
    {"crSizeNS", -7, Qt::SizeVerCursor},
    {"crSizeNWSE", -8, Qt::SizeFDiagCursor},
    {"crSizeWE", -9, Qt::SizeHorCursor},
    {"crUpArrow", -10, Qt::UpArrowCursor},
    {"crHourGlass", -11, Qt::WaitCursor},
    {"crDrag", -12, Qt::DragMoveCursor},
    {"crNoDrop", -13, Qt::ForbiddenCursor},
    {"crHSplit", -14, Qt::SplitHCursor},
    {"crVSplit", -15, Qt::SplitVCursor},
    {"crMultiDrag", -16, Qt::DragCopyCursor},
    {"crSQLWait", -17, Qt::WaitCursor},
    {"crNo", -18, Qt::ForbiddenCursor},
    {"crAppStart", -19, Qt::BusyCursor},
    {"crHelp", -20, Qt::WhatsThisCursor},
    {"crHandPoint", -21, Qt::PointingHandCursor},
    {"crSizeAll", -22, Qt::SizeAllCursor},
    {"crSize", -22, Qt::SizeAllCursor},
};

struct Enumerator {
    const char* name;
    std::int64_t value;
};
struct Enumeration {
    const char* type;
    std::vector<Enumerator> values;
};

// The framework's scoped enumerations (TAlignLayout.Client) and its colour record.
const std::vector<Enumeration>& enumerations() {
    static const std::vector<Enumeration> list = {
        {"TAlignLayout",
         {{"None", alNone},
          {"Top", alTop},
          {"Left", alLeft},
          {"Right", alRight},
          {"Bottom", alBottom},
          {"MostTop", alMostTop},
          {"MostBottom", alMostBottom},
          {"MostLeft", alMostLeft},
          {"MostRight", alMostRight},
          {"Client", alClient},
          {"Contents", alContents},
          {"Center", alCenter},
          {"VertCenter", alVertCenter},
          {"HorzCenter", alHorzCenter},
          {"Horizontal", alHorizontal},
          {"Vertical", alVertical},
          {"Scale", alScale},
          {"Fit", alFit},
          {"FitLeft", alFitLeft},
          {"FitRight", alFitRight}}},
        {"TFormPosition",
         {{"Designed", poDesigned},
          {"Default", poDefault},
          {"DefaultPosOnly", poDefaultPosOnly},
          {"DefaultSizeOnly", poDefaultSizeOnly},
          {"ScreenCenter", poScreenCenter},
          {"DesktopCenter", poDesktopCenter},
          {"MainFormCenter", poMainFormCenter},
          {"OwnerFormCenter", poOwnerFormCenter}}},
        {"TFmxFormBorderStyle",
         {{"None", bsNone},
          {"Single", bsSingle},
          {"Sizeable", bsSizeable},
          {"ToolWindow", bsToolWindow},
          {"SizeToolWin", bsSizeToolWin}}},
        {"TTextAlign", {{"Center", txCenter}, {"Leading", txLeading}, {"Trailing", txTrailing}}},
        {"TStyledSetting",
         {{"Family", stFamily},
          {"Size", stSize},
          {"Style", stStyle},
          {"FontColor", stFontColor},
          {"Other", stOther}}},
        {"TCloseAction",
         {{"caNone", caNone}, {"caHide", caHide}, {"caFree", caFree}, {"caMinimize", caMinimize}}},
        {"TFontStyle",
         {{"fsBold", fsBold},
          {"fsItalic", fsItalic},
          {"fsUnderline", fsUnderline},
          {"fsStrikeOut", fsStrikeOut}}},
        {"TWindowState",
         {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}},
        {"TBorderIcon",
         {{"biSystemMenu", biSystemMenu},
          {"biMinimize", biMinimize},
          {"biMaximize", biMaximize},
          {"biHelp", biHelp}}},
        {"TAnchorKind",
         {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}}},
        {"TDragMode", {{"dmManual", dmManual}, {"dmAutomatic", dmAutomatic}}},
        {"TDragOperation",
         {{"None", doNone}, {"Move", doMove}, {"Copy", doCopy}, {"Link", doLink}}},
        {"TMouseButton", {{"mbLeft", mbLeft}, {"mbRight", mbRight}, {"mbMiddle", mbMiddle}}},
        {"TTextTrimming", {{"None", ttNone}, {"Character", ttCharacter}, {"Word", ttWord}}},
        {"TEditCharCase",
         {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}}},
        {"TFormStyle", {{"Normal", fsNormal}, {"Popup", fsPopup}, {"StayOnTop", fsStayOnTop}}},
        {"TVirtualKeyboardType",
         {{"Default", 0},
          {"NumbersAndPunctuation", 1},
          {"NumberPad", 2},
          {"PhonePad", 3},
          {"Alphabet", 4},
          {"URL", 5},
          {"NamePhonePad", 6},
          {"EmailAddress", 7},
          {"DecimalNumberPad", 8}}},
        {"TReturnKeyType",
         {{"Default", 0}, {"Done", 1}, {"Go", 2}, {"Next", 3}, {"Search", 4}, {"Send", 5}}},
        {"TControlType", {{"Styled", 0}, {"Platform", 1}}},
        {"TCanvasQuality", {{"SystemDefault", 0}, {"HighPerformance", 1}, {"HighQuality", 2}}},
        {"THelpType", {{"htKeyword", htKeyword}, {"htContext", htContext}}},
        {"TBiDiMode",
         {{"bdLeftToRight", bdLeftToRight},
          {"bdRightToLeft", bdRightToLeft},
          {"bdRightToLeftNoAlign", bdRightToLeftNoAlign},
          {"bdRightToLeftReadingOnly", bdRightToLeftReadingOnly}}},
        {"TImeMode",
         {{"imDontCare", imDontCare},
          {"imDisable", imDisable},
          {"imClose", imClose},
          {"imOpen", imOpen},
          {"imSAlpha", imSAlpha},
          {"imAlpha", imAlpha},
          {"imHira", imHira},
          {"imSKata", imSKata},
          {"imKata", imKata},
          {"imChinese", imChinese},
          {"imSHanguel", imSHanguel},
          {"imHanguel", imHanguel}}},
        {"TAlphaColors",
         {{"Null", 0x00000000},
          {"Black", 0xFF000000},
          {"White", 0xFFFFFFFF},
          {"Red", 0xFFFF0000},
          {"Green", 0xFF008000},
          {"Lime", 0xFF00FF00},
          {"Blue", 0xFF0000FF},
          {"Navy", 0xFF000080},
          {"Yellow", 0xFFFFFF00},
          {"Orange", 0xFFFFA500},
          {"Purple", 0xFF800080},
          {"Fuchsia", 0xFFFF00FF},
          {"Aqua", 0xFF00FFFF},
          {"Teal", 0xFF008080},
          {"Gray", 0xFF808080},
          {"Silver", 0xFFC0C0C0},
          {"Brown", 0xFFA52A2A}}},
    };
    return list;
}

// A scoped enumeration as scripts reach it: TAlignLayout.Client is a member of the constant
// TAlignLayout.
class ScriptEnumeration : public script::Object {
public:
    explicit ScriptEnumeration(const Enumeration& e) : e_(e) {}
    std::string className() const override { return e_.type; }
    bool getProperty(const std::string& name, Value& result) override {
        for (const Enumerator& v : e_.values)
            if (QString::fromLatin1(v.name).toLower().toStdString() == name) {
                result = Value::integer(v.value);
                return true;
            }
        return false;
    }
    bool setProperty(const std::string&, const Value&) override { return false; }
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }

private:
    const Enumeration& e_;
};

// A record of the framework as scripts reach it: a point (TPointF), a rectangle (TRectF), the
// drag object of the drag events, or a part of a control that the control only keeps (its
// Padding, Caret, Constraints ...). Its fields keep the kind of value they started with; a
// rectangle's Width and Height follow its edges. A part tells its control of every change.
class ScriptRecord : public script::Object {
public:
    ScriptRecord(std::string cls, std::vector<std::pair<std::string, Value>> fields,
                 bool writable = true)
        : cls_(std::move(cls)), fields_(std::move(fields)), writable_(writable) {}
    std::string className() const override { return cls_; }
    bool getProperty(const std::string& name, Value& result) override {
        if (cls_ == "TRectF" && (name == "width" || name == "height")) {
            const bool w = name == "width";
            result = Value::real(field(w ? "right" : "bottom")->toReal() -
                                 field(w ? "left" : "top")->toReal());
            return true;
        }
        const Value* v = field(name);
        if (!v) return false;
        result = *v;
        return true;
    }
    bool setProperty(const std::string& name, const Value& v) override {
        Value* f = field(name);
        if (!f) return false;
        if (!writable_) throw ScriptError(cls_ + "." + name + " cannot be assigned here");
        const std::string shown = cls_ + "." + name;
        switch (f->kind()) {
            case Value::Kind::Integer:
                if (!v.isNumber()) throw ScriptError(shown + " takes a number");
                *f = Value::integer(v.toInteger());
                break;
            case Value::Kind::Real: {
                const double x = v.toReal();
                if (!std::isfinite(x) || std::abs(x) > 1e9)
                    throw ScriptError(shown + " lies outside -1e9..1e9");
                *f = Value::real(x);
                break;
            }
            case Value::Kind::Boolean:
                *f = Value::boolean(v.toBoolean());
                break;
            case Value::Kind::String:
                *f = Value::string(v.toString());
                break;
            case Value::Kind::Set:
                *f = Value::set(v.setBits());
                break;
            default:
                if (!v.isNil() && !v.isObject())
                    throw ScriptError(shown + " takes an object (or nil)");
                *f = v.isNil() ? Value::nil() : v;
        }
        if (onChange) onChange();
        return true;
    }
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }

    Value* field(const std::string& lowerName) {
        for (auto& [n, v] : fields_)
            if (QString::fromStdString(n).toLower().toStdString() == lowerName) return &v;
        return nullptr;
    }
    double real(const char* lowerName) { return field(lowerName)->toReal(); }
    std::function<void()> onChange;

private:
    std::string cls_;
    std::vector<std::pair<std::string, Value>> fields_;
    bool writable_;
};

Value pointF(double x, double y) {
    return Value::object(std::make_shared<ScriptRecord>(
        "TPointF",
        std::vector<std::pair<std::string, Value>>{{"X", Value::real(x)}, {"Y", Value::real(y)}}));
}
Value rectF(const QRectF& r) {
    return Value::object(std::make_shared<ScriptRecord>(
        "TRectF", std::vector<std::pair<std::string, Value>>{{"Left", Value::real(r.left())},
                                                             {"Top", Value::real(r.top())},
                                                             {"Right", Value::real(r.right())},
                                                             {"Bottom", Value::real(r.bottom())}}));
}
// A point a script hands over (TPointF, or any record with X and Y).
QPointF pointOf(const Value& v, const char* member) {
    auto* r = v.isObject() ? dynamic_cast<ScriptRecord*>(v.objectRef().get()) : nullptr;
    if (!r || !r->field("x") || !r->field("y"))
        throw ScriptError(std::string(member) + " takes a point (PointF(X, Y))");
    return {r->real("x"), r->real("y")};
}

// Conversions for values the program reads back after an event routine ran: a wrong kind is
// the default rather than an error thrown inside the window system's event delivery.
std::int64_t intOr(const Value& v, std::int64_t fallback) {
    try {
        return v.toInteger();
    } catch (const ScriptError&) {
        return fallback;
    }
}
bool boolOr(const Value& v, bool fallback) {
    try {
        return v.toBoolean();
    } catch (const ScriptError&) {
        return fallback;
    }
}
std::string textOr(const Value& v) {
    try {
        return v.toString();
    } catch (const ScriptError&) {
        return {};
    }
}

// A colour of a member: the script colour numbers (black .. brown), clDefault, or an alpha
// colour of the framework ($AARRGGBB).
QColor colourOf(std::int64_t c);

// The framework's virtual key code of a key (vkReturn = 13, 'A' = 65), 0 for one it has none.
int virtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

const std::pair<const char*, int> virtualKeys[] = {
    {"vkBack", 8},  {"vkTab", 9},     {"vkReturn", 13}, {"vkShift", 16}, {"vkControl", 17},
    {"vkMenu", 18}, {"vkEscape", 27}, {"vkSpace", 32},  {"vkPrior", 33}, {"vkNext", 34},
    {"vkEnd", 35},  {"vkHome", 36},   {"vkLeft", 37},   {"vkUp", 38},    {"vkRight", 39},
    {"vkDown", 40}, {"vkInsert", 45}, {"vkDelete", 46}, {"vkF1", 112},   {"vkF2", 113},
    {"vkF3", 114},  {"vkF4", 115},    {"vkF5", 116},    {"vkF6", 117},   {"vkF7", 118},
    {"vkF8", 119},  {"vkF9", 120},    {"vkF10", 121},   {"vkF11", 122},  {"vkF12", 123},
};

// Where a control's text sits and how it fits: TextAlign across, VertTextAlign up and down,
// Trimming and WordWrap.
struct TextLook {
    int across = txLeading;
    int down = txCenter;
    int trimming = ttNone;
    bool wrap = false;
};
int alignmentOf(const TextLook& t) {
    const int across = t.across == txCenter     ? Qt::AlignHCenter
                       : t.across == txTrailing ? Qt::AlignRight
                                                : Qt::AlignLeft;
    const int down = t.down == txCenter     ? Qt::AlignVCenter
                     : t.down == txTrailing ? Qt::AlignBottom
                                            : Qt::AlignTop;
    return across | down;
}
// The text cut to a width with an ellipsis: after any character, or after a whole word.
QString trimmedText(const QFontMetrics& fm, const QString& s, int width, int trimming) {
    if (trimming == ttNone || fm.horizontalAdvance(s) <= width) return s;
    const QString cut = fm.elidedText(s, Qt::ElideRight, width);
    if (trimming == ttCharacter || cut.size() < 2) return cut;
    const QString kept = cut.left(cut.size() - 1);  // without the ellipsis
    if (kept.size() < s.size() && !s[kept.size()].isSpace()) {
        const int space = kept.lastIndexOf(' ');
        if (space > 0) return kept.left(space).trimmed() + QChar(0x2026);
    }
    return cut;
}
// Draws a control's text into its area as its look says.
void drawText(QWidget& w, QPainter& p, const QRect& area, const QString& s, const TextLook& t,
              QPalette::ColorRole role) {
    const int flags = alignmentOf(t) | (t.wrap ? int(Qt::TextWordWrap) : 0);
    const QString shown = t.wrap ? s : trimmedText(w.fontMetrics(), s, area.width(), t.trimming);
    w.style()->drawItemText(&p, area, flags, w.palette(), w.isEnabled(), shown, role);
}

// A button, check box and label that place their text as the script says (the platform's own
// drawing serves the settings it has itself).
// Whether a look is the one the platform's own drawing gives: text across as `across`, centred
// up and down, neither wrapped nor trimmed.
bool platformLook(const TextLook& t, int across) {
    return t.across == across && t.down == txCenter && !t.wrap && t.trimming == ttNone;
}
// Draws a button-like control as the style does without its text (opt, as the control set it
// up), then the text into the area that areaOf gives for opt, placed as the look says.
template <class Area>
void drawWithLook(QWidget& w, QStyleOptionButton opt, QStyle::ControlElement element,
                  const TextLook& look, QPalette::ColorRole role, Area areaOf) {
    QStylePainter p(&w);
    const QString s = opt.text;
    opt.text.clear();
    p.drawControl(element, opt);
    drawText(w, p, areaOf(opt), s, look, role);
}
class ScriptButton : public QPushButton {
public:
    TextLook look{txCenter, txCenter};

protected:
    void paintEvent(QPaintEvent* e) override {
        if (platformLook(look, txCenter)) return QPushButton::paintEvent(e);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        drawWithLook(*this, opt, QStyle::CE_PushButton, look, QPalette::ButtonText,
                     [this](const QStyleOptionButton& o) {
                         return style()
                             ->subElementRect(QStyle::SE_PushButtonContents, &o, this)
                             .adjusted(2, 0, -2, 0);
                     });
    }
};
class ScriptCheckBox : public QCheckBox {
public:
    TextLook look;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (platformLook(look, txLeading)) return QCheckBox::paintEvent(e);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        drawWithLook(
            *this, opt, QStyle::CE_CheckBox, look, QPalette::WindowText,
            [this](const QStyleOptionButton& o) {
                const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, this);
                return QRect(box.right() + 5, 0, std::max(0, width() - box.right() - 5), height());
            });
    }
};
class ScriptLabel : public QLabel {
public:
    int trimming = ttNone;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (trimming == ttNone || wordWrap()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        const QRect area = contentsRect();
        const QString shown = trimmedText(fontMetrics(), text(), area.width(), trimming);
        style()->drawItemText(&p, area, int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

// The output window lays out its controls again as it resizes (their Align and Anchors).
void watchOutputResize(ScriptWidget& output);

}  // namespace

// One object of a script: a window or control it made, or the output window. Its members are
// those of the member table below, which serves the script and the editor's completion alike.
class ScriptWidget : public script::Object, public std::enable_shared_from_this<ScriptWidget> {
public:
    ScriptWidget(ScriptObjects& host, Kind kind, QWidget* widget)
        : host_(host), kind_(kind), widget_(widget) {}

    std::string className() const override { return classNameOf[kind_]; }
    bool getProperty(const std::string& name, Value& result) override;
    bool setProperty(const std::string& name, const Value& v) override;
    bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) override;

    Kind kind() const { return kind_; }
    const std::vector<std::shared_ptr<ScriptWidget>>& objects() const { return host_.objects_; }
    bool inEvent() const { return host_.eventDepth_ > 0; }
    QWidget* widget() const { return freed_ ? nullptr : widget_.data(); }
    bool modal() const { return modal_; }

    QWidget* live() {
        if (kind_ == kOutput && !widget_) widget_ = host_.outputWindow_();
        if (freed_ || !widget_) throw ScriptError(className() + ": the object has been freed");
        return widget_;
    }
    template <typename W>
    W* as() {
        return static_cast<W*>(live());
    }

    // Runs the event routine assigned to the event of this name (lower case), if any, with the
    // sender and the parameters in extra, whose var parameters come back changed. False when
    // none ran.
    bool fire(const char* event, std::vector<Value>* extra = nullptr) {
        const auto it = events_.find(event);
        if (freed_ || it == events_.end()) return false;
        const Value handler = it->second;
        std::vector<Value> args{Value::object(shared_from_this())};
        if (extra) args.insert(args.end(), extra->begin(), extra->end());
        const bool ran = host_.dispatch(*this, handler, args);
        if (extra)
            for (std::size_t i = 0; i < extra->size() && i + 1 < args.size(); ++i)
                (*extra)[i] = args[i + 1];
        return ran;
    }

    void click() {
        if (freed_) return;
        if (kind_ == kButton && modalResult_ != 0)
            if (auto form = formOf()) form->modalResult_ = modalResult_;
        if (!fire("onclick")) host_.checkModals();
    }

    // A form's ModalResult set by the script: a modal form closes with it (after the running
    // event, if one runs).
    void setModalResult(int r) {
        modalResult_ = r;
        if (kind_ == kForm && host_.eventDepth_ == 0) host_.checkModals();
    }

    // The control on this form that has (or last got) the focus.
    Value activeControl() {
        QWidget* f = live()->focusWidget();
        for (const auto& c : host_.objects_)
            if (f && c->widget() == f && c->formOf().get() == this) return Value::object(c);
        return activeControl_.lock() ? Value::object(activeControl_.lock()) : Value::nil();
    }

    // Escape on a form: its visible Cancel button is pressed; false when it has none.
    bool pressCancel() {
        for (const auto& c : std::vector<std::shared_ptr<ScriptWidget>>(host_.objects_))
            if (c->kind_ == kButton && c->cancel_ && c->formOf().get() == this && c->widget() &&
                c->widget()->isVisibleTo(widget_) && c->widget()->isEnabled()) {
                static_cast<QPushButton*>(c->widget())->click();
                return true;
            }
        return false;
    }

    std::vector<bool> eventParams(const Value& handler) const {
        return host_.interpreter_.eventParams(handler);
    }

    // Frees the object, the objects it owns and the controls on it.
    void free() {
        if (freed_ || destroying_) return;
        if (kind_ == kForm && events_.count("ondestroy")) {
            destroying_ = true;
            fire("ondestroy");
            destroying_ = false;
            if (freed_) return;
        }
        freed_ = true;
        events_.clear();
        const auto owned = std::move(owned_);
        for (const auto& o : owned) o->free();
        for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(host_.objects_))
            if (o->parent_.lock().get() == this) o->free();
        if (!widget_) return;
        if (modal_) {
            static_cast<QDialog*>(widget_.data())->done(QDialog::Rejected);
            widget_->deleteLater();
        } else if (host_.eventDepth_ > 0 || kind_ == kForm) {
            // The sender of the running event may be this very widget, and a form may be
            // freed from its own closing (Action := caFree).
            // The sender of the running event may be this very widget.
            widget_->hide();
            widget_->deleteLater();
        } else {
            delete widget_.data();
        }
    }

    // The form's closing (a button's modal result, Close, the close box, Escape): OnCloseQuery
    // may refuse it with CanClose, then OnClose decides with its Action; false keeps the form
    // open.
    bool allowClose() {
        if (freed_ || closing_) return true;
        closing_ = true;
        std::vector<Value> query{Value::boolean(true)};
        fire("onclosequery", &query);
        const bool canClose = freed_ || boolOr(query[0], true);
        std::int64_t a = caHide;
        if (canClose) {
            std::vector<Value> action{Value::integer(caHide)};
            fire("onclose", &action);
            a = intOr(action[0], caHide);
        }
        closing_ = false;
        if (freed_) return true;
        if (!canClose || a == caNone) {
            modalResult_ = 0;
            return false;
        }
        freeOnClose_ = a == caFree;
        visible_ = false;
        return true;
    }

    // Controls are at least as wide as their text; a label with AutoSize fits its text.
    void fit() {
        QWidget* w = widget_;
        if (!w || kind_ == kForm || kind_ == kOutput) return;
        if (kind_ == kLabel) {
            auto* l = static_cast<QLabel*>(w);
            if (!autoSize_) {
                w->resize(width_, height_);
            } else if (l->wordWrap() && width_ > 0) {
                w->resize(width_, std::max(1, l->heightForWidth(width_)));
            } else {
                w->resize(l->sizeHint());
            }
        } else if (kind_ != kEdit) {
            w->resize(widthSet_ ? width_ : std::max(width_, w->sizeHint().width()), height_);
        }
        if (align_ != alNone && align_ != alScale) relayoutParent();
        if (!layingOut_) anchorHere();
    }

    // ---- Alignment: the controls of a parent placed by their Align and Margins ----

    void relayoutParent() {
        if (auto p = parent_.lock()) p->relayout();
    }

    // Lays out the aligned controls on this form (or the output window): the edges first
    // (MostTop .. MostRight, then Top .. Right, each taking its strip of what is left), then
    // the controls that fill, centre or fit into what is left.
    void relayout() {
        QWidget* container = kind_ == kOutput ? widget_.data() : widget();
        if (!container || layingOut_) return;
        layingOut_ = true;
        std::vector<std::shared_ptr<ScriptWidget>> aligned;
        for (const auto& o : host_.objects_)
            if (!o->freed_ && o->align_ != alNone && o->align_ != alScale && o->visible_ &&
                o->widget() && o->parent_.lock().get() == this)
                aligned.push_back(o);
        QRect r(QPoint(0, 0), container->size());
        if (auto pad = records_.find("padding"); pad != records_.end())
            r.adjust(int(pad->second->real("left")), int(pad->second->real("top")),
                     -int(pad->second->real("right")), -int(pad->second->real("bottom")));
        const QRect whole = r;
        const int edgeOrder[] = {alMostTop, alMostBottom, alMostLeft, alMostRight,
                                 alTop,     alBottom,     alLeft,     alRight};
        // A control that an OnResize routine freed meanwhile is left out.
        for (int edge : edgeOrder)
            for (const auto& c : aligned)
                if (c->align_ == edge && c->widget()) c->placeAtEdge(r);
        for (const auto& c : aligned)
            if (c->align_ >= alClient && c->widget())
                c->placeWithin(c->align_ == alContents ? whole : r);
        for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(host_.objects_))
            if (!o->freed_ && (o->align_ == alNone || o->align_ == alScale) && o->widget() &&
                o->parent_.lock().get() == this)
                o->followParent(container->size());
        layingOut_ = false;
    }

    // The geometry the script gave a control and its parent's size then: what Anchors and Align
    // Scale keep as the parent resizes.
    void anchorHere() {
        QWidget* w = widget();
        auto p = parent_.lock();
        QWidget* container = p ? (p->kind_ == kOutput ? p->widget_.data() : p->widget()) : nullptr;
        if (!w || !container) {
            anchorParent_ = QSize();
            return;
        }
        anchorBase_ = QRect(left_, top_, w->width(), w->height());
        anchorParent_ = container->size();
    }
    // A control that is not aligned keeps its distances to the sides it is anchored to (the
    // middle of the two when anchored to neither); one aligned with Scale grows and shrinks
    // with its parent.
    void followParent(const QSize& parent) {
        if (!anchorParent_.isValid()) {
            anchorHere();
            return;
        }
        const bool fixed = anchors_.has(akLeft) && anchors_.has(akTop) && !anchors_.has(akRight) &&
                           !anchors_.has(akBottom);
        if (align_ != alScale && fixed) return;
        const QRect b = anchorBase_;
        QRect g = b;
        if (align_ == alScale) {
            if (anchorParent_.width() <= 0 || anchorParent_.height() <= 0) return;
            const double sx = double(parent.width()) / anchorParent_.width();
            const double sy = double(parent.height()) / anchorParent_.height();
            g = QRect(int(std::lround(b.left() * sx)), int(std::lround(b.top() * sy)),
                      int(std::lround(b.width() * sx)), int(std::lround(b.height() * sy)));
        } else {
            const int dx = parent.width() - anchorParent_.width();
            const int dy = parent.height() - anchorParent_.height();
            const bool l = anchors_.has(akLeft), r = anchors_.has(akRight);
            const bool t = anchors_.has(akTop), d = anchors_.has(akBottom);
            if (l && r) g.setWidth(std::max(0, b.width() + dx));
            if (!l && r) g.moveLeft(b.left() + dx);
            if (!l && !r) g.moveLeft(b.left() + dx / 2);
            if (t && d) g.setHeight(std::max(0, b.height() + dy));
            if (!t && d) g.moveTop(b.top() + dy);
            if (!t && !d) g.moveTop(b.top() + dy / 2);
        }
        if (g == widget_->geometry()) return;
        left_ = g.left();
        top_ = g.top();
        width_ = g.width();
        height_ = g.height();
        widget_->setGeometry(g);
    }

    void setBounds(int x, int y, int w, int h) {
        w = std::max(0, w);
        h = std::max(0, h);
        left_ = x;
        top_ = y;
        width_ = w;
        height_ = h;
        widget_->setGeometry(x, y, w, h);
    }

    void placeAtEdge(QRect& r) {
        const int* m = margins_;  // left, top, right, bottom
        const QSize own = widget_->size();
        switch (align_) {
            case alTop:
            case alMostTop:
                setBounds(r.left() + m[0], r.top() + m[1], r.width() - m[0] - m[2], own.height());
                r.setTop(r.top() + own.height() + m[1] + m[3]);
                break;
            case alBottom:
            case alMostBottom:
                setBounds(r.left() + m[0], r.bottom() + 1 - m[3] - own.height(),
                          r.width() - m[0] - m[2], own.height());
                r.setBottom(r.bottom() - own.height() - m[1] - m[3]);
                break;
            case alLeft:
            case alMostLeft:
                setBounds(r.left() + m[0], r.top() + m[1], own.width(), r.height() - m[1] - m[3]);
                r.setLeft(r.left() + own.width() + m[0] + m[2]);
                break;
            default:  // right
                setBounds(r.right() + 1 - m[2] - own.width(), r.top() + m[1], own.width(),
                          r.height() - m[1] - m[3]);
                r.setRight(r.right() - own.width() - m[0] - m[2]);
                break;
        }
    }

    void placeWithin(const QRect& r) {
        const int* m = margins_;
        const QRect in = r.adjusted(m[0], m[1], -m[2], -m[3]);
        const QSize own = widget_->size();
        switch (align_) {
            case alClient:
            case alContents:
                setBounds(in.left(), in.top(), in.width(), in.height());
                break;
            case alCenter:
                setBounds(r.left() + (r.width() - own.width()) / 2,
                          r.top() + (r.height() - own.height()) / 2, own.width(), own.height());
                break;
            case alVertCenter:
                setBounds(in.left(), r.top() + (r.height() - own.height()) / 2, in.width(),
                          own.height());
                break;
            case alHorzCenter:
                setBounds(r.left() + (r.width() - own.width()) / 2, in.top(), own.width(),
                          in.height());
                break;
            case alHorizontal:
                setBounds(in.left(), top_, in.width(), own.height());
                break;
            case alVertical:
                setBounds(left_, in.top(), own.width(), in.height());
                break;
            default: {  // Fit, FitLeft, FitRight: as large as fits, keeping the proportions
                if (own.isEmpty() || in.isEmpty()) return;
                const QSize s = own.scaled(in.size(), Qt::KeepAspectRatio);
                const int x = align_ == alFitLeft    ? in.left()
                              : align_ == alFitRight ? in.right() + 1 - s.width()
                                                     : in.left() + (in.width() - s.width()) / 2;
                setBounds(x, in.top() + (in.height() - s.height()) / 2, s.width(), s.height());
                break;
            }
        }
    }

    // ---- Keys ----

    // OnKeyDown or OnKeyUp with Key (the virtual key code), KeyChar (the typed character, #0
    // for none) and Shift. True when the routine set both Key and KeyChar to 0 (the key is
    // eaten); typed receives another character the routine put into KeyChar.
    bool keyEvent(const char* event, const QKeyEvent& e, QString* typed = nullptr) {
        if (freed_ || !events_.count(event)) return false;
        QString ch = e.text().left(1);
        if (!ch.isEmpty() && !ch[0].isPrint()) ch.clear();
        script::SetBits shift;
        if (e.modifiers() & Qt::ShiftModifier) shift.add(ssShift);
        if (e.modifiers() & Qt::AltModifier) shift.add(ssAlt);
        if (e.modifiers() & Qt::ControlModifier) shift.add(ssCtrl);
        std::vector<Value> extra{Value::integer(virtualKey(e.key())),
                                 ch.isEmpty() ? Value::string(std::string(1, '\0')) : text(ch),
                                 Value::set(shift)};
        fire(event, &extra);
        if (freed_ || !widget_) return true;
        const QString now = QString::fromStdString(textOr(extra[1]));
        const bool noChar = now.isEmpty() || now[0] == QChar(0);
        if (intOr(extra[0], 0) == 0 && noChar) return true;
        if (typed && !noChar && now != ch) *typed = now.left(1);
        return false;
    }

    // A key pressed on a control: the form sees it first, then the control's OnKeyDown, then
    // an edit's own filters. True when the control is not to get the key as typed.
    bool keyDown(const QKeyEvent& e) {
        if (auto f = formOf(); f && f->keyEvent("onkeydown", e)) return true;
        if (freed_ || !widget_) return true;  // the form's routine freed the control
        QString typed;
        if (keyEvent("onkeydown", e, &typed)) return true;
        if (kind_ != kEdit) return false;
        auto* edit = static_cast<QLineEdit*>(widget_.data());
        if (!typed.isEmpty()) {
            if (typed[0].isPrint() && !edit->isReadOnly()) edit->insert(typed);
            return true;
        }
        if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) {
            endEditing();
            if (freed_ || !widget_) return true;
            if (killFocusByReturn_) edit->clearFocus();
        }
        const QString ch = e.text().left(1);
        if (!filterChar_.isEmpty() && !ch.isEmpty() && ch[0].isPrint() &&
            !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !filterChar_.contains(ch[0]))
            return true;
        return keyPress(e);
    }

    void applyFocusPolicy() {
        live()->setFocusPolicy(!canFocus_ ? Qt::NoFocus
                               : tabStop_ ? Qt::StrongFocus
                                          : Qt::ClickFocus);
    }

    // Font settings the script assigned are the control's own; those left in StyledSettings
    // follow the platform's style.
    void ownSetting(int setting) {
        script::SetBits bits;
        for (int k = 0; k <= stOther; ++k)
            if (k != setting && styled_.has(k)) bits.add(k);
        styled_ = bits;
    }
    void applyStyled(const script::SetBits& bits) {
        QWidget* w = live();
        const QFont platform = QApplication::font(w);
        QFont f = w->font();
        if (bits.has(stFamily)) f.setFamily(platform.family());
        if (bits.has(stSize)) f.setPointSizeF(platform.pointSizeF());
        if (bits.has(stStyle)) {
            f.setBold(platform.bold());
            f.setItalic(platform.italic());
            f.setUnderline(platform.underline());
            f.setStrikeOut(platform.strikeOut());
        }
        styled_ = bits;
        w->setFont(f);
        if (bits.has(stFontColor)) {
            fontColor_ = 0;
            applyColors();
        }
        fit();
    }

    // Where the text sits: TextAlign (and HorzAlign) across, VertAlign up and down.
    // Where the text sits and how it fits: TextAlign (HorzAlign) across, VertTextAlign
    // (VertAlign) up and down, Trimming and WordWrap.
    void applyTextAlign() {
        QWidget* w = live();
        const TextLook look{textAlign_, vertAlign_, trimming_, textWordWrap_};
        const auto a = Qt::Alignment(alignmentOf(look));
        if (kind_ == kLabel) {
            static_cast<QLabel*>(w)->setAlignment(a);
            static_cast<ScriptLabel*>(w)->trimming = trimming_;
        }
        if (kind_ == kEdit) static_cast<QLineEdit*>(w)->setAlignment(a);
        if (kind_ == kButton) static_cast<ScriptButton*>(w)->look = look;
        if (kind_ == kCheckBox) static_cast<ScriptCheckBox*>(w)->look = look;
        w->update();
    }

    void initGeometry(int w, int h) {
        width_ = w;
        height_ = h;
        widget_->resize(w, h);
        if (kind_ != kForm) widget_->move(left_, top_);
        fit();
    }

    // ---- Editing ----

    // Every change of an edit's text: CharCase applies, OnChangeTracking runs.
    void textChanged() {
        auto* e = static_cast<QLineEdit*>(widget_.data());
        if (charCase_ != ecNormal) {
            const QString t = e->text();
            const QString c = charCase_ == ecUpperCase ? t.toUpper() : t.toLower();
            if (c != t) {
                const int at = e->cursorPosition();
                e->setText(c);  // comes back here with the converted text
                e->setCursorPosition(at);
                return;
            }
        }
        fire("onchangetracking");
    }
    // Editing ends (Return, or the focus leaves): OnValidating and OnValidate see the text the
    // user edited and may change it, then OnChange runs if the text is not what it was.
    void endEditing() {
        if (freed_ || !widget_ || kind_ != kEdit) return;
        auto* e = static_cast<QLineEdit*>(widget_.data());
        if (dirty_) {
            dirty_ = false;
            for (const char* event : {"onvalidating", "onvalidate"}) {
                if (!events_.count(event)) continue;
                std::vector<Value> t{text(e->text())};
                fire(event, &t);
                if (freed_ || !widget_) return;
                const QString now = QString::fromStdString(textOr(t[0]));
                if (now != e->text()) e->setText(now);
            }
        }
        textSetByScript();
    }
    // The script changed the text (or editing ended): OnChange, once, if it changed.
    void textSetByScript() {
        if (freed_ || !widget_ || kind_ != kEdit) return;
        const QString now = static_cast<QLineEdit*>(widget_.data())->text();
        if (now == committed_) return;
        committed_ = now;
        fire("onchange");
    }

    // ---- Mouse ----

    static script::SetBits shiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b,
                                   bool twice = false) {
        script::SetBits shift;
        if (m & Qt::ShiftModifier) shift.add(ssShift);
        if (m & Qt::AltModifier) shift.add(ssAlt);
        if (m & Qt::ControlModifier) shift.add(ssCtrl);
        if (b & Qt::LeftButton) shift.add(ssLeft);
        if (b & Qt::RightButton) shift.add(ssRight);
        if (b & Qt::MiddleButton) shift.add(ssMiddle);
        if (twice) shift.add(ssDouble);
        return shift;
    }
    // OnMouseDown and OnMouseUp (Button, Shift, X, Y) and OnMouseMove (Shift, X, Y).
    void mouseEvent(const char* event, const QMouseEvent& m, bool twice = false) {
        if (!events_.count(event)) return;
        const QPointF at = m.position();
        std::vector<Value> args;
        const bool move = std::string(event) == "onmousemove";
        if (!move) {
            const int b = m.button() == Qt::RightButton    ? mbRight
                          : m.button() == Qt::MiddleButton ? mbMiddle
                                                           : mbLeft;
            args.push_back(Value::integer(b));
        }
        // The buttons held: with the one going down, without the one going up.
        args.push_back(Value::set(shiftOf(m.modifiers(), m.buttons(), twice)));
        args.push_back(Value::real(at.x()));
        args.push_back(Value::real(at.y()));
        fire(event, &args);
    }
    // OnMouseWheel (Shift, WheelDelta, var Handled): true when the routine handled it.
    bool wheelEvent(const QWheelEvent& e) {
        if (!events_.count("onmousewheel")) return false;
        std::vector<Value> args{Value::set(shiftOf(e.modifiers(), e.buttons())),
                                Value::integer(e.angleDelta().y()), Value::boolean(false)};
        fire("onmousewheel", &args);
        return boolOr(args[2], false);
    }

    // ---- Dragging a control onto another control of its form ----

    // The control of the same parent under a point of the screen (not this one).
    std::shared_ptr<ScriptWidget> controlAt(const QPoint& global) {
        auto p = parent_.lock();
        QWidget* container = p ? (p->kind_ == kOutput ? p->widget_.data() : p->widget()) : nullptr;
        if (!container) return nullptr;
        QWidget* hit = container->childAt(container->mapFromGlobal(global));
        for (; hit && hit != container; hit = hit->parentWidget())
            for (const auto& c : host_.objects_)
                if (c.get() != this && c->widget() == hit) return c;
        return nullptr;
    }
    Value dragData() {
        return Value::object(
            std::make_shared<ScriptRecord>("TDragObject",
                                           std::vector<std::pair<std::string, Value>>{
                                               {"Source", Value::object(shared_from_this())},
                                               {"Data", Value()},
                                               {"Files", Value()}},
                                           false));
    }
    static Value localPoint(ScriptWidget& target, const QPoint& global) {
        const QPoint at = target.widget_->mapFromGlobal(global);
        return pointF(at.x(), at.y());
    }
    void dragMove(const QPoint& global) {
        const auto target = controlAt(global);
        const auto old = dragTarget_.lock();
        if (old != target) {
            if (old && old->widget()) old->fire("ondragleave");
            dragOperation_ = doNone;
            dragTarget_ = target;
            if (target) {
                std::vector<Value> a{dragData(), localPoint(*target, global)};
                target->fire("ondragenter", &a);
            }
        }
        if (target && target->widget()) {
            std::vector<Value> a{dragData(), localPoint(*target, global), Value::integer(doNone)};
            target->fire("ondragover", &a);
            dragOperation_ = int(intOr(a[2], doNone));
        }
    }
    void dragDrop(const QPoint& global) {
        const auto target = dragTarget_.lock();
        dragging_ = dragPending_ = false;
        dragTarget_.reset();
        if (target && target->widget()) {
            if (dragOperation_ != doNone) {
                std::vector<Value> a{dragData(), localPoint(*target, global)};
                target->fire("ondragdrop", &a);
            } else {
                target->fire("ondragleave");
            }
        }
        if (!freed_) fire("ondragend");
    }

    // OnPainting before the control draws itself and OnPaint after (Canvas, ARect).
    void paintEvent(const char* event) {
        if (!events_.count(event)) return;
        std::vector<Value> args{
            Value::object(std::make_shared<ScriptRecord>(
                "TCanvas", std::vector<std::pair<std::string, Value>>{}, false)),
            rectF(QRectF(QPointF(0, 0), QSizeF(widget_->size())))};
        fire(event, &args);
    }

    void applyCursor() {
        QWidget* w = live();
        if (cursor_ == 0) {
            w->unsetCursor();
            return;
        }
        for (const CursorShape& c : cursorShapes)
            if (c.value == cursor_) w->setCursor(c.shape);
    }

    // A form's OnConstrainedResize: the routine may change the bounds of Constraints as the
    // form resizes (0: no bound).
    void constrainedResize() {
        const auto c = recordOfForm("constraints");
        const char* names[] = {"minwidth", "minheight", "maxwidth", "maxheight"};
        std::vector<Value> bounds;
        for (const char* n : names) bounds.push_back(Value::real(c->real(n)));
        fire("onconstrainedresize", &bounds);
        if (freed_ || !widget_) return;
        for (std::size_t i = 0; i < 4; ++i) {
            double x = 0;
            try {
                x = bounds[i].toReal();
            } catch (const ScriptError&) {
            }
            *c->field(names[i]) = Value::real(std::isfinite(x) ? std::clamp(x, 0.0, 100000.0) : 0);
        }
        applySizeLimits();
    }
    std::shared_ptr<ScriptRecord> recordOfForm(const std::string& name);

    // A form's frame: its FormStyle above the others, FullScreen.
    void applyFormStyle() {
        QWidget* w = live();
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, formStyle_ == fsStayOnTop);
        if (shown) w->show();
    }

    // ---- State the member table works on ----

    ScriptObjects& host_;
    Kind kind_;
    QPointer<QWidget> widget_;
    bool freed_ = false;
    bool modal_ = false;
    bool closing_ = false;
    bool freeOnClose_ = false;
    bool visible_ = true;
    bool autoSize_ = true;
    bool transparent_ = true;
    bool positioned_ = false;
    bool showHint_ = false;
    bool cancel_ = false;
    bool allowGrayed_ = false;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;  // as the script set it (controls may be wider to hold their text)
    int height_ = 0;
    int modalResult_ = 0;
    std::int64_t color_ = clDefault;  // a colour number or an alpha colour, as set
    std::int64_t fontColor_ = 0;      // black
    int align_ = alNone;
    int margins_[4] = {0, 0, 0, 0};  // left, top, right, bottom
    double opacity_ = 1;
    bool canFocus_ = true;
    bool tabStop_ = true;
    bool layingOut_ = false;
    bool killFocusByReturn_ = false;
    int textAlign_ = txLeading;
    int vertAlign_ = txCenter;
    int trimming_ = ttNone;
    bool textWordWrap_ = false;
    bool destroying_ = false;
    bool styleApplied_ = false;
    bool platformDefault_ = false;
    int biDiMode_ = 0;       // bdLeftToRight
    QPointer<QObject> resizeWatch_;  // the output window's, once a control sits on it
    bool widthSet_ = false;  // the script gave the width (else it fits the caption)
    bool hitTest_ = true;
    bool pressed_ = false;
    bool dirty_ = false;  // an edit's text was edited since its editing last ended
    int updating_ = 0;
    int cursor_ = 0;
    int dragMode_ = dmManual;
    int charCase_ = ecNormal;
    int formStyle_ = fsNormal;
    bool fullScreen_ = false;
    bool transparency_ = false;
    QString committed_;  // an edit's text when OnChange last ran (or was due)
    QString groupName_;
    script::SetBits anchors_;
    QRect anchorBase_;
    QSize anchorParent_;
    // Dragging this control with the mouse (DragMode dmAutomatic): where the press was, whether
    // a drag runs, the control under the mouse and what its OnDragOver answered.
    QPoint dragFrom_;
    bool dragPending_ = false;
    bool dragging_ = false;
    std::weak_ptr<ScriptWidget> dragTarget_;
    int dragOperation_ = doNone;
    std::map<std::string, Value> stored_;  // the members the control only keeps
    std::map<std::string, std::shared_ptr<ScriptRecord>> records_;
    script::SetBits styled_;
    script::SetBits borderIcons_;
    QString filterChar_;
    std::shared_ptr<script::Object> parts_[kindCount];
    int tabOrder_ = 0;
    int maxLength_ = 0;  // 0: no limit
    int position_ = poDesigned;
    int borderStyle_ = bsSizeable;
    std::int64_t tag_ = 0;
    QString hint_;
    std::string passwordChar_;
    std::map<std::string, Value> events_;
    std::weak_ptr<ScriptWidget> activeControl_;
    std::weak_ptr<ScriptWidget> owner_;
    std::weak_ptr<ScriptWidget> parent_;
    std::vector<std::shared_ptr<ScriptWidget>> owned_;

    // ---- Helpers of the members ----

    // The form a control sits on.
    std::shared_ptr<ScriptWidget> formOf() {
        auto p = parent_.lock();
        return p && p->kind_ == kForm ? p : nullptr;
    }

    // A control shows only on a parent; a form shows when made visible (not while modal).
    void applyVisible() {
        if (kind_ == kForm) {
            if (modal_) return;
            if (visible_) {
                showForm();
            } else {
                widget_->hide();
            }
            return;
        }
        if (!parent_.lock()) return;
        widget_->setVisible(visible_);
        if (visible_) widget_->raise();
    }

    void setParentObject(const Value& v) {
        QWidget* w = live();
        if (v.isNil()) {
            w->hide();
            w->setParent(nullptr);
            parent_.reset();
            return;
        }
        auto* target = v.isObject() ? dynamic_cast<ScriptWidget*>(v.objectRef().get()) : nullptr;
        if (!target || (target->kind_ != kForm && target->kind_ != kOutput))
            throw ScriptError("The parent of a control is a TscriptForm or scriptoutputForm");
        QWidget* container = target->live();
        if (target->kind_ == kOutput) watchOutputResize(*target);
        tabOrder_ = int(siblingsOn(target).size());
        w->setParent(container);
        w->move(left_, top_);
        parent_ = target->shared_from_this();
        applyVisible();
        anchorHere();
    }

    std::vector<std::shared_ptr<ScriptWidget>> siblingsOn(const ScriptWidget* parent) {
        std::vector<std::shared_ptr<ScriptWidget>> out;
        for (const auto& o : host_.objects_)
            if (o.get() != this && !o->freed_ && o->parent_.lock().get() == parent)
                out.push_back(o);
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a->tabOrder_ < b->tabOrder_; });
        return out;
    }

    // Tab moves through the controls of a parent in the order of their TabOrder (0, 1, ...).
    void setTabOrder(int order) {
        auto parent = parent_.lock();
        if (!parent) {
            tabOrder_ = std::max(0, order);
            return;
        }
        auto list = siblingsOn(parent.get());
        const auto at = std::size_t(std::clamp(order, 0, int(list.size())));
        list.insert(list.begin() + std::ptrdiff_t(at), shared_from_this());
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->tabOrder_ = int(i);
        applyTabOrder();
    }
    void applyTabOrder() {
        auto parent = parent_.lock();
        if (!parent) return;
        auto list = siblingsOn(parent.get());
        list.push_back(shared_from_this());
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->tabOrder_ < b->tabOrder_; });
        // A widget that joins its parent again goes to the end of the focus chain (Qt 6.4's
        // setTabOrder cannot swap two neighbours).
        QWidget* container = parent->live();
        for (const auto& c : list) {
            QWidget* w = c->widget();
            if (!w) continue;
            const bool hidden = w->isHidden();
            w->setParent(nullptr);
            w->setParent(container);
            w->move(c->left_, c->top_);
            w->setVisible(!hidden);
        }
    }

    // The colour a number stands for: the script colours black .. brown, or clDefault.
    static int colourNumber(const Value& v, const char* member) {
        const std::int64_t c = v.toInteger();
        if (c != clDefault && (c < 0 || c > 7))
            throw ScriptError(std::string(member) + ": " + std::to_string(c) +
                              " is no colour (black .. brown, or clDefault)");
        return int(c);
    }
    void applyColors() {
        QWidget* w = live();
        QPalette p = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette(w);
        if (color_ != clDefault) {
            const QColor c = colourOf(color_);
            const auto role = kind_ == kEdit     ? QPalette::Base
                              : kind_ == kButton ? QPalette::Button
                                                 : QPalette::Window;
            p.setColor(role, c);
        }
        const QColor text = colourOf(fontColor_);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, text);
        w->setPalette(p);
        const bool fill = color_ != clDefault && kind_ != kEdit && kind_ != kButton &&
                          (kind_ != kLabel || !transparent_);
        w->setAutoFillBackground(fill);
    }

    static int pixels(const Value& v, const char* name, int lowest = -100000) {
        const std::int64_t x = v.toInteger();
        if (x < lowest || x > 100000)
            throw ScriptError(std::string(name) + " " + std::to_string(x) + " lies outside " +
                              std::to_string(lowest) + "..100000");
        return int(x);
    }

    // A form's Width and Height take in the window frame once the window system has given it
    // one; ClientWidth and ClientHeight are the area inside.
    QSize frameExtra() {
        QWidget* w = live();
        return kind_ == kForm ? w->frameGeometry().size() - w->size() : QSize(0, 0);
    }
    void resizeTo(int w, int h) {
        width_ = w;
        height_ = h;
        QWidget* q = live();
        if (kind_ == kForm) {
            q->setMinimumSize(0, 0);
            q->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            q->resize(w, h);
            applySizeLimits();
            relayout();
            return;
        }
        q->resize(w, h);
        fit();
        anchorHere();
    }

    // A form with a fixed frame keeps its size; Constraints bound the size of another (0: no
    // bound).
    void applySizeLimits() {
        QWidget* w = widget_;
        if (borderStyle_ == bsDialog || borderStyle_ == bsSingle || borderStyle_ == bsToolWindow) {
            w->setFixedSize(w->size());
            return;
        }
        const auto c = records_.find("constraints");
        if (c == records_.end()) return;
        auto bound = [&](const char* f, int none) {
            const double x = c->second->real(f);
            return x > 0 ? int(std::min(x, 100000.0)) : none;
        };
        w->setMinimumSize(bound("minwidth", 0), bound("minheight", 0));
        w->setMaximumSize(bound("maxwidth", QWIDGETSIZE_MAX), bound("maxheight", QWIDGETSIZE_MAX));
    }
    // The frame of a form: its BorderStyle and the title bar's BorderIcons.
    void applyBorderStyle() {
        QWidget* w = live();
        const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
        Qt::WindowFlags f = tool ? Qt::Tool : Qt::Dialog;
        if (borderStyle_ == bsNone) {
            f |= Qt::FramelessWindowHint;
        } else {
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (borderIcons_.has(biSystemMenu))
                f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (!tool && borderStyle_ != bsDialog) {
                if (borderIcons_.has(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
                if (borderIcons_.has(biMaximize)) f |= Qt::WindowMaximizeButtonHint;
            }
            if (borderIcons_.has(biHelp)) f |= Qt::WindowContextHelpButtonHint;
        }
        const bool shown = w->isVisible();
        w->setWindowFlags(f);
        applySizeLimits();
        if (shown) w->show();
    }

    // Where Position puts a form as it shows.
    void place() {
        QWidget* w = live();
        QRect around;
        const bool onMain = position_ == poMainFormCenter || position_ == poOwnerFormCenter;
        if (onMain && host_.dialogParent_) {
            QWidget* main = host_.dialogParent_;
            while (main->parentWidget()) main = main->parentWidget();
            around = main->frameGeometry();
        }
        if (position_ == poScreenCenter || position_ == poDesktopCenter ||
            (onMain && around.isEmpty())) {
            QScreen* s = host_.dialogParent_ ? host_.dialogParent_->screen()
                                             : QGuiApplication::primaryScreen();
            if (s) around = s->availableGeometry();
        }
        if (!around.isEmpty()) {
            const QSize size = w->size() + frameExtra();
            left_ = around.center().x() - size.width() / 2;
            top_ = around.center().y() - size.height() / 2;
            w->move(left_, top_);
        } else if (positioned_ && (position_ == poDesigned || position_ == poDefaultSizeOnly)) {
            w->move(left_, top_);
        }
    }

    void showForm() {
        QWidget* w = live();
        if (w->isVisible()) {
            w->raise();
            return;
        }
        place();
        w->show();
        fire("onshow");
    }

    int showModal() {
        auto* dialog = as<QDialog>();
        if (modal_) throw ScriptError("The form is showing already");
        if (dialog->isVisible()) throw ScriptError("Cannot make a visible window modal");
        modalResult_ = 0;
        freeOnClose_ = false;
        place();
        modal_ = true;
        const auto self = shared_from_this();  // an event may free it meanwhile
        const QPointer<QDialog> guard(dialog);
        fire("onshow");
        bool accepted = false;
        if (modalResult_ == 0 && !freed_ && !host_.interpreter_.stopping()) {
            accepted = ExecDialog(*dialog);
        } else if (guard && !freed_) {
            guard->done(QDialog::Rejected);  // OnShow set the result or freed it already
        }
        modal_ = false;
        visible_ = false;
        if (guard) guard->hide();
        if (modalResult_ == 0) modalResult_ = int(accepted ? mrOk : mrCancel);
        const int result = modalResult_;
        if (freeOnClose_) free();
        return result;
    }

    void close() {
        auto* dialog = as<QDialog>();
        if (modal_) {
            if (modalResult_ == 0) modalResult_ = int(mrCancel);
            dialog->done(QDialog::Rejected);
        } else if (dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
        }
    }

    // A key typed into an edit: OnKeyPress sees it as Key and may change it, or drop it with
    // #0. True when the edit is not to get the key as typed.
    bool keyPress(const QKeyEvent& e) {
        if (!events_.count("onkeypress") || e.text().isEmpty()) return false;
        const QString typed = e.text();
        std::vector<Value> key{text(typed)};
        fire("onkeypress", &key);
        if (freed_ || !widget_) return true;
        const QString now = QString::fromStdString(textOr(key[0]));
        if (now == typed) return false;
        if (!now.isEmpty() && now[0].isPrint())
            static_cast<QLineEdit*>(widget_.data())->insert(now);
        return true;
    }

    static Value text(const QString& s) { return Value::string(s.toStdString()); }
};

// ---- The font of a control ------------------------------------------------------------------

namespace {

class OutputResizeWatch : public QObject {
public:
    explicit OutputResizeWatch(std::weak_ptr<ScriptWidget> o) : o_(std::move(o)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            if (auto o = o_.lock(); o && watched == o->widget()) o->relayout();
        return false;
    }

private:
    std::weak_ptr<ScriptWidget> o_;
};

void watchOutputResize(ScriptWidget& output) {
    QWidget* w = output.live();
    if (output.resizeWatch_ && output.resizeWatch_->parent() == w) return;
    auto* watch = new OutputResizeWatch(output.weak_from_this());
    watch->setParent(w);
    w->installEventFilter(watch);
    output.resizeWatch_ = watch;
}

// A part of a control or form (its Font, Position, Margins, TextSettings, a form's Fill): reads
// and writes go to the object it belongs to, through the members of the part's class.
class ScriptPart : public script::Object {
public:
    ScriptPart(std::weak_ptr<ScriptWidget> owner, Kind kind)
        : owner_(std::move(owner)), kind_(kind) {}
    std::string className() const override { return classNameOf[kind_]; }
    bool getProperty(const std::string& name, Value& result) override;
    bool setProperty(const std::string& name, const Value& v) override;
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }
    ScriptWidget& owner() {
        auto o = owner_.lock();
        if (!o || !o->widget()) throw ScriptError(className() + ": its control has been freed");
        return *o;
    }

private:
    std::weak_ptr<ScriptWidget> owner_;
    Kind kind_;
};

Value partOf(ScriptWidget& o, Kind part) {
    o.live();
    auto& p = o.parts_[part];
    if (!p) p = std::make_shared<ScriptPart>(o.weak_from_this(), part);
    return Value::object(p);
}

// ---- The member table -----------------------------------------------------------------------

constexpr int bit(Kind k) {
    return 1 << k;
}
constexpr int controls = bit(kButton) | bit(kEdit) | bit(kLabel) | bit(kCheckBox);
constexpr int visual = controls | bit(kForm);
constexpr int captioned = bit(kForm) | bit(kButton) | bit(kLabel) | bit(kCheckBox);
constexpr int textual = controls;  // the controls with a text and its settings
constexpr int captions = bit(kButton) | bit(kLabel) | bit(kCheckBox);
constexpr int font = bit(kFont);

enum class MemberKind { Property, ReadOnly, Method, Event };

using Getter = Value (*)(ScriptWidget&);
using Setter = void (*)(ScriptWidget&, const Value&);

struct Member {
    const char* name;  // as scripts write it and the editor offers it
    MemberKind kind;
    int classes;
    Getter get;  // a property's value, a method's action (and result)
    Setter set;  // a property's assignment
    // An event whose routine takes parameters after the sender: 'v' for a var parameter, 's'
    // for a value parameter; and all its parameters as the author writes them.
    const char* shape = nullptr;
    const char* signature = nullptr;
    // A method with parameters: their number and the method.
    int argc = 0;
    Value (*call)(ScriptWidget&, std::vector<Value>&) = nullptr;
};

Value integer(std::int64_t v) {
    return Value::integer(v);
}
Value boolean(bool b) {
    return Value::boolean(b);
}
Value text(const QString& s) {
    return Value::string(s.toStdString());
}
QString qtext(const Value& v) {
    return QString::fromStdString(v.toString());
}
Value objectOrNil(const std::weak_ptr<ScriptWidget>& o) {
    return o.lock() ? Value::object(o.lock()) : Value::nil();
}
int intIn(const Value& v, const char* member, std::initializer_list<int> allowed) {
    const std::int64_t x = v.toInteger();
    for (int a : allowed)
        if (x == a) return a;
    throw ScriptError(std::string(member) + ": " + std::to_string(x) + " is not one of its values");
}
int intBetween(const Value& v, const char* member, int lo, int hi) {
    const std::int64_t x = v.toInteger();
    if (x < lo || x > hi)
        throw ScriptError(std::string(member) + ": " + std::to_string(x) +
                          " is not one of its values");
    return int(x);
}
// A set of the ordinals 0..last.
script::SetBits setOf(const Value& v, const char* member, int last) {
    const script::SetBits& bits = v.setBits();
    for (int k = 0; k < 256; ++k)
        if (bits.has(k) && k > last)
            throw ScriptError(std::string(member) + ": " + std::to_string(k) +
                              " is not one of its elements");
    return bits;
}

QColor colourOf(std::int64_t c) {
    if (c >= 0 && c < 8) return QColor::fromRgba(TscriptForm::inttocolor(int(c)));
    if (c < 0) return QColor::fromRgba(TscriptForm::inttocolor(0));
    return QColor::fromRgba(QRgb(std::uint32_t(c)));
}

// A colour for FontColor and Fill.Color: a script colour number, or an alpha colour
// ($AARRGGBB, TAlphaColors.Red).
std::int64_t alphaColour(const Value& v, const char* member) {
    const std::int64_t c = v.toInteger();
    if (c < 0 || c > 0xFFFFFFFFLL)
        throw ScriptError(std::string(member) + ": " + std::to_string(c) +
                          " is no colour (black .. brown, or $AARRGGBB)");
    return c;
}
Value argb(const QColor& c) {
    return integer(std::int64_t(c.rgba()));
}

QString captionOf(ScriptWidget& o) {
    QWidget* w = o.live();
    switch (o.kind_) {
        case kButton:
            return static_cast<QPushButton*>(w)->text();
        case kLabel:
            return static_cast<QLabel*>(w)->text();
        case kCheckBox:
            return static_cast<QCheckBox*>(w)->text();
        case kEdit:
            return static_cast<QLineEdit*>(w)->text();
        default:
            return w->windowTitle();
    }
}
void setCaption(ScriptWidget& o, const Value& v) {
    QWidget* w = o.live();
    const QString s = qtext(v);
    switch (o.kind_) {
        case kButton:
            static_cast<QPushButton*>(w)->setText(s);
            break;
        case kLabel:
            static_cast<QLabel*>(w)->setText(s);
            break;
        case kCheckBox:
            static_cast<QCheckBox*>(w)->setText(s);
            break;
        case kEdit:
            static_cast<QLineEdit*>(w)->setText(s);
            o.textSetByScript();
            break;
        default:
            w->setWindowTitle(s);
    }
    if (o.widget()) o.fit();
}
QFont fontOf(ScriptWidget& o) {
    return o.live()->font();
}
// A font assigned by the script: the setting becomes the control's own.
void setFont(ScriptWidget& o, const QFont& f, int setting) {
    o.ownSetting(setting);
    o.live()->setFont(f);
    o.fit();
}
QLineEdit* edit(ScriptWidget& o) {
    return o.as<QLineEdit>();
}
QCheckBox* check(ScriptWidget& o) {
    return o.as<QCheckBox>();
}
QLabel* label(ScriptWidget& o) {
    return o.as<QLabel>();
}
QPushButton* button(ScriptWidget& o) {
    return o.as<QPushButton>();
}
std::shared_ptr<ScriptWidget> scriptWidget(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<ScriptWidget>(v.objectRef()) : nullptr;
}
void setFontColour(ScriptWidget& o, std::int64_t c) {
    o.live();
    o.ownSetting(stFontColor);
    o.fontColor_ = c;
    o.applyColors();
}
void setWordWrap(ScriptWidget& o, bool on) {
    o.live();
    o.textWordWrap_ = on;
    if (o.kind_ == kLabel) {
        label(o)->setWordWrap(on);
        o.fit();
    }
    o.applyTextAlign();
}
void moveTo(ScriptWidget& o, int x, int y) {
    o.left_ = x;
    o.top_ = y;
    o.live()->move(x, y);
    o.positioned_ = true;
    o.anchorHere();
}

// A width reads back as the script gave it (a control it never gave one fits its caption).
Value widthOf(ScriptWidget& o) {
    QWidget* w = o.live();
    if (o.kind_ == kForm || o.kind_ == kOutput || !o.widthSet_ ||
        (o.kind_ == kLabel && o.autoSize_))
        return integer(w->width() + o.frameExtra().width());
    return integer(o.width_);
}
void setWidth(ScriptWidget& o, int w) {
    o.live();
    if (o.kind_ != kForm && o.kind_ != kOutput) o.widthSet_ = true;
    o.resizeTo(std::max(0, w - o.frameExtra().width()), o.live()->height());
}
void setHeight(ScriptWidget& o, int h) {
    o.resizeTo(o.live()->width(), std::max(0, h - o.frameExtra().height()));
}
// SetBounds and BoundsRect: the place and size at once.
void placeAt(ScriptWidget& o, int x, int y, int w, int h) {
    o.live();
    if (o.kind_ == kForm) {
        o.left_ = x;
        o.top_ = y;
        o.positioned_ = true;
        o.widget_->move(x, y);
        setWidth(o, w);
        setHeight(o, h);
        return;
    }
    o.widthSet_ = true;
    o.left_ = x;
    o.top_ = y;
    o.positioned_ = true;
    o.widget_->move(x, y);
    o.resizeTo(std::max(0, w), std::max(0, h));
}

// The objects on a form (Children, Controls) and those it owns (Components), as an array
// from 0, or nil when there are none.
Value objectArray(const std::vector<std::shared_ptr<ScriptWidget>>& list) {
    if (list.empty()) return Value::nil();
    const int lo[2] = {0, 0};
    const int hi[2] = {int(list.size()) - 1, 0};
    Value a = Value::array(1, lo, hi, Value::nil());
    for (std::size_t i = 0; i < list.size(); ++i)
        a.atForWrite(std::int64_t(i)) = Value::object(list[i]);
    return a;
}
std::vector<std::shared_ptr<ScriptWidget>> childrenOf(ScriptWidget& o) {
    o.live();
    std::vector<std::shared_ptr<ScriptWidget>> out;
    for (const auto& c : o.objects())
        if (!c->freed_ && c->parent_.lock().get() == &o) out.push_back(c);
    return out;
}
std::vector<std::shared_ptr<ScriptWidget>> componentsOf(ScriptWidget& o) {
    o.live();
    std::vector<std::shared_ptr<ScriptWidget>> out;
    for (const auto& c : o.owned_)
        if (!c->freed_) out.push_back(c);
    return out;
}

// The parts of a control that it only keeps, and those it applies: a form's Padding shifts its
// aligned controls, Constraints bound its size, an edit's Caret has its width.
class CaretStyle : public QProxyStyle {
public:
    int width = 1;
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override {
        if (m == PM_TextCursorWidth) return width;
        return QProxyStyle::pixelMetric(m, opt, w);
    }
};
std::shared_ptr<ScriptRecord> recordOf(ScriptWidget& o, const std::string& name) {
    o.live();
    auto& r = o.records_[name];
    if (r) return r;
    using F = std::vector<std::pair<std::string, Value>>;
    const auto zero = Value::real(0);
    const std::weak_ptr<ScriptWidget> weak = o.weak_from_this();
    if (name == "padding" || name == "touchtargetexpansion") {
        r = std::make_shared<ScriptRecord>(
            "TBounds", F{{"Left", zero}, {"Top", zero}, {"Right", zero}, {"Bottom", zero}});
        if (name == "padding")
            r->onChange = [weak] {
                if (auto w = weak.lock(); w && w->widget()) w->relayout();
            };
    } else if (name == "rotationcenter") {
        r = std::make_shared<ScriptRecord>("TPosition",
                                           F{{"X", Value::real(0.5)}, {"Y", Value::real(0.5)}});
    } else if (name == "scale") {
        r = std::make_shared<ScriptRecord>("TPosition",
                                           F{{"X", Value::real(1)}, {"Y", Value::real(1)}});
    } else if (name == "caret") {
        r = std::make_shared<ScriptRecord>("TCaret", F{{"Color", Value::integer(0)},
                                                       {"Width", Value::integer(1)},
                                                       {"Visible", Value::boolean(true)},
                                                       {"ReadOnly", Value::boolean(false)}});
        r->onChange = [weak] {
            auto w = weak.lock();
            if (!w || !w->widget()) return;
            auto c = w->records_["caret"];
            CaretStyle* style = nullptr;  // (no meta-object of its own: no findChild)
            for (QObject* c : w->widget()->children())
                if (auto* s = dynamic_cast<CaretStyle*>(c)) style = s;
            if (!style) {
                style = new CaretStyle;
                style->setParent(w->widget());
                w->widget()->setStyle(style);
            }
            const std::int64_t width = c->field("width")->toInteger();
            if (width < 0 || width > 100) {
                *c->field("width") = Value::integer(std::clamp<std::int64_t>(width, 0, 100));
                throw ScriptError("Caret.Width lies outside 0..100");
            }
            style->width = c->field("visible")->toBoolean() ? int(width) : 0;
            w->widget()->update();
        };
    } else if (name == "constraints") {
        r = std::make_shared<ScriptRecord>(
            "TSizeConstraints",
            F{{"MinWidth", zero}, {"MinHeight", zero}, {"MaxWidth", zero}, {"MaxHeight", zero}});
        r->onChange = [weak] {
            if (auto w = weak.lock(); w && w->widget()) w->applySizeLimits();
        };
    } else if (name == "touch") {
        r = std::make_shared<ScriptRecord>("TTouchManager",
                                           F{{"GestureManager", Value::nil()},
                                             {"InteractiveGestures", Value::set({})},
                                             {"StandardGestures", Value::set({})}});
    } else if (name == "formfactor") {
        r = std::make_shared<ScriptRecord>(
            "TFormFactor", F{{"Width", Value::integer(320)}, {"Height", Value::integer(480)}});
    } else if (name == "systemstatusbar") {
        r = std::make_shared<ScriptRecord>(
            "TFormSystemStatusBar",
            F{{"BackgroundColor", Value::integer(0)}, {"Visibility", Value::integer(0)}});
    } else {  // border
        r = std::make_shared<ScriptRecord>("TFormBorder", F{{"Styling", Value::boolean(true)}});
    }
    return r;
}

using MK = MemberKind;
using W = ScriptWidget;

}  // namespace

std::shared_ptr<ScriptRecord> ScriptWidget::recordOfForm(const std::string& name) {
    return recordOf(*this, name);
}

namespace {

// The one table of members: the objects answer these, the editor offers these.
const Member memberTable[] = {
    // Every window and control.
    {"Name", MK::Property, visual, [](W& o) -> Value { return text(o.live()->objectName()); },
     [](W& o, const Value& v) { o.live()->setObjectName(qtext(v)); }},
    {"Tag", MK::Property, visual, [](W& o) -> Value { return integer(o.tag_); },
     [](W& o, const Value& v) { o.tag_ = v.toInteger(); }},
    {"Caption", MK::Property, captioned, [](W& o) -> Value { return text(captionOf(o)); },
     [](W& o, const Value& v) { setCaption(o, v); }},
    {"Text", MK::Property, textual, [](W& o) -> Value { return text(captionOf(o)); },
     [](W& o, const Value& v) { setCaption(o, v); }},
    {"Left", MK::Property, visual, [](W& o) -> Value { return integer(o.left_); },
     [](W& o, const Value& v) { moveTo(o, o.pixels(v, "Left"), o.top_); }},
    {"Top", MK::Property, visual, [](W& o) -> Value { return integer(o.top_); },
     [](W& o, const Value& v) { moveTo(o, o.left_, o.pixels(v, "Top")); }},
    {"Position", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kPosition); },
     nullptr},
    {"Width", MK::Property, visual | bit(kOutput), [](W& o) -> Value { return widthOf(o); },
     [](W& o, const Value& v) { setWidth(o, o.pixels(v, "Width", 0)); }},
    {"Height", MK::Property, visual | bit(kOutput),
     [](W& o) -> Value { return integer(o.live()->height() + o.frameExtra().height()); },
     [](W& o, const Value& v) { setHeight(o, o.pixels(v, "Height", 0)); }},
    {"ClientWidth", MK::Property, bit(kForm),
     [](W& o) -> Value { return integer(o.live()->width()); },
     [](W& o, const Value& v) { o.resizeTo(o.pixels(v, "ClientWidth", 0), o.live()->height()); }},
    {"ClientHeight", MK::Property, bit(kForm),
     [](W& o) -> Value { return integer(o.live()->height()); },
     [](W& o, const Value& v) { o.resizeTo(o.live()->width(), o.pixels(v, "ClientHeight", 0)); }},
    {"Align", MK::Property, controls, [](W& o) -> Value { return integer(o.align_); },
     [](W& o, const Value& v) {
         o.live();
         o.align_ = intBetween(v, "Align", alNone, alFitRight);
         // Anchors and Scale start from where the control is now.
         if (o.align_ == alNone || o.align_ == alScale) o.anchorHere();
         o.relayoutParent();
     }},
    {"Margins", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kMargins); },
     nullptr},
    {"Visible", MK::Property, visual, [](W& o) -> Value { return boolean(o.visible_); },
     [](W& o, const Value& v) {
         o.live();
         o.visible_ = v.toBoolean();
         o.applyVisible();
         o.relayoutParent();
     }},
    {"Enabled", MK::Property, visual, [](W& o) -> Value { return boolean(o.live()->isEnabled()); },
     [](W& o, const Value& v) { o.live()->setEnabled(v.toBoolean()); }},
    {"Opacity", MK::Property, visual, [](W& o) -> Value { return Value::real(o.opacity_); },
     [](W& o, const Value& v) {
         const double x = v.toReal();
         if (!(x >= 0 && x <= 1)) throw ScriptError("Opacity lies outside 0..1");
         o.opacity_ = x;
         QWidget* w = o.live();
         if (o.kind_ == kForm) {
             w->setWindowOpacity(x);
         } else if (x >= 1) {
             w->setGraphicsEffect(nullptr);
         } else {
             auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
             if (!effect) {
                 effect = new QGraphicsOpacityEffect(w);
                 w->setGraphicsEffect(effect);
             }
             effect->setOpacity(x);
         }
     }},
    {"Hint", MK::Property, visual, [](W& o) -> Value { return text(o.hint_); },
     [](W& o, const Value& v) {
         o.hint_ = qtext(v);
         o.live()->setToolTip(o.showHint_ ? o.hint_ : QString());
     }},
    {"ShowHint", MK::Property, visual, [](W& o) -> Value { return boolean(o.showHint_); },
     [](W& o, const Value& v) {
         o.showHint_ = v.toBoolean();
         o.live()->setToolTip(o.showHint_ ? o.hint_ : QString());
     }},
    {"Color", MK::Property, visual, [](W& o) -> Value { return integer(o.color_); },
     [](W& o, const Value& v) {
         o.color_ = o.colourNumber(v, "Color");
         o.applyColors();
     }},
    {"Font", MK::ReadOnly, visual, [](W& o) -> Value { return partOf(o, kFont); }, nullptr},
    {"FontColor", MK::Property, textual,
     [](W& o) -> Value {
         o.live();
         return argb(colourOf(o.fontColor_));
     },
     [](W& o, const Value& v) { setFontColour(o, alphaColour(v, "FontColor")); }},
    {"TextAlign", MK::Property, textual, [](W& o) -> Value { return integer(o.textAlign_); },
     [](W& o, const Value& v) {
         o.textAlign_ = intBetween(v, "TextAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"TextSettings", MK::ReadOnly, textual,
     [](W& o) -> Value { return partOf(o, kTextSettings); }, nullptr},
    {"StyledSettings", MK::Property, textual,
     [](W& o) -> Value {
         o.live();
         return Value::set(o.styled_);
     },
     [](W& o, const Value& v) { o.applyStyled(setOf(v, "StyledSettings", stOther)); }},
    {"TabOrder", MK::Property, controls, [](W& o) -> Value { return integer(o.tabOrder_); },
     [](W& o, const Value& v) {
         o.live();
         o.setTabOrder(int(std::clamp<std::int64_t>(v.toInteger(), -1, 100000)));
     }},
    {"TabStop", MK::Property, controls, [](W& o) -> Value { return boolean(o.tabStop_); },
     [](W& o, const Value& v) {
         o.tabStop_ = v.toBoolean();
         o.applyFocusPolicy();
     }},
    {"CanFocus", MK::Property, controls, [](W& o) -> Value { return boolean(o.canFocus_); },
     [](W& o, const Value& v) {
         o.canFocus_ = v.toBoolean();
         o.applyFocusPolicy();
     }},
    {"IsFocused", MK::ReadOnly, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         return boolean(o.kind_ == kForm ? w->isActiveWindow() : w->hasFocus());
     },
     nullptr},
    {"Parent", MK::Property, controls, [](W& o) -> Value { return objectOrNil(o.parent_); },
     [](W& o, const Value& v) {
         auto old = o.parent_.lock();
         o.setParentObject(v);
         if (old) old->relayout();
         o.relayoutParent();
     }},
    {"Owner", MK::ReadOnly, visual, [](W& o) -> Value { return objectOrNil(o.owner_); }, nullptr},

    {"Anchors", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return Value::set(o.anchors_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.anchors_ = setOf(v, "Anchors", akBottom);
         o.anchorHere();
     }},
    {"Cursor", MK::Property, visual,
     [](W& o) -> Value {
         o.live();
         return integer(o.cursor_);
     },
     [](W& o, const Value& v) {
         const std::int64_t c = v.toInteger();
         bool known = false;
         for (const CursorShape& k : cursorShapes) known = known || k.value == c;
         if (!known) throw ScriptError("Cursor: " + std::to_string(c) + " is no cursor");
         o.cursor_ = int(c);
         o.applyCursor();
     }},
    {"DragMode", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return integer(o.dragMode_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.dragMode_ = intBetween(v, "DragMode", dmManual, dmAutomatic);
     }},
    {"HitTest", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return boolean(o.hitTest_);
     },
     [](W& o, const Value& v) {
         o.hitTest_ = v.toBoolean();
         o.live()->setAttribute(Qt::WA_TransparentForMouseEvents, !o.hitTest_);
     }},
    {"Padding", MK::ReadOnly, visual,
     [](W& o) -> Value { return Value::object(recordOf(o, "padding")); }, nullptr},
    {"RotationCenter", MK::ReadOnly, controls,
     [](W& o) -> Value { return Value::object(recordOf(o, "rotationcenter")); }, nullptr},
    {"Scale", MK::ReadOnly, controls,
     [](W& o) -> Value { return Value::object(recordOf(o, "scale")); }, nullptr},
    {"TouchTargetExpansion", MK::ReadOnly, controls,
     [](W& o) -> Value { return Value::object(recordOf(o, "touchtargetexpansion")); }, nullptr},
    {"Size", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kSize); }, nullptr},
    {"Touch", MK::ReadOnly, visual,
     [](W& o) -> Value { return Value::object(recordOf(o, "touch")); }, nullptr},
    {"Children", MK::ReadOnly, visual, [](W& o) -> Value { return objectArray(childrenOf(o)); },
     nullptr},
    {"ChildrenCount", MK::ReadOnly, visual,
     [](W& o) -> Value { return integer(std::int64_t(childrenOf(o).size())); }, nullptr},
    {"Controls", MK::ReadOnly, visual, [](W& o) -> Value { return objectArray(childrenOf(o)); },
     nullptr},
    {"ControlsCount", MK::ReadOnly, visual,
     [](W& o) -> Value { return integer(std::int64_t(childrenOf(o).size())); }, nullptr},
    {"Components", MK::ReadOnly, visual,
     [](W& o) -> Value { return objectArray(componentsOf(o)); }, nullptr},
    {"ComponentCount", MK::ReadOnly, visual,
     [](W& o) -> Value { return integer(std::int64_t(componentsOf(o).size())); }, nullptr},
    // Controls sit on forms, which are no controls: a control has no parent control.
    {"ParentControl", MK::ReadOnly, controls,
     [](W& o) -> Value {
         o.live();
         return Value::nil();
     },
     nullptr},
    {"Root", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         return o.kind_ == kForm ? Value::object(o.shared_from_this()) : objectOrNil(o.parent_);
     },
     nullptr},
    {"BoundsRect", MK::Property, controls,
     [](W& o) -> Value { return rectF(QRectF(o.live()->geometry())); },
     [](W& o, const Value& v) {
         auto* r = v.isObject() ? dynamic_cast<ScriptRecord*>(v.objectRef().get()) : nullptr;
         if (!r || r->className() != "TRectF")
             throw ScriptError("BoundsRect takes a rectangle (RectF(Left, Top, Right, Bottom))");
         const double l = r->real("left"), t = r->real("top");
         auto px = [](double x) { return int(std::lround(std::clamp(x, -100000.0, 100000.0))); };
         placeAt(o, px(l), px(t), std::max(0, px(r->real("right") - l)),
                 std::max(0, px(r->real("bottom") - t)));
     }},
    {"LocalRect", MK::ReadOnly, controls,
     [](W& o) -> Value { return rectF(QRectF(o.live()->rect())); }, nullptr},
    {"AbsoluteRect", MK::ReadOnly, controls,
     [](W& o) -> Value {
         QWidget* w = o.live();
         return rectF(QRectF(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size())));
     },
     nullptr},
    {"AbsoluteOpacity", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         auto p = o.parent_.lock();
         return Value::real(o.opacity_ * (p && p->widget() ? p->opacity_ : 1.0));
     },
     nullptr},
    {"IsMouseOver", MK::ReadOnly, controls,
     [](W& o) -> Value { return boolean(o.live()->underMouse()); }, nullptr},
    {"Pressed", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return boolean(o.pressed_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.pressed_ = v.toBoolean();
     }},
    {"IsUpdating", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         return boolean(o.updating_ > 0);
     },
     nullptr},

    // TButton.
    {"RepeatClick", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->autoRepeat()); },
     [](W& o, const Value& v) { button(o)->setAutoRepeat(v.toBoolean()); }},
    {"GroupName", MK::Property, bit(kButton),
     [](W& o) -> Value {
         o.live();
         return text(o.groupName_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.groupName_ = qtext(v);
     }},

    // TEdit.
    {"Caret", MK::ReadOnly, bit(kEdit),
     [](W& o) -> Value { return Value::object(recordOf(o, "caret")); }, nullptr},
    {"CaretPosition", MK::Property, bit(kEdit),
     [](W& o) -> Value { return integer(edit(o)->cursorPosition()); },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         e->setCursorPosition(int(std::clamp<std::int64_t>(v.toInteger(), 0, e->text().size())));
     }},
    {"CharCase", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         o.live();
         return integer(o.charCase_);
     },
     [](W& o, const Value& v) {
         o.charCase_ = intBetween(v, "CharCase", ecNormal, ecLowerCase);
         o.textChanged();
         o.textSetByScript();
     }},

    // TEdit.
    {"ReadOnly", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->isReadOnly()); },
     [](W& o, const Value& v) { edit(o)->setReadOnly(v.toBoolean()); }},
    {"MaxLength", MK::Property, bit(kEdit), [](W& o) -> Value { return integer(o.maxLength_); },
     [](W& o, const Value& v) {
         const std::int64_t n = v.toInteger();
         if (n < 0 || n > 32767) throw ScriptError("MaxLength lies outside 0..32767");
         o.maxLength_ = int(n);
         edit(o)->setMaxLength(n == 0 ? 32767 : int(n));
     }},
    {"Password", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->echoMode() == QLineEdit::Password); },
     [](W& o, const Value& v) {
         const bool on = v.toBoolean();
         edit(o)->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
         o.passwordChar_ = on ? std::string("*") : std::string(1, '\0');
     }},
    {"PasswordChar", MK::Property, bit(kEdit),
     [](W& o) -> Value { return Value::string(o.passwordChar_); },
     [](W& o, const Value& v) {
         std::string c = v.toString();
         if (c.size() > 1 && c != std::string(1, '\0'))
             throw ScriptError("PasswordChar takes one character (#0 for none)");
         if (c.size() == 1 && c[0] == '\0') c.clear();
         o.passwordChar_ = c.empty() ? std::string(1, '\0') : c;
         edit(o)->setEchoMode(c.empty() ? QLineEdit::Normal : QLineEdit::Password);
     }},
    {"TextPrompt", MK::Property, bit(kEdit),
     [](W& o) -> Value { return text(edit(o)->placeholderText()); },
     [](W& o, const Value& v) { edit(o)->setPlaceholderText(qtext(v)); }},
    {"FilterChar", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         o.live();
         return text(o.filterChar_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.filterChar_ = qtext(v);
     }},
    {"SelStart", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         auto* e = edit(o);
         return integer(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
     },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         e->setCursorPosition(int(std::clamp<std::int64_t>(v.toInteger(), 0, e->text().size())));
     }},
    {"SelLength", MK::Property, bit(kEdit),
     [](W& o) -> Value { return integer(edit(o)->selectionLength()); },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
         const auto n = std::clamp<std::int64_t>(v.toInteger(), 0, e->text().size() - start);
         e->setSelection(start, int(n));
     }},
    {"SelText", MK::Property, bit(kEdit),
     [](W& o) -> Value { return text(edit(o)->selectedText()); },
     [](W& o, const Value& v) { edit(o)->insert(qtext(v)); }},
    {"KillFocusByReturn", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         o.live();
         return boolean(o.killFocusByReturn_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.killFocusByReturn_ = v.toBoolean();
     }},
    {"Modified", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->isModified()); },
     [](W& o, const Value& v) { edit(o)->setModified(v.toBoolean()); }},

    // The texts of buttons, labels and check boxes.
    {"WordWrap", MK::Property, captions,
     [](W& o) -> Value {
         o.live();
         return boolean(o.textWordWrap_);
     },
     [](W& o, const Value& v) { setWordWrap(o, v.toBoolean()); }},
    {"VertTextAlign", MK::Property, captions,
     [](W& o) -> Value {
         o.live();
         return integer(o.vertAlign_);
     },
     [](W& o, const Value& v) {
         o.vertAlign_ = intBetween(v, "VertTextAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"Trimming", MK::Property, captions,
     [](W& o) -> Value {
         o.live();
         return integer(o.trimming_);
     },
     [](W& o, const Value& v) {
         o.trimming_ = intBetween(v, "Trimming", ttNone, ttWord);
         o.applyTextAlign();
     }},

    // TLabel.
    {"Alignment", MK::Property, bit(kLabel),
     [](W& o) -> Value {
         const auto a = label(o)->alignment();
         return integer(a & Qt::AlignHCenter ? taCenter
                        : a & Qt::AlignRight ? taRightJustify
                                             : taLeftJustify);
     },
     [](W& o, const Value& v) {
         const int a = intIn(v, "Alignment", {taLeftJustify, taRightJustify, taCenter});
         o.textAlign_ = a == taCenter ? txCenter : a == taRightJustify ? txTrailing : txLeading;
         o.applyTextAlign();
     }},
    {"AutoSize", MK::Property, bit(kLabel), [](W& o) -> Value { return boolean(o.autoSize_); },
     [](W& o, const Value& v) {
         o.autoSize_ = v.toBoolean();
         o.width_ = o.live()->width();
         o.height_ = o.live()->height();
         o.fit();
     }},
    {"Transparent", MK::Property, bit(kLabel),
     [](W& o) -> Value { return boolean(o.transparent_); },
     [](W& o, const Value& v) {
         o.transparent_ = v.toBoolean();
         o.applyColors();
     }},

    // TCheckBox.
    {"IsChecked", MK::Property, bit(kCheckBox),
     [](W& o) -> Value { return boolean(check(o)->checkState() == Qt::Checked); },
     [](W& o, const Value& v) { check(o)->setChecked(v.toBoolean()); }},
    {"Checked", MK::Property, bit(kCheckBox),
     [](W& o) -> Value { return boolean(check(o)->checkState() == Qt::Checked); },
     [](W& o, const Value& v) { check(o)->setChecked(v.toBoolean()); }},
    {"State", MK::Property, bit(kCheckBox),
     [](W& o) -> Value {
         const auto s = check(o)->checkState();
         return integer(s == Qt::Checked ? cbChecked : s == Qt::Unchecked ? cbUnchecked : cbGrayed);
     },
     [](W& o, const Value& v) {
         auto* c = check(o);
         const int s = intIn(v, "State", {cbUnchecked, cbChecked, cbGrayed});
         // A script may set the grey state without AllowGrayed; the user's clicks then leave it
         // for good.
         if (s == cbGrayed) c->setTristate(true);
         c->setCheckState(s == cbChecked     ? Qt::Checked
                          : s == cbUnchecked ? Qt::Unchecked
                                             : Qt::PartiallyChecked);
     }},
    {"IsPressed", MK::ReadOnly, bit(kCheckBox),
     [](W& o) -> Value { return boolean(check(o)->isDown()); }, nullptr},
    {"AllowGrayed", MK::Property, bit(kCheckBox),
     [](W& o) -> Value { return boolean(o.allowGrayed_); },
     [](W& o, const Value& v) {
         o.allowGrayed_ = v.toBoolean();
         auto* c = check(o);
         c->setTristate(o.allowGrayed_ || c->checkState() == Qt::PartiallyChecked);
     }},

    // TButton.
    {"Default", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->isDefault()); },
     [](W& o, const Value& v) { button(o)->setDefault(v.toBoolean()); }},
    {"Cancel", MK::Property, bit(kButton), [](W& o) -> Value { return boolean(o.cancel_); },
     [](W& o, const Value& v) { o.cancel_ = v.toBoolean(); }},
    {"StaysPressed", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->isCheckable()); },
     [](W& o, const Value& v) { button(o)->setCheckable(v.toBoolean()); }},
    {"IsPressed", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->isChecked() || button(o)->isDown()); },
     [](W& o, const Value& v) {
         auto* b = button(o);
         if (b->isCheckable()) b->setChecked(v.toBoolean());
     }},
    {"ModalResult", MK::Property, bit(kForm) | bit(kButton),
     [](W& o) -> Value { return integer(o.modalResult_); },
     [](W& o, const Value& v) {
         o.live();
         o.setModalResult(v.toInt());
     }},

    // TscriptForm.
    {"Active", MK::Property, bit(kForm),
     [](W& o) -> Value { return boolean(o.live()->isActiveWindow()); },
     [](W& o, const Value& v) {
         QWidget* w = o.live();
         if (v.toBoolean() && w->isVisible()) w->activateWindow();
     }},
    {"BiDiMode", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return integer(o.biDiMode_);
     },
     [](W& o, const Value& v) {
         o.biDiMode_ = intBetween(v, "BiDiMode", bdLeftToRight, bdRightToLeftReadingOnly);
         o.live()->setLayoutDirection(o.biDiMode_ == bdLeftToRight ? Qt::LeftToRight
                                                                   : Qt::RightToLeft);
     }},
    {"Constraints", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "constraints")); }, nullptr},
    {"FormStyle", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return integer(o.formStyle_);
     },
     [](W& o, const Value& v) {
         o.formStyle_ = intBetween(v, "FormStyle", fsNormal, fsStayOnTop);
         o.applyFormStyle();
     }},
    {"FullScreen", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return boolean(o.fullScreen_);
     },
     [](W& o, const Value& v) {
         QWidget* w = o.live();
         o.fullScreen_ = v.toBoolean();
         w->setWindowState(o.fullScreen_ ? (w->windowState() | Qt::WindowFullScreen)
                                         : (w->windowState() & ~Qt::WindowFullScreen));
     }},
    {"Transparency", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return boolean(o.transparency_);
     },
     [](W& o, const Value& v) {
         o.transparency_ = v.toBoolean();
         o.live()->setAttribute(Qt::WA_TranslucentBackground, o.transparency_);
     }},
    {"FormFactor", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "formfactor")); }, nullptr},
    {"SystemStatusBar", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "systemstatusbar")); }, nullptr},
    {"Border", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "border")); }, nullptr},
    {"Position", MK::Property, bit(kForm), [](W& o) -> Value { return integer(o.position_); },
     [](W& o, const Value& v) {
         o.position_ = intBetween(v, "Position", poDesigned, poOwnerFormCenter);
     }},
    {"BorderStyle", MK::Property, bit(kForm), [](W& o) -> Value { return integer(o.borderStyle_); },
     [](W& o, const Value& v) {
         o.borderStyle_ = intBetween(v, "BorderStyle", bsNone, bsDialog);
         o.live()->setMinimumSize(0, 0);
         o.live()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
         o.applyBorderStyle();
     }},
    {"BorderIcons", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return Value::set(o.borderIcons_);
     },
     [](W& o, const Value& v) {
         o.borderIcons_ = setOf(v, "BorderIcons", biHelp);
         o.live()->setMinimumSize(0, 0);
         o.live()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
         o.applyBorderStyle();
     }},
    {"WindowState", MK::Property, bit(kForm),
     [](W& o) -> Value {
         const auto s = o.live()->windowState();
         return integer(s & Qt::WindowMinimized   ? wsMinimized
                        : s & Qt::WindowMaximized ? wsMaximized
                                                  : wsNormal);
     },
     [](W& o, const Value& v) {
         const int s = intBetween(v, "WindowState", wsNormal, wsMaximized);
         o.live()->setWindowState(s == wsMinimized   ? Qt::WindowMinimized
                                  : s == wsMaximized ? Qt::WindowMaximized
                                                     : Qt::WindowNoState);
     }},
    {"Fill", MK::ReadOnly, bit(kForm), [](W& o) -> Value { return partOf(o, kFill); }, nullptr},
    {"ActiveControl", MK::Property, bit(kForm),
     [](W& o) -> Value { return o.activeControl(); },
     [](W& o, const Value& v) {
         o.live();
         auto c = scriptWidget(v);
         if (!v.isNil() && (!c || c->formOf().get() != &o || !c->widget()))
             throw ScriptError("ActiveControl is a control on the form (or nil)");
         o.activeControl_ = c;
         if (c) c->widget()->setFocus(Qt::OtherFocusReason);
     }},

    // Methods.
    {"ClassName", MK::Method, visual | bit(kOutput),
     [](W& o) -> Value { return Value::string(o.className()); }, nullptr},
    {"Show", MK::Method, visual,
     [](W& o) -> Value {
         o.live();
         o.visible_ = true;
         o.applyVisible();
         o.relayoutParent();
         return Value();
     },
     nullptr},
    {"ShowModal", MK::Method, bit(kForm),
     [](W& o) -> Value { return integer(o.showModal()); }, nullptr},
    {"Execute", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live();
         o.visible_ = true;
         o.applyVisible();
         return Value();
     },
     nullptr},
    {"Hide", MK::Method, visual,
     [](W& o) -> Value {
         o.live();
         o.visible_ = false;
         o.applyVisible();
         if (o.kind_ != kForm) o.live()->hide();
         o.relayoutParent();
         return Value();
     },
     nullptr},
    {"Close", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.close();
         return Value();
     },
     nullptr},
    {"SetFocus", MK::Method, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         if (o.kind_ == kForm) {
             w->activateWindow();
         } else {
             w->setFocus(Qt::OtherFocusReason);
             if (auto f = o.formOf()) f->activeControl_ = o.weak_from_this();
         }
         return Value();
     },
     nullptr},
    {"BringToFront", MK::Method, visual,
     [](W& o) -> Value {
         o.live()->raise();
         return Value();
     },
     nullptr},
    {"SendToBack", MK::Method, visual,
     [](W& o) -> Value {
         o.live()->lower();
         return Value();
     },
     nullptr},
    {"Repaint", MK::Method, visual,
     [](W& o) -> Value {
         o.live()->repaint();
         return Value();
     },
     nullptr},
    {"Clear", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->clear();
         return Value();
     },
     nullptr},
    {"SelectAll", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->selectAll();
         return Value();
     },
     nullptr},
    {"ClearSelection", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->deselect();
         return Value();
     },
     nullptr},
    {"Free", MK::Method, visual,
     [](W& o) -> Value {
         o.free();
         return Value();
     },
     nullptr},

    {"SetBounds", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 4,
     [](W& o, std::vector<Value>& a) -> Value {
         placeAt(o, o.pixels(a[0], "SetBounds X"), o.pixels(a[1], "SetBounds Y"),
                 o.pixels(a[2], "SetBounds AWidth", 0), o.pixels(a[3], "SetBounds AHeight", 0));
         return Value();
     }},
    {"ResetFocus", MK::Method, controls,
     [](W& o) -> Value {
         o.live()->clearFocus();
         return Value();
     },
     nullptr},
    {"BeginUpdate", MK::Method, visual,
     [](W& o) -> Value {
         if (o.updating_++ == 0) o.live()->setUpdatesEnabled(false);
         return Value();
     },
     nullptr},
    {"EndUpdate", MK::Method, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         if (o.updating_ > 0 && --o.updating_ == 0) {
             w->setUpdatesEnabled(true);
             if (o.kind_ == kForm) o.relayout();
             w->update();
         }
         return Value();
     },
     nullptr},
    {"AbsoluteToLocal", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         QWidget* w = o.live();
         const QPointF p = pointOf(a[0], "AbsoluteToLocal");
         const QPointF origin = w->mapTo(w->window(), QPoint(0, 0));
         return pointF(p.x() - origin.x(), p.y() - origin.y());
     }},
    {"LocalToAbsolute", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         QWidget* w = o.live();
         const QPointF p = pointOf(a[0], "LocalToAbsolute");
         const QPointF origin = w->mapTo(w->window(), QPoint(0, 0));
         return pointF(p.x() + origin.x(), p.y() + origin.y());
     }},
    {"GoToTextBegin", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->home(false);
         return Value();
     },
     nullptr},
    {"GoToTextEnd", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->end(false);
         return Value();
     },
     nullptr},
    {"CopyToClipboard", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->copy();
         return Value();
     },
     nullptr},
    {"CutToClipboard", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->cut();
         o.textSetByScript();
         return Value();
     },
     nullptr},
    {"PasteFromClipboard", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->paste();
         o.textSetByScript();
         return Value();
     },
     nullptr},
    {"Invalidate", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live()->update();
         return Value();
     },
     nullptr},
    // Release frees the form once the event that runs has ended.
    {"Release", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live();
         const std::weak_ptr<ScriptWidget> weak = o.weak_from_this();
         if (!o.inEvent()) {
             o.free();
         } else {
             QTimer::singleShot(0, o.widget_, [weak] {
                 if (auto f = weak.lock()) f->free();
             });
         }
         return Value();
     },
     nullptr},
    {"CloseModal", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.close();
         return Value();
     },
     nullptr},

    // Events: a procedure of the script (its parameter the sender), or nil.
    {"OnMouseDown", MK::Event, visual, nullptr, nullptr, "ssss",
     "(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single)"},
    {"OnMouseUp", MK::Event, visual, nullptr, nullptr, "ssss",
     "(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single)"},
    {"OnMouseMove", MK::Event, visual, nullptr, nullptr, "sss",
     "(Sender: TObject; Shift: TShiftState; X, Y: Single)"},
    {"OnMouseWheel", MK::Event, visual, nullptr, nullptr, "ssv",
     "(Sender: TObject; Shift: TShiftState; WheelDelta: Integer; var Handled: Boolean)"},
    {"OnCanFocus", MK::Event, controls, nullptr, nullptr, "v",
     "(Sender: TObject; var ACanFocus: Boolean)"},
    {"OnResized", MK::Event, visual, nullptr, nullptr},
    {"OnFreeStyle", MK::Event, controls, nullptr, nullptr},
    {"OnConstrainedResize", MK::Event, bit(kForm), nullptr, nullptr, "vvvv",
     "(Sender: TObject; var MinWidth, MinHeight, MaxWidth, MaxHeight: Single)"},
    {"OnPainting", MK::Event, controls, nullptr, nullptr, "ss",
     "(Sender: TObject; Canvas: TCanvas; const ARect: TRectF)"},
    {"OnPaint", MK::Event, visual, nullptr, nullptr, "ss",
     "(Sender: TObject; Canvas: TCanvas; const ARect: TRectF)"},
    {"OnApplyStyleLookup", MK::Event, controls, nullptr, nullptr},
    {"OnDragEnter", MK::Event, controls, nullptr, nullptr, "ss",
     "(Sender: TObject; const Data: TDragObject; const Point: TPointF)"},
    {"OnDragOver", MK::Event, controls, nullptr, nullptr, "ssv",
     "(Sender: TObject; const Data: TDragObject; const Point: TPointF; "
     "var Operation: TDragOperation)"},
    {"OnDragDrop", MK::Event, controls, nullptr, nullptr, "ss",
     "(Sender: TObject; const Data: TDragObject; const Point: TPointF)"},
    {"OnDragLeave", MK::Event, controls, nullptr, nullptr},
    {"OnDragEnd", MK::Event, controls, nullptr, nullptr},
    {"OnValidating", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var Text: string)"},
    {"OnValidate", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var Text: string)"},
    {"OnActivate", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnDeactivate", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnDestroy", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnFocusChanged", MK::Event, bit(kForm), nullptr, nullptr},
    // Events of touch screens, virtual keyboards and saved states: kept, never run here.
    {"OnGesture", MK::Event, visual, nullptr, nullptr, "sv",
     "(Sender: TObject; const EventInfo: TGestureEventInfo; var Handled: Boolean)"},
    {"OnTap", MK::Event, visual, nullptr, nullptr, "s",
     "(Sender: TObject; const Point: TPointF)"},
    {"OnTouch", MK::Event, bit(kForm), nullptr, nullptr, "ss",
     "(Sender: TObject; const Touches: TTouches; const Action: TTouchAction)"},
    {"OnVirtualKeyboardShown", MK::Event, bit(kForm), nullptr, nullptr, "ss",
     "(Sender: TObject; KeyboardVisible: Boolean; const Bounds: TRect)"},
    {"OnVirtualKeyboardHidden", MK::Event, bit(kForm), nullptr, nullptr, "ss",
     "(Sender: TObject; KeyboardVisible: Boolean; const Bounds: TRect)"},
    {"OnSaveState", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnPresentationNameChoosing", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var PresenterName: string)"},
    {"OnClick", MK::Event, visual, nullptr, nullptr},
    {"OnDblClick", MK::Event, visual, nullptr, nullptr},
    {"OnEnter", MK::Event, controls, nullptr, nullptr},
    {"OnExit", MK::Event, controls, nullptr, nullptr},
    {"OnChange", MK::Event, bit(kEdit) | bit(kCheckBox), nullptr, nullptr},
    {"OnChangeTracking", MK::Event, bit(kEdit), nullptr, nullptr},
    {"OnTyping", MK::Event, bit(kEdit), nullptr, nullptr},
    {"OnKeyDown", MK::Event, visual, nullptr, nullptr, "vvs",
     "(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState)"},
    {"OnKeyUp", MK::Event, visual, nullptr, nullptr, "vvs",
     "(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState)"},
    {"OnKeyPress", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var Key: Char)"},
    {"OnMouseEnter", MK::Event, controls, nullptr, nullptr},
    {"OnMouseLeave", MK::Event, controls, nullptr, nullptr},
    {"OnResize", MK::Event, visual, nullptr, nullptr},
    {"OnShow", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnHide", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnCloseQuery", MK::Event, bit(kForm), nullptr, nullptr, "v",
     "(Sender: TObject; var CanClose: Boolean)"},
    {"OnClose", MK::Event, bit(kForm), nullptr, nullptr, "v",
     "(Sender: TObject; var Action: TCloseAction)"},
    {"OnCreate", MK::Event, bit(kForm), nullptr, nullptr},

    // TFont.
    {"Family", MK::Property, font, [](W& o) -> Value { return text(fontOf(o).family()); },
     [](W& o, const Value& v) {
         QFont f = fontOf(o);
         f.setFamily(qtext(v));
         setFont(o, f, stFamily);
     }},
    {"Name", MK::Property, font, [](W& o) -> Value { return text(fontOf(o).family()); },
     [](W& o, const Value& v) {
         QFont f = fontOf(o);
         f.setFamily(qtext(v));
         setFont(o, f, stFamily);
     }},
    {"Size", MK::Property, font,
     [](W& o) -> Value {
         const QFont f = fontOf(o);
         const double pt = f.pointSizeF();
         return pt == std::round(pt) ? integer(std::int64_t(pt)) : Value::real(pt);
     },
     [](W& o, const Value& v) {
         const double n = v.toReal();
         if (!(n >= 1 && n <= 1000)) throw ScriptError("Font.Size lies outside 1..1000");
         QFont f = fontOf(o);
         f.setPointSizeF(n);
         setFont(o, f, stSize);
     }},
    {"Color", MK::Property, font, [](W& o) -> Value { return integer(o.fontColor_); },
     [](W& o, const Value& v) {
         const int c = o.colourNumber(v, "Font.Color");
         setFontColour(o, c == clDefault ? 0 : c);
     }},
    {"Style", MK::Property, font,
     [](W& o) -> Value {
         const QFont f = fontOf(o);
         script::SetBits bits;
         if (f.bold()) bits.add(fsBold);
         if (f.italic()) bits.add(fsItalic);
         if (f.underline()) bits.add(fsUnderline);
         if (f.strikeOut()) bits.add(fsStrikeOut);
         return Value::set(bits);
     },
     [](W& o, const Value& v) {
         const script::SetBits& bits = v.setBits();
         for (int k = 0; k < 256; ++k)
             if (bits.has(k) && k > fsStrikeOut)
                 throw ScriptError(
                     "Font.Style takes a set of fsBold, fsItalic, fsUnderline and fsStrikeOut");
         QFont f = fontOf(o);
         f.setBold(bits.has(fsBold));
         f.setItalic(bits.has(fsItalic));
         f.setUnderline(bits.has(fsUnderline));
         f.setStrikeOut(bits.has(fsStrikeOut));
         setFont(o, f, stStyle);
     }},

    // TPosition (of a control).
    {"X", MK::Property, bit(kPosition), [](W& o) -> Value { return integer(o.left_); },
     [](W& o, const Value& v) { moveTo(o, o.pixels(v, "Position.X"), o.top_); }},
    {"Y", MK::Property, bit(kPosition), [](W& o) -> Value { return integer(o.top_); },
     [](W& o, const Value& v) { moveTo(o, o.left_, o.pixels(v, "Position.Y")); }},

    // TControlSize (a control's Size).
    {"Width", MK::Property, bit(kSize), [](W& o) -> Value { return widthOf(o); },
     [](W& o, const Value& v) { setWidth(o, o.pixels(v, "Size.Width", 0)); }},
    {"Height", MK::Property, bit(kSize),
     [](W& o) -> Value { return integer(o.live()->height()); },
     [](W& o, const Value& v) { setHeight(o, o.pixels(v, "Size.Height", 0)); }},
    {"PlatformDefault", MK::Property, bit(kSize),
     [](W& o) -> Value {
         o.live();
         return boolean(o.platformDefault_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.platformDefault_ = v.toBoolean();
     }},

    // TBounds (a control's Margins).
    {"Left", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[0]); },
     [](W& o, const Value& v) {
         o.margins_[0] = o.pixels(v, "Margins.Left");
         o.relayoutParent();
     }},
    {"Top", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[1]); },
     [](W& o, const Value& v) {
         o.margins_[1] = o.pixels(v, "Margins.Top");
         o.relayoutParent();
     }},
    {"Right", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[2]); },
     [](W& o, const Value& v) {
         o.margins_[2] = o.pixels(v, "Margins.Right");
         o.relayoutParent();
     }},
    {"Bottom", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[3]); },
     [](W& o, const Value& v) {
         o.margins_[3] = o.pixels(v, "Margins.Bottom");
         o.relayoutParent();
     }},

    // TTextSettings.
    {"Font", MK::ReadOnly, bit(kTextSettings), [](W& o) -> Value { return partOf(o, kFont); },
     nullptr},
    {"FontColor", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return argb(colourOf(o.fontColor_)); },
     [](W& o, const Value& v) { setFontColour(o, alphaColour(v, "TextSettings.FontColor")); }},
    {"HorzAlign", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return integer(o.textAlign_); },
     [](W& o, const Value& v) {
         o.textAlign_ = intBetween(v, "HorzAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"VertAlign", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return integer(o.vertAlign_); },
     [](W& o, const Value& v) {
         o.vertAlign_ = intBetween(v, "VertAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"WordWrap", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return boolean(o.textWordWrap_); },
     [](W& o, const Value& v) { setWordWrap(o, v.toBoolean()); }},

    // TBrush (a form's Fill).
    {"Color", MK::Property, bit(kFill),
     [](W& o) -> Value {
         QWidget* w = o.live();
         return argb(o.color_ == clDefault ? w->palette().color(QPalette::Window)
                                           : colourOf(o.color_));
     },
     [](W& o, const Value& v) {
         o.color_ = alphaColour(v, "Fill.Color");
         o.applyColors();
     }},
};

// The members a control or form keeps and reads back without acting on them: those of touch
// screens, virtual keyboards, spelling, input methods, styles, form factors, render quality,
// the mobile status bar, help files and pop-up menus, and the design-time ones.
struct StoredMember {
    const char* name;
    int classes;
    char type;  // 'b' Boolean, 'i' integer, 'e' enumeration 0..top, 'r' real, 's' text,
                // 'o' object or nil, 'c' alpha colour
    std::int64_t def = 0;
    std::int64_t top = 0;
};
const StoredMember storedTable[] = {
    {"CanParentFocus", controls, 'b'},
    {"ClipChildren", controls, 'b'},
    {"ClipParent", controls, 'b'},
    {"Locked", controls, 'b'},
    {"RotationAngle", controls, 'r'},
    {"ParentShowHint", controls, 'b', 1},
    {"TagFloat", visual, 'r'},
    {"TagString", visual, 's'},
    {"TagObject", visual, 'o'},
    {"AutoTranslate", captions, 'b', 1},
    {"Action", bit(kButton) | bit(kCheckBox), 'o'},
    {"Images", bit(kButton), 'o'},
    {"ImageIndex", bit(kButton), 'i', -1},
    {"IconTintColor", bit(kButton), 'c'},
    {"TintColor", bit(kButton), 'c'},
    {"KeyboardType", bit(kEdit), 'e', 0, 8},
    {"ReturnKeyType", bit(kEdit), 'e', 0, 5},
    {"CheckSpelling", bit(kEdit), 'b'},
    {"ControlType", bit(kEdit), 'e', 0, 1},
    {"ImeMode", bit(kEdit), 'e', imDontCare, imHanguel},
    {"StyleLookup", visual, 's'},
    {"StyleBook", bit(kForm), 'o'},
    {"DisableFocusEffect", controls, 'b'},
    {"EnableDragHighlight", controls, 'b', 1},
    {"FormFamily", bit(kForm), 's'},
    {"Quality", bit(kForm), 'e', 0, 2},
    {"ShowFullScreenIcon", bit(kForm), 'b'},
    {"HelpContext", visual, 'i'},
    {"HelpKeyword", visual, 's'},
    {"HelpType", visual, 'e', htContext, htContext},
    {"PopupMenu", controls, 'o'},
};

const StoredMember* findStored(Kind k, const std::string& lowerName) {
    for (const StoredMember& m : storedTable)
        if ((m.classes & bit(k)) && QString(m.name).toLower().toStdString() == lowerName) return &m;
    return nullptr;
}
Value storedDefault(const StoredMember& m) {
    switch (m.type) {
        case 'b':
            return boolean(m.def != 0);
        case 'r':
            return Value::real(double(m.def));
        case 's':
            return Value::string("");
        case 'o':
            return Value::nil();
        default:
            return integer(m.def);
    }
}
Value storedValue(const StoredMember& m, const Value& v) {
    switch (m.type) {
        case 'b':
            return boolean(v.toBoolean());
        case 'r': {
            const double x = v.toReal();
            if (!std::isfinite(x) || std::abs(x) > 1e9)
                throw ScriptError(std::string(m.name) + " lies outside -1e9..1e9");
            return Value::real(x);
        }
        case 's':
            return Value::string(v.toString());
        case 'o':
            if (!v.isNil() && !v.isObject())
                throw ScriptError(std::string(m.name) + " takes an object (or nil)");
            return v.isNil() ? Value::nil() : v;
        case 'c':
            return integer(alphaColour(v, m.name));
        case 'e':
            return integer(intBetween(v, m.name, 0, int(m.top)));
        default: {
            const std::int64_t x = v.toInteger();
            if (x < -2147483647LL - 1 || x > 2147483647LL)
                throw ScriptError(std::string(m.name) + " lies outside the range of Integer");
            return integer(x);
        }
    }
}

// The member of a class by its name in lower case (as the interpreter hands it over).
const Member* findMember(Kind k, const std::string& lowerName) {
    static const std::vector<std::string> lower = [] {
        std::vector<std::string> out;
        for (const Member& m : memberTable) out.push_back(QString(m.name).toLower().toStdString());
        return out;
    }();
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (lower[i] == lowerName && (memberTable[i].classes & bit(k))) return &memberTable[i];
    return nullptr;
}

bool readMember(ScriptWidget& o, Kind k, const std::string& name, Value& result) {
    const Member* m = findMember(k, name);
    if (!m) {
        const StoredMember* st = findStored(k, name);
        if (!st) return false;
        o.live();
        const auto it = o.stored_.find(name);
        result = it == o.stored_.end() ? storedDefault(*st) : it->second;
        return true;
    }
    if (m->kind == MK::Method) return false;
    if (m->kind == MK::Event) {
        o.live();
        const auto it = o.events_.find(name);
        result = it == o.events_.end() ? Value::nil() : it->second;
        return true;
    }
    result = m->get(o);
    return true;
}

bool writeMember(ScriptWidget& o, Kind k, const std::string& name, const Value& v) {
    const Member* m = findMember(k, name);
    if (!m && o.kind_ != kOutput) {
        const StoredMember* st = findStored(k, name);
        if (!st) return false;
        o.live();
        o.stored_[name] = storedValue(*st, v);
        return true;
    }
    if (!m || m->kind == MK::Method || m->kind == MK::ReadOnly || o.kind_ == kOutput) return false;
    if (m->kind == MK::Property) {
        m->set(o, v);
        return true;
    }
    o.live();
    if (v.isNil()) {
        o.events_.erase(name);
        return true;
    }
    // The routine's parameters must fit the event: the sender (or nothing), and for some
    // events the parameters after it, var parameters where the event hands back a value.
    const std::vector<bool> params = o.eventParams(v);
    bool fits = v.isRoutine();
    if (fits && m->shape) {
        const std::string shape = m->shape;
        fits = params.size() == shape.size() + 1;
        for (std::size_t i = 0; fits && i < shape.size(); ++i)
            fits = params[i + 1] == (shape[i] == 'v');
    } else if (fits) {
        fits = params.size() <= 1;
    }
    if (!fits)
        throw ScriptError(std::string(m->name) + " takes a procedure of the script" +
                          (m->signature ? std::string(" ") + m->signature : "") + " (or nil)");
    o.events_[name] = v;
    return true;
}

}  // namespace

bool ScriptWidget::getProperty(const std::string& name, Value& result) {
    return readMember(*this, kind_, name, result);
}

bool ScriptWidget::setProperty(const std::string& name, const Value& v) {
    return writeMember(*this, kind_, name, v);
}

bool ScriptWidget::callMethod(const std::string& name, std::vector<Value>& args, Value& result) {
    const Member* m = findMember(kind_, name);
    if (!m || m->kind != MK::Method) return false;
    if (int(args.size()) > m->argc) throw ScriptError("Too many actual parameters");
    if (int(args.size()) < m->argc) throw ScriptError("Not enough actual parameters");
    result = m->call ? m->call(*this, args) : m->get(*this);
    return true;
}

bool ScriptPart::getProperty(const std::string& name, Value& result) {
    return readMember(owner(), kind_, name, result);
}

bool ScriptPart::setProperty(const std::string& name, const Value& v) {
    return writeMember(owner(), kind_, name, v);
}

// ---- The classes ----------------------------------------------------------------------------

namespace {

// A script's form: its closing asks OnClose first, and Escape presses its Cancel button.
class ScriptDialog : public QDialog {
public:
    explicit ScriptDialog(QWidget* parent) : QDialog(parent) {}
    std::weak_ptr<ScriptWidget> object;

    void done(int r) override {
        auto o = object.lock();
        if (o && !o->allowClose()) return;
        QDialog::done(r);
        if (o && !o->modal() && o->freeOnClose_) o->free();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        auto o = object.lock();
        // A key that reaches the form from one of its controls went past the form's OnKeyDown
        // there already.
        QWidget* focus = focusWidget();
        if (o && (!focus || focus == this) && o->keyEvent("onkeydown", *e)) return;
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
            if (o && o->pressCancel()) return;
        QDialog::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        auto o = object.lock();
        QWidget* focus = focusWidget();
        if (o && (!focus || focus == this) && o->keyEvent("onkeyup", *e)) return;
        QDialog::keyReleaseEvent(e);
    }
};

// The events a widget has no signal for: clicks on labels, edits and forms, the focus coming
// and going, keys typed into an edit.
class WidgetEvents : public QObject {
public:
    explicit WidgetEvents(std::weak_ptr<ScriptWidget> o) : o_(std::move(o)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto o = o_.lock();
        if (!o || watched != o->widget()) return false;
        QWidget* w = o->widget();
        const bool form = o->kind() == kForm;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove: {
                const auto* m = static_cast<QMouseEvent*>(event);
                const QPoint at = m->position().toPoint();
                // A form hears the mouse only where none of its controls takes it.
                if (form && w->childAt(at)) break;
                return mouse(*o, *m, at);
            }
            case QEvent::Wheel: {
                const auto* e = static_cast<QWheelEvent*>(event);
                if (form && w->childAt(e->position().toPoint())) break;
                return o->wheelEvent(*e);
            }
            case QEvent::FocusIn:
                if (form) break;
                if (o->events_.count("oncanfocus")) {
                    std::vector<Value> can{Value::boolean(true)};
                    o->fire("oncanfocus", &can);
                    if (!o->widget()) return true;
                    if (!boolOr(can[0], true)) {
                        w->clearFocus();
                        return true;
                    }
                }
                o->dirty_ = false;
                o->fire("onenter");
                if (auto f = o->formOf()) f->fire("onfocuschanged");
                break;
            case QEvent::FocusOut:
                if (form) break;
                o->endEditing();
                if (o->widget()) o->fire("onexit");
                break;
            case QEvent::KeyPress:
                if (!form) return o->keyDown(*static_cast<QKeyEvent*>(event));
                break;
            case QEvent::KeyRelease:
                if (!form) {
                    const auto& k = *static_cast<QKeyEvent*>(event);
                    if (auto f = o->formOf(); f && f->keyEvent("onkeyup", k)) return true;
                    if (o->widget()) o->keyEvent("onkeyup", k);
                }
                break;
            case QEvent::Enter:
                o->fire("onmouseenter");
                break;
            case QEvent::Leave:
                o->fire("onmouseleave");
                break;
            case QEvent::Resize:
                if (form && o->events_.count("onconstrainedresize")) o->constrainedResize();
                if (!o->widget()) return false;
                if (form) o->relayout();
                o->fire("onresize");
                if (o->widget()) o->fire("onresized");
                break;
            case QEvent::Show:
                if (!o->styleApplied_) {
                    o->styleApplied_ = true;
                    o->fire("onapplystylelookup");
                }
                break;
            case QEvent::Hide:
                if (form && !event->spontaneous()) o->fire("onhide");
                break;
            case QEvent::WindowActivate:
                if (form) o->fire("onactivate");
                break;
            case QEvent::WindowDeactivate:
                if (form) o->fire("ondeactivate");
                break;
            case QEvent::Paint:
                if (!o->events_.count("onpainting") && !o->events_.count("onpaint")) break;
                o->paintEvent("onpainting");
                if (!o->widget()) return true;
                // The widget draws itself here, so that OnPaint comes after it.
                static_cast<QObject*>(w)->event(event);
                if (o->widget()) o->paintEvent("onpaint");
                return true;
            default:
                break;
        }
        return false;
    }

    // The mouse on a control or form: its events, the click of controls that have no click of
    // their own, and dragging a control whose DragMode is dmAutomatic. True when the widget is
    // not to see the event.
    static bool mouse(ScriptWidget& o, const QMouseEvent& m, const QPoint& at) {
        QWidget* w = o.widget();
        const QPoint global = m.globalPosition().toPoint();
        switch (m.type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                const bool twice = m.type() == QEvent::MouseButtonDblClick;
                o.pressed_ = true;
                if (m.button() == Qt::LeftButton && o.dragMode_ == dmAutomatic &&
                    o.kind() != kForm) {
                    o.dragPending_ = true;
                    o.dragFrom_ = global;
                }
                o.mouseEvent("onmousedown", m, twice);
                if (twice && o.widget() && m.button() == Qt::LeftButton) o.fire("ondblclick");
                return !o.widget();
            }
            case QEvent::MouseMove:
                if (o.dragPending_ && !o.dragging_ && (m.buttons() & Qt::LeftButton) &&
                    (global - o.dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
                    o.dragging_ = true;
                    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setDown(false);
                }
                o.mouseEvent("onmousemove", m);
                if (o.dragging_ && o.widget()) {
                    o.dragMove(global);
                    return true;
                }
                return !o.widget();
            default: {  // release
                o.pressed_ = false;
                o.mouseEvent("onmouseup", m);
                if (!o.widget()) return true;
                if (o.dragging_) {
                    o.dragDrop(global);
                    return true;
                }
                o.dragPending_ = false;
                if (m.button() == Qt::LeftButton && o.kind() != kButton && o.kind() != kCheckBox &&
                    w->rect().contains(at))
                    o.click();
                return !o.widget();
            }
        }
    }

private:
    std::weak_ptr<ScriptWidget> o_;
};

}  // namespace

ScriptObjects::ScriptObjects(script::Interpreter& interpreter,
                             std::function<QWidget*()> outputWindow, QWidget* dialogParent)
    : interpreter_(interpreter),
      outputWindow_(std::move(outputWindow)),
      dialogParent_(dialogParent) {}

ScriptObjects::~ScriptObjects() {
    endRun();
}

void ScriptObjects::registerClasses() {
    for (int k = 0; k < classCount; ++k)
        interpreter_.defineClass(classNameOf[k], [this, k](std::vector<Value>& args) {
            return Value::object(make(k, args));
        });
    output_ = std::make_shared<ScriptWidget>(*this, kOutput, nullptr);  // made when first used
    interpreter_.addConstant("scriptoutputForm", Value::object(output_));
    const std::pair<const char*, int> constants[] = {
        {"taLeftJustify", taLeftJustify},
        {"taRightJustify", taRightJustify},
        {"taCenter", taCenter},
        {"cbUnchecked", cbUnchecked},
        {"cbChecked", cbChecked},
        {"cbGrayed", cbGrayed},
        {"poDesigned", poDesigned},
        {"poScreenCenter", poScreenCenter},
        {"poMainFormCenter", poMainFormCenter},
        {"bsNone", bsNone},
        {"bsSingle", bsSingle},
        {"bsSizeable", bsSizeable},
        {"bsDialog", bsDialog},
        {"caNone", caNone},
        {"caHide", caHide},
        {"caFree", caFree},
        {"caMinimize", caMinimize},
        {"fsBold", fsBold},
        {"fsItalic", fsItalic},
        {"fsUnderline", fsUnderline},
        {"fsStrikeOut", fsStrikeOut},
        {"clDefault", clDefault},
        {"biSystemMenu", biSystemMenu},
        {"biMinimize", biMinimize},
        {"biMaximize", biMaximize},
        {"biHelp", biHelp},
        {"wsNormal", wsNormal},
        {"wsMinimized", wsMinimized},
        {"wsMaximized", wsMaximized},
        {"ssShift", ssShift},
        {"ssAlt", ssAlt},
        {"ssCtrl", ssCtrl},
        {"ssLeft", ssLeft},
        {"ssRight", ssRight},
        {"ssMiddle", ssMiddle},
        {"ssDouble", ssDouble},
    };
    for (const auto& [name, value] : constants)
        interpreter_.addConstant(name, Value::integer(value));
    for (const auto& [name, value] : virtualKeys)
        interpreter_.addConstant(name, Value::integer(value));
    for (const Enumeration& e : enumerations()) {
        interpreter_.addConstant(e.type, Value::object(std::make_shared<ScriptEnumeration>(e)));
        // The enumerations whose values carry their own prefix are constants as well (akLeft).
        const std::string type = e.type;
        if (type == "TAnchorKind" || type == "TDragMode" || type == "TMouseButton" ||
            type == "TEditCharCase" || type == "THelpType" || type == "TImeMode" ||
            type == "TBiDiMode")
            for (const Enumerator& v : e.values)
                interpreter_.addConstant(v.name, Value::integer(v.value));
    }
    for (const CursorShape& c : cursorShapes)
        interpreter_.addConstant(c.name, Value::integer(c.value));
    // A point for AbsoluteToLocal and LocalToAbsolute, a rectangle for BoundsRect.
    // Their coordinates lie within -1e9..1e9.
    auto coordinate = [](script::VirtualMachine& vm, int i, const char* routine) {
        const double x = vm.getInputArgAsFloat(i);
        if (!std::isfinite(x) || std::abs(x) > 1e9)
            throw ScriptError(std::string(routine) + ": a coordinate lies outside -1e9..1e9");
        return x;
    };
    interpreter_.defineMethod(
        "PointF", 2, script::ResultKind::Variant, [coordinate](script::VirtualMachine& vm) {
            vm.returnOutputArg(pointF(coordinate(vm, 0, "PointF"), coordinate(vm, 1, "PointF")));
        });
    interpreter_.defineMethod(
        "RectF", 4, script::ResultKind::Variant, [coordinate](script::VirtualMachine& vm) {
            double c[4];
            for (int k = 0; k < 4; ++k) c[k] = coordinate(vm, k, "RectF");
            vm.returnOutputArg(rectF(QRectF(QPointF(c[0], c[1]), QPointF(c[2], c[3]))));
        });
}

std::shared_ptr<ScriptWidget> ScriptObjects::make(int kind, std::vector<Value>& args) {
    if (args.size() != 1)
        throw ScriptError(std::string(classNameOf[kind]) +
                          ".Create takes one parameter, the owner (or nil)");
    std::shared_ptr<ScriptWidget> owner;
    if (!args[0].isNil()) {
        owner = args[0].isObject() ? std::dynamic_pointer_cast<ScriptWidget>(args[0].objectRef())
                                   : nullptr;
        if (!owner || (owner->kind() != kOutput && !owner->widget()))
            throw ScriptError("The owner is an object of the script, or nil");
    }
    QWidget* w = nullptr;
    QSize size;
    switch (Kind(kind)) {
        case kForm: {
            auto* d = new ScriptDialog(dialogParent_);
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            w = d;
            size = QSize(400, 300);
            break;
        }
        case kButton:
            w = new ScriptButton;
            size = QSize(75, 25);
            break;
        case kEdit:
            w = new QLineEdit;
            size = QSize(121, 21);
            break;
        case kLabel:
            w = new ScriptLabel;
            w->setFocusPolicy(Qt::NoFocus);
            // A label takes no mouse input until its HitTest is set.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        case kCheckBox:
            w = new ScriptCheckBox;
            size = QSize(97, 17);
            break;
        default:
            break;
    }
    auto o = std::make_shared<ScriptWidget>(*this, Kind(kind), w);
    const std::weak_ptr<ScriptWidget> weak = o;
    w->setMouseTracking(true);
    o->anchors_.add(akLeft);
    o->anchors_.add(akTop);
    if (kind == kLabel) o->hitTest_ = false;
    if (kind == kButton) o->textAlign_ = txCenter;
    o->initGeometry(size.width(), size.height());
    if (kind == kForm) {
        static_cast<ScriptDialog*>(w)->object = weak;
        o->visible_ = false;
        for (int icon : {biSystemMenu, biMinimize, biMaximize}) o->borderIcons_.add(icon);
    }
    if (kind == kLabel) o->canFocus_ = o->tabStop_ = false;
    for (int setting : {stFamily, stSize, stStyle, stFontColor}) o->styled_.add(setting);
    auto* events = new WidgetEvents(weak);
    events->setParent(w);
    w->installEventFilter(events);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [weak] {
            if (auto s = weak.lock()) s->click();
        });
        if (auto* p = qobject_cast<QPushButton*>(b)) {
            p->setAutoDefault(false);
            // Buttons of one GroupName that stay pressed release one another.
            QObject::connect(p, &QPushButton::toggled, p, [this, weak](bool on) {
                auto s = weak.lock();
                if (!on || !s || s->groupName_.isEmpty()) return;
                for (const auto& other : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
                    if (other != s && other->kind() == kButton && other->widget() &&
                        other->groupName_ == s->groupName_)
                        static_cast<QPushButton*>(other->widget())->setChecked(false);
            });
        }
    }
    if (auto* c = qobject_cast<QCheckBox*>(w))
        QObject::connect(c, &QCheckBox::stateChanged, c, [weak, c](int state) {
            auto s = weak.lock();
            if (!s) return;
            if (!s->allowGrayed_ && state != Qt::PartiallyChecked) c->setTristate(false);
            s->fire("onchange");
        });
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // OnChangeTracking follows every change; OnChange runs when editing ends (see
        // endEditing) or the script sets the text.
        QObject::connect(e, &QLineEdit::textChanged, e, [weak] {
            if (auto s = weak.lock()) s->textChanged();
        });
        QObject::connect(e, &QLineEdit::textEdited, e, [weak] {
            auto s = weak.lock();
            if (!s) return;
            s->dirty_ = true;
            s->fire("ontyping");
        });
    }
    if (owner && owner->kind() != kOutput) {
        owner->owned_.push_back(o);
        o->owner_ = owner;
    }
    objects_.push_back(o);
    return o;
}

bool ScriptObjects::dispatch(ScriptWidget& sender, const Value& handler, std::vector<Value>& args) {
    bool ran = false;
    if (handler.isRoutine()) {
        const auto keep = sender.shared_from_this();
        ++eventDepth_;
        ran = interpreter_.callEvent(handler, args);
        --eventDepth_;
    }
    if (interpreter_.stopping()) {
        endModals();
        return ran;
    }
    checkModals();
    return ran;
}

void ScriptObjects::checkModals() {
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o->kind() == kForm && o->modal() && o->modalResult_ != 0 && !o->closing_ && o->widget())
            static_cast<QDialog*>(o->widget())
                ->done(o->modalResult_ == int(mrCancel) ? QDialog::Rejected : QDialog::Accepted);
}

void ScriptObjects::endModals() {
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o->kind() == kForm && o->modal() && o->widget()) {
            if (o->modalResult_ == 0) o->modalResult_ = int(mrCancel);
            static_cast<QDialog*>(o->widget())->done(QDialog::Rejected);
        }
}

void ScriptObjects::endRun() {
    const auto objects = std::move(objects_);
    objects_.clear();
    for (const auto& o : objects) o->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList ScriptObjects::classNames() {
    QStringList names;
    for (int k = 0; k < classCount; ++k) names << classNameOf[k];
    return names;
}

QStringList ScriptObjects::members(const QString& className) {
    for (int k = 0; k < kindCount; ++k) {
        if (className.compare(QLatin1String(classNameOf[k]), Qt::CaseInsensitive) != 0) continue;
        QStringList out;
        for (const Member& m : memberTable)
            if (m.classes & bit(Kind(k)))
                out << QString::fromLatin1(m.name) + (m.kind == MK::Method ? "()" : "");
        for (const StoredMember& m : storedTable)
            if (m.classes & bit(Kind(k))) out << QString::fromLatin1(m.name);
        return out;
    }
    // The records: points, rectangles, the drag object and the parts a control keeps.
    static const std::pair<const char*, QStringList> records[] = {
        {"TPointF", {"X", "Y"}},
        {"TRectF", {"Left", "Top", "Right", "Bottom", "Width", "Height"}},
        {"TDragObject", {"Source", "Data", "Files"}},
        {"TCaret", {"Color", "Width", "Visible", "ReadOnly"}},
        {"TSizeConstraints", {"MinWidth", "MinHeight", "MaxWidth", "MaxHeight"}},
        {"TFormFactor", {"Width", "Height"}},
        {"TFormSystemStatusBar", {"BackgroundColor", "Visibility"}},
        {"TFormBorder", {"Styling"}},
    };
    for (const auto& [name, fields] : records)
        if (className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return fields;
    for (const Enumeration& e : enumerations()) {
        if (className.compare(QLatin1String(e.type), Qt::CaseInsensitive) != 0) continue;
        QStringList out;
        for (const Enumerator& v : e.values) out << QString::fromLatin1(v.name);
        return out;
    }
    return {};
}

QStringList scriptCompletions(const QString& textBeforeCursor) {
    // A name, the members selected after it (".TextSettings.Font"), and the dot just typed.
    static const QRegularExpression tail(
        "(?:^|[^A-Za-z0-9_.])([A-Za-z_][A-Za-z0-9_]*)((?:\\.[A-Za-z_][A-Za-z0-9_]*)*)\\.$");
    const auto m = tail.match(textBeforeCursor);
    // Nothing after a number ("1.") or a keyword ("end."); a word the editor cannot place
    // gets the message routines.
    if (!m.hasMatch()) return {};
    const QString name = m.captured(1);
    const QStringList path = m.captured(2).split('.', Qt::SkipEmptyParts);
    static const QStringList keywords = {"end", "begin", "then", "else", "do", "of", "nil"};
    if (path.isEmpty() && keywords.contains(name, Qt::CaseInsensitive)) return {};
    // The class of the name: the output window, a class or enumeration named itself, or the
    // last declaration (name: TClass) or construction (name := TClass.Create) before the cursor.
    QString cls;
    if (name.compare("scriptoutputForm", Qt::CaseInsensitive) == 0) {
        cls = "TscriptoutputForm";
    } else {
        for (const QString& c : ScriptObjects::classNames())
            if (name.compare(c, Qt::CaseInsensitive) == 0)
                return path.isEmpty() ? QStringList{"Create()"} : QStringList{};
        for (const Enumeration& e : enumerations())
            if (name.compare(QLatin1String(e.type), Qt::CaseInsensitive) == 0)
                return path.isEmpty() ? ScriptObjects::members(name) : QStringList{};
        const QString classes = ScriptObjects::classNames().join('|');
        const QRegularExpression typed(
            "\\b" + QRegularExpression::escape(name) + "\\s*(?::|:=)\\s*(" + classes + ")\\b",
            QRegularExpression::CaseInsensitiveOption);
        auto it = typed.globalMatch(textBeforeCursor);
        while (it.hasNext()) cls = it.next().captured(1);
    }
    if (path.isEmpty()) {
        if (!cls.isEmpty()) return ScriptObjects::members(cls);
        return {"ShowMessage()", "MessageDlg()"};
    }
    // A part of an object: Font, TextSettings, TextSettings.Font, Position, Margins, Fill. Of a
    // name whose class the editor cannot tell, the part's name alone decides.
    static const std::pair<const char*, const char*> parts[] = {
        {"Font", "TFont"},
        {"TextSettings", "TTextSettings"},
        {"Position", "TPosition"},
        {"Margins", "TBounds"},
        {"Padding", "TBounds"},
        {"TouchTargetExpansion", "TBounds"},
        {"Fill", "TBrush"},
        {"Size", "TControlSize"},
        {"RotationCenter", "TPosition"},
        {"Scale", "TPosition"},
        {"Caret", "TCaret"},
        {"Constraints", "TSizeConstraints"},
        {"FormFactor", "TFormFactor"},
        {"SystemStatusBar", "TFormSystemStatusBar"},
        {"Border", "TFormBorder"},
    };
    for (const QString& segment : path) {
        QString next;
        for (const auto& [part, partClass] : parts)
            if (segment.compare(QLatin1String(part), Qt::CaseInsensitive) == 0) next = partClass;
        if (next.isEmpty()) return {};
        // The part must be one of the class it is taken of (a form's Position is no part).
        if (!cls.isEmpty()) {
            int k = 0;
            while (k < kindCount && cls.compare(QLatin1String(classNameOf[k]), Qt::CaseInsensitive))
                ++k;
            const Member* member =
                k < kindCount ? findMember(Kind(k), segment.toLower().toStdString()) : nullptr;
            if (!member || member->kind != MK::ReadOnly) return {};
        }
        cls = next;
    }
    return ScriptObjects::members(cls);
}
