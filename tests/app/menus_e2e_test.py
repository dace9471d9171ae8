#!/usr/bin/env python3
"""The menus driven with the keyboard while a character plays: the three layouts, panels on and
off, a background theme. Each change reaches the server's settings report, moves the main text
where the layout puts it, and the screenshots of the three layouts are kept in the build folder."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import GameSession, fail, play_session, run_quiet, wait_for, window_box  # noqa: E402

WHITE, GREY = (255, 255, 255), (128, 128, 128)
# Report flags (after "vclstatus "): hint buttons, group display, layout.
HINTS, GROUP, LAYOUT = 3, 11, 12
SHOTS = os.environ.get("VANDREL_BUILD_DIR", "/tmp")
# Each menu has its own mnemonic: Alt+P opens Preferences at every press (not Popups every other).
PREFERENCES = ("alt+p",)


def grab():
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                         timeout=30).stdout
    magic, size, _, pixels = raw.split(b"\n", 3)
    width, _ = map(int, size.split())
    return width, pixels


def pixel(screen, x, y):
    width, pixels = screen
    offset = (y * width + x) * 3
    return tuple(pixels[offset:offset + 3])


def main_text_edges(window_id):
    """The main text's left and right border columns, relative to the window: its white outer
    line beside a grey inner one, on the row a third of the way down."""
    x0, y0, width, height = window_box(window_id)
    screen = grab()
    y = y0 + height // 3
    left = next((x - x0 for x in range(x0, x0 + width - 1)
                 if pixel(screen, x, y) == WHITE and pixel(screen, x + 1, y) == GREY), None)
    right = next((x - x0 for x in range(x0 + width - 1, x0, -1)
                  if pixel(screen, x, y) == WHITE and pixel(screen, x - 1, y) == GREY), None)
    return left, right


class Session(GameSession):
    def expect_edges(self, what, check):
        edges = wait_for(lambda: (lambda e: e if check(*e) else None)(main_text_edges(self.window_id)), 5, 0.2)
        if not edges:
            fail("%s: the main text's edges are %r" % (what, main_text_edges(self.window_id)))
        return edges

    def shot(self, name):
        run_quiet(["import", "-window", "root", os.path.join(SHOTS, name)], timeout=30)


def run(s):
    if not s.server.wait_for(lambda line: line == "SENT login", 20):
        fail("the server never sent the login")
    if not wait_for(lambda: s.reports(), 10, 0.1):
        fail("no settings report after the login")
    # A fresh character: left bottom, the docked map's column (203 + 4) and the hint column.
    left, right = s.expect_edges("at start", lambda l, r: l is not None and l >= 200 and r is not None)
    s.shot("menus_layout_left_bottom.png")
    # Preferences > Layout > Embedded: the main text takes the left edge.
    # Home selects a menu's first item, whatever the menu remembers from last time.
    s.menu("Layout Embedded", LAYOUT, "0", *PREFERENCES, "Home", "Right", "Home", "Return")
    s.expect_edges("embedded", lambda l, r: l is not None and l < 5)
    s.shot("menus_layout_embedded.png")
    # Preferences > Layout > Left Top.
    s.menu("Layout Left Top", LAYOUT, "1", *PREFERENCES, "Home", "Right", "Home", "Down", "Return")
    s.expect_edges("left top", lambda l, r: l is not None and l >= 200)
    s.shot("menus_layout_left_top.png")
    # Preferences > Hint Buttons by its mnemonic: the right column goes, the main text widens.
    s.menu("Hint Buttons off", HINTS, "0", *PREFERENCES, "h")
    s.expect_edges("hint buttons off", lambda l, r: r is not None and r > right + 50)
    s.menu("Hint Buttons on", HINTS, "1", *PREFERENCES, "h")
    s.expect_edges("hint buttons on", lambda l, r: r is not None and abs(r - right) <= 2)
    # Preferences > Group Display > Off.
    s.menu("Group Display Off", GROUP, "0", *PREFERENCES, "Home", "Down", "Right", "Home", "Return")
    # Themes > Background Colors > Blue: the frame background changes colour.
    x0, y0, width, height = window_box(s.window_id)

    def corner():
        screen = grab()
        return [pixel(screen, x0 + 2 + dx, y0 + height - 60 + dy) for dx in range(40) for dy in range(40)]

    before = corner()
    before_reports = len(s.reports())
    s.keys("alt+t", "Home", "Down", "Right", "Home", "Down", "Down", "Down", "Down", "Down", "Down", "Return")
    if not wait_for(lambda: len(s.reports()) > before_reports, 10, 0.1):
        fail("the background theme sent no settings report")
    if not wait_for(lambda: corner() != before, 10, 0.2):
        fail("the background did not change with its theme")
    if s.client.unexpected_errors():
        fail("errors in the log:\n%s" % "\n".join(s.client.unexpected_errors()[:10]))


play_session("playing", run, Session)
print("PASS")
