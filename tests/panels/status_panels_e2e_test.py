#!/usr/bin/env python3
"""The status panels in the real client: the test game server logs a character in and sends
"hp", "enemyhp", "xpp", "icons" and "skystate" once (tools/demo/status.py); the screen then shows
every bar at the length its numbers give, the two icons, the noon sky with its sun, and after the
server's "vcpong" the ping time. The server's "config status_bar flash" blinks the display's border.
VANDREL_E2E_SCREENSHOT=file keeps the screenshot of the panels."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, wait_for  # noqa: E402
from test_game_server import GameServer  # noqa: E402

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Shot:
    """The pixels of one window, from the screen."""

    def __init__(self, window_id, keep=None):
        out = run_quiet(["xwininfo", "-id", str(window_id)]).stdout
        fields = dict(line.strip().partition(":")[::2] for line in out.splitlines() if ":" in line)
        self.x, self.y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
        self.w, self.h = int(fields["Width"]), int(fields["Height"])
        self.data = self.grab(self.x, self.y, self.w, self.h)
        if keep:
            subprocess.run(["convert", "-size", "%dx%d" % (self.w, self.h), "-depth", "8", "RGB:-", keep],
                           input=self.data, timeout=30)

    @staticmethod
    def grab(x, y, w, h):
        return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8",
                               "RGB:-"], capture_output=True, timeout=30).stdout

    def at(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.data[i:i + 3])

    def first_row_with(self, color, minimum):
        for y in range(self.h):
            row = self.data[y * self.w * 3:(y + 1) * self.w * 3]
            if sum(1 for x in range(self.w) if tuple(row[x * 3:x * 3 + 3]) == color) >= minimum:
                return y
        return None

    def first_in_row(self, y, x0, color):
        for x in range(x0, self.w):
            if self.at(x, y) == color:
                return x
        return None

    def run_length(self, y, x0, color):
        x = x0
        while x < self.w and self.at(x, y) == color:
            x += 1
        return x - x0


def point_bar(shot, name, bright, current, maximum):
    """A framed bar's fill and width from its bright top row; the fill must be width * current /
    maximum, as the client computes it."""
    y = shot.first_row_with(bright, 5)
    if y is None:
        fail("no %s bar on the screen" % name)
    x0 = shot.first_in_row(y, 0, bright)
    run = shot.run_length(y, x0, bright)
    # The end of a part-filled bar has a black corner pixel.
    fill = run + 1
    if shot.at(x0 + run, y) != BLACK or shot.at(x0 - 1, y) != WHITE:
        fail("%s bar at (%d, %d) has no frame and cut end: %r %r" % (name, x0, y, shot.at(x0 - 1, y),
                                                                    shot.at(x0 + run, y)))
    right = shot.first_in_row(y, x0 + run, WHITE)
    width = right - x0
    expected = width * current // maximum
    if fill != expected:
        fail("%s bar: %d of %d pixels filled, expected %d (%d/%d)" % (name, fill, width, expected, current, maximum))
    return "%s %d/%d px" % (name, fill, width)


def experience_bars(shot):
    """Values 900 and 300: the smaller bar's top line (176,0,176) lies over the larger (144,0,144)."""
    small, large = (176, 0, 176), (144, 0, 144)
    y = shot.first_row_with(small, 5)
    if y is None:
        fail("no experience bars on the screen")
    x0 = shot.first_in_row(y, 0, small)
    small_length = shot.run_length(y, x0, small)
    large_length = small_length + shot.run_length(y, x0 + small_length, large)
    width = shot.first_in_row(y, x0 + large_length, WHITE) - x0
    if (large_length, small_length) != (width * 900 // 1000, width * 300 // 1000):
        fail("experience bars %d and %d of %d pixels, expected 900 and 300 per mille" % (large_length, small_length,
                                                                                       width))
    return "experience %d,%d/%d px" % (large_length, small_length, width)


def status_bar(shot):
    """The sky at noon finds the status bar: its left edge is 100 pixels before the sky bar's."""
    day = (85, 170, 255)
    sky_top = shot.first_row_with(day, 20)
    if sky_top is None:
        fail("no daylight sky on the screen")
    bar_y = sky_top - 1
    bar_x = shot.first_in_row(sky_top, 0, day) - 101
    lit = []
    for i in range(5):
        x, y = bar_x + 2 + 18 * i, bar_y + 2
        lit.append(sum(1 for dy in range(17) for dx in range(17) if shot.at(x + dx, y + dy) != BLACK))
    if not (lit[0] > 20 and lit[4] > 20 and lit[1] == lit[2] == lit[3] == 0):
        fail("icons 10001 expected; lit pixels per icon %r" % lit)
    # The sun at noon: 0.425 of the sky bar's width, half way down.
    middle = bar_y + 1 + 9
    sky_left = bar_x + 100
    x = sky_left + 1
    while shot.at(x, middle) in (day, WHITE, (255, 255, 0)):
        x += 1
    # x is just past the sky bar's white right edge.
    sky_width = x - sky_left
    sun = [x for x in range(sky_left + 1, sky_left + sky_width - 1) if shot.at(x, middle) == WHITE]
    expected = sky_left + sky_width * 2052 // 1440 - sky_width
    if not sun or abs((sun[0] + sun[-1]) // 2 - expected) > 1:
        fail("sun expected at x %d; white pixels %r" % (expected, sun[:20]))
    return bar_x, bar_y, sky_left + sky_width, "icons %r, sun at %d" % (lit, expected)


def ping_shown(window_id, shot, bar_x, bar_y, text_left):
    """Green text right of the sky bar once a ping answer came."""
    data = Shot.grab(shot.x + text_left, shot.y + bar_y, shot.w - text_left, 21)
    green = sum(1 for i in range(0, len(data) - 2, 3) if data[i + 1] > 150 and data[i] < 80 and data[i + 2] < 80)
    return green > 10 and green


def border_state(shot, display_x, display_y):
    """The status display's left border: normal (white, grey), lit (white, white) or dark."""
    data = Shot.grab(shot.x + display_x, shot.y + display_y + 10, 2, 1)
    outer, inner = tuple(data[0:3]), tuple(data[3:6])
    if outer == WHITE and inner == (128, 128, 128):
        return "normal"
    if outer == WHITE and inner == WHITE:
        return "lit"
    if outer == BLACK and inner == BLACK:
        return "dark"
    return "other %r %r" % (outer, inner)


server = GameServer("status_panels", max_seconds=170)
client = Client(extra_env=server.env())
try:
    # A loaded machine can take long to show the first window.
    window_id = client.window(timeout=120)
    if not server.wait_for(lambda line: line == "SENT status", 60):
        fail("the server never sent the status tags:\n" + server.text())
    if not client.wait_log("main text: The status tags.", 30):
        fail("the client never showed the line after the tags; log:\n" + client.log()[-3000:])
    # The tick paints the panels within a few of its 20 ms steps; allow for a loaded machine.
    time.sleep(2)
    shot = Shot(window_id, os.environ.get("VANDREL_E2E_SCREENSHOT"))
    seen = [point_bar(shot, "hp", (255, 32, 32), 60, 120),
            point_bar(shot, "mana", (64, 96, 255), 20, 80),
            point_bar(shot, "move", (255, 255, 64), 75, 100),
            point_bar(shot, "enemy", (255, 128, 64), 40, 100),
            experience_bars(shot)]
    bar_x, bar_y, text_left, status = status_bar(shot)
    seen.append(status)

    # The status display sits right above the input window; its left border is at the hp bar's
    # frame minus 9 pixels, its top 5 pixels above the enemy bar's frame.
    hp_y = shot.first_row_with((255, 128, 64), 5)
    display_x = shot.first_in_row(hp_y, 0, (255, 128, 64)) - 10
    display_y = hp_y - 5
    states = set()
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and not {"lit", "dark"} <= states:
        states.add(border_state(shot, display_x, display_y))
    if not {"lit", "dark"} & states:
        fail("the border never flashed; states seen %r; server:\n%s" % (states, server.text()[-800:]))
    seen.append("border %s" % sorted(states))

    # The ping probe leaves every 15 seconds; the test game server answers at once.
    green = wait_for(lambda: ping_shown(window_id, shot, bar_x, bar_y, text_left), 60, 0.5)
    if not green:
        fail("no ping time appeared; server:\n" + server.text()[-800:])
    seen.append("ping text %d px" % green)
finally:
    client.cleanup()
    server.stop()
print("PASS: " + "; ".join(seen))
