// The graph preferences dialog: controls from the context, edits applied at once, equal axes
// and Save as for every format.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <memory>

#include "graphics/bitmapexport.h"
#include "graphics/graphprefUnit.h"
#include "graphtestkit.h"
#include "platform/paintbox.h"

#ifdef VORN_HAVE_GIF
#include <gif_lib.h>
#endif

class PrefTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        setranges(0, 10, 0, 10);
        adddot(grc.get(), 2, 0xFFFF0000, 5, 5);
        drawgraph(grc.get());
        form = grc->prefForm.get();
    }
    TgraphprefForm* form = nullptr;
};

TEST_F(PrefTest, InitShowsTheContext) {
    grc->symbolsize = 2;
    grc->penwidth = 3;
    grc->grid = true;
    grc->mintick2 = 5;
    grc->xlabeltext = "X";
    grc->colorscheme = 2;
    form->init();
    EXPECT_DOUBLE_EQ(form->symbolsizeSpin->value(), 4);
    EXPECT_TRUE(form->thickCheck->isChecked());
    EXPECT_TRUE(form->gridCheck->isChecked());
    EXPECT_EQ(form->ytickSpinBox->value(), 5);
    EXPECT_EQ(form->xlabelEdit->text(), "X");
    EXPECT_EQ(form->widthNumberBox->value(), 520);
    EXPECT_EQ(form->heightNumberBox->value(), 440);
    EXPECT_EQ(form->colorCombo->currentIndex(), 2);
    EXPECT_EQ(form->FontNamePicker1->currentText(), "Segoe UI");
    EXPECT_EQ(form->xendEdit->text(), "10");
    // init changes nothing in the context.
    EXPECT_EQ(grc->penwidth, 3);
    EXPECT_EQ(grc->symbolsize, 2);
    EXPECT_TRUE(form->basketButton->isEnabled());
    EXPECT_EQ(form->windowTitle(), "Graph preferences");
}

TEST_F(PrefTest, ControlsWriteTheirFields) {
    form->init();
    form->symbolsizeSpin->setValue(3);
    EXPECT_DOUBLE_EQ(grc->symbolsize, 1.5);
    form->thickCheck->setChecked(true);
    EXPECT_EQ(grc->penwidth, 2);
    form->thickCheck->setChecked(false);
    EXPECT_EQ(grc->penwidth, 1);
    form->colorsCheck->setChecked(false);
    EXPECT_FALSE(grc->colors);
    form->rotationSpin->setValue(45);
    EXPECT_EQ(grc->vertfontrotation, 45);
    form->ellipseSpin->setValue(90);
    EXPECT_EQ(grc->ellipselevel, 90);
    form->xtickSpinBox->setValue(1);
    EXPECT_EQ(grc->mintick, 1);
    form->ylabelEdit->setText("why");
    EXPECT_EQ(grc->ylabeltext, "why");
    form->colorCombo->setCurrentIndex(3);
    EXPECT_EQ(grc->colorscheme, 3);
    form->FontNamePicker1->setCurrentText("DejaVu Serif");
    EXPECT_EQ(grc->font, "DejaVu Serif");
    form->FontSizePicker1->setCurrentText("14");
    EXPECT_EQ(grc->fontsize, 14.0f);
    form->colormaxEdit->setText("7.5");
    EXPECT_EQ(grc->colorscalemax, 7.5);
}

TEST_F(PrefTest, RangeEditsTakeCompleteNumbersOnly) {
    testkit::setLocale("de_DE");
    form->init();
    form->yendEdit->setText("3,");
    EXPECT_EQ(grc->yscaleend, 10);
    form->xstartEdit->setText("1,");  // a half-typed entry elsewhere does not block
    form->yendEdit->setText("3,5");
    EXPECT_EQ(grc->yscaleend, 3.5);
    EXPECT_EQ(grc->scaley, 300 / 3.5);
    EXPECT_EQ(form->yendEdit->text(), "3,5");
    EXPECT_EQ(grc->xscalestart, 0);
    EXPECT_EQ(form->xstartEdit->text(), "0");  // rewritten by updatescale
    form->xendEdit->setText("abc");
    EXPECT_EQ(grc->xscaleend, 10);
    form->xendEdit->setText(",5");
    EXPECT_EQ(grc->xscaleend, 10);
}

