#!/usr/bin/env python3
"""The real client against tools/scripted_telnet_server.py, on plain TCP (--server telnet://...)
and on TLS (telnets://...): every negotiation answered byte for byte as the script expects; the
plain connection says "not encrypted" and offers the TLS port that MSSP names; compressed text
and a GA-ended prompt show; //mssp lists the server's status; a window drag under a window
manager gives one or two window-size reports of the new size, and so does a bigger font; and on plain TCP a decompression
bomb (64 MiB of inflated telnet no-operations) neither grows the client's memory by more than a
small bound nor stops the text after it from showing."""
import os
import sys
import time

TOOLS = os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools")
sys.path.insert(0, TOOLS)
from e2e_support import Client, WindowManager, fail, run_quiet, wait_for, window_box  # noqa: E402
from server_process import ServerProcess  # noqa: E402

# A MUD server's connection is in plain mode, which withholds the game's panels: the main text's
# width is the window's less its border and its scrollbar.
BORDER, SCROLLBAR_ROOM = 2, 20


class ScriptedServer(ServerProcess):
    def __init__(self, tls):
        command = [sys.executable, os.path.join(TOOLS, "scripted_telnet_server.py"), "--max-seconds", "240"]
        if tls:
            command.append("--tls")
        else:
            command += ["--bomb", "--bomb-mib", "64"]
        super().__init__(command)
        port = self.wait_for(lambda line: line.startswith("PORT "), 30)
        if not port:
            self.stop()
            fail("the scripted telnet server did not start:\n" + self.text())
        self.port = int(port.split()[1])
        self.certificate = None
        if tls:
            cert = self.wait_for(lambda line: line.startswith("CERT "), 30)
            self.certificate = cert[5:] if cert else None

    def naws(self):
        return [tuple(int(v) for v in line.split()[1:]) for line in self.lines() if line.startswith("NAWS ")]


def xdo(*args):
    result = run_quiet(["xdotool", *args], timeout=20)
    if result.returncode != 0:
        fail("xdotool %s failed: %s" % (" ".join(args), result.stderr))


def vm_rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def text_width(window_id):
    return window_box(window_id)[2] - 2 * BORDER - SCROLLBAR_ROOM


def run(tls, manager):
    name = "telnets" if tls else "telnet"
    server = ScriptedServer(tls)
    env = {"SSL_CERT_FILE": server.certificate} if tls else {}
    client = Client(extra_env=env, args=["--server", "%s://127.0.0.1:%d" % (name, server.port)])
    try:
        window_id = client.window()
        if not server.wait_for(lambda line: line == "DONE" or line.startswith("MISMATCH"), 60):
            fail("%s: the script did not finish:\n%s\nlog:\n%s" % (name, server.text(), client.log()[-3000:]))
        mismatches = [line for line in server.lines() if line.startswith("MISMATCH")]
        if mismatches:
            fail("%s: %s\nserver:\n%s" % (name, mismatches, server.text()))
        log = client.log()
        if ("main text: This connection is not encrypted" in log) == tls:
            fail("%s: the 'not encrypted' notice is %s" % (name, "shown" if tls else "missing"))
        for line in ("main text: Welcome to the scripted MUD.\n", "main text: Compressed hello.\n",
                     "main text: HP 100> \n"):
            if not client.wait_log(line, 15):
                fail("%s: the main text did not show %r; log:\n%s" % (name, line, client.log()[-3000:]))
        offer = "type 'connect telnets://127.0.0.1:4001' to use it."
        if not tls and not client.wait_log(offer, 5):
            fail("%s: no offer of the TLS port; log:\n%s" % (name, client.log()[-3000:]))
        if tls and offer in client.log():
            fail("%s: an encrypted connection was offered encryption" % name)

        def typed(text):
            xdo("windowfocus", "--sync", str(window_id))
            xdo("type", "--delay", "20", text)
            xdo("key", "Return")

        typed("//mssp")
        if not client.wait_log("Scripted MUD", 10):
            fail("%s: //mssp did not list the server's status; log:\n%s" % (name, client.log()[-3000:]))

        # A drag of the window edge: many sizes quickly, then it rests.
        reports = server.naws()
        if not reports or min(min(r) for r in reports) < 1:
            fail("%s: no window size reported when NAWS was agreed: %r" % (name, reports))
        before_columns = reports[-1][0]
        before_width = text_width(window_id)
        width, height = window_box(window_id)[2:]
        # One xdotool for the whole drag: a process per step would be slower than a hand.
        drag = []
        for step in range(1, 21):
            drag += ["windowsize", str(window_id), str(width + 12 * step), str(height), "sleep", "0.03"]
        xdo(*drag)
        time.sleep(2)
        after = server.naws()[len(reports):]
        print("%s: window size %r before the drag, %r after it" % (name, reports[-1], after))
        if not 1 <= len(after) <= 2:
            fail("%s: a drag gave %d window-size reports: %r" % (name, len(after), after))
        expected = before_columns * text_width(window_id) / before_width
        if abs(after[-1][0] - expected) > 2 or after[-1][1] != reports[-1][1]:
            fail("%s: after the drag the size was reported as %r; about %d columns and %d lines expected"
                 % (name, after[-1], expected, reports[-1][1]))

        # A bigger font (Themes / Bigger Font): fewer characters fit, reported once or twice.
        reports = server.naws()
        xdo("windowfocus", "--sync", str(window_id))
        xdo("key", "--delay", "150", "alt+t", "Down", "Down", "Down", "Down", "Down", "Return")
        time.sleep(2)
        after = server.naws()[len(reports):]
        print("%s: window size %r before the bigger font, %r after it" % (name, reports[-1], after))
        if not 1 <= len(after) <= 2 or not after[-1][0] < reports[-1][0] or not after[-1][1] <= reports[-1][1]:
            fail("%s: a bigger font gave the window-size reports %r after %r" % (name, after, reports[-1]))

        typed("look")
        if not client.wait_log("You say 'look'", 15):
            fail("%s: no answer to a command; log:\n%s" % (name, client.log()[-3000:]))
        if not tls:
            # The bomb follows the answer: memory stays bounded while it inflates, and the
            # line after it arrives.
            start_rss = vm_rss_kib(client.process.pid)
            peak = start_rss
            deadline = time.monotonic() + 180
            while "after the bomb" not in client.log() and time.monotonic() < deadline:
                peak = max(peak, vm_rss_kib(client.process.pid))
                time.sleep(0.2)
            if "after the bomb" not in client.log():
                fail("the text after the bomb never showed; server:\n%s" % server.text())
            print("bomb: resident memory %d KiB before, %d KiB at most while inflating" % (start_rss, peak))
            if peak - start_rss > 32 * 1024:
                fail("inflating the bomb grew the client by %d KiB" % (peak - start_rss))
    finally:
        client.cleanup()
        server.stop()


manager = WindowManager()
try:
    run(False, manager)
    run(True, manager)
finally:
    manager.stop()
print("PASS")
