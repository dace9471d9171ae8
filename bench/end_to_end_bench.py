#!/usr/bin/env python3
"""End to end: coloured game text from the test game server over TLS on loopback, through the
real client under Xvfb, to the client's answer to a trigger line at the end of the stream.

For each workload it prints the throughput up to the answer (MB/s), the time until the client
is idle again (below 5 % of one core), its idle CPU use, its resident memory before, at the
peak (VmHWM) and after the burst (VmRSS), the bytes of text the client keeps, and how long a
command typed during the burst took to reach the server. The same stream is then played to
terminal clients from Debian (TinyFugue, TinTin++) in tmux over the same TLS server, for the
ratio.

    bench/end_to_end_bench.py --build build-test/normal [--megabytes 20] [--runs 1]
        [--screen-reader [--speech]]

--screen-reader runs the client in screen-reader mode on a private D-Bus session with the
accessibility bus (the text view mirrors the flood, every tick's lines are announced); --speech
also speaks them through a fake speech-dispatcher that takes 50 ms per message, so speech falls far
behind: the throughput and the typed command's delay show whether the window waits for it.

Runs itself on a private Xvfb display (tools/xvfb_run.sh). Every wait is bounded.
"""
import argparse
import ctypes
import ctypes.util
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
TOOLS = os.path.join(SOURCE, "tools")
sys.path.insert(0, TOOLS)
from e2e_support import Client, run_quiet, wait_for  # noqa: E402
from fake_speech_dispatcher import FakeSpeechDispatcher  # noqa: E402
from test_game_server import GameServer  # noqa: E402

TRIGGER = b"A voice from the map room calls: imms: rebuild please\r\n"
ANSWER = "aset remap"
PROBE = "say probe during the burst"
COLOURS = [b"\x1b[0m", b"\x1b[1m\x1b[33m", b"\x1b[32m", b"\x1b[36m", b"\x1b[1m\x1b[37m", b"\x1b[31m",
           b"\x1b[2m\x1b[35m", b"\x1b[34m"]
IDLE_PERCENT = 5.0
# Seconds the server waits after the login before it streams (the baseline is taken then).
FLOOD_DELAY = 2.0


def words(rng, count):
    letters = "abcdefghijklmnopqrstuvwxyz"
    return ["".join(rng.choice(letters) for _ in range(rng.randint(2, 9))).encode() for _ in range(count)]


def game_text(size, seed=1):
    """Lines of 40 to 120 characters with a colour change every two to four words."""
    rng = random.Random(seed)
    vocabulary = words(rng, 4000)
    parts = []
    total = 0
    while total < size:
        length = rng.randint(40, 120)
        line = []
        written = 0
        until_colour = 0
        while written < length:
            if until_colour == 0:
                line.append(rng.choice(COLOURS))
                until_colour = rng.randint(2, 4)
            until_colour -= 1
            word = rng.choice(vocabulary)
            line.append(word + b" ")
            written += len(word) + 1
        line.append(b"\x1b[0m\r\n")
        data = b"".join(line)
        parts.append(data)
        total += len(data)
    return b"".join(parts)


def spam_text(size, seed=2):
    """Short lines of 8 to 36 characters; a third of them coloured."""
    rng = random.Random(seed)
    vocabulary = words(rng, 4000)
    parts = []
    total = 0
    while total < size:
        length = rng.randint(8, 36)
        text = b""
        while len(text) < length:
            text += rng.choice(vocabulary) + b" "
        text = text[:length]
        data = (rng.choice(COLOURS[1:]) + text + b"\x1b[0m\r\n") if rng.randrange(3) == 0 else text + b"\r\n"
        parts.append(data)
        total += len(data)
    return b"".join(parts)


MIXED_WORDS = [w.encode() for w in (
    "café", "crème", "naïve", "Größe", "été", "señor", "ça",
    "привет", "мир", "город", "дорога", "север",
    "┌──┐", "│", "└──┘", "═══", "╔╗",
    "中文", "字符", "地图", "北方", "剑",
    "the", "sword", "north")]


