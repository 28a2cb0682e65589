#!/bin/sh
# A private X server (Xvfb) on the first free display, for tests that take real screenshots.
#   xvfb-server.sh start DIR   start it; DIR/display then holds the display number
#   xvfb-server.sh stop DIR    stop it
# Local connections only (no TCP); the server lives until stopped.
set -eu
cmd=$1
dir=$2

# A zombie counts as gone; read from /proc, so that no procps is needed.
alive() {
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

stop_server() {
    [ -f "$dir/server.pid" ] || return 0
    pid=$(cat "$dir/server.pid")
    rm -f "$dir/server.pid" "$dir/display"
    kill "$pid" 2>/dev/null || return 0
    i=0
    while alive "$pid" && [ $i -lt 250 ]; do sleep 0.02; i=$((i + 1)); done
    kill -9 "$pid" 2>/dev/null || true
}

case $cmd in
start)
    stop_server
    mkdir -p "$dir"
    rm -f "$dir/display.new"
    # The server picks a free display itself and writes its number to descriptor 3.
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -nolisten local \
        3>"$dir/display.new" </dev/null >"$dir/server.log" 2>&1 &
    echo $! >"$dir/server.pid"
    i=0
    until [ -s "$dir/display.new" ] && grep -q '^[0-9][0-9]*$' "$dir/display.new"; do
        i=$((i + 1))
        if [ $i -ge 500 ] || ! alive "$(cat "$dir/server.pid")"; then
            echo "Xvfb did not start, see $dir/server.log" >&2
            stop_server
            exit 1
        fi
        sleep 0.02
    done
    mv "$dir/display.new" "$dir/display"
    ;;
stop)
    stop_server
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
