// One object of a script: a window or control it made, or the output window, with the state its
// members work on. Its members are those of the member table (membertable.cpp), which serves the
// script and the editor's completion alike. The code is split by concern: widget.cpp (freeing,
// parents, tab order, colours, fonts), layout.cpp (size, Align, Anchors), events.cpp (the events
// and the input they come from), form.cpp (the script's windows: showing, closing, frame).
#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scripting/objects/enumerations.h"
#include "scripting/objects/records.h"
#include "scripting/scriptobjects.h"

class QColor;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace scriptobjects {

// A colour of a member: the script colour numbers (black .. brown), clDefault, or an alpha
// colour of the framework ($AARRGGBB).
QColor colourOf(std::int64_t c);

// The pixel nearest to a coordinate (halves upwards, the same on both sides of 0).
inline int pixel(double x) {
    return int(std::floor(x + 0.5));
}

// The components of a script window that are no controls (its editor's styler and its file
// dialogs), as bits of ScriptWidget::windowComponentsFreed_.
enum WindowComponent : unsigned { wcStyler = 1, wcOpenDialog = 2, wcSaveDialog = 4 };

class ScriptWidget;
// The output window lays out its controls again as it resizes (their Align and Anchors).
void watchOutputResize(ScriptWidget& output);

class ScriptWidget : public script::Object, public std::enable_shared_from_this<ScriptWidget> {
public:
    ScriptWidget(ScriptObjects& host, Kind kind, QWidget* widget)
        : host_(host), kind_(kind), widget_(widget), made_(++host.made_) {
        charge_.set(script::sharedBlock<ScriptWidget>());
    }

    std::string className() const override { return classNameOf[kind_]; }
    // Its class and the framework's ancestors of it (TButton is a TControl ... TObject).
    bool inheritsFrom(const std::string& cls) const override;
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
    // none ran. check, when given, sees extra as the routine left it and may convert or refuse
    // a var parameter's value there (its ScriptError is the routine's run-time error).
    bool fire(const char* event, std::vector<Value>* extra = nullptr,
              const std::function<void(std::vector<Value>& extra)>& check = {});

    void click();

    // A form's ModalResult set by the script: a modal form closes with it (after the running
    // event, if one runs).
    void setModalResult(int r);

    // The control on this form that has (or last got) the focus.
    Value activeControl();

    // Escape on a form: its visible Cancel button is pressed; false when it has none.
    bool pressCancel();

    std::vector<bool> eventParams(const Value& handler) const;

    // Frees the object, the objects it owns and the controls on it, however deep they nest:
    // their widgets go innermost first, then what each of them held (see releaseHeld).
    void free();

    // A control of a script window (its editor, button panel or buttons).
    bool windowPart() const { return kind_ == kMemo || kind_ == kPanel || kind_ == kSpeedButton; }
    // The handler of a script window's button (WindowAction), acting on the window's own
    // editor (window.cpp). Nothing when the script freed the editor.
    void windowAction(int action);

    // The form's closing (a button's modal result, Close, the close box, Escape): OnCloseQuery
    // may refuse it with CanClose, then OnClose decides with its Action; false keeps the form
    // open. A showing closes once: a request after its closing was allowed asks nothing.
    bool allowClose();
    // The form hides: OnHide, once a showing.
    void hidden();
    // The form shows (Show, ShowModal): its closing and hiding are to come.
    void newShowing();

    // Controls are at least as wide as their text; a label with AutoSize fits its text.
    void fit();

    // ---- Alignment: the controls of a parent placed by their Align and Margins ----

    void relayoutParent();

    // Lays out the aligned controls on this form (or the output window): the edges first
    // (MostTop .. MostRight, then Top .. Right, each taking its strip of what is left), then
    // the controls that fill, centre or fit into what is left. The controls placed anew lay out
    // what they hold in turn, before this returns (within another layout: after that one).
    void relayout();
    // The layout of the controls on this one alone.
    void layOutHeld();

    // The geometry the script gave a control and its parent's size then: what Anchors and Align
    // Scale keep as the parent resizes.
    void anchorHere();
    // A control that is not aligned keeps its distances to the sides it is anchored to (the
    // middle of the two when anchored to neither); one aligned with Scale grows and shrinks
    // with its parent.
    void followParent(const QSizeF& parent);

    // Places the control (clamped to the range a script may give) and lays out what it holds.
    void setBounds(double x, double y, double w, double h);

    void placeAtEdge(QRectF& r);

    void placeWithin(const QRectF& r);

