#!/usr/bin/env python3
"""Sound end to end, through the real audio stack.

With sounds enabled and ALSA's default device captured to a file (tools/alsa_capture.py), the
test game server sends a sound tag and the player types "//soundtest": the captured frames hold
the sound's decoded samples, twice. Preferences / Enable Sounds then stops the stream (the
capture ends, "//soundtest" says sounds are off) and starts it again (the tone plays into a fresh
capture); "//soundtest" with an unknown name says there is no such sound. With no usable device
the client runs silent, says so in the main text and to "//soundtest", and keeps the saved
choice: the next start with a device plays again."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
import alsa_capture  # noqa: E402
from e2e_support import Client, fail, run_quiet, wait_for  # noqa: E402
from test_game_server import GameServer  # noqa: E402

FIXTURE_TOOL = os.path.join(os.environ["VANDREL_BUILD_DIR"], "tests", "audio", "ogg_fixture_tool")
TONE_FRAMES = 8820


def prepare_home():
    """A home whose soundpack holds test/tone.ogg; returns it and the tone's decoded samples."""
    home = tempfile.mkdtemp(prefix="vandrel-e2e-sound-")
    folder = os.path.join(home, ".Vandrel", "soundpack", "test")
    os.makedirs(folder, mode=0o700)
    os.chmod(os.path.join(home, ".Vandrel"), 0o700)
    tone = os.path.join(folder, "tone.ogg")
    raw = os.path.join(home, "tone.raw")
    for args in (["tone", tone, str(TONE_FRAMES), "1", "523", "9000"], ["decode", tone, raw]):
        result = subprocess.run([FIXTURE_TOOL, *args], capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            fail("ogg_fixture_tool %s failed: %s" % (args[0], result.stderr))
    with open(raw, "rb") as f:
        data = f.read()
    return home, list(memoryview(data).cast("h"))


def occurrences(frames, samples):
    """Where the mono samples appear in the captured frames, each as left and right."""
    first = next(i for i, s in enumerate(samples) if s != 0)
    found = []
    i = 0
    while i < len(frames):
        left, right = frames[i]
        if left == samples[first] and right == left and i >= first:
            start = i - first
            if all(frames[start + k] == (samples[k], samples[k]) for k in range(len(samples))
                   if start + k < len(frames)) and start + len(samples) <= len(frames):
                found.append(start)
                i = start + len(samples)
                continue
        i += 1
    return found


def type_line(window_id, text):
    run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)], timeout=20)
    run_quiet(["xdotool", "type", "--delay", "30", text], timeout=60)
    run_quiet(["xdotool", "key", "Return"], timeout=20)


def toggle_sounds(window_id):
    """Preferences / Enable Sounds: the item above Use Default Preferences, the menu's last but one."""
    run_quiet(["xdotool", "windowfocus", "--sync", str(window_id)], timeout=20)
    for key in ("alt+p", "End", "Up", "Up", "Return"):
        run_quiet(["xdotool", "key", key], timeout=20)
        time.sleep(0.25)


def capture_size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def close(client, window_id):
    client.close_window(window_id)
    if client.wait_exit(60) is None:
        fail("the client did not exit; log:\n" + client.log()[-3000:])


