#!/bin/sh
# fuzz_stage.sh <test build root>: builds the fuzz tree (clang, libFuzzer) in <root>/fuzz and runs
# each target briefly on its corpus; exits 1 when the build fails or a target finds a fault.
# scripts/test.sh runs it at the lowest priority beside its other stages. The Ogg decoder's seeds
# come from the normal tree's fixture tool (<root>/normal), built before.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
fuzz_seconds=${VANDREL_FUZZ_SECONDS:-20}
status=0

# A stop (test.sh ending early) ends the running child too, not only this script.
child=""
trap '[ -z "$child" ] || kill "$child" 2>/dev/null || true; exit 1' TERM INT

CC=clang CXX=clang++ "$root/scripts/build.sh" "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_FUZZ=ON \
  -DVANDREL_WERROR=ON >"$out/fuzz-build-output.log" 2>&1 &
child=$!
if ! wait "$child"; then
  cat "$out/fuzz-build-output.log"
  exit 1
fi
cat "$out/fuzz-build-output.log"

# run_target <target>: one target on its corpus, its result line (or its failure) on stdout.
run_target() {
  target=$1
  name=$(basename "$target")
  corpus="$out/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/tests/fixtures/fuzz/$name"
  [ -d "$seeds" ] || seeds=""
  seconds=$(target_seconds "$name")
  options=""
  case $name in
    # The text display takes nearly every byte the server sends: a longer run, on inputs of a
    # few screens of text.
    fuzz_ansi_parser)
      options="-max_len=4096"
      ;;
    # Wrapping checks every line of every input: inputs of a few lines of any script.
    fuzz_text_wrap)
      options="-max_len=2048"
      ;;
    # The sound decoder starts from small Ogg Vorbis files of the normal build's fixture tool.
    fuzz_ogg_decode)
      seeds="$out/fuzz-seeds/$name"
      mkdir -p "$seeds"
      "$out/normal/tests/audio/ogg_fixture_tool" tone "$seeds/mono.ogg" 3000 1 440 8000 || true
      "$out/normal/tests/audio/ogg_fixture_tool" tone "$seeds/stereo.ogg" 1500 2 660 8000 || true
      options="-max_len=16384"
      ;;
  esac
  echo "=== fuzz: $name for ${seconds}s ==="
  # shellcheck disable=SC2086
  "$target" -max_total_time="$seconds" -timeout=10 $options "$corpus" $seeds >"$out/$name.log" 2>&1 &
  child=$!
  if wait "$child"; then
    child=""
    tail -n 1 "$out/$name.log"
  else
    child=""
    tail -n 60 "$out/$name.log"
    return 1
  fi
}

target_seconds() {
  case $1 in
    fuzz_ansi_parser) echo $((fuzz_seconds * 6)) ;;
    fuzz_text_wrap) echo $((fuzz_seconds * 3)) ;;
    *) echo "$fuzz_seconds" ;;
  esac
}

# The targets run in two lanes at once (each its full time), the longest first, each to the lane
# with less time so far: half the wall time of one after another.
lane1=""
lane2=""
time1=0
time2=0
for target in "$out"/fuzz/fuzz/fuzz_ansi_parser "$out"/fuzz/fuzz/fuzz_text_wrap "$out"/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  case " $lane1 $lane2 " in *" $target "*) continue ;; esac
  seconds=$(target_seconds "$(basename "$target")")
  if [ "$time1" -le "$time2" ]; then
    lane1="$lane1 $target"
    time1=$((time1 + seconds))
  else
    lane2="$lane2 $target"
    time2=$((time2 + seconds))
  fi
done

# run_lane <log> <targets...>: the targets one after another; exits 1 when one failed.
run_lane() {
  log=$1
  shift
  lane_status=0
  trap '[ -z "$child" ] || kill "$child" 2>/dev/null || true; exit 1' TERM INT
  for target in "$@"; do
    run_target "$target" >>"$log" 2>&1 || lane_status=1
  done
  exit $lane_status
}

rm -f "$out/fuzz-lane1.log" "$out/fuzz-lane2.log"
# shellcheck disable=SC2086
run_lane "$out/fuzz-lane1.log" $lane1 &
lane1_pid=$!
# shellcheck disable=SC2086
run_lane "$out/fuzz-lane2.log" $lane2 &
lane2_pid=$!
trap 'kill "$lane1_pid" "$lane2_pid" 2>/dev/null || true; exit 1' TERM INT
wait "$lane1_pid" || status=1
wait "$lane2_pid" || status=1
cat "$out/fuzz-lane1.log" "$out/fuzz-lane2.log" 2>/dev/null || true
exit $status
