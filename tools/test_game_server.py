#!/usr/bin/env python3
"""A loopback TLS game server for the client's tests and for the demo.

Prints "PORT <n>" as its first line and, when it speaks TLS, "CERT <file>": its certificate,
which names localhost and 127.0.0.1, for a client to trust explicitly (SSL_CERT_FILE=<file>).
Then one line per thing it sees:
  CONNECT <peer>            a client connected
  RECV <line>               a line the client sent (control bytes as \\xNN)
  SENT <what>               a scenario step done
  CLOSED <why>              the connection ended
  STOP <why>                the server stops
It always stops by itself after --max-seconds (unless 0, the demo's default).

Scenarios (--scenario), played after the login line arrives:
  idle        nothing but the ping answer
  playing     a "login" tag for the character Tester, then nothing but the ping answer
  leaving     as playing; answers "version", and saves and closes on "quit -f" as the game does
  flash       20 yellow lines, then the config command that flashes the main text's border
  ansi        a few lines of coloured text
  colors      80 numbered lines, one code per escape in every colour, a long
              line, then a prompt without a newline
  link        a line that is a web address, alone on the last line
  utf8        a line in each of six scripts (UTF8_LINES) in bright white, then an empty line
  split_tags  text and tags sent one byte per TLS record
  password    a password prompt between telnet echo off and echo on
  close       a line, then a clean TLS close
  reset       a line, then a TCP reset
  silent      accepts TCP and never answers the TLS handshake
  slow_reader stops reading for --pause seconds, then reads everything
  flood       streams --flood-file as fast as the client reads it and reports
              (FLOOD lines with monotonic times) when the client answers the
              file's last line with "aset remap", and every other line it sent
The panel features of the demo (tools/demo/features.py) add scenarios of their own.
--demo plays a small game (tools/demo/game.py): banner, name and password prompts, rooms to walk,
a wolf to fight, and each panel's tags as the game goes on.
--certificate-dir keeps the certificate (cert.pem, key.pem) in a directory of the caller's,
reusing one already there; --second-certificate-after N serves the handshakes after the Nth with
a second certificate (cert2.pem, another key), as a server whose key changed would.
"""
import argparse
import asyncio
import base64
import hashlib
import os
import shutil
import signal
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import time

from demo.features import scenarios as feature_scenarios
from demo.game import DemoGame
from server_process import ServerProcess

IAC, DONT, DO = 255, 254, 253
ECHO = 1
ECHO_OFF = bytes([IAC, DONT, ECHO])
ECHO_ON = bytes([IAC, DO, ECHO])
PONG = b";sevent;vcpong;eevent;"
# A clickable address; the tests check that it reaches the browser unchanged.
LINK = b"http://127.0.0.1/news?a=1&b=two"
SPLIT_STREAM = b"before;sfoo;bar;efoo;mid;;dle;tbare;after\r\n"


class Ended(Exception):
    """The scenario ended the connection itself."""


# Text in six scripts: Latin with accents, Cyrillic, Greek, box drawing, CJK and symbols.
UTF8_LINES = [
    "Café crème brûlée, naïve Zoë à Göteborg",
    "Привет, мир! Съешь же ещё этих булок",
    "Καλημέρα κόσμε, ψυχή και φως",
    "┌──┬──┐ ╔═╗ │ ░▒▓█ └──┴──┘",
    "中文字符 地图 北方の剣 한국어",
    "★ ☆ ♠ ♥ ♦ ♣ → ← ↑ ↓ ∞ ≠ ≤ € ✓",
]


def say(text):
    print(text, flush=True)


def shown(data: bytes) -> str:
    return "".join(chr(b) if 32 <= b < 127 and b != 92 else "\\x%02x" % b for b in data)


def make_certificate(directory, name="cert"):
    """A server context with a self-signed certificate in directory/<name>.pem (made unless it is
    already there). Clients trust it by pointing SSL_CERT_FILE at that file."""
    key = os.path.join(directory, name.replace("cert", "key") + ".pem")
    cert = os.path.join(directory, name + ".pem")
    if not (os.path.exists(cert) and os.path.exists(key)):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=localhost",
                        "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
                       check=True, capture_output=True, timeout=30)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def certificate_fingerprint(cert_file):
    """The public key fingerprint the client shows and stores: SHA256: and the base64 of the
    SHA-256 digest of the DER public key."""
    der = subprocess.run(["openssl", "x509", "-in", cert_file, "-noout", "-pubkey"], check=True,
                         capture_output=True, timeout=30).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=der, check=True,
                         capture_output=True, timeout=30).stdout
    return "SHA256:" + base64.b64encode(hashlib.sha256(der).digest()).decode()


