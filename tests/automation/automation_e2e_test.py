#!/usr/bin/env python3
"""The player's automation end to end against the test game server: an alias sends its
expansion, a trigger answers a line, a gag removes a line (whose status tag still acts), a timer
repeats, and the dialog adds a trigger from the keyboard alone.

What the main text shows is read from the debug log, where the main text window records each
line it received."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, screenshot, shared_window_manager  # noqa: E402
from test_game_server import GameServer  # noqa: E402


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
