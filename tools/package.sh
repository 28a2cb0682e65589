#!/usr/bin/env bash
# Builds the Debian package of the optimised program in build/package and prints its path.
# The compiler flags are Debian's own (hardening included), the prefix /usr.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DKAL_TESTS=OFF -DKAL_BENCH=OFF \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/package
(cd build/package && cpack -G DEB >/dev/null)
ls "$PWD"/build/package/kalimbrosia_*.deb
