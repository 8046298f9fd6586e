# Cross-building for 64-bit Windows with Debian's MinGW-w64 (POSIX threads,
# so that std::thread and std::mutex work). The C and C++ runtimes and
# winpthread are linked statically: the programs need no DLL beyond those
# of Windows itself. Programs built here run under Wine as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAMLO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRAMLO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAMLO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TRAMLO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRAMLO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TRAMLO_WINE NAMES wine wine64)
if(TRAMLO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRAMLO_WINE})
endif()
