# The versions of the three programs, written once: their version resources
# and their about texts take them from here.
set(QUAD_SETUP_VERSION 1.11.0.7)
set(QUAD_SETUP_VERSION_TEXT 1.11g)
set(QUAD_GAME_VERSION 1.1.0.0)
set(QUAD_GAME_VERSION_TEXT 1.1)

set(QUAD_VERSION_TEMPLATE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUAD_VERSION_HEADER_DIR ${CMAKE_BINARY_DIR}/generated/version)
configure_file(${QUAD_VERSION_TEMPLATE_DIR}/QuadVersion.h.in
               ${QUAD_VERSION_HEADER_DIR}/QuadVersion.h @ONLY)

# quad_version_resource(target VERSION v TEXT t PRODUCT p DESCRIPTION d FILENAME f)
# Gives a program its version resource.
function(quad_version_resource target)
  cmake_parse_arguments(V "" "VERSION;TEXT;PRODUCT;DESCRIPTION;FILENAME" "" ${ARGN})
  string(REPLACE "." "," VERSION_COMMAS ${V_VERSION})
  get_filename_component(INTERNAL_NAME ${V_FILENAME} NAME_WE)
  set(VERSION_TEXT ${V_TEXT})
  set(PRODUCT ${V_PRODUCT})
  set(DESCRIPTION ${V_DESCRIPTION})
  set(FILENAME ${V_FILENAME})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${QUAD_VERSION_TEMPLATE_DIR}/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
