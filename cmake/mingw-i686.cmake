# Cross build of the 32-bit Windows library, the development server and the stand-in game
# library with Debian's mingw-w64 i686 toolchain (package g++-mingw-w64-i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZORV_MINGW_PREFIX i686-w64-mingw32)
# The win32 thread model: no libwinpthread to ship beside the library.
find_program(CMAKE_CXX_COMPILER NAMES ${ZORV_MINGW_PREFIX}-g++-win32 ${ZORV_MINGW_PREFIX}-g++
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${ZORV_MINGW_PREFIX}-gcc-win32 ${ZORV_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${ZORV_MINGW_PREFIX}-windres)
find_program(ZORV_MINGW_OBJDUMP NAMES ${ZORV_MINGW_PREFIX}-objdump)
set(CMAKE_OBJDUMP ${ZORV_MINGW_OBJDUMP} CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${ZORV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# There is no GoogleTest or benchmark library for this target: the native build checks this
# build and runs its programs under Wine (tests/windows).
set(ZORV_BUILD_TESTS OFF CACHE BOOL "Build the tests")
set(ZORV_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks")
