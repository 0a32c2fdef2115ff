#!/usr/bin/env bash
# The two-sample window at 100 000 + 100 000 values with its default counts against the time one
# core takes to draw the window's ran1 values alone, both in one run of the benchmark, and their
# ratio (the goal is at most 1.5). Run from the repository after scripts/build:
#   bash bench/univariate_twosample_window.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/build/bench_univariate_twosample" \
    --benchmark_filter='BM_twosample_window_(100k_100k|ran1_alone_100k_100k)' \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/window_100k_100k/ { w = $3 } /ran1_alone/ { r = $3 }
             END { printf "window %.1f s, ran1 alone %.1f s, ratio %.2f\n", w, r, w / r }'