def mixed_text(size, seed=3):
    """Game text whose words are Latin with accents, Cyrillic, box drawing and CJK in UTF-8."""
    rng = random.Random(seed)
    parts = []
    total = 0
    while total < size:
        length = rng.randint(40, 120)
        line = []
        written = 0
        until_colour = 0
        while written < length:
            if until_colour == 0:
                line.append(rng.choice(COLOURS))
                until_colour = rng.randint(2, 4)
            until_colour -= 1
            word = rng.choice(MIXED_WORDS)
            line.append(word + b" ")
            written += len(word) + 1
        line.append(b"\x1b[0m\r\n")
        data = b"".join(line)
        parts.append(data)
        total += len(data)
    return b"".join(parts)


WORKLOADS = {"game": lambda size: game_text(size), "spam": lambda size: spam_text(size),
             "mixed": lambda size: mixed_text(size)}


def kept_bytes(data):
    """What a text window keeps of the stream: everything but escape sequences and carriage returns."""
    kept = 0
    at = 0
    while True:
        escape = data.find(b"\x1b[", at)
        stop = len(data) if escape < 0 else escape
        kept += stop - at - data.count(b"\r", at, stop)
        if escape < 0:
            return kept
        end = escape + 2
        while end < len(data) and 48 <= data[end] <= 57:
            end += 1
        at = end + 1


