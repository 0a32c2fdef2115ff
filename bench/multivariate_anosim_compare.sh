#!/usr/bin/env bash
# One-way ANOSIM and PERMANOVA (9999 permutations, 200 x 50, Bray-Curtis) here and in vegan,
# one after the other on the same machine: bash bench/multivariate_anosim_compare.sh [build]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
"$build/bench_multivariate_anosim" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
Rscript "$root/bench/multivariate_anosim_vegan.R"
