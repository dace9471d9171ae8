#!/usr/bin/env python3
"""The File, Help and Online Info items in the real client while a character plays: the help and
version texts, the game's help, a web page through the browser, the log saved as HTML under the
exact name typed, the scrollback cleared; then the close box asks before stranding the
character, "Logoff" logs it off with the game's commands and the client stays open, and a second
close quits without asking."""
import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import (LOGOFF_WARNING, Client, GameSession, fail, find_window, run_quiet,  # noqa: E402
                         shared_window_manager, wait_for)
from test_game_server import GameServer  # noqa: E402

VERSION = sys.argv[1]


def fake_browser(directory):
    """The desktop's browser opener, standing in: records its one argument and succeeds."""
    path = os.path.join(directory, "xdg-open")
    with open(path, "w") as f:
        f.write("#!/bin/sh\nprintf '[%%s]\\n' \"$1\" >> '%s/browser-args'\n" % directory)
    os.chmod(path, stat.S_IRWXU)
    return os.path.join(directory, "browser-args")


def expect_log(client, text, what):
    if not client.wait_log(text, 20):
        fail("%s: %r is not in the log; log:\n%s" % (what, text, client.log()[-3000:]))


def expect_received(server, line, what):
    if not server.wait_for(lambda seen: seen == "RECV " + line, 20):
        fail("%s: the server did not get %r; server:\n%s" % (what, line, server.text()[-3000:]))


def answer(dialog_title, key):
    """Presses a dialog button by its mnemonic once the dialog shows."""
    dialog = wait_for(lambda: find_window(dialog_title), 20, 0.2)
    if not dialog:
        fail("no dialog %s appeared" % dialog_title)
    run_quiet(["xdotool", "windowactivate", "--sync", str(dialog)], timeout=20)
    run_quiet(["xdotool", "key", key], timeout=20)
    return dialog


def save_log(s, path):
    s.keys("alt+f", "s")
    dialog = wait_for(lambda: find_window("^Save Logfile$"), 20, 0.2)
    if not dialog:
        fail("the Save Logfile dialog did not open; log:\n" + s.client.log()[-3000:])
    run_quiet(["xdotool", "windowactivate", "--sync", str(dialog)], timeout=20)
    # The file name field has the keyboard; a whole path there is taken as typed.
    run_quiet(["xdotool", "key", "ctrl+a"], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "20", path], timeout=60)
    # The chooser completes typed paths in the background and takes a Return that comes before
    # it is done as the end of that completion; the name stays in the field, so it is pressed
    # again while the dialog is still open.
    saved_line = "HTML log saved to file '%s'." % path
    for _ in range(5):
        run_quiet(["xdotool", "key", "Return"], timeout=20)
        if wait_for(lambda: saved_line in s.client.log() or not find_window("^Save Logfile$"), 5, 0.2):
            break
    expect_log(s.client, saved_line, "save log")
    with open(path, encoding="utf-8", errors="replace") as f:
        saved = f.read()
    if not saved.startswith("<!DOCTYPE HTML PUBLIC") or "Welcome, Tester." not in saved \
            or "Keyboard controls you can use with this client:" not in saved or not saved.endswith("</html>\n"):
        fail("the saved log is not the main text as HTML:\n" + saved[:3000])


def main():
    work = tempfile.mkdtemp(prefix="vandrel-menu-actions-")
    browser_args = fake_browser(work)
    shared_window_manager()
    server = GameServer("leaving", max_seconds=170)
    client = Client(extra_env=dict(server.env(), PATH=work + ":" + os.environ["PATH"]))
    try:
        window_id = client.window()
        if not server.wait_for(lambda line: line == "SENT login", 30):
            fail("the server did not log in; server:\n" + server.text())
        s = GameSession(client, server, window_id)

        s.keys("alt+h", "k")
        expect_log(client, "main text: Keyboard controls you can use with this client:", "keyboard help")
        expect_log(client, "main text: F1-F12            - trigger aliases 'f01' through 'f12'", "keyboard help")
        s.keys("alt+h", "a")
        expect_log(client, "main text: Vandrel Client Version: " + VERSION, "about")
        expect_received(server, "version", "about")
        expect_log(client, "main text: Test game server, version 0.1.", "about")
        s.keys("alt+h", "b")
        expect_received(server, "help", "basic commands")

        s.keys("alt+i", "w")
        if not wait_for(lambda: os.path.exists(browser_args), 20, 0.2):
            fail("the browser was not started; log:\n" + client.log()[-3000:])
        with open(browser_args) as f:
            if f.read() != "[http://www.vandrel.example/?vc]\n":
                fail("the browser got the wrong address")
        expect_log(client, "main text: Opening the main Vandrel web page in your browser...", "web site")

        # No extension is added: the HTML goes into exactly the name typed.
        save_log(s, os.path.join(work, "session log"))
        s.keys("alt+f", "l")
        expect_log(client, "main text: Scrollback cleared.", "clear scrollback")

        # The close box while playing: the game is told, and the player asked.
        shared_window_manager().close(window_id)
        expect_received(server, "quit -check", "close while playing")
        answer(LOGOFF_WARNING, "alt+l")
        for line in ("recall", "quit -f"):
            expect_received(server, line, "logoff")
        expect_log(client, "main text: Your character has been saved. Farewell.", "logoff")
        if not server.wait_for(lambda line: line.startswith("CLOSED"), 20):
            fail("the connection stayed open after the logoff")
        if client.wait_exit(2) is not None:
            fail("the client ended after the logoff; it should stay open, disconnected")
        # Disconnected, the close box quits at once.
        shared_window_manager().close(window_id)
        if client.wait_exit(20) != 0:
            fail("the client did not exit after the second close; log:\n" + client.log()[-3000:])
        errors = client.unexpected_errors()
        if errors:
            fail("errors in the log:\n" + "\n".join(errors[:10]))
    finally:
        client.cleanup()
        server.stop()
        run_quiet(["rm", "-rf", work])
    print("PASS")


if __name__ == "__main__":
    main()
