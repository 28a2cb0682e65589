#!/bin/sh
# Checks the Debian package that tools/package.sh built: unpacked into a temporary root, its
# desktop entry and metadata validate, its program passes the self-test with no display and
# nothing on the console, it carries no build paths, and lintian finds no error.
#   check-package.sh <package folder> <source folder>
set -u
folder=$1
source_dir=$2
deb=$(ls "$folder"/kalimbrosia_*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
    echo "no package in $folder: run tools/package.sh first"
    exit 1
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
id=$(basename "$root"/usr/share/metainfo/*.metainfo.xml .metainfo.xml)
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >"$root/as.txt" 2>&1 \
    || { cat "$root/as.txt"; fail "appstreamcli validate"; }
for size in 16 32 48 64 128 256; do
    [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "icon ${size}"
done
[ -s "$root/usr/share/man/man1/kalimbrosia.1.gz" ] || fail "manual page"
unit="$root/usr/lib/systemd/user/kalimbrosia-headless.service"
grep -qx "ExecStart=/usr/bin/kalimbrosia --headless" "$unit" || fail "the headless user service"
[ -z "$(find "$root" -name '*.wants')" ] || fail "the package enables a service"

if grep -rqaF "$source_dir" "$root/usr"; then
    fail "a build path inside: $(grep -rlaF "$source_dir" "$root/usr")"
fi

# As after an installation over ssh: no display, no platform asked for.
report="$root/report.txt"
(cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$root/usr/bin/kalimbrosia" --selftest "$report" >"$root/out.txt" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "self-test exit status $status"
[ ! -s "$root/out.txt" ] || { cat "$root/out.txt"; fail "the self-test printed on the console"; }
grep -qx "RESULT: OK" "$report" || { cat "$report"; fail "no RESULT: OK in the report"; }

lintian --fail-on error "$deb" >"$root/lintian.txt" 2>&1
if grep -q '^E:' "$root/lintian.txt"; then
    cat "$root/lintian.txt"
    fail "lintian errors"
fi
[ "$failed" -eq 0 ] && echo "package $deb: checks passed"
exit "$failed"
