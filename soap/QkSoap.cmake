# qk_soap_service(NAME <service> NAMESPACE <C++ namespace> [PARTS n] [NO_STANDIN])
#
# Turns the catalogue entry of a service (a "service <NAME>" block in a *.svc
# file under soap/) into its gSOAP interface header, runs soapcpp2 on it at
# build time and builds two static libraries:
#   qk_soap_<NAMESPACE>         value objects, serializers and client proxies
#                               (include "<NAMESPACE>Client.h")
#   qk_soap_<NAMESPACE>_server  the server skeletons for the stand-in server
#                               (include "<NAMESPACE>Server.h"); linked into
#                               standin_server unless NO_STANDIN is given
# The serializers are one translation unit unless PARTS splits them: every
# part reads the whole generated header again, which cost more than the
# split gave back once the rest of the tree keeps the cores busy. Generated
# code has no debug information.
function(qk_soap_service)
  cmake_parse_arguments(S "NO_STANDIN" "NAME;NAMESPACE;PARTS" "" ${ARGN})
  if(NOT S_NAME OR NOT S_NAMESPACE)
    message(FATAL_ERROR "qk_soap_service: NAME and NAMESPACE are required")
  endif()
  if(NOT S_PARTS)
    set(S_PARTS 1)
  endif()
  set(ns ${S_NAMESPACE})
  set(out ${CMAKE_BINARY_DIR}/soap/gen/${ns})
  file(GLOB_RECURSE _catalog CONFIGURE_DEPENDS
       ${QK_SOAP_CATALOG_ROOT}/*.cat ${QK_SOAP_CATALOG_ROOT}/*.svc)
  set(_parts)
  foreach(i RANGE 1 ${S_PARTS})
    list(APPEND _parts ${out}/${ns}_part${i}.cpp)
  endforeach()
  set(_client ${out}/${ns}_client.cpp ${out}/${ns}Namespaces.cpp)
  set(_server ${out}/${ns}_server.cpp)
  set(_headers ${out}/${ns}H.h ${out}/${ns}Stub.h ${out}/${ns}Client.h
      ${out}/${ns}Server.h ${out}/${ns}Namespaces.h ${out}/${ns}.gsoap.h
      ${out}/${ns}Reflect.h)
  add_custom_command(
    OUTPUT ${_parts} ${_client} ${_server} ${_headers}
    COMMAND ${Python3_EXECUTABLE} ${QK_SOAPGEN}
            --catalog ${QK_SOAP_CATALOG_ROOT} --service ${S_NAME} --out ${out}
            --soapcpp2 ${QK_SOAPCPP2} --parts ${S_PARTS} --domain ${QK_SOAP_DOMAIN}
    DEPENDS ${_catalog} ${QK_SOAPGEN}
    COMMENT "Generating SOAP binding ${S_NAME}"
    VERBATIM)
  qk_mark_generated(${_parts} ${_client} ${_server})

  add_library(qk_soap_${ns} STATIC ${_parts} ${_client} ${_headers})
  target_include_directories(qk_soap_${ns} PUBLIC ${out})
  target_link_libraries(qk_soap_${ns} PUBLIC qk_soap_common)
  set_target_properties(qk_soap_${ns} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

  add_library(qk_soap_${ns}_server STATIC ${_server})
  target_link_libraries(qk_soap_${ns}_server PUBLIC qk_soap_${ns})
  set_target_properties(qk_soap_${ns}_server PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(NOT S_NO_STANDIN)
    # The stand-in server links every service's skeleton.
    set_property(GLOBAL APPEND PROPERTY QK_STANDIN_SERVER_LIBS qk_soap_${ns}_server)
  endif()
endfunction()
