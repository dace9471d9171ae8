#!/usr/bin/env python3
"""The demo game's group: "group" at the fountain sends the group tag (the character and four
companions, two of them followers), a fight changes the companions' hit points and sends it
again, and "leave" sends the empty list."""
import os
import re
import socket
import ssl
import sys
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import fail  # noqa: E402
from test_game_server import GameServer  # noqa: E402

GROUP_TAG = re.compile(rb";sgroup;([^;]*);egroup;")


class Stream:
    def __init__(self, tls):
        self.tls = tls
        self.seen = b""

    def until(self, pattern, timeout=20):
        """Reads until the pattern (bytes or a compiled expression) appears; returns the text up
        to the end of its first match and keeps the rest."""
        expression = pattern if hasattr(pattern, "search") else re.compile(re.escape(pattern))
        deadline = time.monotonic() + timeout
        while True:
            match = expression.search(self.seen)
            if match:
                taken, self.seen = self.seen[:match.end()], self.seen[match.end():]
                return taken
            if time.monotonic() > deadline:
                fail("waited for %r; got %r" % (pattern, self.seen[-500:]))
            self.tls.settimeout(max(0.1, deadline - time.monotonic()))
            chunk = self.tls.recv(65536)
            if not chunk:
                fail("the server closed; got %r" % self.seen[-500:])
            self.seen += chunk


def members(tag_text):
    payload = GROUP_TAG.search(tag_text).group(1).decode()
    return [line.split(" ", 6) for line in payload.split("\n")] if payload else []


server = GameServer("idle", max_seconds=90, extra_args=["--demo"])
context = ssl.create_default_context(cafile=server.certificate)
try:
    with socket.create_connection(("127.0.0.1", server.port), timeout=10) as raw:
        with context.wrap_socket(raw, server_hostname="localhost") as tls:
            stream = Stream(tls)
            tls.sendall(b"_vClient " + b"g" * 32 + b" 1.095-gtk-test1\n")
            stream.until(b"known? ")
            tls.sendall(b"Hero\n")
            stream.until(b"Password: ")
            tls.sendall(b"secret\n")
            stream.until(b"mv>")
            tls.sendall(b"group\n")
            first = members(stream.until(GROUP_TAG))
            names = [m[6] for m in first]
            if names != ["Hero", "Brannoc", "Ilsa", ".Fido.", "-Wisp"]:
                fail("the group is %r" % names)
            if any(not all(n.lstrip("-").isdigit() for n in m[:6]) for m in first):
                fail("a member line has a bad number: %r" % first)
            # A fight at the gate: each round sends the group with the companions hurt.
            tls.sendall(b"n\n")
            stream.until(b"North Gate")
            tls.sendall(b"kill\n")
            hurt = None
            for _ in range(6):
                later = members(stream.until(GROUP_TAG, timeout=10))
                if any(int(a[0]) < int(b[0]) for a, b in zip(later[1:], first[1:])):
                    hurt = later
                    break
            if not hurt:
                fail("no fight round hurt a companion")
            # A round may still be on its way; the empty list follows within a few tags.
            tls.sendall(b"leave\n")
            if not any(members(stream.until(GROUP_TAG, timeout=10)) == [] for _ in range(4)):
                fail("leaving the group did not send the empty list")
finally:
    server.stop()
print("PASS: group %r, after a round %r" % ([m[0] for m in first], [m[0] for m in hurt]))
