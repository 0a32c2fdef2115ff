/*
 * Gives tool windows their shared frame: a top-level window that deletes itself on closing, a
 * button row, and access to the main window. The Close button goes through QWidget::close unless
 * onClose is given, and closeEvent then runs the subclass's FormClose.
 */
#include "main/toolform.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "main/mainUnit.h"
#include "platform/namedbutton.h"
#include "platform/openform.h"

TtoolForm::TtoolForm(QWidget* owner, const QString& caption) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
}

ToolButtons TtoolForm::addButtonBar(QWidget* window, QBoxLayout* layout, const QString& action,
                                    std::function<void()> onAction, ButtonsAt at,
                                    std::function<void()> onClose) {
    ToolButtons b;
    b.row = new QHBoxLayout;
    layout->addLayout(b.row);
    if (at == ButtonsAt::Right) b.row->addStretch(1);
    if (!action.isEmpty()) {
        b.action = namedButton(window, "computeButton", action);
        b.row->addWidget(b.action);
        QObject::connect(b.action, &QPushButton::clicked, window, std::move(onAction));
    }
    b.close = namedButton(window, "closeButton", "Close");
    b.row->addWidget(b.close);
    if (onClose)
        QObject::connect(b.close, &QPushButton::clicked, window, std::move(onClose));
    else
        QObject::connect(b.close, &QPushButton::clicked, window, &QWidget::close);
    return b;
}

TmainForm& TtoolForm::main() const {
    if (auto* m = qobject_cast<TmainForm*>(parentWidget())) return *m;
    return *mainForm;
}

void TtoolForm::closeEvent(QCloseEvent* event) {
    // The flag is set before FormClose runs, so a second close event, even one raised from within
    // FormClose, does not repeat that work.
    if (!property(closedProperty).toBool()) {
        setProperty(closedProperty, true);
        FormClose();
    }
    event->accept();
}
