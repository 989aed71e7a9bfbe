#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/format-check.sh
bash scripts/js-check.sh
bash scripts/build.sh
cd build
# Most programs spend their time waiting on the loopback servers (chat,
# stand-in, FTP), not computing: two per core keep a small machine's cores
# busy; a large one adds a few, as each program holds its own servers.
cores=$(nproc)
jobs=$(( cores * 2 < cores + 8 ? cores * 2 : cores + 8 ))
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
