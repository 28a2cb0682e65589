#!/bin/sh
# The checks run inside the test machine, one boot for all: each test program in
# turn, its output kept, the batch failing when any of them fails.
#   batch.sh PROGRAM...
status=0
for program in "$@"; do
    name=${program##*/}
    echo "=== $name"
    started=$(date +%s)
    if "$program"; then
        echo "=== $name passed in $(($(date +%s) - started)) s"
    else
        echo "=== $name FAILED (exit status $?)"
        status=1
    fi
done
exit $status
