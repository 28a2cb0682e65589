#!/bin/sh
# Runs a command in a private mount namespace where the system's SoundFont folders are empty.
# Exits 77 (skipped) where namespaces are not allowed, for example without root.
unshare -m true 2>/dev/null || exit 77
exec unshare -m --propagation private sh -c '
for d in /usr/share/sounds/sf2 /usr/share/soundfonts /usr/share/kalimbrosia; do
    if [ -d "$d" ]; then mount -t tmpfs none "$d" || exit 77; fi
done
exec "$@"' sh "$@"
