#!/usr/bin/env python3
"""cpack's Debian package: its control fields as `dpkg -I` shows them (the runtime packages of
Debian 12 among the dependencies, the version from CMake), its files under /usr, and the packed
program answering --version."""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packaging_support import BUILD_DIR, VERSION, check_file_list, check_version_answer, fail, run  # noqa: E402

# wxWidgets 3.2 GTK, PortAudio, libvorbisfile, zlib and OpenSSL 3.
RUNTIME_PACKAGES = ("libwxgtk3.2-1", "libportaudio2", "libvorbisfile3", "zlib1g", "libssl3", "libpcre2-8-0")


def control_fields(deb: str):
    result = run(["dpkg", "-I", deb])
    if result.returncode != 0:
        fail("dpkg -I: " + result.stderr)
    fields = {}
    for line in result.stdout.splitlines():
        match = re.match(r"^ ([A-Za-z-]+): (.*)$", line)
        if match:
            fields[match.group(1)] = match.group(2)
    return fields


def check_control(deb: str) -> None:
    fields = control_fields(deb)
    # Debian sorts a tilde before the plain number: a test version precedes its release.
    expected_version = VERSION.replace("-", "~") + "-1"
    architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
    for name, expected in (("Package", "vandrel"), ("Version", expected_version), ("Architecture", architecture)):
        if fields.get(name) != expected:
            fail("%s is %r, expected %r" % (name, fields.get(name), expected))
    depends = [d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")]
    missing = [p for p in RUNTIME_PACKAGES if p not in depends]
    if missing:
        fail("Depends %r lacks %s" % (fields.get("Depends"), missing))
    twice = sorted({p for p in depends if depends.count(p) > 1})
    if twice:
        fail("Depends %r names %s twice" % (fields.get("Depends"), twice))
    if os.path.basename(deb) != "vandrel_%s_%s.deb" % (expected_version, architecture):
        fail("package file named %s" % os.path.basename(deb))


def check_lintian(deb: str) -> None:
    """Debian's package checker finds no error (warnings and notes are allowed)."""
    if not shutil.which("lintian"):
        fail("lintian is not installed (scripts/install_deps.sh installs it)")
    result = run(["lintian", "--no-tag-display-limit", deb])
    errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
    if errors or "E:" in result.stderr:
        fail("lintian reports errors:\n%s%s" % ("\n".join(errors), result.stderr))


def main() -> None:
    out = tempfile.mkdtemp(prefix="vandrel-deb-")
    try:
        result = run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake")])
        if result.returncode != 0:
            fail("cpack: %s%s" % (result.stdout, result.stderr))
        debs = [n for n in os.listdir(out) if n.endswith(".deb")]
        if len(debs) != 1:
            fail("cpack made %r" % debs)
        deb = os.path.join(out, debs[0])
        check_control(deb)
        check_lintian(deb)
        contents = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
        files = [line.split()[-1] for line in contents if not line.startswith("d")]
        if any(not f.startswith("./usr/") for f in files):
            fail("files outside /usr: %r" % files)
        check_file_list([f[len("./usr/"):] for f in files], "package")
        unpacked = os.path.join(out, "unpacked")
        if run(["dpkg-deb", "-x", deb, unpacked]).returncode != 0:
            fail("dpkg-deb -x failed")
        check_version_answer(os.path.join(unpacked, "usr/bin/vandrel"))
    finally:
        shutil.rmtree(out, ignore_errors=True)
    print("PASS")


main()
