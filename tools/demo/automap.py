"""The automap's part of the demo: a map of the rooms around the character after every look and
move, the area's name, the combat flag while fighting, and a bump on a walk into a wall.

The map payload describes 23 by 23 cells around the character's room (11, 11): rooms at odd
columns and rows, walls between them, corners where four rooms meet. Room (x, y) of the world
sits at cell (11 + 2 dx, 11 + 2 dy) relative to the character.
"""
import asyncio

from demo.buttons import dirs_payload, exit_mask
from demo.feature import Feature


def rooms():
    # The game imports the features, so its world is looked up when a map is made.
    from demo.game import ROOMS
    return ROOMS

SLIDES = {"north": "A", "east": "B", "south": "C", "west": "D",
          "northeast": "E", "southeast": "F", "southwest": "G", "northwest": "H"}
WALKFAIL = {"north": 0, "east": 1, "south": 2, "west": 3,
            "northeast": 4, "southeast": 5, "southwest": 6, "northwest": 7}
STEPS = {"north": (0, -1), "east": (1, 0), "south": (0, 1), "west": (-1, 0),
         "northeast": (1, -1), "southeast": (1, 1), "southwest": (-1, 1), "northwest": (-1, -1)}
OPEN, DOOR, WALL, NO_DIAGONAL = 0, 2, 4, 4


def room_at(pos):
    for key, room in rooms().items():
        if room.pos == pos:
            return key, room
    return None, None


def connector(pos, direction):
    """The wall on one side of a room: open through an exit, a door, or closed."""
    _, room = room_at(pos)
    if room is None:
        return OPEN
    if direction not in room.exits:
        return WALL
    return DOOR if direction in room.doors else OPEN


def map_payload(centre, slide="@"):
    """The "map" tag's payload for the character standing at the room key centre."""
    cx, cy = rooms()[centre].pos
    cells = {}

    def world(x, y):
        return (cx + (x - 11) // 2, cy + (y - 11) // 2)

    def chr64(value):
        return chr(64 + value)

    lines = []
    # North-south walls: between the rooms above and below each even row.
    for y in range(0, 23, 2):
        row = ""
        for x in range(1, 22, 2):
            above, below = world(x, y - 1), world(x, y + 1)
            value = max(connector(above, "south") if room_at(above)[1] else OPEN,
                        connector(below, "north") if room_at(below)[1] else OPEN)
            row += chr64(value)
        lines.append(row)
    # East-west walls.
    for y in range(1, 22, 2):
        row = ""
        for x in range(0, 23, 2):
            left, right = world(x - 1, y), world(x + 1, y)
            value = max(connector(left, "east") if room_at(left)[1] else OPEN,
                        connector(right, "west") if room_at(right)[1] else OPEN)
            row += chr64(value)
        lines.append(row)
    # Corners: diagonal A joins north-west and south-east, B north-east and south-west.
    for diagonal in ("A", "B"):
        for y in range(0, 23, 2):
            row = ""
            for x in range(0, 23, 2):
                if diagonal == "A":
                    upper, direction = world(x - 1, y - 1), "southeast"
                else:
                    upper, direction = world(x + 1, y - 1), "southwest"
                _, room = room_at(upper)
                row += chr64(OPEN if room and direction in room.exits else NO_DIAGONAL)
            lines.append(row)
    # Rooms: terrain, flags (2 road, 4 path, 1 star on the inn), seed, and a spare value.
    for y in range(1, 22, 2):
        row = ""
        for x in range(1, 22, 2):
            key, room = room_at(world(x, y))
            if room is None:
                row += "@@@@"
                continue
            flags = (2 if room.road else 0) | (4 if room.path else 0) | (1 if key == "inn" else 0)
            seed = 1 + list(rooms()).index(key) * 17
            row += chr64(room.terrain) + chr64(flags) + chr64(seed) + "@"
        lines.append(row)
    return slide + "\n".join(lines) + "\n"


class AutomapFeature(Feature):
    def __init__(self):
        self.slide = "@"

    async def on_look(self, game):
        room = rooms()[game.room]
        # The exits ("dirs") come from the button bar's feature; the map's arrows take them too.
        await game.tag("areaname", room.area)
        await game.tag("map", map_payload(game.room, self.slide))
        self.slide = "@"

    async def on_move(self, game, direction, old_room):
        self.slide = SLIDES.get(direction, "@")

    async def on_blocked(self, game, direction):
        if direction in WALKFAIL:
            await game.tag("walkfail", str(WALKFAIL[direction]))

    async def on_fight_start(self, game, fight):
        await game.tag("combat")

    async def on_fight_end(self, game, fight):
        await game.tag("ncombat")


async def scenario_automap(session):
    """The character in the town square with its map; the server then logs what the client
    sends (a click on an arrow walks)."""
    class quiet_game:
        room = "square"

        async def tag(self, name, data=""):
            await session.send((";s%s;%s;e%s;" % (name, data, name)).encode("latin-1"))

    await session.send(b";slogin;Tester;elogin;Welcome, Tester.\r\n")
    await asyncio.sleep(0.5)
    game = quiet_game()
    await game.tag("dirs", dirs_payload(exit_mask(rooms()[game.room])))
    await AutomapFeature().on_look(game)
    await session.send(b"The map shows the town.\r\n")


AutomapFeature.scenarios = {"automap": scenario_automap}
