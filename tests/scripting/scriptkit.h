// What the tests of the script window share: a run of a script typed into the editor, and a
// stand-in user of the modal forms a script shows.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "scripting/scriptUnit.h"
#include "scripting/scriptoutputUnit.h"
#include "support/mainkit.h"
#include "support/testkit.h"

class ScriptRunTest : public MainFormTest {
protected:
    TscriptForm* open() {
        form().menuAction("Script>Open scripting")->trigger();
        return form().findChild<TscriptForm*>();
    }
    // Runs a script and returns the lines the run added to the Text page.
    QStringList run(const QString& text) {
        TscriptForm* s = open();
        EXPECT_NE(s, nullptr);
        const QString before = out() ? out()->textMemo->toPlainText() : QString();
        s->sourceMemo->setPlainText(text);
        s->runSpeedButton->click();
        QString added = out()->textMemo->toPlainText();
        added = before.isEmpty() ? added : added.mid(before.size() + 1);
        if (added.isEmpty()) return {};
        return added.split('\n');
    }
    TscriptoutputForm* out() { return form().findChild<TscriptoutputForm*>(); }
};

// Plays the user of the script's modal window: fills it as the test says and presses a button.
struct ModalUser : RecordingDialogHandler {
    std::function<void(QDialog&)> act;
    int shown = 0;
    bool execDialog(QDialog& dialog) override {
        ++shown;
        dialogCaptions << dialog.windowTitle();
        if (act) act(dialog);
        return dialog.result() == QDialog::Accepted;
    }
};

// Installs a ModalUser for one test and puts the recorder back afterwards.
struct ModalUserScope {
    ModalUser* user;
    std::unique_ptr<DialogHandler> previous;
    ModalUserScope() {
        auto h = std::make_unique<ModalUser>();
        user = h.get();
        previous = setDialogHandler(std::move(h));
    }
    ~ModalUserScope() { setDialogHandler(std::move(previous)); }
};

// What the window system's loop does once it is back: the posted events, among them the
// deletion of the widgets freed while their own events ran, and the deferred deletes.
inline void loopBack() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QPushButton* buttonNamed(QDialog& d, const QString& text) {
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}
