#!/usr/bin/env bash
# Installs what is missing, builds the optimised program in build/release and starts it.
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAL_TESTS=OFF -DKAL_BENCH=OFF >/dev/null
cmake --build build/release --target kalimbrosia
exec build/release/app/kalimbrosia "$@"
