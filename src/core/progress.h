// Progress of a long computation (permutations, bootstraps, exact enumerations, iterative fits).
//
// A core or analysis routine calls its Progress every progressInterval iterations with the
// iterations done so far and the total it expects (0 when the total is not known). The window
// layer turns the call into a progress-bar step and processes pending events; computations
// themselves never touch the event loop or a widget. An empty Progress is allowed everywhere.
#pragma once

#include <algorithm>
#include <functional>

using Progress = std::function<void(long long done, long long total)>;

// Iterations between two calls of a long loop's Progress.
inline constexpr int progressInterval = 1000;

// Elementary steps (a random draw, an exponential, a comparison) between two calls of a loop's
// Progress when its iterations are themselves long: some milliseconds of work, so that the
// windows keep painting.
inline constexpr long long progressWork = 1000000;

// Iterations between two calls for a loop whose every iteration costs about `cost` elementary
// steps: progressInterval for cheap iterations, fewer (down to every one) for costly ones.
inline long long progressStep(long long cost) {
    return std::clamp<long long>(progressWork / std::max(1LL, cost), 1, progressInterval);
}

inline void reportProgress(const Progress& progress, long long done, long long total) {
    if (progress) progress(done, total);
}
