#!/usr/bin/env python3
"""Typing any letter reaches the server as the expected bytes: the real client against
tools/scripted_telnet_server.py on plain TCP. "é" and a Cyrillic word typed with xdotool arrive
as UTF-8; a dead key (dead_acute, e) and a compose sequence (Multi_key, apostrophe, e) give "é"
through the toolkit's input method; after "//charset latin1" "é" arrives as the one Latin-1 byte
and a Cyrillic command is not sent at all (the player is told which character stopped it)."""
import os
import sys
import time

TOOLS = os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools")
sys.path.insert(0, TOOLS)
from e2e_support import Client, fail, run_quiet, wait_for  # noqa: E402
from server_process import ServerProcess  # noqa: E402

CYRILLIC = "Привет"


def shown(data: bytes) -> str:
    """As the server prints a received line: printable ASCII as it is, other bytes as \\xNN."""
    return "".join(chr(b) if 32 <= b < 127 and b != 92 else "\\x%02x" % b for b in data)


def in_log(text: str) -> str:
    """UTF-8 text as the test reads the client's log (its bytes as Latin-1)."""
    return text.encode("utf-8").decode("latin-1")


def xdo(*args):
    result = run_quiet(["xdotool", *args], timeout=20)
    if result.returncode != 0:
        fail("xdotool %s failed: %s" % (" ".join(args), result.stderr))


def main():
    server = ServerProcess([sys.executable, os.path.join(TOOLS, "scripted_telnet_server.py"), "--max-seconds", "200"])
    port_line = server.wait_for(lambda line: line.startswith("PORT "), 30)
    if not port_line:
        server.stop()
        fail("the scripted telnet server did not start:\n" + server.text())
    client = Client(args=["--server", "telnet://127.0.0.1:%d" % int(port_line.split()[1])])
    try:
        window_id = client.window()
        if not server.wait_for(lambda line: line == "DONE" or line.startswith("MISMATCH"), 60):
            fail("the script did not finish:\n%s\nlog:\n%s" % (server.text(), client.log()[-3000:]))
        mismatches = [line for line in server.lines() if line.startswith("MISMATCH")]
        if mismatches:
            fail("negotiation: %s" % mismatches)

        def focus():
            xdo("windowfocus", "--sync", str(window_id))

        def expect_received(data: bytes, what: str):
            line = shown(data)
            if not wait_for(lambda: line in server.received(), 15, 0.05):
                fail("%s: the server did not receive %r; it got %r" % (what, line, server.received()))

        def typed(text: str):
            focus()
            # xdotool types a letter its keymap lacks by remapping a spare key for a moment; a
            # slower pace keeps a loaded machine from reading the key after the mapping is undone.
            xdo("type", "--delay", "100", text)
            xdo("key", "Return")

        typed("say café")
        expect_received("say café".encode("utf-8"), "é typed")
        typed("say " + CYRILLIC)
        expect_received(("say " + CYRILLIC).encode("utf-8"), "a Cyrillic word typed")
        # The local echo shows the same characters.
        if not client.wait_log(in_log("main text: >say %s<" % CYRILLIC), 15):
            fail("the local echo of the Cyrillic word is not in the main text; log:\n" + client.log()[-3000:])

        # A dead key and a compose sequence, through GTK's own input method.
        focus()
        xdo("type", "--delay", "40", "dead ")
        xdo("key", "--delay", "80", "dead_acute", "e")
        xdo("key", "Return")
        expect_received("dead é".encode("utf-8"), "dead_acute e")
        focus()
        xdo("type", "--delay", "40", "compose ")
        xdo("key", "--delay", "80", "Multi_key", "apostrophe", "e")
        xdo("key", "Return")
        expect_received("compose é".encode("utf-8"), "Multi_key ' e")

        # Latin-1 chosen for the server.
        typed("//charset latin1")
        if not client.wait_log("main text: Text encoding for this server: Latin-1", 10):
            fail("//charset latin1 was not confirmed; log:\n" + client.log()[-3000:])
        typed("say café")
        expect_received(b"say caf\xe9", "é in Latin-1")
        before = list(server.received())
        typed("say " + CYRILLIC)
        if not client.wait_log(in_log("Not sent: 'П' (U+041F) cannot be sent to this server in Latin-1"), 10):
            fail("no refusal for the Cyrillic command; log:\n" + client.log()[-3000:])
        typed("say done")
        expect_received(b"say done", "the command after the refused one")
        got = server.received()[len(before):]
        if got != ["say done"]:
            fail("a command Latin-1 cannot carry reached the server: %r" % got)
        print("ok")
    finally:
        client.stop()
        server.stop()


if __name__ == "__main__":
    main()
