#!/bin/sh
# Runs a command inside a throw-away virtual machine that has a real Linux sound
# stack: Debian's own kernel under QEMU's software emulation, with the ALSA
# sequencer ("Midi Through" on 14), a loopback sound card as card 0 (what is
# played on hw:Loopback,0 can be recorded on hw:Loopback,1) and virtual MIDI
# ports. The guest sees this machine's whole file system read-only and runs the
# command in the current folder as root; WORKDIR/share is writable there
# (KAL_VM_SHARE), as are /tmp and /run. The command's output is printed here and
# its exit status is this script's.
#
#   vm-run.sh WORKDIR COMMAND [ARGUMENT...]
#
# WORKDIR keeps the kernel unpacked from /boot and the initramfs between runs.
# Variables named KAL_*, KALIMBROSIA_*, ASAN_*, LSAN_*, UBSAN_* and QT_* reach the command.
# KAL_VM_TIMEOUT bounds the whole run in seconds (default 1200).
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 WORKDIR COMMAND [ARGUMENT...]" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
work=$(cd "$1" && pwd)
shift
share=$work/share
case $work in
*[!A-Za-z0-9_./+-]*)
    echo "vm-run.sh: the work folder's path must be plain (it goes on the kernel command line): $work" >&2
    exit 2
    ;;
esac

qemu=$(command -v qemu-system-x86_64 || true)
if [ -z "$qemu" ]; then
    echo "vm-run.sh: qemu-system-x86_64 is missing; bash tools/setup.sh installs it" >&2
    exit 1
fi
firmware=/usr/share/qemu/qboot.rom
[ -f "$firmware" ] || firmware=

# The newest installed kernel that has its modules.
version=
for image in /boot/vmlinuz-*; do
    [ -f "$image" ] || continue
    v=${image#/boot/vmlinuz-}
    [ -f "/lib/modules/$v/modules.dep" ] && version=$(printf '%s\n%s\n' "$version" "$v" | sort -V | tail -n 1)
done
if [ -z "$version" ]; then
    echo "vm-run.sh: no kernel with modules in /boot; bash tools/setup.sh installs linux-image-amd64" >&2
    exit 1
fi

# The kernel as a plain ELF file: QEMU starts it through its PVH entry, which
# skips the decompression that costs seconds under emulation. The compressed
# kernel carries it as an xz stream after the boot code.
kernel=$work/vmlinux-$version
if [ ! -s "$kernel" ] || [ "/boot/vmlinuz-$version" -nt "$kernel" ]; then
    offset=$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "/boot/vmlinuz-$version" | head -n 1 | cut -d: -f1)
    if [ -z "$offset" ]; then
        echo "vm-run.sh: /boot/vmlinuz-$version holds no xz-compressed kernel" >&2
        exit 1
    fi
    tail -c +$((offset + 1)) "/boot/vmlinuz-$version" | xz -dc --single-stream >"$kernel.tmp"
    if [ "$(head -c 4 "$kernel.tmp" | od -An -c | tr -d ' ')" != '177ELF' ]; then
        echo "vm-run.sh: what /boot/vmlinuz-$version unpacks to is not an ELF kernel" >&2
        rm -f "$kernel.tmp"
        exit 1
    fi
    mv "$kernel.tmp" "$kernel"
fi