class Session:
    """One client connection: reads lines, answers pings, plays the scenario."""

    def __init__(self, reader, writer, args):
        self.reader = reader
        self.writer = writer
        self.args = args
        self.login_seen = asyncio.Event()
        self.lines = asyncio.Queue()

    async def send(self, data: bytes):
        self.writer.write(data)
        await self.writer.drain()

    async def read_lines(self):
        buffered = b""
        while True:
            chunk = await self.reader.read(4096)
            if not chunk:
                return
            buffered += chunk
            while b"\n" in buffered:
                line, _, buffered = buffered.partition(b"\n")
                say("RECV " + shown(line))
                if line.startswith(b"_vClient "):
                    self.login_seen.set()
                elif line == b"vcping":
                    await self.send(PONG)
                    say("SENT vcpong")
                elif line.startswith(b"vclstatus "):
                    pass  # the client's settings report: recorded above, never a game command
                else:
                    if self.args.scenario == "flood":
                        say("FLOOD line %.6f %s" % (time.monotonic(), shown(line)))
                    await self.lines.put(line)

    async def next_line(self, timeout=60):
        return await asyncio.wait_for(self.lines.get(), timeout)

    async def run(self):
        reading = asyncio.ensure_future(self.read_lines())
        try:
            if not self.args.no_login:
                await asyncio.wait_for(self.login_seen.wait(), self.args.max_seconds or None)
            if self.args.demo:
                if await DemoGame(self).play() == "quit":
                    self.writer.close()
                    await self.writer.wait_closed()
                    raise Ended("quit")
            elif hasattr(self, "scenario_" + self.args.scenario):
                await getattr(self, "scenario_" + self.args.scenario)()
            else:
                await feature_scenarios()[self.args.scenario](self)
            await reading
            say("CLOSED by client")
        except Ended as ended:
            say("CLOSED " + str(ended))
        except (ConnectionError, ssl.SSLError, asyncio.IncompleteReadError) as error:
            say("CLOSED " + type(error).__name__)
        except asyncio.TimeoutError:
            say("CLOSED timeout")
        finally:
            reading.cancel()
            self.writer.transport.abort()

    async def scenario_idle(self):
        pass

    async def scenario_playing(self):
        await self.send(b";slogin;Tester;elogin;Welcome, Tester.\r\n")
        say("SENT login")

    async def scenario_leaving(self):
        await self.scenario_playing()
        while True:
            line = await self.next_line(timeout=self.args.max_seconds or 3600)
            if line == b"version":
                await self.send(b"Test game server, version 0.1.\r\n")
                say("SENT version")
            elif line == b"quit -f":
                await self.send(b"Your character has been saved. Farewell.\r\n")
                self.writer.close()
                await self.writer.wait_closed()
                say("SENT quit")
                raise Ended("quit")

    async def scenario_flash(self):
        lines = b"".join(b"\x1b[1m\x1b[33mLine %d of the text that must survive the flash.\x1b[0m\r\n" % n for n in range(20))
        await self.send(lines)
        await asyncio.sleep(0.5)
        await self.send(b";sconfig;main_window flash;econfig;")
        say("SENT flash")

    async def scenario_ansi(self):
        await self.send(b"\x1b[1;31mRed\x1b[0m and \x1b[32mgreen\x1b[0m text.\r\nPlain line.\r\n")
        say("SENT ansi")

    async def scenario_colors(self):
        names = [("31", "red"), ("32", "green"), ("33", "yellow"), ("34", "blue"), ("35", "purple"),
                 ("36", "cyan"), ("37", "white")]
        text = b"".join(b"\x1b[1m\x1b[%sm%s\x1b[0m " % (code.encode(), name.encode()) for code, name in names)
        await self.send(b"".join(b"Line %02d of the backscroll.\r\n" % n for n in range(1, 81)))
        await self.send(text + b"\x1b[2m\x1b[37mdim\x1b[0m plain\r\n")
        await self.send(b"Long: " + b" ".join(b"word%03d" % n for n in range(60)) + b"\r\n")
        await self.send(b"\x1b[1m\x1b[33mEnter your command> \x1b[0m")
        say("SENT colors")

    async def scenario_utf8(self):
        await self.send(b"".join(b"\x1b[1m\x1b[37m" + line.encode() + b"\x1b[0m\r\n" for line in UTF8_LINES))
        say("SENT utf8")

    async def scenario_link(self):
        await self.send(b"Read the news first.\r\n" + LINK + b"\r\n")
        say("SENT link")

    async def scenario_split_tags(self):
        for i in range(len(SPLIT_STREAM)):
            await self.send(SPLIT_STREAM[i:i + 1])
            await asyncio.sleep(0.01)
        say("SENT split_tags")

    async def scenario_automation(self):
        """Lines for the player's triggers: "knock" brings a knock, "spam" a line to gag (which
        carries a status tag) between two to keep: bright cyan before, bright purple gagged, bright green
        after."""
        await self.scenario_playing()
        while True:
            line = await self.next_line(timeout=self.args.max_seconds or 3600)
            if line == b"knock":
                await self.send(b"Bob knocks on the door.\r\n")
                say("SENT knock")
            elif line == b"spam":
                # Each line in its own bright colour, so the screen shows which of them is drawn.
                await self.send(b"\x1b[1m\x1b[36mkeep before\x1b[0m\r\n"
                                b"\x1b[1m\x1b[35msecret spam ;shp;37 100;ehp;line\x1b[0m\r\n"
                                b"\x1b[1m\x1b[32mkeep after\x1b[0m\r\n")
                say("SENT spam")

    async def scenario_password(self):
        await self.send(b"Password: " + ECHO_OFF)
        say("SENT echo off")
        line = await self.next_line()
        await self.send(ECHO_ON + b"\r\nWelcome.\r\n")
        say("SENT echo on after " + shown(line))

    async def scenario_close(self):
        await self.send(b"Closing now.\r\n")
        self.writer.close()
        await self.writer.wait_closed()
        say("SENT close")
        raise Ended("by server")

    async def scenario_reset(self):
        await self.send(b"Resetting now.\r\n")
        await asyncio.sleep(0.2)
        raw = self.writer.transport.get_extra_info("socket")
        raw.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.writer.transport.abort()
        say("SENT reset")
        raise Ended("reset by server")

    async def scenario_slow_reader(self):
        self.writer.transport.pause_reading()
        say("SENT pause")
        await asyncio.sleep(self.args.pause)
        self.writer.transport.resume_reading()
        say("SENT resume")

    async def scenario_flood(self):
        with open(self.args.flood_file, "rb") as f:
            data = f.read()
        # Large writes keep the server from being the slow end; progress lines let a watcher
        # act while the stream is still running.
        block = 1 << 18
        mark = 1 << 20
        await asyncio.sleep(self.args.flood_delay)
        start = time.monotonic()
        say("FLOOD start %.6f %d" % (start, len(data)))
        for at in range(0, len(data), block):
            self.writer.write(data[at:at + block])
            await self.writer.drain()
            if (at + block) // mark != at // mark:
                say("FLOOD sent %d %.6f" % (min(at + block, len(data)), time.monotonic()))
        say("FLOOD all-sent %.6f" % time.monotonic())
        # Terminal clients end their lines with CR LF.
        while (await self.next_line(timeout=self.args.max_seconds or 3600)).rstrip(b"\r") != b"aset remap":
            pass
        answered = time.monotonic()
        say("FLOOD answer %.6f %.6f" % (answered, answered - start))


