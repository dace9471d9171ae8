#!/usr/bin/env python3
"""The world list through the real client, by keyboard only: a first start with no server shows
the Connect dialog; two worlds are added (one plain, encrypted, to the scripted MUD server in
tools/; one with the game's tags); both are kept in the system file; the plain world connects,
its reply comes on a line of its own after the echo; the close while connected asks, Cancel keeps
the client running, "do not ask again" and Quit end it and are kept; the world's own settings
file is written."""
import os
import sys
import time

TOOLS = os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools")
sys.path.insert(0, TOOLS)
from e2e_support import Client, fail, find_window, run_quiet, shared_window_manager, wait_for  # noqa: E402
from server_process import ServerProcess  # noqa: E402


class MudServer(ServerProcess):
    """tools/telnet_mud_server.py (TLS) as a child process, with what it prints."""

    def __init__(self):
        super().__init__([sys.executable, os.path.join(TOOLS, "telnet_mud_server.py"), "--max-seconds", "170"])
        port = self.wait_for(lambda line: line.startswith("PORT "), 30)
        cert = self.wait_for(lambda line: line.startswith("CERT "), 30)
        if not port or not cert:
            self.stop()
            fail("the telnet MUD server did not start:\n" + self.text())
        self.port = int(port.split()[1])
        self.certificate = cert[5:]


def keys(window_id, *pressed):
    run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
    for key in pressed:
        run_quiet(["xdotool", "key", "--clearmodifiers", key], timeout=20)
        time.sleep(0.3)


def typed(window_id, text):
    run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "30", text], timeout=20)
    time.sleep(0.2)


def window(client, name, timeout=20):
    found = wait_for(lambda: find_window(name), timeout, 0.2)
    if not found:
        fail("no window %r; log:\n%s" % (name, client.log()[-3000:]))
    return found


def add_world(client, dialog, name, port, encrypted, tags):
    keys(dialog, "alt+a")
    form = window(client, "^Add a World$")
    typed(form, name)
    keys(form, "Tab")
    typed(form, "127.0.0.1")
    keys(form, "Tab")
    typed(form, str(port))
    if encrypted:
        keys(form, "alt+e")
    if tags:
        keys(form, "alt+g")
    keys(form, "alt+s")
    if not wait_for(lambda: not find_window("^Add a World$"), 10, 0.2):
        fail("the Add form stayed open for %s" % name)


def main():
    shared_window_manager()
    server = MudServer()
    client = Client(extra_env={"VANDREL_GAME_SERVER": None, "SSL_CERT_FILE": server.certificate})
    config = os.path.join(client.home, ".Vandrel", "vandrel.cfg")
    try:
        dialog = window(client, "^Connect to a World$", 40)
        add_world(client, dialog, "Dark Isle", server.port, True, False)
        add_world(client, dialog, "Home Game", 1, True, True)
        saved = open(config, encoding="latin-1").read()
        for text in ("<name>Dark Isle</name>", "<name>Home Game</name>", "<game_tags>1</game_tags>",
                     "<port>%d</port>" % server.port):
            if text not in saved:
                fail("the system file lacks %r:\n%s" % (text, saved))
        # For the README: VANDREL_SCREENSHOT_DIR keeps a picture of the dialog with both worlds.
        if os.environ.get("VANDREL_SCREENSHOT_DIR"):
            run_quiet(["import", "-window", str(dialog),
                       os.path.join(os.environ["VANDREL_SCREENSHOT_DIR"], "connect_dialog.png")], timeout=30)
        # The list keeps its order; the first world is chosen with Home, then Connect.
        keys(dialog, "Home", "alt+o")
        if not server.wait_for(lambda line: line.startswith("CONNECT 1"), 20):
            fail("the plain world was not connected:\n" + client.log()[-3000:])
        main_window = window(client, "^Vandrel - World Dark Isle$")
        time.sleep(1)
        for line in ("Bob", "hunter2", "hello"):
            typed(main_window, line)
            keys(main_window, "Return")
            time.sleep(0.5)
        if not client.wait_log("main text: You say 'hello'", 15):
            fail("the reply did not start a line of its own:\n" + client.log()[-3000:])
        if "<You say" in client.log():
            fail("the reply joined the echo")

        # The close asks; Cancel keeps the client.
        shared_window_manager().close(main_window)
        question = window(client, "^Quit Vandrel\\?$")
        keys(question, "Escape")
        time.sleep(1.5)
        if client.process.poll() is not None:
            fail("Cancel ended the client")
        # Again: not to ask for this world any more, and Quit.
        shared_window_manager().close(main_window)
        question = window(client, "^Quit Vandrel\\?$")
        keys(question, "alt+d", "alt+q")
        if client.wait_exit(20) != 0:
            fail("the client did not exit after Quit:\n" + client.log()[-3000:])
        saved = open(config, encoding="latin-1").read()
        dark = saved[saved.find("<name>Dark Isle</name>"):]
        if "<ask_on_leave>0</ask_on_leave>" not in dark.split("</world>")[0]:
            fail("the choice not to ask again was not kept:\n" + saved)
        world_file = os.path.join(client.home, ".Vandrel", "char_configs", "world-Dark_Isle.cfg")
        if not os.path.exists(world_file):
            fail("the world's settings file was not written; files: %s"
                 % os.listdir(os.path.join(client.home, ".Vandrel")))
        print("PASS")
    finally:
        client.cleanup()
        server.stop()


if __name__ == "__main__":
    main()