# A small initramfs: busybox, the modules in dependency order, our init.
initrd=$work/initramfs-$version.cpio
if [ ! -s "$initrd" ] || [ "$here/guest-init.sh" -nt "$initrd" ] || [ "$0" -nt "$initrd" ] \
    || [ "$kernel" -nt "$initrd" ]; then
    root=$work/initramfs.tmp
    rm -rf "$root"
    mkdir -p "$root/bin" "$root/lib/modules" "$root/proc" "$root/sys" "$root/dev" "$root/host"
    cp /bin/busybox "$root/bin/busybox"
    cp "$here/guest-init.sh" "$root/init"
    chmod 755 "$root/init"
    for module in virtio_pci 9pnet_virtio 9p snd-hrtimer snd-seq-dummy snd-aloop snd-virmidi; do
        modprobe -S "$version" --show-depends "$module"
    done | awk '$1 == "insmod" && !seen[$2]++ { $1 = ""; sub(/^ /, ""); print }' >"$root/order"
    : >"$root/lib/modules/order"
    while read -r path options; do
        # One substream a side, so that what is played is always recorded on hw:Loopback,1,0.
        case ${path##*/} in snd-aloop.ko*) options="$options pcm_substreams=1" ;; esac
        cp "$path" "$root/lib/modules/"
        echo "${path##*/} $options" >>"$root/lib/modules/order"
    done <"$root/order"
    rm "$root/order"
    (cd "$root" && find . | cpio -o -H newc --quiet) >"$initrd.tmp"
    rm -rf "$root"
    mv "$initrd.tmp" "$initrd"
fi

# The machine has /tmp and /run of its own; the top folders there of the work folder, the
# current folder and this script's stay visible in it.
keep=
for dir in "$work" "$(pwd)" "$here"; do
    case $dir in
    /tmp/?* | /run/?*)
        top=$(echo "$dir" | cut -d/ -f1-3)
        case $top in
        *[!A-Za-z0-9_./+-]*)
            echo "vm-run.sh: a folder under /tmp or /run must have a plain name: $top" >&2
            exit 2
            ;;
        esac
        case ",$keep," in *",$top,"*) ;; *) keep=${keep:+$keep,}$top ;; esac
        ;;
    esac
done

rm -rf "$share"
mkdir -p "$share"
chmod 1777 "$share"
quote() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
{
    echo "export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
    echo "export HOME=/tmp LANG=C.UTF-8 XDG_RUNTIME_DIR=/run/user/0 KAL_VM_SHARE=$(quote "$share")"
    echo "mkdir -p -m 700 /run/user/0"
    env | grep -E '^(KAL_|KALIMBROSIA_|ASAN_|LSAN_|UBSAN_|QT_)[A-Za-z0-9_]*=' | grep -v '^KAL_VM_SHARE=' | while IFS= read -r line; do
        echo "export ${line%%=*}=$(quote "${line#*=}")"
    done
    echo "cd $(quote "$(pwd)") || exit 1"
    printf 'exec'
    for argument in "$@"; do printf ' %s' "$(quote "$argument")"; done
    echo
} >"$share/run.sh"

started=$(date +%s)
# In the background, so that a test runner stopping this script stops the machine too.
# no_timer_check: on a busy host the emulated clock is too slow for the kernel's check of
# the interrupt timer, which then stops the boot.
timeout --foreground --kill-after=10 "${KAL_VM_TIMEOUT:-1200}" "$qemu" -accel tcg -cpu max \
    -m 1024 -smp 1 ${firmware:+-bios "$firmware"} -kernel "$kernel" -initrd "$initrd" \
    -append "console=ttyS0 quiet loglevel=3 panic=-1 no_timer_check kal.share=$share${keep:+ kal.keep=$keep}" \
    -nographic -nodefaults -no-user-config -no-reboot -serial "file:$work/console.log" \
    -virtfs local,path=/,mount_tag=host,security_model=none,readonly=on,multidevs=remap \
    -virtfs "local,path=$share,mount_tag=share,security_model=none,multidevs=remap" \
    </dev/null &
machine=$!
trap 'kill "$machine" 2>/dev/null; exit 1' HUP INT TERM
status=0
wait "$machine" || status=$?
trap - HUP INT TERM

[ -f "$share/output.log" ] && cat "$share/output.log"
if [ ! -f "$share/status" ]; then
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "vm-run.sh: the machine did not finish within ${KAL_VM_TIMEOUT:-1200} s" >&2
    else
        echo "vm-run.sh: the machine stopped without a result (QEMU status $status); its console:" >&2
    fi
    tail -n 40 "$work/console.log" >&2 || true
    exit 1
fi
result=$(cat "$share/status")
echo "vm-run.sh: kernel $version, $(($(date +%s) - started)) s in the machine, exit status $result"
exit "$result"