    // ---- Geometry: the framework's Single coordinates, drawn at the nearest pixel ----

    // A control's size as the framework holds it (a label sized to its text, or a control
    // widened to hold its caption, has the size it is drawn at); a form's client area.
    QSizeF sizeF();
    // The area a control's aligned and anchored controls are laid out in (before Padding).
    QSizeF contentSize() {
        return kind_ == kForm || kind_ == kOutput ? QSizeF(live()->size()) : sizeF();
    }
    // Where the control is drawn: its edges at the nearest pixels, so that controls side by side
    // stay side by side.
    QRect pixelRect();
    void applyGeometry();

    // ---- Keys ----

    // A key's Key (the virtual key code) and KeyChar (the typed character, empty for #0) on
    // its way through the routines of the form and then the control: each sees them as the one
    // before left them.
    struct KeyParams {
        std::int64_t key = 0;
        QString keyChar;
    };
    static KeyParams keyParams(const QKeyEvent& e);
    // OnKeyDown or OnKeyUp with Key, KeyChar and Shift, which change k as the routine leaves
    // them. True when Key and KeyChar are both 0 (the key is eaten).
    bool keyEvent(const char* event, const QKeyEvent& e, KeyParams& k);

    // A key pressed on a control: the form sees it first, then the control's OnKeyDown, then
    // an edit's own filters. True when the control is not to get the key as typed.
    bool keyDown(const QKeyEvent& e);

    void applyFocusPolicy();

    // Font settings the script assigned are the control's own; those left in StyledSettings
    // follow the platform's style.
    void ownSetting(int setting);
    void applyStyled(const script::SetBits& bits);

    // Where the text sits: TextAlign (and HorzAlign) across, VertAlign up and down.
    // Where the text sits and how it fits: TextAlign (HorzAlign) across, VertTextAlign
    // (VertAlign) up and down, Trimming and WordWrap.
    void applyTextAlign();

    void initGeometry(int w, int h);

    // ---- Editing ----

    // Every change of an edit's text: CharCase applies, OnChangeTracking runs.
    void textChanged();
    // Editing ends (Return, or the focus leaves): OnValidating and OnValidate see the text the
    // user edited and may change it, then OnChange runs if the text is not what it was.
    void endEditing();
    // The script changed the text (or editing ended): OnChange, once, if it changed.
    void textSetByScript();

    // ---- Mouse ----

    static script::SetBits shiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b, bool twice = false);
    // OnMouseDown and OnMouseUp (Button, Shift, X, Y) and OnMouseMove (Shift, X, Y).
    void mouseEvent(const char* event, const QMouseEvent& m, bool twice = false);
    // OnMouseWheel (Shift, WheelDelta, var Handled): true when the routine handled it.
    bool wheelEvent(const QWheelEvent& e);

    // ---- Dragging a control onto another control of its form ----

    // The control of this one's form (or the form itself) under a point of the screen that
    // takes the mouse there; nil over this control or one it holds.
    std::shared_ptr<ScriptWidget> controlAt(const QPoint& global);
    Value dragData();
    static Value localPoint(ScriptWidget& target, const QPoint& global);
    void dragMove(const QPoint& global);
    void dragDrop(const QPoint& global);

    // OnPainting before the control draws itself and OnPaint after (Canvas, ARect).
    void paintEvent(const char* event);

    // ---- Coordinates (coordinates.cpp) ----

