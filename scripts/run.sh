#!/bin/sh
# Builds the client and runs it against the local demo game server.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_deps.sh"
# The first build takes minutes: its progress is shown.
VANDREL_BUILD_PROGRESS=1 "$root/scripts/build.sh" "$root/build-run" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_TESTS=OFF -DVANDREL_BENCH=OFF
# The demo game's sounds (made here, never recordings), published with their gzip list by a local
# download server on loopback (nginx, or Python's http.server without it); the client's soundpack
# updater fetches them into its soundpack folder a few seconds after it starts.
sounds="$root/build-run/demo-soundpack"
python3 "$root/tools/make_demo_sounds.py" "$sounds/demo" || echo "The demo runs without its sounds."
mkdir -p "$sounds"
download_log=$(mktemp)
python3 "$root/tools/demo/download_server.py" --source "$sounds" >"$download_log" 2>&1 &
download_pid=$!
# The local demo game server on loopback; it picks a free port and prints it first.
server_log=$(mktemp)
python3 "$root/tools/test_game_server.py" --demo >"$server_log" 2>&1 &
server_pid=$!
# A plain-telnet MUD beside it, with text in several languages, for trying the client as a player
# of any MUD would.
world_log=$(mktemp)
python3 "$root/tools/demo/telnet_world.py" >"$world_log" 2>&1 &
world_pid=$!
trap 'kill "$server_pid" "$download_pid" "$world_pid" 2>/dev/null || true
  wait "$server_pid" "$download_pid" "$world_pid" 2>/dev/null || true
  rm -f "$server_log" "$download_log" "$world_log"' EXIT
trap 'exit 130' INT TERM
i=0
while ! grep -q '^PORT ' "$server_log" && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
port=$(sed -n 's/^PORT //p' "$server_log" | head -n 1)
[ -n "$port" ] || { echo "The demo game server did not start:"; cat "$server_log"; exit 1; }
i=0
while ! grep -q '^CERT ' "$server_log" && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
certificate=$(sed -n 's/^CERT //p' "$server_log" | head -n 1)
i=0
while ! grep -q '^PORT ' "$download_log" && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
download_port=$(sed -n 's/^PORT //p' "$download_log" | head -n 1)
if [ -n "$download_port" ]; then
  download_server="127.0.0.1:$download_port"
else
  echo "The local download server did not start; the demo runs without soundpack updates:"
  cat "$download_log"
  download_server="127.0.0.1:1"
fi
i=0
while ! grep -q '^PORT ' "$world_log" && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
world_port=$(sed -n 's/^PORT //p' "$world_log" | head -n 1)
[ -z "$world_port" ] ||
  echo "A plain telnet demo world is on loopback too: type  connect telnet://127.0.0.1:$world_port  in the client."
# The demo server's certificate is made afresh for each run: the client is told to trust it, as a
# certificate of the system's trust store, so no key of a passing demo is kept in the player's
# configuration.
SSL_CERT_FILE="$certificate" VANDREL_GAME_SERVER="127.0.0.1:$port" VANDREL_DOWNLOAD_SERVER="$download_server" \
  "$root/build-run/vandrel" "$@"
