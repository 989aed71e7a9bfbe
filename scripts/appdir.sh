# Sourced by the run scripts.
#
# copy_appdir BUILD_APPDIR TARGET: refreshes TARGET from the build's
# application folder, keeping TARGET's own database (the local account,
# talent pool and chat history) from one run to the next; prints TARGET's
# absolute path.
#
# The database is its file and its write-ahead log with the log's index:
# the rows a client wrote last may be in the log only, so the three stay
# together as the client left them. The build's are taken only by a folder
# that has no database yet.
copy_appdir() {
  local from=$1 to=$2 kept f
  local files="qk_db_local.db qk_db_local.db-wal qk_db_local.db-shm"
  mkdir -p "$to"
  to=$(cd "$to" && pwd -P)
  if [ ! -f "$to/qk_db_local.db" ]; then
    cp -a "$from/." "$to/"
    echo "$to"
    return
  fi
  kept=$(mktemp -d "$(dirname "$to")/.db.XXXXXX")
  for f in $files; do
    if [ -e "$to/$f" ]; then mv -f "$to/$f" "$kept/$f"; fi
  done
  cp -a "$from/." "$to/"
  for f in $files; do
    rm -f "$to/$f"
    if [ -e "$kept/$f" ]; then mv -f "$kept/$f" "$to/$f"; fi
  done
  rmdir "$kept"
  echo "$to"
}
