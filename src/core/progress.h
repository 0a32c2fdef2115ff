// Progress of a long computation (permutations, bootstraps, exact enumerations, iterative fits).
//
// A core or analysis routine calls its Progress every progressInterval iterations with the
// iterations done so far and the total it expects (0 when the total is not known). The window
// layer turns the call into a progress-bar step and processes pending events; computations
// themselves never touch the event loop or a widget. An empty Progress is allowed everywhere.
#pragma once

#include <functional>

using Progress = std::function<void(long long done, long long total)>;

// Iterations between two calls of a long loop's Progress.
inline constexpr int progressInterval = 1000;

inline void reportProgress(const Progress& progress, long long done, long long total) {
    if (progress) progress(done, total);
}
