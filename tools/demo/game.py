"""The demo game: a few rooms to walk, a wolf to fight, and the panel features around them."""
import asyncio
import random
import re

from demo.features import FEATURES

# Telnet: the password prompt hides the typed text (the game's server asks with DONT/DO ECHO).
ECHO_OFF = bytes([255, 254, 1])
ECHO_ON = bytes([255, 253, 1])

SHORT = {"n": "north", "s": "south", "e": "east", "w": "west", "u": "up", "d": "down",
         "ne": "northeast", "nw": "northwest", "se": "southeast", "sw": "southwest"}

DEMO_ANSWERS = {
    "version": "Vandrel demo server, version 1.0 (a stand-in for the game).",
    "help": "Commands: north, south, east, west (or n, s, e, w), look, kill, score, inventory, recall, quit.",
    "help me": "New here? Walk with the compass buttons, fight the wolf north of the gate, and chat on the "
               "channel window's tabs.",
}


class Room:
    def __init__(self, title, text, exits, monster=None, pos=(0, 0), terrain=0, area="", road=False, path=False,
                 doors=()):
        self.title = title
        self.text = text
        # direction -> room key
        self.exits = exits
        self.monster = monster
        # Where the room lies (x east, y south), what it looks like on the map, the area it
        # belongs to, and which of its exits are doors.
        self.pos = pos
        self.terrain = terrain
        self.area = area
        self.road = road
        self.path = path
        self.doors = set(doors)


ROOMS = {
    "square": Room("\x1b[1m\x1b[33mTown Square\x1b[0m",
                   "A fountain splashes in the middle of the cobbled square. Lanterns sway in the wind.",
                   {"north": "gate", "east": "inn", "west": "road"},
                   pos=(0, 0), terrain=10, area="Town of Vandrel", road=True, doors=("east",)),
    "gate": Room("\x1b[1m\x1b[36mNorth Gate\x1b[0m",
                 "The great wooden gate stands open. A \x1b[32mgreen\x1b[0m meadow stretches beyond it.",
                 {"south": "square", "north": "meadow"}, monster="a grey wolf",
                 pos=(0, -1), terrain=1, area="Town of Vandrel", road=True),
    "inn": Room("\x1b[1m\x1b[35mThe Sleeping Dragon\x1b[0m",
                "A warm inn smelling of bread and ale. A \x1b[31mred\x1b[0m fire crackles in the hearth.",
                {"west": "square"}, pos=(1, 0), terrain=2, area="Town of Vandrel", doors=("west",)),
    "road": Room("\x1b[1m\x1b[33mWest Road\x1b[0m",
                 "A paved road leaves the town between rows of poplars.",
                 {"east": "square", "west": "crossing"}, pos=(-1, 0), terrain=28, area="Town of Vandrel", road=True),
    "crossing": Room("\x1b[1m\x1b[33mCrossroads\x1b[0m",
                     "The road meets a cart track among the fields.",
                     {"east": "road"}, pos=(-2, 0), terrain=14, area="Vandrel Fields", road=True),
    "meadow": Room("\x1b[1m\x1b[32mMeadow\x1b[0m",
                   "Tall grass waves in the wind. A path leads north-east into the woods.",
                   {"south": "gate", "northeast": "forest", "west": "shore"},
                   pos=(0, -2), terrain=3, area="Northern Meadows", path=True),
    "forest": Room("\x1b[1m\x1b[32mDark Forest\x1b[0m",
                   "Old pines stand close together, and little light reaches the ground.",
                   {"southwest": "meadow"}, pos=(1, -3), terrain=6, area="Northern Meadows"),
    "shore": Room("\x1b[1m\x1b[34mLake Shore\x1b[0m",
                  "Reeds line the shore of a still, deep lake to the west.",
                  {"east": "meadow"}, pos=(-1, -2), terrain=8, area="Northern Meadows", path=True),
    "lake": Room("\x1b[1m\x1b[34mDeep Lake\x1b[0m", "Cold, deep water.", {}, pos=(-2, -2), terrain=20,
                 area="Northern Meadows"),
}


class Fight:
    """One fight against a monster; the numbers are per cent (enemy) and points (character)."""

    def __init__(self, enemy):
        self.enemy = enemy
        self.enemy_percent = 100
        self.rounds = 0
        self.won = None


