# Sourced by the run scripts.
#
# copy_appdir BUILD_APPDIR TARGET: refreshes TARGET from the build's
# application folder, keeping TARGET's own database (the local account and
# talent pool) from one run to the next; prints TARGET's absolute path.
copy_appdir() {
  local from=$1 to=$2 kept
  mkdir -p "$to"
  to=$(cd "$to" && pwd -P)
  kept=$(mktemp "$(dirname "$to")/.db.XXXXXX")
  if [ -f "$to/qk_db_local.db" ]; then
    mv -f "$to/qk_db_local.db" "$kept"
  else
    rm -f "$kept"
  fi
  cp -a "$from/." "$to/"
  if [ -f "$kept" ]; then
    mv -f "$kept" "$to/qk_db_local.db"
  fi
  echo "$to"
}
