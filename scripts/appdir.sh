# Sourced by the run scripts.
#
# copy_appdir BUILD_APPDIR TARGET: refreshes TARGET from the build's
# application folder, keeping TARGET's own database (the local account,
# talent pool and chat history) from one run to the next; prints TARGET's
# absolute path.
#
# The database is its file and its write-ahead log with the log's index:
# the rows a client wrote last may be in the log only, so the three stay
# together as the client left them. They never leave TARGET: the refresh
# copies everything else around them, so a run killed mid-way leaves them
# where the client finds them. The build's are taken only by a folder that
# has no database yet, the file itself last, so a copy cut short is taken
# again at the next run. Database files an earlier version set aside in a
# hidden folder next to TARGET (".db.*") go back first, before anything
# opens them.
QK_DB_FILES="qk_db_local.db qk_db_local.db-wal qk_db_local.db-shm"

# Whether TARGET holds no database of its own: none, or the build's (or a
# copy of it cut short), its log included.
_appdir_db_is_builds() { # from to
  local f size
  [ -f "$2/qk_db_local.db" ] || return 0
  for f in qk_db_local.db qk_db_local.db-wal; do
    [ -e "$2/$f" ] || continue
    [ -f "$1/$f" ] || return 1
    size=$(stat -c %s "$2/$f")
    cmp -s -n "$size" "$2/$f" "$1/$f" || return 1
  done
  return 0
}

# Puts database files set aside by an earlier version's refresh back into
# TARGET. The newest such folder that holds a database is taken, and only
# by a TARGET that has none of its own yet. The folder is first renamed
# into TARGET and marks the files it lacks, so a restore cut short goes on
# at the next run from where it stopped.
_appdir_restore() { # from to
  local from=$1 to=$2 back="$2/.db-restore" d f newest=""
  if [ ! -d "$back" ]; then
    for d in "$(dirname "$to")"/.db.*; do
      [ -f "$d/qk_db_local.db" ] || continue
      if [ -z "$newest" ] || [ "$d/qk_db_local.db" -nt "$newest/qk_db_local.db" ]; then newest=$d; fi
    done
    [ -n "$newest" ] || return 0
    _appdir_db_is_builds "$from" "$to" || return 0
    for f in $QK_DB_FILES; do
      [ -e "$newest/$f" ] || : > "$newest/$f.absent"
    done
    mv "$newest" "$back"
  fi
  for f in $QK_DB_FILES; do
    if [ -e "$back/$f" ]; then
      mv -f "$back/$f" "$to/$f"
    elif [ -e "$back/$f.absent" ]; then
      rm -f "$to/$f"
    fi
  done
  rm -rf "$back"
}

copy_appdir() {
  local from=$1 to=$2 entry name f
  mkdir -p "$to"
  to=$(cd "$to" && pwd -P)
  _appdir_restore "$from" "$to"
  for entry in "$from"/* "$from"/.[!.]* "$from"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    name=${entry##*/}
    case " $QK_DB_FILES " in *" $name "*) continue ;; esac
    cp -a "$entry" "$to/"
  done
  if [ ! -f "$to/qk_db_local.db" ]; then
    # The log and its index first, the database last: its presence says
    # the copy is whole.
    for f in qk_db_local.db-wal qk_db_local.db-shm qk_db_local.db; do
      rm -f "$to/$f"
      if [ -e "$from/$f" ]; then
        cp -a "$from/$f" "$to/.$f.new"
        mv -f "$to/.$f.new" "$to/$f"
      fi
    done
  fi
  echo "$to"
}
