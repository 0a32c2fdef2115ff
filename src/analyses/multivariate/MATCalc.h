// The Modern Analog Technique: dissimilarities between samples of taxon proportions, the
// default dissimilarity threshold, the reconstruction of an environmental value from each
// sample's most similar modern samples (its analogs) with leave-one-out cross-validation, and
// the semivariogram of the environmental variable against the modern dissimilarities.
#pragma once

#include <QString>
#include <QStringList>

#include "core/arrays.h"

namespace mat {

// ---- The selection ----

// The modern samples (known environmental value, leading rows) and the downcore samples
// (missing value, the rows after them) of a selection whose first column is the environmental
// variable and whose other columns are taxa, every row as proportions of its sum.
struct MatData {
    int ntax = 0, nmod = 0, npal = 0;
    TarrayDD modernarr;  // [1..nmod][1..ntax]
    TarrayDD palarr;     // [1..npal][1..ntax]
    TarrayD env;         // [1..nmod]
    QString error;       // the refusal, empty when the selection is usable
};
MatData prepare(const Tmyarray& arr);

// ---- Dissimilarities ----

enum class Measure {
    Manhattan,
    SqrdEuclid,
    SqrdCosine,
    Canberra,
    SqrdStdEuclid,
    SqrdChord,
    SqrdChi2,
    BrayCurtis
};
// The items of the measure list, in the order of Measure; "Squared chord" is the default.
inline constexpr int measureCount = 8;
inline constexpr const char* measureNames[measureCount] = {
    "Manhattan",          "Squared Euclidean", "Squared cosine", "Canberra",
    "Sqrd std Euclidean", "Squared chord",     "Squared chi2",   "Bray-Curtis"};
inline constexpr Measure defaultMeasure = Measure::SqrdChord;

// dist[i][j], i = 1..M1 rows of arr1, j = 1..M2 rows of arr2, over taxa 1..ntax, the missing
// code skipped pairwise (all measures but Bray-Curtis scaled by ntax/k, k the taxa known in
// both). The standardised Euclidean measure takes its standard deviations from arr2.
// When rounding is given it gets, in the same shape, the size of the rounding each
// dissimilarity carries from the proportions it was formed from: the sum over the taxa of each
// term's change with the proportions times their magnitudes (for Manhattan, sum |x| + |y|).
// Dissimilarities are compared, sorted and thresholded within it (the tie rule of
// core/resampling.h).
TarrayDD dissimilarities(Measure measure, const TarrayDD& arr1, int M1, const TarrayDD& arr2,
                         int M2, int ntax, TarrayDD* rounding = nullptr);

// The modern-to-modern dissimilarities of the lower triangle, sorted ascending, and the
// default threshold moddist_vec[trunc(ndist/10)] (moddist_vec[0] = 0).
struct Threshold {
    int ndist = 0;
    TarrayD moddist_vec;  // [1..ndist]
    double dist_threshold = 0;
};
Threshold computeThreshold(const TarrayDD& moddist, int nmod);

// ---- Reconstruction ----

enum class Weighting { Equal, InverseDissimilarity, InverseRank };
inline constexpr int weightingCount = 3;
inline constexpr const char* weightingNames[weightingCount] = {"Equal", "Inverse dissimilarity",
                                                               "Inverse rank"};

struct ReconOptions {
    Weighting weighting = Weighting::Equal;
    int nretain = 5;            // the most analogs taken
    double dist_threshold = 0;  // analogs beyond it are left out
    bool jump = false;          // stop at the first jump of at least jump_threshold percent
    double jump_threshold = 0;
};

// palenv[1..Mpal] from dist (Mpal x Mmod) and modenv[1..Mmod]. With leaveout (the modern
// samples reconstructed from the others; dist is then the modern samples' own matrix) the
// sample itself is dropped from its list.
// More than Mmod analogs (Mmod - 1 with leaveout) take them all.
// rounding (from dissimilarities) sizes the slack within which two dissimilarities are tied, a
// dissimilarity is 0 and one reaches the threshold or the jump level: 32 units in the last place
// of it; without it, 32 units of each value itself (the least magnitude it was formed from).
TarrayD recon(const TarrayDD& dist, const TarrayD& modenv, int Mmod, int Mpal, bool leaveout,
              const ReconOptions& options, const TarrayDD* rounding = nullptr);

// ---- Semivariogram ----

enum class Model { Spherical, Exponential, Gaussian, Cubic };
inline constexpr int modelCount = 4;
inline constexpr const char* modelNames[modelCount] = {"Spherical", "Exponential", "Gaussian",
                                                       "Cubic"};

struct SemiPairs {
    int pairsN = 0;
    TarrayD dvec, svec;  // [1..pairsN]: dissimilarity and half the squared difference in env
    TarrayD rvec;        // [1..pairsN]: the rounding size of each dissimilarity (0 when unknown)
};
// Pairs j = 2..nmod, i = 1..j - 1 in this order; rounding (from dissimilarities) gives rvec.
SemiPairs semiPairs(const TarrayDD& moddist, const TarrayD& env, int nmod,
                    const TarrayDD* rounding = nullptr);

struct Bins {
    double maxxsemi = 0;
    TarrayD bindvec, binsvec;  // [1..numbins]: mean dissimilarity and semivariance, 0 if empty
};
// numbins equal bins from 0 to the largest dissimilarity, the last one closed. A dissimilarity
// within the rounding of a bin's edge lies on it (core/roundingbounds.h): the rounding of its
// own proportions (rvec) and of those of the largest dissimilarity, which sets the edges, so
// that dissimilarities on the edges in exact arithmetic open the bin above them in every form.
Bins calcbins(const SemiPairs& pairs, int numbins);
// The slack of each dissimilarity against those edges ([1..pairsN]), which the histogram of the
// dissimilarities takes too, so that its bars agree with the bins.
TarrayD binSlacks(const SemiPairs& pairs);

struct ModelParams {
    Model model = Model::Spherical;
    double nugget = 0, range = 0, scale = 0;
};
// The factor of the scale at dissimilarity x, and the model's semivariance.
double modelShape(double x, Model model, double range);
double semimodel(double x, const ModelParams& p);
// Sum of squared differences of the binned semivariances from the model, empty bins included
// as points (0, 0).
double sserror(const Bins& bins, int numbins, const ModelParams& p);

// Starting values of each computation: nugget 0, range 0.8 x the largest dissimilarity, scale
// the largest binned semivariance.
ModelParams startingParams(const SemiPairs& pairs, const Bins& bins, int numbins, Model model);

// Least squares of y ~ a1 + a2 * shape(x) by singular value decomposition (singular values
// below 1e-5 of the largest dropped); returns the residual sum of squares.
double svdfit(const TarrayD& x, const TarrayD& y, int ndata, Model model, double range, double& a1,
              double& a2);

// The grid search of "Optimize": each model and range maxxsemi/2 + maxxsemi*i/1000,
// i = 0..1000, fitted to the bins; the smallest residual sum of squares wins, the first of
// those tied by the rule of core/resampling.h (the scale being the semivariances' sum of
// squares). Needs numbins >= 3.
ModelParams optimize(const Bins& bins, int numbins);

}  // namespace mat
