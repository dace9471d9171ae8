#!/bin/sh
# build.sh <build dir> [cmake options...]: configure and build one tree (or only the targets listed
# in the file VANDREL_BUILD_TARGET_LIST names); the full output goes to <build dir>.build.log and is
# shown only when the build fails (warnings are always shown).
# With VANDREL_BUILD_PROGRESS=1 the build's percentage lines are shown as they come: a first build
# takes minutes, and a silent terminal for that long looks like a hang.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
progress=${VANDREL_BUILD_PROGRESS:-0}
echo "=== build: $dir $* ==="
[ "$progress" != 1 ] || echo "Configuring (the log is $dir.configure.log)..."
cmake -S "$root" -B "$dir" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
# VANDREL_BUILD_TARGET_LIST names a file in the build dir listing the only targets to build.
targets=""
if [ -n "${VANDREL_BUILD_TARGET_LIST:-}" ]; then
  targets="--target $(tr '\n' ' ' <"$dir/$VANDREL_BUILD_TARGET_LIST")"
fi
if [ "$progress" = 1 ]; then
  echo "Building with $(nproc) jobs (the full log is $dir.build.log)..."
  status=$(mktemp)
  # The pipe hides cmake's exit status: it is passed on through a file.
  # shellcheck disable=SC2086
  { cmake --build "$dir" -j "$(nproc)" $targets 2>&1; echo $? >"$status"; } | tee "$dir.build.log" |
    grep --line-buffered -E '^\[ *[0-9]+%\] ' || true
  built=$(cat "$status")
  rm -f "$status"
else
  built=0
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$(nproc)" $targets >"$dir.build.log" 2>&1 || built=$?
fi
if [ "$built" != 0 ]; then
  grep -E 'error|Error' "$dir.build.log" | head -50
  tail -n 60 "$dir.build.log"
  exit 1
fi
grep -E 'warning:' "$dir.build.log" || true
