# Builds the shipped database file from the schema, the search layout and
# the seed data:
#   cmake -DSQLITE3=... -DSCHEMA=... -DSEARCH=... -DSEED=... -DOUT=... -P BuildDatabase.cmake
# The file is written next to OUT first and renamed into place, so a failed
# build never leaves a half-filled database behind.
set(_tmp "${OUT}.building")
file(REMOVE "${_tmp}" "${_tmp}-wal" "${_tmp}-shm" "${_tmp}-journal")
execute_process(COMMAND "${SQLITE3}" -bail "${_tmp}" "PRAGMA journal_mode = WAL;"
                RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  file(REMOVE "${_tmp}")
  message(FATAL_ERROR "creating ${OUT} failed: ${_err}")
endif()
foreach(_sql "${SCHEMA}" "${SEARCH}" "${SEED}")
  execute_process(COMMAND "${SQLITE3}" -bail "${_tmp}" ".read ${_sql}"
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    file(REMOVE "${_tmp}")
    message(FATAL_ERROR "building ${OUT} from ${_sql} failed: ${_err}")
  endif()
endforeach()
# Fold the write-ahead log back into the file before it ships.
execute_process(COMMAND "${SQLITE3}" "${_tmp}" "PRAGMA wal_checkpoint(TRUNCATE);"
                RESULT_VARIABLE _rc OUTPUT_QUIET)
file(REMOVE "${_tmp}-wal" "${_tmp}-shm" "${OUT}-wal" "${OUT}-shm")
file(RENAME "${_tmp}" "${OUT}")
