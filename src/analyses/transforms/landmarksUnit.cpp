/*
 * Connects the landmark calculations to the grid through two tool windows, for Procrustes fitting
 * and for turning or mirroring, and a menu command for Bookstein coordinates. The windows read the
 * selection in execute but compute at the button click, so they check their recorded reading
 * before they change the grid; the menu command reads and writes in one go. In all three the
 * results go back through writeBack under a GridChange that is committed at the end.
 */
#include "analyses/transforms/landmarksUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/transforms/landmarksCalc.h"
#include "core/descriptive.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {

// Buttons in one group exclude each other, so callers pass checked for just one of them, the
// default. The box is the Qt parent and frees the button.
QRadioButton* addRadio(QWidget* box, QVBoxLayout* l, QButtonGroup* group, const char* name,
                       const QString& text, bool checked = false) {
    auto* r = new QRadioButton(text, box);
    r->setObjectName(name);
    r->setChecked(checked);
    group->addButton(r);
    l->addWidget(r);
    return r;
}

QCheckBox* addCheck(QWidget* parent, QVBoxLayout* l, const char* name, const QString& text,
                    bool checked) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setChecked(checked);
    l->addWidget(c);
    return c;
}

// Writes a[i][j] back where it came from; cells that were missing in known stay as they are.
void writeBack(TGrid& g, const Tmyarray& sel, const TarrayDD& a, int digits,
               const TarrayDD* known = nullptr, int shift = 0, int columns = -1) {
    if (columns < 0) columns = sel.numcolumns;
    for (int i = 1; i <= sel.numrows; ++i)
        for (int j = 1; j <= columns; ++j) {
            if (known && isMissing((*known)[std::size_t(i)][std::size_t(j)])) continue;
            // datacolnums holds the grid column of array column j as it was at reading time, and
            // shift corrects it for a column inserted since. Array row i belongs to grid row
            // firstrow + i - 1: with firstrow 3, row 2 goes to grid row 4.
            g.setCells(sel.datacolnums[std::size_t(j)] + shift, sel.firstrow + i - 1,
                       gridNumberText(a[std::size_t(i)][std::size_t(j)], digits));
        }
}

}  // namespace

// ---- Procrustes ----------------------------------------------------------------------------

TprocrustesForm::TprocrustesForm(QWidget* owner) : TtoolForm(owner, "Procrustes fit") {
    setObjectName("procrustesForm");
    auto* v = new QVBoxLayout(this);
    auto* dim = new QGroupBox("Dimensionality", this);
    auto* dl = new QVBoxLayout(dim);
    auto* group = new QButtonGroup(dim);
    Radio2D = addRadio(dim, dl, group, "Radio2D", "2D", true);
    Radio3D = addRadio(dim, dl, group, "Radio3D", "3D");
    v->addWidget(dim);
    majorCheck = addCheck(this, v, "majorCheck", "Rotate to major axis", true);
    rescaleCheck = addCheck(this, v, "rescaleCheck", "Keep size (only translate+rotate)", false);
    addsizeCheck = addCheck(this, v, "addsizeCheck", "Add size column", false);
    const ToolButtons b = addButtonBar(
        this, v, "OK", [this] { computeButtonClick(); }, ButtonsAt::Fill);
    computeButton = b.action;
    closeButton = b.close;
}

void TprocrustesForm::execute() {
    // The old array is dropped first, so a selection that cannot be read leaves arr empty and a
    // later click computes nothing.
    arr.reset();
    if (!main().getarray(arr)) return;
    reading_.takeSelection(*main().MainGrid, arr->firstrow, arr->numrows, arr->firstcol);
    show();
    raise();
}

void TprocrustesForm::computeButtonClick() {
    procrustes();
    // The window closes after a refusal too, unlike TlandtransForm, which stays open when its
    // check fails.
    close();
}

void TprocrustesForm::procrustes() {
    if (!arr) return;
    TmainForm& m = main();
    landmarks::ProcrustesOptions o;
    o.dimension = Radio3D->isChecked() ? 3 : 2;
    o.majorAxis = majorCheck->isChecked();
    o.keepSize = rescaleCheck->isChecked();
    const landmarks::ProcrustesResult r =
        landmarks::procrustes(arr->arr, arr->numrows, arr->numcolumns, o);
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return;
    }
    // The check stands before the first grid change, so a false result leaves the grid as it was.
    if (!reading_.checkOrRefuse(*m.MainGrid)) return;
    TGrid& g = *m.MainGrid;
    // The change is opened before the column is inserted, so that the insertion and the fitted
    // values share one commit.
    GridChange change(m);
    int shift = 0;
    if (addsizeCheck->isChecked()) {
        // Inserting at 4 moves the data columns one to the right: a column read at 4 is now at 5,
        // which shift accounts for. The sizes written are those from before the fit, whether or
        // not "Keep size" is ticked.
        g.insertColumns(4, 1);
        g.setCells(4, 1, "-");
        g.setColumnMarker(4, QString());
        g.setCells(4, 2, "Size");
        for (int i = 1; i <= arr->numrows; ++i)
            g.setCells(4, arr->firstrow + i - 1, gridNumberText(r.sizes[std::size_t(i)], 7));
        shift = 1;
    }
    writeBack(g, *arr, r.coords, 7, nullptr, shift);
    change.commit(true);
}

