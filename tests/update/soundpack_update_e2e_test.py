#!/usr/bin/env python3
"""The real client keeps its soundpack up to date from a real HTTP server on loopback: a fresh
folder is filled, a second client on the same folder stands aside, and a manifest that cannot be
saved (a full tmpfs) fails the update but not the client."""
import hashlib
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.environ["VANDREL_SOURCE_DIR"], "tools"))
from e2e_support import Client, fail, wait_for  # noqa: E402
from server_process import stop_process  # noqa: E402

SOURCE = os.environ["VANDREL_SOURCE_DIR"]
MANIFEST_HEADER = ("# This is an automatically generated file - do not modify\n"
                   "# It contains a list of the files currently managed by the\n"
                   "# updater.  Changing or deleting it may cause your next\n"
                   "# update to download far more things than it needs.\n\n")


def pattern(seed, size):
    return bytes((i * (seed + 5) + seed) % 251 for i in range(size))


class DownloadServer:
    """tools/demo/download_server.py publishing `files` ({name: bytes})."""

    def __init__(self, files, extra=()):
        self.source = tempfile.mkdtemp(prefix="vandrel-e2e-pack-")
        for name, data in files.items():
            path = os.path.join(self.source, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen([sys.executable, os.path.join(SOURCE, "tools/demo/download_server.py"),
                                         "--source", self.source, "--lifetime", "170", *extra],
                                        stdout=self.output, stderr=subprocess.STDOUT)
        self.port = wait_for(self._port, 60, 0.2)
        if not self.port:
            self.stop()
            fail("the download server did not start: " + self._text())

    def _text(self):
        self.output.seek(0)
        return self.output.read().decode("latin-1")

    def _port(self):
        for line in self._text().splitlines():
            if line.startswith("PORT "):
                return int(line.split()[1])
        return None

    def address(self):
        return "127.0.0.1:%d" % self.port

    def stop(self):
        stop_process(self.process, 15)
        shutil.rmtree(self.source, ignore_errors=True)


def soundpack(client):
    return os.path.join(client.home, ".Vandrel", "soundpack")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expect_log(client, text, timeout=90):
    if not client.wait_log(text, timeout):
        client.stop()
        fail("no %r in the log; log:\n%s" % (text, client.log()[-4000:]))


def fresh_folder_is_filled():
    files = {"door.ogg": pattern(1, 30000), "weather/rain and wind.ogg": pattern(2, 5000), "hit.ogg": pattern(3, 1)}
    server = DownloadServer(files)
    client = Client(extra_env={"VANDREL_DOWNLOAD_SERVER": server.address()})
    try:
        expect_log(client, "Soundpack update success, sleeping six hours.\n")
        log = client.log()
        for line in ["3 files to update.\n", "3/3 files successfully updated.\n"]:
            if line not in log:
                fail("log lacks %r" % line)
        for name, data in files.items():
            if read(os.path.join(soundpack(client), name)) != data:
                fail("%s differs from the published file" % name)
        manifest = read(os.path.join(soundpack(client), "update_manifest.lst")).decode()
        if not manifest.startswith(MANIFEST_HEADER):
            fail("manifest header: %r" % manifest[:300])
        expected = "%s %10d %s\n" % (hashlib.sha1(files["door.ogg"]).hexdigest(), 30000, "door.ogg")
        if expected not in manifest:
            fail("manifest lacks %r:\n%s" % (expected, manifest))
        if client.process.poll() is not None:
            fail("the client ended")
    finally:
        client.cleanup()
        server.stop()


def second_client_stands_aside():
    # A slow answer keeps the first client's update (and its lock) going for several seconds.
    files = {"big.ogg": pattern(4, 400000), "small.ogg": pattern(5, 10)}
    server = DownloadServer(files, ["--rate", "40000"])
    env = {"VANDREL_DOWNLOAD_SERVER": server.address()}
    first = Client(extra_env=env)
    second = None
    try:
        expect_log(first, "2 files to update.\n")
        second = Client(extra_env=env, home=first.home)
        expect_log(second, "Soundpack update already in progress, doing nothing.\n")
        if "Soundpack update success" in first.log():
            fail("the first update ended before the second client tried; the test proves nothing")
        expect_log(first, "Soundpack update success, sleeping six hours.\n", 120)
        if "files to update" in second.log():
            fail("the second client updated too")
        if read(os.path.join(soundpack(first), "big.ogg")) != files["big.ogg"]:
            fail("big.ogg differs")
        for client in (first, second):
            if client.process.poll() is not None:
                fail("a client ended")
    finally:
        if second:
            second.stop()
        first.cleanup()
        server.stop()


WRAPPER = """#!/bin/sh
# A private mount namespace: the small tmpfs is seen by this client alone and goes with it.
set -e
dir="$HOME/.Vandrel/soundpack"
mkdir -p "$dir"
mount -t tmpfs -o size=256k,mode=0700 tmpfs "$dir" || exit 97
# 64 pages: the old manifest takes one, the filler 59, the two files four; a new manifest has no room.
cp "$OLD_MANIFEST" "$dir/update_manifest.lst"
dd if=/dev/zero of="$dir/filler" bs=4096 count=59 2>/dev/null
exec "$REAL_VANDREL_BIN" "$@"
"""


def full_disk_keeps_the_client_running():
    if os.geteuid() != 0 or shutil.which("unshare") is None:
        print("SKIP: a tmpfs needs root and unshare here; the save failure is covered by no other test")
        return
    files = {"one.ogg": pattern(6, 8192), "two.ogg": pattern(7, 8192)}
    server = DownloadServer(files)
    scratch = tempfile.mkdtemp(prefix="vandrel-e2e-tmpfs-")
    old_manifest = os.path.join(scratch, "old_manifest.lst")
    with open(old_manifest, "w") as f:
        f.write(MANIFEST_HEADER)
    wrapper = os.path.join(scratch, "vandrel-on-tmpfs")
    with open(wrapper, "w") as f:
        f.write(WRAPPER)
    os.chmod(wrapper, stat.S_IRWXU)
    real = os.environ["VANDREL_BIN"]
    os.environ["VANDREL_BIN"] = "/usr/bin/unshare"
    try:
        client = Client(extra_env={"VANDREL_DOWNLOAD_SERVER": server.address(), "OLD_MANIFEST": old_manifest,
                                   "REAL_VANDREL_BIN": real},
                        args=["-m", "--propagation", "private", wrapper])
    finally:
        os.environ["VANDREL_BIN"] = real
    try:
        expect_log(client, "Error - unable to save manifest file.  Bailing out.\n")
        expect_log(client, "Soundpack update failed?  Trying again in ten minutes.\n", 20)
        if "Error in zel_file_manifest::save_file() - unable to save file" not in client.log():
            fail("no save failure line")
        time.sleep(3)
        if client.process.poll() is not None:
            fail("the client ended (status %r) after the save failure; log:\n%s" %
                 (client.process.returncode, client.log()[-3000:]))
        # The old manifest is as it was: the new one never replaced it half-written.
        # The tmpfs lives in the client's own mount namespace; its files are reached through it.
        nsenter = subprocess.run(["nsenter", "-t", str(client.process.pid), "-m", "cat",
                                  os.path.join(client.home, ".Vandrel/soundpack/update_manifest.lst")],
                                 capture_output=True, timeout=10)
        if nsenter.returncode != 0:
            fail("cannot read the manifest in the client's namespace: %r" % nsenter.stderr)
        if nsenter.stdout.decode() != MANIFEST_HEADER:
            fail("the old manifest changed: %r" % nsenter.stdout[:400])
    finally:
        client.cleanup()
        server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    fresh_folder_is_filled()
    second_client_stands_aside()
    full_disk_keeps_the_client_running()
    print("PASS")


if __name__ == "__main__":
    main()
