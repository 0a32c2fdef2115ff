/*
 * Builds the help page anew at each execute(), measuring the captions first because the markup
 * needs the position of the description column.
 */
#include "main/helpUnit.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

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
    // The descriptions stand in one column, clear of the longest caption.
    const QFontMetricsF fm(WebBrowser->document()->defaultFont());
    qreal widest = 0;
    for (const MenuCommand& c : menuCommands())
        widest = std::max(widest, fm.horizontalAdvance(menuHelpCaption(c)));
    // At least 380, otherwise the widest caption plus three spaces, rounded up: 400.2 with spaces
    // 4 wide gives 413.
    const int x = std::max(380, int(std::ceil(widest + 3 * fm.horizontalAdvance(' '))));
    WebBrowser->setText(menuHelpMarkup(x));
    show();
}
