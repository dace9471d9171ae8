#!/usr/bin/env python3
"""A small plain-telnet MUD on loopback for the demo: the client as a player of any MUD sees it.

Unencrypted TCP, as most MUD servers are. It offers CHARSET (UTF-8 or ISO-8859-1, whichever the
client accepts) and writes its text in that encoding: rooms in several languages, a map drawn with
box-drawing characters, and what the player says echoed back in any script. Prints "PORT <n>",
then "CONNECT <n>", "RECV <line>" (control and non-ASCII bytes as \\xNN) and "CLOSED <why>".
Stops by itself after --max-seconds.

Commands: look, map, languages, say <text>, help, quit.
"""
import argparse
import asyncio
import signal

IAC, DONT, DO, WONT, WILL, SB, SE = 255, 254, 253, 252, 251, 250, 240
CHARSET = 42
CHARSET_REQUEST, CHARSET_ACCEPTED, CHARSET_REJECTED = 1, 2, 3
LINE_LIMIT = 4096

ROOMS = {
    "plaza": ("\x1b[1;33mPlaza del Café\x1b[0m",
              "Una fuente de piedra murmura en el centro; huele a café y a crème brûlée.\r\n"
              "Exits: \x1b[1;32mnorth\x1b[0m (Площадь), \x1b[1;32meast\x1b[0m (茶館)."),
    "north": ("\x1b[1;33mКрасная площадь\x1b[0m",
              "Снег скрипит под ногами. Мимо проходит торговец с самоваром.\r\n"
              "Exits: \x1b[1;32msouth\x1b[0m (Plaza del Café)."),
    "east": ("\x1b[1;33m古い茶館 · Old tea house\x1b[0m",
             "木の机と湯気の立つ急須。Ein Gast grüßt: „Guten Tag!“ Ένας γέρος διαβάζει εφημερίδα.\r\n"
             "Exits: \x1b[1;32mwest\x1b[0m (Plaza del Café)."),
}
EXITS = {("plaza", "north"): "north", ("plaza", "n"): "north", ("plaza", "east"): "east",
         ("plaza", "e"): "east", ("north", "south"): "plaza", ("north", "s"): "plaza",
         ("east", "west"): "plaza", ("east", "w"): "plaza"}
MAP = ("┌─────────┐\r\n"
       "│ Площадь │\r\n"
       "└────┬────┘\r\n"
       "┌────┴────┐   ┌──────┐\r\n"
       "│  Plaza  ├───┤ 茶館 │\r\n"
       "└─────────┘   └──────┘")
LANGUAGES = ("Français : « Où est la bibliothèque ? »\r\n"
             "Deutsch: Größe, Übermut, Straße\r\n"
             "Português: ação, coração, pão\r\n"
             "Русский: Съешь же ещё этих мягких французских булок\r\n"
             "Ελληνικά: Καλημέρα κόσμε\r\n"
             "中文：你好，世界 · 日本語：こんにちは · 한국어: 안녕하세요\r\n"
             "Symbols: ♥ ♦ ♣ ♠ ★ ☺ → ← ↑ ↓ ✓")
HELP = "Commands: look, map, languages, say <text>, n/e/s/w, quit."
PROMPT = "> "


def say(text):
    print(text, flush=True)


def shown(data: bytes) -> str:
    return "".join(chr(b) if 32 <= b < 127 and b != 92 else "\\x%02x" % b for b in data)


