/*
 * Builds the preferences window of one graph, held in mygrc, and keeps its controls and that graph
 * in step. Editing a control runs a handler that stores the value in mygrc and redraws at once, so
 * there is no separate apply step. Data flows the other way in init(), which loads the controls
 * from the context and therefore has to run after mygrc is set. Handlers do nothing while mygrc is
 * null. Axis ranges take a longer path, because they are checked as start and end pairs before
 * they are stored. Export and basket actions work on the same context.
 */
#include "graphics/graphprefUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "graphics/basketUnit.h"
#include "graphics/bitmapexport.h"
#include "graphics/graphUnit.h"
#include "graphics/graphcore.h"
#include "graphics/graphdraw.h"
#include "platform/dialogs.h"
#include "platform/namedbutton.h"
#include "platform/paintbox.h"

namespace {

// Indexed by the file dialog's filter number, so the order must match request.filters in
// expImageButtonClick().
const char* const exportExtensions[6] = {".svg", ".jpg", ".tif", ".gif", ".png", ".bmp"};

// Gives the separator as a single character, since the number formatter takes one QChar, and falls
// back to a point if the locale has none.
QChar localePoint() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QChar('.') : p.at(0);
}

// A value as the user's number format writes it (shortest general form).
QString localtext(double v) {
    // Fifteen digits return a typed decimal unchanged, but a computed double such as 1.0/3 can
    // read back slightly different once it has passed through text.
    return floatToStrG(v, 15, localePoint());
}

// An edited number, or nothing while it is half typed ("2.", ",5") or not a number.
bool editednumber(const QString& text, double& value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QChar first = t.front(), last = t.back();
    // Both separators are checked whatever the locale. Taking "2." as 2 would store a new range
    // while the user is still typing, and rewriting the boxes would then drop the point. Only the
    // outermost characters count, so "-.5" goes on to the parser.
    if (first == ',' || first == '.' || last == ',' || last == '.') return false;
    bool ok = false;
    const double v = QLocale().toDouble(t, &ok);
    // The ok flag alone is not enough, because Qt can parse texts such as "inf" and "nan"
    // successfully.
    if (!ok || !std::isfinite(v)) return false;
    // The output is written only on success. editedranges() relies on this to keep the defaults it
    // has loaded beforehand.
    value = v;
    return true;
}

// The parent owns the returned widget, as in the helpers below. The object name is what
// findChild() and style sheets can find it by.
QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QDoubleSpinBox* dspin(QWidget* parent, const char* name, double lo, double hi, int decimals,
                      double value) {
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // Range and decimals go before the value, because setValue() clamps and rounds to the limits
    // in force. An initial 500 set first would be cut to Qt's default maximum of 99.99.
    s->setRange(lo, hi);
    s->setDecimals(decimals);
    s->setValue(value);
    return s;
}

QSpinBox* ispin(QWidget* parent, const char* name, int lo, int hi, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // The range comes first for the same reason: with limits 150 to 8000, an initial 300 set too
    // early would be cut to the default 99 and then raised to 150.
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

// Wide enough for any value of 15 significant digits in either notation.
void fitnumberbox(QLineEdit* e) {
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    // The sample has 22 characters, as many as a scientific form such as -1.23456789012345E-300.
    const int text = e->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000123456789012345"));
    e->setMinimumWidth(text + 2 * frame + 8);
}

}  // namespace

// Makes the extension follow the selected filter, replacing whatever the user typed after the last
// dot of the file name. With filter 4, "plot.jpg" becomes "plot.png".
QString exportfilename(const QString& chosen, int filterIndex) {
    // An index outside the table falls back to the first entry, .svg, and so never reads past the
    // array.
    if (filterIndex < 0 || filterIndex > 5) filterIndex = 0;
    const int nameStart = int(chosen.lastIndexOf('/')) + 1;
    const int dot = int(chosen.lastIndexOf('.'));
    // A dot counts only inside the last path part. In "/a.b/plot" the name starts at 5 and the dot
    // is at 2, so nothing is cut. With no dot at all the position is -1, which is below any start.
    const QString base = dot >= nameStart ? chosen.left(dot) : chosen;
    return base + QString::fromLatin1(exportExtensions[filterIndex]);
}

