#!/bin/sh
# Runs a built program's self-test as a user would after the setup, where no display exists:
#   check-selftest.sh PROGRAM
# Passes when it exits 0, prints nothing on the console and its report has the eleven lines
# of a healthy installation, the last one "RESULT: OK". Shows the report either way.
set -eu
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u KALIMBROSIA_SOUNDS \
    "$program" --selftest report.txt >console.txt 2>&1 || status=$?

echo "$program --selftest report.txt: exit status $status"
[ -f report.txt ] && sed 's/^/    /' report.txt
failed=0
if [ "$status" -ne 0 ]; then echo "FAILED: exit status $status, expected 0"; failed=1; fi
if [ -s console.txt ]; then
    echo "FAILED: the program wrote on the console:"
    sed 's/^/    /' console.txt
    failed=1
fi
if [ ! -f report.txt ]; then
    echo "FAILED: no report.txt"
    exit 1
fi
lines=$(wc -l <report.txt)
if [ "$lines" -ne 11 ]; then echo "FAILED: $lines lines in the report, expected 11"; failed=1; fi
if [ "$(tail -n 1 report.txt)" != "RESULT: OK" ]; then echo "FAILED: the last line is not RESULT: OK"; failed=1; fi
exit $failed
