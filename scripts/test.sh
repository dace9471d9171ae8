#!/bin/sh
# Builds and runs every test: the normal build, an ASan/UBSan build, a ThreadSanitizer build of
# the core tests, and the fuzz targets briefly. Warnings fail every build.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_deps.sh"
out=${VANDREL_TEST_BUILD_ROOT:-$root/build-test}
mkdir -p "$out"
fuzz_seconds=${VANDREL_FUZZ_SECONDS:-20}
status=0

# run_ctest <title> <build dir> [ctest options...]
run_ctest() {
  label=$1
  dir=$2
  shift 2
  echo "=== ctest: $label ==="
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@") >"$dir/ctest.log" 2>&1 || status=1
  # The runner's summary, and the failures in full when there are any.
  sed -n '/tests passed\|tests failed/,$p' "$dir/ctest.log"
  # Each failed test's own output: ctest prints it right under the test's result line.
  [ $status -eq 0 ] || awk '
    / Test +#[0-9]+: .*\*\*\*/ { shown = 0; printing = 1 }
    printing && (/^ +Start +[0-9]+: / || (/^ *[0-9]+\/[0-9]+ Test +#/ && !/\*\*\*/)) { printing = 0 }
    printing && shown++ < 150 { print }
  ' "$dir/ctest.log"
}

# Warnings fail the build here, as they do in CI.
"$root/scripts/build.sh" "$out/normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_WERROR=ON
run_ctest "normal build" "$out/normal"

"$root/scripts/build.sh" "$out/asan" -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_BENCH=OFF \
  -DVANDREL_WERROR=ON
(
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS=print_stacktrace=1
  run_ctest "ASan/UBSan build" "$out/asan"
  exit $status
) || status=1

# The threads (connection tests' servers, and the audio and updater threads as they come) under
# ThreadSanitizer; the toolkit's own threads are left out with the toolkit tests.
VANDREL_BUILD_TARGET_LIST=core_test_targets.txt \
  "$root/scripts/build.sh" "$out/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_TSAN=ON -DVANDREL_BENCH=OFF \
  -DVANDREL_WERROR=ON
(
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
  run_ctest "ThreadSanitizer build (core tests)" "$out/tsan" -L core
  exit $status
) || status=1

CC=clang CXX=clang++ "$root/scripts/build.sh" "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_FUZZ=ON \
  -DVANDREL_WERROR=ON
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
    # Wrapping checks every line of every input: inputs of a few lines of any script.
    fuzz_text_wrap)
      seconds=$((fuzz_seconds * 3))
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
  if "$target" -max_total_time="$seconds" -timeout=10 $options "$corpus" $seeds >"$out/$name.log" 2>&1; then
    tail -n 1 "$out/$name.log"
  else
    tail -n 60 "$out/$name.log"
    status=1
  fi
done

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit $status
