# Cross toolchain: 32-bit Windows programs, run under Wine (see mingw-w64.cmake).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MORVANE_TARGET_TRIPLE i686-w64-mingw32)
set(MORVANE_WINE_ARCH x86)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
