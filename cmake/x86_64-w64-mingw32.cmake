# Cross toolchain: 64-bit Windows programs, run under 64-bit Wine (see mingw-w64.cmake).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MORVANE_TARGET_TRIPLE x86_64-w64-mingw32)
set(MORVANE_WINE_ARCH x64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
