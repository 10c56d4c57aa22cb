# The Windows build (DOZEMARK_WINDOWS): this source tree configured again
# with the mingw-w64 toolchain into <build>/windows, built as part of this
# build. Its programs land in <build>/windows/bin; tests/windows runs them
# under Wine.
include(ExternalProject)

set(DOZEMARK_WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)
set(windows_args
  -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
  -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
  -DDOZEMARK_WERROR=${DOZEMARK_WERROR})
foreach(launcher CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER)
  if(${launcher})
    list(APPEND windows_args -D${launcher}=${${launcher}})
  endif()
endforeach()

# Built every time: its own build tool finds what changed. Its output is
# shown when it fails.
ExternalProject_Add(dozemark_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${DOZEMARK_WINDOWS_BINARY_DIR}
  CMAKE_ARGS ${windows_args}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON)