def sound_is_captured():
    home, samples = prepare_home()
    capture = os.path.join(home, "captured.raw")
    config = alsa_capture.write_config(home, capture)
    server = GameServer(scenario="sound_tag", max_seconds=150)
    client = Client(extra_env={**server.env(), "ALSA_CONFIG_PATH": config, "JACK_NO_START_SERVER": "1"}, home=home)
    try:
        window_id = client.window()
        if not client.wait_log("loaded sound 'soundpack/test/tone.ogg'", 40):
            fail("the sound tag's sound was not loaded; log:\n" + client.log()[-3000:])
        type_line(window_id, "//soundtest test/tone")
        # The paced capture reaches the second playout within a second or so of real time.
        found = wait_for(lambda: len(occurrences(alsa_capture.read_frames(capture), samples)) >= 2, 30, 0.5)
        if not found:
            frames = alsa_capture.read_frames(capture)
            loud = sum(1 for f in frames if f != (0, 0))
            fail("the captured audio (%d frames, %d not silent) does not hold the tone twice; log:\n%s"
                 % (len(frames), loud, client.log()[-3000:]))
        if "Error in " in "".join(l for l in client.log().splitlines(True) if "audio" in l):
            fail("the audio output reported an error; log:\n" + client.log()[-3000:])

        # Sounds off: the stream stops, so the capture stops growing, and sounds are ignored.
        toggle_sounds(window_id)
        def stopped():
            before = capture_size(capture)
            time.sleep(1)
            return capture_size(capture) == before
        if not wait_for(stopped, 20, 0):
            fail("the capture still grows after Enable Sounds was switched off")
        type_line(window_id, "//soundtest test/tone")
        if not client.wait_log("main text: Sounds are off: Preferences / Enable Sounds switches them on.", 20):
            fail("//soundtest with sounds off said nothing; log:\n" + client.log()[-3000:])
        if not stopped():
            fail("the stream ran again with sounds off")
        # Sounds on again: a second stream start, a fresh capture, and the tone plays in it.
        toggle_sounds(window_id)
        if not wait_for(lambda: client.log().count("Requested output latency") >= 2, 20):
            fail("Enable Sounds did not start the stream again; log:\n" + client.log()[-3000:])
        time.sleep(1)
        type_line(window_id, "//soundtest test/tone")
        if not wait_for(lambda: occurrences(alsa_capture.read_frames(capture), samples), 30, 0.5):
            fail("the tone did not play after sounds were switched on again; log:\n" + client.log()[-3000:])
        type_line(window_id, "//soundtest test/no_such_tone")
        if not client.wait_log("main text: There is no sound named 'test/no_such_tone' in the soundpack", 20):
            fail("//soundtest with an unknown name said nothing; log:\n" + client.log()[-3000:])
        close(client, window_id)
    finally:
        client.cleanup()
        server.stop()
        shutil.rmtree(home, ignore_errors=True)
    print("sound tag and //soundtest captured")


def no_device_runs_silent():
    home, _ = prepare_home()
    config = alsa_capture.write_no_device_config(home)
    client = Client(extra_env={"ALSA_CONFIG_PATH": config, "JACK_NO_START_SERVER": "1"}, home=home)
    try:
        window_id = client.window()
        notice = "main text: No sound device could be opened, so the game is silent for now."
        if not client.wait_log(notice, 30):
            fail("the main text did not say the game is silent; log:\n" + client.log()[-3000:])
        if "Error in start_audio_internal() - no device available." not in client.log():
            fail("the missing device was not reported; log:\n" + client.log()[-3000:])
        # No device: the command says so, plays nothing and loads nothing, and the client runs on.
        type_line(window_id, "//soundtest test/tone")
        if not client.wait_log("main text: No sound device is open, so nothing plays.", 20):
            fail("//soundtest without a device said nothing; log:\n" + client.log()[-3000:])
        if client.process.poll() is not None:
            fail("the client ended; log:\n" + client.log()[-3000:])
        if "loaded sound" in client.log():
            fail("a sound was loaded with sounds off; log:\n" + client.log()[-3000:])
        close(client, window_id)
        with open(os.path.join(home, ".Vandrel", "vandrel.cfg"), "rb") as f:
            saved = f.read().decode("latin-1")
        # One start without a device must not switch sounds off for every later start.
        if "<system_audio_enable>1</system_audio_enable>" not in saved:
            fail("a start without a device switched sounds off in the saved settings:\n" + saved[:2000])
    finally:
        client.cleanup()
        shutil.rmtree(home, ignore_errors=True)
    print("no device: the main text says so, the saved choice stays on, client ran on")


if __name__ == "__main__":
    sound_is_captured()
    no_device_runs_silent()
    print("PASS")