class Session:
    def __init__(self, reader, writer):
        self.reader = reader
        self.writer = writer
        self.buffered = b""
        self.encoding = "utf-8"
        self.room = "plaza"

    async def send_bytes(self, data: bytes):
        self.writer.write(data)
        await self.writer.drain()

    async def send(self, text: str):
        # A character the chosen encoding lacks goes out as '?', as Latin-1 servers do.
        await self.send_bytes(text.encode(self.encoding, errors="replace"))

    def take_telnet(self):
        """Takes the client's telnet sequences out of the buffered bytes; answers CHARSET."""
        kept = bytearray()
        data = self.buffered
        i = 0
        answers = []
        while i < len(data):
            if data[i] != IAC:
                kept.append(data[i])
                i += 1
                continue
            if i + 1 >= len(data):
                break
            verb = data[i + 1]
            if verb in (WILL, WONT, DO, DONT):
                if i + 2 >= len(data):
                    break
                if verb == DO and data[i + 2] == CHARSET:
                    answers.append(bytes([IAC, SB, CHARSET, CHARSET_REQUEST]) + b";UTF-8;ISO-8859-1" +
                                   bytes([IAC, SE]))
                i += 3
            elif verb == SB:
                end = data.find(bytes([IAC, SE]), i)
                if end < 0:
                    break
                body = data[i + 2:end]
                if len(body) >= 2 and body[0] == CHARSET and body[1] == CHARSET_ACCEPTED:
                    chosen = body[2:].decode("ascii", errors="replace").strip().upper()
                    self.encoding = "latin-1" if chosen in ("ISO-8859-1", "LATIN1", "ISO_8859-1") else "utf-8"
                    say("CHARSET " + self.encoding)
                i = end + 2
            else:
                i += 2
        self.buffered = bytes(kept) + data[i:]
        return answers

    async def line(self):
        for _ in range(100000):
            for answer in self.take_telnet():
                await self.send_bytes(answer)
            if b"\n" in self.buffered:
                line, _, self.buffered = self.buffered.partition(b"\n")
                line = line.rstrip(b"\r")[:LINE_LIMIT]
                say("RECV " + shown(line))
                return line.decode(self.encoding, errors="replace")
            if len(self.buffered) > LINE_LIMIT * 4:
                self.buffered = b""
            chunk = await self.reader.read(4096)
            if not chunk:
                raise ConnectionError("closed by client")
            self.buffered += chunk
        raise ConnectionError("too many reads for one line")

    async def look(self):
        title, text = ROOMS[self.room]
        await self.send(title + "\r\n" + text + "\r\n")

    async def play(self):
        await self.send_bytes(bytes([IAC, WILL, CHARSET]))
        await self.send("\x1b[1;36mWelcome to the demo world of plain telnet.\x1b[0m " + HELP + "\r\n\r\n")
        await self.look()
        await self.send(PROMPT)
        while True:
            text = (await self.line()).strip()
            word, _, rest = text.partition(" ")
            word = word.lower()
            if word == "quit":
                await self.send("Adiós. До свидания. さようなら.\r\n")
                self.writer.close()
                raise ConnectionError("quit")
            if word in ("look", "l", ""):
                if word:
                    await self.look()
            elif word == "map":
                await self.send(MAP + "\r\n")
            elif word == "languages":
                await self.send(LANGUAGES + "\r\n")
            elif word == "say":
                await self.send("You say '%s'\r\n" % rest)
            elif word == "help":
                await self.send(HELP + "\r\n")
            elif (self.room, word) in EXITS:
                self.room = EXITS[(self.room, word)]
                await self.look()
            else:
                await self.send("¿Qué? Huh? Что? (%s)\r\n" % HELP)
            await self.send(PROMPT)


async def serve(args):
    count = [0]

    async def handle(reader, writer):
        count[0] += 1
        say("CONNECT %d" % count[0])
        try:
            await Session(reader, writer).play()
        except (ConnectionError, OSError) as error:
            say("CLOSED %s" % error)
        finally:
            writer.transport.abort()

    server = await asyncio.start_server(handle, "127.0.0.1", args.port)
    say("PORT %d" % server.sockets[0].getsockname()[1])
    done = asyncio.get_running_loop().create_future()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, lambda: done.done() or done.set_result("terminated"))
    asyncio.get_running_loop().call_later(args.max_seconds, lambda: done.done() or done.set_result("max-seconds"))
    why = await done
    server.close()
    say("STOP " + why)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0, help="the loopback port (default: a free one)")
    parser.add_argument("--max-seconds", type=float, default=12 * 3600)
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
