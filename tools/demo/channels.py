"""The channel window and the popup windows: other players talking on two channels, a character
sheet popup refreshed by "divert" while it is open, and a who list."""
import asyncio
import random

from demo.feature import Feature

CHATTER = [
    ("chat", "Mira", "anyone seen the wolf near the north gate?"),
    ("chat", "Tobin", "it bit me twice, bring bandages"),
    ("auction", "Greta", "selling a \x1b[1m\x1b[33mgolden lantern\x1b[0m, 40 coins"),
    ("chat", "Mira", "the inn has fresh bread today"),
    ("auction", "Osric", "buying wolf pelts, good prices"),
    ("chat", "Tobin", "who is the new adventurer in the square?"),
]

POPUPS = [
    # name, title, size, command sent when the player opens it, options
    ("sheet", "Character Sheet", "36 9", "score", ""),
    ("who", "Who is Online", "30 7", "who", ""),
]

PLAYERS = ["Mira", "Tobin", "Greta", "Osric"]


async def say_on_channel(game, channel, who, text):
    await game.tag("chdiv", channel)
    await game.out("\x1b[35m[%s]\x1b[0m %s: %s\n" % (channel, who, text))
    await game.tag("chudiv")


async def window_definitions(game):
    for name, title, size, command, options in POPUPS:
        await game.tag("window_create", "%s\n%s\n%s\n%s\n%s" % (name, title, size, command, options))


def sheet_text(game):
    fight = "fighting %s" % game.fight.enemy if game.fight else "resting"
    return ("\x1b[1m\x1b[33m%s\x1b[0m the Wanderer\n"
            "Hit points: \x1b[32m%d\x1b[0m / %d\n"
            "Mana:       \x1b[36m%d\x1b[0m / %d\n"
            "Moves:      %d / %d\n"
            "Now:        %s\n" % (game.name, game.hp, game.max_hp, game.mana, game.max_mana, game.move,
                                  game.max_move, fight))


def who_text(game):
    lines = ["\x1b[1mPlayers in Vandrel\x1b[0m"] + ["  %s" % name for name in PLAYERS + [game.name]]
    return "\n".join(lines) + "\n"


class Channels(Feature):
    def __init__(self):
        self.open = set()

    async def on_login(self, game):
        self.open = set()
        await window_definitions(game)
        await game.out("Chat channels show in the tabbed channel window (Preferences, Tabbed Channel Window):\n"
                       "the buttons at the bottom, the Popups menu or Control-1 and Control-2 open the\n"
                       "character sheet and the who list.\n")

    async def refresh(self, game, name):
        """A popup is refilled whole: "divert" empties it, the text follows, "undivert" shows it."""
        text = sheet_text(game) if name == "sheet" else who_text(game)
        await game.tag("divert", name)
        await game.out(text)
        await game.tag("undivert")

    async def on_command(self, game, command):
        words = command.split()
        if len(words) == 3 and words[0] == "vclwindow" and words[1] in ("open", "close"):
            (self.open.add if words[1] == "open" else self.open.discard)(words[2])
            return True
        if command in ("score", "who"):
            name = "sheet" if command == "score" else "who"
            if name in self.open:
                await self.refresh(game, name)
            else:
                await game.out(sheet_text(game) if name == "sheet" else who_text(game))
                await game.prompt()
            return True
        return False

    async def on_fight_round(self, game, fight):
        if "sheet" in self.open:
            await self.refresh(game, "sheet")

    async def on_fight_end(self, game, fight):
        if "sheet" in self.open:
            await self.refresh(game, "sheet")

    async def ticker(self, game):
        step = 0
        while True:
            await asyncio.sleep(random.uniform(4, 8))
            channel, who, text = CHATTER[step % len(CHATTER)]
            step += 1
            # A line of its own in the main text too, and the prompt again after it.
            await game.out("\n")
            await say_on_channel(game, channel, who, text)
            await game.prompt()
            if step % 3 == 0 and "who" in self.open:
                await self.refresh(game, "who")

    scenarios = {}


async def scenario_channels_popups(session):
    """For the end-to-end test: two popups, a character sheet diverted, channel text on two
    channels with text for the main window between them, then whatever the client asks."""
    class Out:
        def __init__(self, session):
            self.session = session

        async def out(self, text):
            await self.session.send(text.replace("\n", "\r\n").encode("latin-1"))

        async def tag(self, name, data=""):
            await self.session.send((";s%s;%s;e%s;" % (name, data, name)).encode("latin-1"))

    game = Out(session)
    await game.tag("login", "Tester")
    await window_definitions(game)
    await game.tag("divert", "sheet")
    await game.out("SHEETLINE first\n")
    await game.tag("undivert")
    await game.out("MAINLINE before the channels\n")
    await say_on_channel(game, "chat", "Mira", "CHANLINE hello from chat")
    await say_on_channel(game, "auction", "Greta", "AUCTIONLINE a lantern")
    await game.out("MAINLINE after the channels\n")
    print("SENT channels_popups", flush=True)
    while True:
        line = (await session.next_line(timeout=3600)).decode("latin-1").strip()
        if line == "score":
            # Diversion empties the window first; appending adds behind.
            await game.tag("divert", "sheet")
            await game.out("SHEETLINE second\nSTRENGTH 18\n")
            await game.tag("undivert")
            await game.tag("append", "sheet")
            await game.out("SHEETLINE appended\n")
            await game.tag("unappend")
            print("SENT sheet", flush=True)
        elif line == "who":
            await game.tag("append", "who")
            await game.out("WHOLINE Mira\n")
            await game.tag("unappend")


Channels.scenarios = {"channels_popups": scenario_channels_popups}
