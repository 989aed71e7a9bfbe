#!/usr/bin/env bash
# Sets up the machine, builds, and starts the client from its application
# folder (under a virtual X server when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build/appdir
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./Main
fi
exec ./Main
