/*
 * Makes a caption label whose font differs from the default only in weight.
 */
#include "platform/labels.h"

#include <QFont>
#include <QLabel>

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}