async def serve(args):
    done = asyncio.get_running_loop().create_future()
    if args.max_seconds > 0:
        asyncio.get_running_loop().call_later(args.max_seconds, lambda: done.done() or done.set_result("max-seconds"))
    tasks = set()

    async def handle(reader, writer):
        say("CONNECT %s:%d" % writer.get_extra_info("peername")[:2])
        if args.scenario == "silent" and not args.demo:
            # Plain TCP: the client's handshake bytes are read and never answered.
            while await reader.read(4096):
                pass
            say("CLOSED by client")
            writer.transport.abort()
            return
        await Session(reader, writer, args).run()
        if args.once:
            done.done() or done.set_result("connection ended")

    async def guarded(reader, writer):
        task = asyncio.current_task()
        tasks.add(task)
        try:
            await handle(reader, writer)
        except asyncio.CancelledError:
            # The server is stopping; ending quietly keeps asyncio from logging the cancel.
            say("CLOSED server stopping")
        finally:
            tasks.discard(task)

    # Stopped by its parent: leave through the normal path so the certificate is removed.
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM,
                                                  lambda: done.done() or done.set_result("terminated"))
    directory = args.certificate_dir or tempfile.mkdtemp(prefix="vandrel-game-server-")
    try:
        plain = args.plain or (args.scenario == "silent" and not args.demo)
        context = None if plain else make_certificate(directory)
        if context and args.second_certificate_after is not None:
            second = make_certificate(directory, "cert2")
            handshakes = [0]

            # Called for every client hello, with or without a server name in it.
            def choose(tls_object, server_name, first_context):
                handshakes[0] += 1
                if handshakes[0] > args.second_certificate_after:
                    tls_object.context = second

            context.sni_callback = choose
        server = await asyncio.start_server(guarded, args.host, args.port, ssl=context,
                                            ssl_handshake_timeout=10 if context else None)
        say("PORT %d" % server.sockets[0].getsockname()[1])
        if context:
            say("CERT %s" % os.path.join(directory, "cert.pem"))
        why = await done
        server.close()
        for task in list(tasks):
            task.cancel()
        say("STOP " + why)
    finally:
        if not args.certificate_dir:
            shutil.rmtree(directory, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--scenario", default="idle",
                        choices=["idle", "playing", "leaving", "flash", "ansi", "colors", "link", "utf8", "split_tags",
                                 "password", "close", "reset", "silent", "slow_reader", "flood", "automation",
                                 *feature_scenarios()])
    parser.add_argument("--demo", action="store_true")
    parser.add_argument("--once", action="store_true", help="stop when the first connection ends")
    parser.add_argument("--pause", type=float, default=3.0, help="slow_reader: seconds without reading")
    parser.add_argument("--certificate-dir", help="where the certificate is kept (default: a temporary directory)")
    parser.add_argument("--second-certificate-after", type=int, metavar="N",
                        help="serve a second certificate from the (N+1)th handshake on")
    parser.add_argument("--flood-file", help="flood: the bytes to stream")
    parser.add_argument("--flood-delay", type=float, default=0.0, help="flood: seconds to wait before streaming")
    parser.add_argument("--plain", action="store_true",
                        help="plain TCP instead of TLS (for clients that cannot read TLS to the end)")
    parser.add_argument("--no-login", action="store_true",
                        help="play the scenario on connect, without waiting for the login line (other clients)")
    parser.add_argument("--max-seconds", type=float, default=None,
                        help="stop after this long (default 300, 0 = never; the demo defaults to never)")
    args = parser.parse_args()
    if args.scenario == "flood" and not args.flood_file:
        parser.error("the flood scenario needs --flood-file")
    if args.max_seconds is None:
        args.max_seconds = 0 if args.demo else 300
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        say("STOP interrupted")