// Qt::Window makes this a separate window even when it has an owner. Controls are created and
// filled first and connected last, so the initial values and addItems() calls do not reach the
// handlers.
TgraphprefForm::TgraphprefForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("graphprefForm"));
    setWindowTitle(QStringLiteral("Graph preferences"));
    resize(435, 474);

    auto* appearance = new QGroupBox(QStringLiteral("Appearance"), this);
    colorsCheck = check(appearance, "colorsCheck", QStringLiteral("Colors"));
    thickCheck = check(appearance, "thickCheck", QStringLiteral("Thick lines"));
    filledregionsCheck = check(appearance, "filledregionsCheck", QStringLiteral("Filled regions"));
    frameCheck = check(appearance, "frameCheck", QStringLiteral("Frame"));
    pointCheck = check(appearance, "pointCheck", QStringLiteral("Point symbols"));
    FontNamePicker1 = new QComboBox(appearance);
    FontNamePicker1->setObjectName(QStringLiteral("FontNamePicker1"));
    // Being editable lets the box show and accept a family that is not in the installed list.
    FontNamePicker1->setEditable(true);
    FontNamePicker1->addItems(QFontDatabase::families());
    // As wide as a usual family name, not as the longest one installed.
    FontNamePicker1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FontNamePicker1->setMinimumContentsLength(12);
    FontSizePicker1 = new QComboBox(appearance);
    FontSizePicker1->setObjectName(QStringLiteral("FontSizePicker1"));
    FontSizePicker1->setEditable(true);
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        FontSizePicker1->addItem(QString::number(s));
    // Shows the full symbol size, while the context stores half of it.
    symbolsizeSpin = dspin(appearance, "symbolsizeSpin", 1, 15, 1, 3.0);
    rotationSpin = dspin(appearance, "rotationSpin", 0, 90, 0, 90);
    ellipseSpin = dspin(appearance, "ellipseSpin", 1, 99, 1, 95);
    {
        auto* g = new QGridLayout(appearance);
        // The five switches in two rows, to keep the dialog low.
        auto* checks1 = new QHBoxLayout;
        checks1->addWidget(colorsCheck);
        checks1->addWidget(thickCheck);
        checks1->addWidget(frameCheck);
        auto* checks2 = new QHBoxLayout;
        checks2->addWidget(filledregionsCheck);
        checks2->addWidget(pointCheck);
        checks2->addStretch(1);
        g->addLayout(checks1, 0, 0, 1, 2);
        g->addLayout(checks2, 1, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Font"), appearance), 2, 0);
        auto* fonts = new QHBoxLayout;
        fonts->addWidget(FontNamePicker1, 3);
        fonts->addWidget(FontSizePicker1, 1);
        g->addLayout(fonts, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Symbol size:"), appearance), 3, 0);
        g->addWidget(symbolsizeSpin, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Font rotation:"), appearance), 4, 0);
        g->addWidget(rotationSpin, 4, 1);
        g->addWidget(new QLabel(QStringLiteral("Conc. ellipse %:"), appearance), 5, 0);
        g->addWidget(ellipseSpin, 5, 1);
    }

    auto* viewport = new QGroupBox(QStringLiteral("Viewport"), this);
    xstartEdit = edit(viewport, "xstartEdit");
    xendEdit = edit(viewport, "xendEdit");
    ystartEdit = edit(viewport, "ystartEdit");
    yendEdit = edit(viewport, "yendEdit");
    equalButton = namedButton(viewport, "equalButton", QStringLiteral("Equal axes"));
    {
        // One box a row, each wide enough for its value.
        auto* g = new QGridLayout(viewport);
        const std::pair<const char*, QLineEdit*> rows[4] = {{"X start:", xstartEdit},
                                                            {"X end:", xendEdit},
                                                            {"Y start:", ystartEdit},
                                                            {"Y end:", yendEdit}};
        for (int i = 0; i < 4; ++i) {
            fitnumberbox(rows[i].second);
            g->addWidget(new QLabel(QString::fromLatin1(rows[i].first), viewport), i, 0);
            g->addWidget(rows[i].second, i, 1);
        }
        g->addWidget(equalButton, 4, 0, 1, 2);
    }

    auto* axesBox = new QGroupBox(QStringLiteral("Axes"), this);
    axesCheck = check(axesBox, "axesCheck", QStringLiteral("Axes"));
    gridCheck = check(axesBox, "gridCheck", QStringLiteral("Grid"));
    centerAxCheck = check(axesBox, "centerAxCheck", QStringLiteral("Centered axes"));
    xtickSpinBox = ispin(axesBox, "xtickSpinBox", 1, 25, 11);
    ytickSpinBox = ispin(axesBox, "ytickSpinBox", 1, 25, 11);
    xlabelEdit = edit(axesBox, "xlabelEdit");
    ylabelEdit = edit(axesBox, "ylabelEdit");
    {
        auto* g = new QGridLayout(axesBox);
        g->addWidget(axesCheck, 0, 0);
        g->addWidget(gridCheck, 0, 1);
        g->addWidget(centerAxCheck, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Minimal tick marks x:"), axesBox), 1, 0);
        g->addWidget(xtickSpinBox, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Minimal tick marks y:"), axesBox), 2, 0);
        g->addWidget(ytickSpinBox, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("X label:"), axesBox), 3, 0);
        g->addWidget(xlabelEdit, 3, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Y label:"), axesBox), 4, 0);
        g->addWidget(ylabelEdit, 4, 1, 1, 2);
    }

    auto* sizeBox = new QGroupBox(QStringLiteral("Size (pixels)"), this);
    widthNumberBox = ispin(sizeBox, "widthNumberBox", 1, 2000, 1);
    heightNumberBox = ispin(sizeBox, "heightNumberBox", 150, 8000, 150);
    // Holds valueChanged back until Enter, a step or loss of focus. Otherwise typing 800 would
    // resize the graph's window to 8, then 80, then 800, since the minimum here is 1.
    widthNumberBox->setKeyboardTracking(false);
    {
        auto* g = new QGridLayout(sizeBox);
        g->addWidget(new QLabel(QStringLiteral("Width:"), sizeBox), 0, 0);
        g->addWidget(widthNumberBox, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Height:"), sizeBox), 1, 0);
        g->addWidget(heightNumberBox, 1, 1);
    }

    auto* mapBox = new QGroupBox(QStringLiteral("Color map"), this);
    colorCombo = new QComboBox(mapBox);
    colorCombo->setObjectName(QStringLiteral("colorCombo"));
    // The position in this list is the value stored in colorscheme. Reordering entries changes
    // what stored numbers mean, and adding one also needs the upper limit of 3 in init() raised.
    colorCombo->addItems({QStringLiteral("Cold-hot"), QStringLiteral("Grayscale"),
                          QStringLiteral("Flame"), QStringLiteral("Autumn")});
    colorminEdit = edit(mapBox, "colorminEdit");
    colormaxEdit = edit(mapBox, "colormaxEdit");
    fitnumberbox(colorminEdit);
    fitnumberbox(colormaxEdit);
    {
        auto* g = new QGridLayout(mapBox);
        g->addWidget(colorCombo, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Min:"), mapBox), 1, 0);
        g->addWidget(colorminEdit, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Max:"), mapBox), 2, 0);
        g->addWidget(colormaxEdit, 2, 1);
    }

    auto* exportBox = new QGroupBox(QStringLiteral("Export"), this);
    expImageButton = namedButton(exportBox, "expImageButton", QStringLiteral("Save as ..."));
    basketButton = namedButton(exportBox, "basketButton", QStringLiteral("Put in basket"));
    expEllipsButton = namedButton(exportBox, "expEllipsButton", QStringLiteral("Save ellipses"));
    closeButton = namedButton(exportBox, "closeButton", QStringLiteral("Close"));
    {
        auto* g = new QGridLayout(exportBox);
        g->addWidget(expImageButton, 0, 0);
        g->addWidget(basketButton, 0, 1);
        g->addWidget(expEllipsButton, 0, 2);
        g->addWidget(closeButton, 0, 3);
    }

    auto* grid = new QGridLayout(this);
    // Spans two rows, so that the viewport and size boxes stack beside it.
    grid->addWidget(appearance, 0, 0, 2, 1);
    grid->addWidget(viewport, 0, 1);
    grid->addWidget(sizeBox, 1, 1);
    grid->addWidget(axesBox, 2, 0);
    grid->addWidget(mapBox, 2, 1);
    grid->addWidget(exportBox, 3, 0, 1, 2);

    // Change handlers: each writes its field and redraws.
    auto onCheck = [this](QCheckBox* c, bool grcontext::*field) {
        // The flag is passed as a pointer to member and mygrc is read at the moment of the click,
        // so the form can be pointed at another context without reconnecting. The field is
        // captured by value because it must outlive this constructor.
        connect(c, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!mygrc) return;
            mygrc->*field = on;
            redraw();
        });
    };
    onCheck(colorsCheck, &grcontext::colors);
    onCheck(filledregionsCheck, &grcontext::filledpoly);
    onCheck(frameCheck, &grcontext::frame);
    onCheck(pointCheck, &grcontext::pointsymbols);
    onCheck(axesCheck, &grcontext::axes);
    onCheck(gridCheck, &grcontext::grid);
    onCheck(centerAxCheck, &grcontext::centerAx);
    connect(thickCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!mygrc) return;
        // Only widths 1 and 2 can be set here. init() shows any width other than 1 as thick and
        // blocks signals meanwhile, so a width of 3 survives until the box is toggled.
        mygrc->penwidth = on ? 2 : 1;
        redraw();
    });
    connect(FontNamePicker1, &QComboBox::currentTextChanged, this, [this](const QString& f) {
        // Clearing the text in order to type another name keeps the last font instead of storing
        // an empty one.
        if (!mygrc || f.isEmpty()) return;
        mygrc->font = f;
        redraw();
    });
    connect(FontSizePicker1, &QComboBox::currentTextChanged, this, [this](const QString& s) {
        bool ok = false;
        const double v = QLocale().toDouble(s, &ok);
        // Half-typed or unusable sizes leave the font size alone. Writing !(v > 0) instead of v <=
        // 0 also turns away a NaN.
        if (!mygrc || !ok || !(v > 0) || v > 1000) return;
        mygrc->fontsize = float(v);
        redraw();
    });
    connect(symbolsizeSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double v) {
                if (!mygrc) return;
                // Halved here and doubled again in init(): 3.0 in the box is 1.5 in the context.
                // Change both places together.
                mygrc->symbolsize = v / 2;
                redraw();
            });
    connect(rotationSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double v) {
        if (!mygrc) return;
        mygrc->vertfontrotation = int(std::trunc(v));
        redraw();
    });
    connect(ellipseSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double v) {
        if (!mygrc) return;
        mygrc->ellipselevel = v;
        redraw();
    });
    connect(xtickSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (!mygrc) return;
        mygrc->mintick = v;
        redraw();
    });
    connect(ytickSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (!mygrc) return;
        mygrc->mintick2 = v;
        redraw();
    });
    connect(xlabelEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!mygrc) return;
        mygrc->xlabeltext = t;
        redraw();
    });
    connect(ylabelEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!mygrc) return;
        mygrc->ylabeltext = t;
        redraw();
    });
    // The four boxes share one handler because a start can only be judged together with its end.
    for (QLineEdit* e : {xstartEdit, xendEdit, ystartEdit, yendEdit})
        connect(e, &QLineEdit::textChanged, this, [this] { viewportEditChange(); });
    auto onColorRange = [this](QLineEdit* e, double grcontext::*field) {
        connect(e, &QLineEdit::textChanged, this,
                [this, e, field](const QString&) { colorRangeEditChange(e, field); });
    };
    onColorRange(colorminEdit, &grcontext::colorscalemin);
    onColorRange(colormaxEdit, &grcontext::colorscalemax);
    connect(colorCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        // The index is -1 when the combo has no selection, which is not a scheme.
        if (!mygrc || i < 0) return;
        mygrc->colorscheme = i;
        redraw();
    });
    connect(widthNumberBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int) { widthChange(); });
    connect(heightNumberBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int) { heightChange(); });
    connect(equalButton, &QPushButton::clicked, this, [this] { equalButtonClick(); });
    connect(expImageButton, &QPushButton::clicked, this, [this] { expImageButtonClick(); });
    connect(basketButton, &QPushButton::clicked, this, [this] { basketButtonClick(); });
    // Closing only hides the window, so the form and its connections remain for the next time it
    // is shown.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    // "Save ellipses" has no action.
}

