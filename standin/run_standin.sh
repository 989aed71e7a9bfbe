#!/bin/sh
# Starts the stand-in platform server from a build tree:
#   standin/run_standin.sh [port] [database file]
# Defaults: port 8080, database standin.db in the build's application folder
# (created and seeded on first start). Set QK_BUILD_DIR for another build.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QK_BUILD_DIR:-$here/build}
port=${1:-8080}
db=${2:-$build/appdir/standin.db}
exec "$build/appdir/standin_server" --port "$port" --db "$db"
