#!/usr/bin/env python3
"""`cmake --install` into a temporary prefix: the expected files, icons of the sizes their folders
name, and a desktop entry and AppStream metadata that validate and point at what is installed."""
import configparser
import gzip
import os
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packaging_support import (DESKTOP_ENTRY, ICON_SIZES, MAN_PAGE, METAINFO, BUILD_DIR, VERSION,  # noqa: E402
                               check_file_list, check_version_answer, fail, files_under, png_header, run)


def check_icons(prefix: str) -> None:
    for size in ICON_SIZES:
        path = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/vandrel.png" % (size, size))
        width, height, colour_type = png_header(path)
        if (width, height) != (size, size) or colour_type != 6:
            fail("%s is %dx%d colour type %d, expected %dx%d RGBA" % (path, width, height, colour_type, size, size))


def check_desktop_entry(prefix: str) -> None:
    path = os.path.join(prefix, DESKTOP_ENTRY)
    result = run(["desktop-file-validate", path])
    # Warnings and hints count too: the entry must be clean.
    if result.returncode != 0 or result.stdout.strip() or result.stderr.strip():
        fail("desktop-file-validate: %s%s" % (result.stdout, result.stderr))
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path)
    fields = entry["Desktop Entry"]
    program = fields["Exec"].split()[0]
    if not os.access(os.path.join(prefix, "bin", program), os.X_OK):
        fail("Exec names %r, which is not installed in bin/" % program)
    if fields["Icon"] != "vandrel":
        fail("Icon is %r, the icons are installed as vandrel.png" % fields["Icon"])


def check_metainfo(prefix: str) -> None:
    path = os.path.join(prefix, METAINFO)
    result = run(["appstreamcli", "validate", "--no-net", path])
    # appstreamcli fails on warnings and errors; notes for information only are allowed.
    if result.returncode != 0:
        fail("appstreamcli validate: %s%s" % (result.stdout, result.stderr))
    root = ET.parse(path).getroot()
    releases = [r.get("version") for r in root.iter("release")]
    if releases[:1] != [VERSION]:
        fail("metainfo releases %r, expected the newest to be %r" % (releases, VERSION))
    launchable = root.find("launchable")
    if launchable is None or launchable.text != os.path.basename(DESKTOP_ENTRY):
        fail("metainfo launches %r" % (launchable.text if launchable is not None else None))
    if os.path.basename(path) != root.find("id").text + ".metainfo.xml":
        fail("metainfo file %s is not named after its id %s" % (path, root.find("id").text))


def check_man_page(prefix: str) -> None:
    """The manual page formats without a warning and names every option --help lists."""
    with gzip.open(os.path.join(prefix, MAN_PAGE), "rt") as f:
        source = f.read()
    result = run(["groff", "-man", "-ww", "-z", "-Tutf8"], input=source)
    if result.returncode != 0 or result.stderr.strip():
        fail("groff on the manual page: %s" % result.stderr)
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    usage = run([os.path.join(prefix, "bin/vandrel"), "--help"], env=env).stdout.splitlines()[0]
    options = re.findall(r"\[(-[-a-z]+)", usage)
    if len(options) < 5:
        fail("no options read from --help's usage line %r" % usage)
    # The man page writes each hyphen of an option as "\-".
    missing = [o for o in options if o.replace("-", "\\-") not in source]
    if missing:
        fail("the manual page does not describe %s" % missing)


def main() -> None:
    prefix = tempfile.mkdtemp(prefix="vandrel-install-")
    try:
        result = run(["cmake", "--install", BUILD_DIR, "--prefix", prefix])
        if result.returncode != 0:
            fail("cmake --install: %s%s" % (result.stdout, result.stderr))
        check_file_list(files_under(prefix), "install tree")
        check_icons(prefix)
        check_desktop_entry(prefix)
        check_metainfo(prefix)
        check_man_page(prefix)
        check_version_answer(os.path.join(prefix, "bin/vandrel"))
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
    print("PASS")


main()
