#!/usr/bin/env python3
"""Preferences / Popup Buttons off takes the popup buttons off the screen: the demo's "who" and
"sheet" buttons, right of the function keys in the bottom bar, must not stay drawn there (over
the command line in the layouts that move it down). On again, they come back."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import (Client, fail, login_to_demo, run_quiet, screenshot, shared_window_manager,  # noqa: E402
                         wait_for, window_box)
from test_game_server import GameServer  # noqa: E402

BUTTON_BAR = 46
# The demo's two popup buttons sit right of the eight function keys, from about x = 570.
BUTTONS_X, BUTTONS_WIDTH = 572, 78
# Preferences / Popup Buttons ("&Popup Buttons" in "&Preferences").
POPUP_BUTTONS_ITEM = ("alt+p", "p")


def region(window_id, x, y, width, height):
    """The pixels of a rectangle of the window, as shown on the screen."""
    left, top, _, _ = window_box(window_id)
    return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, left + x, top + y),
                           "-depth", "8", "RGB:-"], capture_output=True, timeout=30).stdout


def reports(server):
    return len([line for line in server.received() if line.startswith("vclstatus ")])


def colours(pixels):
    return len(set(pixels[i:i + 3] for i in range(0, len(pixels), 3)))


def main():
    shared_window_manager()
    server = GameServer(max_seconds=150, extra_args=["--demo"])
    client = Client(extra_env=server.env())
    try:
        window_id = client.window()
        login_to_demo(client, server, window_id)
        run_quiet(["xdotool", "windowmove", "--sync", str(window_id), "0", "0"], timeout=20)
        if not wait_for(lambda: window_box(window_id)[1] + window_box(window_id)[3] <= 1024, 10, 0.2):
            fail("the frame is not wholly on the screen: %r" % (window_box(window_id),))
        _, _, width, height = window_box(window_id)
        area = (BUTTONS_X, height - BUTTON_BAR + 4, BUTTONS_WIDTH, BUTTON_BAR - 8)
        shot = os.path.join(os.environ.get("VANDREL_BUILD_DIR", client.home), "popup_buttons_off.png")

        # The buttons are drawn once two looks a moment apart agree and show their labels.
        last = [None]

        def settled():
            now = region(window_id, *area)
            same = now == last[0] and colours(now) > 2
            last[0] = now
            return same
        if not wait_for(settled, 20, 0.5):
            fail("the popup buttons never settled")
        with_buttons = last[0]
        for switched in ("off", "on"):
            before = reports(server)
            run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
            for key in POPUP_BUTTONS_ITEM:
                run_quiet(["xdotool", "key", key], timeout=20)
            if not wait_for(lambda: reports(server) > before, 15, 0.1):
                fail("Popup Buttons %s sent no settings report" % switched)
            if switched == "off" and not wait_for(lambda: region(window_id, *area) != with_buttons, 5, 0.1):
                screenshot(shot)
                fail("the popup buttons are still drawn after Popup Buttons was switched off (%s)" % shot)
            if switched == "on" and not wait_for(lambda: region(window_id, *area) == with_buttons, 5, 0.1):
                screenshot(shot)
                fail("the popup buttons did not come back with Popup Buttons on (%s)" % shot)
        client.close_window(window_id)
        if client.wait_exit(30) != 0:
            fail("the client did not exit after the close")
    finally:
        client.cleanup()
        server.stop()
    print("PASS")


main()
