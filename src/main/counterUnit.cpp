#include "main/counterUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

#include "core/numtext.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/toneplayer.h"

namespace {

void setFontSize(QWidget* w, int size) {
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

// The largest point size from largest down to smallest at which text fits room pixels, or 0
// when it fits at none.
int fittingPointSize(QFont font, const QString& text, int room, int largest, int smallest) {
    for (int size = largest; size >= smallest; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) return size;
    }
    return 0;
}

// The pixels a line edit gives its text, as it lays the text out when it paints: its area less
// the frame, the text margins, its own margin of 2 pixels at each side and the cursor's pixel
// after the text.
int textRoom(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    return contents.marginsRemoved(e->textMargins()).width() - 2 * 2 - 1;
}

// The button text of panel i (from 1) and its key.
QString buttonText(int i) {
    if (i <= 9) return QString("+ %1").arg(i);
    if (i == 10) return QStringLiteral("+ 0");
    if (i <= 36) return QString("+ ") + QChar('A' + i - 11);
    return QStringLiteral("+");
}

}  // namespace

Tcpanel::Tcpanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    // A panel in the style's own colours on the dark slate area, not the area's: its texts stay
    // dark on light.
    QPalette pal = palette();
    const QPalette& standard = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        pal.setColor(role, standard.color(role));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(115, 127);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(1);
    namelabel = new QLabel(this);
    namelabel->setFixedHeight(32);
    setFontSize(namelabel, 14);
    progressbar = new QProgressBar(this);
    progressbar->setRange(0, 100);
    progressbar->setFixedHeight(20);
    edit = new QLineEdit(this);
    edit->setReadOnly(true);
    setFontSize(edit, 14);
    plusbutton = new QPushButton(this);
    plusbutton->setFixedHeight(30);
    setFontSize(plusbutton, 14);
    minusbutton = new QPushButton("-", this);
    setFontSize(minusbutton, 14);
    v->addWidget(namelabel);
    v->addWidget(progressbar);
    v->addWidget(edit);
    v->addWidget(plusbutton);
    v->addWidget(minusbutton);
}

void Tcpanel::setCaption(const QString& name) {
    caption = name;
    const QMargins m = layout()->contentsMargins();
    const int width = contentsRect().width() - m.left() - m.right();
    QFont font = namelabel->font();
    const int size = fittingPointSize(font, name, width, 14, 7);
    font.setPointSize(size > 0 ? size : 7);
    namelabel->setFont(font);
    if (size > 0) {
        namelabel->setText(name);
        namelabel->setToolTip(QString());
        return;
    }
    namelabel->setText(QFontMetrics(font).elidedText(name, Qt::ElideMiddle, width));
    namelabel->setToolTip(name);
}

std::function<void(int, int)>& TcounterForm::beepSound() {
    static std::function<void(int, int)> sound = playTone;
    return sound;
}

int TcounterForm::beepFrequency(int index) {
    // From panel 268 on the pitch outgrows an int; it is long inaudible by then, and stays silent.
    const double hz = std::trunc(440 * std::pow(2.0, index / 12.0));
    return hz < double(INT_MAX) ? int(hz) : INT_MAX;
}

