# A program built for any configuration but Debug ships stripped: its debug
# information goes into <program>.debug beside it, which the program names
# (in its .gnu_debuglink section) so that a debugger finds it there. Nothing
# packs the .debug file.
function(dozemark_split_debug_info target)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "No objcopy for ${CMAKE_CXX_COMPILER}: the program's debug information cannot be split off")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    VERBATIM
  )
endfunction()
