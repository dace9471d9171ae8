"""The status panels' part of the demo: hit points, mana and movement, the enemy's health with its
name, experience, the state icons and a sky that runs through a day in about a minute and a half."""
import asyncio
import random
import time

from demo.feature import Feature

# Icons: not wielding, asleep, burning hands, shocking grasp, sickening touch.
ICONS_RESTING = "10000"
ICONS_ASLEEP = "11000"
SPELLS = ["00100", "00010", "00001"]

# Sky flags per room: outdoors, sky visible, overcast.
SKY_FLAGS = {"square": "110", "gate": "111", "inn": "000"}
TERRAIN = {"square": 1, "gate": 2, "inn": 0}
# In-game minutes that pass per real second.
MINUTES_PER_SECOND = 15


def time_text(minute):
    hour, rest = divmod(minute, 60)
    suffix = "am" if hour < 12 else "pm"
    return "%d:%02d %s" % ((hour + 11) % 12 + 1, rest, suffix)


def tag_bytes(name, data=""):
    return (";s%s;%s;e%s;" % (name, data, name)).encode("latin-1")


# A fixed picture for the end-to-end test: the bars' lengths follow these numbers.
SCENARIO_TAGS = [
    ("hp", "60 120 20 80 75 100"),
    ("enemyhp", "40 a grey wolf"),
    ("xpp", "300 900"),
    ("icons", "10001"),
    ("skystate", "110 3 720 12:00 pm"),
]


async def scenario_status_panels(session):
    """A character logs in, then every status tag arrives once (SCENARIO_TAGS); then the status
    display's border is flashed every five seconds, so a watcher always finds one under way."""
    await session.send(b";slogin;Tester;elogin;Welcome, Tester.\r\n")
    await asyncio.sleep(0.5)
    await session.send(b"".join(tag_bytes(name, data) for name, data in SCENARIO_TAGS) + b"The status tags.\r\n")
    print("SENT status", flush=True)
    for _ in range(20):
        await asyncio.sleep(5)
        await session.send(tag_bytes("config", "status_bar flash"))
        print("SENT flash", flush=True)


async def stream(session, hp_per_second, seconds=10):
    """Game text (a line every 50 ms) with or without a stream of changing "hp" tags, sent in
    batches every 10 ms; the last line is "stream end"."""
    await session.send(b";slogin;Tester;elogin;Welcome, Tester.\r\n")
    await asyncio.sleep(1)
    loop = asyncio.get_running_loop()
    start = loop.time()
    print("STREAM start", flush=True)
    step, sent = 0, 0
    while loop.time() - start < seconds:
        step += 1
        batch = b""
        while sent < hp_per_second * (loop.time() - start):
            sent += 1
            batch += tag_bytes("hp", "%d 1000 %d 500 %d 300" % (sent % 1000, sent % 500, sent % 300))
        if step % 5 == 0:
            batch += b"Line %d of the game text beside the tags.\r\n" % step
        await session.send(batch)
        await asyncio.sleep(0.01)
    await session.send(b"stream end\r\n")
    print("STREAM end %.6f %d" % (time.monotonic(), sent), flush=True)


async def scenario_status_hp_stream(session):
    await stream(session, 1000)


async def scenario_status_text_stream(session):
    await stream(session, 0)


class StatusFeature(Feature):
    scenarios = {"status_panels": scenario_status_panels, "status_hp_stream": scenario_status_hp_stream,
                 "status_text_stream": scenario_status_text_stream}

    def __init__(self):
        self.minute = 6 * 60
        self.experience = [420, 130]
        self.asleep = False

    async def send_points(self, game):
        await game.tag("hp", "%d %d %d %d %d %d" % (game.hp, game.max_hp, game.mana, game.max_mana, game.move,
                                                    game.max_move))

    async def send_sky(self, game):
        await game.tag("skystate", "%s %d %d %s" % (SKY_FLAGS.get(game.room, "110"), TERRAIN.get(game.room, 1),
                                                   self.minute, time_text(self.minute)))

    async def send_experience(self, game):
        await game.tag("xpp", " ".join(str(v) for v in self.experience))

    async def on_login(self, game):
        await self.send_points(game)
        await self.send_experience(game)
        await game.tag("icons", ICONS_RESTING)
        await game.tag("ncombat")
        await self.send_sky(game)

    async def on_move(self, game, direction, old_room):
        await self.send_points(game)
        await self.send_sky(game)

    async def on_command(self, game, command):
        word = command.strip().lower()
        if word in ("sleep", "wake"):
            self.asleep = word == "sleep"
            await game.out("You fall asleep.\n" if self.asleep else "You wake up.\n")
            await game.tag("icons", ICONS_ASLEEP if self.asleep else ICONS_RESTING)
            await game.prompt()
            return True
        return False

    async def on_fight_round(self, game, fight):
        # The character throws a spell now and then; it costs mana.
        if game.mana >= 5 and random.random() < 0.6:
            game.mana -= random.randint(3, 8)
            await game.tag("icons", random.choice(SPELLS))
        await self.send_points(game)
        await game.tag("enemyhp", "%d %s" % (fight.enemy_percent, fight.enemy))

    async def on_fight_end(self, game, fight):
        await game.tag("ncombat")
        await game.tag("icons", ICONS_RESTING)
        if fight.won:
            if max(self.experience) >= 1000:
                # A level gained: that bar starts again, and another kind of progress appears.
                self.experience = [v if v < 1000 else 50 for v in self.experience]
                if len(self.experience) < 8:
                    self.experience.append(random.randint(20, 200))
            else:
                self.experience = [min(1000, v + random.randint(120, 320)) for v in self.experience]
            await self.send_experience(game)
        await self.send_points(game)

    async def ticker(self, game):
        last = None
        while True:
            await asyncio.sleep(1)
            self.minute = (self.minute + MINUTES_PER_SECOND) % 1440
            await self.send_sky(game)
            points = (game.hp, game.mana, game.move)
            # Resting heals: the bars follow.
            if points != last:
                last = points
                await self.send_points(game)
