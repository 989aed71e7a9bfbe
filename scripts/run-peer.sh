#!/usr/bin/env bash
# Starts a second client next to the one that scripts/run.sh runs, against
# the same stand-in, FTP and chat servers, so that one person can chat with
# themselves: log in here as one of the demo account's friends (hr_chen /
# chen1234 or hr_zhou / zhou1234) and answer the messages sent from the
# first client.
#
# Run it while scripts/run.sh is running, with the same QK_RUN_STATE and
# QK_RUN_BUILD (defaults: build/run and build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${QK_RUN_BUILD:-$root/build}
state=${QK_RUN_STATE:-$build/run}
first=$state/appdir

if [ ! -s "$first/ini/system.ini" ]; then
  echo "No running client found under $state: start ./scripts/run.sh first." >&2
  exit 1
fi

# A folder of its own: its own local database, download mirror and login
# record; the settings (server addresses and the sealed passwords, with the
# key they are sealed with) are the first client's.
. "$root/scripts/appdir.sh"
peer=$(copy_appdir "$build/appdir" "$state/appdir-peer")
for f in system.ini user.key; do
  [ -f "$first/ini/$f" ] && install -m 600 "$first/ini/$f" "$peer/ini/$f"
done

echo "Second client: log in as hr_chen / chen1234 (or hr_zhou / zhou1234)."
cd "$peer"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: run this on the display the first client uses (DISPLAY=...)." >&2
  exit 1
fi
# Holding the run command's client lock keeps its servers up while this
# client (or the one it starts on a logout) runs.
if [ -f "$state/clients.lock" ]; then
  exec flock -s "$state/clients.lock" ./Main
fi
exec ./Main
