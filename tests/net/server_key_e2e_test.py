#!/usr/bin/env python3
"""The game server's key through the real client and its configuration file: stored on first
use, accepted silently when it is the same, refused with a warning when it changes (nothing is
sent), and trusted after the player types //acceptkey."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, WindowManager, fail, run_quiet  # noqa: E402
from test_game_server import GameServer, certificate_fingerprint  # noqa: E402

home = tempfile.mkdtemp(prefix="vandrel-e2e-keys-")
config_file = os.path.join(home, ".Vandrel", "vandrel.cfg")
# Handshakes 1 and 2 see the first certificate, every later one the second.
server = GameServer("idle", max_seconds=150, extra_args=["--second-certificate-after", "2"], trusted=False)
first_key = certificate_fingerprint(server.certificate)
second_key = certificate_fingerprint(os.path.join(os.path.dirname(server.certificate), "cert2.pem"))
manager = WindowManager()


def logins():
    return [line for line in server.received() if line.startswith("_vClient ")]


def stored_keys():
    with open(config_file) as f:
        text = f.read()
    return [key for key in (first_key, second_key) if "<fingerprint>%s</fingerprint>" % key in text]


def run_client(check):
    client = Client(extra_env=server.env(), home=home)
    try:
        window_id = client.window()
        check(client, window_id)
        manager.close(window_id)
        if client.wait_exit() != 0:
            fail("the client did not end normally; log:\n" + client.log()[-3000:])
    finally:
        client.stop()


def expect_log(client, text, what, timeout=20):
    if not client.wait_log(text, timeout):
        fail("%s: log lacks %r; log:\n%s" % (what, text, client.log()[-4000:]))


def first_use(client, window_id):
    expect_log(client, "main text: First connection to 127.0.0.1 port %d: its key %s is now trusted.\n"
               % (server.port, first_key), "first use")
    if not server.wait_for(lambda line: line.startswith("RECV _vClient "), 20):
        fail("first use: no login line")
    # Saved at once, not only at the exit.
    if stored_keys() != [first_key]:
        fail("first use: vandrel.cfg holds %r" % stored_keys())


def same_key(client, window_id):
    expect_log(client, "quor_mw::socket_connect() - socket connect ok.\n", "same key")
    if not server.wait_for(lambda line: len(logins()) == 2, 20):
        fail("same key: no second login line:\n" + server.text())
    if "First connection" in client.log() or "key has changed" in client.log():
        fail("same key: the known key was not accepted silently; log:\n" + client.log()[-3000:])


def changed_then_accepted(client, window_id):
    expect_log(client, "main text: Connection refused: the game server's key has changed.\n", "changed key")
    expect_log(client, "main text:   Key trusted before: %s\nmain text:   Key shown now:      %s\n"
               % (first_key, second_key), "changed key")
    expect_log(client, "main text: Only if you are sure the new key is genuine, type '//acceptkey' to trust it "
               "and connect again.\n", "changed key")
    if len(logins()) != 2:
        fail("changed key: the client sent its login line to a server it refused:\n" + server.text())
    if stored_keys() != [first_key]:
        fail("changed key: vandrel.cfg holds %r" % stored_keys())
    run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "30", "//acceptkey"], timeout=20)
    run_quiet(["xdotool", "key", "Return"], timeout=20)
    expect_log(client, "main text: The key %s is now trusted for 127.0.0.1 port %d.\n" % (second_key, server.port),
               "accept")
    if not server.wait_for(lambda line: len(logins()) == 3, 20):
        fail("accept: the client did not connect again:\n" + server.text())
    if stored_keys() != [second_key]:
        fail("accept: vandrel.cfg holds %r" % stored_keys())


try:
    run_client(first_use)
    run_client(same_key)
    run_client(changed_then_accepted)
finally:
    manager.stop()
    server.stop()
    run_quiet(["rm", "-rf", home])
print("PASS")