    // The one mapping from this control's own coordinates to its form's client area (the
    // framework's absolute coordinates), through the controls that hold it; a form's own are its
    // absolute ones. Every member that converts a point or tests a hit (LocalToAbsolute,
    // AbsoluteToLocal, AbsoluteRect, AbsoluteMatrix, LocalToScreen, ConvertLocalPointTo,
    // PointInObject, ObjectAtPoint, the drag events' points) goes through it.
    QTransform absoluteMatrix();
    // The control's own turn and scale (RotationAngle, RotationCenter, Scale) in its parent's
    // coordinates less its position: scaled from its top-left, turned about its scaled centre.
    QTransform ownMatrix();
    // Draws and hits a turned or scaled control through ownMatrix (transform.cpp); an
    // untransformed one draws and hits itself.
    void applyTransform();
    QPointF localToAbsolute(const QPointF& p);
    QPointF absoluteToLocal(const QPointF& p);
    // Between the absolute coordinates of this object's window and the screen.
    QPointF absoluteToScreen(const QPointF& p);
    QPointF screenToAbsolute(const QPointF& p);
    // Whether a point (absolute) lies on this control.
    bool pointInObject(const QPointF& absolute);
    // The object that takes the mouse at a point of the screen: the topmost control there that
    // is visible, enabled and hit-testable, this one's children before itself; nil for none.
    std::shared_ptr<ScriptWidget> objectAtPoint(const QPointF& screen);
    // The same at a point of the form's client area (absolute). A child draws only within its
    // parent, and so takes the mouse only there.
    std::shared_ptr<ScriptWidget> hitAt(const QPointF& absolute);
    // This object's children, the topmost (the last drawn) first.
    std::vector<std::shared_ptr<ScriptWidget>> childrenTopFirst();
    // The controls on this object in their order (the framework's Children).
    std::vector<std::shared_ptr<ScriptWidget>> heldControls() const;
    // Whether this control takes the mouse (Visible, enabled, HitTest).
    bool takesHits();
    // The chain of parents: the form or output window at its top (nil on none), and whether
    // o is this object or one it holds.
    std::shared_ptr<ScriptWidget> topParent();
    bool holds(const ScriptWidget& o) const;
    // A turned control is drawn, with everything it holds, by its view: the widgets themselves
    // take no mouse input then (transform.cpp). Applies to this control and those it holds.
    void applyHitTesting();
    bool underTurnedParent();
    // The views of the turned controls that hold this one take in a change of what they hold.
    void syncTurnedParents();
    // Moves this control to place index among its parent's children (the framework's Index):
    // drawn in that order, and its aligned siblings laid out in it at once.
    void setIndex(std::int64_t index);
    // Stacks this control's widget (and the view that draws it turned) among those of its
    // siblings as its place among its parent's children says: the last drawn on top.
    void restack();
    // The same among siblings already listed (this control at place `at`), for a parent that
    // restacks all its children in one pass.
    void restackAmong(const std::vector<std::shared_ptr<ScriptWidget>>& siblings, std::size_t at);
    // Its widget (and its view) under above, a sibling's widget on the same widget, or on top
    // when above is null.
    void stackUnderWidget(QWidget* above);

    void applyCursor();

    // ---- Hints, focus by the parent, drag highlight ----

    // A control whose ParentShowHint is True shows its hint when its parent's ShowHint is True;
    // the tooltips of a form's controls follow the form's ShowHint.
    bool showsHint();
    void applyHint();
    // The highlight of a control while a dragged control it accepts is over it.
    void showDragHighlight(bool on);

    // A window larger than the screens cannot be painted (its picture would take gigabytes):
    // while a form shows, it is held, frame and all, within the screens' available area.
    QSize paintableSize();
    void holdToScreen();
    // The window system's frame around the form (none for a borderless one).
    QMargins windowFrame();

    // A form's OnConstrainedResize: the routine may change the bounds of Constraints as the
    // form resizes (0: no bound).
    void constrainedResize();
    std::shared_ptr<ScriptRecord> recordOfForm(const std::string& name);

    // A form's frame: its FormStyle above the others, FullScreen.
    void applyFormStyle();

    // The memory of a new object of a class scripts make, widget and all, charged against the
    // limit of the values of scripts before the widget is made (ScriptError "Out of memory" when
    // it does not fit): the window system's share is given back when the object is freed, the
    // object's own record when the last value holding it goes.
    void chargeWidget();

    // ---- State the member table works on ----

