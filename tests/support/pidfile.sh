# Sourced by the test servers' scripts: a background process kept by its number in a file.

# Whether process $1 is alive. A zombie counts as gone: the process that would reap it may
# be slow to do so. Read from /proc, so that no procps is needed.
alive() {
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# Ends the process whose number file $1 holds and removes the file: signal $2 (TERM when not
# given), then up to $3 waits of 20 ms (250 when not given), then SIGKILL.
stop_pidfile() {
    [ -f "$1" ] || return 0
    pid=$(cat "$1")
    rm -f "$1"
    kill "-${2:-TERM}" "$pid" 2>/dev/null || return 0
    i=0
    while alive "$pid" && [ "$i" -lt "${3:-250}" ]; do sleep 0.02; i=$((i + 1)); done
    kill -9 "$pid" 2>/dev/null || true
}
