"""Sound tags of the demo game: a door at the inn, a footstep on every move, the blows of a
fight. The demo's soundpack (made by tools/make_demo_sounds.py under demo/ in the soundpack
folder) holds these sounds."""
import asyncio

from demo.feature import Feature


async def scenario_sound_tag(session):
    """One sound tag after the login: the sound test/tone, whose file the test provides."""
    await session.send(b";ssound;test/tone now;esound;Sound tag sent.\r\n")
    print("SENT sound", flush=True)
    # Enough time for the test to type its own sound command.
    await asyncio.sleep(3600)


class Sounds(Feature):
    scenarios = {"sound_tag": scenario_sound_tag}

    async def on_move(self, game, direction, old_room):
        await game.tag("sound", "demo/footstep")
        if "inn" in (old_room, game.room):
            await game.tag("sound", "demo/door")

    async def on_blocked(self, game, direction):
        await game.tag("sound", "demo/footstep")

    async def on_fight_round(self, game, fight):
        await game.tag("sound", "demo/hit")
        await game.tag("sound", "demo/bite")

    async def on_fight_end(self, game, fight):
        await game.tag("sound", "demo/victory" if fight.won else "demo/flee")
