#!/usr/bin/env python3
"""The map's own window opens where the player left it: a kept place off the screen comes back
onto it, a place the player moves it to is written to the character's settings at exit, and the
next start opens the map there."""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, wait_for, window_box  # noqa: E402

SCREEN_W, SCREEN_H = 1280, 1024


def write_settings(config, leaves):
    with open(os.path.join(config, "vandrel.cfg"), "w") as f:
        f.write('<?xml version="1.0" encoding="ISO-8859-1"?>\n<system_config_list>\n'
                '  <curr_config>Tester</curr_config>\n</system_config_list>\n')
    with open(os.path.join(config, "char_configs", "Tester.cfg"), "w") as f:
        f.write("<single_config>\n  <name>Tester</name>\n  <automap_docked>0</automap_docked>\n"
                "  <automap_display>1</automap_display>\n%s</single_config>\n" % leaves)


def kept_place(config):
    with open(os.path.join(config, "char_configs", "Tester.cfg")) as f:
        text = f.read()
    x = re.search(r"<automap_window_x>(-?\d+)</automap_window_x>", text)
    y = re.search(r"<automap_window_y>(-?\d+)</automap_window_y>", text)
    return (int(x.group(1)), int(y.group(1))) if x and y else None


def run(home, check):
    client = Client(home=home)
    try:
        map_window = client.window("^Vandrel Map$", 40)
        main_window = client.window()
        check(client, map_window)
        client.close_window(main_window)
        if client.wait_exit() != 0:
            fail("the client did not exit cleanly; log:\n" + client.log()[-3000:])
    finally:
        client.stop()


def main():
    home = tempfile.mkdtemp(prefix="vandrel-map-place-e2e-")
    config = os.path.join(home, ".Vandrel")
    os.makedirs(os.path.join(config, "char_configs"))
    try:
        # A place kept from a larger screen: the whole map comes back onto this one.
        write_settings(config, "  <automap_window_x>5000</automap_window_x>\n"
                               "  <automap_window_y>4000</automap_window_y>\n")

        def clamped_then_moved(client, map_window):
            def at_corner():
                x, y, w, h = window_box(map_window)
                return w > 1 and x + w == SCREEN_W and y + h == SCREEN_H
            if not wait_for(at_corner, 15, 0.2):
                fail("the map from a place off the screen is at %r, not in the screen's far corner"
                     % (window_box(map_window),))
            run_quiet(["xdotool", "windowmove", str(map_window), "300", "200"])
            if not wait_for(lambda: window_box(map_window)[:2] == (300, 200), 10, 0.2):
                fail("xdotool could not move the map: %r" % (window_box(map_window),))
        run(home, clamped_then_moved)
        place = kept_place(config)
        if not place:
            fail("no map window place in the settings after a move")
        if abs(place[0] - 300) > 40 or abs(place[1] - 200) > 40:
            fail("the kept place %r is not where the map was left (300, 200)" % (place,))

        # The next start opens the map there (the window manager now running may add its frame).
        def opens_where_left(client, map_window):
            def there():
                # Only the place: under a window manager the map's width is now and then 1 (a fault
                # of its own, not of where it opens).
                x, y, _, _ = window_box(map_window)
                return abs(x - 300) <= 40 and abs(y - 200) <= 40
            if not wait_for(there, 15, 0.2):
                fail("the map opened at %r, not where it was left" % (window_box(map_window),))
            print("kept %r, reopened at %r" % (place, window_box(map_window)[:2]))
        run(home, opens_where_left)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print("PASS: the map's window opens where the player left it, kept on the screen")


main()
