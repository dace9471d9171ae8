#!/usr/bin/env python3
"""The channel window and the popup windows in the real client against the test game server:
channel text on its tab's page and not in the main text, a popup filled by "divert" and
"append" and read back through the PRIMARY selection, Control-2 opening and closing it with the
lines that tell the server, and its moved geometry applied again after a restart."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, screenshot, wait_for, window_box  # noqa: E402
from test_game_server import GameServer  # noqa: E402

# The character's saved layout: no automap or group column (the main column starts at 207 with
# the docked automap's placeholder), below the main text the status display (42), the input
# window (48), the status bar (21) and the button bar (46). The channel strip takes 25 per cent.
LEFT, BELOW_TEXT = 207, 42 + 48 + 21 + 46
SHEET_TITLE = "^Character Sheet$"
MOVED = (300, 200, 400, 250)


def write_settings(home):
    config = os.path.join(home, ".Vandrel")
    os.makedirs(os.path.join(config, "char_configs"))
    with open(os.path.join(config, "vandrel.cfg"), "w") as f:
        f.write('<?xml version="1.0" encoding="ISO-8859-1"?>\n<system_config_list>\n'
                '  <curr_config>Tester</curr_config>\n</system_config_list>\n')
    with open(os.path.join(config, "char_configs", "Tester.cfg"), "w") as f:
        f.write("<single_config>\n  <name>Tester</name>\n  <channel_window_enable>1</channel_window_enable>\n"
                "  <channel_window_dupe>0</channel_window_dupe>\n</single_config>\n")
    return os.path.join(config, "char_configs", "Tester.cfg")


def client_area(window_id, shot):
    """The frame's client area: the window less the menu bar, a light band along its top."""
    x, y, w, h = window_box(window_id)
    data = subprocess.run(["convert", shot, "-crop", "1x%d+%d+%d" % (h, x + 2, y), "+repage", "-depth", "8",
                           "gray:-"], capture_output=True, timeout=30).stdout
    bar = next((i for i, b in enumerate(data) if b < 150), 0)
    return x, y + bar, w, h - bar


def visible(name):
    ids = run_quiet(["xdotool", "search", "--onlyvisible", "--name", name]).stdout.split()
    return int(ids[0]) if ids else None


def primary():
    return run_quiet(["xclip", "-o", "-selection", "primary"]).stdout


def drag(x0, y0, x1, y1):
    run_quiet(["xdotool", "mousemove", str(x0), str(y0), "mousedown", "1"])
    time.sleep(0.1)
    run_quiet(["xdotool", "mousemove", str((x0 + x1) // 2), str((y0 + y1) // 2)])
    time.sleep(0.1)
    run_quiet(["xdotool", "mousemove", str(x1), str(y1), "mouseup", "1"])


def select_text(box, wanted):
    """Drags over the box until the PRIMARY selection holds every wanted piece."""
    x, y, w, h = box

    def selected():
        drag(x + 3, y + 3, x + w - 30, y + h - 3)
        text = wait_for(lambda: primary() or None, 3)
        return text if text and all(piece in text for piece in wanted) else None

    return wait_for(selected, 20, 0.5) or primary()


def red_labels(path, box):
    """Centres of the red labels (tabs with unseen text) in the box, left to right."""
    x, y, w, h = box
    data = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8",
                           "RGB:-"], capture_output=True, timeout=30).stdout
    columns = sorted({(i // 3) % w for i in range(0, len(data), 3)
                      if data[i] > 150 and data[i + 1] < 60 and data[i + 2] < 60})
    groups = []
    for c in columns:
        if groups and c - groups[-1][-1] <= 12:
            groups[-1].append(c)
        else:
            groups.append([c])
    return [x + (g[0] + g[-1]) // 2 for g in groups]


def key(window_id, keys):
    # No window manager: the keyboard focus is given straight to the main frame.
    run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)])
    time.sleep(0.3)
    run_quiet(["xdotool", "key", keys])


