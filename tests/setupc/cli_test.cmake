# Runs the setupc program: a good description, single-file mode, a bad line
# and a bad option. Usage: cmake -DSETUPC=path -DWORK=dir -P cli_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/a.txt "Inhalt")
file(WRITE ${WORK}/good.txt "setup\n title = \${name}\nfile\n source = a.txt\n target = {app}\\a.txt\n")
file(WRITE ${WORK}/bad.txt "setup\n title = T\n\nfile\n source = a.txt\n tagret = x\n")

function(run expect_rc expect_text)
  execute_process(COMMAND ${SETUPC} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
  if(NOT rc EQUAL expect_rc OR NOT "${out}${err}" MATCHES "${expect_text}")
    message(FATAL_ERROR "setupc ${ARGN}: exit code ${rc}, said:\n${out}${err}")
  endif()
endfunction()

run(0 "1 files, 6 bytes to install" -o out -D name=Probe good.txt)
if(NOT EXISTS ${WORK}/out/SETUP.0 OR NOT EXISTS ${WORK}/out/SETUP.1)
  message(FATAL_ERROR "no SETUP.0 and SETUP.1")
endif()
run(0 "/SL one.bin 0 [0-9]+" -o out --single one.bin -D name=Probe good.txt)
run(1 "bad.txt:6: unknown key 'tagret' in a 'file' block" -o out bad.txt)
run(1 "good.txt:2: undefined variable 'name'" -o out good.txt)
run(2 "unknown option --slices" --slices 5 good.txt)
run(2 "-s wants a number of bytes" -s 1.44M good.txt)