class Stream:
    """A test client's reading side: what the server sent, read up to a marker; bytes after the
    marker stay for the next call."""

    def __init__(self, tls):
        self.tls = tls
        self.pending = b""

    def until(self, marker, limit=200000):
        while marker not in self.pending and len(self.pending) < limit:
            chunk = self.tls.recv(4096)
            if not chunk:
                break
            self.pending += chunk
        at = self.pending.find(marker)
        end = len(self.pending) if at < 0 else at + len(marker)
        got, self.pending = self.pending[:end], self.pending[end:]
        return got


class GameServer(ServerProcess):
    """Runs this server as a child process for a test and collects what it prints."""

    def __init__(self, scenario="idle", max_seconds=60, extra_args=(), trusted=True):
        """trusted: the client is told to trust this server's certificate (env()); otherwise it
        has to judge the server's key itself."""
        self.trusted = trusted
        self.certificate = None
        super().__init__([sys.executable, os.path.abspath(__file__), "--scenario", scenario, "--max-seconds",
                          str(max_seconds), *extra_args])
        port_line = self.wait_for(lambda line: line.startswith("PORT "), 30)
        if not port_line:
            self.stop()
            raise RuntimeError("test game server did not start:\n" + self.text())
        self.port = int(port_line.split()[1])
        if "--plain" not in extra_args and (scenario != "silent" or "--demo" in extra_args):
            cert_line = self.wait_for(lambda line: line.startswith("CERT "), 30)
            if not cert_line:
                self.stop()
                raise RuntimeError("test game server named no certificate:\n" + self.text())
            self.certificate = cert_line[5:]

    def env(self):
        """The client's environment for this server. A trusted server's certificate is accepted
        explicitly, as a certificate of the system's trust store would be."""
        env = {"VANDREL_GAME_SERVER": "127.0.0.1:%d" % self.port}
        if self.trusted and self.certificate:
            env["SSL_CERT_FILE"] = self.certificate
        return env


if __name__ == "__main__":
    main()
