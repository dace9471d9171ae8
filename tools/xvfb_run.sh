#!/bin/sh
# xvfb_run.sh command...: runs the command on a private Xvfb display and stops it afterwards.
# -displayfd lets the server pick a free display, so parallel tests never collide.
# -noreset: by default Xvfb resets whenever its last client disconnects, and a reset drops any
# client that has connected but not finished its handshake. A test polling with xdotool while the
# client starts hits that now and then ("Unable to initialize GTK+").
set -eu
tmp=$(mktemp -d)
cleanup() {
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb ended before the test did; its log:"
    cat "$tmp/xvfb.log"
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
trap cleanup EXIT
i=0
while [ ! -s "$tmp/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY
"$@"
