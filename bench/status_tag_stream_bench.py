#!/usr/bin/env python3
"""Does a stream of 1000 "hp" tags a second slow the main text? The real client under Xvfb takes
ten seconds of game text (a line every 50 ms) from the test game server, once alone and once with
1000 changing "hp" tags a second beside it, and this prints for each: the client's CPU during the
stream and how long after the server sent the last line the client had it in its main text.

    bench/status_tag_stream_bench.py [--build build-test/normal] [--runs 2]

Runs itself on a private Xvfb display (tools/xvfb_run.sh). Every wait is bounded."""
import argparse
import os
import sys
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOLS = os.path.join(SOURCE, "tools")
sys.path.insert(0, TOOLS)
from e2e_support import Client, wait_for  # noqa: E402
from test_game_server import GameServer  # noqa: E402


def cpu_seconds(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e9


def log_line_time(client, text, timeout):
    """When the text first shows in the client's log (polled every 5 ms)."""
    found = wait_for(lambda: text in client.log() and time.monotonic(), timeout, 0.005)
    return found or None


def run(scenario):
    server = GameServer(scenario, max_seconds=120)
    client = Client(extra_env=server.env())
    try:
        # The stream starts once the client has logged in; its CPU is read from then on.
        if not server.wait_for(lambda line: line == "STREAM start", 120):
            return "no stream: " + server.text()[-300:]
        before, started = cpu_seconds(client.process.pid), time.monotonic()
        end_line = server.wait_for(lambda line: line.startswith("STREAM end"), 60)
        if not end_line:
            return "the stream did not end"
        shown = log_line_time(client, "main text: stream end", 30)
        after, ended = cpu_seconds(client.process.pid), time.monotonic()
        _, _, sent_at, tags = end_line.split()
        lag = (shown - float(sent_at)) * 1000 if shown else float("nan")
        return "%5d hp tags, client CPU %5.1f %% of a core, last line shown %6.1f ms after it was sent" % (
            int(tags), (after - before) / (ended - started) * 100, lag)
    finally:
        client.cleanup()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-test", "normal"))
    parser.add_argument("--runs", type=int, default=2)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") or not os.environ.get("VANDREL_BENCH_XVFB"):
        os.environ["VANDREL_BENCH_XVFB"] = "1"
        os.execvp("sh", ["sh", os.path.join(TOOLS, "xvfb_run.sh"), sys.executable, *sys.argv])
    os.environ["VANDREL_BIN"] = os.path.join(os.path.abspath(args.build), "vandrel")
    for _ in range(args.runs):
        for scenario in ("status_text_stream", "status_hp_stream"):
            print("%-20s %s" % (scenario, run(scenario)), flush=True)


if __name__ == "__main__":
    main()
