# 32-bit x86 Linux, built by a 64-bit system's g++ with -m32 (Debian:
# g++-multilib, and libgtest-dev:i386 for the tests). The programs run here
# natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
# GoogleTest, when built from source, has C in its project languages too.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
# CMake's compiler checks would fail without g++-multilib too, but not say why.
include(${CMAKE_CURRENT_LIST_DIR}/DemoToolchainCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DemoPackages.cmake)
demo_package(demo_multilib_package g++-m32)
demo_toolchain_check(${demo_multilib_package} g++ -m32)
# Where Debian keeps the 32-bit libraries, GoogleTest's among them.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
