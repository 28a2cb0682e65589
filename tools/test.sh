#!/usr/bin/env bash
# Installs what is missing, builds the test build (clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzers included) in build/test and the Debian package of the
# optimised program in build/package, then runs every test: short fuzzer runs, the package's
# checks, the real sound stack in the test machine (with the package's program) and the
# optimised program's self-test included. Extra arguments go to ctest (for example -L fuzz);
# with them the self-test step is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/package.sh >/dev/null
CC=clang CXX=clang++ cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKAL_SANITIZE=ON -DKAL_FUZZ=ON -DKAL_BENCH=ON \
    -DKAL_VM_PROGRAM="$PWD/build/package/app/kalimbrosia" >/dev/null
cmake --build build/test
(cd build/test && ctest --output-on-failure -j2 "$@")
[ $# -eq 0 ] || exit 0
sh tests/app/check-selftest.sh build/package/app/kalimbrosia
