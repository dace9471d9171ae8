#!/usr/bin/env python3
"""The player's automation end to end against the test game server: an alias sends its
expansion, a trigger answers a line, a gag removes a line (whose status tag still acts), a timer
repeats, and the dialog adds a trigger from the keyboard alone.

What the main text shows is read from the debug log, where the main text window records each
line it received; the gag is also checked on the screen (the gagged line's colour is not drawn,
its neighbours' are) and by a selection across where it would be."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, screenshot, shared_window_manager, wait_for, window_box  # noqa: E402
from test_game_server import GameServer  # noqa: E402


# The main text's place in the game window's default layout: panels left and right of it, the
# input window and bars below, a 2-pixel border inside.
LEFT, RIGHT_COLUMN, BELOW_TEXT, BORDER, SCROLLBAR_ROOM = 207, 101, 42 + 48 + 21 + 46, 2, 20
# The gag scenario's lines as the default scheme draws them: bold cyan, purple (gagged), green.
BEFORE, GAGGED, AFTER = (0x40, 0xff, 0xff), (0xff, 0x40, 0xff), (0x55, 0xff, 0x55)


def text_area(window_id):
    """Screen rectangle (x, y, width, height) of the main text's text control."""
    x, y, width, height = window_box(window_id)
    return (x + LEFT + BORDER, y + BORDER, width - RIGHT_COLUMN - LEFT - 2 * BORDER - SCROLLBAR_ROOM,
            height - BELOW_TEXT - 2 * BORDER)


