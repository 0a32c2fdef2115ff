#!/usr/bin/env bash
# PCA of 2000 x 500 here and in R's prcomp, one after the other on the same machine; then the
# whole road (open the file, PCA, write every score) here and in R on the same file.
# Run from the build folder's parent: bash bench/multivariate_pca_compare.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
"$build/bench_multivariate_pca" --benchmark_filter=BM_pca/ --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
Rscript "$root/bench/multivariate_pca_prcomp.R"
"$build/bench_multivariate_pca" --benchmark_filter=BM_pca_file
Rscript "$root/bench/multivariate_pca_file.R" "${VORN_BENCH_PCA_FILE:-/tmp/vorn_bench_pca_2000x500.dat}"
