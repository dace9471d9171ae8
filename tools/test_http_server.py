#!/usr/bin/env python3
"""Loopback HTTP servers for the download tests.

Prints the port it listens on (127.0.0.1, chosen by the system) as its first line, then serves
until --lifetime seconds have passed.

  files       http.server speaking HTTP/1.0 with no Content-Length: every body runs until the
              connection closes. Serves --root. With --length it announces each file's length;
              with --die-after N it answers N requests whole, sends half of the next body and
              exits at once (a server that dies in the middle of an update); a path named by
              --endless gets a body that never ends (up to 400 MB, while the client reads).
  any other   a scripted fault (see SCENARIOS): each connection reads the request head and then
              answers as the scenario says.
"""
import argparse
import http.server
import os
import socket
import struct
import sys
import time
import urllib.parse

BODY_SIZE = 1000


def body_bytes(count):
    """Deterministic body: the tests rebuild the same bytes to compare."""
    return bytes((i * 7 + 3) % 256 for i in range(count))


def head(status="200 OK", length=None, extra=""):
    text = "HTTP/1.1 %s\r\n" % status
    if length is not None:
        text += "Content-Length: %d\r\n" % length
    return (text + extra + "\r\n").encode()


class Fault:
    def __init__(self, conn, stall):
        self.conn = conn
        self.stall = stall

    def send(self, data):
        self.conn.sendall(data)

    def pause(self, seconds):
        time.sleep(min(seconds, self.stall))


