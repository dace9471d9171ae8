#!/usr/bin/env python3
"""Undocking the map narrows the left column and moves the channel window left with the main
column: its text moves with it and keeps its place inside the page (it once stayed drawn some
40 pixels too far left until something else repainted the page)."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, screenshot, wait_for, window_box  # noqa: E402
from test_game_server import GameServer  # noqa: E402

# Grey text of the page's first line, "Tabbed display for all channels combined."
TEXT_ROW_MIN_GREY = 120


def rgb_rows(path, x, y, w, h):
    data = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8",
                           "RGB:-"], capture_output=True, timeout=30).stdout
    return [[tuple(data[3 * (r * w + c):3 * (r * w + c) + 3]) for c in range(w)] for r in range(h)]


def page_and_text(path, box):
    """(left edge of the main column, leftmost text pixel) in the channel page: the edge from the
    white line between the channel page and the main text, the text from the grey lettering."""
    x, y, w, h = box
    rows = rgb_rows(path, x, y, w, min(h, 400))
    probe = w // 2
    # Past the menu bar: the page's top border and the line under the page, white across the
    # main column from its left edge.
    start = next((r for r in range(len(rows)) if rows[r][probe] == (0, 0, 0)), None)
    if start is None:
        return None
    white = [r for r in range(start, len(rows)) if min(rows[r][probe]) > 200]
    lines = [r for i, r in enumerate(white) if i == 0 or white[i - 1] != r - 1]
    if len(lines) < 2:
        return None
    page, line = lines[0] + 1, lines[1]
    edge = probe
    while edge > 0 and min(rows[line][edge - 1]) > 200:
        edge -= 1
    def grey(p):
        return p[0] == p[1] == p[2] and TEXT_ROW_MIN_GREY < p[0] < 200
    # Rows with lettering inside the page; in them, the lettering from a little left of the edge
    # (where a misplaced drawing would start) rightwards. Only the first 300 columns: the page's
    # scrollbar at its right is grey too.
    text_rows = [r for r in range(page, line) if any(grey(p) for p in rows[r][edge:edge + 300])]
    text = [c for r in text_rows for c in range(max(0, edge - 60), edge + 300) if grey(rows[r][c])]
    return (edge, min(text)) if edge is not None and text else None


def main():
    home = tempfile.mkdtemp(prefix="vandrel-chan-undock-e2e-")
    config = os.path.join(home, ".Vandrel")
    os.makedirs(os.path.join(config, "char_configs"))
    with open(os.path.join(config, "vandrel.cfg"), "w") as f:
        f.write('<?xml version="1.0" encoding="ISO-8859-1"?>\n<system_config_list>\n'
                '  <curr_config>Tester</curr_config>\n</system_config_list>\n')
    with open(os.path.join(config, "char_configs", "Tester.cfg"), "w") as f:
        f.write("<single_config>\n  <name>Tester</name>\n  <channel_window_enable>1</channel_window_enable>\n"
                "  <channel_window_dupe>0</channel_window_dupe>\n</single_config>\n")
    server = GameServer("channels_popups", max_seconds=120)
    client = Client(extra_env=server.env(), home=home)
    shot = os.path.join(os.environ.get("VANDREL_BUILD_DIR", home), "channel_after_undock.png")
    try:
        main_id = client.window()
        if not client.wait_log("main text: MAINLINE after the channels\n", 40):
            fail("the channels did not arrive; log:\n" + client.log()[-3000:])

        def measured():
            screenshot(shot)
            return page_and_text(shot, window_box(main_id))
        before = wait_for(measured, 20, 0.5)
        if not before:
            fail("no channel page with text found before undocking")
        # Maps / Docked Map, from the keyboard (no window manager: the focus is set straight).
        run_quiet(["xdotool", "windowfocus", "--sync", str(main_id)])
        time.sleep(0.3)
        for key in ("alt+m", "Down", "Down", "Return"):
            run_quiet(["xdotool", "key", key])
            time.sleep(0.4)
        if not wait_for(lambda: (measured() or before)[0] < before[0], 15, 0.5):
            fail("the main column did not move left after undocking: %r" % (measured(),))
        time.sleep(1)
        after = measured()
        if not after or after[1] - after[0] != before[1] - before[0]:
            fail("the channel text sits %r pixels into its page after undocking, %r before (edge, text: %r, %r)"
                 % (after and after[1] - after[0], before[1] - before[0], before, after))
        print("PASS: column edge %d -> %d, text %d pixels into the page before and after"
              % (before[0], after[0], before[1] - before[0]))
    finally:
        client.cleanup()
        server.stop()


main()
