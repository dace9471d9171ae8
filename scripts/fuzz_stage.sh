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
for target in "$out"/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$out/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/tests/fixtures/fuzz/$name"
  [ -d "$seeds" ] || seeds=""
  seconds=$fuzz_seconds
  options=""
  case $name in
    # The text display takes nearly every byte the server sends: a longer run, on inputs of a
    # few screens of text.
    fuzz_ansi_parser)
      seconds=$((fuzz_seconds * 6))
      options="-max_len=4096"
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
    tail -n 1 "$out/$name.log"
  else
    tail -n 60 "$out/$name.log"
    status=1
  fi
  child=""
done
exit $status
