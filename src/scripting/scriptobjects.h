// The classes scripts work with through their members: TscriptForm (a window the script builds
// and shows, modally with ShowModal), TButton, TEdit, TLabel and TCheckBox, and the script
// output window as the object scriptoutputForm (a parent for controls). A script makes an object
// with Create(owner) (nil or an object that frees it with itself), places a control with
// Parent := a form or scriptoutputForm, and reads and writes its members:
//
//   TscriptForm  Caption, Left, Top, Width, Height, Visible, Enabled, ModalResult;
//                ShowModal (the modal result: the ModalResult of the button that closed it,
//                mrOk when accepted otherwise, mrCancel when closed), Close, Free
//   TButton      Caption (= Text), Left, Top, Width, Height, Visible, Enabled, Parent, Owner,
//                ModalResult (a click sets the form's and closes it), OnClick; Free
//   TEdit        Text, geometry, Visible, Enabled, Parent, Owner; Free
//   TLabel       Caption (= Text), geometry, Visible, Enabled, Parent, Owner, OnClick; Free
//   TCheckBox    Caption (= Text), Checked, geometry, Visible, Enabled, Parent, Owner,
//                OnClick; Free
//
// Geometry is in pixels; a form's Width and Height are its client area. OnClick takes a
// procedure of the script with one parameter, the sender; it runs while the script waits in
// ShowModal or sleep. Modal windows go through the dialog layer (ExecDialog), so tests and the
// driver never block. Every object a run made and did not free is freed when the run ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "scripting/interp/scriptinterp.h"

class QWidget;
class ScriptWidget;

class ScriptObjects : public QObject {
    Q_OBJECT
public:
    // outputWindow: the script output window; dialogParent: the window script forms belong to.
    ScriptObjects(script::Interpreter& interpreter, std::function<QWidget*()> outputWindow,
                  QWidget* dialogParent);
    ~ScriptObjects() override;

    // Defines the classes and the constant scriptoutputForm with the interpreter.
    void registerClasses();
    // Frees every object of the run that is still alive (after the run).
    void endRun();
    // Ends every modal form of the run (a stop of the run while one shows).
    void endModals();

    // The members of a class as the editor offers them after "." ("Caption", "ShowModal()"),
    // empty for a name that is no class of these.
    static QStringList members(const QString& className);
    static QStringList classNames();

private:
    friend class ScriptWidget;
    std::shared_ptr<ScriptWidget> make(int kind, std::vector<script::Value>& args);
    // Runs an event routine of the script for sender, then ends the modal forms whose modal
    // result is now set.
    void dispatch(ScriptWidget& sender, const script::Value& handler);
    void checkModals();

    script::Interpreter& interpreter_;
    std::function<QWidget*()> outputWindow_;
    QPointer<QWidget> dialogParent_;
    std::vector<std::shared_ptr<ScriptWidget>> objects_;  // made in this run
    std::shared_ptr<ScriptWidget> output_;
    int eventDepth_ = 0;
};

// The text before the cursor ends in "name." : what the editor offers there. A variable
// declared with a class type or assigned a class's Create gets that class's members, a class
// name gets Create, anything else the language's message routines.
QStringList scriptCompletions(const QString& textBeforeCursor);
