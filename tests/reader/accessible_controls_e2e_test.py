#!/usr/bin/env python3
"""The client's controls as a screen reader finds them, through AT-SPI: the command line, the
drawn main text, panels, direction and function-key buttons have names; the Accessibility menu opens with
Alt+E and its first item (Home, Return) switches screen-reader mode off (the text view goes) and Control Shift R
back on; the Connect dialog has the dialog role and a named world list, its Add dialog's fields
are named by their labels and Alt+H reaches the Host field; the question before quitting a
connected world is a dialog whose description is the question, with named buttons.

Runs inside xvfb_run.sh and dbus-run-session."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_reader_e2e_test import (MudServer, client_app, find, focused, key, pump,  # noqa: E402
                                    wait_pumping)
import pyatspi  # noqa: E402

from e2e_support import Client, fail, run_quiet, shared_window_manager  # noqa: E402


def named(app, role, name):
    return find(app, lambda n: n.getRole() == role and n.name == name)


def showing(accessible):
    return accessible is not None and accessible.getState().contains(pyatspi.STATE_SHOWING)


def top_window(app, name):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def main():
    server = MudServer()
    manager = shared_window_manager()
    client = Client(extra_env={"VANDREL_GAME_SERVER": "telnet://127.0.0.1:%d" % server.port},
                    args=["--screen-reader"])
    try:
        window_id = client.window()
        if not wait_pumping(lambda: server.connection is not None, 30):
            fail("the client did not connect:\n" + client.log()[-3000:])
        app = wait_pumping(lambda: client_app(client.process.pid), 30)
        if app is None:
            fail("the client is not on the accessibility bus")
        run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)

        for role, name in ((pyatspi.ROLE_TEXT, "Command line"), (pyatspi.ROLE_TEXT, "Game text"),
                           (pyatspi.ROLE_PANEL, "Game text (drawn)"), (pyatspi.ROLE_PANEL, "Status display"),
                           (pyatspi.ROLE_PANEL, "Map"), (pyatspi.ROLE_PUSH_BUTTON, "NW"),
                           (pyatspi.ROLE_PUSH_BUTTON, "Down"), (pyatspi.ROLE_PUSH_BUTTON, "F1"),
                           (pyatspi.ROLE_PUSH_BUTTON, "F8"), (pyatspi.ROLE_STATUS_BAR, "Game text announcements")):
            if named(app, role, name) is None:
                fail("no %s named %r" % (pyatspi.Role(role), name))
        view = named(app, pyatspi.ROLE_TEXT, "Game text")
        if not showing(view):
            fail("the text view is not shown in screen-reader mode")

        # The Accessibility menu by its letter; its first item switches the mode off.
        key("alt+e")
        menu = wait_pumping(lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_MENU and n.name == "Accessibility"
                                         and n.getState().contains(pyatspi.STATE_SELECTED)), 10)
        if menu is None:
            fail("Alt+E did not open the Accessibility menu")
        key("Home", "Return")
        if not wait_pumping(lambda: not showing(named(app, pyatspi.ROLE_TEXT, "Game text")), 10):
            fail("Screen Reader Mode in the menu did not hide the text view; log:\n" +
                 "\n".join(l for l in client.log().splitlines() if "screen_reader" in l or "menu" in l)[-2000:])
        key("ctrl+shift+r")
        if not wait_pumping(lambda: showing(named(app, pyatspi.ROLE_TEXT, "Game text")), 10):
            fail("Control Shift R did not bring the text view back")

        # File, Connect to a World: a dialog with a named list; Add: fields named by their labels.
        key("alt+f", "w")
        dialog = wait_pumping(lambda: top_window(app, "Connect to a World"), 15)
        if dialog is None or dialog.getRole() != pyatspi.ROLE_DIALOG:
            fail("the Connect dialog is missing or not a dialog: %r" % (dialog and dialog.getRoleName()))
        if named(dialog, pyatspi.ROLE_LIST, "Saved worlds") is None and \
                named(dialog, pyatspi.ROLE_TABLE, "Saved worlds") is None and \
                find(dialog, lambda n: n.name == "Saved worlds" and n.getRole() != pyatspi.ROLE_LABEL) is None:
            fail("the world list has no name")
        key("alt+a")
        form = wait_pumping(lambda: top_window(app, "Add a World"), 15)
        if form is None or form.getRole() != pyatspi.ROLE_DIALOG:
            fail("the Add a World dialog is missing or not a dialog")
        for field in ("Name", "Host"):
            if named(form, pyatspi.ROLE_TEXT, field) is None:
                fail("no text field named %r in Add a World" % field)
        key("alt+h")
        if not wait_pumping(lambda: focused(named(form, pyatspi.ROLE_TEXT, "Host")), 10):
            fail("Alt+H did not reach the Host field")
        key("Escape")
        wait_pumping(lambda: top_window(app, "Add a World") is None, 10)
        key("Escape")
        wait_pumping(lambda: top_window(app, "Connect to a World") is None, 10)

        # The question before quitting a connected world.
        manager.close(window_id)
        question = wait_pumping(lambda: top_window(app, "Quit Vandrel?"), 15)
        if question is None or question.getRole() != pyatspi.ROLE_DIALOG:
            fail("the quit question is missing or not a dialog")
        if "Quit anyway?" not in question.description:
            fail("the quit dialog's description is %r" % question.description)
        for button in ("Quit", "Cancel"):
            if named(question, pyatspi.ROLE_PUSH_BUTTON, button) is None:
                fail("no %r button in the quit question" % button)
        key("Escape")
        pump(1.0)
        if client.process.poll() is not None:
            fail("Escape in the quit question ended the client")
        print("PASS: named controls, the Accessibility menu and its key, the Connect dialogs and the quit question")
    finally:
        client.stop()
        client.cleanup()


if __name__ == "__main__":
    main()
