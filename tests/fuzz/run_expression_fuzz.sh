#!/usr/bin/env bash
# Builds and runs the libFuzzer target of the expression evaluator's parser.
#   bash tests/fuzz/run_expression_fuzz.sh [seconds] [extra libFuzzer options...]
# Needs Debian's clang (libclang_rt.fuzzer). The corpus grows in build-fuzz/corpus; a crash
# leaves its input as build-fuzz/crash-*.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${VORN_FUZZ_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
mkdir -p "$out/corpus"
# The evaluator reads the core's missing code (core/arrays.h, which includes QtCore's QString).
# shellcheck disable=SC2046
clang++ -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src" $(pkg-config --cflags Qt6Core) "$root/tests/fuzz/expression_fuzz.cpp" \
    "$root/src/analyses/transforms/expressionCalc.cpp" $(pkg-config --libs Qt6Core) \
    -o "$out/expression_fuzz"
# Seeds: expressions of the evaluator's own examples.
i=0
for seed in 'x*2' '-2^2' '2^3^2' '7 mod 3 * 2' '2*-3' '--2' '5 mod 2.5' 'sqrt(-1)' 'ln(0)' \
    'sin(' 'sin 1' '(1+2' '1,5+x' '%B' 'abs(x)+atan(i)*round(mean)' '1E+4000' '!' '.5e3'; do
    printf '%s' "$seed" > "$out/corpus/seed$i"
    i=$((i + 1))
done
cd "$out"
exec ./expression_fuzz -max_total_time="$seconds" -max_len=256 -timeout=10 "$@" corpus
