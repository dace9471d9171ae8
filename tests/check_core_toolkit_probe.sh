#!/bin/sh
# check_core_toolkit_probe.sh <cmake> <build dir>: builds a core file that includes the toolkit
# and passes only when the compiler cannot find the toolkit's header.
set -u
output=$("$1" --build "$2" --target core_toolkit_probe 2>&1)
status=$?
if [ $status -eq 0 ]; then
  echo "a core file included the toolkit and compiled: the core sees the toolkit's include paths"
  exit 1
fi
if printf '%s\n' "$output" | grep -q 'wx/string.h: No such file'; then
  echo "the core cannot see the toolkit's headers"
  exit 0
fi
printf '%s\n' "$output" | tail -20
echo "the probe failed for another reason"
exit 1
