// A window a script makes (TscriptForm): a dialog whose closing asks the script first.
#pragma once

#include <QDialog>
#include <memory>

class QKeyEvent;

namespace scriptobjects {

class ScriptWidget;

// A script's form: its closing asks OnClose first, and Escape presses its Cancel button.
class ScriptDialog : public QDialog {
public:
    explicit ScriptDialog(QWidget* parent) : QDialog(parent) {}
    std::weak_ptr<ScriptWidget> object;

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

}  // namespace scriptobjects
