#!/usr/bin/env python3
"""A loopback MUD server that plays a fixed script of telnet negotiations and checks the client's
answers byte for byte, on plain TCP (the client's telnet://) or with --tls (telnets://).

Prints "PORT <n>" (and "CERT <file>" with --tls: the certificate to trust, SSL_CERT_FILE=<file>),
then for each step of the script:
  OK <step>                      the client answered exactly as expected
  MISMATCH <step> <expected> <got>   it did not (bytes shown with \\xNN)
  NAWS <columns> <lines>         a window-size report, whenever one arrives
  RECV <line>                    a line the client typed
  DONE                           the script's last step passed
The script: TTYPE and its MTTS cycle, NAWS, EOR, CHARSET (UTF-8 offered among others), MSSP
(naming a TLS port), GMCP, MSDP and MXP (each refused once, a second offer unanswered), then
MCCP2: the rest of the session is compressed and ends each prompt with IAC GA. Every line the
client then sends is answered "You say '<line>'". With --bomb the first answer is followed by
--bomb-mib MiB of inflated telnet no-operations from a few hundred KiB, then "after the bomb". Stops by itself
after --max-seconds.
"""
import argparse
import asyncio
import os
import re
import shutil
import signal
import tempfile
import zlib

from test_game_server import make_certificate, shown

IAC, DONT, DO, WONT, WILL, SB, SE, GA = 255, 254, 253, 252, 251, 250, 240, 249
TTYPE, EOR, NAWS, CHARSET, MSDP, MSSP, COMPRESS2, MXP, GMCP = 24, 25, 31, 42, 69, 70, 86, 91, 201
NAWS_REPORT = re.compile(rb"\xff\xfa\x1f((?:[^\xff]|\xff\xff){4})\xff\xf0", re.S)
TLS_PORT = 4001


def b(*values):
    return bytes(values)


def sb(option, data=b""):
    return b(IAC, SB, option) + data + b(IAC, SE)


def say(text):
    print(text, flush=True)


def script(tls):
    mtts = 1 + 4 + 8 + 256 + (2048 if tls else 0)
    return [
        ("ttype agreed", b(IAC, DO, TTYPE), b(IAC, WILL, TTYPE)),
        ("ttype name", sb(TTYPE, b(1)), sb(TTYPE, b(0) + b"VANDREL")),
        ("ttype terminal", sb(TTYPE, b(1)), sb(TTYPE, b(0) + b"ANSI-TRUECOLOR")),
        ("ttype mtts", sb(TTYPE, b(1)), sb(TTYPE, b(0) + b"MTTS %d" % mtts)),
        ("ttype mtts repeated", sb(TTYPE, b(1)), sb(TTYPE, b(0) + b"MTTS %d" % mtts)),
        ("naws agreed", b(IAC, DO, NAWS), b(IAC, WILL, NAWS)),
        ("eor agreed", b(IAC, WILL, EOR), b(IAC, DO, EOR)),
        ("charset agreed", b(IAC, WILL, CHARSET), b(IAC, DO, CHARSET)),
        ("charset utf-8", sb(CHARSET, b(1) + b";ISO-8859-1;UTF-8"), sb(CHARSET, b(2) + b"UTF-8")),
        ("charset refused", sb(CHARSET, b(1) + b";KOI8-R;CP437"), sb(CHARSET, b(3))),
        ("mssp agreed", b(IAC, WILL, MSSP), b(IAC, DO, MSSP)),
        ("gmcp refused", b(IAC, WILL, GMCP), b(IAC, DONT, GMCP)),
        ("msdp refused", b(IAC, WILL, MSDP), b(IAC, DONT, MSDP)),
        ("mxp refused", b(IAC, WILL, MXP), b(IAC, DONT, MXP)),
        # A second offer of a refused option, then one that must be answered: only that answer.
        ("refused once", b(IAC, WILL, GMCP, IAC, DO, MXP), b(IAC, WONT, MXP)),
        ("mccp2 agreed", b(IAC, WILL, COMPRESS2), b(IAC, DO, COMPRESS2)),
    ]


MSSP_DATA = sb(MSSP, b(1) + b"NAME" + b(2) + b"Scripted MUD" + b(1) + b"PLAYERS" + b(2) + b"3" + b(1) + b"SSL" +
               b(2) + str(TLS_PORT).encode())