class DemoGame:
    ROUND_SECONDS = 1.5

    def __init__(self, session, features=None):
        self.session = session
        # Each connection gets features of its own: they keep state (the group, open popups).
        self.features = [type(each)() for each in FEATURES] if features is None else features
        self.room = "square"
        self.name = "Wanderer"
        self.hp, self.max_hp = 120, 120
        self.mana, self.max_mana = 80, 80
        self.move, self.max_move = 100, 100
        self.fight = None
        self._fighting = None

    # Sending --------------------------------------------------------------------------------
    async def out(self, text):
        # A ';' in game text would start a tag in the client: the game never sends one.
        assert ";" not in re.sub(r"\x1b\[[0-9;]*m", "", text), text
        await self.session.send(text.replace("\n", "\r\n").encode("latin-1", "replace"))

    async def tag(self, name, data=""):
        """One tag of the game's framing; the data must not hold a ';'."""
        assert ";" not in name and ";" not in data
        await self.session.send((";s%s;%s;e%s;" % (name, data, name)).encode("latin-1", "replace"))

    async def prompt(self):
        await self.out("\x1b[36m<%dhp %dm %dmv>\x1b[0m " % (self.hp, self.mana, self.move))

    async def ask(self, prompt):
        await self.out(prompt)
        return (await self.session.next_line(timeout=3600)).decode("latin-1").strip()

    async def each(self, hook, *args):
        answered = False
        for feature in self.features:
            answered = (await getattr(feature, hook)(self, *args)) or answered
        return answered

    # The game ---------------------------------------------------------------------------------
    async def look(self):
        room = ROOMS[self.room]
        text = "\n%s\n%s\n" % (room.title, room.text)
        if room.monster:
            text += "\x1b[31m%s%s is here, growling.\x1b[0m\n" % (room.monster[0].upper(), room.monster[1:])
        await self.out(text + "\x1b[36m[Exits: %s]\x1b[0m\n" % " ".join(room.exits))
        await self.each("on_look")
        await self.prompt()

    async def walk(self, direction):
        room = ROOMS[self.room]
        if self.fight:
            await self.out("You are fighting for your life!\n")
            await self.prompt()
        elif direction in room.exits:
            old = self.room
            self.room = room.exits[direction]
            self.move = max(0, self.move - 2)
            await self.each("on_move", direction, old)
            await self.look()
        else:
            await self.out("\x1b[31mAlas, you cannot go that way.\x1b[0m\n")
            await self.each("on_blocked", direction)
            await self.prompt()

    async def recall(self):
        if self.fight:
            await self.out("You are fighting for your life!\n")
            await self.prompt()
        elif self.room == "square":
            await self.out("You are already in the Town Square.\n")
            await self.prompt()
        else:
            self.room = "square"
            await self.out("You pray for recall, and the world blurs around you.\n")
            await self.look()

    async def start_fight(self):
        room = ROOMS[self.room]
        if self.fight:
            await self.out("You are already fighting!\n")
        elif not room.monster:
            await self.out("There is nothing here to fight.\n")
        else:
            self.fight = Fight(room.monster)
            await self.out("\x1b[1m\x1b[31mYou attack %s!\x1b[0m\n" % room.monster)
            await self.each("on_fight_start", self.fight)
            self._fighting = asyncio.ensure_future(self.fight_rounds())
        await self.prompt()

    async def fight_rounds(self):
        fight = self.fight
        while fight.won is None and fight.rounds < 40:
            await asyncio.sleep(self.ROUND_SECONDS)
            fight.rounds += 1
            hit = random.randint(8, 22)
            bite = random.randint(4, 14)
            fight.enemy_percent = max(0, fight.enemy_percent - hit)
            self.hp = max(1, self.hp - bite)
            await self.out("You hit %s. %s bites you.\n" % (fight.enemy, fight.enemy.capitalize()))
            if fight.enemy_percent == 0:
                fight.won = True
            elif self.hp <= 10:
                fight.won = False
            await self.each("on_fight_round", fight)
            await self.prompt()
        fight.won = bool(fight.won)
        self.fight = None
        await self.out("\x1b[1m\x1b[32m%s dies.\x1b[0m\n" % fight.enemy.capitalize() if fight.won
                       else "\x1b[1m\x1b[31mYou flee, bleeding.\x1b[0m\n")
        await self.each("on_fight_end", fight)
        await self.prompt()

    async def heal(self):
        """Resting heals between fights."""
        while True:
            await asyncio.sleep(3)
            if not self.fight:
                self.hp = min(self.max_hp, self.hp + 6)
                self.mana = min(self.max_mana, self.mana + 4)
                self.move = min(self.max_move, self.move + 5)

    async def play(self):
        await self.out("\x1b[1m\x1b[34m*** Welcome to the Vandrel demo server ***\x1b[0m\n"
                       "This is a local stand-in for the game, for trying the client.\n\n")
        self.name = await self.ask("By what name do you wish to be known? ") or "Wanderer"
        await self.session.send(b"Password: " + ECHO_OFF)
        await self.session.next_line(timeout=3600)
        await self.session.send(ECHO_ON + b"\r\n")
        await self.tag("login", self.name)
        await self.out("\x1b[1m\x1b[32mWelcome, %s!\x1b[0m Type n, s, e, w, look, kill or quit.\n"
                       "The Preferences and Themes menus change the client's panels and colours.\n" % self.name)
        # The game points the player at the command line, as the real one does for newcomers.
        await self.tag("config", "input_window flash")
        background = [asyncio.ensure_future(self.heal())]
        background += [asyncio.ensure_future(feature.ticker(self)) for feature in self.features]
        try:
            await self.each("on_login")
            await self.look()
            return await self.command_loop()
        finally:
            for task in background + ([self._fighting] if self._fighting else []):
                task.cancel()

    async def command_loop(self):
        while True:
            command = (await self.session.next_line(timeout=3600)).decode("latin-1").strip()
            word = command.lower()
            word = SHORT.get(word, word)
            if word in ("quit", "quit -f"):
                # "quit -f" is how the client's Logoff buttons leave: the character is saved.
                await self.out("Farewell.\n" if word == "quit" else "Farewell. Your character has been saved.\n")
                return "quit"
            if word == "quit -check":
                # The client asks before it closes while a character plays; nothing to prepare here.
                await self.prompt()
            elif word == "recall":
                await self.recall()
            elif word in DEMO_ANSWERS:
                # What the Help menu's items and "About" ask the game.
                await self.out(DEMO_ANSWERS[word] + "\n")
                await self.prompt()
            elif word in ("look", "l", ""):
                await self.look()
            elif word in SHORT.values():
                await self.walk(word)
                if self.room == "inn" and word == "east":
                    # Entering the inn: the game draws the eye to the main text.
                    await self.tag("config", "main_window flash")
            elif word.split()[0] in ("kill", "k", "fight"):
                await self.start_fight()
            elif not await self.each("on_command", command):
                await self.out("\x1b[31mYou cannot do that here.\x1b[0m\n")
                await self.prompt()
