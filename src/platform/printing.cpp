#include "platform/printing.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <exception>
#include <functional>

#include "platform/dialogs.h"

QRectF printPlacement(const QSizeF& page, const QSizeF& picture) {
    const double W = page.width(), H = page.height();
    const double w = picture.width(), h = picture.height();
    if (!(W > 0 && H > 0 && w > 0 && h > 0)) return QRectF();
    double width = 0.6 * W;
    double height = width * h / w;
    const double room = 0.8 * H;  // from the top edge at 0.2 H down to the page's bottom
    if (height > room) {
        height = room;
        width = height * w / h;
    }
    return QRectF(0.2 * W, 0.2 * H, width, height);
}

namespace {

void printFailed(QPrinter& printer, QPainter& painter, const QString& reason) {
    printer.abort();
    if (painter.isActive()) painter.end();
    refuse("Printing failed: " + reason);
}

// Runs the print dialog and draws one page at 1200 dpi: paint gets the painter and the page's
// size in printer pixels. False when the user cancelled or printing failed (shown in an error
// box).
bool printPage(const std::function<void(QPainter&, const QSizeF&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printDialog(printer)) return false;
    printer.setResolution(1200);
    QPainter painter;
    try {
        if (!painter.begin(&printer)) {
            printFailed(printer, painter, "the print job could not be started");
            return false;
        }
        paint(painter, QSizeF(printer.width(), printer.height()));
        if (!painter.end() || printer.printerState() == QPrinter::Error) {
            printFailed(printer, painter, "the printer reported an error");
            return false;
        }
    } catch (const std::exception& e) {
        printFailed(printer, painter, QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

}  // namespace

bool printImage(const QImage& picture) {
    return printPage([&](QPainter& painter, const QSizeF& page) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target = printPlacement(page, QSizeF(picture.size()));
        if (!target.isEmpty()) painter.drawImage(target, picture);
    });
}

void printWidgetPicture(QWidget* layout) {
    if (!layout || layout->width() <= 0 || layout->height() <= 0) return;
    // The layout as it stands on screen, drawn by its widgets onto the printer at its
    // resolution: texts stay text and a graph is drawn again rather than stretched.
    // Widgets rendered straight onto a printer are drawn into a bitmap first; recorded as a
    // picture they draw their texts and lines, which the printer then draws at its resolution.
    QPicture picture;
    {
        QPainter recorder(&picture);
        layout->render(&recorder, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    printPage([&](QPainter& painter, const QSizeF& page) {
        const QRectF target = printPlacement(page, QSizeF(layout->size()));
        if (target.isEmpty()) return;
        painter.translate(target.topLeft());
        // A picture plays at the resolution of the device it is played on: its pixels are
        // the screen's, so the scale to the placed size is taken with that of the resolutions.
        const double sx = double(picture.logicalDpiX()) / painter.device()->logicalDpiX();
        const double sy = double(picture.logicalDpiY()) / painter.device()->logicalDpiY();
        painter.scale(sx * target.width() / layout->width(),
                      sy * target.height() / layout->height());
        painter.drawPicture(0, 0, picture);
    });
}