TcounterForm::TcounterForm(QWidget* owner) : TtoolForm(owner, "Counter") {
    setObjectName("counterForm");
    resize(540, 400);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* h = new QHBoxLayout;
    scrollBox = new QScrollArea(this);
    scrollBox->setObjectName("ScrollBox1");
    panelArea = new QWidget;
    panelArea->setObjectName("Rectangle1");
    panelArea->setAutoFillBackground(true);
    QPalette pal = panelArea->palette();
    pal.setColor(QPalette::Window, QColor(0x2F, 0x4F, 0x4F));  // dark slate grey
    panelArea->setPalette(pal);
    scrollBox->setWidget(panelArea);
    h->addWidget(scrollBox, 1);
    logMemo = new QPlainTextEdit(this);
    logMemo->setObjectName("Memo1");
    logMemo->setReadOnly(true);
    logMemo->setFixedWidth(100);
    h->addWidget(logMemo);
    v->addLayout(h, 1);
    auto* bottomPanel = new QWidget(this);
    bottomPanel->setObjectName("Panel1");
    bottomPanel->setFixedHeight(48);
    // Narrow side margins, so that the foot fits the window's least width of 400.
    auto* foot = new QVBoxLayout(bottomPanel);
    const QMargins margins = foot->contentsMargins();
    foot->setContentsMargins(4, margins.top(), 4, margins.bottom());
    const ToolButtons bar = addButtonBar(this, foot, QString(), {}, ButtonsAt::Fill);
    closeButton = bar.close;
    QHBoxLayout* p = bar.row;
    beepCheck = new QCheckBox("Beep each", bottomPanel);
    beepCheck->setObjectName("beepCheck");
    beep10Check = new QCheckBox("Beep every 10", bottomPanel);
    beep10Check->setObjectName("beep10Check");
    auto* total = new QLabel("<b>Total:</b>", bottomPanel);
    totalEdit = new QLineEdit("0", bottomPanel);
    totalEdit->setObjectName("Edit1");
    totalEdit->setReadOnly(true);
    QFont f = totalEdit->font();
    f.setBold(true);
    f.setPointSize(18);
    totalEdit->setFont(f);
    // The field's size doesn't follow its font, which showTotal fits to the total: at least two
    // digits at 18 points, at most its size hint at 18 points, and half the spare width of the
    // foot.
    totalEdit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    totalEdit->setFixedHeight(totalEdit->sizeHint().height());
    totalEdit->setMinimumWidth(QFontMetrics(f).horizontalAdvance("00") + totalEdit->width() -
                               textRoom(totalEdit));
    totalEdit->setMaximumWidth(totalEdit->sizeHint().width());
    totalEdit->installEventFilter(this);
    p->addWidget(beepCheck);
    p->addWidget(beep10Check);
    p->addStretch(1);
    p->addWidget(total);
    p->addWidget(totalEdit, 1);
    v->addWidget(bottomPanel);
    setFocusPolicy(Qt::StrongFocus);
}

void TcounterForm::execute() {
    TmainForm& m = main();
    const TGrid& g = *m.MainGrid;
    const TGridRect sel = g.Selection();
    if (sel.isEmpty() || sel.bottom > sel.top) {
        refuse("Must select one row only");
        return;
    }
    if (sel.top < 3) {
        refuse("Must select one data row");
        return;
    }
    const int newcolstart = std::max(sel.left, 4);
    const int newN = std::min(sel.right, g.ColumnCount() - 1) - newcolstart + 1;
    if (newN < 1) {
        refuse("Must select one row and at least one data column");
        return;
    }
    // A second execute on an open counter starts again on the new row (nothing written).
    for (Tcpanel* panel : cpanels)
        if (panel) panel->deleteLater();
    cpanels.assign(1, nullptr);
    row = sel.top;
    colstart = newcolstart;
    N = newN;
    reading_.take(g, row, row, colstart, colstart + N - 1);
    const int across = std::min(N, 8);
    resize(std::max(across * 122 + 140, 400), height());
    panelArea->setFixedSize(across * 122 + 1, (N / 8) * 145 + 149);
    setWindowTitle("Counter, row " + g.Cells(0, row));
    totalcount = 0;
    for (int i = 1; i <= N; ++i) {
        auto* panel = new Tcpanel(panelArea);
        panel->move(((i - 1) % 8) * 122 + 4, ((i - 1) / 8) * 145 + 4);
        panel->index = i - 1;
        const int col = colstart + i - 1;
        panel->setCaption(g.Cells(col, 2));
        double v = 0;
        QString s = g.Cells(col, row);
        TmainForm::changecommas(s);
        panel->count = tryStrToFloat(s, v) && std::fabs(v) < 2e9 ? int(std::trunc(v)) : 0;
        panel->startcount = panel->count;
        panel->edit->setText(QString::number(panel->count));
        totalcount += panel->count;
        panel->plusbutton->setText(buttonText(i));
        connect(panel->plusbutton, &QPushButton::clicked, this,
                [this, panel] { plusbuttonclick(panel); });
        connect(panel->minusbutton, &QPushButton::clicked, this,
                [this, panel] { minusbuttonclick(panel); });
        panel->show();
        cpanels.push_back(panel);
    }
    built_ = true;
    showTotal();
    updateprogress();
    show();
    raise();
    setFocus();
}

