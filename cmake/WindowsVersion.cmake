# The Windows program's version, the project's: its version resource
# (VERSIONINFO in the resource script RC reads DOZEMARK_VERSION and its two
# numbers) and the image version in its header.
function(dozemark_windows_version target rc)
  # 1.02 is major 1, minor 2: the numbers without their leading zeros.
  math(EXPR major "${PROJECT_VERSION_MAJOR}")
  math(EXPR minor "${PROJECT_VERSION_MINOR}")
  set_property(SOURCE ${rc} APPEND PROPERTY COMPILE_DEFINITIONS
    DOZEMARK_VERSION=${PROJECT_VERSION} DOZEMARK_VERSION_MAJOR=${major} DOZEMARK_VERSION_MINOR=${minor})
  # CMake writes the image version from the target's VERSION, 0.0 without
  # one; but on a Linux host VERSION also renames the program, to
  # dozemark.exe-1.2. Among the libraries, these options come after CMake's
  # and win.
  target_link_libraries(${target} PRIVATE -Wl,--major-image-version,${major},--minor-image-version,${minor})
endfunction()
