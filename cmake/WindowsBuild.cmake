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
  BUILD_BYPRODUCTS ${DOZEMARK_WINDOWS_BINARY_DIR}/bin/dozemark.exe
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON)

# What people download, in <build>/dist: the zip and the installer of the
# program just built. Packed at every build, as the program is built: the
# signing (packaging/sign.sh) follows the build's environment, which no
# file records. build-installer.sh runs makensis.
find_program(DOZEMARK_MAKENSIS makensis REQUIRED)
set(DOZEMARK_PACKAGES_DIR ${CMAKE_BINARY_DIR}/dist)
set(DOZEMARK_SETUP ${DOZEMARK_PACKAGES_DIR}/dozemark-${PROJECT_VERSION}-setup.exe)
add_custom_target(dozemark_windows_packages ALL
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/build-zip.sh ${DOZEMARK_WINDOWS_BINARY_DIR}/bin ${DOZEMARK_PACKAGES_DIR}
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/build-installer.sh ${DOZEMARK_WINDOWS_BINARY_DIR}/bin ${DOZEMARK_PACKAGES_DIR}
  BYPRODUCTS ${DOZEMARK_PACKAGES_DIR}/dozemark-${PROJECT_VERSION}-windows-x64.zip ${DOZEMARK_SETUP}
  DEPENDS dozemark_windows
  VERBATIM)
