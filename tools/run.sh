#!/usr/bin/env bash
# Installs what is missing, builds the optimised program in build/release and starts it.
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAL_TESTS=OFF >/dev/null
cmake --build build/release
program=build/release/app/kalimbrosia
if [ -x "$program" ]; then
    exec "$program" "$@"
fi
echo "Built the libraries and benchmarks in build/release; the program itself does not exist yet, so there is nothing to start."
