#!/bin/sh
# PipeWire on the test machine's loopback card, as a Debian desktop runs it: pipewire,
# WirePlumber and pipewire-pulse as plain processes on a session bus of their own, the card
# found through udev, its one sink playing on hw:Loopback,0,0 (recorded on hw:Loopback,1,0).
#   loop-pipewire.sh start DIR     start udev (once), the bus and the three, wait for the sink
#   loop-pipewire.sh restart DIR   kill the three at once, as a crash would, and start them again
#   loop-pipewire.sh stop DIR      stop them and the bus
# Clients reach it with PULSE_SERVER=unix:DIR/run/pulse/native.
set -eu
cmd=$1
dir=$2

export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state" \
    XDG_RUNTIME_DIR="$dir/run" PIPEWIRE_RUNTIME_DIR="$dir/run" \
    PULSE_RUNTIME_PATH="$dir/run/pulse" PULSE_SERVER="unix:$dir/run/pulse/native" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/run/bus" DISABLE_RTKIT=1 SYSTEMD_IGNORE_CHROOT=1

# shellcheck source=../support/pidfile.sh
. "$(dirname "$0")/../support/pidfile.sh"

wait_for() {
    i=0
    until eval "$1" >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -ge "${3:-600}" ]; then echo "$2, see $dir/*.log" >&2; exit 1; fi
        sleep 0.1
    done
}

# WirePlumber takes only the cards udev has seen; udev refuses to run in a chroot unless told.
start_udev() {
    [ -f /run/kal-udev.pid ] && return 0
    /lib/systemd/systemd-udevd >"$dir/udev.log" 2>&1 </dev/null &
    echo $! >/run/kal-udev.pid
    wait_for "udevadm control --ping" "udevd did not start" 100
    udevadm trigger --subsystem-match=sound --action=add
    timeout 60 udevadm settle --timeout=30 || true
    # Its rules give the devices to the audio group; the tests' ordinary user keeps them.
    chmod 666 /dev/snd/*
}

start_services() {
    pipewire >>"$dir/pipewire.log" 2>&1 </dev/null &
    echo $! >"$dir/pipewire.pid"
    wait_for "[ -S $dir/run/pipewire-0 ]" "pipewire did not start"
    wireplumber >>"$dir/wireplumber.log" 2>&1 </dev/null &
    echo $! >"$dir/wireplumber.pid"
    pipewire-pulse >>"$dir/pipewire-pulse.log" 2>&1 </dev/null &
    echo $! >"$dir/pipewire-pulse.pid"
    wait_for "timeout 5 pactl info" "pipewire-pulse did not answer"
    wait_for "timeout 5 pactl list short sinks | grep -q alsa_output" \
        "the loopback sink did not appear" 1200
    sink=$(pactl list short sinks | awk '/alsa_output/ { print $2; exit }')
    wait_for "pactl set-default-sink $sink" "the loopback sink cannot be made the default"
    # WirePlumber starts new sinks at 40 %.
    pactl set-sink-volume "$sink" 100%
}

stop_services() {
    stop_pidfile "$dir/pipewire-pulse.pid" "$1" 250
    stop_pidfile "$dir/wireplumber.pid" "$1" 250
    stop_pidfile "$dir/pipewire.pid" "$1" 250
}

case $cmd in
start)
    stop_services TERM
    stop_pidfile "$dir/bus.pid"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME/wireplumber/main.lua.d"
    chmod 700 "$XDG_RUNTIME_DIR"
    # WirePlumber leaves at start without logind's folders.
    mkdir -p /run/systemd/seats /run/systemd/sessions /run/systemd/users /run/systemd/machines
    # The loopback's two sides run one format: the recorder's. No capture node, so nothing of
    # PipeWire holds the side the tests record.
    cat >"$XDG_CONFIG_HOME/wireplumber/main.lua.d/51-kal-loopback.lua" <<'LUA'
table.insert(alsa_monitor.rules, {
  matches = { { { "node.name", "matches", "alsa_input.*" } } },
  apply_properties = { ["node.disabled"] = true },
})
table.insert(alsa_monitor.rules, {
  matches = { { { "node.name", "matches", "alsa_output.*" } } },
  apply_properties = { ["audio.format"] = "S16LE", ["audio.rate"] = 48000,
                       ["audio.channels"] = 2, ["audio.position"] = "FL,FR" },
})
LUA
    start_udev
    dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
        >"$dir/bus.log" 2>&1 </dev/null &
    echo $! >"$dir/bus.pid"
    wait_for "[ -S $dir/run/bus ]" "the session bus did not start"
    start_services
    ;;
restart)
    stop_services KILL
    start_services
    ;;
stop)
    stop_services TERM
    stop_pidfile "$dir/bus.pid"
    stop_pidfile /run/kal-udev.pid
    chmod 666 /dev/snd/*
    ;;
*)
    echo "usage: $0 start|restart|stop DIR" >&2
    exit 2
    ;;
esac
