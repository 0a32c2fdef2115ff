// The same data as they are, at offsets of 1E6 and 1E9 and multiplied by 1E-150 and 1E150, in
// the autocorrelation, cross-correlation, normality, principal components, principal
// coordinates, partial least squares and detrended correspondence windows: every statistic
// that does not depend on a shift or a scale comes out as it does for the data as they are,
// and one in the data's units (an eigenvalue, a singular value) as that times the scale's
// power. The values as they are come from R (offset_scale_scalets_reference.R) and, for the
// dune table, from the reference of the detrended analysis' own tests (dca_reference.R).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/multivariate/dcaCalc.h"
#include "analyses/multivariate/pcaCalc.h"
#include "analyses/multivariate/pcaUnit.h"
#include "analyses/multivariate/pcoCalc.h"
#include "analyses/multivariate/plsCalc.h"
#include "analyses/timeseries/autocorrCalc.h"
#include "analyses/timeseries/crosscorrCalc.h"
#include "analyses/univariate/normalityCalc.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "multivariate/communitydata.h"
#include "support/mainkit.h"
#include "support/offsetforms.h"

namespace scaletsOffsets {

using offsetforms::Form;

// Twelve rows of four columns; their values span 1.2 .. 6.0.
const std::vector<std::vector<double>> rowsOfFour = {
    {2.1, 3.4, 1.9, 5.2}, {3.3, 2.8, 4.1, 4.4}, {4.0, 4.9, 3.2, 3.1}, {1.5, 2.2, 2.7, 6.0},
    {5.2, 5.5, 4.4, 2.5}, {3.8, 3.1, 5.0, 3.6}, {2.9, 4.2, 2.2, 4.9}, {4.6, 3.9, 3.8, 2.8},
    {3.1, 2.5, 3.5, 4.1}, {5.9, 4.8, 4.9, 2.2}, {1.2, 1.9, 1.4, 5.8}, {4.4, 5.1, 3.9, 3.3}};
constexpr int rowCount = 12;
constexpr double spread = 4.8, largest = 6.0;

double factorOf(Form f) {
    return f == Form::Times1e_150 ? 1e-150 : f == Form::Times1e150 ? 1e150 : 1.0;
}

bool isOffset(Form f) {
    return f == Form::Offset1e6 || f == Form::Offset1e9;
}

Tmyarray matrixIn(Form f) {
    Tmyarray a;
    a.numrows = rowCount;
    a.numcolumns = 4;
    a.arr = newMatrix(rowCount, 4);
    for (int i = 1; i <= rowCount; ++i)
        for (int j = 1; j <= 4; ++j)
            a.arr[i][j] = offsetforms::apply(rowsOfFour[std::size_t(i - 1)][std::size_t(j - 1)], f);
    a.colnames = QStringList{"A", "B", "C", "D"};
    return a;
}

TcolumnP columnIn(Form f, int j) {
    auto c = std::make_unique<Tcolumn>();
    c->name = QString(QChar('A' + j - 1));
    c->nall = c->n = rowCount;
    c->vec.assign(std::size_t(rowCount) + 1, 0.0);
    for (int i = 1; i <= rowCount; ++i)
        c->vec[std::size_t(i)] =
            offsetforms::apply(rowsOfFour[std::size_t(i - 1)][std::size_t(j - 1)], f);
    return c;
}

// Columns 1 and 2 as the selection of the two time-series windows.
Tcolumns seriesIn(Form f) {
    Tcolumns cs;
    cs.numcolumns = 2;
    cs.columnlist.push_back(columnIn(f, 1));
    cs.columnlist.push_back(columnIn(f, 2));
    return cs;
}

double autocorrelation(Form f, int lag) {
    const Tcolumns cs = seriesIn(f);
    const autocorr::AutocorrResult r = autocorr::autocorrelations(cs);
    return r.error.isEmpty() ? r.cvec2[std::size_t(lag + 1)][1] : NAN;
}

// r (or p) of the cross correlation at a lag.
double crossCorrelation(Form f, int lag, bool p) {
    const Tcolumns cs = seriesIn(f);
    const crosscorr::CrosscorrResult r = crosscorr::crosscorrelations(cs);
    if (!r.error.isEmpty()) return NAN;
    const std::size_t k = std::size_t(lag + r.cn + 1);
    return p ? r.p[k] : r.cvec[k];
}

normality::ColumnNormality normalityOf(Form f) {
    return normality::testColumn(*columnIn(f, 1), 0);
}

pca::Analysis pcaOf(Form f, pca::MatrixType m) {
    pca::Options o;
    o.matrix = m;
    return pca::analyse(matrixIn(f), o);
}

double pcaEigenvalue(Form f, pca::MatrixType m, int k) {
    const pca::Analysis a = pcaOf(f, m);
    return a.error.isEmpty() ? a.d[std::size_t(k)] : NAN;
}

// Euclidean distances with the exponent c = 2.
pco::PcoResult pcoOf(Form f) {
    return pco::pcoa(matrixIn(f), SimilarityIndex::Euclidean, 2);
}

pls::PlsResult plsOf(Form f, pls::Matrix m) {
    return pls::pls(matrixIn(f).arr, rowCount, 2, 2, m);
}

// The dune meadows multiplied by a factor (its absences stay 0).
double dcaEigenvalue(Form f, int k) {
    const CommunityTable t = readCommunity("dune.tsv");
    TarrayDD dcarr = transposed(t.x, t.rows(), t.columns());
    for (TarrayD& column : dcarr)
        for (double& v : column) v *= factorOf(f);
    const dca::Result r = dca::decorana(dcarr, t.columns(), t.rows(), {});
    return r.error.isEmpty() && r.extracted >= k ? r.eig[k] : NAN;
}

struct Statistic {
    const char* name;
    double reference;     // as they are: R, or the dune reference
    double referenceTol;  // relative agreement with it
    int power;            // in form f the statistic is the reference times factor^power
    bool shiftFree;       // false: an offset changes the analysis (abundances)
    std::function<double(Form)> value;
};

// Rscript tests/analyses/offset_scale_scalets_reference.R; the dune eigenvalues from
// tests/analyses/multivariate/dca_reference.R (26 segments). Anderson-Darling's A2 rests on
// the normal integral of AS 66 (seven digits), the p's on the incomplete beta and gamma
// functions' series (nine digits), W on the coefficients' polynomial approximations.
const std::vector<Statistic>& statistics() {
    using pca::MatrixType;
    static const std::vector<Statistic> table = {
        {"autocorrelation lag 1", -0.6303072785615074, 1e-13, 0, true,
         [](Form f) { return autocorrelation(f, 1); }},
        {"autocorrelation lag 2", 0.2710260520761628, 1e-13, 0, true,
         [](Form f) { return autocorrelation(f, 2); }},
        {"cross correlation lag 0 r", 0.8039922936265498, 1e-13, 0, true,
         [](Form f) { return crossCorrelation(f, 0, false); }},
        {"cross correlation lag 0 p", 0.001622583733272346, 1e-8, 0, true,
         [](Form f) { return crossCorrelation(f, 0, true); }},
        {"cross correlation lag 1 r", -0.6315090142478234, 1e-13, 0, true,
         [](Form f) { return crossCorrelation(f, 1, false); }},
        {"cross correlation lag 1 p", 0.037157492901905, 1e-8, 0, true,
         [](Form f) { return crossCorrelation(f, 1, true); }},
        {"Shapiro-Wilk W", 0.9789466888948811, 1e-10, 0, true,
         [](Form f) { return normalityOf(f).W; }},
        {"Shapiro-Wilk p", 0.9791121291469626, 1e-8, 0, true,
         [](Form f) { return normalityOf(f).pW; }},
        {"Anderson-Darling A2", 0.1283058752073103, 1e-7, 0, true,
         [](Form f) { return normalityOf(f).A2; }},
        {"Jarque-Bera JB", 0.4034619254430052, 1e-12, 0, true,
         [](Form f) { return normalityOf(f).JB; }},
        {"Jarque-Bera p", 0.8173147865116738, 1e-9, 0, true,
         [](Form f) { return normalityOf(f).pJB; }},
        {"PCA covariance eigenvalue 1", 5.590091081529193, 1e-12, 2, true,
         [](Form f) { return pcaEigenvalue(f, MatrixType::VarianceCovariance, 1); }},
        {"PCA covariance eigenvalue 2", 0.8057021228632132, 1e-12, 2, true,
         [](Form f) { return pcaEigenvalue(f, MatrixType::VarianceCovariance, 2); }},
        {"PCA covariance axes listed", 4, 0, 0, true,
         [](Form f) { return double(pcaOf(f, MatrixType::VarianceCovariance).naxes); }},
        {"PCA covariance correlation loading 1, 1", 0.9944028853475955, 1e-12, 0, true,
         [](Form f) {
             const pca::Analysis a = pcaOf(f, MatrixType::VarianceCovariance);
             return a.error.isEmpty() ? pca::correlationLoading(a, 1, 1) : NAN;
         }},
        {"PCA covariance eigenvalue-scaled score 1, 1", -0.9459151976472049, 1e-12, 0, true,
         [](Form f) {
             const pca::Analysis a = pcaOf(f, MatrixType::VarianceCovariance);
             return a.error.isEmpty() ? pca::score(a, 1, 1, true) : NAN;
         }},
        {"PCA correlation eigenvalue 1", 3.331411988309974, 1e-12, 0, true,
         [](Form f) { return pcaEigenvalue(f, MatrixType::Correlation, 1); }},
        {"PCA correlation eigenvalue 2", 0.5659911796443305, 1e-12, 0, true,
         [](Form f) { return pcaEigenvalue(f, MatrixType::Correlation, 2); }},
        {"PCoA eigenvalue 1", 61.4910018968211, 1e-12, 2, true,
         [](Form f) { return pcoOf(f).d[1]; }},
        {"PCoA eigenvalue 2", 8.862723351495323, 1e-12, 2, true,
         [](Form f) { return pcoOf(f).d[2]; }},
        {"PCoA percent 1", 85.24433617082015, 1e-12, 0, true,
         [](Form f) { return pcoOf(f).percent[1]; }},
        {"PCoA c=4 percent 1", 68.80935219969619, 1e-12, 0, true,
         [](Form f) {
             const pco::PcoResult r = pco::pcoa(matrixIn(f), SimilarityIndex::Euclidean, 4);
             return r.zeroTotal ? NAN : r.percent[1];
         }},
        {"PCoA axes listed", 4, 0, 0, true, [](Form f) { return double(pcoOf(f).listed); }},
        {"PLS covariance singular value 1", 2.643190776731908, 1e-12, 2, true,
         [](Form f) {
             const pls::PlsResult r = plsOf(f, pls::Matrix::Covariance);
             return r.error.isEmpty() ? r.D[1] : NAN;
         }},
        {"PLS covariance percent 1", 99.34544278719072, 1e-12, 0, true,
         [](Form f) {
             const pls::PlsResult r = plsOf(f, pls::Matrix::Covariance);
             return r.error.isEmpty() ? r.percent[1] : NAN;
         }},
        {"PLS covariance squared covariance %", 65.89378561290508, 1e-12, 0, true,
         [](Form f) { return plsOf(f, pls::Matrix::Covariance).sqcovar; }},
        {"PLS correlation singular value 1", 1.553388228098565, 1e-12, 0, true,
         [](Form f) {
             const pls::PlsResult r = plsOf(f, pls::Matrix::Correlation);
             return r.error.isEmpty() ? r.D[1] : NAN;
         }},
        {"PLS correlation squared covariance %", 60.81096936822669, 1e-12, 0, true,
         [](Form f) { return plsOf(f, pls::Matrix::Correlation).sqcovar; }},
        {"DCA eigenvalue 1", 0.53600512, 2e-8, 0, false,
         [](Form f) { return dcaEigenvalue(f, 1); }},
        {"DCA eigenvalue 2", 0.28690165, 4e-8, 0, false,
         [](Form f) { return dcaEigenvalue(f, 2); }},
        {"DCA eigenvalue 4", 0.04813884, 2e-7, 0, false,
         [](Form f) { return dcaEigenvalue(f, 4); }},
    };
    return table;
}

TEST(OffsetScaleSeriesAndOrdination, TheSameDataAtEveryOffsetAndMagnitude) {
    for (const Statistic& s : statistics()) {
        SCOPED_TRACE(s.name);
        const double asIs = s.value(Form::AsIs);
        EXPECT_NEAR(asIs, s.reference, s.referenceTol * std::fabs(s.reference));
        for (Form f : offsetforms::allForms) {
            if (f == Form::AsIs || (isOffset(f) && !s.shiftFree)) continue;
            SCOPED_TRACE(offsetforms::name(f));
            const double unit = std::pow(factorOf(f), s.power);
            // An iterated analysis stops within its own tolerance of the same values.
            const double tol =
                std::max(offsetforms::digitsKept(f, spread, largest), s.shiftFree ? 0.0 : 1e-12);
            EXPECT_NEAR(s.value(f) / unit, asIs, tol * std::fabs(asIs));
        }
    }
}

// Equal values have no spread, whatever residue their sums about a rounded mean leave (six
// times 0.1 over 6 is not 0.1): the autocorrelation at a lag whose first side is all equal, the
// cross correlation with a constant series, the normality tests of a constant column and the
// partial least squares of one on correlations have no value, at an offset or without.
TEST(OffsetScaleSeriesAndOrdination, EqualValuesHaveNoSpread) {
    for (double v : {0.1, 0.7, 1e9 + 0.1, 1.7e9 + 0.1}) {
        SCOPED_TRACE(v);
        TarrayD r;
        autocorr::autocorr({0, v, v, v, v, v, v, v + 1, v + 3, v + 2}, 9, r, 4);
        EXPECT_TRUE(isMissing(r[4]));  // lag 3: the first six values
        EXPECT_FALSE(isMissing(r[3]));

        Tcolumns cs;
        cs.numcolumns = 2;
        for (const TarrayD& vec : {TarrayD{0, v, v, v, v, v, v}, TarrayD{0, 1, 2, 3, 4, 5, 7}}) {
            auto c = std::make_unique<Tcolumn>();
            c->nall = c->n = 6;
            c->vec = vec;
            cs.columnlist.push_back(std::move(c));
        }
        const crosscorr::CrosscorrResult cc = crosscorr::crosscorrelations(cs);
        EXPECT_TRUE(isMissing(cc.cvec[std::size_t(cc.cn + 1)]));
        EXPECT_TRUE(isMissing(cc.p[std::size_t(cc.cn + 1)]));

        EXPECT_FALSE(normality::testColumn(*cs.columnlist[0], 9).hasStatistics);

        TarrayDD x = newMatrix(6, 4);
        for (int i = 1; i <= 6; ++i) {
            x[i][1] = v;
            x[i][2] = i * i;
            x[i][3] = i % 3;
            x[i][4] = i + i % 2;
        }
        EXPECT_EQ(pls::pls(x, 6, 2, 2, pls::Matrix::Correlation).error, "Zero stdev in column");
    }
}

class OffsetScalePcaWindow : public MainFormTest {};

// The scatter plot of the rows at 1E-150 and 1E150: every row, on the axes of the data as they
// are (the axis lists once held no axis at 1E-150, and the plot nothing).
TEST_F(OffsetScalePcaWindow, ScatterPlotAtExtremeMagnitudes) {
    for (Form f : {Form::Times1e_150, Form::Times1e150}) {
        SCOPED_TRACE(offsetforms::name(f));
        QString tsv = "\tA\tB\tC\tD\n";
        for (int i = 0; i < rowCount; ++i) {
            tsv += "r" + QString::number(i + 1);
            for (double v : rowsOfFour[std::size_t(i)])
                tsv += "\t" + QString::number(offsetforms::apply(v, f), 'g', 17);
            tsv += "\n";
        }
        fill(tsv);
        select("A1:D12");
        form().menuAction("Multivariate>Ordination>Principal components (PCA)")->trigger();
        TpcaForm* w = form().findChild<TpcaForm*>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
        EXPECT_EQ(w->pc1Combo->count(), 4);
        ASSERT_TRUE(w->scatterGraph.grc);
        const auto& objects = w->scatterGraph.grc->grobjects;
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                                [](const grobjectP& o) { return o->otyp == otype::Dot; }),
                  rowCount);
        delete w;
    }
}

}  // namespace scaletsOffsets
