#!/usr/bin/env python3
"""The client draws only in its own shown windows. Text the server diverts into a popup that was
never opened, and the main text's first lines before the frame shows, must not appear on the
desktop: with the frame moved away from the screen's top left, that corner of the desktop stays as
it was while the server fills the hidden popup again."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, shared_window_manager, wait_for, window_box  # noqa: E402
from test_game_server import GameServer  # noqa: E402

# The corner of the screen the frame leaves free once moved to (CORNER + 40, CORNER + 40).
CORNER = 320


def corner_pixels():
    raw = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+0+0" % (CORNER, CORNER), "-depth", "8",
                          "RGB:-"], capture_output=True, timeout=30).stdout
    if len(raw) != CORNER * CORNER * 3:
        fail("screen grab of %d bytes" % len(raw))
    return raw


def type_line(text):
    # Typed into whatever has the keyboard: the command line of the active frame.
    run_quiet(["xdotool", "type", "--delay", "30", text], timeout=60)
    run_quiet(["xdotool", "key", "Return"], timeout=20)


def main():
    shared_window_manager()
    server = GameServer("channels_popups", max_seconds=150)
    client = Client(extra_env=server.env())
    try:
        window_id = client.window()
        if not server.wait_for(lambda line: line == "SENT channels_popups", 30):
            fail("the server did not play its scenario; server:\n" + server.text())
        if not client.wait_log("main text: MAINLINE after the channels\n", 20):
            fail("the main text did not get its lines; log:\n" + client.log()[-3000:])
        # Away from the corner; the desktop there is drawn again by the X server as it shows.
        target = CORNER + 40
        run_quiet(["xdotool", "windowmove", "--sync", str(window_id), str(target), str(target)], timeout=20)
        if not wait_for(lambda: window_box(window_id)[0] >= CORNER and window_box(window_id)[1] >= CORNER, 10, 0.2):
            fail("the frame did not move: %r" % (window_box(window_id),))
        run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
        before = corner_pixels()
        # "score" makes the server divert two lines into the sheet popup, which is not open; the
        # history listing after it shows the client has read them and gone on.
        type_line("score")
        if not server.wait_for(lambda line: line == "SENT sheet", 20):
            fail("the server never filled the sheet; server:\n" + server.text()[-2000:])
        type_line("//history")
        if not client.wait_log("Recent Command History:", 20):
            fail("the client did not answer //history; log:\n" + client.log()[-3000:])
        # A stray drawing would come with the next tick (20 ms); the corner is watched for a second.
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            if corner_pixels() != before:
                run_quiet(["import", "-window", "root", os.path.join(os.environ.get("VANDREL_BUILD_DIR", "/tmp"),
                                                                      "desktop_e2e.png")], timeout=30)
                fail("the client drew on the desktop outside its windows (screenshot desktop_e2e.png)")
            time.sleep(0.2)
        client.close_window(window_id)
        if client.wait_exit(30) != 0:
            fail("the client did not exit after the close")
    finally:
        client.cleanup()
        server.stop()
    print("PASS")


main()
