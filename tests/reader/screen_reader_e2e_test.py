#!/usr/bin/env python3
"""Screen-reader mode as a screen reader sees it, through AT-SPI: the client starts with
--screen-reader against a loopback MUD server; the text view's text (read through AT-SPI) is what
the server sent, without its colour codes; the server hears the MTTS screen-reader bit; new lines
raise the status-bar notification's events and are spoken in order by a fake speech-dispatcher;
a muted line and lines that come while the window is unfocused raise none; Alt+1 speaks the
newest line, Alt+Q cancels speech; F6 moves into the view, Up moves its caret a line up, and a
typed letter lands in the command line.

Runs inside xvfb_run.sh and dbus-run-session (the accessibility bus needs a session bus)."""
import os
import shutil
import socket
import sys
import tempfile
import threading
import time

# pyatspi is a Debian package: a Python of its own (pyenv, a venv) does not see it.
try:
    import pyatspi
except ImportError:
    if os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3" \
            and not os.environ.get("VANDREL_READER_TEST_REEXEC"):
        os.environ["VANDREL_READER_TEST_REEXEC"] = "1"
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print("SKIP: python3-pyatspi is not installed (scripts/install_deps.sh installs it)")
    sys.exit(77)
from gi.repository import GLib  # noqa: E402

TOOLS = os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools")
sys.path.insert(0, TOOLS)
from e2e_support import Client, fail, run_quiet, shared_window_manager  # noqa: E402
from fake_speech_dispatcher import FakeSpeechDispatcher  # noqa: E402

for tool in ("xdotool", "dbus-daemon", "openbox"):
    if not shutil.which(tool):
        print("SKIP: %s is not installed (scripts/install_deps.sh installs it)" % tool)
        sys.exit(77)
if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
    fail("no D-Bus session bus: run this test under dbus-run-session")

IAC, DO, WILL, SB, SE, TTYPE = 255, 253, 251, 250, 240, 24
MTTS_SCREEN_READER = 64


