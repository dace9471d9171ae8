#!/usr/bin/env python3
"""Two visits with one home folder to a server that asks for a password at a hidden prompt and
sends three voting sites. The first switches the session log on from the File menu. The second
start shows the "Vote" menu: "Vote For All", chosen from the keyboard, starts the stand-in
browser on each of the three addresses. Find in Scrollback (Ctrl+F) finds a line typed
before 100000 lines of filler, with the scrollback kept to 300000 lines (the screenshot is kept
in the build folder). The session log holds the game's text but not the password."""
import glob
import os
import shutil
import stat
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, find_window, run_quiet, screenshot, shared_window_manager, wait_for  # noqa: E402
from test_game_server import GameServer  # noqa: E402

PASSWORD = "Sw0rdf1shPass"
MARKER = "lantern-quest-42"
SHOTS = os.environ.get("VANDREL_BUILD_DIR", "/tmp")
SITES = ["http://127.0.0.1:9/vote/mudportal", "http://127.0.0.1:9/vote/mudconnector",
         "http://127.0.0.1:9/vote/topmudsites"]


def keys(window_id, *pressed):
    run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)], timeout=20)
    for key in pressed:
        run_quiet(["xdotool", "key", key], timeout=20)
        time.sleep(0.3)


def type_line(window_id, text):
    run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "30", text], timeout=20)
    keys(window_id, "Return")


def visit(home, env, run):
    server = GameServer("vote", max_seconds=240)
    client = Client(extra_env=dict(server.env(), **env), home=home)
    try:
        window_id = client.window()
        if not client.wait_log("main text: By what name", 30):
            fail("no name prompt; log:\n" + client.log()[-3000:])
        type_line(window_id, "Hero")
        if not client.wait_log("password mode on", 20):
            fail("the password prompt did not hide the typing; log:\n" + client.log()[-3000:])
        type_line(window_id, PASSWORD)
        if not client.wait_log("main text: Welcome, Hero!", 20):
            fail("no welcome; log:\n" + client.log()[-3000:])
        time.sleep(1)
        run(client, window_id)
        keys(window_id, "alt+f", "Home", "Down", "Down", "Return")  # Disconnect
        if client.wait_exit(1) is None and find_window("Disconnect Warning"):
            keys(find_window("Disconnect Warning"), "alt+d")
        wait_for(lambda: "You are not connected" in client.log() or not client.process.poll() is None, 3)
        client.close_window(window_id)
        if client.wait_exit(30) is None:
            if find_window("Logoff Warning"):
                keys(find_window("Logoff Warning"), "alt+e")
            if client.wait_exit(20) is None:
                fail("the client did not exit")
    finally:
        client.stop()
        server.stop()


def first_visit(client, window_id):
    keys(window_id, "alt+f", "Home", "Down", "Down", "Down", "Down", "Return")  # Session Log
    if not wait_for(lambda: "session_log::start() - logging 'Hero'" in client.log(), 10):
        fail("the session log did not start; log:\n" + client.log()[-3000:])


def second_visit(directory):
    args_file = os.path.join(directory, "browser-args")

    def run(client, window_id):
        keys(window_id, "alt+v", "Home", "Return")  # Vote For All
        got = wait_for(lambda: os.path.exists(args_file) and open(args_file).read().count("\n") >= 3 and
                       open(args_file).read(), 10)
        # The three stand-ins run at once, so their lines may land in any order; the order of
        # the starts is the unit tests' (vote_menu_items).
        if sorted((got or "").splitlines()) != sorted("[%s]" % site for site in SITES):
            fail("the browser got %r; log:\n%s" % (got, client.log()[-3000:]))
        type_line(window_id, MARKER)
        type_line(window_id, "//debugfill")
        time.sleep(2)
        keys(window_id, "ctrl+f")
        dialog = wait_for(lambda: find_window("Find in Scrollback"), 10)
        if not dialog:
            fail("Ctrl+F showed no dialog")
        run_quiet(["xdotool", "type", "--delay", "30", MARKER.upper()], timeout=20)
        run_quiet(["xdotool", "key", "Return"], timeout=20)
        if not client.wait_log("quor_mw::find_item() - found.", 10):
            fail("the search found nothing; log:\n" + client.log()[-3000:])
        time.sleep(1)
        screenshot(os.path.join(SHOTS, "scrollback_search.png"))
        keys(window_id, "Escape")
    return run


def keep_more_scrollback(home):
    """//debugfill writes as many lines as the scrollback keeps by default, which would cut the
    marker above it: the player's own larger limit keeps it."""
    path = os.path.join(home, ".Vandrel", "vandrel.cfg")
    with open(path, encoding="latin-1") as f:
        text = f.read()
    if "</system_config_list>" not in text:
        fail("no system settings to extend:\n" + text)
    limit = "<scrollback_lines>300000</scrollback_lines>\n"
    text = text.replace("</system_config_list>", limit + "</system_config_list>", 1)
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)


def main():
    shared_window_manager()
    with tempfile.TemporaryDirectory(prefix="vandrel-vote-") as directory:
        browser = os.path.join(directory, "xdg-open")
        with open(browser, "w") as f:
            f.write("#!/bin/sh\nprintf '[%%s]\\n' \"$@\" >> '%s/browser-args'\n" % directory)
        os.chmod(browser, stat.S_IRWXU)
        env = {"PATH": directory + os.pathsep + os.environ.get("PATH", "")}
        home = os.path.join(directory, "home")
        os.mkdir(home)
        visit(home, env, first_visit)
        keep_more_scrollback(home)
        visit(home, env, second_visit(directory))
        logs = glob.glob(os.path.join(home, ".Vandrel", "logs", "Hero-*.txt"))
        if not logs:
            fail("no session log: %r" % sorted(glob.glob(os.path.join(home, ".*", "*"))))
        text = "".join(open(path, encoding="latin-1").read() for path in logs)
        for expected in ("By what name do you wish to be known?", "Welcome, Hero!", "You said: " + MARKER):
            if expected not in text:
                fail("%r is not in the session log:\n%s" % (expected, text[-2000:]))
        if PASSWORD in text:
            fail("the password is in the session log")
        shutil.rmtree(home, ignore_errors=True)
    print("vote menu, session log and search: ok")


main()
