#!/usr/bin/env bash
# CCA of 100 sites x 300 species x 5 variables with 999 permutations here and in vegan, one
# after the other on the same machine.
# Run: bash bench/multivariate_cca_compare.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
"$build/bench_multivariate_cca" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
Rscript "$root/bench/multivariate_cca_vegan.R"
