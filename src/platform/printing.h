// Printing of a window: its layout drawn on one page at the printer's resolution, through the
// print dialog.
#pragma once

#include <QRectF>
#include <QSizeF>

class QImage;
class QWidget;

// Where a picture goes on a page (both in printer pixels): 20 % of the page width from the left
// and 20 % of the page height from the top, 60 % of the page width wide, aspect ratio kept. A
// picture that would then run below the page is shrunk, aspect kept, until its bottom edge is the
// page's bottom edge. An empty page or picture gives an empty rectangle.
QRectF printPlacement(const QSizeF& page, const QSizeF& picture);

// Prints a picture after the print dialog, one page at 1200 dpi. False when the user cancelled or
// printing failed (the failure has been shown in an error box).
bool printImage(const QImage& picture);

// Prints a widget (every window passes its Layout1) as it shows on screen, placed as
// printPlacement says; its widgets draw themselves onto the printer at 1200 dpi, so texts are
// printed as text and graphs (paint boxes) as lines and texts.
void printWidgetPicture(QWidget* layout);
