#!/usr/bin/env python3
"""The main text's border flash (the server's "config main_window flash") leaves the text on the
screen: during the flash and after its 16 steps the yellow lines still show."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet  # noqa: E402
from test_game_server import GameServer  # noqa: E402


def yellow_pixels(window_id):
    out = run_quiet(["xwininfo", "-id", str(window_id)]).stdout
    fields = dict(line.strip().partition(":")[::2] for line in out.splitlines() if ":" in line)
    x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
    w, h = int(fields["Width"]), int(fields["Height"])
    data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8",
                           "RGB:-"], capture_output=True, timeout=30).stdout
    # Bright yellow text blended over black: strong red and green, little blue.
    return sum(1 for i in range(0, len(data) - 2, 3) if data[i] > 150 and data[i + 1] > 150 and data[i + 2] < 120)


server = GameServer("flash", max_seconds=120)
client = Client(extra_env=server.env())
try:
    window_id = client.window()
    if not server.wait_for(lambda line: line == "SENT flash", 20):
        fail("the server never sent the flash")
    seen = []
    # The flash runs 16 steps of 200 ms; look as often as the screen grabs allow during it and
    # for a second after it (a black text area between a border step and the text's own paint
    # lasts only a moment).
    started = time.monotonic()
    while time.monotonic() - started < 4.5 and len(seen) < 60:
        seen.append(yellow_pixels(window_id))
    if min(seen) < 200:
        fail("the text vanished around the border flash: yellow pixels %r" % seen)
finally:
    client.cleanup()
    server.stop()
print("PASS: %d looks; yellow pixels from %d to %d" % (len(seen), min(seen), max(seen)))
