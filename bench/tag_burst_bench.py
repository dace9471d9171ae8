#!/usr/bin/env python3
"""Bursts of small tags from the test game server through the real client under Xvfb: how long
the window is held (from the first byte of the burst to the client's answer to a trigger line
after it) and the client's resident memory before, at the peak and after.

Workloads: N pairs of "config hint_buttons enable" / "disable", 2000 "uuid" tags (each one a
save of the settings), 3000 "login" tags naming different characters; and "text": --text-megabytes
of coloured game text (a 16 MB block sent again and again), for the backscroll limit.

    bench/tag_burst_bench.py --build build-normal [--pairs 1000,10000]

Runs itself on a private Xvfb display (tools/xvfb_run.sh). Every wait is bounded.
"""
import argparse
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
TOOLS = os.path.join(SOURCE, "tools")
sys.path.insert(0, TOOLS)
sys.path.insert(0, HERE)
from end_to_end_bench import TRIGGER, game_text, run_client  # noqa: E402

LOGIN = b";slogin;Tester;elogin;Welcome.\r\n"


def hint_pairs(count):
    pair = b";sconfig;hint_buttons enable;econfig;;sconfig;hint_buttons disable;econfig;"
    return LOGIN + pair * count + b"\r\n" + TRIGGER


def uuid_tags(count):
    return LOGIN + b"".join(b";suuid;%032x;euuid;" % (i + 1) for i in range(count)) + b"\r\n" + TRIGGER


def login_tags(count):
    return b"".join(b";slogin;Name%d;elogin;" % i for i in range(count)) + b"\r\n" + TRIGGER


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-normal"))
    parser.add_argument("--pairs", default="1000,10000")
    parser.add_argument("--workloads", default="hint,uuid,login")
    parser.add_argument("--text-megabytes", type=int, default=1024)
    parser.add_argument("--perf", help="record a profile of the client's first burst into this file")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") or not os.environ.get("VANDREL_BENCH_XVFB"):
        os.environ["VANDREL_BENCH_XVFB"] = "1"
        os.execvp("sh", ["sh", os.path.join(TOOLS, "xvfb_run.sh"), sys.executable, *sys.argv])
    binary = os.path.join(os.path.abspath(args.build), "vandrel")
    if not os.path.exists(binary):
        sys.exit("no client at %s (build first)" % binary)
    workdir = tempfile.mkdtemp(prefix="vandrel-bench-")
    runs = []
    for workload in [w for w in args.workloads.split(",") if w]:
        if workload == "hint":
            runs += [("%d hint_buttons pairs" % n, hint_pairs(n)) for n in map(int, args.pairs.split(","))]
        elif workload == "uuid":
            runs.append(("2000 uuid tags", uuid_tags(2000)))
        elif workload == "login":
            runs.append(("3000 login tags", login_tags(3000)))
        elif workload == "text":
            block = game_text(16 << 20)
            runs.append(("%d MB of game text" % args.text_megabytes,
                         LOGIN + block * (args.text_megabytes // 16) + TRIGGER))
    try:
        for index, (name, data) in enumerate(runs):
            path = os.path.join(workdir, "burst.bin")
            with open(path, "wb") as f:
                f.write(data)
            perf = args.perf if args.perf and index == 0 else None
            r = run_client(binary, path, len(data), len(data), probe=False, perf_output=perf)
            if "error" in r:
                print("%-24s error: %s" % (name, r["error"]), flush=True)
                continue
            print("%-24s %7d bytes  held %6.2f s  RSS before %4d MB  peak %4d MB  after %4d MB" %
                  (name, len(data), r["seconds"], r["rss_before_kb"] // 1024, r["hwm_kb"] // 1024,
                   r["rss_after_kb"] // 1024), flush=True)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
