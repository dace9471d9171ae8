"""The vote menu: three voting sites sent after the login. The client keeps them in its system
configuration; the "Vote" menu shows them from the next start on (and is replaced by these tags
when it is already there)."""
from demo.feature import Feature

# slot, name, address; the addresses stay on this machine, so trying the menu goes nowhere.
SITES = [
    (1, "Top Mud Sites", "http://127.0.0.1:9/vote/topmudsites"),
    (2, "Mud Connector", "http://127.0.0.1:9/vote/mudconnector"),
    (3, "Mud Portal", "http://127.0.0.1:9/vote/mudportal"),
]


class Vote(Feature):
    async def on_login(self, game):
        # Slot 1 first: it empties the others, so the menu holds exactly these.
        for slot, name, address in SITES:
            await game.tag("votemenu%d" % slot, "%s\n%s" % (name, address))
