#!/usr/bin/env bash
# Installs what is missing, builds the test build (clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzers included) in build/test and runs every test,
# short fuzzer runs included. Extra arguments go to ctest (for example -L fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
CC=clang CXX=clang++ cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKAL_SANITIZE=ON -DKAL_FUZZ=ON -DKAL_BENCH=ON >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure -j2 "$@"
