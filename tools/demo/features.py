"""The demo game's panel features, one line each.

A feature may also name test scenarios (its class attribute `scenarios`, name -> coroutine
taking the server's Session); the test game server offers them with --scenario next to its own.
"""
import importlib


def feature(module, name):
    return getattr(importlib.import_module("demo." + module), name)()


from demo.automap import AutomapFeature

FEATURES = [
    feature("buttons", "Buttons"),
    feature("status", "StatusFeature"),
    feature("group", "GroupFeature"),
    feature("channels", "Channels"),
    feature("sounds", "Sounds"),
    feature("automap", "AutomapFeature"),
    feature("vote", "Vote"),
]


def scenarios():
    found = {}
    for each in FEATURES:
        found.update(getattr(each, "scenarios", {}))
    return found