TEST_F(PrefTest, EqualAxes) {
    // A paint box of 380 x 400 has a plot area of 260 x 260; a colour bar labelled "-8.67E-10"
    // (54 pixels in this fixture's text, 12 more than the room right of the bar) narrows it to
    // 248: the y range becomes 10 * 260 / 248 wide about its centre 0.5.
    const struct {
        bool colourbar;
        double ystart, yend;
    } cases[] = {{false, -4.5, 5.5}, {true, 0.5 - 1300.0 / 248, 0.5 + 1300.0 / 248}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.colourbar);
        bitmap = QImage(380, 400, QImage::Format_ARGB32_Premultiplied);
        grc->colorscale = k.colourbar;
        grc->colorscalemin = -8.67e-10;
        grc->colorscalemax = 1.3e-9;
        setranges(0, 10, 0, 1);
        form->equalButtonClick();
        EXPECT_DOUBLE_EQ(grc->yscalestart, k.ystart);
        EXPECT_DOUBLE_EQ(grc->yscaleend, k.yend);
        EXPECT_DOUBLE_EQ(grc->scalex, grc->scaley);
    }
}

// The chosen filter entry names the format: its extension replaces any the name has.
TEST_F(PrefTest, ExportFileNameTakesTheFilterExtension) {
    const struct {
        const char* typed;
        int filter;  // 0 SVG, 1 JPG, 2 TIF, 3 GIF, 4 PNG, 5 BMP
        const char* written;
    } cases[] = {
        {"/tmp/a.svg", 4, "/tmp/a.png"},
        {"/tmp/residuals.png", 0, "/tmp/residuals.svg"},
        {"/tmp/graph.JPEG", 1, "/tmp/graph.jpg"},
        {"/tmp/graph.SVG", 0, "/tmp/graph.svg"},
        {"/tmp/graph", 3, "/tmp/graph.gif"},          // no extension: the filter's added
        {"/tmp/a.b/graph", 5, "/tmp/a.b/graph.bmp"},  // a dot in a folder is no extension
        {"/tmp/a.b/lynx.periodogram", 2, "/tmp/a.b/lynx.tif"},
        {"/tmp/graph", 9, "/tmp/graph.svg"},  // a filter out of range counts as SVG
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportfilename(c.typed, c.filter), QString(c.written)) << c.typed;
}

// Save as with the PNG entry chosen and a name typed with ".svg": a PNG file "a.png" is
// written and no SVG; a name the program completes that exists already is asked about.
TEST_F(PrefTest, SaveAsWritesTheFilterFormatAndAsksBeforeReplacing) {
    // A save dialog that answers with a path and a filter entry, whatever the path.
    struct FilterLeftOn : RecordingDialogHandler {
        QString path;
        int filter = 0;
        FileDialogAnswer saveFile(const FileDialogRequest&) override { return {path, filter}; }
    };
    auto handler = std::make_unique<FilterLeftOn>();
    FilterLeftOn* dialog = handler.get();
    auto previous = setDialogHandler(std::move(handler));
    QTemporaryDir dir;
    const QString svg = dir.filePath("a.svg");
    const QString png = dir.filePath("a.png");
    auto svgText = [&] {
        QFile f(svg);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };

    dialog->path = svg;
    dialog->filter = 4;
    form->expImageButtonClick();
    EXPECT_EQ(QImageReader(png).format(), "png");
    EXPECT_EQ(QImage(png).size(), QSize(520, 440));
    EXPECT_FALSE(QFile::exists(svg));
    EXPECT_TRUE(dialog->messages.empty());

    // "a" with the SVG entry becomes a.svg; with an a.svg there, the user is asked, and Cancel
    // keeps it.
    {
        QFile f(svg);
        f.open(QIODevice::WriteOnly);
        f.write("old");
    }
    dialog->path = dir.filePath("a");
    dialog->filter = 0;
    dialog->answer("Cancel");
    form->expImageButtonClick();
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text,
              "The file a.svg already exists. Do you want to replace it?");
    EXPECT_EQ(svgText(), "old");
    EXPECT_FALSE(QFile::exists(dir.filePath("a")));
    dialog->answer("OK");
    form->expImageButtonClick();
    EXPECT_EQ(dialog->messages.size(), 2u);
    EXPECT_TRUE(svgText().startsWith("<svg "));
    EXPECT_TRUE(dialog->errors().isEmpty());
    setDialogHandler(std::move(previous));
}

