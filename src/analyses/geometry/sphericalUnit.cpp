/*
 * Draws two columns of angles as a stereoplot with optional mean, density map and contours.
 * execute checks the selection and stores its complete pairs in vec1 and vec2, with their rows in
 * orgind; columnsplot rebuilds everything else from these at each change of a control, so a new
 * data format needs no new selection. It converts the pairs to directions, draws net, points and
 * mean, then has GridKamb compute the grid that both map and contours share.
 */
#include "analyses/geometry/sphericalUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/colors.h"
#include "graphics/graphmatrix.h"
#include "kit/graphkit.h"
#include "platform/paintbox.h"

namespace {
constexpr double optSigma = 3.0;
// Contour levels are in the standardized units of GridKamb: a first level of 2 and a step of 2
// give 2, 4 and 6 for a maximum of 7.3.
constexpr double optMinimum = 2.0;
constexpr double optCi = 2.0;
}  // namespace

TsphericalForm::TsphericalForm(QWidget* owner)
    : TbaseForm(owner, "Spherical data / stereoplot", roundPlotWindowSize) {
    setObjectName("TsphericalForm");
    plot.attach(*this, addGraphPage("Stereoplot", "PaintBox1", "graphsetButton", QString(),
                                    QSize(392, 412)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    plot.page.options->setObjectName("Panel2");
    // "Graph settings" stands at the foot between Copy and Print.
    QPushButton* settings = plot.page.graphsetButton;
    panel->removeWidget(settings);
    settings->setParent(buttonBar);
    // insertWidget at the index of the Print button puts the settings button just before it; were
    // Print absent, indexOf would give -1 and the button would go last.
    if (auto* foot = qobject_cast<QHBoxLayout*>(buttonBar->layout()))
        foot->insertWidget(foot->indexOf(printButton), settings);
    {
        TPaintBox* box = plot.page.paintBox;
        // The capture takes the handler already installed before the assignment replaces it, so
        // the lambda calls the earlier one and not itself. The height limit is set before that
        // handler runs.
        box->onResize = [this, redraw = box->onResize] {
            FormResize();
            if (redraw) redraw();
        };
    }
    const auto replot = [this] { columnsplot(); };
    addLabel(panel, "Data format");
    formatCombo = addOptionList(panel, "formatCombo", spherical::dataFormatNames,
                                spherical::DataFormat::TrendPlunge, replot);
    addLabel(panel, "Projection");
    projectCombo = addOptionList(panel, "projectCombo", spherical::projectionNames,
                                 spherical::Projection::EqualArea, replot);
    addLabel(panel, "Smoothing");
    smoothCombo = addOptionList(panel, "smoothCombo", spherical::smoothingNames,
                                spherical::Smoothing::InverseArea, replot);
    contourCheck = addCheck(panel, "contourCheck", "Contours", false, replot);
    mapCheck = addCheck(panel, "mapCheck", "Density map", false, replot);
    labelsCheck = addCheck(panel, "labelsCheck", "Labels", false, replot);
    meanCheck = addCheck(panel, "meanCheck", "Mean", false, replot);
    meanLabel = addValueLabel(panel, "Mean:", "meanLabel");
}

TsphericalForm::~TsphericalForm() = default;

void TsphericalForm::execute() {
    if (processing) return;
    plot.release();
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.size() != 2) return refuse("Two columns not selected");
    const Tcolumn& c1 = *columns->columnlist[0];
    const Tcolumn& c2 = *columns->columnlist[1];
    // The loop below pairs the columns by index, which matches rows only if both start at the same
    // row and have the same length.
    if (c1.firstrow != c2.firstrow || c1.nall != c2.nall)
        return refuse("Equal number of values in the two columns required");
    TarrayD v1(1, 0.0), v2(1, 0.0);
    TarrayI ind(1, 0);
    for (int i = 1; i <= c1.nall; ++i) {
        const double a = c1.vec[std::size_t(i)], b = c2.vec[std::size_t(i)];
        if (a == missing || b == missing) continue;
        v1.push_back(a);
        v2.push_back(b);
        // Skipped pairs make the index in vec1 differ from the row, so the row is kept, counted
        // from 1 at the first selected row. If the second of three rows is missing, orgind[2] is
        // 3.
        ind.push_back(c1.firstrow - columns->firstrow + i);
    }
    // Element 0 is unused, so a size below 3 means fewer than two pairs.
    if (v1.size() < 3) return refuse("More than one value pair must be given");
    hold.keep();
    vec1 = std::move(v1);
    vec2 = std::move(v2);
    orgind = std::move(ind);
    nData = sizeOf(vec1);
    columnsplot();
    show();
}

void TsphericalForm::columnsplot() {
    // The controls can signal before execute has stored any data.
    if (!columns || nData < 1) return;
    if (plot.start()) {
        plot.grc->axes = false;
        plot.grc->polargrid = true;
        plot.grc->frame = false;
        plot.grc->title = "Stereoplot";
        plot.grc->framecol = claWhite;
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    const auto format = comboValue<spherical::DataFormat>(formatCombo);
    const auto proj = comboValue<spherical::Projection>(projectCombo);
    const auto smooth = comboValue<spherical::Smoothing>(smoothCombo);

    // data is 0-based, unlike the arrays around it: GridKamb loops over all its elements and takes
    // n from its size, so an unused element 0 would count as a datum.
    data.assign(std::size_t(nData), spherical::Direction());
    TarrayD trends(std::size_t(nData) + 1, 0.0), plunges(std::size_t(nData) + 1, 0.0);
    for (int i = 1; i <= nData; ++i) {
        double& t = trends[std::size_t(i)];
        double& p = plunges[std::size_t(i)];
        spherical::trendplunge(vec1[std::size_t(i)], vec2[std::size_t(i)], format, t, p);
        data[std::size_t(i - 1)] = spherical::directioncosines(t, p);
    }
    spherical::meandirection(trends, plunges, meantrend, meanplunge);

    // The primitive circle and its ticks.
    addellipse(g, 1, claBlack, 0, 0, optradius, optradius, 0, TStrokeDash::Solid, 0);
    addline(g, 1, claBlack, optradius, 0, optradius + 3, 0);
    addline(g, 1, claBlack, -optradius, 0, -optradius - 3, 0);
    addline(g, 1, claBlack, 0, optradius, 0, optradius + 3);
    addline(g, 1, claBlack, 0, -optradius, 0, -optradius - 3);

    for (int i = 1; i <= nData; ++i) {
        double x = 0, y = 0;
        SphereProject2(data[std::size_t(i - 1)], x, y, proj);
        // row counts from 1: the symbol and name lists are read at row - 1, the colours at row
        // itself. A row beyond a list's end gets the default symbol, black or no name.
        const int row = orgind[std::size_t(i)];
        const QString symbol =
            row - 1 < columns->rowsymbols.size() ? columns->rowsymbols[row - 1] : symbolname(0);
        const TAlphaColor color = std::size_t(row) < columns->rowcolors.size()
                                      ? columns->rowcolors[std::size_t(row)]
                                      : claBlack;
        addsymbol(g, 2, symbol, optradius * x, optradius * y, color);
        const QString name =
            row - 1 < columns->rownames.size() ? columns->rownames[row - 1] : QString();
        addtext(g, 2, claBlue, optradius * x, optradius * y, name, labelsCheck->isChecked());
    }

    const bool gray = mapCheck->isChecked() && g->colorscheme == 1;
    if (meanCheck->isChecked()) {
        double x = 0, y = 0;
        // The mean is projected as the data are, so one pointing upwards is drawn at its opposite:
        // trend 120, plunge -60 appears at trend 300, plunge 60, while the label keeps the signed
        // values.
        spherical::SphereProject2(spherical::directioncosines(meantrend, meanplunge), x, y, proj);
        x *= optradius;
        y *= optradius;
        const TAlphaColor c = gray ? claRed : claBlack;
        addline(g, 2, c, x - 5, y, x + 5, y);
        addline(g, 2, c, x, y - 5, x, y + 5);
    }
    meanLabel->setText(spherical::meantext(meantrend, meanplunge, format));

    if (contourCheck->isChecked() || mapCheck->isChecked()) {
        grid = GridKamb(data, optSigma, smooth, proj, nGrid);
        if (mapCheck->isChecked()) {
            // The grid is indexed by x, then y from the bottom; the matrix has 1-based rows from
            // the top, then columns. With nGrid = 5, node [0][4], the upper left corner, goes to
            // m[1][1].
            TarrayDD m = newMatrix(nGrid, nGrid);
            for (int i = 0; i < nGrid; ++i)
                for (int j = 0; j < nGrid; ++j)
                    m[std::size_t(nGrid - j)][std::size_t(i + 1)] =
                        grid.grid[std::size_t(i)][std::size_t(j)];
            addmatrix(g, m, 0, -optradius, -optradius, optradius, optradius, maskCircle, true);
        }
        g->colorscalemin = grid.zMin;
        g->colorscalemax = grid.zMax;
        if (contourCheck->isChecked()) {
            const TAlphaColor c = gray ? claBlue : claBlack;
            // The 1e-6 keeps a level that equals the maximum; a maximum clearly below optMinimum
            // draws no contour at all.
            for (double level = optMinimum; level < grid.zMax + 1e-6; level += optCi)
                for (const spherical::Segment& s :
                     spherical::ContourGrid(grid.grid, nGrid, -optradius, -optradius, optradius,
                                            optradius, level, optradius))
                    addline(g, 1, c, s.x1, s.y1, s.x2, s.y2);
        }
    }
    // Fixed, symmetric limits keep the net centred and at one size whichever layers are drawn.
    g->xscalestart = g->yscalestart = -1.25 * optradius;
    g->xscaleend = g->yscaleend = 1.25 * optradius;
    updatescale(g);
    plot.show();
}

// Once the graph exists the paint box is 20 pixels taller than wide; a shorter page clips it to
// the page's height rather than growing the window.
void TsphericalForm::FormResize() {
    // The box can be resized before the first graph has been made.
    if (!plot.grc) return;
    TPaintBox* box = plot.page.paintBox;
    box->setMaximumHeight(box->width() + 20);
}
