# 64-bit Windows, cross-compiled with MinGW-w64 (Debian:
# g++-mingw-w64-x86-64-posix, whose thread model gives GoogleTest std::mutex)
# and run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/DemoPackages.cmake)
find_program(DEMO_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT DEMO_MINGW_CXX)
    demo_package(demo_mingw_package mingw-g++)
    message(FATAL_ERROR "Building for Windows needs MinGW-w64's x86_64-w64-mingw32-g++-posix "
                        "(Debian: apt-get install ${demo_mingw_package}).")
endif()
# GoogleTest, when built from source, has C in its project languages too.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${DEMO_MINGW_CXX})
# Linked statically, so a program needs none of MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Libraries and headers come from MinGW only; programs such as wine from here.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run the programs through wine, in a wine prefix of the build tree's
# own, so that no user's wine setup, nor its first start, shows in a test.
# WINEDEBUG=-all keeps wine's own messages off standard error; the DLL
# overrides stop wine from offering Mono and Gecko and from writing menu
# entries into HOME. Only the tests need wine.
find_program(DEMO_WINE wine)
find_program(DEMO_WINE64 wine64 PATHS /usr/lib/wine)
get_property(demo_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT demo_in_try_compile AND (NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
   AND NOT (DEMO_WINE AND DEMO_WINE64))
    demo_package(demo_wine_package wine)
    demo_package(demo_wine64_package wine64)
    message(FATAL_ERROR "The tests run the Windows programs under wine, which needs its "
                        "64-bit part (Debian: apt-get install ${demo_wine_package} ${demo_wine64_package}), or configure "
                        "with -DBUILD_TESTING=OFF to build just the programs.")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d ${DEMO_WINE})