class Keyboard:
    """Types through the XTEST extension from this process, so the moment a key is sent is known
    without a helper program's start-up time."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")

    def press(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)

    def type_line(self, text):
        """Types lower-case letters and blanks, then Return; returns the time Return was sent."""
        for c in text:
            self.press("space" if c == " " else c)
            time.sleep(0.002)
        self.press("Return")
        return time.monotonic()

    def close(self):
        self.x11.XCloseDisplay(self.display)


class ProcessSampler:
    """Samples a process's CPU time (all threads, nanoseconds) and resident memory every 10 ms."""

    def __init__(self, pid):
        self.pid = pid
        self.samples = []  # (monotonic, cpu seconds, VmRSS kB, VmHWM kB)
        self.stop_event = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def cpu_seconds(self):
        total = 0
        try:
            for task in os.listdir("/proc/%d/task" % self.pid):
                try:
                    with open("/proc/%d/task/%s/schedstat" % (self.pid, task)) as f:
                        total += int(f.read().split()[0])
                except (OSError, ValueError, IndexError):
                    pass
        except OSError:
            return None
        return total / 1e9

    def memory(self):
        rss = hwm = 0
        try:
            with open("/proc/%d/status" % self.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        rss = int(line.split()[1])
                    elif line.startswith("VmHWM:"):
                        hwm = int(line.split()[1])
        except OSError:
            return None
        return rss, hwm

    def run(self):
        deadline = time.monotonic() + 600
        while not self.stop_event.is_set() and time.monotonic() < deadline:
            cpu = self.cpu_seconds()
            mem = self.memory()
            if cpu is None or mem is None:
                return
            self.samples.append((time.monotonic(), cpu, mem[0], mem[1]))
            time.sleep(0.01)

    def latest(self):
        return self.samples[-1] if self.samples else None

    def stop(self):
        self.stop_event.set()
        self.thread.join(timeout=5)

    def cpu_percent(self, start, end):
        inside = [s for s in self.samples if start <= s[0] <= end]
        if len(inside) < 2:
            return None
        return 100.0 * (inside[-1][1] - inside[0][1]) / (inside[-1][0] - inside[0][0])

    def time_to_idle(self, start, window=0.1, quiet=1.0, horizon=4.0):
        """Seconds from start until the client stays below the idle mark (every 100 ms window) for
        a whole second, and the busiest 100 ms window after that (a cursor blink, say), in %."""
        t = start
        while t + quiet + window <= start + horizon:
            windows = [self.cpu_percent(u, u + window) for u in frange(t, t + quiet, window / 2)]
            if all(w is not None and w < IDLE_PERCENT for w in windows):
                later = [self.cpu_percent(u, u + window) or 0.0 for u in frange(t, start + horizon - window, window / 2)]
                return t - start, max(later) if later else 0.0
            t += window / 2
        return None, None


def frange(start, stop, step):
    values = []
    while start <= stop + 1e-9:
        values.append(start)
        start += step
    return values


def x_server_pid():
    """The Xvfb that tools/xvfb_run.sh started beside this script (a child of the same shell)."""
    parent = os.getppid()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/comm" % entry) as f:
                name = f.read().strip()
        except OSError:
            continue
        if int(fields[1]) == parent and name == "Xvfb":
            return int(entry)
    return None


def server_value(server, prefix, timeout):
    line = server.wait_for(lambda out: out.startswith(prefix), timeout)
    return line.split()[2:] if line else None


def flood_server(path, no_login=False, plain=False):
    extra = ["--flood-file", path, "--flood-delay", str(FLOOD_DELAY), "--once"]
    if no_login:
        extra.append("--no-login")
    if plain:
        extra.append("--plain")
    return GameServer("flood", max_seconds=300, extra_args=extra)


def answer_time(server, timeout):
    values = server_value(server, "FLOOD answer ", timeout)
    return (float(values[0]), float(values[1])) if values else None


def run_client(binary, path, size, kept, probe, perf_output=None, reader=None):
    """reader: None, or {"speech": FakeSpeechDispatcher or None} for screen-reader mode."""
    server = flood_server(path)
    os.environ["VANDREL_BIN"] = binary
    env = dict(server.env(), VANDREL_TRACE_MAIN_TEXT=None)
    client_args = []
    if reader is not None:
        client_args.append("--screen-reader")
        if reader.get("speech"):
            env["SPEECHD_ADDRESS"] = reader["speech"].address()
    client = Client(extra_env=env, args=client_args)
    result = {}
    sampler = None
    others = []
    try:
        window = client.window()
        sampler = ProcessSampler(client.process.pid)
        # What the X server and the game server spend meanwhile, on the same two cores.
        xvfb = x_server_pid()
        others = [ProcessSampler(pid) for pid in (xvfb, server.process.pid) if pid]
        if not server.wait_for(lambda out: out.startswith("RECV _vClient "), 30):
            return {"error": "no login line"}
        run_quiet(["xdotool", "windowfocus", "--sync", str(window)])
        if reader is not None and reader.get("speech"):
            run_quiet(["xdotool", "type", "--delay", "5", "//reader speech on\n"], timeout=20)
            reader["spoken_before"] = len(reader["speech"].spoken())
        time.sleep(FLOOD_DELAY / 2)
        if perf_output:
            perf = subprocess.Popen(["perf", "record", "-F", "2999", "-o", perf_output, "-p",
                                     str(client.process.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        before = sampler.latest()
        result["rss_before_kb"] = before[2]
        start = server_value(server, "FLOOD start ", 30)
        if not start:
            return {"error": "no flood start"}
        if probe:
            # A command typed while the text streams in, once the first megabyte is out.
            if server.wait_for(lambda out: out.startswith("FLOOD sent "), 60):
                keyboard = Keyboard()
                result["probe_sent"] = keyboard.type_line(PROBE)
                keyboard.close()
        answered = answer_time(server, 280)
        if not answered:
            return {"error": "no answer to the trigger; server:\n" + server.text()[-2000:]}
        if perf_output:
            perf.send_signal(2)
            perf.wait(timeout=60)
        result["seconds"] = answered[1]
        result["burst_cpu_percent"] = sampler.cpu_percent(answered[0] - answered[1], answered[0])
        result["others_cpu_percent"] = [o.cpu_percent(answered[0] - answered[1], answered[0]) or 0.0 for o in others]
        result["mb_per_s"] = size / 1e6 / answered[1]
        # Watch the tail of the burst and the idle client.
        time.sleep(5.0)
        result["idle_after_s"], result["later_peak_percent"] = sampler.time_to_idle(answered[0])
        result["idle_cpu_percent"] = sampler.cpu_percent(answered[0] + 2.0, answered[0] + 5.0)
        if probe and "probe_sent" in result:
            lines = [l.split(None, 3) for l in server.lines() if l.startswith("FLOOD line ")]
            probe_times = [float(l[2]) for l in lines if len(l) > 3 and l[3] == PROBE]
            if probe_times:
                result["probe_ms"] = 1000.0 * (probe_times[0] - result["probe_sent"])
                result["probe_before_answer"] = probe_times[0] < answered[0]
        last = sampler.latest()
        result["rss_after_kb"] = last[2]
        result["hwm_kb"] = last[3]
        result["kept"] = kept
        if reader is not None and reader.get("speech"):
            result["spoken"] = len(reader["speech"].spoken()) - reader.get("spoken_before", 0)
        base = result["rss_before_kb"] * 1024
        result["peak_per_kept"] = (last[3] * 1024 - base) / kept
        result["final_per_kept"] = (last[2] * 1024 - base) / kept
        return result
    finally:
        if sampler:
            sampler.stop()
            for o in others:
                o.stop()
        client.cleanup()
        server.stop()


def terminal_client(kind, path, size, workdir):
    """TinyFugue or TinTin++ in a private tmux server, on the same flood: TinTin++ over TLS;
    TinyFugue over plain TCP, since over TLS it leaves the stream's last record unread until
    more bytes arrive (it waits on the socket, not on the TLS buffer) and never answers."""
    server = flood_server(path, no_login=True, plain=kind == "tf5")
    socket_name = "vandrel-bench-%d" % os.getpid()
    env = dict(os.environ, HOME=workdir, TERM="xterm-256color")
    try:
        if kind == "tf5":
            rc = os.path.join(workdir, "bench.tf")
            with open(rc, "w") as f:
                f.write("/set more=off\n")
                f.write("/def -mglob -t'* imms: rebuild please' bench_trigger = /send %s\n" % ANSWER)
                f.write("/addworld bench 127.0.0.1 %d\n/connect bench\n" % server.port)
            command = ["tf5", "-f" + rc, "-n"]
        else:
            rc = os.path.join(workdir, "bench.tin")
            with open(rc, "w") as f:
                f.write("#action {%%* imms: rebuild please} {%s}\n" % ANSWER)
                f.write("#ssl bench 127.0.0.1 %d\n" % server.port)
            command = [shutil.which("tt++") or "/usr/games/tt++", rc]
        if not shutil.which(command[0]):
            return {"error": command[0] + " is not installed"}
        subprocess.run(["tmux", "-L", socket_name, "-f", "/dev/null", "new-session", "-d", "-x", "160", "-y", "50",
                        " ".join(command)], env=env, check=True, timeout=20)
        answered = answer_time(server, 280)
        if not answered:
            screen = run_quiet(["tmux", "-L", socket_name, "capture-pane", "-p"]).stdout
            return {"error": "no answer; screen:\n" + screen[-1500:] + "\nserver:\n" + server.text()[-1500:]}
        return {"seconds": answered[1], "mb_per_s": size / 1e6 / answered[1]}
    finally:
        run_quiet(["tmux", "-L", socket_name, "kill-server"])
        server.stop()


def show(name, r):
    if "error" in r:
        print("  %-13s FAILED: %s" % (name, r["error"]), flush=True)
        return
    line = "  %-13s %7.1f MB/s  (%.3f s)" % (name, r["mb_per_s"], r["seconds"])
    if "rss_before_kb" in r:
        line += "  CPU during the burst: client %.0f %%" % (r["burst_cpu_percent"] or 0.0)
        if len(r.get("others_cpu_percent", [])) == 2:
            line += ", Xvfb %.0f %%, game server %.0f %%" % tuple(r["others_cpu_percent"])
        if r["idle_after_s"] is None:
            line += "  not idle within 4 s"
        else:
            line += "  idle after %.2f s (busiest 100 ms later: %.0f %%)" % (r["idle_after_s"], r["later_peak_percent"])
        line += ("  idle CPU %.1f %%  RSS before %.0f MB, peak %.0f MB, after %.0f MB"
                 "  (%.2f B per kept byte at the peak, %.2f after)" %
                 (r["idle_cpu_percent"] or 0.0, r["rss_before_kb"] / 1024.0,
                  r["hwm_kb"] / 1024.0, r["rss_after_kb"] / 1024.0, r["peak_per_kept"], r["final_per_kept"]))
        if "probe_ms" in r:
            line += "  typed command reached the server in %.0f ms%s" % (
                r["probe_ms"], "" if r["probe_before_answer"] else " (after the burst ended)")
        elif "probe_sent" in r:
            line += "  typed command: not seen by the server"
        if "spoken" in r:
            line += "  messages spoken by the fake speech-dispatcher: %d" % r["spoken"]
    print(line, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-test", "normal"))
    parser.add_argument("--megabytes", type=float, default=20)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--workloads", default="game,spam,mixed", help="of " + ",".join(WORKLOADS))
    parser.add_argument("--terminals", default="tf5,tt++", help="comma-separated, or empty for none")
    parser.add_argument("--perf", help="record a profile of the client's burst into <this>.<workload>")
    parser.add_argument("--screen-reader", action="store_true", help="the client in screen-reader mode")
    parser.add_argument("--speech", action="store_true", help="with --screen-reader: speech to a slow fake server")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") or not os.environ.get("VANDREL_BENCH_XVFB"):
        os.environ["VANDREL_BENCH_XVFB"] = "1"
        # The accessibility bus lives on a D-Bus session of the benchmark's own.
        session = ["dbus-run-session", "--"] if args.screen_reader and shutil.which("dbus-run-session") else []
        os.execvp("sh", ["sh", os.path.join(TOOLS, "xvfb_run.sh"), *session, sys.executable, *sys.argv])
    binary = os.path.join(os.path.abspath(args.build), "vandrel")
    if not os.path.exists(binary):
        sys.exit("no client at %s (build first)" % binary)
    workdir = tempfile.mkdtemp(prefix="vandrel-bench-")
    reader = None
    if args.screen_reader:
        reader = {"speech": FakeSpeechDispatcher(os.path.join(workdir, "speechd.sock"), 0.05) if args.speech else None}
        print("screen-reader mode%s" % (", speech to a fake speech-dispatcher taking 50 ms a message"
                                        if args.speech else ""), flush=True)
    try:
        size = int(args.megabytes * 1e6)
        for workload in [w for w in args.workloads.split(",") if w]:
            data = WORKLOADS[workload](size) + TRIGGER
            path = os.path.join(workdir, workload + ".bin")
            with open(path, "wb") as f:
                f.write(data)
            kept = kept_bytes(data)
            print("%s: %d bytes streamed, %d bytes of text kept, %d lines" %
                  (workload, len(data), kept, data.count(b"\n")), flush=True)
            for run in range(args.runs):
                perf = "%s.%s" % (args.perf, workload) if args.perf and run == 0 else None
                show("vandrel (TLS)", run_client(binary, path, len(data), kept, probe=True, perf_output=perf,
                                                 reader=reader))
            for terminal in [t for t in args.terminals.split(",") if t]:
                show(terminal + (" (TCP)" if terminal == "tf5" else " (TLS)"),
                     terminal_client(terminal, path, len(data), workdir))
    finally:
        if reader and reader["speech"]:
            reader["speech"].stop()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
