#!/bin/sh
# build.sh <build dir> [cmake options...]: configure and build one tree (or only the targets listed
# in the file VANDREL_BUILD_TARGET_LIST names); the full output goes to
# <build dir>.build.log and is shown only when the build fails (warnings are always shown).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
echo "=== build: $dir $* ==="
cmake -S "$root" -B "$dir" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
# VANDREL_BUILD_TARGET_LIST names a file in the build dir listing the only targets to build.
targets=""
if [ -n "${VANDREL_BUILD_TARGET_LIST:-}" ]; then
  targets="--target $(tr '\n' ' ' <"$dir/$VANDREL_BUILD_TARGET_LIST")"
fi
# shellcheck disable=SC2086
if ! cmake --build "$dir" -j "$(nproc)" $targets >"$dir.build.log" 2>&1; then
  grep -E 'error|Error' "$dir.build.log" | head -50
  tail -n 60 "$dir.build.log"
  exit 1
fi
grep -E 'warning:' "$dir.build.log" || true
