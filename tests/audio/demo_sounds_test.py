#!/usr/bin/env python3
"""The demo's sounds: the demo game sends sound tags for a footstep, the inn's door and a
fight's blows, and tools/make_demo_sounds.py makes a file for every one of them that the
client's decoder takes (44100 Hz, mono)."""
import os
import re
import socket
import ssl
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from test_game_server import GameServer, Stream  # noqa: E402

FIXTURE_TOOL = os.path.join(os.environ["VANDREL_BUILD_DIR"], "tests", "audio", "ogg_fixture_tool")
SOUND_TAG = re.compile(rb";ssound;([^;]*);esound;")


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def sounds_of(text):
    return [name.decode() for name in SOUND_TAG.findall(text)]


sent = set()
demo = GameServer("idle", max_seconds=60, extra_args=["--demo"])
try:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    with socket.create_connection(("127.0.0.1", demo.port), timeout=20) as raw:
        with context.wrap_socket(raw) as tls:
            stream = Stream(tls)
            tls.sendall(b"_vClient " + b"c" * 32 + b" 1.095-gtk-test1\n")
            stream.until(b"known? ")
            tls.sendall(b"Tester\n")
            stream.until(b"\xff\xfe\x01")
            tls.sendall(b"secret\n")
            stream.until(b"mv>")
            tls.sendall(b"e\n")
            walked = sounds_of(stream.until(b"mv>"))
            if walked != ["demo/footstep", "demo/door"]:
                fail("walking into the inn sent %r" % walked)
            tls.sendall(b"west\nnorth\nkill\n")
            # Fight rounds come every 1.5 s; the first round's blows are enough.
            fought = []
            for _ in range(8):
                fought += sounds_of(stream.until(b"mv>"))
                if "demo/hit" in fought:
                    break
            if "demo/hit" not in fought or "demo/bite" not in fought:
                fail("a fight round sent %r" % fought)
            sent.update(walked + fought)
finally:
    demo.stop()

# Every sound the demo sends (and the fight's ends) has a file the client decodes.
sent.update(["demo/victory", "demo/flee"])
with tempfile.TemporaryDirectory() as home:
    folder = os.path.join(home, "soundpack", "demo")
    make = subprocess.run([sys.executable, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools",
                                                        "make_demo_sounds.py"), folder],
                          capture_output=True, text=True, timeout=120)
    if make.returncode != 0:
        fail("make_demo_sounds.py failed: " + make.stderr)
    for name in sorted(sent):
        path = os.path.join(home, "soundpack", name + ".ogg")
        decoded = os.path.join(home, "decoded.raw")
        result = subprocess.run([FIXTURE_TOOL, "decode", path, decoded], capture_output=True, text=True,
                                timeout=60)
        if result.returncode != 0 or os.path.getsize(decoded) < 4410 or result.stdout.split() != ["44100", "1"]:
            fail("%s does not decode to a mono sound at 44100 Hz: %r" % (path, result.stdout))
print("PASS")