def pixel_rows(path, box):
    """The pixels of the box as rows of (r, g, b)."""
    x, y, w, h = box
    data = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8",
                           "RGB:-"], capture_output=True, timeout=30).stdout
    return [[tuple(data[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def shows(p, colour):
    """p is the colour blended over black at a coverage of at least 60 % (antialiased glyphs)."""
    k = max(p) / max(colour)
    return k >= 0.6 and all(abs(a - k * b) <= 3 for a, b in zip(p, colour))


def colour_span(rows, box, colour):
    """(first x, last x, middle y) on the screen of the last text row showing the colour, or None."""
    hits = [(r, c) for r, row in enumerate(rows) for c, p in enumerate(row) if shows(p, colour)]
    if not hits:
        return None
    last_row = max(r for r, _ in hits)
    band = [(r, c) for r, c in hits if last_row - r < 12]
    return (box[0] + min(c for _, c in band), box[0] + max(c for _, c in band),
            box[1] + (min(r for r, _ in band) + last_row) // 2)


def primary():
    return run_quiet(["xclip", "-o", "-selection", "primary"]).stdout


def xdo(*args):
    result = run_quiet(["xdotool", *args], timeout=20)
    if result.returncode != 0:
        fail("xdotool %s failed: %s" % (" ".join(args), result.stderr))


def type_line(window_id, text):
    xdo("windowfocus", "--sync", str(window_id))
    xdo("type", "--delay", "20", text)
    xdo("key", "Return")


def expect_received(server, line, timeout=15):
    if not server.wait_for(lambda out: out == "RECV " + line, timeout):
        fail("server never received %r; server:\n%s" % (line, server.text()[-2000:]))


def shot(name):
    """With VANDREL_E2E_SHOTS set (a path prefix), the screen at this step, to see a failure."""
    if os.environ.get("VANDREL_E2E_SHOTS"):
        screenshot(os.environ["VANDREL_E2E_SHOTS"] + name)


def main_text_lines(client):
    return [line[len("main text: "):] for line in client.log().splitlines() if line.startswith("main text: ")]


def main():
    # Menus and dialogs take the keyboard as they do on a desktop: under a window manager.
    shared_window_manager()
    server = GameServer(scenario="automation", max_seconds=150)
    client = None
    try:
        client = Client(extra_env=server.env())
        window_id = client.window()
        if not server.wait_for(lambda out: out.startswith("RECV _vClient "), 20):
            fail("no login line; server:\n" + server.text())
        if not client.wait_log("tag 'login'", 15):
            fail("never logged in; log:\n" + client.log()[-3000:])

        # An alias: what the server receives is the expansion, each command a line.
        type_line(window_id, "//alias k kill $1;look")
        type_line(window_id, "k orc")
        expect_received(server, "kill orc")
        expect_received(server, "look")
        if "RECV k orc" in server.text():
            fail("the alias itself reached the server")

        # A trigger with a captured group answers the server's line.
        type_line(window_id, "//trigger /^(\\w+) knocks/ => open door;wave $1")
        type_line(window_id, "knock")
        expect_received(server, "open door")
        expect_received(server, "wave Bob")

        # A gag: the line is not shown, its neighbours are, and its tag still acts.
        type_line(window_id, "//gag secret spam")
        type_line(window_id, "spam")
        if not client.wait_log("main text: keep after", 15):
            fail("the lines around the gagged one never showed; log:\n" + client.log()[-3000:])
        shown = main_text_lines(client)
        # (The command's own confirmation names the pattern; the server's line begins with it.)
        if any(line.startswith("secret spam") or "spam line" in line for line in shown):
            fail("the gagged line was shown: %r" % shown[-10:])
        if not any(line.endswith("keep before") for line in shown):
            fail("the line before the gagged one is missing: %r" % shown[-10:])
        if "tag 'hp', 6 bytes: '37 100'" not in client.log():
            fail("the gagged line's hp tag did not act; log:\n" + client.log()[-3000:])

        # On the screen, once the text has stopped moving: the neighbours' colours are drawn in
        # the main text, the gagged line's is not.
        gag_shot = os.path.join(tempfile.mkdtemp(prefix="vandrel-automation-shots-"), "gag.png")
        area = text_area(window_id)
        settled = {"rows": None}

        def text_settled():
            screenshot(gag_shot)
            shot("gag.png")
            rows = pixel_rows(gag_shot, area)
            same = rows == settled["rows"]
            settled["rows"] = rows
            return same and colour_span(rows, area, AFTER) is not None

        if not wait_for(text_settled, 15, 0.3):
            fail("the line after the gagged one was never drawn in the main text, or the text kept moving")
        rows = settled["rows"]
        before, after = colour_span(rows, area, BEFORE), colour_span(rows, area, AFTER)
        if not before:
            fail("the line before the gagged one is not drawn in the main text")
        if colour_span(rows, area, GAGGED):
            fail("the gagged line's colour is drawn in the main text")
        # One line apart (13 pixels in the default font), not two.
        if not 0 < after[2] - before[2] < 20:
            fail("the lines around the gagged one are not adjacent on the screen: rows %d and %d"
                 % (before[2], after[2]))

        # A selection from the start of the line before to the end of the line after reads both
        # and nothing between them.
        xdo("mousemove", str(area[0] + 1), str(before[2]), "mousedown", "1")
        xdo("mousemove", str((after[0] + after[1]) // 2), str(after[2]))
        xdo("mousemove", str(after[1] + 2), str(after[2]), "mouseup", "1")
        selected = wait_for(lambda: primary() or None, 5, 0.05)
        if selected != "keep before\nkeep after":
            fail("the selection around the gagged line read %r" % selected)
        shot("gag_selection.png")

        # A timer repeats while connected.
        type_line(window_id, "//timer 1 => timed")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and server.text().count("RECV timed") < 3:
            time.sleep(0.2)
        if server.text().count("RECV timed") < 3:
            fail("the timer did not repeat: %r" % server.received()[-20:])
        type_line(window_id, "//untimer all")
        time.sleep(1.5)
        count = server.text().count("RECV timed")
        time.sleep(2.5)
        if server.text().count("RECV timed") != count:
            fail("the timer went on after //untimer all")

        # The dialog from the keyboard: Preferences menu, its item's letter, the Triggers page, Add.
        xdo("windowfocus", "--sync", str(window_id))
        for key in ("alt+f", "Right", "a"):
            xdo("key", key)
            time.sleep(0.3)
            shot(key + ".png")
        dialog = None
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and not dialog:
            found = run_quiet(["xdotool", "search", "--name", "^Aliases, Triggers and Timers$"]).stdout.split()
            dialog = found[0] if found else None
            time.sleep(0.2)
        if not dialog:
            shot("dialog.png")
            fail("the automation dialog did not open; log:\n" + client.log()[-1500:])
        xdo("windowfocus", "--sync", dialog)
        # The alias list has the focus; Control Page Down goes to the Triggers page, Alt D adds.
        xdo("key", "ctrl+Next")
        time.sleep(0.3)
        shot("page.png")
        xdo("key", "alt+d")
        entry = None
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and not entry:
            found = run_quiet(["xdotool", "search", "--name", "^Trigger$"]).stdout.split()
            entry = found[0] if found else None
            time.sleep(0.2)
        if not entry:
            fail("the trigger entry dialog did not open")
        time.sleep(0.5)
        xdo("windowfocus", "--sync", entry)
        xdo("type", "--delay", "20", "rings")
        xdo("key", "Tab")
        xdo("type", "--delay", "20", "answer phone")
        shot("entry.png")
        # OK by its underlined letter (Enter in the list would open the selected row).
        xdo("key", "alt+o")
        time.sleep(0.5)
        xdo("windowfocus", "--sync", dialog)
        xdo("key", "alt+o")
        time.sleep(0.5)
        type_line(window_id, "//trigger")
        if not client.wait_log("main text:   rings => answer phone", 15):
            fail("the dialog's trigger is not in the list; log:\n" + client.log()[-3000:])
    finally:
        if client:
            client.cleanup()
        server.stop()


if __name__ == "__main__":
    main()
    print("automation e2e: ok")
