#!/usr/bin/env python3
"""The test game server itself: port first, lines recorded, ping answered, bounded life."""
import os
import socket
import ssl
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from test_game_server import PONG, GameServer, Stream  # noqa: E402


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


server = GameServer("idle", max_seconds=4)
try:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    with socket.create_connection(("127.0.0.1", server.port), timeout=10) as raw:
        with context.wrap_socket(raw) as tls:
            tls.sendall(b"_vClient " + b"a" * 32 + b" 1.095-gtk-test1\nvcping\nlook\n")
            answer = b""
            while len(answer) < len(PONG):
                chunk = tls.recv(100)
                if not chunk:
                    break
                answer += chunk
            if answer != PONG:
                fail("ping answered with %r" % answer)
    if not server.wait_for(lambda line: line == "RECV look", 10):
        fail("lines not recorded:\n" + server.text())
    if server.received() != ["_vClient " + "a" * 32 + " 1.095-gtk-test1", "vcping", "look"]:
        fail("received %r" % server.received())
    started = time.monotonic()
    if not server.wait_for(lambda line: line == "STOP max-seconds", 10):
        fail("the server did not stop by itself:\n" + server.text())
    if server.process.wait(timeout=10) != 0:
        fail("exit status %r" % server.process.returncode)
    if server.lines()[0] != "PORT %d" % server.port:
        fail("the port is not the first line")
finally:
    server.stop()


# The demo: a name, a password between echo off and echo on, the login tag, a room to walk to.
demo = GameServer("idle", max_seconds=20, extra_args=["--demo"])
try:
    with socket.create_connection(("127.0.0.1", demo.port), timeout=10) as raw:
        with context.wrap_socket(raw) as tls:
            stream = Stream(tls)
            tls.sendall(b"_vClient " + b"b" * 32 + b" 1.095-gtk-test1\n")
            if b"By what name" not in stream.until(b"known? "):
                fail("no name prompt")
            tls.sendall(b"Tester\n")
            if not stream.until(b"\xff\xfe\x01").endswith(b"Password: \xff\xfe\x01"):
                fail("no echo-off password prompt")
            tls.sendall(b"secret\n")
            text = stream.until(b"[Exits:")
            if not text.startswith(b"\xff\xfd\x01") or b";slogin;Tester;elogin;" not in text:
                fail("no echo-on and login tag: %r" % text)
            # The prompt shows the character's points.
            stream.until(b"mv>")
            tls.sendall(b"n\n")
            if b"North Gate" not in stream.until(b"mv>"):
                fail("walking north failed")
finally:
    demo.stop()
# The flood: the file streamed whole once the client logs in (or at once, for clients that send
# no login line, over TLS or plain TCP), and the answer to its last line reported with its time.
with tempfile.TemporaryDirectory() as directory:
    flood_file = os.path.join(directory, "flood.bin")
    payload = b"".join(b"line %05d of the flood\r\n" % n for n in range(20000)) + b"x imms: rebuild please\r\n"
    with open(flood_file, "wb") as f:
        f.write(payload)
    for extra, login, plain in ((), True, False), (("--no-login",), False, False), (("--no-login", "--plain"), False, True):
        flood = GameServer("flood", max_seconds=20, extra_args=["--flood-file", flood_file, *extra])
        try:
            with socket.create_connection(("127.0.0.1", flood.port), timeout=10) as raw:
                peer = raw if plain else context.wrap_socket(raw)
                if login:
                    peer.sendall(b"_vClient " + b"c" * 32 + b" 1.095-gtk-test1\n")
                got = b""
                while not got.endswith(b"rebuild please\r\n") and len(got) <= len(payload):
                    chunk = peer.recv(65536)
                    if not chunk:
                        break
                    got += chunk
                if got != payload:
                    fail("the flood (%s) sent %d bytes, not the file's %d" % (extra, len(got), len(payload)))
                # Terminal clients end their lines with CR LF; the answer is recognised either way.
                peer.sendall(b"say typed meanwhile\naset remap\r\n")
                answer = flood.wait_for(lambda line: line.startswith("FLOOD answer "), 10)
                if not answer or float(answer.split()[3]) <= 0:
                    fail("no answer reported (%s):\n%s" % (extra, flood.text()))
                if not flood.wait_for(lambda line: line.startswith("FLOOD line ") and line.endswith(" say typed meanwhile"), 5):
                    fail("the typed line was not reported (%s):\n%s" % (extra, flood.text()))
                if peer is not raw:
                    peer.close()
        finally:
            flood.stop()
print("PASS")