def pump(seconds):
    """Runs the GLib loop (AT-SPI events arrive through it) for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.02)


def wait_pumping(predicate, timeout):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        pump(0.1)


class MudServer:
    """One loopback connection: lines go out on request, what the client sends is kept."""

    def __init__(self):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.listener.settimeout(30)
        self.port = self.listener.getsockname()[1]
        self.connection = None
        self.received = b""
        self.lock = threading.Lock()
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        try:
            self.connection, _ = self.listener.accept()
        except OSError:
            return
        self.connection.settimeout(0.5)
        deadline = time.monotonic() + 170
        while time.monotonic() < deadline:
            try:
                data = self.connection.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.received += data

    def got(self):
        with self.lock:
            return self.received

    def send(self, data):
        self.connection.sendall(data)


def find(node, predicate, depth=0):
    if node is None or depth > 14:
        return None
    try:
        if predicate(node):
            return node
        count = node.childCount
    except Exception:
        return None
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        found = find(child, predicate, depth + 1)
        if found is not None:
            return found
    return None


def client_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def key(*names):
    for name in names:
        run_quiet(["xdotool", "key", "--clearmodifiers", name], timeout=20)
        time.sleep(0.2)


def type_line(window_id, line):
    run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "20", line], timeout=30)
    key("Return")


def main():
    workdir = tempfile.mkdtemp(prefix="vandrel-reader-")
    speech = FakeSpeechDispatcher(os.path.join(workdir, "speechd.sock"), speak_delay=0.15)
    server = MudServer()
    shared_window_manager()
    client = Client(extra_env={"SPEECHD_ADDRESS": speech.address(),
                               "VANDREL_GAME_SERVER": "telnet://127.0.0.1:%d" % server.port},
                    args=["--screen-reader"])
    announced = []

    def heard(event):
        try:
            role = event.source.getRole()
        except Exception:
            return
        if event.type.startswith("object:announcement"):
            announced.append(str(event.any_data))
        elif role == pyatspi.ROLE_NOTIFICATION and event.type == "object:state-changed:showing" and event.detail1:
            announced.append(event.source.name)

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing", "object:announcement")
    try:
        window_id = client.window()
        if not wait_pumping(lambda: server.connection is not None, 30):
            fail("the client did not connect:\n" + client.log()[-3000:])

        # The terminal type: the third answer carries the MTTS bits.
        server.send(bytes([IAC, DO, TTYPE]))
        if not wait_pumping(lambda: bytes([IAC, WILL, TTYPE]) in server.got(), 10):
            fail("no WILL TTYPE from the client")
        for _ in range(3):
            server.send(bytes([IAC, SB, TTYPE, 1, IAC, SE]))
            pump(0.2)
        mtts = wait_pumping(lambda: [part for part in server.got().split(b"MTTS ")[1:]], 10)
        if not mtts:
            fail("no MTTS answer: %r" % server.got())
        bits = int(mtts[0].split(b"\xff")[0])
        if not bits & MTTS_SCREEN_READER:
            fail("the MTTS answer %d lacks the screen-reader bit" % bits)

        app = wait_pumping(lambda: client_app(client.process.pid), 30)
        if app is None:
            fail("the client is not on the accessibility bus")
        view = wait_pumping(lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == "Game text"), 20)
        command_line = find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == "Command line")
        if view is None or command_line is None:
            fail("no accessible 'Game text' view or 'Command line' (view %r, command line %r)" % (view, command_line))

        run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
        type_line(window_id, "//reader speech on")
        if not wait_pumping(lambda: "Screen reader speech on." in text_of(view), 10):
            fail("the view does not show the command's answer:\n%r" % text_of(view))

        sent = ["\x1b[1;31mA red dragon arrives.\x1b[0m", "Plain \x1b[32mgreen\x1b[0m line two.", "Third line."]
        plain = ["A red dragon arrives.", "Plain green line two.", "Third line."]
        announced.clear()
        server.send(("\r\n".join(sent) + "\r\nHP:100> ").encode())
        if not wait_pumping(lambda: text_of(view).endswith("\n".join(plain) + "\nHP:100> "), 10):
            fail("the view's text is not what the server sent:\n%r" % text_of(view)[-500:])
        if "\x1b" in text_of(view):
            fail("colour codes in the view")
        if not wait_pumping(lambda: all(any(line in a for a in announced) for line in plain + ["HP:100>"]), 10):
            fail("not every new line was announced: %r" % announced)
        want_spoken = plain + ["HP:100> "]
        if not wait_pumping(lambda: speech.spoken()[-4:] == want_spoken, 15):
            fail("spoken %r, wanted the last four to be %r" % (speech.spoken(), want_spoken))

        # Muted lines are shown but not announced or spoken.
        type_line(window_id, "//reader mute dragon")
        pump(1.0)
        announced.clear()
        spoken_before = len(speech.spoken())
        server.send(b"\r\nAnother dragon roars.\r\nA quiet line.\r\n")
        if not wait_pumping(lambda: any("A quiet line." in a for a in announced), 10):
            fail("the line after the muted one was not announced: %r" % announced)
        pump(0.5)
        if any("dragon" in a for a in announced):
            fail("a muted line was announced: %r" % announced)
        if not wait_pumping(lambda: "A quiet line." in speech.spoken()[spoken_before:], 10):
            fail("the line after the muted one was not spoken: %r" % speech.spoken())
        if any("dragon" in s for s in speech.spoken()[spoken_before:]):
            fail("a muted line was spoken: %r" % speech.spoken()[spoken_before:])
        if "Another dragon roars." not in text_of(view):
            fail("the muted line is missing from the view")

        # Unfocused: shown, not announced.
        run_quiet(["xdotool", "windowminimize", "--sync", str(window_id)], timeout=20)
        pump(1.0)
        announced.clear()
        spoken_before = len(speech.spoken())
        server.send(b"While you were away.\r\n")
        if not wait_pumping(lambda: "While you were away." in text_of(view), 10):
            fail("the view did not get the line sent while unfocused")
        pump(1.0)
        if announced or len(speech.spoken()) != spoken_before:
            fail("announced or spoken while unfocused: %r %r" % (announced, speech.spoken()[spoken_before:]))
        run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
        pump(1.0)

        # Alt+1 speaks the newest line without moving the focus.
        spoken_before = len(speech.spoken())
        key("alt+1")
        if not wait_pumping(lambda: "While you were away." in speech.spoken()[spoken_before:], 10):
            fail("Alt+1 did not speak the newest line: %r" % speech.spoken()[spoken_before:])
        if not focused(command_line):
            fail("the focus left the command line")

        # A burst queues behind a slow synthesiser; Alt+Q cancels what waits.
        burst = ["Burst line %d." % i for i in range(40)]
        spoken_before = len(speech.spoken())
        server.send(("\r\n".join(burst) + "\r\n").encode())
        wait_pumping(lambda: len(speech.spoken()) > spoken_before + 2, 10)
        key("alt+q")
        if not wait_pumping(lambda: ("cancel", "") in speech.history(), 10):
            fail("Alt+Q sent no CANCEL to the speech server")
        pump(1.5)
        burst_spoken = [s for s in speech.spoken()[spoken_before:] if s.startswith("Burst")]
        if burst_spoken != burst[:len(burst_spoken)] or len(burst_spoken) >= len(burst):
            fail("the burst was not spoken in order and cut by the stop key: %r" % burst_spoken)

        # F6 moves into the view; Up moves its caret a line up; a letter goes to the command line.
        key("F6")
        if not wait_pumping(lambda: focused(view), 10):
            fail("F6 did not move the focus into the view")
        text = view.queryText()
        last = text.caretOffset
        # The caret starts at the end of the newest line.
        if text.getTextAtOffset(last, pyatspi.TEXT_BOUNDARY_LINE_START)[0].strip() != burst[-1]:
            fail("the caret does not start on the newest line: %r" % text.getTextAtOffset(last, pyatspi.TEXT_BOUNDARY_LINE_START)[0])
        key("Up")
        if not wait_pumping(lambda: view.queryText().caretOffset != last, 5):
            fail("Up did not move the view's caret")
        line = view.queryText().getTextAtOffset(view.queryText().caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        if line.strip() != burst[-2]:
            fail("after Up the caret's line is %r, wanted %r" % (line, burst[-2]))
        key("l")
        if not wait_pumping(lambda: focused(command_line), 10):
            fail("typing in the view did not return to the command line")
        if not wait_pumping(lambda: text_of(command_line) == "l", 5):
            fail("the typed letter is not in the command line: %r" % text_of(command_line))
        print("PASS: view text, MTTS bit, announcements, mute, unfocused silence, speech order, stop key, "
              "review key, F6 and typing back")
    finally:
        pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing", "object:announcement")
        client.stop()
        client.cleanup()
        speech.stop()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
