#!/usr/bin/env python3
"""While a connect is still waiting (a server that accepts the connection and never answers the
TLS handshake), the window answers: a close through the window manager and a typed //quit both
end the client before the connect gives up."""
import os
import sys

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, WindowManager, fail, run_quiet  # noqa: E402
from test_game_server import GameServer  # noqa: E402

GAVE_UP = "main text: Unable to connect to server.\n"


def close_by_window_manager(client, window_id, manager):
    manager.close(window_id)


def type_quit(client, window_id, manager):
    run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "30", "//quit"], timeout=20)
    run_quiet(["xdotool", "key", "Return"], timeout=20)


def ends_while_connecting(name, ask_to_end, manager):
    """True when the client ended while its connect was pending; False when the connect had
    already given up before the request was handled (a very slow machine: inconclusive)."""
    server = GameServer("silent", max_seconds=60)
    client = Client(extra_env=server.env())
    try:
        window_id = client.window()
        if not client.wait_log("main text: Connecting to server...\n", 20):
            fail("%s: no connect attempt; log:\n%s" % (name, client.log()[-3000:]))
        if not server.wait_for(lambda line: line.startswith("CONNECT "), 10):
            fail("%s: the server saw no connection:\n%s" % (name, server.text()))
        if GAVE_UP in client.log():
            return False
        ask_to_end(client, window_id, manager)
        # A generous bound for a loaded machine, not a measurement.
        status = client.wait_exit(30)
        if status != 0:
            fail("%s: exit status %r; log:\n%s" % (name, status, client.log()[-3000:]))
        log = client.log()
        asked = log.find("quor_mw system_shutdown_handler.\n")
        if asked < 0:
            fail("%s: the client ended without its shutdown; log:\n%s" % (name, log[-3000:]))
        gave_up = log.find(GAVE_UP)
        return gave_up < 0 or gave_up > asked
    finally:
        client.cleanup()
        server.stop()


manager = WindowManager()
try:
    for name, ask in (("window manager close", close_by_window_manager), ("//quit", type_quit)):
        # A second try only when a loaded machine let the connect time out before the request.
        if not (ends_while_connecting(name, ask, manager) or ends_while_connecting(name, ask, manager)):
            fail("%s: the connect gave up (after 5 s) before the request to end was handled, twice" % name)
finally:
    manager.stop()
print("PASS")
