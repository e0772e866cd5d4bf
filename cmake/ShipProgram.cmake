# quad_ship_program(target): the program is stripped as it ships; its debug
# data stays beside it in the build folder as <program>.debug, which a
# debugger finds through the program's debug link.
function(quad_ship_program target)
  set(program $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${program}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${program}.debug ${program}
    VERBATIM)
endfunction()
