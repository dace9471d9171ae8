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


async def scenario_vote(session):
    """A hidden password prompt, the login with the voting sites, then every line answered."""
    from demo.game import ECHO_OFF, ECHO_ON
    await session.send(b"By what name do you wish to be known? ")
    await session.next_line(timeout=120)
    await session.send(b"Password: " + ECHO_OFF)
    await session.next_line(timeout=120)
    await session.send(ECHO_ON + b"\r\n;slogin;Hero;elogin;Welcome, Hero!\r\n")
    for slot, name, address in SITES:
        await session.send((";svotemenu%d;%s\n%s;evotemenu%d;" % (slot, name, address, slot)).encode())
    print("SENT login", flush=True)
    while True:
        line = await session.next_line(timeout=240)
        await session.send(b"You said: " + line + b"\r\n")


Vote.scenarios = {"vote": scenario_vote}
