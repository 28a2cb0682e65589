#!/bin/sh
# A private PulseAudio server with one null sink ("kal"), kept entirely inside DIR.
#   pulse-server.sh start DIR [RATE]   start it (stopping an old one in DIR first); RATE 48000
#   pulse-server.sh stop DIR           stop it
# Clients reach it with the variables set below (see pulse.cmake).
set -eu
cmd=$1
dir=$2
rate=${3:-48000}

export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/run" \
    PULSE_RUNTIME_PATH="$dir/run/pulse" PULSE_STATE_PATH="$dir/state" \
    PULSE_COOKIE="$dir/cookie" PULSE_SERVER="unix:$dir/run/native"

# shellcheck source=../support/pidfile.sh
. "$(dirname "$0")/../support/pidfile.sh"

case $cmd in
start)
    stop_pidfile "$dir/reader.pid"
    stop_pidfile "$dir/server.pid"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$PULSE_STATE_PATH"
    chmod 700 "$XDG_RUNTIME_DIR"
    rm -f "$dir/run/native"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$dir/server.log" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/run/native" \
        -L "module-null-sink sink_name=kal rate=$rate channels=2 format=float32le" \
        </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/server.pid"
    i=0
    until pactl info >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -ge 250 ]; then echo "pulseaudio did not start, see $dir/server.log" >&2; exit 1; fi
        sleep 0.02
    done
    # A fresh null sink hands out buffers in 2 s lumps until a monitor reader runs and the
    # sink has been suspended and resumed once; the reader stays for the server's life.
    parecord --latency-msec=10 -d kal.monitor --raw </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/reader.pid"
    i=0
    until pactl list short source-outputs 2>/dev/null | grep -q .; do
        i=$((i + 1))
        if [ $i -ge 250 ]; then echo "the monitor reader did not start" >&2; exit 1; fi
        sleep 0.02
    done
    pactl suspend-sink kal 1
    pactl suspend-sink kal 0
    ;;
stop)
    stop_pidfile "$dir/reader.pid"
    stop_pidfile "$dir/server.pid"
    ;;
*)
    echo "usage: $0 start|stop DIR [RATE]" >&2
    exit 2
    ;;
esac
