#!/usr/bin/env python3
"""UTF-8 text in the real client: a line in each of six scripts (Latin with accents, Cyrillic,
Greek, box drawing, CJK, symbols) drawn in the main text window and compared glyph by glyph with
the same lines drawn by the toolkit itself (tests/display/toolkit_text_reference.cpp, same font);
a selection over them read back through xclip; the HTML log read back.

Why the comparison allows what it allows: the toolkit lays out a whole line and may place a
glyph at a fractional position, and puts a line's baseline below the tallest font it used; the
client draws each character at whole pixels on the text font's baseline. So each character is
compared on a common baseline, at the client's position against the toolkit's, with a shift of
at most one pixel either way, and a pixel may differ by at most 40 of 255 levels (antialiasing
of the same outline at a different sub-pixel phase). Where a glyph's ink reaches into its
neighbour's cell (the two outer columns of a cell) the toolkit adds the two coverages while the
client blends one glyph over the other: there the client may be darker by up to a quarter of
full coverage (64 levels, the most that a + b and a + b - ab differ by). Any other difference (a
missing, wrong or dotted glyph, a glyph cut off, characters out of place) fails."""
import html
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import (Client, fail, find_window, run_quiet, screenshot, shared_window_manager,  # noqa: E402
                         wait_for, window_box)
from test_game_server import UTF8_LINES, GameServer  # noqa: E402

REFERENCE = sys.argv[1]
# The main text control of a fresh character (as in text_view_e2e_test.py).
LEFT, RIGHT_COLUMN, BELOW_TEXT, BORDER = 207, 101, 42 + 48 + 21 + 46, 2
SCROLLBAR_ROOM = 20
SHIFT = 1
LEVELS = 40
OVERLAP_LEVELS = 64


def text_area(window_id):
    x, y, width, height = window_box(window_id)
    return (x + LEFT + BORDER, y + BORDER, width - RIGHT_COLUMN - LEFT - 2 * BORDER - SCROLLBAR_ROOM,
            height - BELOW_TEXT - 2 * BORDER)


def grey_pixels(path, box):
    """The green channel of a screen rectangle, as rows."""
    x, y, w, h = box
    data = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8",
                           "RGB:-"], capture_output=True, timeout=30).stdout
    return [[data[(r * w + c) * 3 + 1] for c in range(w)] for r in range(h)]


def reference():
    done = subprocess.run([REFERENCE], input="\n".join(UTF8_LINES) + "\n", capture_output=True, text=True,
                          timeout=60)
    if done.returncode != 0:
        fail("the reference program failed: " + done.stderr)
    drawn = json.loads(done.stdout)
    for line in drawn["lines"]:
        w, h = line["width"], line["height"]
        cov = bytes.fromhex(line["coverage"])
        line["rows"] = [list(cov[r * w:(r + 1) * w]) for r in range(h)]
    return drawn


def at(rows, r, c):
    return rows[r][c] if 0 <= r < len(rows) and 0 <= c < len(rows[r]) else 0


def glyph_difference(screen, top, left, ref, ref_left, ref_shift, width, height):
    """How far a character cell (client at (top, left), toolkit at ref_left with its baseline
    ref_shift rows lower) is past what is allowed, at the best horizontal shift: 0 or less when
    it matches."""
    best = None
    for dx in range(-SHIFT, SHIFT + 1):
        worst = -LEVELS
        for r in range(height):
            for c in range(-SHIFT, width + SHIFT):
                a = at(screen, top + r, left + c)
                b = at(ref["rows"], r + ref_shift, ref_left + c + dx)
                overlap = (c < 2 or c >= width - 2) and a < b
                worst = max(worst, abs(a - b) - (OVERLAP_LEVELS if overlap else LEVELS))
            if best is not None and worst >= best:
                break
        best = worst if best is None else min(best, worst)
    return best


