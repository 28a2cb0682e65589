#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kalimbrosia needs.
# Idempotent: prints nothing and changes nothing when everything is already there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config git
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-qpa-plugins libgl-dev
  libfluidsynth-dev librtmidi-dev librtaudio-dev libasound2-dev libpulse-dev
  # tests and benchmarks
  libbenchmark-dev pulseaudio pulseaudio-utils xvfb xauth fonts-dejavu-core python3 openssl
  pipewire pipewire-pulse wireplumber  # the PipeWire test server (tests/audio/pipewire-server.sh)
  python3-mido fluidsynth  # independent reader and player of the saved MIDI files
  exfatprogs exfat-fuse  # the small, case-blind disk of the updater's tests
  fonts-wqy-microhei  # Chinese and Japanese text in the window
  # the real sound stack in a virtual machine (tests/vm)
  qemu-system-x86 linux-image-amd64 busybox-static alsa-utils kmod cpio xz-utils
  # sound banks
  timgm6mb-soundfont fluid-soundfont-gm
  # the Debian package and its checks
  dpkg-dev file desktop-file-utils appstream lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