TgraphprefForm::~TgraphprefForm() = default;

// Draws the graph first and then asks the paintbox to repaint. update() only queues a paint event,
// so several calls in a row can merge into one. A context without a paintbox is still drawn.
void TgraphprefForm::redraw() {
    if (!mygrc) return;
    drawgraph(mygrc);
    if (mygrc->paintbox) mygrc->paintbox->update();
}

void TgraphprefForm::showranges() {
    if (!mygrc) return;
    const std::pair<QLineEdit*, double> ranges[4] = {{xstartEdit, mygrc->xscalestart},
                                                     {xendEdit, mygrc->xscaleend},
                                                     {ystartEdit, mygrc->yscalestart},
                                                     {yendEdit, mygrc->yscaleend}};
    for (const auto& r : ranges) {
        // Without the block, the first setText() would run viewportEditChange() while the other
        // boxes still hold old text, which could store a new start with an old end.
        const QSignalBlocker block(r.first);
        r.first->setText(localtext(r.second));
    }
}

// The ranges the four boxes ask for; a box that holds no complete number stands for the value
// the graph has.
void TgraphprefForm::editedranges(double& xs, double& xe, double& ys, double& ye) const {
    // Loads the present ranges first, since editednumber() leaves its output untouched when a box
    // is incomplete. The caller must have checked that mygrc is not null.
    xs = mygrc->xscalestart;
    xe = mygrc->xscaleend;
    ys = mygrc->yscalestart;
    ye = mygrc->yscaleend;
    editednumber(xstartEdit->text(), xs);
    editednumber(xendEdit->text(), xe);
    editednumber(ystartEdit->text(), ys);
    editednumber(yendEdit->text(), ye);
}

