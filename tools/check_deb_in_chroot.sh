#!/bin/sh
# check_deb_in_chroot.sh PACKAGE.deb [WORK_DIR]: installs the package with apt on a clean Debian 12
# (a minimal debootstrap root) and starts the client there: `vandrel --version`, then a real start
# under Xvfb until its window shows. For a maintainer (root, Debian's mirror reachable); not part
# of the test command, since it downloads a base system (about 90 s and 200 MB the first time).
#
# WORK_DIR (default build-test/chroot) keeps the untouched base system for the next run in base/;
# every run installs into a fresh copy of it, root/, removed afterwards.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PACKAGE.deb [WORK_DIR]" >&2; exit 2; }
deb=$(readlink -f "$1")
[ -f "$deb" ] || { echo "no such package: $1" >&2; exit 2; }
tools=$(cd "$(dirname "$0")" && pwd)
work=$(readlink -f "${2:-$tools/../build-test/chroot}")
mirror=http://deb.debian.org/debian
base=$work/base
root=$work/root
mkdir -p "$work"

step() { echo "=== $(date +%H:%M:%S) $*"; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

xvfb_pid=""
client_pid=""
cleanup() {
  [ -z "$client_pid" ] || kill "$client_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  if mountpoint -q "$root/proc"; then umount "$root/proc" || umount -l "$root/proc"; fi
  # Never remove a tree that still has the host's proc mounted in it.
  if ! mountpoint -q "$root/proc"; then rm -rf "$root"; fi
}
trap cleanup EXIT INT TERM

if [ ! -x "$base/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null || {
    step "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
  }
  step "debootstrap of a minimal bookworm into $base"
  rm -rf "$base"
  timeout 1200 debootstrap --variant=minbase bookworm "$base" "$mirror" >"$work/debootstrap.log" 2>&1 || {
    tail -20 "$work/debootstrap.log"
    exit 1
  }
fi

step "fresh copy of the base system"
rm -rf "$root"
cp -a "$base" "$root"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/vandrel.deb"

step "apt-get install of the package alone (no recommended packages)"
in_root apt-get update -q >"$work/apt-update.log" 2>&1 || { tail -20 "$work/apt-update.log"; exit 1; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/vandrel.deb \
  >"$work/apt-install.log" 2>&1 || { tail -40 "$work/apt-install.log"; exit 1; }
grep -E '^(Setting up|The following NEW)' "$work/apt-install.log" | tail -3
in_root dpkg -s vandrel | grep -E '^(Status|Version):'

step "vandrel --version and --help without a display"
in_root /usr/bin/vandrel --version
in_root /usr/bin/vandrel --help | head -1

step "installing Xvfb and xwininfo for the real start (after the package, so they hid no missing dependency)"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb x11-utils \
  >"$work/apt-xvfb.log" 2>&1 || { tail -20 "$work/apt-xvfb.log"; exit 1; }

step "real start under Xvfb"
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
  3>"$root/tmp/display" 2>"$root/tmp/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$root/tmp/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$root/tmp/display" ] || { echo "Xvfb did not start"; cat "$root/tmp/xvfb.log"; exit 1; }
display=":$(head -n1 "$root/tmp/display")"
mkdir -p "$root/tmp/home"
# Loopback addresses where nothing listens: the client shows its connect failure and never
# reaches the real game or download servers.
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp/home DISPLAY="$display" \
  VANDREL_GAME_SERVER=127.0.0.1:1 VANDREL_DOWNLOAD_SERVER=127.0.0.1:1 /usr/bin/vandrel -l chroot-check \
  >"$root/tmp/client.log" 2>&1 &
client_pid=$!
i=0
# The main frame's line: its title, then its WM_CLASS, then its size.
frame='"Vandrel": ("vandrel" "Vandrel")  984x728'
until in_root xwininfo -display "$display" -root -tree 2>/dev/null | grep -qF "$frame"; do
  i=$((i + 1))
  if [ $i -ge 150 ] || ! kill -0 "$client_pid" 2>/dev/null; then
    echo "FAIL: no Vandrel window; client log:"
    tail -40 "$root/tmp/client.log"
    exit 1
  fi
  sleep 0.2
done
in_root xwininfo -display "$display" -root -tree | grep -F "$frame" | head -1
sleep 3
kill -0 "$client_pid" 2>/dev/null || { echo "FAIL: the client ended"; tail -40 "$root/tmp/client.log"; exit 1; }
grep -q 'BOOT START' "$root/tmp/client.log" || { echo "FAIL: no boot banner in the log"; exit 1; }
grep -q 'DEBUG - Command line launcher version: chroot-check' "$root/tmp/client.log" || {
  echo "FAIL: the command line was not read"
  exit 1
}
[ -d "$root/tmp/home/.Vandrel" ] || { echo "FAIL: no configuration directory"; exit 1; }
# A picture of the screen for a look, taken by the host's ImageMagick when it has one (the
# display's socket is reachable from outside the root).
if command -v import >/dev/null; then
  DISPLAY=$display timeout 30 import -window root "$work/client.png" 2>/dev/null && echo "screen: $work/client.png"
fi
step "PASS: installed on a clean bookworm, answered --version and started with its window"
