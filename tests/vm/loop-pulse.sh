#!/bin/sh
# A PulseAudio server on the test machine's loopback card, as on a desktop: its one
# sink plays on hw:Loopback,0,0, so what it plays can be recorded on hw:Loopback,1,0.
#   loop-pulse.sh start DIR [UID]   start it (as user UID when given), wait until it answers
#   loop-pulse.sh stop DIR          stop it
#   loop-pulse.sh kill DIR          kill it at once, as a crash would
# Clients reach it with PULSE_SERVER=unix:DIR/native.
set -eu
cmd=$1
dir=$2
user=${3:-}

# shellcheck source=../support/pidfile.sh
. "$(dirname "$0")/../support/pidfile.sh"

end() {
    stop_pidfile "$dir/server.pid" "$1" 500
}

case $cmd in
start)
    end TERM
    mkdir -p "$dir/home" "$dir/run"
    chmod 700 "$dir/run"
    as=
    if [ -n "$user" ]; then
        chown -R "$user:$user" "$dir"
        as="setpriv --reuid=$user --regid=$user --clear-groups"
    fi
    rm -f "$dir/native"
    # shellcheck disable=SC2086 # $as is a command prefix or nothing
    HOME=$dir/home XDG_RUNTIME_DIR=$dir/run $as pulseaudio -n --daemonize=no \
        --exit-idle-time=-1 --log-target=file:"$dir/server.log" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
        -L "module-alsa-sink device=hw:Loopback,0,0 sink_name=loopback rate=48000 format=s16le channels=2" \
        </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/server.pid"
    i=0
    until pactl -s "unix:$dir/native" info >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -ge 600 ]; then echo "pulseaudio did not start, see $dir/server.log" >&2; exit 1; fi
        sleep 0.05
    done
    ;;
stop)
    end TERM
    ;;
kill)
    end KILL
    ;;
*)
    echo "usage: $0 start|stop|kill DIR [UID]" >&2
    exit 2
    ;;
esac