// A range the graph cannot draw (an empty range, one too wide or too narrow for its pixels) is
// taken as an invalid number: the graph keeps the range it has until the boxes ask for one it
// can draw.
void TgraphprefForm::viewportEditChange() {
    if (!mygrc) return;
    double xs, xe, ys, ye;
    editedranges(xs, xe, ys, ye);
    bool changed = false;
    // An empty message from rangeproblem() means the range can be drawn. Each axis is judged on
    // its own, so a bad x range does not hold back a good y range. Comparing with the stored
    // values avoids a redraw when an edit changes only the spelling, such as 1 to 1.0.
    if (rangeproblem(QStringLiteral("x"), xs, xe, mygrc->width).isEmpty() &&
        (xs != mygrc->xscalestart || xe != mygrc->xscaleend)) {
        mygrc->xscalestart = xs;
        mygrc->xscaleend = xe;
        changed = true;
    }
    if (rangeproblem(QStringLiteral("y"), ys, ye, mygrc->height).isEmpty() &&
        (ys != mygrc->yscalestart || ye != mygrc->yscaleend)) {
        mygrc->yscalestart = ys;
        mygrc->yscaleend = ye;
        changed = true;
    }
    if (changed) {
        updatescale(mygrc);  // the boxes show the graph's ranges again
        redraw();
    }
}

