# clang++ with LLVM's C++ library, libc++ (the one macOS uses), instead of
# libstdc++ (Debian: clang and libc++-14-dev). Everything that is C++,
# GoogleTest included, must then be built with it.
# GoogleTest, when built from source, has C in its project languages too.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
