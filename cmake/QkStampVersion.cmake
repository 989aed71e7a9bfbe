# cmake -DIN=settings -DOUT=settings -DVERSION=a.b.c.d -P QkStampVersion.cmake
# Writes the shipped settings with the version line the installed version
# is read from (the last line that sets a key wins).
if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "the project's version must be four numbers, not \"${VERSION}\"")
endif()
file(READ ${IN} _settings)
if(NOT _settings STREQUAL "" AND NOT _settings MATCHES "\n$")
  string(APPEND _settings "\n")
endif()
string(APPEND _settings "version=${VERSION}\n")
file(WRITE ${OUT}.tmp "${_settings}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
