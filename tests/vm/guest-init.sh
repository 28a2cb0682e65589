#!/bin/busybox sh
# The first process of the test machine (the /init of its initramfs): loads the
# sound modules, mounts the host's root read-only and the share writable, and
# runs the share's run.sh in the host's root as root. Its output and exit
# status go to the share, then the machine powers off.
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev

while read -r module options; do
    # shellcheck disable=SC2086 # options are separate words
    insmod "/lib/modules/$module" $options || echo "insmod $module failed" >/dev/console
done </lib/modules/order

share=$(sed -n 's/.*kal\.share=\([^ ]*\).*/\1/p' /proc/cmdline)
keep=$(sed -n 's/.*kal\.keep=\([^ ]*\).*/\1/p' /proc/cmdline)
mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=loose,ro host /host
# The host's folders under /tmp and /run that the run needs (a checkout there) stay
# visible through the machine's own /tmp and /run.
for dir in $(echo "$keep" | tr ',' ' '); do
    mkdir -p "/keep$dir"
    mount -o bind "/host$dir" "/keep$dir"
done
mount -t tmpfs -o mode=1777 tmpfs /host/tmp
mount -t tmpfs -o mode=755 tmpfs /host/run
for dir in $(echo "$keep" | tr ',' ' '); do
    mkdir -p "/host$dir"
    mount -o bind "/keep$dir" "/host$dir"
done
mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=mmap share "/host$share"
mount -t proc proc /host/proc
mount -t sysfs sysfs /host/sys
mount -t devtmpfs devtmpfs /host/dev
mkdir -p /host/dev/pts /host/dev/shm
mount -t devpts devpts /host/dev/pts
mount -t tmpfs -o mode=1777 tmpfs /host/dev/shm
# No udev here: open the sound devices to every user, as a desktop session's
# access rules do for the person at the screen.
chmod 666 /host/dev/snd/*
ip link set lo up
hostname kalvm

chroot /host /bin/sh "$share/run.sh" >"/host$share/output.log" 2>&1
echo $? >"/host$share/status"
sync
poweroff -f
