#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (application folder:
# build/appdir). Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Paths below the checkout's parent are hashed relative to it, so checkouts
# side by side share their ccache objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
export CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build -j "$jobs"