class Session:
    def __init__(self, reader, writer, args):
        self.reader = reader
        self.writer = writer
        self.args = args
        self.buffered = b""
        self.compressor = None

    async def send(self, data):
        if self.compressor:
            data = self.compressor.compress(data) + self.compressor.flush(zlib.Z_SYNC_FLUSH)
        self.writer.write(data)
        await self.writer.drain()

    def take_naws(self):
        """Window-size reports may come at any time: reported and taken out."""
        while True:
            match = NAWS_REPORT.search(self.buffered)
            if not match:
                return
            size = match.group(1).replace(b"\xff\xff", b"\xff")
            say("NAWS %d %d" % (size[0] * 256 + size[1], size[2] * 256 + size[3]))
            self.buffered = self.buffered[:match.start()] + self.buffered[match.end():]

    async def more(self, timeout):
        chunk = await asyncio.wait_for(self.reader.read(4096), timeout)
        if not chunk:
            raise ConnectionError("closed by client")
        self.buffered += chunk

    async def expect(self, name, expected):
        try:
            while True:
                self.take_naws()
                if len(self.buffered) >= len(expected):
                    break
                await self.more(10)
        except asyncio.TimeoutError:
            pass
        got, self.buffered = self.buffered[:len(expected)], self.buffered[len(expected):]
        if got == expected:
            say("OK " + name)
            return True
        say("MISMATCH %s %s %s" % (name, shown(expected), shown(got)))
        return False

    async def line(self):
        while True:
            self.take_naws()
            if b"\n" in self.buffered:
                line, _, self.buffered = self.buffered.partition(b"\n")
                line = line.rstrip(b"\r")
                say("RECV " + shown(line))
                return line
            await self.more(self.args.max_seconds)

    async def play(self):
        await self.send(b"Welcome to the scripted MUD.\r\n")
        for name, sent, expected in script(self.args.tls):
            await self.send(sent)
            if not await self.expect(name, expected):
                return
        await self.send(MSSP_DATA)
        # Anything but a NAWS report after the MSSP data is a wrong answer to it.
        try:
            await self.more(0.5)
        except asyncio.TimeoutError:
            pass
        self.take_naws()
        if self.buffered:
            say("MISMATCH mssp unanswered - %s" % shown(self.buffered))
            return
        say("OK mssp unanswered")
        await self.send(sb(COMPRESS2))
        self.compressor = zlib.compressobj(9)
        await self.send(b"Compressed hello.\r\nHP 100> " + b(IAC, GA))
        say("DONE")
        first = True
        while True:
            line = await self.line()
            if line == b"quit":
                await self.send(b"Goodbye.\r\n")
                self.writer.close()
                raise ConnectionError("quit")
            await self.send(b"You say '" + line + b"'\r\nHP 100> " + b(IAC, GA))
            if first and self.args.bomb:
                first = False
                # IAC NOP pairs: nothing to show, so what the client holds afterwards is
                # what inflating held, not the backscroll.
                block = b(IAC, 241) * (1 << 19)
                for _ in range(self.args.bomb_mib):
                    self.writer.write(self.compressor.compress(block))
                    await self.writer.drain()
                await self.send(b"\r\nafter the bomb\r\n")
                say("SENT bomb")


async def serve(args):
    directory = tempfile.mkdtemp(prefix="vandrel-scripted-telnet-")
    try:
        context = make_certificate(directory) if args.tls else None

        async def handle(reader, writer):
            say("CONNECT")
            try:
                await Session(reader, writer, args).play()
            except (ConnectionError, OSError) as error:
                say("CLOSED %s" % error)
            finally:
                writer.transport.abort()

        server = await asyncio.start_server(handle, "127.0.0.1", 0, ssl=context)
        say("PORT %d" % server.sockets[0].getsockname()[1])
        if args.tls:
            say("CERT %s" % os.path.join(directory, "cert.pem"))
        done = asyncio.get_running_loop().create_future()
        asyncio.get_running_loop().add_signal_handler(signal.SIGTERM,
                                                      lambda: done.done() or done.set_result("terminated"))
        asyncio.get_running_loop().call_later(args.max_seconds,
                                              lambda: done.done() or done.set_result("max-seconds"))
        why = await done
        server.close()
        say("STOP " + why)
    finally:
        shutil.rmtree(directory, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--bomb", action="store_true")
    parser.add_argument("--bomb-mib", type=int, default=256)
    parser.add_argument("--max-seconds", type=float, default=300)
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
