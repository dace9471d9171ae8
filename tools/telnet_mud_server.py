#!/usr/bin/env python3
"""A loopback TLS server that talks like an ordinary telnet MUD, for the client's plain mode.

It speaks first (no login line expected), colours with multi-parameter, 256-colour and 24-bit
ANSI sequences, puts semicolons in its text, asks for telnet options the client does not
support, and hides the password prompt behind IAC WILL ECHO / IAC WONT ECHO, as MUD servers
written in C do.

Prints "PORT <n>" and "CERT <file>" (the certificate to trust, SSL_CERT_FILE=<file>), then:
  CONNECT <n>               connection n began
  RECV <line>               a line the client sent, telnet bytes taken out (control bytes as \\xNN)
  TELNET <verb> <option>    a telnet answer of the client (verb WILL, WONT, DO or DONT)
  SENT <what>               a step of the script done
  CLOSED <why>              the connection ended
The script: banner and name prompt; the name; "Password: " with WILL ECHO; the password; WONT
ECHO, the welcome, the option requests again, a line to copy and the prompt "> "; then every
line is answered with "You say '<line>'" and the prompt, until "quit", which ends the
connection. Stops by itself after --max-seconds.
"""
import argparse
import asyncio
import os
import shutil
import signal
import tempfile

from test_game_server import make_certificate, shown

IAC, DONT, DO, WONT, WILL = 255, 254, 253, 252, 251
ECHO, SGA, TTYPE = 1, 3, 24
VERBS = {WILL: "WILL", WONT: "WONT", DO: "DO", DONT: "DONT"}
ASKS = bytes([IAC, DO, TTYPE, IAC, WILL, SGA])
BANNER = (b"\x1b[0;33mThe Immortal Board Room\x1b[0m\r\n"
          b"\x1b[1;31mA large bulletin board\x1b[0;32m stands here.\x1b[0m\r\n"
          b"\x1b[38;5;208mOrange\x1b[0m \x1b[38;2;80;80;255mBlue\x1b[0m \x1b[48;5;21;1;35mPurple\x1b[0m\r\n"
          b"Semicolons: first;second;third ;sx;y;ex; stay text.\r\n")
# The one line in bright cyan: the test finds it on the screen by its colour.
COPY_LINE = b"\x1b[1;36mCopyMe\x1b[0m\r\n"
PROMPT = b"> "


def say(text):
    print(text, flush=True)


class Session:
    def __init__(self, number, reader, writer):
        self.number = number
        self.reader = reader
        self.writer = writer
        self.buffered = b""

    async def send(self, data: bytes):
        self.writer.write(data)
        await self.writer.drain()

    def take_telnet(self):
        """Takes the client's telnet sequences out of the buffered bytes and reports them."""
        kept = bytearray()
        data = self.buffered
        i = 0
        while i < len(data):
            if data[i] != IAC:
                kept.append(data[i])
                i += 1
            elif i + 1 >= len(data) or (data[i + 1] in VERBS and i + 2 >= len(data)):
                break  # the rest of the sequence is still on its way
            elif data[i + 1] in VERBS:
                say("TELNET %s %d" % (VERBS[data[i + 1]], data[i + 2]))
                i += 3
            else:
                i += 2
        self.buffered = bytes(kept) + data[i:]

    async def line(self):
        while True:
            self.take_telnet()
            if b"\n" in self.buffered:
                line, _, self.buffered = self.buffered.partition(b"\n")
                line = line.rstrip(b"\r")
                say("RECV " + shown(line))
                return line
            chunk = await self.reader.read(4096)
            if not chunk:
                raise ConnectionError("closed by client")
            self.buffered += chunk

    async def play(self):
        await self.send(BANNER + ASKS + b"By what name do you wish to be known? ")
        name = await self.line()
        await self.send(b"Password: " + bytes([IAC, WILL, ECHO]))
        say("SENT password prompt")
        await self.line()
        await self.send(bytes([IAC, WONT, ECHO]) + b"\r\nWelcome, " + name + b".\r\n" + ASKS + COPY_LINE + PROMPT)
        say("SENT welcome")
        while True:
            line = await self.line()
            if line == b"quit":
                await self.send(b"Goodbye.\r\n")
                self.writer.close()
                await self.writer.wait_closed()
                raise ConnectionError("quit")
            await self.send(b"You say '" + line + b"'\r\n" + PROMPT)


async def serve(args):
    directory = tempfile.mkdtemp(prefix="vandrel-telnet-mud-")
    try:
        context = make_certificate(directory)
        count = [0]

        async def handle(reader, writer):
            count[0] += 1
            say("CONNECT %d" % count[0])
            try:
                await Session(count[0], reader, writer).play()
            except (ConnectionError, OSError) as error:
                say("CLOSED %s" % error)
            finally:
                writer.transport.abort()

        server = await asyncio.start_server(handle, "127.0.0.1", 0, ssl=context, ssl_handshake_timeout=10)
        say("PORT %d" % server.sockets[0].getsockname()[1])
        say("CERT %s" % os.path.join(directory, "cert.pem"))
        # Stopped by its parent: leave through the normal path so the certificate is removed.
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
    parser.add_argument("--max-seconds", type=float, default=300)
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
