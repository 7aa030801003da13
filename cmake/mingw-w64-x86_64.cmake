# Cross build for 64-bit Windows with Debian's mingw-w64 compilers:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DORIFEXA_CROSS_PREFIX="$(scripts/cross-stack --prefix)"
# ORIFEXA_CROSS_PREFIX is the static library stack scripts/cross-stack builds; its pkg-config
# files are the only ones found, so nothing of the build machine's own libraries leaks in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ORIFEXA_CROSS_TRIPLE x86_64-w64-mingw32)

# The posix thread model: std::mutex and std::thread, which GoogleTest needs, exist only there.
set(CMAKE_C_COMPILER ${ORIFEXA_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORIFEXA_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORIFEXA_CROSS_TRIPLE}-windres)

if(NOT ORIFEXA_CROSS_PREFIX AND DEFINED ENV{ORIFEXA_CROSS_PREFIX})
  set(ORIFEXA_CROSS_PREFIX "$ENV{ORIFEXA_CROSS_PREFIX}")
endif()
# try_compile projects load this file again; they must see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORIFEXA_CROSS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ORIFEXA_CROSS_TRIPLE} ${ORIFEXA_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(ORIFEXA_CROSS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${ORIFEXA_CROSS_PREFIX}/lib/pkgconfig:/usr/${ORIFEXA_CROSS_TRIPLE}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Test programs run under Wine.
find_program(ORIFEXA_WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ORIFEXA_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORIFEXA_WINE64})
endif()
