#!/bin/sh
# Installs the Debian packages the build and the tests need, only when some are missing.
set -eu
packages="build-essential cmake pkg-config python3 openssl
  libwxgtk3.2-dev libcairo2-dev portaudio19-dev libasound2-dev libvorbis-dev vorbis-tools zlib1g-dev libssl-dev libpcre2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool xclip x11-utils imagemagick openbox wmctrl fonts-dejavu-core fonts-wqy-microhei
  nginx-light curl ccache
  libgtk-3-dev libatk1.0-dev speech-dispatcher libspeechd-dev at-spi2-core python3-pyatspi dbus dbus-x11
  desktop-file-utils appstream dpkg-dev file lintian"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing missing packages:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # The tests start nginx themselves: its package must not start a system-wide server on port 80
  # (a policy that refuses service starts, kept only for this install when none is set).
  policy=/usr/sbin/policy-rc.d
  added_policy=""
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' >"$policy" && chmod 755 "$policy" && added_policy=1
  fi
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing || { [ -z "$added_policy" ] || rm -f "$policy"; exit 1; }
  [ -z "$added_policy" ] || rm -f "$policy"
fi
