#include "main/helpUnit.h"

#include <QVBoxLayout>

#include "main/menutable.h"
#include "platform/htmltext.h"

ThelpForm::ThelpForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("helpForm");
    setWindowTitle("Help");
    resize(800, 500);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new THTMLText(this);
    WebBrowser->setObjectName("WebBrowser");
    l->addWidget(WebBrowser);
}

void ThelpForm::execute() {
    WebBrowser->setText(menuHelpMarkup());
    show();
}
