// The principal components windows (PCA, 3-D landmark PCA, EFA PCA) on rows that are all the
// same, and on a bootstrap whose replicate repeats one row: centring such rows leaves rounding
// residue of a few ulps, which is no variance. The values are chosen so that their mean differs
// from them in the last bit (0.1 + 0.1 + 0.1 = 0.30000000000000004, over 3 is not 0.1).
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <functional>

#include "analyses/geometry/efaPCAUnit.h"
#include "analyses/geometry/landPCA3DUnit.h"
#include "analyses/multivariate/pcaUnit.h"
#include "core/constants.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace {

// A table of rows, each the given values, with a header row of column names c1, c2, ...
QString residueTable(const std::vector<std::vector<double>>& rows) {
    QString t;
    for (std::size_t c = 1; c <= rows[0].size(); ++c) t += "\tc" + QString::number(c);
    t += "\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        t += "r" + QString::number(i + 1);
        for (double v : rows[i]) t += "\t" + QString::number(v, 'g', 17);
        t += "\n";
    }
    return t;
}

// A 12-gon outline (24 columns x1, y1, ...) of radius 1, y stretched and x bent.
std::vector<double> residueOutline(double stretch, double bend) {
    std::vector<double> row;
    for (int j = 0; j < 12; ++j) {
        const double t = 2 * pi * j / 12;
        row.push_back(std::cos(t) + bend * std::sin(t) * std::sin(t));
        row.push_back(stretch * std::sin(t));
    }
    return row;
}

const std::vector<double> residueRow = {0.1, 0.7, 3.7, 0.2, 12.34, 0.1};
// Three rows of three values: a replicate that draws one of them three times (one in nine do)
// holds only residue, in every column.
const std::vector<std::vector<double>> residueRows3 = {
    {0.1, 0.7, 3.7}, {0.7, 3.7, 12.34}, {3.7, 12.34, 0.1}};

// The controls a case works: the window, its replicate count and its compute button.
struct ResidueControls {
    QWidget* window = nullptr;
    QLineEdit* bootEdit = nullptr;
    QPushButton* compute = nullptr;
};

template <class Form>
ResidueControls residueControls(TmainForm& main) {
    Form* f = main.findChild<Form*>();
    if (!f) return {};
    return {f, f->bootEdit, f->recomputeButton};
}

}  // namespace

using PcaResidueWindows = MainFormTest;

TEST_F(PcaResidueWindows, IdenticalRowsHaveNoVariance) {
    struct Case {
        const char* what;
        const char* menu;
        std::function<ResidueControls(TmainForm&)> controls;
        std::vector<std::vector<double>> rows;
        bool computeOnButton;  // the window computes on its button only
        int bootn;             // replicates asked for after a first computation; 0: none
        QStringList boxes;
    };
    const char* const pcaMenu = "Multivariate>Ordination>Principal components (PCA)";
    const char* const land3dMenu = "Geometry>Landmarks (3D)>PCA (relative warps)";
    const char* const efaMenu = "Geometry>Elliptic Fourier (2D outlines)>EFA PCA";
    const auto pcaForm = residueControls<TpcaForm>;
    const auto land3dForm = residueControls<TlandPCA3DForm>;
    const auto efaForm = residueControls<TefaPCAForm>;
    const std::vector<double> o1 = residueOutline(1.2, 0.1), o2 = residueOutline(1.5, 0.0),
                              o3 = residueOutline(1.8, 0.3);
    const QStringList zeroTotal = {"Total variance is zero"};
    const QStringList zeroReplicate = {"Total variance is zero in bootstrap replicate"};
    const std::vector<Case> cases = {
        {"PCA", pcaMenu, pcaForm, {residueRow, residueRow, residueRow}, false, 0, zeroTotal},
        {"3-D landmark PCA",
         land3dMenu,
         land3dForm,
         {residueRow, residueRow, residueRow},
         false,
         0,
         zeroTotal},
        {"EFA PCA", efaMenu, efaForm, {o1, o1, o1}, true, 0, zeroTotal},
        {"PCA bootstrap", pcaMenu, pcaForm, residueRows3, false, 100, zeroReplicate},
        {"3-D landmark PCA bootstrap", land3dMenu, land3dForm, residueRows3, false, 100,
         zeroReplicate},
        // Three outlines of 80 coefficients: a replicate of one outline three times.
        {"EFA PCA bootstrap", efaMenu, efaForm, {o1, o2, o3}, true, 100, zeroReplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs().clear();
        rtlRandSeed(7);
        fill(residueTable(c.rows));
        select(QString("A1:%1%2").arg(QChar('A' + int(c.rows[0].size()) - 1)).arg(c.rows.size()));
        form().menuAction(c.menu)->trigger();
        const ResidueControls w = c.controls(form());
        ASSERT_NE(w.window, nullptr);
        if (c.bootn > 0 || c.computeOnButton) {
            if (c.bootn > 0 && !c.computeOnButton) {
                ASSERT_TRUE(w.window->isVisible());
                ASSERT_TRUE(dialogs().errors().isEmpty())
                    << dialogs().errors().join("; ").toStdString();
            }
            w.bootEdit->setText(QString::number(c.bootn));
            w.compute->click();
        }
        EXPECT_EQ(dialogs().errors(), c.boxes);
        // A refused analysis leaves the window unopened (the EFA window opens before it
        // computes); a stopped bootstrap leaves the analysis standing.
        if (!c.computeOnButton) {
            EXPECT_EQ(w.window->isVisible(), c.bootn > 0);
        }
        delete w.window;
    }
}
