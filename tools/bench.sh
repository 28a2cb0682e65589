#!/usr/bin/env bash
# Builds the optimised tree and runs every benchmark, printing their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAL_TESTS=OFF -DKAL_BENCH=ON >/dev/null
cmake --build build/release
for b in build/release/bench/*/bench_*; do
    [ -x "$b" ] || continue
    echo "== ${b##*/}"
    "$b" "$@"
done
