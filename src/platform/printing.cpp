#include "platform/printing.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <exception>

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
    MessageDlg("Printing failed: " + reason, mtError, mbOK);
}

}  // namespace

bool printImage(const QImage& picture) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printDialog(printer)) return false;
    printer.setResolution(1200);
    QPainter painter;
    try {
        if (!painter.begin(&printer)) {
            printFailed(printer, painter, "the print job could not be started");
            return false;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(1.0);
        const QRectF target =
            printPlacement(QSizeF(printer.width(), printer.height()), QSizeF(picture.size()));
        if (!target.isEmpty()) painter.drawImage(target, picture);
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

void printWidgetPicture(QWidget* layout) {
    if (!layout) return;
    const QImage picture = layout->grab().toImage();
    printImage(picture);
}