def first_run(home, shots):
    server = GameServer("channels_popups", max_seconds=150)
    client = Client(extra_env=server.env(), home=home)
    try:
        main_id = client.window()
        if not server.wait_for(lambda line: line == "SENT channels_popups", 30):
            fail("the server did not play its scenario; server:\n" + server.text())
        if not client.wait_log("main text: MAINLINE after the channels\n", 20):
            fail("the main text did not get its lines; log:\n" + client.log()[-3000:])
        # With duplication off, channel and popup text never reach the main text.
        log = client.log()
        for stray in ("CHANLINE", "AUCTIONLINE", "SHEETLINE"):
            if any(stray in line for line in log.splitlines() if line.startswith("main text:")):
                fail("%s reached the main text; log:\n%s" % (stray, log[-3000:]))
        if "main text: MAINLINE before the channels\n" not in log:
            fail("the main text lost the line before the channels")
        shot = os.path.join(shots, "channels.png")
        page_top = 30

        def tabs_drawn():
            # "(all)", "auction", "chat": the last two hold unseen text, labelled in red.
            screenshot(shot)
            area = client_area(main_id, shot)
            labels = red_labels(shot, (area[0] + LEFT, area[1], area[2] - LEFT - 120, page_top - 8))
            return (area, labels) if len(labels) == 2 else None

        drawn = wait_for(tabs_drawn, 15, 0.5)
        if not drawn:
            fail("expected two red tab labels, found them at %r" % (red_labels(shot, (0, 0, 1280, 200)),))
        (x, y, w, h), labels = drawn
        strip = (h - BELOW_TEXT) * 25 // 100
        # "(all)" is shown first with both channels' text; the page starts below the tabs.
        text = select_text((x + LEFT + 2, y + page_top, 400, strip - page_top - 2), ["CHANLINE", "AUCTIONLINE"])
        if "[chat] Mira: CHANLINE hello from chat" not in text or "[auction] Greta: AUCTIONLINE a lantern" not in text:
            fail("the (all) page read %r" % text)
        run_quiet(["xdotool", "mousemove", str(labels[1]), str(y + 10), "click", "1"])
        text = select_text((x + LEFT + 2, y + page_top, 400, strip - page_top - 2),
                           ["Tabbed display for channel 'chat'", "CHANLINE"])
        if "Tabbed display for channel 'chat'" not in text or "CHANLINE" not in text or "AUCTIONLINE" in text:
            fail("the chat page read %r" % text)
        screenshot(os.path.join(shots, "chat_tab.png"))

        # Control-2: the sheet (the bar's newest button, who, is Control-1).
        key(main_id, "ctrl+2")
        if not server.wait_for(lambda line: line == "SENT sheet", 20):
            fail("opening the sheet sent nothing; server:\n" + server.text())
        received = server.received()
        if "vclwindow open sheet" not in received or "score" not in received:
            fail("the server got %r" % received)
        sheet_id = wait_for(lambda: visible(SHEET_TITLE), 20)
        if not sheet_id:
            fail("the sheet did not open; log:\n" + client.log()[-3000:])
        time.sleep(1)
        text = select_text(window_box(sheet_id), ["SHEETLINE appended"])
        if text.strip() != "SHEETLINE second\nSTRENGTH 18\nSHEETLINE appended":
            fail("the sheet read %r" % text)
        screenshot(os.path.join(shots, "sheet.png"))
        key(main_id, "ctrl+2")
        if not server.wait_for(lambda line: line == "RECV vclwindow close sheet", 20):
            fail("closing the sheet was not reported; server:\n" + server.text())
        if not wait_for(lambda: not visible(SHEET_TITLE), 10):
            fail("the sheet stayed open")
        # The player moves and resizes it; the settings keep that.
        key(main_id, "ctrl+2")
        sheet_id = wait_for(lambda: visible(SHEET_TITLE), 20)
        run_quiet(["xdotool", "windowmove", "--sync", str(sheet_id), str(MOVED[0]), str(MOVED[1])])
        run_quiet(["xdotool", "windowsize", "--sync", str(sheet_id), str(MOVED[2]), str(MOVED[3])])
        if not wait_for(lambda: window_box(sheet_id) == MOVED, 10):
            fail("the sheet could not be moved: %r" % (window_box(sheet_id),))
        time.sleep(1)
        screenshot(os.path.join(shots, "sheet_moved.png"))
        run_quiet(["xdotool", "windowfocus", "--sync", str(main_id)])
        time.sleep(0.3)
        run_quiet(["xdotool", "type", "//quit\n"])
        if client.wait_exit(30) != 0:
            fail("the client did not quit; log:\n" + client.log()[-3000:])
    finally:
        client.stop()
        server.stop()


def second_run(home, settings, shots):
    with open(settings) as f:
        saved = f.read()
    if "<name>sheet</name>" not in saved or "<x>%d</x>" % MOVED[0] not in saved or "<width>%d</width>" % MOVED[2] \
            not in saved:
        fail("the sheet's geometry was not saved:\n" + saved)
    server = GameServer("channels_popups", max_seconds=90)
    client = Client(extra_env=server.env(), home=home)
    try:
        main_id = client.window()
        if not server.wait_for(lambda line: line == "SENT channels_popups", 30):
            fail("the server did not play its scenario; server:\n" + server.text())
        time.sleep(1)
        key(main_id, "ctrl+2")
        sheet_id = wait_for(lambda: visible(SHEET_TITLE), 20)
        if not sheet_id:
            fail("the sheet did not open after the restart")
        if not wait_for(lambda: window_box(sheet_id) == MOVED, 10):
            fail("the sheet came back at %r, not %r" % (window_box(sheet_id), MOVED))
        screenshot(os.path.join(shots, "sheet_restored.png"))
    finally:
        client.stop()
        server.stop()


def main():
    home = tempfile.mkdtemp(prefix="vandrel-popups-e2e-")
    shots = os.environ.get("VANDREL_SHOT_DIR") or home
    try:
        settings = write_settings(home)
        first_run(home, shots)
        second_run(home, settings, shots)
    finally:
        if not os.environ.get("VANDREL_SHOT_DIR"):
            subprocess.run(["rm", "-rf", home])
    print("PASS")


if __name__ == "__main__":
    main()
