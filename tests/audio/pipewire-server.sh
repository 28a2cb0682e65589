#!/bin/sh
# A private PipeWire (pipewire, wireplumber, pipewire-pulse and a session bus of its own) with
# one null sink ("kal"), kept entirely inside DIR; clients reach it as a PulseAudio server.
#   pipewire-server.sh start DIR   start it (stopping an old one in DIR first)
#   pipewire-server.sh restart DIR kill pipewire, pipewire-pulse and wireplumber, then start
#                                  them again on the same bus, as a desktop session would
#   pipewire-server.sh stop DIR    stop it
# Clients reach it with the variables set below (see pipewire.cmake).
set -eu
cmd=$1
dir=$2

export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_STATE_HOME="$dir/state" \
    XDG_RUNTIME_DIR="$dir/run" PIPEWIRE_RUNTIME_DIR="$dir/run" \
    PULSE_RUNTIME_PATH="$dir/run/pulse" PULSE_SERVER="unix:$dir/run/pulse/native" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/run/bus" PIPEWIRE_LOG_SYSTEMD=false \
    DISABLE_RTKIT=1

# shellcheck source=../support/pidfile.sh
. "$(dirname "$0")/../support/pidfile.sh"

wait_for() {
    i=0
    until eval "$1" >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -ge 500 ]; then echo "$2, see $dir/*.log" >&2; exit 1; fi
        sleep 0.02
    done
}

start_services() {
    pipewire >>"$dir/pipewire.log" 2>&1 </dev/null &
    echo $! >"$dir/pipewire.pid"
    wait_for "[ -S $dir/run/pipewire-0 ]" "pipewire did not start"
    wireplumber >>"$dir/wireplumber.log" 2>&1 </dev/null &
    echo $! >"$dir/wireplumber.pid"
    pipewire-pulse >>"$dir/pipewire-pulse.log" 2>&1 </dev/null &
    echo $! >"$dir/pipewire-pulse.pid"
    wait_for "pactl info" "pipewire-pulse did not answer"
    # The sink lives in the pipewire process, so it comes back with it after a restart.
    pw-cli create-node adapter '{ factory.name=support.null-audio-sink node.name=kal
        node.description="Null Output" media.class=Audio/Sink object.linger=true
        audio.rate=48000 audio.channels=2 audio.position=[ FL FR ] }' >/dev/null
    wait_for "pactl list short sinks | grep -q kal" "the null sink did not appear"
    wait_for "pactl set-default-sink kal" "the null sink cannot be made the default"
}

stop_services() {
    stop_pidfile "$dir/pipewire-pulse.pid"
    stop_pidfile "$dir/wireplumber.pid"
    stop_pidfile "$dir/pipewire.pid"
}

case $cmd in
start)
    stop_services
    stop_pidfile "$dir/bus.pid"
    rm -rf "$dir/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
        >"$dir/bus.log" 2>&1 </dev/null &
    echo $! >"$dir/bus.pid"
    wait_for "[ -S $dir/run/bus ]" "the session bus did not start"
    start_services
    ;;
restart)
    stop_services
    start_services
    ;;
stop)
    stop_services
    stop_pidfile "$dir/bus.pid"
    ;;
*)
    echo "usage: $0 start|restart|stop DIR" >&2
    exit 2
    ;;
esac
