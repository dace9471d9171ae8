#!/usr/bin/env python3
"""The ways the client ends, and its threads with it. "Save and Quit" while the soundpack's updater
waits ten minutes between attempts: the updater is asked to stop and joined, the audio stream
released, and the exit does not wait the ten minutes out. The display going away under the
client: the toolkit ends the process at once with status 1, never with a crash."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, run_quiet, wait_for  # noqa: E402


def expect_in_log(client, text, what):
    if text not in client.log():
        fail("%s: %r is not in the log; log:\n%s" % (what, text, client.log()[-3000:]))


def save_and_quit():
    client = Client()
    try:
        window_id = client.window()
        # The download port is closed: the first attempt fails and the updater waits.
        if not client.wait_log("Soundpack update failed?  Trying again in ten minutes.", 30):
            fail("the updater made no attempt; log:\n" + client.log()[-3000:])
        run_quiet(["xdotool", "windowactivate", "--sync", str(window_id)], timeout=20)
        run_quiet(["xdotool", "key", "alt+f"], timeout=20)
        time.sleep(0.25)
        asked = time.monotonic()
        run_quiet(["xdotool", "key", "q"], timeout=20)
        # A bound for a loaded machine, far below the updater's ten minutes.
        status = client.wait_exit(30)
        if status != 0:
            fail("Save and Quit: exit status %r; log:\n%s" % (status, client.log()[-3000:]))
        what = "Save and Quit"
        expect_in_log(client, "quor_mw system_shutdown_handler.\n", what)
        expect_in_log(client, "background_threads::stop() - stopping 'audio output'.\n", what)
        expect_in_log(client, "background_threads::stop() - 'soundpack updater' ended.\n", what)
        expect_in_log(client, "PROGRAM EXIT", what)
        # The frame's close stopped its own threads and took its hooks back.
        if "stopping 'session log'" in client.log():
            fail("the frame's hooks outlived the frame; log:\n" + client.log()[-3000:])
        print("Save and Quit: exit %.2f s after the request" % (time.monotonic() - asked))
    finally:
        client.cleanup()


def display_lost():
    # A display of the client's own, ended under it by its PID.
    read_end, write_end = os.pipe()
    xvfb_log = tempfile.TemporaryFile()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=xvfb_log)
    os.close(write_end)
    # Xvfb writes its display number and a newline, in pieces, once it is ready, or ends (and the
    # read sees the end). The pipe stays open while it runs: a write into a closed one ends it.
    number = b""
    while not number.endswith(b"\n"):
        piece = os.read(read_end, 64)
        if not piece:
            break
        number += piece
    number = number.decode().strip()
    if not number:
        fail("the second Xvfb did not start")
    # The number can come before the server answers.
    if not wait_for(lambda: run_quiet(["xdpyinfo", "-display", ":" + number]).returncode == 0, 20, 0.2):
        xvfb_log.seek(0)
        fail("the second Xvfb (:%s) does not answer; its log:\n%s" % (number, xvfb_log.read().decode("latin-1")))
    client = Client(extra_env={"DISPLAY": ":" + number})
    try:
        if not client.wait_log("Soundpack update failed?  Trying again in ten minutes.", 40):
            fail("the client did not come up on its display; log:\n" + client.log()[-3000:])
        xvfb.terminate()
        xvfb.wait(timeout=10)
        status = client.wait_exit(20)
        if status != 1:
            fail("display lost: exit status %r (1 expected: the toolkit's own end); log:\n%s"
                 % (status, client.log()[-3000:]))
        print("display lost: the client ended with status 1")
    finally:
        client.cleanup()
        if xvfb.poll() is None:
            xvfb.kill()
            xvfb.wait(timeout=10)
        os.close(read_end)


save_and_quit()
display_lost()
print("PASS")
