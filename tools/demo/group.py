"""The group display's part of the demo: companions to join, who fight beside the character.

"group" (or "join") joins the adventurers at the fountain; "ungroup" (or "leave") leaves them.
While grouped, every fight round hurts and tires the companions, resting heals them, and each
change sends the "group" tag: one line per member, six numbers (hp, hp max, mana, mana max,
move, move max) and the name; a name part beginning with "." is a follower (a short row), with
"-" a follower listed after a separator.
"""
import asyncio
import random

from demo.feature import Feature


class Member:
    def __init__(self, name, hp, mana, move, mark=""):
        self.name = name
        self.hp = self.max_hp = hp
        self.mana = self.max_mana = mana
        self.move = self.max_move = move
        # "" a full row, "." a follower, "-" a follower after the separator.
        self.mark = mark

    def line(self):
        # As the game writes them: ".Fido." and "-Wisp".
        name = self.mark + self.name + (self.mark if self.mark == "." else "")
        return "%d %d %d %d %d %d %s" % (self.hp, self.max_hp, self.mana, self.max_mana, self.move,
                                          self.max_move, name)


def companions():
    return [Member("Brannoc", 160, 20, 110), Member("Ilsa", 70, 140, 90), Member("Fido", 45, 0, 130, "."),
            Member("Wisp", 25, 60, 60, "-")]


def group_payload(game, members):
    """The character leads the group: its own line comes first."""
    leader = "%d %d %d %d %d %d %s" % (game.hp, game.max_hp, game.mana, game.max_mana, game.move, game.max_move,
                                       game.name)
    return "\n".join([leader] + [m.line() for m in members])


async def scenario_group(session):
    """The character Tester plays in a group of three full members and two followers, one of
    them after the separator; "leave" sends the empty list, "group" the list again."""
    await session.send(b";slogin;Tester;elogin;Welcome, Tester.\r\n")
    print("SENT login", flush=True)
    members = [Member("Tester", 100, 100, 100), Member("Brannoc", 160, 20, 110), Member("Ilsa", 70, 140, 90),
               Member("Fido", 45, 0, 130, "."), Member("Wisp", 25, 60, 60, "-")]
    # Points that fill each bar to a different, recognisable length; no hit-point bar is full, so
    # even inverted (the missing points) and side by side every member shows some red.
    for m, (hp, mana, move) in zip(members, [(90, 50, 25), (40, 20, 110), (35, 140, 45), (40, 0, 65),
                                             (5, 60, 30)]):
        m.hp, m.mana, m.move = hp, mana, move
    payload = "\n".join(m.line() for m in members).encode()
    await session.send(b";sgroup;" + payload + b";egroup;")
    print("SENT group", flush=True)
    while True:
        line = (await session.next_line(timeout=3600)).strip()
        if line == b"leave":
            await session.send(b";sgroup;;egroup;")
            print("SENT empty group", flush=True)
        elif line == b"group":
            await session.send(b";sgroup;" + payload + b";egroup;")
            print("SENT group", flush=True)


class GroupFeature(Feature):
    def __init__(self):
        # The members per game, so two demo connections keep their own groups.
        self.groups = {}

    async def send(self, game):
        members = self.groups.get(id(game))
        await game.tag("group", group_payload(game, members) if members is not None else "")

    async def on_login(self, game):
        self.groups.pop(id(game), None)

    async def on_look(self, game):
        if game.room == "square" and id(game) not in self.groups:
            await game.out("Brannoc and Ilsa wait by the fountain with their pets, looking for company "
                           "(\x1b[1mgroup\x1b[0m joins them).\n")

    async def on_command(self, game, command):
        word = command.lower().split()[0] if command.split() else ""
        if word in ("group", "join"):
            if id(game) in self.groups:
                await game.out("You are already in a group with Brannoc, Ilsa, Fido and Wisp.\n")
            elif game.room != "square":
                await game.out("The adventurers wait at the fountain in the Town Square.\n")
            else:
                self.groups[id(game)] = companions()
                await game.out("\x1b[1m\x1b[32mBrannoc, Ilsa and their pets join your group.\x1b[0m\n"
                               "They follow you, and the group display shows how they fare.\n")
                await self.send(game)
            await game.prompt()
            return True
        if word in ("ungroup", "leave"):
            if self.groups.pop(id(game), None) is None:
                await game.out("You are not in a group.\n")
            else:
                await game.out("You leave the group. Brannoc waves goodbye.\n")
                await self.send(game)
            await game.prompt()
            return True
        return False

    async def on_fight_round(self, game, fight):
        members = self.groups.get(id(game))
        if members is None:
            return
        for m in members:
            m.hp = max(1, m.hp - random.randint(0, m.max_hp // 6))
            m.move = max(0, m.move - random.randint(1, 6))
            if m.max_mana and random.random() < 0.5:
                m.mana = max(0, m.mana - random.randint(5, 20))
        await self.send(game)

    async def on_fight_end(self, game, fight):
        if id(game) in self.groups:
            await self.send(game)

    async def ticker(self, game):
        while True:
            await asyncio.sleep(3)
            members = self.groups.get(id(game))
            if members is None or game.fight:
                continue
            changed = False
            for m in members:
                healed = (min(m.max_hp, m.hp + m.max_hp // 10), min(m.max_mana, m.mana + m.max_mana // 10),
                          min(m.max_move, m.move + 8))
                if healed != (m.hp, m.mana, m.move):
                    m.hp, m.mana, m.move = healed
                    changed = True
            if changed:
                await self.send(game)

    scenarios = {"group": scenario_group}
