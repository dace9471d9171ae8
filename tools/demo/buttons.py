"""The button bars in the demo: hint buttons with useful commands for the room, labelled function
keys, and the exits of every room for the direction buttons."""
from demo.feature import Feature

# Exit bits of the "dirs" tag (and the automap).
EXIT_BITS = {"north": 1, "northeast": 2, "east": 4, "southeast": 8, "south": 16, "southwest": 32,
             "west": 64, "northwest": 128, "up": 256, "down": 512}
# The direction buttons' commands that the game's own walking does not know.
BUTTON_WALKS = {"nwest": "northwest", "neast": "northeast", "swest": "southwest", "seast": "southeast",
                "out": "out"}

FKEYS = ["Look around", "Kill the wolf", "Score", "Inventory", "Rest", "Who is on", "Time", "Help"]
FKEY_ANSWERS = {
    "f03": "You are %(name)s, a wanderer of some renown. HP %(hp)d/%(max_hp)d.",
    "f04": "You carry a rusty sword and a loaf of bread.",
    "f05": "You sit down and rest a moment.",
    "f06": "Players online: %(name)s (that is you).",
    "f07": "It is the third hour after noon.",
    "f08": "Buttons: the hints on the right, the function keys below, the compass above the hints.",
}


def exit_mask(room):
    mask = 0
    for direction in room.exits:
        mask |= EXIT_BITS.get(direction, 0)
    return mask


def dirs_payload(mask, word="on"):
    return "%s %c%c" % (word, ord("A") + mask // 32, ord("A") + mask % 32)


class Buttons(Feature):
    async def on_login(self, game):
        # The demo shows every bar: the game may switch the player's panels on.
        await game.tag("config", "direction_buttons enable")
        await game.tag("config", "fkey_buttons enable")
        await game.tag("bclear")
        await game.tag("b1", "Look\nlook")
        await game.tag("b3", "Score\nscore")
        await game.tag("b4", "Inventory\ninventory")
        await game.tag("b12", "Quit\nquit")
        for number, label in enumerate(FKEYS, 1):
            await game.tag("bf%d" % number, label)

    async def on_look(self, game):
        from demo.game import ROOMS  # the game module imports the features first
        room = ROOMS[game.room]
        await game.tag("dirs", dirs_payload(exit_mask(room)))
        # The fight button only where there is something to fight.
        if room.monster:
            await game.tag("b2", "Kill wolf\nkill wolf")
        else:
            await game.tag("b2", "Kill wolf")

    async def on_command(self, game, command):
        word = command.strip().lower()
        if word in BUTTON_WALKS:
            await game.walk(BUTTON_WALKS[word])
            return True
        if word == "f01":
            await game.look()
            return True
        if word == "f02":
            await game.start_fight()
            return True
        if word in FKEY_ANSWERS:
            await game.out(FKEY_ANSWERS[word] % vars(game) + "\n")
            await game.prompt()
            return True
        if word == "score":
            await game.out(FKEY_ANSWERS["f03"] % vars(game) + "\n")
            await game.prompt()
            return True
        if word == "inventory":
            await game.out(FKEY_ANSWERS["f04"] + "\n")
            await game.prompt()
            return True
        return False

    async def scenario_buttons(session):
        """Playing, with the direction buttons shown: hint 1 sends "look", the room has a north
        exit, and F1 is labelled."""
        await session.send(b";slogin;Tester;elogin;Welcome, Tester.\r\n")
        await session.send(b";sconfig;direction_buttons enable;econfig;;sconfig;fkey_buttons enable;econfig;")
        await session.send(b";sb1;Look\nlook;eb1;;sbf1;Look around;ebf1;")
        await session.send((";sdirs;%s;edirs;" % dirs_payload(EXIT_BITS["north"])).encode())
        print("SENT buttons", flush=True)

    scenarios = {"buttons": scenario_buttons}
