#!/usr/bin/env python3
"""The real client in plain mode (--plain, then 'connect plain') against a server that talks like
an ordinary telnet MUD (tools/telnet_mud_server.py): no login line reaches it; the password typed
at its WILL ECHO prompt reaches the server but never the screen, the history or the log; its
option requests are answered once each (TTYPE agreed, SGA refused); its multi-parameter,
256-colour and 24-bit colours show on the screen and its semicolons stay text; a selection in the main text reaches CLIPBOARD and
Control V pastes it into the command line."""
import os
import subprocess
import sys
import tempfile
import time

TOOLS = os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools")
sys.path.insert(0, TOOLS)
from e2e_support import Client, fail, run_quiet, screenshot, wait_for, window_box  # noqa: E402
from server_process import ServerProcess  # noqa: E402

PASSWORD = "hunter2"
# Plain mode withholds the game's panels (automap, group, direction and hint buttons, status
# display and bar, popup buttons) and a fresh world shows no function-key bar: the main text
# fills the window above the input window (48) at its bottom edge; the text control sits inside
# a 2-pixel border.
BORDER, SCROLLBAR_ROOM, INPUT_HEIGHT = 2, 20, 48
# The colours the server asks for, as the default palette shows them: 0;33 and 38;5;208
# (orange) yellow, 1;31 bright red, 0;32 green, 38;2;80;80;255 bright blue, 1;35 bright purple,
# 1;36 bright cyan.
COLOURS = {
    "yellow": (0xaa, 0x88, 0x00), "bright red": (0xff, 0x55, 0x55), "green": (0x00, 0xaa, 0x00),
    "bright blue": (0x50, 0x50, 0xff), "bright purple": (0xff, 0x40, 0xff), "bright cyan": (0x40, 0xff, 0xff),
}
SHOWN_LINES = [
    "The Immortal Board Room",
    "A large bulletin board stands here.",
    "Orange Blue Purple",
    "Semicolons: first;second;third ;sx;y;ex; stay text.",
    "Welcome, Bob.",
    "CopyMe",
]


class MudServer(ServerProcess):
    """tools/telnet_mud_server.py as a child process, with what it prints."""

    def __init__(self):
        super().__init__([sys.executable, os.path.join(TOOLS, "telnet_mud_server.py"), "--max-seconds", "240"])
        port = self.wait_for(lambda line: line.startswith("PORT "), 30)
        cert = self.wait_for(lambda line: line.startswith("CERT "), 30)
        if not port or not cert:
            self.stop()
            fail("the telnet MUD server did not start:\n" + self.text())
        self.port = int(port.split()[1])
        self.certificate = cert[5:]