    script::MemoryCharge charge_;
    ScriptObjects& host_;
    Kind kind_;
    QPointer<QWidget> widget_;
    std::uint64_t made_;  // its number among the objects made (see ScriptObjects::Busy)
    bool freed_ = false;
    std::size_t slot_ = std::size_t(-1);  // its place in the run's list of objects
    bool modal_ = false;
    bool closing_ = false;
    bool closed_ = false;   // this showing's closing ran (OnCloseQuery, OnClose)
    bool hideRan_ = false;  // this showing's OnHide ran
    bool freeOnClose_ = false;
    bool closingByScript_ = false;  // its Close runs (see ScriptDialog::done)
    bool visible_ = true;
    bool autoSize_ = true;
    bool transparent_ = true;
    bool positioned_ = false;
    bool showHint_ = false;
    bool cancel_ = false;
    bool allowGrayed_ = false;
    // A control's place and size are the framework's Singles (a form's are whole pixels).
    float left_ = 0;
    float top_ = 0;
    float width_ = 0;  // as the script set it (controls may be wider to hold their text)
    float height_ = 0;
    bool fitWidth_ = false;   // drawn as wide as its text (a label's AutoSize, a caption)
    bool fitHeight_ = false;  // drawn as high as its text (a label's AutoSize)
    int modalResult_ = 0;
    std::int64_t color_ = clDefault;  // a colour number or an alpha colour, as set
    std::int64_t fontColor_ = 0;      // black
    int align_ = alNone;
    float margins_[4] = {0, 0, 0, 0};  // left, top, right, bottom
    double opacity_ = 1;
    bool canFocus_ = true;
    bool tabStop_ = true;
    bool layingOut_ = false;
    bool layoutPending_ = false;  // its layout waits for the running one (layout.cpp)
    bool killFocusByReturn_ = false;
    int textAlign_ = txLeading;
    int vertAlign_ = txCenter;
    int trimming_ = ttNone;
    bool textWordWrap_ = false;
    bool destroying_ = false;
    bool styleApplied_ = false;
    bool platformDefault_ = false;
    int biDiMode_ = 0;               // bdLeftToRight
    QPointer<QObject> resizeWatch_;  // the output window's, once a control sits on it
    QPointer<QObject> frameWatch_;   // a form's, once it shows (holdToScreen)
    bool widthSet_ = false;          // the script gave the width (else it fits the caption)
    bool hitTest_ = true;
    bool parentShowHint_ = true;
    bool canParentFocus_ = false;
    bool enableDragHighlight_ = true;
    QPointer<QWidget> dragHighlight_;
    bool pressed_ = false;
    bool painting_ = false;      // its OnPainting or OnPaint runs
    bool repaintAfter_ = false;  // a paint was asked for meanwhile
    bool dirty_ = false;         // an edit's text was edited since its editing last ended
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
    QRectF anchorBase_;
    QSizeF anchorParent_;
    // Dragging this control with the mouse (DragMode dmAutomatic): where the press was, whether
    // a drag runs, the control under the mouse and what its OnDragOver answered.
    QPoint dragFrom_;
    bool dragPending_ = false;
    bool dragging_ = false;
    std::weak_ptr<ScriptWidget> dragTarget_;
    int dragOperation_ = doNone;
    std::map<std::string, Value> stored_;  // the members the control only keeps
    double rotationAngle_ = 0;             // degrees, clockwise
    QPointer<QWidget> turned_;             // draws a transformed control (transform.cpp)
    // As applyHitTesting and applyHint last found them: a turned control holds this one; its
    // hint shows.
    bool underTurned_ = false;
    bool hintShown_ = false;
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
    // The controls that sit on this one, in the order they joined it or their Index put them.
    // One that leaves from the middle leaves an empty slot (heldHoles_ of them), closed when
    // they make up half the list; the last one goes from the end at once. A control knows its
    // slot on its parent (heldSlot_), so that it leaves in a constant time.
    std::vector<std::weak_ptr<ScriptWidget>> held_;
    std::size_t heldHoles_ = 0;
    std::size_t heldSlot_ = 0;
    // The objects it owns (its Components) in their order: a freed one leaves an empty slot,
    // those before ownedFront_ are all empty, ownedHoles_ are the empty ones after it (the
    // last slot is never empty). A component knows its slot (ownedSlot_). ownedTree_ counts
    // the slots that hold one, as a binary indexed tree (node k, from 1, at k - 1, counts the
    // lowest set bit of k slots ending at slot k - 1), so that the one at an index and the
    // index of one are found past the empty slots in a logarithmic time.
    std::vector<std::shared_ptr<ScriptWidget>> owned_;
    std::vector<std::uint32_t> ownedTree_;
    std::size_t ownedFront_ = 0;
    std::size_t ownedHoles_ = 0;
    std::size_t ownedSlot_ = 0;
    // The WindowComponents of a script window that the script freed.
    unsigned windowComponentsFreed_ = 0;
    // A script window's: its controls by their names in lower case, the editor line of its last
    // error, and whether it outlived the run that made it.
    std::map<std::string, std::shared_ptr<ScriptWidget>> windowControls_;
    int lasterrorline_ = -1;
    bool kept_ = false;
    // The framework's public members beyond the published ones.
    bool dragOver_ = false;         // a drag hovers over this control
    double disabledOpacity_ = 0.6;  // kept: disabled controls draw as the platform greys them
    int fillKind_ = 0;              // a form's Fill.Kind (TBrushKind.None until a colour is set)
    std::weak_ptr<ScriptWidget> focusControl_;  // a label's FocusControl
    // The objects of classes scripts do not know (Canvas, Scene, Handle ...), one per object.
    std::map<std::string, std::shared_ptr<script::Object>> opaque_;

