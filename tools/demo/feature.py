"""What a panel's part of the demo game looks like.

The demo game (game.py) plays the world: rooms, moves, a fight. Each panel of the client adds a
Feature that sends that panel's tags when something happens in the game, and may answer commands
of its own. A feature is added with one line in features.py; it never edits the game loop.
"""


class Feature:
    # Test scenarios this feature adds: name -> async function(session).
    scenarios = {}

    async def on_login(self, game):
        """The character is playing (the "login" tag was sent)."""

    async def on_look(self, game):
        """The room was shown (after a move, a look or the login)."""

    async def on_move(self, game, direction, old_room):
        """The character walked from old_room in direction; on_look follows."""

    async def on_blocked(self, game, direction):
        """The character walked into a wall."""

    async def on_command(self, game, command):
        """A command the game does not know; return True when the feature answered it."""
        return False

    async def on_fight_start(self, game, fight):
        """A fight began (see game.Fight); its first round follows."""

    async def on_fight_round(self, game, fight):
        """One round of a fight (see game.Fight); the numbers are already updated."""

    async def on_fight_end(self, game, fight):
        """The fight ended (fight.won tells how)."""

    async def ticker(self, game):
        """Runs while the character plays (cancelled when the connection ends); for things that
        happen by themselves, such as the clock or other players talking. Sleep between steps."""
