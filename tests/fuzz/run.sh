#!/usr/bin/env bash
# Builds the data-file reader fuzz target with clang's libFuzzer (Debian: clang,
# libclang-rt-14-dev; the Excel reader's library libfreexl-dev) and runs it for a few seconds on
# the seed corpus.
#
#   tests/fuzz/run.sh [seconds (default 20)] [build folder (default build-fuzz)]
#
# Exit status 0 when nothing was found; a crash, a hang (10 s per input) or a leak stops the run
# with the input saved as crash-*/timeout-*/leak-* in the build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-20}"
out="${2:-$root/build-fuzz}"
cxx="${FUZZ_CXX:-clang++}"
if ! command -v "$cxx" >/dev/null; then
    echo "fuzz: $cxx not found (install clang and libclang-rt-14-dev)" >&2
    exit 2
fi
# Its own corpus folder: the expression fuzzer keeps its corpus in the same build folder.
mkdir -p "$out/formats-corpus"
sources=(
    "$root/tests/fuzz/formats_fuzz.cpp"
    "$root/src/main/formats/gridcontent.cpp"
    "$root/src/main/formats/textcodec.cpp"
    "$root/src/main/formats/textimport.cpp"
    "$root/src/main/formats/vornformat.cpp"
    "$root/src/main/formats/sequencefiles.cpp"
    "$root/src/main/formats/morphometricfiles.cpp"
    "$root/src/main/formats/stratigraphyfiles.cpp"
    "$root/src/main/formats/arlequinfile.cpp"
    "$root/src/main/formats/xlsguard.cpp"
    "$root/src/main/formats/xlsreader.cpp"
    "$root/src/main/formats/xlswriter.cpp"
    "$root/src/core/numtext.cpp"
)
# shellcheck disable=SC2046
"$cxx" -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$root/src" $(pkg-config --cflags Qt6Core freexl) \
    "${sources[@]}" $(pkg-config --libs Qt6Core freexl) -o "$out/formats_fuzz"
cd "$out"
# New inputs go to the build folder's corpus; the seeds in the source tree stay as they are.
./formats_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 formats-corpus "$root/tests/fuzz/corpus"
