#!/usr/bin/env python3
"""Every close request is honoured: the client is started and closed through the window manager
30 times in a row, at delays from 0 to 1.5 s after its frame appears, connected to a game server
and not, and it exits cleanly every time."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, WindowManager, fail  # noqa: E402
from test_game_server import GameServer  # noqa: E402

RUNS = 30

manager = WindowManager()
server = GameServer("idle", max_seconds=600)
exit_times = []
try:
    for run in range(RUNS):
        connected = run % 2 == 0
        delay = (run * 7 % 16) / 10.0
        client = Client(extra_env=server.env() if connected else None)
        try:
            window_id = client.window()
            time.sleep(delay)
            asked = time.monotonic()
            manager.close(window_id)
            # A bound for a loaded machine, not a measurement.
            status = client.wait_exit(20)
            if status != 0:
                fail("run %d (%s, %.1f s): exit status %r; log:\n%s" % (
                    run, "connected" if connected else "not connected", delay, status, client.log()[-3000:]))
            exit_times.append(time.monotonic() - asked)
            if "quor_mw system_shutdown_handler.\n" not in client.log():
                fail("run %d: the client ended without its shutdown; log:\n%s" % (run, client.log()[-3000:]))
        finally:
            client.cleanup()
finally:
    server.stop()
    manager.stop()
print("PASS: %d closes; from the request to the exit %.2f s at most, %.2f s on average" % (
    RUNS, max(exit_times), sum(exit_times) / len(exit_times)))
