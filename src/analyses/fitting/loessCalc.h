// Robust locally weighted linear smoothing (Cleveland's LOWESS) and a residual bootstrap of the
// smooth, for the "LOESS smoothing" window.
#pragma once

#include "core/arrays.h"
#include "core/progress.h"

namespace loess {

// The local weighted linear fit at xs over the neighbourhood x[nleft..nright] (extended to the
// right over ties) of the n points x[1..n] (ascending): tricube weights in w (times the robustness
// weights rw when userw), normalised to sum 1; ys the fitted value. ok is false when every weight
// is zero (ys is then left unchanged). Cleveland (1979), routine LOWEST.
void lowest(const TarrayD& x, const TarrayD& y, int n, double xs, double& ys, int nleft, int nright,
            TarrayD& w, bool userw, const TarrayD& rw, bool& ok);

// The robust smooth of the n pairs x[1..n] (ascending), y[1..n] with neighbourhood fraction f,
// nsteps robustness iterations and skipping distance delta: ys[1..n] the smoothed values, rw the
// robustness weights of the last pass and res the residuals y - ys. Cleveland (1979), routine
// LOWESS; the neighbourhood size and the zero-scale stop are as in R's lowess(), whose results it
// reproduces. ys, rw and res are resized to n + 1.
void lowess(const TarrayD& x, const TarrayD& y, int n, double f, int nsteps, double delta,
            TarrayD& ys, TarrayD& rw, TarrayD& res);

inline constexpr int bootReplicates = 999;

struct Smooth {
    TarrayD ys, res;         // [1..n]
    TarrayD bootlo, boothi;  // [1..n] when bootstrapped, else empty
    bool bootstrapped = false;
};

// lowess(x, y, n, f, 2, 0) and, when boot, a 95 % band from 999 replicates: each replicate adds
// to the observed y a centred residual drawn with replacement (ran1) and is smoothed again;
// the limits are the basic bootstrap interval 2 ys - q975, 2 ys - q25 of the replicates at each
// point.
Smooth smooth(const TarrayD& x, const TarrayD& y, int n, double f, bool boot,
              const Progress& progress = {});

}  // namespace loess