    // ---- Helpers of the members ----

    // The form a control sits on, directly or in the controls that hold it.
    std::shared_ptr<ScriptWidget> formOf() {
        auto top = topParent();
        return top && top->kind_ == kForm ? top : nullptr;
    }

    // A control shows only on a parent; a form shows when made visible (not while modal).
    void applyVisible();

    void setParentObject(const Value& v);
    // Its widget goes onto the parent it has now (nil: none), after a move out of a window whose
    // paint was running (see ScriptObjects::movesLater).
    void placeOnParent();
    // Leaves the list of the controls on its parent.
    void leaveParent();
    // c joins the controls on this one, at the end.
    void addHeld(ScriptWidget& c);
    // The list of the controls on this one put anew (its Index moved one), or rid of its empty
    // slots: each control's slot follows.
    void assignHeld(std::vector<std::weak_ptr<ScriptWidget>> list);
    // The number of the controls on this one, c left out: heldControls().size() (less one when
    // c sits on it) in a constant time: a control that is freed or moves leaves the list of a
    // parent that is not freed at once, so that every slot of it that is not empty holds one
    // that sits on it.
    std::size_t heldCountBesides(const ScriptWidget& c) const;
    // Leaves its owner's Components (freed; the owner stays).
    void leaveOwner();
    // Its Components: a new one joins them at the end; their number in a constant time; the
    // one at index (from 0, within their number) and the index of one of them in a constant
    // time while no component from the middle went, and past the empty slots in a logarithmic
    // time after one did. The empty slots are closed (closeOwned) when they make up half the
    // list, or before the components are put in another order.
    void addOwned(const std::shared_ptr<ScriptWidget>& c);
    std::size_t ownedCount() const { return owned_.size() - ownedFront_ - ownedHoles_; }
    const std::shared_ptr<ScriptWidget>& ownedAt(std::size_t index) const;
    std::size_t ownedIndex(const ScriptWidget& c) const;
    void closeOwned();
    // The slot at `slot` emptied, in the counts of ownedTree_; the components in the first
    // `count` slots.
    void countOwnedGone(std::size_t slot);
    std::size_t ownedBefore(std::size_t count) const;
    // The first half of free: OnDestroy, then the object counts as freed; false when it was
    // freed already (or its OnDestroy freed it). dropWidget is the second: the widget goes.
    bool beginFree();
    void dropWidget();
    // Free destroys an object whatever holds it (a TagObject is a plain reference): the values
    // it held go with it, so that objects holding one another, or themselves, do not keep each
    // other alive, and what they held gives its memory back at once.
    void releaseHeld();

    std::vector<std::shared_ptr<ScriptWidget>> siblingsOn(const ScriptWidget* parent);

    // Tab moves through the controls of a parent in the order of their TabOrder (0, 1, ...).
    void setTabOrder(int order);
    void applyTabOrder();

    // The colour a number stands for: the script colours black .. brown, or clDefault.
    static int colourNumber(const Value& v, const char* member);
    void applyColors();

    static int pixels(const Value& v, const char* name, int lowest = -100000);
    // A coordinate or size of a control: a Single of the framework within lowest..100000.
    static float single(const Value& v, const char* name, double lowest = -100000);

    // A form's Width and Height take in the window frame once the window system has given it
    // one; ClientWidth and ClientHeight are the area inside.
    QSize frameExtra();
    void resizeTo(double w, double h);

    // A form with a fixed frame keeps its size; Constraints bound the size of another (0: no
    // bound).
    void applySizeLimits();
    // The frame of a form: its BorderStyle and the title bar's BorderIcons.
    void applyBorderStyle();

    // Where Position puts a form as it shows.
    void place();

    void showForm();

    int showModal();

    void close();

    // A key typed into an edit: OnKeyPress sees it as Key and may change it, or drop it with
    // #0. True when the edit is not to get the key as typed.
    bool keyPress(const QKeyEvent& e);

    static Value text(const QString& s) { return Value::string(s.toStdString()); }
};

// An object of a class scripts do not know (a canvas, a scene, a window handle ...): one per
// object and class, which scripts hold, compare with nil and hand back to the members that take
// an object.
Value opaqueObject(ScriptWidget& o, const std::string& cls);
// A label's accelerator key ("&" in its text): the focus goes to its FocusControl.
void focusLabelTarget(ScriptWidget& label);
// Ends the animations running on a widget, where they are, as its object is freed
// (animation.cpp).
void endAnimations(QWidget* w);

}  // namespace scriptobjects
