#!/usr/bin/env bash
# Installs what is missing, builds the test build (clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzers included) in build/test and runs every test,
# short fuzzer runs included. Extra arguments go to ctest (for example -L fuzz).
# Without arguments it then builds the optimised program in build/release (only the
# program, with tools/run.sh's settings) and checks its self-test as a user would.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
CC=clang CXX=clang++ cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKAL_SANITIZE=ON -DKAL_FUZZ=ON -DKAL_BENCH=ON >/dev/null
cmake --build build/test
(cd build/test && ctest --output-on-failure -j2 "$@")
[ $# -eq 0 ] || exit 0
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAL_TESTS=OFF -DKAL_BENCH=OFF >/dev/null
cmake --build build/release --target app
sh tests/app/check-selftest.sh build/release/app/kalimbrosia