TEST_F(PrefTest, SaveAsEveryFormatDecodesAgain) {
    QTemporaryDir dir;
    for (const char* ext : {"png", "jpg", "tif", "bmp"}) {
        const QString path = dir.filePath(QString("g.%1").arg(ext));
        dialogs().answer(path);
        form->expImageButtonClick();
        QImageReader reader(path);
        const QImage back = reader.read();
        EXPECT_FALSE(back.isNull()) << ext << " " << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), QSize(520, 440)) << ext;
    }
    const QString gif = dir.filePath("g.gif");
    dialogs().answer(gif);
    form->expImageButtonClick();
#ifdef VORN_HAVE_GIF
    int err = 0;
    GifFileType* file = DGifOpenFileName(QFile::encodeName(gif).constData(), &err);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(DGifSlurp(file), GIF_OK);
    EXPECT_EQ(file->SWidth, 520);
    EXPECT_EQ(file->SHeight, 440);
    EXPECT_EQ(file->ImageCount, 1);
    // The red dot keeps its colour in the palette.
    const SavedImage& im = file->SavedImages[0];
    const ColorMapObject* map = file->SColorMap;
    const GifColorType c = map->Colors[im.RasterBits[220 * 520 + 260]];
    EXPECT_EQ(c.Red, 255);
    EXPECT_EQ(c.Green, 0);
    DGifCloseFile(file, &err);
#endif
    const QString svg = dir.filePath("g.svg");
    dialogs().answer(svg);
    form->expImageButtonClick();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wellformed(QString::fromUtf8(f.readAll())));
    EXPECT_FALSE(grc->svg);
    EXPECT_TRUE(dialogs().messages.empty());
}

// A picture saved into a folder that does not exist: a plain message box (no icon) naming the
// file, for SVG and for every bitmap format.
TEST_F(PrefTest, FailedSaveShowsAPlainMessageNamingTheFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("missing");
    for (const char* ext : {"svg", "png", "jpg", "tif", "bmp", "gif"}) {
        dialogs().clear();
        const QString path = folder + "/g." + ext;
        dialogs().answer(path);
        form->expImageButtonClick();
        ASSERT_EQ(dialogs().messages.size(), 1u) << ext;
        EXPECT_EQ(dialogs().messages[0].type, mtCustom) << ext;
        EXPECT_TRUE(dialogs().messages[0].text.contains("\"" + path + "\""))
            << dialogs().messages[0].text.toStdString();
        EXPECT_FALSE(grc->svg);
    }
    // Later redraws work normally.
    drawgraph(grc.get());
    EXPECT_EQ(qRed(bitmap.pixel(260, 220)), 255);

    dialogs().clear();
    dialogs().answerCancel();
    form->expImageButtonClick();
    EXPECT_TRUE(dialogs().messages.empty());
}

