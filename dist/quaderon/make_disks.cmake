# Compiles the distribution onto two disks: "disk 1" gets setup.exe, SETUP.0
# and SETUP.1, "disk 2" gets SETUP.2; and into one file, QuaderonSetup.exe.
# The slice size is half of the file data,
# measured by a first run with one large slice, so the data always spans
# exactly two disks whatever the programs weigh.
# Usage: cmake -DSETUPC=... -DDESCRIPTION=... -DOUT=... -DSETUP_EXE=...
#              -DDEFINES="bin=DIR;generated=DIR" -P make_disks.cmake
set(disk1 "${OUT}/disk 1")
set(disk2 "${OUT}/disk 2")
set(probe "${OUT}/probe")
set(slice_header 12)
# Room for a record marker that does not fit at a slice's end.
set(marker_room 8)
set(one_disk 2000000000)

set(define_args)
foreach(d IN LISTS DEFINES)
  list(APPEND define_args -D "${d}")
endforeach()

function(compile out_dir slice_size)
  file(MAKE_DIRECTORY "${out_dir}")
  execute_process(COMMAND "${SETUPC}" -q -s ${slice_size} -o "${out_dir}" ${define_args} "${DESCRIPTION}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "setupc failed on ${DESCRIPTION}")
  endif()
endfunction()

compile("${probe}" ${one_disk})
file(SIZE "${probe}/SETUP.1" whole)
math(EXPR slice "${slice_header} + (${whole} - ${slice_header} + 1) / 2 + ${marker_room}")
file(REMOVE_RECURSE "${probe}" "${disk2}")

compile("${disk1}" ${slice})
if(NOT EXISTS "${disk1}/SETUP.2" OR EXISTS "${disk1}/SETUP.3")
  message(FATAL_ERROR "the distribution does not fill exactly two slices")
endif()
file(MAKE_DIRECTORY "${disk2}")
file(RENAME "${disk1}/SETUP.2" "${disk2}/SETUP.2")
file(COPY_FILE "${SETUP_EXE}" "${disk1}/setup.exe")

# The one file to download: setup with the setup data and all file data
# appended, and the trailer by which it finds them.
execute_process(COMMAND "${SETUPC}" -q --single QuaderonSetup.exe --prefix "${SETUP_EXE}" --trailer
                        -o "${OUT}" ${define_args} "${DESCRIPTION}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "setupc failed on ${DESCRIPTION} (the single file)")
endif()