void TcounterForm::showTotal() {
    const QString text = QString::number(totalcount);
    totalEdit->setText(text);
    QFont f = totalEdit->font();
    const int size = fittingPointSize(f, text, textRoom(totalEdit), 18, 7);
    f.setPointSize(size > 0 ? size : 7);
    totalEdit->setFont(f);
    // Too long even at 7 points: the field, and with it the window, widens to show it whole.
    if (size == 0)
        totalEdit->setMinimumWidth(totalEdit->width() - textRoom(totalEdit) +
                                   QFontMetrics(f).horizontalAdvance(text));
}

bool TcounterForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == totalEdit && event->type() == QEvent::Resize) showTotal();
    return TtoolForm::eventFilter(watched, event);
}

void TcounterForm::updateprogress() {
    for (int i = 1; i <= N; ++i) {
        Tcpanel* p = cpanels[std::size_t(i)];
        p->progressbar->setValue(totalcount != 0 ? int(std::trunc(p->count * 100.0 / totalcount))
                                                 : 0);
    }
}

void TcounterForm::plusbuttonclick(Tcpanel* panel) {
    ++panel->count;
    panel->edit->setText(QString::number(panel->count));
    ++totalcount;
    updateprogress();
    logMemo->appendPlainText(panel->caption);
    if (beepCheck->isChecked() || (beep10Check->isChecked() && totalcount % 10 == 0))
        beepSound()(beepFrequency(panel->index), 100);
    showTotal();
}

void TcounterForm::minusbuttonclick(Tcpanel* panel) {
    if (panel->count == 0) return;
    --panel->count;
    panel->edit->setText(QString::number(panel->count));
    --totalcount;
    updateprogress();
    logMemo->appendPlainText(panel->caption + " -");
    showTotal();
}

void TcounterForm::FormKeyDown(QChar ch) {
    int i = 0;
    if (ch >= '1' && ch <= '9')
        i = ch.unicode() - '0';
    else if (ch == '0')
        i = 10;
    else if (ch >= 'a' && ch <= 'z')
        i = ch.unicode() - 'a' + 11;
    if (i >= 1 && i <= N) plusbuttonclick(cpanels[std::size_t(i)]);
}

void TcounterForm::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1)
        FormKeyDown(text[0]);
    else
        TtoolForm::keyPressEvent(event);
}

// Only the counts that changed go back, so that cells nobody counted keep their text (an empty
// cell, "?" or 12.7 stays as it was); nothing is written when the row moved or changed.
void TcounterForm::FormClose() {
    if (!built_) return;
    std::vector<Tcpanel*> changed;
    for (int i = 1; i <= N; ++i)
        if (cpanels[std::size_t(i)]->count != cpanels[std::size_t(i)]->startcount)
            changed.push_back(cpanels[std::size_t(i)]);
    if (changed.empty()) return;
    TmainForm& m = main();
    if (!reading_.checkOrRefuse(*m.MainGrid)) return;
    GridChange change(m);
    for (Tcpanel* p : changed)
        m.MainGrid->setCells(colstart + p->index, row, QString::number(p->count));
    change.commit(true);
}
