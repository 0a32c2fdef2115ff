#include "main/toolform.h"

#include <QCloseEvent>

#include "main/mainUnit.h"
#include "platform/openform.h"

TtoolForm::TtoolForm(QWidget* owner, const QString& caption) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
}

TmainForm& TtoolForm::main() const {
    if (auto* m = qobject_cast<TmainForm*>(parentWidget())) return *m;
    return *mainForm;
}

void TtoolForm::closeEvent(QCloseEvent* event) {
    if (!property(closedProperty).toBool()) {
        setProperty(closedProperty, true);
        FormClose();
    }
    event->accept();
}
