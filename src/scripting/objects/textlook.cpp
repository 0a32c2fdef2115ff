#include "scripting/objects/textlook.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace scriptobjects {

int alignmentOf(const TextLook& t) {
    const int across = t.across == txCenter     ? Qt::AlignHCenter
                       : t.across == txTrailing ? Qt::AlignRight
                                                : Qt::AlignLeft;
    const int down = t.down == txCenter     ? Qt::AlignVCenter
                     : t.down == txTrailing ? Qt::AlignBottom
                                            : Qt::AlignTop;
    return across | down;
}
// The text cut to a width with an ellipsis: after any character, or after a whole word.
QString trimmedText(const QFontMetrics& fm, const QString& s, int width, int trimming) {
    if (trimming == ttNone || fm.horizontalAdvance(s) <= width) return s;
    const QString cut = fm.elidedText(s, Qt::ElideRight, width);
    if (trimming == ttCharacter || cut.size() < 2) return cut;
    const QString kept = cut.left(cut.size() - 1);  // without the ellipsis
    if (kept.size() < s.size() && !s[kept.size()].isSpace()) {
        const int space = kept.lastIndexOf(' ');
        if (space > 0) return kept.left(space).trimmed() + QChar(0x2026);
    }
    return cut;
}
// Draws a control's text into its area as its look says.
void drawText(QWidget& w, QPainter& p, const QRect& area, const QString& s, const TextLook& t,
              QPalette::ColorRole role) {
    const int flags = alignmentOf(t) | (t.wrap ? int(Qt::TextWordWrap) : 0);
    const QString shown = t.wrap ? s : trimmedText(w.fontMetrics(), s, area.width(), t.trimming);
    w.style()->drawItemText(&p, area, flags, w.palette(), w.isEnabled(), shown, role);
}

// A button, check box and label that place their text as the script says (the platform's own
// drawing serves the settings it has itself).
// Whether a look is the one the platform's own drawing gives: text across as `across`, centred
// up and down, neither wrapped nor trimmed.
bool platformLook(const TextLook& t, int across) {
    return t.across == across && t.down == txCenter && !t.wrap && t.trimming == ttNone;
}
// Draws a button-like control as the style does without its text (opt, as the control set it
// up), then the text into the area that areaOf gives for opt, placed as the look says.
template <class Area>
void drawWithLook(QWidget& w, QStyleOptionButton opt, QStyle::ControlElement element,
                  const TextLook& look, QPalette::ColorRole role, Area areaOf) {
    QStylePainter p(&w);
    const QString s = opt.text;
    opt.text.clear();
    p.drawControl(element, opt);
    drawText(w, p, areaOf(opt), s, look, role);
}

void ScriptButton::paintEvent(QPaintEvent* e) {
    if (platformLook(look, txCenter)) return QPushButton::paintEvent(e);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    drawWithLook(*this, opt, QStyle::CE_PushButton, look, QPalette::ButtonText,
                 [this](const QStyleOptionButton& o) {
                     return style()
                         ->subElementRect(QStyle::SE_PushButtonContents, &o, this)
                         .adjusted(2, 0, -2, 0);
                 });
}

void ScriptCheckBox::paintEvent(QPaintEvent* e) {
    if (platformLook(look, txLeading)) return QCheckBox::paintEvent(e);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    drawWithLook(
        *this, opt, QStyle::CE_CheckBox, look, QPalette::WindowText,
        [this](const QStyleOptionButton& o) {
            const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, this);
            return QRect(box.right() + 5, 0, std::max(0, width() - box.right() - 5), height());
        });
}

void ScriptLabel::paintEvent(QPaintEvent* e) {
    if (trimming == ttNone || wordWrap()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QRect area = contentsRect();
    const QString shown = trimmedText(fontMetrics(), text(), area.width(), trimming);
    style()->drawItemText(&p, area, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

}  // namespace scriptobjects
