# Cross build for 32-bit Windows with mingw-w64 (Debian's
# g++-mingw-w64-i686). Produces kzcss.dll and Windows test programs that run
# under Wine:
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(KZCSS_MINGW_TRIPLE i686-w64-mingw32)
# The posix thread model: its libstdc++ has std::thread and std::mutex, which
# the win32 model of GCC 12 lacks. winpthread is linked statically below.
find_program(CMAKE_C_COMPILER NAMES ${KZCSS_MINGW_TRIPLE}-gcc-posix
             ${KZCSS_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${KZCSS_MINGW_TRIPLE}-g++-posix
             ${KZCSS_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KZCSS_MINGW_TRIPLE}-windres)

# Floating point in SSE2 registers, rounded to double after every operation
# as on 64-bit builds. The x87 default keeps 80-bit intermediates, so a
# length converted to twips could come out one twip different from the
# native build (25.4mm gave 1439 instead of 1440).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

set(CMAKE_FIND_ROOT_PATH /usr/${KZCSS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program and library carries its own copy of the compiler's run time,
# so nothing needs libgcc, libstdc++ or winpthread DLLs at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest runs the cross-built programs through Wine, in a prefix of the
# build directory's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