// ---- Transform landmarks -------------------------------------------------------------------

TlandtransForm::TlandtransForm(QWidget* owner) : TtoolForm(owner, "Transform landmarks") {
    setObjectName("landtransForm");
    auto* v = new QVBoxLayout(this);
    auto* rot = new QGroupBox("Rotation (degrees)", this);
    auto* rl = new QVBoxLayout(rot);
    auto* rg = new QButtonGroup(rot);
    rot0Radio = addRadio(rot, rl, rg, "rot0Radio", "0", true);
    rotm90Radio = addRadio(rot, rl, rg, "rotm90Radio", "-90");
    rot90Radio = addRadio(rot, rl, rg, "rot90Radio", "90");
    rot180Radio = addRadio(rot, rl, rg, "rot180Radio", "180");
    v->addWidget(rot);
    auto* flip = new QGroupBox("Flip", this);
    auto* fl = new QVBoxLayout(flip);
    // A second group keeps the flip choice independent of the rotation choice.
    auto* fg = new QButtonGroup(flip);
    flipnoneRadio = addRadio(flip, fl, fg, "flipnoneRadio", "Flip", true);
    fliptopRadio = addRadio(flip, fl, fg, "fliptopRadio", "Top-bottom");
    flipleftRadio = addRadio(flip, fl, fg, "flipleftRadio", "Left-right");
    v->addWidget(flip);
    const ToolButtons b = addButtonBar(
        this, v, "OK", [this] { computeButtonClick(); }, ButtonsAt::Fill);
    computeButton = b.action;
    closeButton = b.close;
}

void TlandtransForm::execute() {
    arr.reset();
    if (!main().getarray(arr)) return;
    reading_.takeSelection(*main().MainGrid, arr->firstrow, arr->numrows, arr->firstcol);
    // The copy must be taken before fillmissing changes arr in place, because it is the record of
    // which cells were missing.
    known = arr->arr;
    fillmissing(*arr);
    show();
    raise();
}

void TlandtransForm::computeButtonClick() {
    if (!arr) return;
    TmainForm& m = main();
    if (!reading_.checkOrRefuse(*m.MainGrid)) return;
    using landmarks::Flip;
    using landmarks::Rotation;
    const Rotation rotation = rotm90Radio->isChecked()   ? Rotation::rm90
                              : rot90Radio->isChecked()  ? Rotation::r90
                              : rot180Radio->isChecked() ? Rotation::r180
                                                         : Rotation::r0;
    const Flip flip = fliptopRadio->isChecked()    ? Flip::topBottom
                      : flipleftRadio->isChecked() ? Flip::leftRight
                                                   : Flip::none;
    TarrayDD a = arr->arr;
    landmarks::transformLandmarks(a, arr->numrows, arr->numcolumns, rotation, flip);
    GridChange change(m);
    // Cells that were missing stay missing: their filled means only served the centroid.
    writeBack(*m.MainGrid, *arr, a, 7, &known);
    change.commit(true);
    close();
}

// ---- Bookstein -----------------------------------------------------------------------------

void MenuItemBooksteinClick(TmainForm& main) {
    TmyarrayP arr;
    if (!main.getarray(arr)) return;
    // The copy is taken before the fill so that writeBack can still skip the cells without a
    // value. Filled values do take part in the result: one in landmark 1 or 2 sets the baseline
    // for its whole specimen.
    const TarrayDD known = arr->arr;
    fillmissing(*arr);
    landmarks::bookstein(arr->arr, arr->numrows, arr->numcolumns);
    GridChange change(main);
    // The landmarks only: an odd last column, or a lone landmark, is left as it stands.
    const int k = arr->numcolumns / 2;
    // Seven columns give k = 3, so six are written. A lone landmark gives 0, which writes nothing;
    // a negative count would mean the whole selection.
    writeBack(*main.MainGrid, *arr, arr->arr, 15, &known, 0, k >= 2 ? 2 * k : 0);
    change.commit(true);
}