def truncated(f):
    f.send(head(length=BODY_SIZE) + body_bytes(BODY_SIZE // 2))


def truncated_chunked(f):
    f.send(head(extra="Transfer-Encoding: chunked\r\n") + b"3e8\r\n" + body_bytes(BODY_SIZE // 2))


def garbage_status(f):
    f.send(b"\x16\x03\x01 garbage \x1b[2J status\r\nContent-Length: 5\r\n\r\nhello")


def stall_after_headers(f):
    f.send(head(length=BODY_SIZE))
    f.pause(3600)


def stall_mid_body(f):
    f.send(head(length=BODY_SIZE) + body_bytes(BODY_SIZE // 2))
    f.pause(3600)


def stall_then_finish(f):
    # Quiet for longer than one 5 s wait step (or --stall), then the rest: the download must go on.
    body = body_bytes(BODY_SIZE)
    f.send(head(length=BODY_SIZE) + body[: BODY_SIZE // 2])
    f.pause(6.5)
    f.send(body[BODY_SIZE // 2:])


def close_at_once(f):
    pass


def longer_body(f):
    f.send(head(length=BODY_SIZE) + body_bytes(BODY_SIZE + 50))


def longer_body_late(f):
    f.send(head(length=BODY_SIZE) + body_bytes(BODY_SIZE))
    time.sleep(0.2)
    f.send(b"more than was announced")


# Made before the port is printed: on a busy machine, making 2 MB per connection could take
# longer than a test's idle limit before the first byte.
MANY_HEADER_LINES = b"".join(b"X-Filler-%d: value\r\n" % i for i in range(100000))


def many_headers(f):
    f.send(b"HTTP/1.1 200 OK\r\n" + MANY_HEADER_LINES + b"Content-Length: 5\r\n\r\nhello")


def drip(f):
    # Never quiet long enough for the idle limit, never done: only the overall limit ends it.
    f.send(b"HTTP/1.0 200 OK\r\n\r\n")
    for _ in range(36000):
        f.send(b"x")
        time.sleep(0.1)


def drip_huge(f):
    # Announces 2 GB, then a byte every 100 ms: the announced size must buy no time.
    f.send(head(length=2000000000))
    for _ in range(36000):
        f.send(b"x")
        time.sleep(0.1)


def endless_body(conn):
    """HTTP/1.0 without a length: the body runs until the client gives up (at most 400 MB)."""
    block = body_bytes(65536)
    for _ in range(6400):
        conn.sendall(block)


def endless_http10(f):
    f.send(b"HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n")
    endless_body(f.conn)


def reset_mid_body(f):
    f.send(head(length=BODY_SIZE) + body_bytes(BODY_SIZE // 2))
    time.sleep(0.1)
    f.conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))


def keep_open(f):
    # Ignores "Connection: close": a whole response, then silence on an open connection.
    f.send(head(length=BODY_SIZE) + body_bytes(BODY_SIZE))
    f.pause(3600)


def interim_then_ok(f):
    f.send(b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
           + head(length=BODY_SIZE) + body_bytes(BODY_SIZE))


def chunked_split_framing(f):
    # Chunk framing cut across sends, with an extension and a trailer.
    body = body_bytes(BODY_SIZE)
    f.send(head(extra="Transfer-Encoding: chunked\r\n") + b"1f4;name=value\r")
    time.sleep(0.05)
    f.send(b"\n" + body[:500] + b"\r")
    time.sleep(0.05)
    f.send(b"\n1F4\r\n" + body[500:] + b"\r\n0\r\nX-Trailer: t\r\n\r\n")


SCENARIOS = {
    "truncated": truncated,
    "truncated_chunked": truncated_chunked,
    "garbage_status": garbage_status,
    "stall_after_headers": stall_after_headers,
    "stall_mid_body": stall_mid_body,
    "stall_then_finish": stall_then_finish,
    "close_at_once": close_at_once,
    "longer_body": longer_body,
    "longer_body_late": longer_body_late,
    "many_headers": many_headers,
    "drip": drip,
    "drip_huge": drip_huge,
    "endless_http10": endless_http10,
    "reset_mid_body": reset_mid_body,
    "keep_open": keep_open,
    "interim_then_ok": interim_then_ok,
    "chunked_split_framing": chunked_split_framing,
}


def read_request_head(conn):
    conn.settimeout(10)
    data = b""
    while b"\r\n\r\n" not in data and len(data) < 65536:
        part = conn.recv(4096)
        if not part:
            break
        data += part
    return data


def serve_fault(scenario, stall, deadline):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    while time.monotonic() < deadline:
        listener.settimeout(max(0.1, min(1.0, deadline - time.monotonic())))
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        try:
            read_request_head(conn)
            SCENARIOS[scenario](Fault(conn, stall))
        except OSError:
            pass  # the client gave up first, as it should for several scenarios
        finally:
            conn.close()


class Http10Files(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    root = "."
    send_length = False
    answers_left = None
    endless = None

    def do_GET(self):
        if Http10Files.endless is not None and urllib.parse.unquote(self.path) == Http10Files.endless:
            self.send_response(200)
            self.end_headers()
            self.wfile.flush()
            try:
                endless_body(self.connection)
            except OSError:
                pass  # the client stopped reading, as it should
            return
        path = os.path.join(self.root, urllib.parse.unquote(self.path).lstrip("/"))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        size = os.path.getsize(path)
        if Http10Files.send_length:
            self.send_header("Content-Length", str(size))
        self.end_headers()
        if Http10Files.answers_left is not None:
            if Http10Files.answers_left == 0:
                with open(path, "rb") as source:
                    self.wfile.write(source.read(size // 2))
                self.wfile.flush()
                os._exit(0)
            Http10Files.answers_left -= 1
        with open(path, "rb") as source:
            while True:
                block = source.read(65536)
                if not block:
                    break
                self.wfile.write(block)

    def log_message(self, *args):
        pass


def serve_files(root, deadline, send_length=False, die_after=None, endless=None):
    Http10Files.root = root
    Http10Files.send_length = send_length
    Http10Files.answers_left = die_after
    Http10Files.endless = endless
    server = http.server.HTTPServer(("127.0.0.1", 0), Http10Files)
    print(server.server_address[1], flush=True)
    server.timeout = 0.5
    while time.monotonic() < deadline:
        server.handle_request()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("scenario", choices=["files"] + sorted(SCENARIOS))
    parser.add_argument("--root", default=".", help="directory the files scenario serves")
    parser.add_argument("--lifetime", type=float, default=120, help="seconds before the server exits")
    parser.add_argument("--length", action="store_true", help="files: send Content-Length")
    parser.add_argument("--die-after", type=int, default=None, help="files: whole answers before dying mid-body")
    parser.add_argument("--endless", default=None, help="files: the path whose body never ends")
    parser.add_argument("--stall", type=float, default=3600, help="longest silence of the stall scenarios")
    args = parser.parse_args()
    deadline = time.monotonic() + args.lifetime
    if args.scenario == "files":
        serve_files(args.root, deadline, args.length, args.die_after, args.endless)
    else:
        serve_fault(args.scenario, args.stall, deadline)
    return 0


if __name__ == "__main__":
    sys.exit(main())