def side_by_side(screen, top, left, ref, ref_left, ref_shift, width, height):
    """The client's cell (left) and the toolkit's (right) with two columns either side, as art."""
    shade = " .:-=+*#%@"
    rows = []
    for r in range(height):
        a = "".join(shade[min(9, at(screen, top + r, left + c) * 10 // 256)] for c in range(-2, width + 2))
        b = "".join(shade[min(9, at(ref["rows"], r + ref_shift, ref_left + c) * 10 // 256)] for c in range(-2, width + 2))
        rows.append("    |%s|   |%s|" % (a, b))
    return "\n".join(rows)


def check_glyphs(screen, drawn, shots):
    height = drawn["line_height"]
    rows = len(screen)
    report = []
    for k, line in enumerate(drawn["lines"]):
        # Bottom-up: the empty open line last, above it the six lines in order.
        expected_top = rows - height - 1 - (len(UTF8_LINES) - k) * height
        shift = line["ascent"] - drawn["ascent"]
        advances = line["advances"]
        positions = [0] + line["positions"][:-1]
        if len(advances) != len(UTF8_LINES[k]):
            fail("the reference measured %d characters of %r" % (len(advances), UTF8_LINES[k]))
        # The line's place on the screen, found by the best match near where it must be.
        best = None
        for top in range(expected_top - 2, expected_top + 3):
            total = 0
            x = 1
            for i, ch in enumerate(UTF8_LINES[k]):
                total += glyph_difference(screen, top, x, line, positions[i], shift, advances[i], height)
                x += advances[i]
            if best is None or total < best[0]:
                best = (total, top)
        top = best[1]
        x = 1
        for i, ch in enumerate(UTF8_LINES[k]):
            diff = glyph_difference(screen, top, x, line, positions[i], shift, advances[i], height)
            if diff > 0:
                report.append("line %d %r: character %d %r at x %d differs by %d levels more than allowed" %
                              (k, UTF8_LINES[k], i, ch, x, diff))
                report.append(side_by_side(screen, top, x, line, positions[i], shift, advances[i], height))
            x += advances[i]
        # Something was drawn at all: the toolkit's line has ink, and so has the client's.
        ink = sum(v > 128 for r in range(height) for v in screen[top + r][:x])
        if ink < len(UTF8_LINES[k]):
            report.append("line %d %r: hardly any ink (%d pixels)" % (k, UTF8_LINES[k], ink))
    if report:
        fail("glyphs differ from the toolkit's (client left, toolkit right; screens in %s):\n" % shots +
             "\n".join(report[:40]))


def primary():
    return subprocess.run(["xclip", "-o", "-selection", "primary"], capture_output=True, timeout=10).stdout


def drag(x0, y0, x1, y1):
    run_quiet(["xdotool", "mousemove", str(x0), str(y0), "mousedown", "1"])
    time.sleep(0.1)
    run_quiet(["xdotool", "mousemove", str((x0 + x1) // 2), str((y0 + y1) // 2)])
    time.sleep(0.1)
    run_quiet(["xdotool", "mousemove", str(x1), str(y1), "mouseup", "1"])


def save_html_log(client, path):
    run_quiet(["xdotool", "key", "alt+f", "s"])
    dialog = wait_for(lambda: find_window("^Save Logfile$"), 20, 0.2)
    if not dialog:
        fail("the Save Logfile dialog did not open; log:\n" + client.log()[-3000:])
    run_quiet(["xdotool", "windowactivate", "--sync", str(dialog)], timeout=20)
    run_quiet(["xdotool", "key", "ctrl+a"], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "20", path], timeout=60)
    saved_line = "HTML log saved to file '%s'." % path
    for _ in range(5):
        run_quiet(["xdotool", "key", "Return"], timeout=20)
        if wait_for(lambda: saved_line in client.log() or not find_window("^Save Logfile$"), 5, 0.2):
            break
    if not client.wait_log(saved_line, 20):
        fail("the log was not saved; log:\n" + client.log()[-3000:])
    with open(path, "rb") as f:
        return f.read()


def main():
    keep = os.environ.get("VANDREL_E2E_SHOTS")
    shots = keep or tempfile.mkdtemp(prefix="vandrel-utf8-shots-")
    os.makedirs(shots, exist_ok=True)
    drawn = reference()
    shared_window_manager()
    server = GameServer("utf8", max_seconds=150)
    client = Client(extra_env=server.env())
    try:
        window_id = client.window()
        if not server.wait_for(lambda line: line == "SENT utf8", 20):
            fail("the server did not send its text; server:\n" + server.text())
        last = "main text: " + UTF8_LINES[-1].encode().decode("latin-1")
        if not client.wait_log(last, 15):
            fail("the last line never reached the main text; log:\n" + client.log()[-3000:])
        area = text_area(window_id)
        shot = os.path.join(shots, "utf8.png")
        time.sleep(0.5)
        screenshot(shot)
        check_glyphs(grey_pixels(shot, area), drawn, shots)

        # From the start of the Cyrillic line to past the end of the CJK line: four whole lines.
        x, y, w, h = area
        height = drawn["line_height"]
        first_top = y + h - height - 1 - 5 * height
        drag(x + 1, first_top + height // 2, x + w - 5, first_top + 3 * height + height // 2)
        expected = "\n".join(UTF8_LINES[1:5]).encode()
        got = wait_for(lambda: (lambda t: t if t == expected else None)(primary()), 5)
        if got != expected:
            fail("the selection read back %r, not %r" % (primary(), expected))

        saved = save_html_log(client, os.path.join(client.home, "utf8 log.html"))
        if b'charset=utf-8' not in saved:
            fail("the HTML log does not say it is UTF-8")
        try:
            text = html.unescape(re.sub(r"<[^>]*>", "", saved.decode("utf-8")))
        except UnicodeDecodeError as error:
            fail("the HTML log is not UTF-8: %s" % error)
        for line in UTF8_LINES:
            if line + "\n" not in text:
                fail("the HTML log lacks %r:\n%s" % (line, text[-2000:]))

        client.close_window(window_id)
        if client.wait_exit() != 0:
            fail("client did not exit cleanly; log:\n" + client.log()[-3000:])
    finally:
        client.cleanup()
        server.stop()
        if not keep:
            for name in os.listdir(shots):
                os.remove(os.path.join(shots, name))
            os.rmdir(shots)
    print("PASS")


main()
