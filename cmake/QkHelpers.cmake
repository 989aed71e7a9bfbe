# Helpers shared by every folder's CMakeLists.txt.

# Copies the application folder's static content (pages, settings) into the
# build's application folder whenever a source file there changes.
function(qk_stage_app_folder)
  file(GLOB_RECURSE _static CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/html/* ${CMAKE_SOURCE_DIR}/ini/*)
  set(_outs)
  foreach(_f ${_static})
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_f})
    set(_out ${QK_APP_DIR}/${_rel})
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_f} ${_out}
      DEPENDS ${_f} VERBATIM)
    list(APPEND _outs ${_out})
  endforeach()
  # The head picture the resume lists show for every row.
  set(_head ${QK_APP_DIR}/downloads/default/hr_head.png)
  add_custom_command(OUTPUT ${_head}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/img/defaulthead.png ${_head}
    DEPENDS ${CMAKE_SOURCE_DIR}/img/defaulthead.png VERBATIM)
  list(APPEND _outs ${_head})
  # The logo the chat pages show for a company without one.
  set(_logo ${QK_APP_DIR}/downloads/default/companylogo.png)
  add_custom_command(OUTPUT ${_logo}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/img/defaultlogo.png ${_logo}
    DEPENDS ${CMAKE_SOURCE_DIR}/img/defaultlogo.png VERBATIM)
  list(APPEND _outs ${_logo})
  # The chat page's XMPP client, from Debian's libjs-strophe.
  find_file(QK_STROPHE_JS strophe.js PATHS /usr/share/javascript/strophe NO_DEFAULT_PATH)
  if(NOT QK_STROPHE_JS)
    message(FATAL_ERROR "strophe.js not found: install libjs-strophe (scripts/setup.sh)")
  endif()
  set(_strophe ${QK_APP_DIR}/html/js/strophe.js)
  add_custom_command(OUTPUT ${_strophe}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QK_STROPHE_JS} ${_strophe}
    DEPENDS ${QK_STROPHE_JS} VERBATIM)
  list(APPEND _outs ${_strophe})
  add_custom_target(qk_app_folder ALL DEPENDS ${_outs})
endfunction()

# qk_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [XVFB] [TIMEOUT s] [LABELS l])
# A GoogleTest program run by CTest with the offscreen Qt platform; XVFB runs
# it inside a virtual X server instead, for tests that need a real window.
function(qk_add_test)
  cmake_parse_arguments(T "XVFB" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_link_libraries(${T_NAME} PRIVATE qk_testsupport ${T_LIBS})
  if(T_XVFB)
    # A server of its own per test; see with-xvfb.sh for why not xvfb-run -a.
    add_test(NAME ${T_NAME}
      COMMAND ${CMAKE_SOURCE_DIR}/cmake/with-xvfb.sh $<TARGET_FILE:${T_NAME}>)
    set(_qpa "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(_qpa "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${_qpa};QK_APP_BUILD_DIR=${QK_APP_DIR};QK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# qk_add_benchmark(NAME name SOURCES ... LIBS ...): Google Benchmark program,
# built with the tree but never registered with CTest.
function(qk_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  set_target_properties(${B_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark ${B_LIBS})
endfunction()

# Generated sources: no debug info, light optimisation, no warnings of ours.
function(qk_mark_generated)
  set_source_files_properties(${ARGN} PROPERTIES
    GENERATED TRUE COMPILE_OPTIONS "-g0;-O1;-w")
endfunction()
