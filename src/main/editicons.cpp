/*
 * Supplies icons for four edit actions, preferring the desktop theme's and falling back on
 * pictures painted here. The theme name selects a drawing function, which runs once per pixmap
 * size on a painter scaled from the 32 x 32 grid. The drawing functions set their own pens and
 * brushes and paint from back to front, so the order of their calls decides what covers what.
 */
#include "main/editicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace editicons {

namespace {

// Every picture is drawn on a 32 x 32 design grid and scaled to the pixmap's size.
using DrawPicture = void (*)(QPainter&);

const QColor inkColor(60, 60, 60);
const QColor paperColor(255, 255, 255);
const QColor selectionColor(51, 120, 204);

// The width is in design-grid units and scales with the picture: 1.6 becomes 0.8 pixels in a
// 16-pixel icon.
QPen outlinePen(const QColor& c, double width = 1.6) {
    QPen pen(c, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet of paper with a folded corner and three lines of text.
void drawSheet(QPainter& p, const QRectF& r) {
    const double fold = r.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(outlinePen(inkColor));
    p.setBrush(paperColor);
    p.drawPath(sheet);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    p.setPen(outlinePen(selectionColor, 1.4));
    const double x0 = r.left() + 2.5, x1 = r.right() - 2.5;
    for (int k = 1; k <= 3; ++k) {
        // Dividing by 4.5 keeps the third line clear of the bottom edge: on a sheet 17 x 21 the
        // fold is 5.1, so the lines lie about 8.6, 12.2 and 15.7 below the top.
        const double y = r.top() + fold + k * (r.height() - fold) / 4.5;
        p.drawLine(QPointF(x0, y), QPointF(k == 3 ? (x0 + x1) / 2 : x1, y));
    }
}

void drawCut(QPainter& p) {
    // Two blades crossing at the pivot, each ending in a finger ring below.
    p.setPen(outlinePen(inkColor, 2.2));
    p.drawLine(QPointF(9, 2), QPointF(20.5, 21));
    p.drawLine(QPointF(23, 2), QPointF(11.5, 21));
    p.setPen(outlinePen(QColor(180, 30, 30), 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9.5, 25), 4.5, 4.5);
    p.drawEllipse(QPointF(22.5, 25), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(inkColor);
    // The blades mirror each other about x = 16 and cross near y = 13.6, so moving a blade means
    // moving this dot.
    p.drawEllipse(QPointF(16, 13.5), 1.6, 1.6);
}

void drawCopy(QPainter& p) {
    drawSheet(p, QRectF(3, 2, 17, 21));
    // The second sheet's opaque paper hides the part of the first that it overlaps.
    drawSheet(p, QRectF(12, 9, 17, 21));
}

void drawPaste(QPainter& p) {
    // A clipboard with its clip and a sheet on it.
    p.setPen(outlinePen(QColor(110, 70, 30)));
    p.setBrush(QColor(196, 140, 80));
    p.drawRoundedRect(QRectF(4, 4, 21, 26), 2, 2);
    p.setPen(outlinePen(inkColor));
    p.setBrush(QColor(190, 190, 190));
    p.drawRoundedRect(QRectF(9.5, 1.5, 10, 5.5), 1.5, 1.5);
    drawSheet(p, QRectF(13, 11, 16, 19));
}

void drawSelectAll(QPainter& p) {
    // A dashed frame around a block that is wholly selected.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(selectionColor.red(), selectionColor.green(), selectionColor.blue(), 90));
    p.drawRect(QRectF(4, 4, 24, 24));
    QPen dashed = outlinePen(inkColor, 1.6);
    // Round caps would lengthen each dash by half a pen width at both ends, shrinking the gaps
    // from 1.5 pen widths to 0.5.
    dashed.setCapStyle(Qt::FlatCap);
    dashed.setDashPattern({2.0, 1.5});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 3, 26, 26));
    p.setPen(outlinePen(selectionColor, 2.2));
    for (int k = 0; k < 4; ++k) {
        const double y = 9 + 5 * k;
        p.drawLine(QPointF(8, y), QPointF(k == 3 ? 17 : 24, y));
    }
}

DrawPicture pictureFor(const QString& themeName) {
    if (themeName == QLatin1String("edit-cut")) return drawCut;
    if (themeName == QLatin1String("edit-copy")) return drawCopy;
    if (themeName == QLatin1String("edit-paste")) return drawPaste;
    if (themeName == QLatin1String("edit-select-all")) return drawSelectAll;
    // An unknown name gives null, which drawn turns into an empty icon.
    return nullptr;
}

}  // namespace

QIcon drawn(const QString& themeName) {
    const DrawPicture draw = pictureFor(themeName);
    if (!draw) return QIcon();
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        // Painting must end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon icon(const QString& themeName) {
    // The fallback is an ordinary argument, so its four pixmaps are painted on every call, even
    // when the theme has the icon.
    return QIcon::fromTheme(themeName, drawn(themeName));
}

}  // namespace editicons
