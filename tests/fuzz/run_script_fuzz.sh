#!/usr/bin/env bash
# Builds and runs the libFuzzer target of the script interpreter (lexer, parser, evaluator).
#   bash tests/fuzz/run_script_fuzz.sh [seconds] [extra libFuzzer options...]
# Needs Debian's clang (libclang_rt.fuzzer). The corpus grows in build-fuzz/script-corpus; a
# crash leaves its input as build-fuzz/crash-*.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${VORN_FUZZ_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
mkdir -p "$out/script-corpus"
# The interpreter's files compile side by side (the machine's cores), then link into one program.
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -I"$root/src")
objdir="$out/script-objects"
rm -rf "$objdir"
mkdir -p "$objdir"
printf '%s\n' "$root/tests/fuzz/script_fuzz.cpp" "$root"/src/scripting/interp/*.cpp |
    xargs -P "$(nproc)" -I{} sh -c \
        'src=$0; dir=$1; shift; clang++ "$@" -c "$src" -o "$dir/$(basename "$src" .cpp).o"' \
        {} "$objdir" "${flags[@]}"
# shellcheck disable=SC2046
clang++ "${flags[@]}" "$objdir"/*.o $(pkg-config --libs libffi) -ldl -o "$out/script_fuzz"
cd "$out"
# Seeds: the scripts in tests/fuzz/scripts (every construct of the language once).
exec ./script_fuzz -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=2048 \
    -dict="$root/tests/fuzz/script.dict" "$@" script-corpus "$root/tests/fuzz/scripts"