// A range the graph cannot draw is taken as an invalid number: ignored silently (no text
// appears in the dialog, no box); the graph keeps its range, and neither Save as nor a redraw
// meets an undefined coordinate.
TEST_F(PrefTest, RangesThatCannotBeDrawnAreIgnoredSilently) {
    form->init();
    auto texts = [&] {
        QStringList t;
        for (const QLabel* l : form->findChildren<QLabel*>()) t << l->text();
        return t;
    };
    const QStringList shown = texts();
    struct Case {
        QLineEdit* edit;
        QString text;
        bool taken;
    } cases[] = {
        {form->xstartEdit, "10", false},  // 10 .. 10
        {form->xstartEdit, "12", false},     {form->yendEdit, "0", false},
        {form->xendEdit, "1e308", true},      // 12 .. 1E308 taken; the y boxes show the graph again
        {form->xstartEdit, "-1e308", false},  // too wide
        {form->yendEdit, "1e-320", false},    // too narrow
    };
    for (const Case& c : cases) {
        const double xs = grc->xscalestart, xe = grc->xscaleend;
        const double ys = grc->yscalestart, ye = grc->yscaleend;
        c.edit->setText(c.text);
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(texts(), shown);
        EXPECT_TRUE(dialogs().messages.empty());
        if (c.taken) continue;
        EXPECT_EQ(grc->xscalestart, xs);
        EXPECT_EQ(grc->xscaleend, xe);
        EXPECT_EQ(grc->yscalestart, ys);
        EXPECT_EQ(grc->yscaleend, ye);
        EXPECT_EQ(graphproblem(grc.get()).toStdString(), "");
    }
    EXPECT_EQ(grc->xscalestart, 12);
    EXPECT_EQ(grc->xscaleend, 1e308);
    // Putting the other end right takes both; the boxes then show the graph's ranges again,
    // the refused y end among them.
    form->xendEdit->setText("5");  // -1E308 .. 5
    EXPECT_EQ(grc->xscalestart, -1e308);
    EXPECT_EQ(grc->xscaleend, 5);
    EXPECT_EQ(form->yendEdit->text(), "10");
    // The ticks of -1E308 .. 5 reach from -1E308 to 0 (step 1E307).
    const QString doc = svg();
    EXPECT_FALSE(doc.contains("NAN") || doc.contains("INF"));
    // 11 ticks put labels like "-1E308" (36 pixels) 36 pixels apart, 10 ticks (step 1.2E307)
    // put "-9.6E307" (48) 48 apart: too close. 9 ticks: 1E308 / 8 = 1.25E307, table entry 1.6,
    // labels 64 pixels apart up to 0 (the corner's 0 of the y axis yields to -9.6E307).
    EXPECT_EQ(linesWith(doc, ">-8E307</text>").size(), 1);
    EXPECT_EQ(linesWith(doc, ">-1.6E307</text>").size(), 1);
    EXPECT_EQ(linesWith(doc, ">0</text>").size(), 1);
    QTemporaryDir dir;
    dialogs().answer(dir.filePath("g.svg"));
    form->expImageButtonClick();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(wellformed(QString::fromUtf8([&] {
        QFile f(dir.filePath("g.svg"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }())));

    // A range set by a window that cannot be drawn: Save as refuses it in every format, in a
    // plain message box, without writing a file.
    setranges(3, 3, 0, 10);
    const QString xorder = "X start must be less than X end";
    for (const char* ext : {"svg", "png"}) {
        dialogs().clear();
        const QString path = dir.filePath(QString("bad.%1").arg(ext));
        dialogs().answer(path);
        form->expImageButtonClick();
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].type, mtCustom);
        EXPECT_EQ(dialogs().messages[0].text, "Cannot write file \"" + path + "\". " + xorder);
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The dialog keeps low, near its designed 435 x 474: the four Export buttons stand in one row,
// the five Appearance switches in two, and no caption is cut.
TEST_F(PrefTest, DialogKeepsLow) {
    form->init();
    form->show();
    QApplication::processEvents();
    auto top = [&](const QWidget* w) { return w->mapTo(form, QPoint(0, 0)).y(); };
    for (const QPushButton* b : {form->basketButton, form->expEllipsButton, form->closeButton})
        EXPECT_EQ(top(b), top(form->expImageButton)) << b->text().toStdString();
    QSet<int> rows;
    for (const QCheckBox* c : {form->colorsCheck, form->thickCheck, form->filledregionsCheck,
                               form->frameCheck, form->pointCheck})
        rows << top(c);
    EXPECT_EQ(rows.size(), 2);
    for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
    for (const QLabel* l : form->findChildren<QLabel*>())
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
            << l->text().toStdString();
    form->hide();
}

// The range boxes are wide enough for any value they show (15 significant digits).
TEST_F(PrefTest, RangeBoxesShowTheirWholeValues) {
    setranges(-0.0000123456789012345, 3.09234567890123, -1.23456789012345e-300,
              1.23456789012345e300);
    form->init();
    form->show();
    QApplication::processEvents();
    for (QLineEdit* e : {form->xstartEdit, form->xendEdit, form->ystartEdit, form->yendEdit,
                         form->colorminEdit, form->colormaxEdit}) {
        const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        const int need = e->fontMetrics().horizontalAdvance(e->text()) + 2 * frame + 4;
        EXPECT_GE(e->width(), need)
            << e->objectName().toStdString() << " " << e->text().toStdString();
    }
    EXPECT_EQ(form->xendEdit->text(), "3.09234567890123");
    form->hide();
}

TEST(BitmapExport, UnknownExtensionIsAnError) {
    QImage img(10, 10, QImage::Format_ARGB32);
    QString error;
    EXPECT_FALSE(savebitmapfile(img, "/tmp/x.xyz", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PrefTest, WidthAndHeightResizeTheOwningWindow) {
    QWidget window;
    auto* box = new TPaintBox(&window);
    box->setGeometry(10, 10, 300, 200);
    window.resize(400, 300);
    grc->paintbox = box;
    form->init();
    form->widthNumberBox->setValue(350);
    EXPECT_EQ(window.width(), 450);
    form->heightNumberBox->setValue(250);
    EXPECT_EQ(window.height(), 350);
    grc->paintbox = nullptr;
}
