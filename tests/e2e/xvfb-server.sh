#!/bin/sh
# A private X server (Xvfb) on the first free display, for tests that take real screenshots.
#   xvfb-server.sh start DIR   start it; DIR/display then holds the display number
#   xvfb-server.sh stop DIR    stop it
# Local connections only (no TCP); the server lives until stopped.
set -eu
cmd=$1
dir=$2

# shellcheck source=../support/pidfile.sh
. "$(dirname "$0")/../support/pidfile.sh"

stop_server() {
    rm -f "$dir/display"
    stop_pidfile "$dir/server.pid"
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