void TgraphprefForm::colorRangeEditChange(QLineEdit* e, double grcontext::*field) {
    if (!mygrc) return;
    // May stay unset, because it is read only after editednumber() has returned true.
    double v;
    if (!editednumber(e->text(), v)) return;
    mygrc->*field = v;
    redraw();
}

// Loads the controls from mygrc. Call it whenever the form is given another context or the context
// was changed elsewhere, otherwise the controls show old values.
void TgraphprefForm::init() {
    if (!mygrc) return;
    grcontext* g = mygrc;
    {
        // Unblocked, each setter that changes a control would store its value back and redraw, and
        // the two size boxes would resize the graph's window. The blockers are released at the
        // closing brace, before the color and range controls are filled.
        const QSignalBlocker b1(colorsCheck), b2(thickCheck), b3(filledregionsCheck),
            b4(frameCheck), b5(pointCheck), b6(axesCheck), b7(gridCheck), b8(centerAxCheck),
            b9(xtickSpinBox), b10(ytickSpinBox), b11(xlabelEdit), b12(ylabelEdit),
            b13(symbolsizeSpin), b14(rotationSpin), b15(ellipseSpin), b16(widthNumberBox),
            b17(heightNumberBox), b18(FontNamePicker1), b19(FontSizePicker1);
        gridCheck->setChecked(g->grid);
        axesCheck->setChecked(g->axes);
        centerAxCheck->setChecked(g->centerAx);
        colorsCheck->setChecked(g->colors);
        filledregionsCheck->setChecked(g->filledpoly);
        frameCheck->setChecked(g->frame);
        pointCheck->setChecked(g->pointsymbols);
        thickCheck->setChecked(g->penwidth != 1);
        xtickSpinBox->setValue(g->mintick);
        ytickSpinBox->setValue(g->mintick2);
        xlabelEdit->setText(g->xlabeltext);
        ylabelEdit->setText(g->ylabeltext);
        symbolsizeSpin->setValue(2 * g->symbolsize);
        rotationSpin->setValue(g->vertfontrotation);
        ellipseSpin->setValue(g->ellipselevel);
        // The boxes show the size of the drawn bitmap. Without one they keep what they showed
        // before.
        if (g->bitmap) {
            widthNumberBox->setValue(g->bitmap->width());
            heightNumberBox->setValue(g->bitmap->height());
        }
        // A font that is not installed is added to the list, so the graph's own font can be picked
        // again after trying another.
        if (FontNamePicker1->findText(g->font) < 0) FontNamePicker1->addItem(g->font);
        FontNamePicker1->setCurrentText(g->font);
        // Seven digits suit a float: 9.3 held as a float is about 9.30000019, and more digits
        // would show that tail.
        FontSizePicker1->setCurrentText(floatToStrG(g->fontsize, 7, localePoint()));
    }
    // These run their handlers, which store the shown values back and redraw.
    colorminEdit->setText(localtext(g->colorscalemin));
    colormaxEdit->setText(localtext(g->colorscalemax));
    // A scheme outside 0 to 3 is shown as the nearest entry. If this moves the selection, the
    // handler stores the limited number in the context.
    colorCombo->setCurrentIndex(std::min(3, std::max(0, g->colorscheme)));
    // Comes last and blocks its own signals, so the ranges are shown without being stored back.
    showranges();
}

