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

# quad_manifest(target NAME n VERSION v DESCRIPTION d [LEVEL level])
# Gives a program its application manifest: the Windows versions it
# supports, and with LEVEL the rights it asks for. Without LEVEL there is no
# trustInfo: the program runs with the caller's rights and keeps Windows'
# file virtualisation, which any stated level switches off.
function(quad_manifest target)
  cmake_parse_arguments(M "" "NAME;VERSION;DESCRIPTION;LEVEL" "" ${ARGN})
  set(MANIFEST_NAME ${M_NAME})
  set(MANIFEST_VERSION ${M_VERSION})
  set(MANIFEST_DESCRIPTION ${M_DESCRIPTION})
  set(MANIFEST_TRUST "")
  if(M_LEVEL)
    set(MANIFEST_TRUST "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level=\"${M_LEVEL}\" uiAccess=\"false\"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
")
  endif()
  set(MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${QUAD_VERSION_TEMPLATE_DIR}/manifest.xml.in ${MANIFEST_FILE} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  configure_file(${QUAD_VERSION_TEMPLATE_DIR}/manifest.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${MANIFEST_FILE})
  target_sources(${target} PRIVATE ${rc})
endfunction()
