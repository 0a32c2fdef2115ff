#include "platform/printing.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/htmltext.h"
#include "platform/paintbox.h"
#include "support/testkit.h"

namespace {

// Number of pages of a PDF written by Qt (its page objects are not compressed).
int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

TEST(PrintPlacement, TableOfPagesAndPictures) {
    struct Case {
        const char* what;
        QSizeF page, picture;
        QRectF expected;
    };
    // Worked out by hand: left 0.2 W, top 0.2 H, width 0.6 W, height 0.6 W h/w, shrunk to end at
    // the bottom of the page when that is taller than 0.8 H.
    const Case cases[] = {
        {"twice as wide as high", {1000, 1400}, {400, 200}, {200, 280, 600, 300}},
        {"square", {1000, 1400}, {300, 300}, {200, 280, 600, 600}},
        {"landscape page", {1400, 1000}, {640, 480}, {280, 200, 840, 630}},
        {"ends exactly at the bottom", {1000, 1400}, {600, 1120}, {200, 280, 600, 1120}},
        {"very tall is shrunk", {1000, 1400}, {100, 1000}, {200, 280, 112, 1120}},
        {"tall on landscape", {1400, 1000}, {400, 800}, {280, 200, 400, 800}},
    };
    for (const Case& c : cases) {
        const QRectF r = printPlacement(c.page, c.picture);
        EXPECT_NEAR(r.left(), c.expected.left(), 1e-9) << c.what;
        EXPECT_NEAR(r.top(), c.expected.top(), 1e-9) << c.what;
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-9) << c.what;
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-9) << c.what;
        EXPECT_LE(r.bottom(), c.page.height() + 1e-9) << c.what;
        EXPECT_NEAR(r.width() / r.height(), c.picture.width() / c.picture.height(), 1e-12)
            << c.what;
    }
    for (const QSizeF& picture : {QSizeF(0, 10), QSizeF(10, 0), QSizeF(-1, 5), QSizeF()})
        EXPECT_TRUE(printPlacement({1000, 1400}, picture).isEmpty());
    EXPECT_TRUE(printPlacement({0, 0}, {10, 10}).isEmpty());
}

class PrintingTest : public VornTest {
protected:
    QTemporaryDir dir;
    QString pdf() const { return dir.filePath("print.pdf"); }
};

TEST_F(PrintingTest, PrintsOnePageToPdf) {
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    dialogs().answer(pdf());
    const int before = dialogs().printCount;
    EXPECT_TRUE(printImage(picture));
    EXPECT_EQ(dialogs().printCount, before + 1);
    EXPECT_EQ(dialogs().printFile, pdf());
    EXPECT_GT(QFileInfo(pdf()).size(), 0);
    EXPECT_EQ(pdfPageCount(pdf()), 1);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(PrintingTest, PrintsAWindowPicture) {
    QWidget layout;
    layout.resize(500, 300);
    auto* box = new QVBoxLayout(&layout);
    auto* report = new THTMLText(&layout);
    report->setText("<b>t test</b><br><i>p</i><ind x=\"100\">0.05");
    box->addWidget(new QLabel("Close"));
    box->addWidget(report);
    dialogs().answer(pdf());
    printWidgetPicture(&layout);
    EXPECT_EQ(pdfPageCount(pdf()), 1);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    printWidgetPicture(nullptr);  // nothing to print, no dialog
    EXPECT_EQ(dialogs().printFile, pdf());
}

// The widths of the images of a PDF written by Qt (image dictionaries are not compressed).
std::vector<int> pdfImageWidths(const QString& path) {
    QFile f(path);
    std::vector<int> widths;
    if (!f.open(QIODevice::ReadOnly)) return widths;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression image("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)");
    for (auto it = image.globalMatch(text); it.hasNext();)
        widths.push_back(it.next().captured(1).toInt());
    return widths;
}

// A window's layout is drawn by its widgets onto the printer: its texts are printed as text
// (fonts in the PDF) and a paint box draws its graph again as lines and texts; no bitmap of the
// layout, at the screen's resolution or any other, is put on the page.
TEST_F(PrintingTest, PrintsTextsAndGraphsAtThePrintersResolution) {
    QWidget layout;
    layout.resize(546, 451);
    auto* column = new QVBoxLayout(&layout);
    auto* report = new THTMLText(&layout);
    report->setText("<b>Welch's t test</b><br><i>p</i><ind x=\"100\">0.0123");
    column->addWidget(report);
    auto* box = new TPaintBox(&layout, QSize(300, 200));
    box->bitmap.fill(Qt::red);  // what a screen shot would print
    column->addWidget(box);
    int vectorPaints = 0;
    box->paintVectors = [&](QPainter& p) {
        ++vectorPaints;
        p.setPen(Qt::black);
        p.drawLine(10, 10, 290, 190);
        p.drawText(20, 100, "Frequency");
        return true;
    };
    layout.show();
    QApplication::processEvents();
    const int screenPaints = vectorPaints;  // the screen gets the bitmap

    dialogs().answer(pdf());
    printWidgetPicture(&layout);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(pdfPageCount(pdf()), 1);
    EXPECT_EQ(screenPaints, 0);
    EXPECT_EQ(vectorPaints, 1);
    QFile f(pdf());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/Type /Font"));
    for (int width : pdfImageWidths(pdf())) EXPECT_LT(width, 300);
}

TEST_F(PrintingTest, CancelPrintsNothing) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const int before = dialogs().printCount;
    dialogs().answerCancel();
    EXPECT_FALSE(printImage(picture));
    EXPECT_EQ(dialogs().printCount, before);
    EXPECT_TRUE(dialogs().answers.empty());
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(PrintingTest, PrinterErrorShowsAnErrorBoxAndCarriesOn) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    dialogs().answer(dir.filePath("no/such/folder/print.pdf"));
    EXPECT_FALSE(printImage(picture));
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("Printing failed"))
        << dialogs().errors()[0].toStdString();
    // The next print works.
    dialogs().answer(pdf());
    EXPECT_TRUE(printImage(picture));
    EXPECT_EQ(pdfPageCount(pdf()), 1);
}

TEST_F(PrintingTest, EmptyPictureStillPrintsABlankPage) {
    dialogs().answer(pdf());
    EXPECT_TRUE(printImage(QImage()));
    EXPECT_EQ(pdfPageCount(pdf()), 1);
}

}  // namespace
