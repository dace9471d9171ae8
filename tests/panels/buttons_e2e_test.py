#!/usr/bin/env python3
"""The button bars in the running client: the test game server labels hint button 1 with
"look", labels F1 and sends a room with a north exit. Clicking the hint button, the lit N
direction button and F1 sends "look", "north" and "f01"; typing afterwards, without clicking
the command line, reaches the command line all the same."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, screenshot, wait_for, window_geometry  # noqa: E402
from test_game_server import GameServer  # noqa: E402

WHITE = (255, 255, 255)
GREY = (128, 128, 128)
# The Blue button theme (a new character's): the fill of a highlighted button, and of a
# highlighted one under the pointer.
LIT_FILL = (0x00, 0x00, 0x50)
LIT_HOVER_FILL = (0x00, 0x00, 0x40)
# The right column: 97 wide and 4 pixels of margin; the direction bar above the hints.
RIGHT_COLUMN = 101
HINTS_TOP = 134
FKEY_BAR = 46
SHOTS = os.environ.get("VANDREL_BUILD_DIR", "/tmp")


def grab():
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                         timeout=30).stdout
    magic, size, maxval, pixels = raw.split(b"\n", 3)
    if magic != b"P6" or maxval != b"255":
        fail("unexpected screen grab header %r %r" % (magic, maxval))
    return int(size.split()[0]), pixels


def pixel(screen, x, y):
    width, pixels = screen
    offset = (y * width + x) * 3
    return tuple(pixels[offset:offset + 3])


def commands(server):
    return [line for line in server.received() if not line.startswith(("_vClient ", "vclstatus ", "vcping"))]


def main():
    server = GameServer("buttons", max_seconds=150)
    client = Client(extra_env=server.env())
    try:
        # A loaded machine can take long to show the first window.
        window_id = client.window(timeout=90)
        if not server.wait_for(lambda line: line == "SENT buttons", 60):
            fail("the server never sent the buttons:\n" + server.text())
        if not client.wait_log("tag 'dirs'", 30):
            fail("the client never took the dirs tag; log:\n" + client.log()[-3000:])
        width, height = window_geometry(window_id)

        # The client area starts at the main text's white top border, below the menu bar.
        def client_top():
            screen = grab()
            return next((y for y in range(height // 3) if pixel(screen, width // 2, y) == WHITE), None)
        top = wait_for(client_top, 20, 0.2)
        if top is None:
            fail("no main text border found below the menu bar")
        column = width - RIGHT_COLUMN + 2
        # Top left corners, then the middles that are clicked.
        hint_corner = (column, top + HINTS_TOP + 16)
        north_corner = (column + 33, top + 2 + 33)
        hint = (hint_corner[0] + 48, hint_corner[1] + 13)
        north = (north_corner[0] + 15, north_corner[1] + 15)
        # The function keys start at the main column's left edge: the main text's white and grey
        # left border.
        screen = grab()
        middle = top + (height - top) // 3
        left = next((x for x in range(width // 2) if pixel(screen, x, middle) == WHITE
                     and pixel(screen, x + 1, middle) == GREY), None)
        if left is None:
            fail("no main text border found")
        f1 = (left + 3 + 20, height - FKEY_BAR + 3 + 20)

        # Face colour just inside the two-pixel bevel (the label sits in the middle).
        def face(corner, screen=None):
            return pixel(screen or grab(), corner[0] + 4, corner[1] + 4)
        if not wait_for(lambda: face(hint_corner) == LIT_FILL and face(north_corner) == LIT_FILL, 20, 0.3):
            screenshot(os.path.join(SHOTS, "buttons_e2e_unlit.png"))
            fail("hint 1 or the N button is not drawn lit: %r %r" % (face(hint_corner), face(north_corner)))
        screenshot(os.path.join(SHOTS, "buttons_e2e_before.png"))

        run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)])
        checked = len(commands(server))

        def click_and_expect(point, expected, what):
            nonlocal checked
            run_quiet(["xdotool", "mousemove", "--window", str(window_id), str(point[0]), str(point[1]),
                       "click", "1"])
            if not wait_for(lambda: len(commands(server)) > checked, 15, 0.05):
                screenshot(os.path.join(SHOTS, "buttons_e2e_failed.png"))
                fail("%s: nothing arrived; log:\n%s" % (what, client.log()[-2000:]))
            got = commands(server)[checked]
            if got != expected:
                fail("%s: the server got %r, expected %r" % (what, got, expected))
            checked += 1

        click_and_expect(hint, "look", "the hint button")
        # Under the pointer the hint shows its hover look.
        if not wait_for(lambda: face(hint_corner) == LIT_HOVER_FILL, 5, 0.2):
            fail("the hint button under the pointer is %r" % (face(hint_corner),))
        click_and_expect(north, "north", "the N direction button")
        click_and_expect(f1, "f01", "the F1 button")
        if "click tick sound" not in client.log():
            fail("the clicks made no tick")

        # The keyboard went back to the command line: typing needs no click there.
        run_quiet(["xdotool", "type", "--delay", "30", "say typed after clicks"])
        run_quiet(["xdotool", "key", "Return"])
        if not wait_for(lambda: len(commands(server)) > checked, 15, 0.05):
            screenshot(os.path.join(SHOTS, "buttons_e2e_failed.png"))
            fail("the typed command never arrived")
        got = commands(server)[checked]
        if got != "say typed after clicks":
            fail("the typed command arrived as %r" % got)
        screenshot(os.path.join(SHOTS, "buttons_e2e_after.png"))
        print("buttons: hint, direction and function key clicked, typing went on", flush=True)
    finally:
        client.cleanup()
        server.stop()


main()
