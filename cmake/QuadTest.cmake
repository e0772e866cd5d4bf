# GoogleTest for both builds: the system package natively, built from source
# with the cross compiler for Windows.
if(WIN32)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(QUAD_GTEST_LIBS gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  set(QUAD_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

# quad_add_test(name SOURCES ... LIBS ... [TIMEOUT s])
# One ctest entry per executable: under Wine each process start costs a second.
function(quad_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${QUAD_GTEST_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# quad_add_fuzzer(name SOURCES ... LIBS ...): native clang builds with QUAD_FUZZ only;
# the target "fuzzers" builds them all.
if(QUAD_FUZZ AND NOT WIN32)
  add_custom_target(fuzzers)
endif()
function(quad_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(QUAD_FUZZ AND NOT WIN32)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name})
  endif()
endfunction()

# quad_add_seed_corpus(fuzzer SOURCES ... LIBS ...): in the fuzz build, a
# writer made of SOURCES puts sound inputs into corpus/<fuzzer>, so that
# every run of the fuzzer starts from the paths that succeed.
function(quad_add_seed_corpus fuzzer)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS" ${ARGN})
  if(QUAD_FUZZ AND NOT WIN32)
    set(writer seeds_${fuzzer})
    add_executable(${writer} ${S_SOURCES})
    target_link_libraries(${writer} PRIVATE ${S_LIBS} seed_corpus)
    set(seed_dir ${CMAKE_BINARY_DIR}/corpus/${fuzzer})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${writer}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir}
      COMMAND ${writer} ${seed_dir}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${writer})
    add_custom_target(${writer}_corpus DEPENDS ${stamp})
    add_dependencies(${fuzzer} ${writer}_corpus)
  endif()
endfunction()
