#!/usr/bin/env python3
"""Captures what a program plays through ALSA, for the sound tests and the demo's checks.

write_config(directory, output) writes an ALSA configuration (use it with ALSA_CONFIG_PATH)
whose default device is ALSA's "file" plugin over a "null" device. The null device takes frames
as fast as they come, so the plugin's output goes through this script (--pace OUTPUT), which
stores the raw frames (signed 16-bit little-endian, stereo, 44100 Hz) in OUTPUT and reads no
faster than real time: the blocked pipe holds the player to the pace of a real sound card.
"""
import os
import sys
import time

FRAME_BYTES = 4
RATE = 44100


def write_config(directory, output):
    path = os.path.join(directory, "asound.conf")
    command = "|exec %s %s --pace %s" % (sys.executable, os.path.abspath(__file__), output)
    with open(path, "w") as f:
        f.write('pcm.!default {\n  type file\n  slave.pcm "null"\n  file "%s"\n  format "raw"\n}\n'
                'pcm.null {\n  type null\n}\n' % command)
    return path


def write_no_device_config(directory):
    """A default device that names a sound card that does not exist."""
    path = os.path.join(directory, "asound-nodevice.conf")
    with open(path, "w") as f:
        f.write("pcm.!default {\n  type hw\n  card 97\n}\n")
    return path


def read_frames(path):
    """The captured frames as (left, right) pairs."""
    with open(path, "rb") as f:
        data = f.read()
    count = len(data) // FRAME_BYTES
    samples = memoryview(data[:count * FRAME_BYTES]).cast("h")
    return [(samples[2 * i], samples[2 * i + 1]) for i in range(count)]


def pace(output):
    start = time.monotonic()
    total = 0
    with open(output, "wb", buffering=0) as out:
        while True:
            chunk = sys.stdin.buffer.read(4096)
            if not chunk:
                return
            out.write(chunk)
            total += len(chunk)
            ahead = total / (RATE * FRAME_BYTES) - (time.monotonic() - start)
            if ahead > 0.05:
                time.sleep(ahead - 0.05)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--pace":
        pace(sys.argv[2])
    else:
        sys.exit("usage: alsa_capture.py --pace OUTPUT")
