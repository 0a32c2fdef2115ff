/*
 * Builds a fixed-size white window that shows formatted text with a small picture over its corner
 * and a Close button beneath. The constructor lays out the widgets but sets no text; execute fills
 * it in and shows the window without waiting for it to close. Closing marks the window through a
 * property, then Qt deletes it, so a plain pointer to it must not be used after that.
 */
#include "main/aboutUnit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/htmltext.h"
#include "platform/openform.h"

#ifndef VORN_VERSION
// Used when the build defines no version. A definition must be a string, since aboutText passes it
// to arg.
#define VORN_VERSION "0.0"
#endif

namespace {
// The window's picture: a small bar chart with a fitted line, drawn at run time.
QPixmap programPicture() {
    QPixmap pix(64, 64);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const int heights[] = {14, 26, 20, 38, 46};
    // Bars are 8 wide, 11 apart, and stand on y = 58: the last, 46 high, starts at x = 50, y = 12.
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRect(6 + i * 11, 58 - heights[i], 8, heights[i]), QColor(0x1e, 0x5a, 0xc8));
    p.setPen(QPen(QColor(0xc8, 0x32, 0x1e), 2));
    p.drawLine(QPoint(6, 46), QPoint(60, 8));
    return pix;
}
}  // namespace

TaboutForm::TaboutForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("aboutForm");
    setWindowTitle("About");
    setFixedSize(399, 265);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    HTMLText = new THTMLText(this);
    HTMLText->setObjectName("HTMLText");
    HTMLText->setGeometry(24, 16, 353, 209);  // the picture lies over its top right corner
    // Created after HTMLText, so it stacks above it where the two overlap.
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName("TMSFMXBitmap1");
    pictureLabel->setGeometry(304, 24, 64, 64);
    pictureLabel->setPixmap(programPicture());
    closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("closeButton");
    closeButton->setGeometry(164, 232, 93, 24);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// The single arg call fills both %1 places, in the title and in the citation.
QString TaboutForm::aboutText() {
    return QString(
               // The picture lies over the text's top right corner: only the title stands
               // beside it.
               "<font size=\"18\"><b>Vorn %1</b></font><br><br><br><br>"
               "Statistics and data analysis for the natural sciences: univariate and "
               "multivariate statistics, model fitting, diversity, time series, "
               "morphometrics and stratigraphy.<br><br>"
               "Written by the Vorn developers.<br><br>"
               "<i>To cite the program:</i><br>"
               "Vorn developers (2026). Vorn: data analysis for the natural sciences, "
               "version %1.")
        .arg(VORN_VERSION);
}

void TaboutForm::closeEvent(QCloseEvent* event) {
    setProperty(closedProperty, true);
    QWidget::closeEvent(event);
}

void TaboutForm::execute() {
    HTMLText->setText(aboutText());
    show();
}
