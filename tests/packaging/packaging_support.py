"""What the install tree and the Debian package must hold, and small readers for the tests."""
import os
import struct
import subprocess
import sys

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
METAINFO = "share/metainfo/example.vandrel.client.metainfo.xml"
DESKTOP_ENTRY = "share/applications/vandrel.desktop"
MAN_PAGE = "share/man/man6/vandrel.6.gz"
COPYRIGHT = "share/doc/vandrel/copyright"
CHANGELOG = "share/doc/vandrel/changelog.Debian.gz"
EXPECTED_FILES = sorted(
    ["bin/vandrel", DESKTOP_ENTRY, METAINFO, MAN_PAGE, COPYRIGHT, CHANGELOG]
    + ["share/icons/hicolor/%dx%d/apps/vandrel.png" % (s, s) for s in ICON_SIZES])

BUILD_DIR = os.environ["VANDREL_BUILD_DIR"]
VERSION = os.environ["VANDREL_VERSION"]


def fail(message: str) -> None:
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=240, **kwargs)


def files_under(top: str):
    """Every file below top, as paths relative to it."""
    found = []
    for folder, _, names in os.walk(top):
        found += [os.path.relpath(os.path.join(folder, n), top) for n in names]
    return sorted(found)


def check_file_list(found, where: str) -> None:
    missing = sorted(set(EXPECTED_FILES) - set(found))
    unexpected = sorted(set(found) - set(EXPECTED_FILES))
    if missing or unexpected:
        fail("%s: missing %s, unexpected %s" % (where, missing, unexpected))


def png_header(path: str):
    """(width, height, colour type) from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail("%s is not a PNG" % path)
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


def check_version_answer(executable: str) -> None:
    """The installed program prints the version CMake set, without a display."""
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    result = run([executable, "--version"], env=env)
    if result.returncode != 0 or result.stdout != "vandrel %s\n" % VERSION:
        fail("%s --version: status %d, out %r, err %r" % (executable, result.returncode, result.stdout, result.stderr))