// Sizes the plot by resizing the window around it, keeping the space taken by everything else.
// With a window 700 wide, a paintbox 600 wide and 800 asked for, the window becomes 700 - 600 +
// 800 = 900.
void TgraphprefForm::widthChange() {
    if (!mygrc || !mygrc->paintbox) return;
    QWidget* w = mygrc->paintbox->window();
    // A paintbox that is its own top-level window has no surrounding window to adjust.
    if (!w || w == mygrc->paintbox) return;
    w->resize(int(std::trunc(w->width() - mygrc->paintbox->width() + widthNumberBox->value())),
              w->height());
}

// Works as widthChange() does, but on the height, leaving the window's width as it is.
void TgraphprefForm::heightChange() {
    if (!mygrc || !mygrc->paintbox) return;
    QWidget* w = mygrc->paintbox->window();
    if (!w || w == mygrc->paintbox) return;
    w->resize(w->width(),
              int(std::trunc(w->height() - mygrc->paintbox->height() + heightNumberBox->value())));
}

// Gives both axes the same number of pixels per unit by widening one range about its center.
// Neither range is ever narrowed, so what was visible stays visible.
void TgraphprefForm::equalButtonClick() {
    if (!mygrc) return;
    grcontext* g = mygrc;
    double pw, ph;
    // The paintbox size is preferred, and the bitmap serves when there is no paintbox. With
    // neither there is no shape to fit.
    if (g->paintbox) {
        pw = g->paintbox->width();
        ph = g->paintbox->height();
    } else if (g->bitmap) {
        pw = g->bitmap->width();
        ph = g->bitmap->height();
    } else {
        return;
    }
    const double plotwidth = pw - 60 - graphdraw::rightmarginfor(g, int(pw));
    // A plot area of zero or less would make the ratio below meaningless or divide by zero.
    if (plotwidth <= 0 || ph <= 140) return;
    // Width to height ratio of the plot area. With pw 760, a right margin of 100 and ph 440, it is
    // 600 / 300 = 2.
    const double a = plotwidth / (ph - 140);
    const double dx = g->xscaleend - g->xscalestart, dy = g->yscaleend - g->yscalestart;
    // Turns away empty, reversed and NaN ranges, which have no usable ratio.
    if (!(dx > 0) || !(dy > 0)) return;
    // The x range is relatively the wider, so y grows. With a = 2, x from 0 to 10 and y from 0 to
    // 2, half is 2.5 and y becomes -1.5 to 3.5, which gives 60 pixels per unit on both axes.
    if (dx / dy >= a) {
        const double c = (g->yscalestart + g->yscaleend) / 2, half = dx / a / 2;
        g->yscalestart = c - half;
        g->yscaleend = c + half;
    } else {
        // Here x grows instead. With a = 2 and both ranges 0 to 10, half is 10 and x becomes -5 to
        // 15.
        const double c = (g->xscalestart + g->xscaleend) / 2, half = dy * a / 2;
        g->xscalestart = c - half;
        g->xscaleend = c + half;
    }
    updatescale(g);
    redraw();
}

