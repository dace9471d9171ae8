#!/usr/bin/env python3
"""The server sends a group of five (three full rows, two followers); the group display shows
every member's bars in each layout: in the left column at the bottom (a new character's layout)
and at the top, and inside the main text at its top right (embedded). With "Horizontal" the bars
stand side by side. An empty "group" tag hides the display and the next list shows it again.
The screenshots are kept in the build folder."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import GameSession, fail, play_session, run_quiet, wait_for, window_box  # noqa: E402

SHOTS = os.environ.get("VANDREL_BUILD_DIR", "/tmp")
# Report flags (after "vclstatus "): group display, layout.
GROUP, LAYOUT, AUTOMAP = 11, 12, 13
# Each menu has its own mnemonic: Alt+P opens Preferences at every press.
PREFERENCES = ("alt+p",)
# The bars' dark bodies and bright top edges: hit points, mana, movement.
HP = {(160, 0, 0), (255, 64, 128)}
MANA = {(0, 64, 160), (64, 128, 255)}
MOVE = {(192, 192, 0), (255, 255, 128)}
MEMBERS = 5


def grab(window_id):
    """The window's pixels as rows of (r, g, b)."""
    x, y, width, height = window_box(window_id)
    raw = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "-depth", "8",
                          "RGB:-"], capture_output=True, timeout=30).stdout
    if len(raw) < width * height * 3:
        return None
    return [[tuple(raw[(row * width + col) * 3:(row * width + col) * 3 + 3]) for col in range(width)]
            for row in range(height)]


def bars(screen, left, top, right, bottom):
    """Where the group bars are inside the area: their bounding box, the runs of rows that hold
    hit-point colour (one per member), and whether some row holds hit points and mana side by side."""
    box = None
    hp_rows = []
    side_by_side = False
    for y in range(top, bottom):
        row = screen[y][left:right]
        colours = set(row)
        has_hp, has_mana = bool(colours & HP), bool(colours & MANA)
        if has_hp:
            hp_rows.append(y)
        side_by_side = side_by_side or (has_hp and has_mana)
        if colours & (HP | MANA | MOVE):
            xs = [left + i for i, c in enumerate(row) if c in HP | MANA | MOVE]
            box = (min(xs), y, max(xs), y) if box is None else (min(box[0], min(xs)), box[1], max(box[2], max(xs)), y)
    runs = sum(1 for i, y in enumerate(hp_rows) if i == 0 or hp_rows[i - 1] != y - 1)
    return box, runs, side_by_side


class Session(GameSession):
    def type_line(self, text):
        """Types a command and waits until the server has it; a line lost to a busy display is
        typed once more."""
        before = self.server.received().count(text)
        for _ in range(2):
            run_quiet(["xdotool", "windowfocus", "--sync", str(self.window_id)], timeout=20)
            run_quiet(["xdotool", "type", "--delay", "50", text], timeout=20)
            run_quiet(["xdotool", "key", "Return"], timeout=20)
            if wait_for(lambda: self.server.received().count(text) > before, 15, 0.2):
                return
        fail("the server never received %r" % text)

    def area(self, where):
        """The part of the window where the layout puts the group display."""
        _, _, width, height = window_box(self.window_id)
        # The left column is as wide as the docked map (or 160 pixels).
        if where == "left":
            return 0, 0, width // 3, height
        if where == "left upper":
            return 0, 0, width // 3, height // 2
        # Embedded: inside the main text, at its top right.
        return width // 2, 0, width, height // 2

    def expect_group(self, what, where, check=lambda box, screen: None, side_by_side=False):
        """Waits until the group shows in the area and passes the check; a picture caught in the
        middle of a repaint or a move is looked at again."""
        area = self.area(where)
        last = ["nothing seen yet"]

        def seen():
            screen = grab(self.window_id)
            if not screen:
                return None
            box, runs, beside = bars(screen, *area)
            if not box or runs != MEMBERS or beside != side_by_side:
                last[0] = "no group of %d in %r: bars at %r, %d members, side by side %r" % (
                    MEMBERS, area, box, runs, beside)
                return None
            problem = check(box, screen)
            if problem:
                last[0] = "%s (bars at %r)" % (problem, box)
                return None
            return box

        box = wait_for(seen, 30, 0.5)
        if not box:
            self.shot("group_failed_%s.png" % what.replace(" ", "_"))
            fail("%s: %s" % (what, last[0]))
        return box

    def expect_no_group(self, what, where):
        area = self.area(where)
        if not wait_for(lambda: (lambda s: s and bars(s, *area)[0] is None)(grab(self.window_id)), 30, 0.5):
            fail("%s: the group display is still shown" % what)

    def shot(self, name):
        run_quiet(["import", "-window", "root", os.path.join(SHOTS, name)], timeout=30)


def white_name_beside(box, screen):
    """Names are drawn in white beside the bars."""
    x0, y0, x1, y1 = box
    for y in range(y0, y1 + 1):
        for x in range(max(0, x0 - 40), min(len(screen[0]), x1 + 120)):
            if min(screen[y][x]) > 200:
                return None
    return "no white name beside the bars"


def run(s):
    if not s.server.wait_for(lambda line: line == "SENT group", 30):
        fail("the server never sent the group")
    _, _, width, height = window_box(s.window_id)

    # A new character: left bottom, the group display low in the left column.
    def low_in_column(box, screen):
        if box[2] > width // 3:
            return "not in the left column"
        if box[3] < height // 2:
            return "not in the lower half"
        return white_name_beside(box, screen)

    s.expect_group("left bottom", "left", low_in_column)
    s.shot("group_layout_left_bottom.png")

    # Preferences > Layout > Left Top: the column's group display moves up.
    s.menu("Layout Left Top", LAYOUT, "1", *PREFERENCES, "Home", "Right", "Home", "Down", "Return")

    def high_in_column(box, screen):
        if box[2] > width // 3:
            return "not in the left column"
        if box[1] > height // 2:
            return "not in the upper half"
        return white_name_beside(box, screen)

    s.expect_group("left top", "left", high_in_column)
    s.shot("group_layout_left_top.png")

    # Inside the main text the docked map comes first and the group display below it; this
    # window is too low for both, so the map goes (Control M) and the group takes the corner.
    s.menu("Automap off", AUTOMAP, "0", "ctrl+m")
    # Preferences > Layout > Embedded: inside the main text, at its top right.
    s.menu("Layout Embedded", LAYOUT, "0", *PREFERENCES, "Home", "Right", "Home", "Return")

    def top_right(box, screen):
        if box[0] < width // 2:
            return "not on the right"
        return white_name_beside(box, screen)

    s.expect_group("embedded", "right", top_right)
    s.expect_no_group("embedded, left column", "left upper")
    s.shot("group_layout_embedded.png")

    # Preferences > Group Display > Horizontal: three bars on one line.
    s.menu("Group Display Horizontal", GROUP, "2", *PREFERENCES, "Home", "Down", "Right", "Home", "Down", "Down",
           "Return")
    s.expect_group("embedded horizontal", "right", top_right, side_by_side=True)
    s.shot("group_embedded_horizontal.png")

    # The group breaks up (an empty list), then forms again.
    s.type_line("leave")
    if not s.server.wait_for(lambda line: line == "SENT empty group", 20):
        fail("the server never sent the empty group")
    s.expect_no_group("after the empty list", "right")
    s.type_line("group")
    s.expect_group("grouped again", "right", top_right, side_by_side=True)

    if s.client.unexpected_errors():
        fail("errors in the log: %r" % s.client.unexpected_errors()[:10])


play_session("group", run, Session)
print("PASS")
