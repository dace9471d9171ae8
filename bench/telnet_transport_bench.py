#!/usr/bin/env python3
"""Coloured game text through the real client under Xvfb over three transports of a MUD server:
TLS (telnets://), plain TCP (telnet://) and plain TCP with MCCP2 compression. The same stream
(the end-to-end benchmark's game text) ends with its trigger line; the figure is MB/s of
uncompressed text from the first byte sent until the client's answer to the trigger arrives,
and the client's CPU seconds over that time.

    bench/telnet_transport_bench.py --build build-normal [--megabytes 20] [--runs 1]

Runs itself on a private Xvfb display (tools/xvfb_run.sh). Every wait is bounded.
"""
import argparse
import asyncio
import os
import shutil
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
TOOLS = os.path.join(SOURCE, "tools")
sys.path.insert(0, TOOLS)
sys.path.insert(0, HERE)
from e2e_support import Client  # noqa: E402
from end_to_end_bench import ANSWER, TRIGGER, game_text  # noqa: E402
from test_game_server import make_certificate  # noqa: E402

IAC, WILL, DO, SB, SE, COMPRESS2 = 255, 251, 253, 250, 240, 86


class StreamServer:
    """Serves the text once per connection on its own thread and event loop."""

    def __init__(self, data, tls_context, compress):
        self.data = data
        self.compress = compress
        self.started = None
        self.answered = None
        self.loop = asyncio.new_event_loop()
        ready = threading.Event()

        async def handle(reader, writer):
            try:
                if compress:
                    writer.write(bytes([IAC, WILL, COMPRESS2]))
                    await writer.drain()
                    answer = await asyncio.wait_for(reader.readexactly(3), 30)
                    if answer != bytes([IAC, DO, COMPRESS2]):
                        raise ConnectionError("compression refused: %r" % answer)
                    writer.write(bytes([IAC, SB, COMPRESS2, IAC, SE]))
                # Compressed before the clock starts: the figure is the client's, not Python's zlib.
                stream = self.data + b"\r\n" + TRIGGER
                chunks = [stream[at:at + 65536] for at in range(0, len(stream), 65536)]
                if compress:
                    packer = zlib.compressobj(6)
                    chunks = [packer.compress(c) + packer.flush(zlib.Z_SYNC_FLUSH) for c in chunks]
                await asyncio.sleep(1.0)  # the window settles first
                self.started = time.monotonic()
                for chunk in chunks:
                    writer.write(chunk)
                    await writer.drain()
                while True:
                    line = await asyncio.wait_for(reader.readline(), 300)
                    if not line:
                        raise ConnectionError("closed before the answer")
                    if ANSWER.encode() in line:
                        self.answered = time.monotonic()
                        break
                await asyncio.sleep(5)
            except (ConnectionError, OSError, asyncio.TimeoutError, asyncio.IncompleteReadError) as error:
                print("server: %s" % error, flush=True)
            finally:
                writer.transport.abort()

        async def start():
            self.server = await asyncio.start_server(handle, "127.0.0.1", 0, ssl=tls_context)
            self.port = self.server.sockets[0].getsockname()[1]
            ready.set()

        self.thread = threading.Thread(target=lambda: (self.loop.run_until_complete(start()), self.loop.run_forever()),
                                       daemon=True)
        self.thread.start()
        ready.wait(30)

    def stop(self):
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(10)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(name, data, certificate, tls_context, compress):
    server = StreamServer(data, tls_context if name == "tls" else None, compress)
    scheme = "telnets" if name == "tls" else "telnet"
    env = {"SSL_CERT_FILE": certificate} if name == "tls" else {}
    # The trace of every line would be the slowest part: the answer to the trigger ends the run.
    env["VANDREL_TRACE_MAIN_TEXT"] = None
    client = Client(extra_env=env, args=["--server", "%s://127.0.0.1:%d" % (scheme, server.port)])
    try:
        deadline = time.monotonic() + 60
        while server.started is None and time.monotonic() < deadline:
            time.sleep(0.01)
        if server.started is None:
            return None
        cpu_before = cpu_seconds(client.process.pid)
        deadline = time.monotonic() + 300
        while server.answered is None and time.monotonic() < deadline:
            time.sleep(0.01)
        if server.answered is None:
            return None
        return len(data) / (server.answered - server.started) / 1e6, cpu_seconds(client.process.pid) - cpu_before
    finally:
        client.cleanup()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-normal"))
    parser.add_argument("--megabytes", type=float, default=20)
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") or not os.environ.get("VANDREL_BENCH_XVFB"):
        os.environ["VANDREL_BENCH_XVFB"] = "1"
        os.execvp("sh", ["sh", os.path.join(TOOLS, "xvfb_run.sh"), sys.executable, *sys.argv])
    os.environ["VANDREL_BIN"] = os.path.join(os.path.abspath(args.build), "vandrel")
    if not os.path.exists(os.environ["VANDREL_BIN"]):
        sys.exit("no client at %s (build first)" % os.environ["VANDREL_BIN"])
    workdir = tempfile.mkdtemp(prefix="vandrel-transport-bench-")
    try:
        tls_context = make_certificate(workdir)
        certificate = os.path.join(workdir, "cert.pem")
        data = game_text(int(args.megabytes * 1e6))
        compressed = len(zlib.compress(data, 6))
        print("%.1f MB of coloured game text; MCCP2 sends %.1f MB" % (len(data) / 1e6, compressed / 1e6))
        for run in range(args.runs):
            for name, compress in (("tls", False), ("plain", False), ("mccp2", True)):
                result = one_run(name, data, certificate, tls_context, compress)
                if result is None:
                    print("run %d %-6s no answer" % (run + 1, name), flush=True)
                else:
                    print("run %d %-6s %6.2f MB/s  client CPU %5.2f s" % (run + 1, name, result[0], result[1]),
                          flush=True)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
