#!/usr/bin/env python3
"""scripts/build.sh as scripts/run.sh calls it: the build's percentage lines reach the terminal
while the build is still running (a first build takes minutes), and a failed build still fails.
A stand-in cmake on PATH prints one progress line and then waits to be released."""
import os
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FAKE_CMAKE = """#!/bin/sh
# Configure succeeds at once; a build prints progress, waits for the release file, then ends
# with the status written in it.
[ "$1" = --build ] || exit 0
echo "[ 50%%] Building CXX object src/a.o"
echo "some compiler chatter"
i=0
while [ ! -s %(release)s ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
echo "[100%%] Built target a"
exit "$(cat %(release)s)"
"""


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def run_build(directory, status):
    release = os.path.join(directory, "release")
    bin_dir = os.path.join(directory, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    with open(os.path.join(bin_dir, "cmake"), "w") as f:
        f.write(FAKE_CMAKE % {"release": release})
    os.chmod(os.path.join(bin_dir, "cmake"), 0o755)
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], VANDREL_BUILD_PROGRESS="1")
    process = subprocess.Popen(["sh", os.path.join(ROOT, "scripts/build.sh"), os.path.join(directory, "build")],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(iter(process.stdout.readline, "")), daemon=True)
    reader.start()
    deadline = time.monotonic() + 20
    while not any(line.startswith("[ 50%]") for line in lines) and time.monotonic() < deadline:
        time.sleep(0.05)
    seen_while_building = any(line.startswith("[ 50%]") for line in lines)
    with open(release, "w") as f:
        f.write(str(status))
    code = process.wait(timeout=60)
    reader.join(timeout=10)
    return seen_while_building, code, lines


def main():
    for status, expected_code in ((0, 0), (2, 1)):
        with tempfile.TemporaryDirectory(prefix="vandrel-build-progress-") as directory:
            seen, code, lines = run_build(directory, status)
            if not seen:
                fail("no progress line while the build ran; printed: %r" % lines)
            if code != expected_code:
                fail("build exiting %d: build.sh ended %d, expected %d; printed %r" % (status, code, expected_code, lines))
            if status == 0 and any("compiler chatter" in line for line in lines):
                fail("a successful build showed more than its progress: %r" % lines)
            if status == 0 and not any(line.startswith("[100%]") for line in lines):
                fail("the last progress line is missing: %r" % lines)
    print("PASS")


main()
