"""Helpers for end-to-end tests of the real client under Xvfb.

Each test runs inside tools/xvfb_run.sh (a private display) with a temporary
HOME; every wait here is bounded.
"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time

from server_process import stop_process
from test_game_server import GameServer

TOOLS = os.path.dirname(os.path.abspath(__file__))


def fail(message: str) -> None:
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(predicate, timeout: float, interval: float = 0.1):
    """Polls predicate until it returns something true or the time runs out."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


def run_quiet(args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout)


# The question the close box asks while a character is in the game.
LOGOFF_WARNING = "^Logoff Warning$"
# The question it asks while connected to a plain-mode world ("You are connected to NAME. Quit
# anyway?").
WORLD_QUIT = "^Quit Vandrel\\?$"


def find_window(name: str):
    """The first shown window whose title matches, or None."""
    ids = run_quiet(["xdotool", "search", "--onlyvisible", "--name", name]).stdout.split()
    return int(ids[0]) if ids else None


class Client:
    """The vandrel executable started with a temporary HOME; stdout is its debug log."""

    def __init__(self, extra_env=None, args=(), home=None):
        self.home = home or tempfile.mkdtemp(prefix="vandrel-e2e-home-")
        self.own_home = home is None
        self.log_path = os.path.join(self.home, "client-stdout.txt")
        env = dict(os.environ)
        env["HOME"] = self.home
        # GTK and fontconfig keep process-lifetime allocations that LeakSanitizer reports;
        # memory errors still abort the client under ASan.
        env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=0"
        # Never let a test's client look up the real game host: without a test server it
        # connects to a closed loopback port and shows its connect failure.
        env.setdefault("VANDREL_GAME_SERVER", "127.0.0.1:1")
        # Nor the download server: the soundpack's updater fails quietly on a closed port.
        env.setdefault("VANDREL_DOWNLOAD_SERVER", "127.0.0.1:1")
        # The tests read what the main text shows from the debug log.
        env["VANDREL_TRACE_MAIN_TEXT"] = "1"
        if extra_env:
            for key, value in extra_env.items():
                if value is None:
                    env.pop(key, None)
                else:
                    env[key] = value
        self.log_file = open(self.log_path, "wb")
        self.process = subprocess.Popen([os.environ["VANDREL_BIN"], *args], env=env,
                                        stdout=self.log_file, stderr=subprocess.STDOUT)

    def log(self) -> str:
        with open(self.log_path, "rb") as f:
            return f.read().decode("latin-1")

    # What every test's client logs because of the test machine, not because of a fault: no
    # sound device, a fresh soundpack folder, and the closed download port set above.
    ENVIRONMENT_ERRORS = ("Error in start_audio_internal() - no device available.",
                          "Error loading manifest file '",
                          "Error in quor_http_downloader::download(), connect failed.",
                          "Error fetching update file '")

    def unexpected_errors(self) -> list:
        """The log's error lines, without those the test environment causes."""
        return [line for line in self.log().splitlines()
                if "Error" in line and not any(known in line for known in self.ENVIRONMENT_ERRORS)]

    def wait_log(self, text: str, timeout: float = 15) -> bool:
        return bool(wait_for(lambda: text in self.log(), timeout))

    # The main frame, before or after a login put the character's name in its title (a server
    # that logs in at once may be quicker than the search), or a plain-mode world's name.
    MAIN_FRAME = "^Vandrel($| - Player | - World )"

    def window(self, name: str = MAIN_FRAME, timeout: float = 40) -> int:
        def search():
            # A client that has ended will show no window: stop waiting at once.
            return find_window(name) or self.process.poll() is not None
        window_id = wait_for(search, timeout, 0.2)
        if window_id is True or not window_id:
            ended = self.process.poll()
            self.stop()
            client = "still running" if ended is None else "ended with %d" % ended
            display = os.environ.get("DISPLAY")
            answers = "answers" if run_quiet(["xdpyinfo"]).returncode == 0 else "does not answer"
            fail("no window named %s appeared (client %s; display %s %s); log:\n%s"
                 % (name, client, display, answers, self.log()[-3000:]))
        return window_id

    def close_window(self, window_id: int) -> None:
        """Closes the window as a player's close box does: through a window manager (started
        on this display at the first close). A close message sent straight to a toolkit window
        without one is now and then lost by the toolkit itself. With a character in the game the
        client asks first ("Logoff Warning"); the player then chooses "Exit Program". Connected to a
        plain-mode world it asks "Quit Vandrel?"; the player chooses "Quit"."""
        shared_window_manager().close(window_id)
        self.exit_past_logoff_warning()

    def exit_past_logoff_warning(self, timeout: float = 20) -> None:
        """Waits until the client has ended or asks whether to log off; answers "Exit Program"."""
        def ended_or_asking():
            if self.process.poll() is not None:
                return True
            logoff = find_window(LOGOFF_WARNING)
            if logoff:
                return (logoff, "alt+e")
            world = find_window(WORLD_QUIT)
            return (world, "alt+q") if world else None
        found = wait_for(ended_or_asking, timeout, 0.1)
        if found and found is not True:
            run_quiet(["xdotool", "windowactivate", "--sync", str(found[0])], timeout=20)
            run_quiet(["xdotool", "key", found[1]], timeout=20)

    def wait_exit(self, timeout: float = 30):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self) -> None:
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
        self.log_file.close()

    def cleanup(self) -> None:
        self.stop()
        if self.own_home:
            shutil.rmtree(self.home, ignore_errors=True)


