#!/usr/bin/env python3
"""vandrel --version and --help answer on standard output with no display and without starting
the client (no configuration directory, no debug log on standard output); a write that fails is
reported. Argument: the version CMake set."""
import os
import shutil
import subprocess
import sys
import tempfile

VERSION = sys.argv[1]


def fail(message: str) -> None:
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def ask(args, stdout=subprocess.PIPE):
    home = tempfile.mkdtemp(prefix="vandrel-version-home-")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["HOME"] = home
    result = subprocess.run([os.environ["VANDREL_BIN"], *args], env=env, stdout=stdout,
                            stderr=subprocess.PIPE, timeout=30)
    started = os.path.exists(os.path.join(home, ".Vandrel"))
    shutil.rmtree(home, ignore_errors=True)
    if started:
        fail("%r started the client: it made its configuration directory" % args)
    out = result.stdout.decode("latin-1") if result.stdout is not None else ""
    return result.returncode, out, result.stderr.decode("latin-1")


status, out, err = ask(["--version"])
if (status, out, err) != (0, "vandrel %s\n" % VERSION, ""):
    fail("--version gave status %r, out %r, err %r" % (status, out, err))

status, out, err = ask(["-n", "--help"])
if status != 0 or not out.startswith("Usage: vandrel [-l VERSION] [-n] [--plain] [--help] [--version]\n") or err:
    fail("--help gave status %r, out %r, err %r" % (status, out, err))
if "BOOT START" in out:
    fail("--help booted the client")

with open("/dev/full", "wb") as full:
    status, out, err = ask(["--version"], stdout=full)
if status != 1 or "cannot write to standard output" not in err:
    fail("--version into a full device gave status %r, err %r" % (status, err))

print("PASS")
