# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads flavour: std::thread and std::mutex need it). Used by
# scripts/windows for the libraries and for the game alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ARDESSA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ARDESSA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ARDESSA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ARDESSA_MINGW}-windres)
set(CMAKE_AR ${ARDESSA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ARDESSA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
# The libraries' prefix (ARDESSA_WINDOWS_PREFIX) and the compiler's own
# folder are searched; the build machine's /usr never is.
set(CMAKE_FIND_ROOT_PATH /usr/${ARDESSA_MINGW} $ENV{ARDESSA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Programs built here run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
