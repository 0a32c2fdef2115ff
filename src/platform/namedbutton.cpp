/*
 * Builds a push button with a Latin-1 object name, owned by parent if given.
 */
#include "platform/namedbutton.h"

#include <QPushButton>
#include <QString>

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
