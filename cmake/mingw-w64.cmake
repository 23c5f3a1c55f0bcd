# What both cross toolchains share: Windows programs built with MinGW-w64 for
# MORVANE_TARGET_TRIPLE (the -posix thread model, so std::thread and friends
# work) and run under Wine of MORVANE_WINE_ARCH (x86 or x64). Included by
# i686-w64-mingw32.cmake and x86_64-w64-mingw32.cmake.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER   ${MORVANE_TARGET_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MORVANE_TARGET_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${MORVANE_TARGET_TRIPLE}-windres)
set(CMAKE_AR           ${MORVANE_TARGET_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       ${MORVANE_TARGET_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${MORVANE_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest (and try_run) start the Windows programs through Wine, in the
# project's own prefix of that architecture inside the build folder; see
# tools/wine-run.
get_filename_component(_morvane_tools "${CMAKE_CURRENT_LIST_DIR}/../tools" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "/bin/bash;${_morvane_tools}/wine-run;--arch;${MORVANE_WINE_ARCH};--build-dir;${CMAKE_BINARY_DIR}")
