#!/usr/bin/env python3
"""The automap in the real client: the game server sends a map of the town; the floating map
frame shows it (terrain colours, walls, the character's diamond), a click on the map's north
arrow walks ("north" arrives at the server), and the map size key resizes the map's frame."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, wait_for  # noqa: E402
from test_game_server import GameServer  # noqa: E402

CELL = 11
VIEW = 18 * CELL + 3


def window_pixels(window_id):
    """The window's pixels as (width, height, rgb bytes)."""
    out = run_quiet(["xwininfo", "-id", str(window_id)]).stdout
    fields = dict(line.strip().partition(":")[::2] for line in out.splitlines() if ":" in line)
    x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
    w, h = int(fields["Width"]), int(fields["Height"])
    data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8",
                           "RGB:-"], capture_output=True, timeout=30).stdout
    return w, h, data


def pixel(shot, x, y):
    w, _, data = shot
    i = 3 * (y * w + x)
    return tuple(data[i:i + 3])


def count(shot, color):
    w, h, data = shot
    target = bytes(color)
    return sum(1 for i in range(0, w * h * 3, 3) if data[i:i + 3] == target)


home = tempfile.mkdtemp(prefix="vandrel-automap-e2e-")
config = os.path.join(home, ".Vandrel")
os.makedirs(os.path.join(config, "char_configs"))
with open(os.path.join(config, "vandrel.cfg"), "w") as f:
    f.write('<?xml version="1.0" encoding="ISO-8859-1"?>\n<system_config_list>\n'
            '  <curr_config>Tester</curr_config>\n</system_config_list>\n')
# Undocked: the map has a window of its own.
with open(os.path.join(config, "char_configs", "Tester.cfg"), "w") as f:
    f.write("<single_config>\n  <name>Tester</name>\n  <automap_docked>0</automap_docked>\n"
            "  <automap_display>1</automap_display>\n  <automap_size>%d</automap_size>\n</single_config>\n" % CELL)

server = GameServer("automap", max_seconds=150)
client = Client(extra_env=server.env(), home=home)
shot_path = os.path.join(os.environ.get("VANDREL_BUILD_DIR", home), "automap_e2e.png")
try:
    if not client.wait_log("The map shows the town.", 60):
        fail("the map scenario did not arrive; log:\n" + client.log()[-3000:])
    map_window = client.window("^Vandrel Map$", 30)
    # Without a window manager nothing keeps the map above the main frame: beside it instead.
    run_quiet(["xdotool", "windowmove", str(map_window), "1000", "100"])
    run_quiet(["xdotool", "windowraise", str(map_window)])
    # The map is drawn: the town square's light grey, the road's sand and the inn's brown.
    terrain = {"square": (192, 192, 192), "road": (144, 112, 64), "inn": (128, 90, 34), "gate": (96, 96, 96)}

    def drawn():
        shot = window_pixels(map_window)
        return shot if all(count(shot, c) > 20 for c in terrain.values()) else None
    shot = wait_for(drawn, 30, 0.5)
    if not shot:
        shot = window_pixels(map_window)
        fail("the map does not show the town: %r" % {k: count(shot, c) for k, c in terrain.items()})
    if shot[0] != VIEW + 2 or shot[1] != VIEW + 23:
        fail("map window %dx%d, expected %dx%d" % (shot[0], shot[1], VIEW + 2, VIEW + 23))
    # The diamond around the centre of the renderer (at 1, 22 in the panel): black on light grey.
    centre_x, centre_y = 1 + VIEW // 2, 22 + VIEW // 2
    if pixel(shot, centre_x, centre_y - CELL // 2) != (0, 0, 0):
        fail("no diamond on the character's room: %r" % (pixel(shot, centre_x, centre_y - CELL // 2),))
    # Closed walls are white.
    if count(shot, (255, 255, 255)) < 50:
        fail("no walls on the map")

    # Onto the north arrow (away from its label), then a click.
    arrow_y = 22 + VIEW // 2 - VIEW * 41 // 100
    run_quiet(["xdotool", "mousemove", "--window", str(map_window), str(centre_x), str(arrow_y + 5)])
    wait_for(lambda: pixel(window_pixels(map_window), centre_x + 6, arrow_y + 8) == (64, 160, 64), 10, 0.3)
    subprocess.run(["import", "-window", "root", shot_path], timeout=30)
    hovered = pixel(window_pixels(map_window), centre_x + 6, arrow_y + 8)
    if hovered != (64, 160, 64):
        fail("the hovered north arrow (an exit) is not lit: %r" % (hovered,))
    run_quiet(["xdotool", "click", "1"])
    if not server.wait_for(lambda line: line == "RECV north", 20):
        fail("the click on the north arrow sent nothing; server:\n%s" % server.text()[-2000:])

    # Control ] in the command line makes the map a size bigger; its frame follows.
    main_window = client.window("^Vandrel($| - )", 10)
    run_quiet(["xdotool", "windowfocus", str(main_window)])
    run_quiet(["xdotool", "key", "ctrl+bracketright"])
    bigger = 18 * (CELL + 2) + 3
    if not wait_for(lambda: window_pixels(map_window)[0] == bigger + 2, 10, 0.3):
        fail("map window %d wide after Control ], expected %d" % (window_pixels(map_window)[0], bigger + 2))
finally:
    client.cleanup()
    server.stop()
print("PASS: map drawn, north arrow clicked, screenshot %s" % shot_path)
