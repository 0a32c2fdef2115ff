/*
 * Prepares a principal component analysis of landmark data and turns its result into shapes and
 * scene coordinates. analyse() refuses input it cannot decompose and hands the rest to
 * pca::analyse. From that result meanShape() recovers the column means and loadings() one
 * component, which deformedShape() adds together; sceneBox() and toScene() then fit 3-D points
 * into a viewing volume. Vectors and matrices are indexed from 1, while the name lists count from
 * 0.
 */
#include "analyses/geometry/landpcaCalc.h"

#include <algorithm>
#include <cmath>

namespace landpca {

const char* const pairwiseRefusal =
    "Pairwise deletion is not possible for this decomposition: choose an imputation of the "
    "missing values";

QString checkSelection(const Tmyarray& data, int minColumns) {
    const int M = data.numrows, N = data.numcolumns;
    if (M < 2 || N < minColumns)
        return QStringLiteral("At least 2 rows and %1 columns required").arg(minColumns);
    if (N > 10000) return QStringLiteral("PCA handles maximum 10,000 columns");
    // A column without one known value has no mean to fill its gaps with; the inner loop stops at
    // the first known value.
    for (int j = 1; j <= N; ++j) {
        bool known = false;
        for (int i = 1; i <= M && !known; ++i) known = !isMissing(data.arr[i][j]);
        if (!known) return "No values for variable " + data.colnames.value(j - 1);
    }
    return QString();
}

pca::Analysis analyse(const Tmyarray& data, const Options& options, const Progress& progress) {
    // Pairwise deletion is refused only when a cell is really missing. Complete data goes on, and
    // the mean filling chosen below then has nothing to fill.
    if (options.missing == Missing::Pairwise) {
        for (int i = 1; i <= data.numrows; ++i)
            for (int j = 1; j <= data.numcolumns; ++j)
                if (isMissing(data.arr[i][j])) {
                    pca::Analysis refused;
                    refused.M = data.numrows;
                    refused.N = data.numcolumns;
                    refused.error = pairwiseRefusal;
                    return refused;
                }
    }
    if (options.groups != pca::GroupMode::Disregard && data.numgroups1 > 1) {
        // Every group needs a known value in every column for its mean.
        for (int j = 1; j <= data.numcolumns; ++j)
            for (int g = 1; g <= data.numgroups1; ++g) {
                bool known = false;
                for (int i = 1; i <= data.numrows && !known; ++i)
                    known = data.group1nums[i] == g && !isMissing(data.arr[i][j]);
                if (!known) {
                    pca::Analysis refused;
                    refused.M = data.numrows;
                    refused.N = data.numcolumns;
                    refused.error = "No values for variable " + data.colnames.value(j - 1) +
                                    " in group " + data.group1names.value(g - 1);
                    return refused;
                }
            }
    }
    pca::Options o;
    o.matrix = pca::MatrixType::VarianceCovariance;
    o.groups = options.groups;
    o.missingFill = options.missing == Missing::Iterative ? pca::MissingFill::Iterative
                                                          : pca::MissingFill::MeanValue;
    o.bootn = options.bootn;
    return pca::analyse(data, o, progress);
}

TarrayD meanShape(const Tmyarray& data, const pca::Analysis& a) {
    // arr holds the filled-in data less their column means: a known cell gives the mean back.
    TarrayD m = newVector(a.N);
    // One known cell per column is enough: a value of 12.5 stored as 2.5 gives the mean 10. Filled
    // cells are skipped because data has no value there to subtract from.
    for (int j = 1; j <= a.N; ++j)
        for (int i = 1; i <= a.M; ++i)
            if (!isMissing(data.arr[i][j])) {
                m[j] = data.arr[i][j] - a.arr[i][j];
                break;
            }
    return m;
}

TarrayD loadings(const pca::Analysis& a, int c, bool eigenvalueScale) {
    TarrayD w = newVector(a.N);
    if (c < 1 || c > a.r) return w;
    double f = 1.0;
    // An eigenvalue of 4 scales the component by 2; zero or a negative one gives 0, which keeps a
    // negative number out of the square root.
    if (eigenvalueScale) f = a.d[c] > 0 ? std::sqrt(a.d[c]) : 0.0;
    for (int j = 1; j <= a.N; ++j) w[j] = f * a.V[j][c];
    return w;
}

TarrayD deformedShape(const TarrayD& meanshape, const TarrayD& loading, double t, int N) {
    TarrayD s = newVector(N);
    // t = 0 gives the mean shape, and opposite signs of t deform it in opposite directions.
    for (int j = 1; j <= N; ++j) s[j] = meanshape[j] + t * loading[j];
    return s;
}

SceneBox sceneBox(const TarrayD& x, const TarrayD& y, const TarrayD& z, int n) {
    SceneBox b;
    if (n < 1) return b;
    const auto range = [n](const TarrayD& v, double& lo, double& hi) {
        lo = *std::min_element(v.begin() + 1, v.begin() + n + 1);
        hi = *std::max_element(v.begin() + 1, v.begin() + n + 1);
    };
    double minx, maxx, miny, maxy, minz, maxz;
    range(x, minx, maxx);
    range(y, miny, maxy);
    range(z, minz, maxz);
    b.cx = (minx + maxx) / 2;
    b.cy = (miny + maxy) / 2;
    b.cz = (minz + maxz) / 2;
    // The box is 10% wider than the points: x from 0 to 10 gives the centre 5 and the limits -0.5
    // and 10.5.
    b.minx2 = b.cx - 1.1 * (maxx - minx) / 2;
    b.maxx2 = b.cx + 1.1 * (maxx - minx) / 2;
    b.miny2 = b.cy - 1.1 * (maxy - miny) / 2;
    b.maxy2 = b.cy + 1.1 * (maxy - miny) / 2;
    b.minz2 = b.cz - 1.1 * (maxz - minz) / 2;
    b.maxz2 = b.cz + 1.1 * (maxz - minz) / 2;
    b.radius = std::max({b.maxx2 - b.cx, b.maxy2 - b.cy, b.maxz2 - b.cz});
    // Coinciding points give a radius of 0, by which toScene() would divide.
    if (!(b.radius > 0)) b.radius = 1;
    return b;
}

Point3 toScene(const SceneBox& box, double x, double y, double z) {
    // One radius for all axes keeps the proportions: with centre 5 and radius 5.5, x = 10 maps to
    // about 0.91. Data z becomes the negated second scene coordinate and data y the third.
    return {(x - box.cx) / box.radius, -(z - box.cz) / box.radius, (y - box.cy) / box.radius};
}

}  // namespace landpca
