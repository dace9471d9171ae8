#!/usr/bin/env python3
"""A font change in a plain-mode world is kept after a restart: the world is added through the
Connect dialog and connected, Control + makes the text bigger, the client quits past "Quit
anyway?"; started again with the same HOME and the world's address, it shows the bigger text at
once, the world's settings file holds the new size, and a game character's own file is untouched."""
import os
import shutil
import subprocess
import sys
import tempfile

TOOLS = os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools")
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Client, fail, run_quiet, shared_window_manager, wait_for  # noqa: E402
from worlds_e2e_test import MudServer, add_world, keys, typed, window  # noqa: E402

# The text font size a first start shows (a fresh world takes the font in use).
DEFAULT_SIZE = 8
# 1;36 as the default palette shows it: the server's "CopyMe" line.
BRIGHT_CYAN = (0x40, 0xff, 0xff)
CHARACTER_FILE = "<char_config>\n<font_size>23</font_size>\n</char_config>\n"


def shows(p, colour):
    """p is the colour blended over black at a coverage of at least 60 % (antialiased glyphs)."""
    k = max(p) / max(colour)
    return k >= 0.6 and all(abs(a - k * b) <= 3 for a, b in zip(p, colour))


def copy_line_size(window_id, shots):
    """(width, height) in pixels of the last bright cyan text row in the window, or None."""
    path = os.path.join(shots, "window.png")
    if run_quiet(["import", "-window", str(window_id), path], timeout=30).returncode != 0:
        return None
    size = run_quiet(["identify", "-format", "%w %h", path], timeout=30).stdout.split()
    if len(size) != 2:
        return None
    w, h = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "RGB:-"], capture_output=True, timeout=30).stdout
    if len(data) != w * h * 3:
        return None
    hits = [(i // w, i % w) for i in range(w * h) if shows(data[i * 3:i * 3 + 3], BRIGHT_CYAN)]
    if not hits:
        return None
    last_row = max(r for r, _ in hits)
    band = [(r, c) for r, c in hits if last_row - r < 30]
    return (max(c for _, c in band) - min(c for _, c in band) + 1, last_row - min(r for r, _ in band) + 1)


def settled_size(window_id, shots, accept, timeout=20):
    """The copy line's size once two screenshots agree and accept(size) holds, or None."""
    seen = [None]

    def check():
        size = copy_line_size(window_id, shots)
        steady = size is not None and size == seen[0] and accept(size)
        seen[0] = size
        return size if steady else None
    return wait_for(check, timeout, 0.3)


def log_in(client, main_window, connection):
    """Name and password; each step waits for the server's answer on this connection."""
    for line, answer in (("Bob", "SENT password prompt"), ("hunter2", "SENT welcome")):
        typed(main_window, line)
        keys(main_window, "Return")
        if not wait_for(lambda answer=answer: client.server.lines().count(answer) >= connection, 15, 0.1):
            fail("the server did not answer %r:\n%s" % (line, client.log()[-6000:]))


def quit_past_question(client, main_window):
    shared_window_manager().close(main_window)
    question = window(client, "^Quit Vandrel\\?$")
    keys(question, "alt+q")
    if client.wait_exit(20) != 0:
        fail("the client did not exit after Quit:\n" + client.log()[-3000:])


def font_size_in(path):
    text = open(path, encoding="latin-1").read()
    start = text.find("<font_size>")
    if start < 0:
        fail("%s has no font_size:\n%s" % (path, text))
    return int(text[start + len("<font_size>"):text.find("</font_size>", start)])


def main():
    shared_window_manager()
    server = MudServer()
    home = tempfile.mkdtemp(prefix="vandrel-e2e-font-home-")
    shots = tempfile.mkdtemp(prefix="vandrel-e2e-font-shots-")
    folder = os.path.join(home, ".Vandrel", "char_configs")
    os.makedirs(folder)
    character = os.path.join(folder, "Aldric.cfg")
    with open(character, "w") as out:
        out.write(CHARACTER_FILE)
    os.utime(character, (1000000000, 1000000000))
    env = {"VANDREL_GAME_SERVER": None, "SSL_CERT_FILE": server.certificate}
    client = None
    try:
        # First start: the dialog, a plain world, Control + twice.
        client = Client(extra_env=env, home=home)
        client.server = server
        dialog = window(client, "^Connect to a World$", 40)
        add_world(client, dialog, "Dark Isle", server.port, True, False)
        keys(dialog, "Home", "alt+o")
        if not server.wait_for(lambda line: line.startswith("CONNECT 1"), 20):
            fail("the plain world was not connected:\n" + client.log()[-3000:])
        main_window = window(client, "^Vandrel - World Dark Isle$")
        log_in(client, main_window, 1)
        before = settled_size(main_window, shots, lambda size: True)
        if not before:
            fail("the copy line is not on the screen:\n" + client.log()[-3000:])
        keys(main_window, "ctrl+equal", "ctrl+equal")
        bigger = settled_size(main_window, shots, lambda size: size[0] > before[0])
        print("copy line %r at the first font, %r after Control + twice" % (before, bigger))
        if not bigger or bigger[1] < before[1]:
            fail("Control + did not make the text bigger: %r then %r" % (before, bigger))
        quit_past_question(client, main_window)
        world_file = os.path.join(folder, "world-Dark_Isle.cfg")
        if font_size_in(world_file) != DEFAULT_SIZE + 2:
            fail("the world's file keeps font size %d, %d expected:\n%s\nlog:\n%s"
                 % (font_size_in(world_file), DEFAULT_SIZE + 2, open(world_file, encoding="latin-1").read()[:600],
                    client.log()[-6000:]))
        client.stop()

        # Second start, same HOME, the same world by its address.
        client = Client(extra_env=env, home=home, args=["--server", "telnets://127.0.0.1:%d" % server.port])
        client.server = server
        if not server.wait_for(lambda line: line.startswith("CONNECT 2"), 40):
            fail("the second start did not connect:\n" + client.log()[-3000:])
        main_window = window(client, "^Vandrel - World Dark Isle$", 40)
        log_in(client, main_window, 2)
        again = settled_size(main_window, shots, lambda size: True)
        print("copy line %r after the restart" % (again,))
        if again != bigger:
            fail("after the restart the copy line is %r; %r as before the quit expected" % (again, bigger))
        quit_past_question(client, main_window)
        if font_size_in(world_file) != DEFAULT_SIZE + 2:
            fail("the second run changed the world's font size to %d" % font_size_in(world_file))
        if open(character).read() != CHARACTER_FILE or os.stat(character).st_mtime != 1000000000:
            fail("the game character's file was touched")
        if sorted(os.listdir(folder)) != ["Aldric.cfg", "world-Dark_Isle.cfg"]:
            fail("unexpected settings files: %s" % sorted(os.listdir(folder)))
        print("PASS")
    finally:
        if client:
            client.stop()
        server.stop()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(shots, ignore_errors=True)


if __name__ == "__main__":
    main()