class WindowManager:
    """openbox on the test's display: a close asked through it (wmctrl) is what a player's close
    box does, and unlike a synthetic close message it is never lost."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="vandrel-e2e-wm-")
        env = dict(os.environ)
        env["HOME"] = self.home
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # wmctrl answers once the manager has announced itself on the root window.
        if not wait_for(lambda: run_quiet(["wmctrl", "-m"]).returncode == 0, 20, 0.2):
            self.stop()
            fail("openbox did not start")

    def close(self, window_id: int) -> None:
        result = run_quiet(["wmctrl", "-i", "-c", "0x%x" % window_id])
        if result.returncode != 0:
            fail("wmctrl could not close window 0x%x: %s" % (window_id, result.stderr))

    def stop(self) -> None:
        stop_process(self.process)
        shutil.rmtree(self.home, ignore_errors=True)


_window_manager = None


def shared_window_manager():
    global _window_manager
    if _window_manager is None:
        _window_manager = WindowManager()
        atexit.register(_window_manager.stop)
    return _window_manager


def window_box(window_id: int):
    """(x, y, width, height) of a window on the screen, from xwininfo; zeros for what it did not say."""
    out = run_quiet(["xwininfo", "-id", str(window_id)]).stdout
    fields = dict(line.strip().partition(":")[::2] for line in out.splitlines() if ":" in line)
    return tuple(int(fields.get(name, "0")) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                                           "Height"))


def window_geometry(window_id: int):
    """(width, height) of a window from xwininfo."""
    return window_box(window_id)[2:]


class GameSession:
    """A player at the client's window, with the test game server's record of what arrived."""

    def __init__(self, client, server, window_id):
        self.client, self.server, self.window_id = client, server, window_id

    def keys(self, *keys):
        run_quiet(["xdotool", "windowfocus", "--sync", str(self.window_id)], timeout=20)
        for key in keys:
            run_quiet(["xdotool", "key", key], timeout=20)
            time.sleep(0.25)

    def reports(self):
        """The settings reports the client sent, without their "vclstatus " prefix."""
        return [line[len("vclstatus "):] for line in self.server.received() if line.startswith("vclstatus ")]

    def menu(self, what, flag, expected, *keys):
        """Presses the keys of a menu item and checks the flag of the settings report it sends."""
        before = len(self.reports())
        self.keys(*keys)
        if not wait_for(lambda: len(self.reports()) > before, 20, 0.1):
            fail("%s: no settings report" % what)
        got = self.reports()[-1][flag]
        if got != expected:
            fail("%s: report flag %d is %r, expected %r (%s)" % (what, flag, got, expected, self.reports()[-1]))


def play_session(scenario, run, session_class=GameSession, max_seconds=300):
    """The test game server with the scenario, the client against it under a window manager, and
    run(session); then the window is closed as a player does and the client must exit cleanly."""
    # The window manager first, so the client's window is managed from the start.
    shared_window_manager()
    server = GameServer(scenario, max_seconds=max_seconds)
    client = Client(extra_env=server.env())
    try:
        window_id = client.window()
        run(session_class(client, server, window_id))
        client.close_window(window_id)
        if client.wait_exit(20) != 0:
            fail("the client did not exit after the close")
    finally:
        client.cleanup()
        server.stop()


DEMO_PASSWORD = "zq8Secret77"


def login_to_demo(client, server, window_id, name="Aldric"):
    """Types the name and the password into the demo game's questions (the frame made active
    first); returns once the character is in the game, as the frame's title shows."""
    def typed(text):
        run_quiet(["xdotool", "type", "--delay", "30", text], timeout=60)
        run_quiet(["xdotool", "key", "Return"], timeout=20)
        if not server.wait_for(lambda out: out == "RECV " + text, 15):
            fail("server never received %r; server:\n%s" % (text, server.text()[-2000:]))
    if not server.wait_for(lambda out: out.startswith("RECV _vClient "), 20):
        fail("no login line; server:\n%s" % server.text())
    run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
    typed(name)
    if not client.wait_log("quor_mw - password mode on", 15):
        fail("the client never entered password mode; log:\n" + client.log()[-3000:])
    typed(DEMO_PASSWORD)
    if not wait_for(lambda: find_window("^Vandrel - Player %s$" % name), 15, 0.2):
        fail("the character never came into the game; log:\n" + client.log()[-3000:])


def screenshot(path: str) -> None:
    run_quiet(["import", "-window", "root", path], timeout=30)
