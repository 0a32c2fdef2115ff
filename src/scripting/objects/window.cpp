// The script window's own controls on a form a script makes, and the handlers of its buttons:
// the same controls as the program's script window (scripteditor.h), here objects of the script
// that its members reach and its Align and Anchors place.
#include <QPushButton>
#include <utility>

#include "scripting/objects/events.h"
#include "scripting/objects/members.h"
#include "scripting/objects/widget.h"
#include "scripting/scripteditor.h"

namespace scriptobjects {

Value windowControl(ScriptWidget& o, const std::string& name) {
    o.live();
    const auto it = o.windowControls_.find(name);
    return it == o.windowControls_.end() ? Value::nil() : Value::object(it->second);
}

Value windowHandler(ScriptWidget& o, int action) {
    o.live();
    o.windowAction(action);
    return Value();
}

void ScriptWidget::windowAction(int action) {
    if (freed_ || !widget_) return;
    const auto self = shared_from_this();  // a run or a dialog may free the form meanwhile
    if (action == waClose) return close();
    const auto part = windowControls_.find("tmsfmxmemo1");
    auto* memo =
        part == windowControls_.end() ? nullptr : static_cast<ScriptMemo*>(part->second->widget());
    if (!memo) return;
    switch (action) {
        case waRun:
            if (host_.runText_) host_.runText_(*memo, lasterrorline_);
            break;
        case waOpen:
        case waSave: {
            // Nothing once the script has freed the window's file dialog.
            if (windowComponentsFreed_ & (action == waOpen ? wcOpenDialog : wcSaveDialog)) break;
            const QString file = action == waOpen ? memo->openFile() : memo->saveFile();
            if (!file.isEmpty())
                *recordOf(*this, action == waOpen ? "opendialog1" : "savedialog1")
                     ->field("filename") = Value::string(file.toStdString());
            break;
        }
        case waCopy:
            memo->copy();
            break;
        case waPaste:
            memo->paste();
            break;
        case waUndo:
            memo->undo();
            break;
        default:
            memo->redo();
            break;
    }
}

}  // namespace scriptobjects

void ScriptObjects::addWindowControls(const std::shared_ptr<scriptobjects::ScriptWidget>& form) {
    using namespace scriptobjects;
    const ScriptWindowControls c = makeScriptWindowControls(form->widget());
    auto part = [&](Kind kind, QWidget* w, const std::shared_ptr<ScriptWidget>& parent) {
        auto p = std::make_shared<ScriptWidget>(*this, kind, w);
        const QRect g = w->geometry();
        p->left_ = g.left();
        p->top_ = g.top();
        p->width_ = g.width();
        p->height_ = g.height();
        p->anchors_.add(akLeft);
        p->anchors_.add(akTop);
        for (int setting : {stFamily, stSize, stStyle, stFontColor}) p->styled_.add(setting);
        p->tabOrder_ = int(parent->heldCountBesides(*p));
        p->parent_ = parent;
        parent->addHeld(*p);
        p->owner_ = form;
        form->addOwned(p);
        form->windowControls_[w->objectName().toLower().toStdString()] = p;
        adopt(p);
        w->setMouseTracking(true);
        auto* events = new WidgetEvents(p);
        events->setParent(w);
        w->installEventFilter(events);
        return p;
    };
    part(kMemo, c.TMSFMXMemo1, form)->align_ = alClient;
    const auto panel = part(kPanel, c.Panel1, form);
    panel->align_ = alBottom;
    // Each button runs the window's handler, unless the script gave it an OnClick of its own.
    const std::pair<QPushButton*, WindowAction> buttons[] = {
        {c.runSpeedButton, waRun},   {c.openSpeedButton, waOpen},   {c.saveSpeedButton, waSave},
        {c.copySpeedButton, waCopy}, {c.pasteSpeedButton, waPaste}, {c.undoSpeedButton, waUndo},
        {c.redoSpeedButton, waRedo}, {c.closeSpeedButton, waClose}};
    for (const auto& [b, action] : buttons) {
        const auto s = part(kSpeedButton, b, panel);
        s->canFocus_ = s->tabStop_ = false;
        if (action == waClose) {
            s->anchors_ = script::SetBits();
            s->anchors_.add(akTop);
            s->anchors_.add(akRight);
        }
        s->anchorHere();
        const std::weak_ptr<ScriptWidget> weak = s;
        QObject::connect(b, &QPushButton::clicked, b, [weak, button = b, a = action] {
            auto s = weak.lock();
            if (!s || s->freed_) return;
            // The button's own press is on the stack: Close may free the form (caFree).
            const ScriptObjects::Busy busy(s->host_, button);
            if (s->events_.count("onclick")) {
                s->fire("onclick");
            } else if (auto f = s->owner_.lock()) {
                f->windowAction(a);
            }
        });
    }
    form->relayout();
}
