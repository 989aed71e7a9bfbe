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
    if(_rel STREQUAL "ini/system.default.ini")
      # The settings a folder starts from record the version it was built
      # as, the installed version the update check and the launcher compare
      # an offered release with.
      add_custom_command(OUTPUT ${_out}
        COMMAND ${CMAKE_COMMAND} -DIN=${_f} -DOUT=${_out} -DVERSION=${PROJECT_VERSION}
                -P ${CMAKE_SOURCE_DIR}/cmake/QkStampVersion.cmake
        DEPENDS ${_f} ${CMAKE_SOURCE_DIR}/cmake/QkStampVersion.cmake VERBATIM)
    else()
      add_custom_command(OUTPUT ${_out}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_f} ${_out}
        DEPENDS ${_f} VERBATIM)
    endif()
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

# Precompiled headers: the Qt and standard headers that most files of a
# library (or of the tests) include, parsed once instead of once per file.
# Off, every file builds on its own includes only.
option(QK_PCH "Precompile the common Qt and standard headers" ON)
set(QK_PCH_CORE
  <functional> <memory> <string> <vector>
  <QByteArray> <QDebug> <QDir> <QFileInfo> <QList> <QMap> <QMutex> <QString> <QStringList> <QThread> <QVariant>
  <QVector>)

# qk_precompile_headers(target header...): a precompiled header for the
# target's own files (QK_PCH).
function(qk_precompile_headers target)
  if(QK_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# qk_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [XVFB] [OWN_PROGRAM] [TIMEOUT s] [LABELS l])
# A GoogleTest test run by CTest with the offscreen Qt platform; XVFB runs
# it inside a virtual X server instead, for tests that need a real window.
#
# The tests of one folder share one program (tests_<folder>, in tests/bin):
# a program per test meant a link against Qt, WebKit and the big static
# libraries per test, which took a good part of a clean build. The test's
# own sources are an object library of the test's name (so the folder can
# still add definitions, include folders and dependencies to it), and CTest
# runs the folder's program with only the cases written in the test's
# source files (--qk-source, see tests/support/qt_gtest_main.cpp): every
# test keeps its own process, name, time limit and labels. OWN_PROGRAM is
# for a test that changes the whole program: one that registers something
# at start-up or defines functions of a library class (a generated service
# skeleton's operations); it gets a program of its own (<name>_program).
function(qk_add_test)
  cmake_parse_arguments(T "XVFB;OWN_PROGRAM" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_OWN_PROGRAM)
    _qk_test_program(_prog ${T_NAME}_program)
  else()
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "${_rel}" _folder)
    _qk_test_program(_prog ${_folder})
  endif()
  # A helper source (or a header moc reads) that several tests of the
  # folder list is built once.
  get_target_property(_built ${_prog} QK_TEST_SOURCES)
  set(_own)
  set(_selected)
  foreach(_src ${T_SOURCES})
    get_filename_component(_abs ${_src} ABSOLUTE)
    if(_abs MATCHES "\\.(cpp|cc|cxx)$")
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_abs})
      list(APPEND _selected "--qk-source=${_rel}")
    endif()
    if(NOT _abs IN_LIST _built)
      set_property(TARGET ${_prog} APPEND PROPERTY QK_TEST_SOURCES ${_abs})
      list(APPEND _own ${_abs})
    endif()
  endforeach()
  add_library(${T_NAME} OBJECT ${_own})
  # Moc runs only for a test that declares a meta-object class (in a source
  # or the header of the same name beside it), uic only for one that
  # includes a form's header: the others skip their scan and the empty
  # unit. A test that gains one is seen at the next configure, which
  # scripts/build.sh runs every time.
  set(_moc OFF)
  set(_uic OFF)
  foreach(_src ${_own})
    get_filename_component(_dir ${_src} DIRECTORY)
    get_filename_component(_base ${_src} NAME_WE)
    set(_scan ${_src})
    if(EXISTS ${_dir}/${_base}.h)
      list(APPEND _scan ${_dir}/${_base}.h)
    endif()
    foreach(_f ${_scan})
      file(STRINGS ${_f} _meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(_meta)
        set(_moc ON)
      endif()
      file(STRINGS ${_f} _form REGEX "#include [\"<]ui_")
      if(_form)
        set(_uic ON)
      endif()
    endforeach()
  endforeach()
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ${_moc} AUTOUIC ${_uic} AUTORCC OFF)
  target_link_libraries(${T_NAME} PRIVATE qk_testsupport ${T_LIBS})
  if(QK_PCH)
    target_precompile_headers(${T_NAME} REUSE_FROM qk_testpch)
    # Nothing to precompile for the moc output of a test without Q_OBJECT.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_link_libraries(${_prog} PRIVATE ${T_NAME})
  if(T_XVFB)
    # A server of its own per test; see with-xvfb.sh for why not xvfb-run -a.
    add_test(NAME ${T_NAME}
      COMMAND ${CMAKE_SOURCE_DIR}/cmake/with-xvfb.sh $<TARGET_FILE:${_prog}> ${_selected})
    set(_qpa "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${T_NAME} COMMAND ${_prog} ${_selected})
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

# The test program of the given name (made by its first test).
function(_qk_test_program out _prog)
  if(NOT TARGET ${_prog})
    add_executable(${_prog})
    set_target_properties(${_prog} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin
      AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
      QK_TEST_SOURCES "")
  endif()
  set(${out} ${_prog} PARENT_SCOPE)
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

# Generated sources: no debug info, light optimisation (-Og compiles them
# about a quarter faster than -O1), no warnings of ours.
function(qk_mark_generated)
  set_source_files_properties(${ARGN} PROPERTIES
    GENERATED TRUE COMPILE_OPTIONS "-g0;-Og;-w")
endfunction()

# Qt's meta-object code (AUTOMOC's mocs_compilation.cpp of each target under
# `dir`) keeps its warnings as warnings when ours fail the build.
function(qk_relax_generated_warnings dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_moc ${_t} AUTOMOC)
    if(_moc)
      get_target_property(_bin ${_t} BINARY_DIR)
      set_source_files_properties(${_bin}/${_t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${_t}
        PROPERTIES COMPILE_OPTIONS -Wno-error)
    endif()
  endforeach()
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_s ${_subs})
    qk_relax_generated_warnings(${_s})
  endforeach()
endfunction()
