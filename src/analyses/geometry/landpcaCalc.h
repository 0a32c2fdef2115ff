// The computation of the landmark PCA windows (2-D and 3-D): the principal components of the
// landmark coordinates (rows are specimens, columns x1, y1, [z1,] x2, ...) as the principal
// components window computes them on the variance-covariance matrix (pca::analyse, with its
// group modes, imputation and bootstrap), the mean shape, the shape moved along a component,
// and the placing of the 3-D view.
#pragma once

#include <QString>
#include <QStringList>

#include "analyses/multivariate/pcaCalc.h"
#include "core/arrays.h"
#include "core/progress.h"

namespace landpca {

enum class Missing { MeanValue = 0, Iterative = 1, Pairwise = 2 };
inline constexpr int missingCount = 3;
// The items of the "Missing values" choice, in the order of Missing.
inline constexpr const char* missingNames[missingCount] = {
    "Mean value imputation", "Iterative imputation", "Pairwise deletion"};

struct Options {
    pca::GroupMode groups = pca::GroupMode::Disregard;
    Missing missing = Missing::MeanValue;
    int bootn = 0;
};

// The refusal of a selection: fewer than 2 rows or minColumns columns, more than 10,000
// columns, or a column without any known value; empty when it is usable.
QString checkSelection(const Tmyarray& data, int minColumns);

// The refusal of pairwise deletion on a matrix with missing cells: the decomposition works on
// the complete data matrix, so the missing cells must be imputed first.
extern const char* const pairwiseRefusal;

// The analysis on the variance-covariance matrix. With "Pairwise deletion" and missing cells
// it stops with pairwiseRefusal as its message; in a group mode, a group without any known
// value in a column stops it with "No values for variable " + column + " in group " + group.
pca::Analysis analyse(const Tmyarray& data, const Options& options, const Progress& progress = {});

// The column means after the treatment of missing values, [1..N]: the mean shape.
TarrayD meanShape(const Tmyarray& data, const pca::Analysis& a);

// Column c of the loadings, [1..N], times sqrt(d[c]) with the eigenvalue scale (0 when d[c] is
// 0); zeros for a component outside the analysis.
TarrayD loadings(const pca::Analysis& a, int c, bool eigenvalueScale);

// meanshape + t * loading, [1..N].
TarrayD deformedShape(const TarrayD& meanshape, const TarrayD& loading, double t, int N);

// ---- The 3-D view ----

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// The box of the mean shape (landmarks [1..n]) enlarged by 1.1 about its centre on every axis,
// and the scene's scale r, the largest half-extent of the enlarged box (1 when the box is a
// single point, so that the scene stays finite).
struct SceneBox {
    double cx = 0, cy = 0, cz = 0;
    double minx2 = 0, maxx2 = 0, miny2 = 0, maxy2 = 0, minz2 = 0, maxz2 = 0;
    double radius = 1;
};
SceneBox sceneBox(const TarrayD& x, const TarrayD& y, const TarrayD& z, int n);

// A data point in the scene: ((x - cx)/r, -(z - cz)/r, (y - cy)/r); the scene's y axis points
// down, so the data's z axis points up and its y axis into the view.
Point3 toScene(const SceneBox& box, double x, double y, double z);

}  // namespace landpca
