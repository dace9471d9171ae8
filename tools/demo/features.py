"""The demo game's panel features, one line each.

A feature may also name test scenarios (its class attribute `scenarios`, name -> coroutine
taking the server's Session); the test game server offers them with --scenario next to its own.
"""

from demo.sounds import Sounds

FEATURES = [
    Sounds(),
]


def scenarios():
    found = {}
    for feature in FEATURES:
        found.update(getattr(feature, "scenarios", {}))
    return found
