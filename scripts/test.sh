#!/bin/sh
# Builds and runs every test: the normal build, an ASan/UBSan build, a ThreadSanitizer build of
# the core tests, and the fuzz targets briefly. Warnings fail every build.
#
# What each tree runs, and why:
# - normal (gcc, RelWithDebInfo): every test, the end-to-end runs of the client under Xvfb and the
#   packaging checks included. It is what players get.
# - ASan/UBSan (gcc, Debug): every unit test binary, core and toolkit (the toolkit ones under Xvfb),
#   built alone: the client and its end-to-end runs stay in the normal tree, where they spend
#   their time waiting on real windows and servers. VANDREL_ASAN_E2E=1 runs them here too.
# - ThreadSanitizer (gcc): the core test binaries only (the connection tests' servers, the audio
#   mixer, the updater and the log writer threads); the toolkit keeps threads of its own.
# - fuzz (clang, libFuzzer): each target 20 s (the ANSI parser 120 s), two at a time
#   (scripts/fuzz_stage.sh). Its build and runs go on at the lowest priority beside the other
#   stages, whose end-to-end runs leave the cores idle much of the time; its result comes last.
# Stage times on this 2-core machine (shared, so rough): the old layout, one stage after another
# with a warm compiler cache: normal build 45 s, normal tests 218 s (-j2), ASan build 30 s, ASan
# tests 302 s (end-to-end included), ThreadSanitizer tests 81 s, fuzz runs 320 s, about 19 min
# in all. Under this layout: the end-to-end tests alone take 179 s at -j4 (632 s of process time,
# mostly waiting), the other normal-tree tests 115-136 s at -j4 under load; the silent-server
# connect test 1.8 s instead of 5.1 s. Each stage prints its own time.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_deps.sh"
out=${VANDREL_TEST_BUILD_ROOT:-$root/build-test}
mkdir -p "$out"
status=0

# The compiler cache (the top CMakeLists.txt uses ccache when it is there) hits for a clone at any
# path: paths are hashed relative to the clone, the build directory is left out of the hash, and
# the cache stays in its default place under $HOME between runs.
: "${CCACHE_BASEDIR:=$root}"
: "${CCACHE_NOHASHDIR:=1}"
export CCACHE_BASEDIR CCACHE_NOHASHDIR

started=$(date +%s)
stage_started=$started
# stage_done <title>: the time since the last stage ended.
stage_done() {
  now=$(date +%s)
  echo "--- $1: $((now - stage_started)) s (total $((now - started)) s)"
  stage_started=$now
}

# run_ctest <title> <build dir> <jobs> [ctest options...]
run_ctest() {
  label=$1
  dir=$2
  jobs=$3
  shift 3
  echo "=== ctest: $label ==="
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300 "$@") >"$dir/ctest.log" 2>&1 || status=1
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
stage_done "normal build"

# Lowest priority: the fuzzers take what the other stages leave idle. A failed stage below ends
# the script; the fuzz stage is stopped with it.
nice -n 19 "$root/scripts/fuzz_stage.sh" "$out" >"$out/fuzz-stage.log" 2>&1 </dev/null &
fuzz_pid=$!
trap '[ -z "$fuzz_pid" ] || kill "$fuzz_pid" 2>/dev/null || true' EXIT

# Twice as many jobs as cores: an end-to-end run mostly waits on its windows and servers.
run_ctest "normal build" "$out/normal" $((2 * $(nproc)))
stage_done "normal tests"

asan_targets=unit_test_targets.txt
asan_tests="-LE e2e"
if [ "${VANDREL_ASAN_E2E:-0}" = 1 ]; then
  asan_targets=""
  asan_tests=""
fi
VANDREL_BUILD_TARGET_LIST=$asan_targets \
  "$root/scripts/build.sh" "$out/asan" -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_BENCH=OFF \
  -DVANDREL_WERROR=ON
stage_done "ASan/UBSan build"
(
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS=print_stacktrace=1
  # shellcheck disable=SC2086
  run_ctest "ASan/UBSan build" "$out/asan" "$(nproc)" $asan_tests
  exit $status
) || status=1
stage_done "ASan/UBSan tests"

# The threads (connection tests' servers, and the audio and updater threads as they come) under
# ThreadSanitizer; the toolkit's own threads are left out with the toolkit tests.
VANDREL_BUILD_TARGET_LIST=core_test_targets.txt \
  "$root/scripts/build.sh" "$out/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_TSAN=ON -DVANDREL_BENCH=OFF \
  -DVANDREL_WERROR=ON
stage_done "ThreadSanitizer build"
(
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
  run_ctest "ThreadSanitizer build (core tests)" "$out/tsan" "$(nproc)" -L core
  exit $status
) || status=1
stage_done "ThreadSanitizer tests"

echo "=== fuzz (build and runs; they started after the normal build) ==="
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
fuzz_pid=""
cat "$out/fuzz-stage.log"
[ $fuzz_status -eq 0 ] || status=1
stage_done "waiting for the fuzz stage"

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit $status