void TgraphprefForm::expImageButtonClick() {
    if (!mygrc) return;
    FileDialogRequest request;
    request.title = QStringLiteral("Save as");
    // Keep this order equal to exportExtensions, because the chosen filter's index picks the
    // extension.
    request.filters = {QStringLiteral("SVG (*.svg)"), QStringLiteral("JPG (*.jpg)"),
                       QStringLiteral("TIF (*.tif)"), QStringLiteral("GIF (*.gif)"),
                       QStringLiteral("PNG (*.png)"), QStringLiteral("BMP (*.bmp)")};
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    const QString fileName = exportfilename(answer.path, answer.filterIndex);
    // The final name can differ from the one picked in the dialog, for example when "plot.png" is
    // chosen under the JPG filter and becomes "plot.jpg". Both names are passed on, and a refusal
    // ends the export before anything is written.
    if (!confirmReplace(answer.path, fileName)) return;
    QString error;
    if (!savegraphfile(mygrc, fileName, &error)) ShowMessage(error);
}

void TgraphprefForm::basketButtonClick() {
    if (!mygrc) return;
    // Edits a copy, so cancelling the query leaves the graph's name as it was.
    QString name = mygrc->name;
    if (!InputQuery(QStringLiteral("Add to basket"), QStringLiteral("Name of graphic:"), name))
        return;
    mygrc->name = name;
    // The new name is kept even when there is no basket form to add the graph to.
    if (basketForm) basketForm->add(mygrc);
}
