#!/usr/bin/env python3
"""Clicks on the panels leave the keyboard with the command line. After a click on the status
display, the status bar with its icons, sky bar and clock, the map, the main text and its scrollbar,
typed text still reaches the game: the keys are sent with no focus given to the window in
between, as a player types after a click. Meanwhile the toolkit reports no squeezed scrollbar."""
import os
import sys

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import (Client, fail, login_to_demo, run_quiet, screenshot, shared_window_manager,  # noqa: E402
                         wait_for, window_box)
from test_game_server import GameServer  # noqa: E402

# Below the input window: the status bar with the sky bar (21) and the bottom button bar (46); the
# input is 48 high. The left column is about 200 wide, the direction buttons on the right 100.
STATUS_BAR, BUTTON_BAR, INPUT = 21, 46, 48


def xdo(*args):
    result = run_quiet(["xdotool", *args], timeout=20)
    if result.returncode != 0:
        fail("xdotool %s failed: %s" % (" ".join(args), result.stderr))


def type_line(text):
    xdo("type", "--delay", "30", text)
    xdo("key", "Return")


def expect_received(server, line, timeout=15):
    if not server.wait_for(lambda out: out == "RECV " + line, timeout):
        fail("server never received %r; server:\n%s" % (line, server.text()[-2000:]))


def main():
    shared_window_manager()
    server = GameServer(max_seconds=150, extra_args=["--demo"])
    client = Client(extra_env=server.env())
    try:
        window_id = client.window()
        login_to_demo(client, server, window_id)
        # The whole frame on the screen: its bottom rows hold the bars.
        xdo("windowmove", "--sync", str(window_id), "0", "0")
        if not wait_for(lambda: window_box(window_id)[1] + window_box(window_id)[3] <= 1024, 10, 0.2):
            fail("the frame is not wholly on the screen: %r" % (window_box(window_id),))
        x, y, width, height = window_box(window_id)
        screenshot(os.path.join(os.environ.get("VANDREL_BUILD_DIR", client.home), "click_focus_e2e.png"))
        input_top = height - STATUS_BAR - BUTTON_BAR - INPUT
        status_bar_y = height - BUTTON_BAR - STATUS_BAR // 2
        places = [
            ("statusdisplay", width * 3 // 4, input_top - 12),
            ("statusbaricons", 215, status_bar_y),
            ("skybar", width // 2, status_bar_y),
            ("clock", width - 160, status_bar_y),
            ("map", 100, height - 100),
            ("maintext", width * 2 // 3, height // 3),
            ("scrollbar", width - 112, height // 3),
        ]
        for name, px, py in places:
            xdo("mousemove", "--window", str(window_id), str(px), str(py))
            xdo("click", "1")
            word = "after" + name
            type_line(word)
            expect_received(server, word)
        # Under a window manager the frame is laid out at several sizes; neither the main text's
        # scrollbar nor the menu bar is ever given less than its least size, which GTK reports as
        # a CRITICAL.
        squeezed = [line for line in client.log().splitlines() if "CRITICAL" in line]
        if squeezed:
            fail("toolkit criticals:\n" + "\n".join(squeezed))
        client.close_window(window_id)
        if client.wait_exit(30) != 0:
            fail("the client did not exit after the close")
    finally:
        client.cleanup()
        server.stop()
    print("PASS")


main()