def pixel_rows(path, box):
    """The pixels of the box as rows of (r, g, b)."""
    x, y, w, h = box
    data = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8",
                           "RGB:-"], capture_output=True, timeout=30).stdout
    return [[tuple(data[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def shows(p, colour):
    """p is the colour blended over black at a coverage of at least 60 % (antialiased glyphs)."""
    k = max(p) / max(colour)
    return k >= 0.6 and all(abs(a - k * b) <= 3 for a, b in zip(p, colour))


class Screen:
    def __init__(self, window_id, shots):
        self.window_id = window_id
        self.shots = shots
        x, y, w, h = window_box(window_id)
        self.text_box = (x + BORDER, y + BORDER, w - 2 * BORDER - SCROLLBAR_ROOM,
                         h - INPUT_HEIGHT - 2 * BORDER)
        # Inside the input window's frame, clear of its edges.
        self.input_box = (x + 8, y + h - INPUT_HEIGHT + 6, 300, INPUT_HEIGHT - 14)

    def shot(self, name):
        path = os.path.join(self.shots, name)
        screenshot(path)
        return path

    def text_settled(self):
        """Two screenshots of the main text a moment apart are the same."""
        first = pixel_rows(self.shot("settle_a.png"), self.text_box)
        time.sleep(0.3)
        return first == pixel_rows(self.shot("settle_b.png"), self.text_box)

    def input_shows_text(self, name):
        rows = pixel_rows(self.shot(name), self.input_box)
        return any(min(p) > 150 for row in rows for p in row)

    def colours_missing(self, name):
        found = {p for row in pixel_rows(self.shot(name), self.text_box) for p in row}
        return [n for n, c in COLOURS.items() if not any(shows(p, c) for p in found)]

    def colour_span(self, name, colour):
        """(first x, last x, middle y) on the screen of the last text row showing the colour."""
        x0, y0, _, _ = self.text_box
        rows = pixel_rows(self.shot(name), self.text_box)
        hits = [(r, c) for r, row in enumerate(rows) for c, p in enumerate(row) if shows(p, colour)]
        if not hits:
            return None
        last_row = max(r for r, _ in hits)
        band = [(r, c) for r, c in hits if last_row - r < 12]
        return (x0 + min(c for _, c in band), x0 + max(c for _, c in band),
                y0 + (min(r for r, _ in band) + last_row) // 2)


def xdo(*args):
    result = run_quiet(["xdotool", *args], timeout=20)
    if result.returncode != 0:
        fail("xdotool %s failed: %s" % (" ".join(args), result.stderr))


def selection(which):
    return run_quiet(["xclip", "-o", "-selection", which]).stdout


def main():
    keep = os.environ.get("VANDREL_E2E_SHOTS")
    shots = keep or tempfile.mkdtemp(prefix="vandrel-telnet-shots-")
    os.makedirs(shots, exist_ok=True)
    server = MudServer()
    client = Client(extra_env={"VANDREL_GAME_SERVER": "127.0.0.1:%d" % server.port,
                               "SSL_CERT_FILE": server.certificate}, args=["--plain"])
    primary_owner = None
    try:
        window_id = client.window()
        screen = Screen(window_id, shots)

        def focus():
            xdo("windowfocus", "--sync", str(window_id))

        def typed(text, enter=True):
            focus()
            xdo("type", "--delay", "20", text)
            if enter:
                xdo("key", "Return")

        def expect_received(line, what):
            if not wait_for(lambda: line in server.received(), 15, 0.05):
                fail("%s: the server did not receive %r; it got %r" % (what, line, server.received()))

        if not client.wait_log("main text: By what name do you wish to be known? \n", 30):
            fail("no name prompt; log:\n" + client.log()[-3000:] + "\nserver:\n" + server.text())
        if not client.wait_log("Plain mode: every ';' is text", 1):
            fail("the plain mode was not announced")
        typed("Bob")
        expect_received("Bob", "the name")
        if server.received()[0] != "Bob":
            fail("the first line the server got is %r, not the name" % server.received()[0])

        # The password prompt: the input line hides what is typed.
        if not client.wait_log("quor_mw - password mode on.", 15):
            fail("WILL ECHO did not hide the input line; log:\n" + client.log()[-3000:])
        typed(PASSWORD, enter=False)
        time.sleep(0.5)
        if screen.input_shows_text("password_typed.png"):
            fail("the typed password shows in the command line")
        xdo("key", "Return")
        expect_received(PASSWORD, "the password")
        if not client.wait_log("main text: Welcome, Bob.\n", 15):
            fail("no welcome; log:\n" + client.log()[-3000:])
        if not client.wait_log("quor_mw - password mode off.", 5):
            fail("WONT ECHO did not show the input line again")
        # A visible command shows where the password did not: the check above can see text.
        typed("look around", enter=False)
        if not wait_for(lambda: screen.input_shows_text("command_typed.png"), 10, 0.2):
            fail("typed text does not show in the command line at all")
        xdo("key", "Return")
        expect_received("look around", "a command")

        # The history skips the password: Up twice brings back the name.
        focus()
        xdo("key", "--delay", "60", "Up", "Up", "Return")
        if not wait_for(lambda: server.received().count("Bob") == 2, 10, 0.05):
            fail("Up, Up and Enter did not resend the name; the server got %r" % server.received())
        typed("//history")
        if not client.wait_log("Recent Command History:", 10):
            fail("no history listing")

        # Text and colours, once the answers to the commands above have arrived: a line that
        # comes later scrolls the text under the selection below.
        if not client.wait_log("You say 'Bob'\n", 15):
            fail("no answer to the resent name; log:\n" + client.log()[-3000:])
        for line in SHOWN_LINES:
            if not client.wait_log("main text: %s\n" % line, 10):
                fail("the main text did not show %r; log:\n%s" % (line, client.log()[-4000:]))
        # The prompt follows the local echo of the name on its line.
        if not client.wait_log("Password: \n", 1):
            fail("the main text did not show the password prompt")
        if not wait_for(lambda: not screen.colours_missing("colours.png"), 15, 0.5):
            fail("colours missing from the main text: %s" % screen.colours_missing("colours.png"))

        # Telnet, answered once each though asked twice: the terminal type agreed (plain mode takes
        # part in the options MUD clients use), SGA refused, the echo offer agreed and withdrawn.
        telnet = [line for line in server.lines() if line.startswith("TELNET ")]
        if sorted(telnet) != sorted(["TELNET WILL 24", "TELNET DONT 3", "TELNET DO 1", "TELNET DONT 1"]):
            fail("the client's telnet answers were %r" % telnet)

        # A selection reaches PRIMARY and CLIPBOARD; Control V pastes it.
        if not wait_for(lambda: screen.text_settled(), 10, 0.2):
            fail("the main text kept changing")
        span = screen.colour_span("copy_line.png", COLOURS["bright cyan"])
        if not span:
            fail("the bright cyan line is not on the screen")
        first_x, last_x, y = span
        xdo("mousemove", str(screen.text_box[0] + 1), str(y), "mousedown", "1")
        time.sleep(0.1)
        xdo("mousemove", str((first_x + last_x) // 2), str(y))
        time.sleep(0.1)
        xdo("mousemove", str(last_x + 2), str(y), "mouseup", "1")
        if not wait_for(lambda: selection("clipboard") == "CopyMe", 5, 0.05):
            fail("CLIPBOARD holds %r after the selection (PRIMARY %r)" % (selection("clipboard"), selection("primary")))
        if selection("primary") != "CopyMe":
            fail("PRIMARY holds %r after the selection" % selection("primary"))
        screen.shot("selection.png")
        # Another program takes PRIMARY: Control V still pastes CLIPBOARD.
        primary_owner = subprocess.Popen(["xclip", "-quiet", "-selection", "primary"], stdin=subprocess.PIPE,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        primary_owner.stdin.write(b"elsewhere")
        primary_owner.stdin.close()
        if not wait_for(lambda: selection("primary") == "elsewhere", 5, 0.05):
            fail("xclip did not take PRIMARY")
        focus()
        xdo("type", "--delay", "20", "say ")
        xdo("key", "ctrl+v", "Return")
        expect_received("say CopyMe", "Control V")

        for name in ("password_typed.png", "command_typed.png", "colours.png", "copy_line.png", "selection.png"):
            if not os.path.exists(os.path.join(shots, name)):
                fail("screenshot %s missing" % name)
        log = client.log()
        if PASSWORD in log:
            at = log.index(PASSWORD)
            fail("the password is in the log: %r" % log[max(0, at - 200):at + 50])

        # The server ends the connection; 'connect plain' opens the next one, again without a
        # login line.
        typed("quit")
        if not client.wait_log("main text: Connection closed by server.\n", 15):
            fail("the server's close was not shown")
        typed("connect plain")
        if not server.wait_for(lambda line: line == "CONNECT 2", 20):
            fail("'connect plain' did not connect; log:\n" + client.log()[-3000:])
        if not wait_for(lambda: client.log().count("main text: By what name do you wish to be known? \n") == 2, 20):
            fail("no name prompt on the second connection")
        if any(line.startswith("_vClient") for line in server.received()):
            fail("a login line reached the telnet server: %r" % server.received())
        if "ssl already enabled" in client.log():
            fail("the reconnect logged 'ssl already enabled'")

        client.close_window(window_id)
        if client.wait_exit() != 0:
            fail("the client did not exit cleanly; log:\n" + client.log()[-3000:])
    finally:
        if primary_owner and primary_owner.poll() is None:
            primary_owner.kill()
            primary_owner.wait(timeout=5)
        client.cleanup()
        server.stop()
        if not keep:
            for name in os.listdir(shots):
                os.remove(os.path.join(shots, name))
            os.rmdir(shots)
    print("PASS")


main()
