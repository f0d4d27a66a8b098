# clang++ with LLVM's C++ library, libc++ (the one macOS uses), instead of
# libstdc++ (Debian: clang and libc++-14-dev). Everything that is C++,
# GoogleTest included, must then be built with it.
# GoogleTest, when built from source, has C in its project languages too.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
# Without libc++'s headers CMake's compiler checks pass, and the first source
# fails later with "'iostream' file not found".
include(${CMAKE_CURRENT_LIST_DIR}/DemoToolchainCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DemoPackages.cmake)
demo_package(demo_clang_package clang++)
demo_package(demo_libcxx_package libc++)
demo_package(demo_libcxxabi_package libc++abi)
demo_toolchain_check("${demo_clang_package} ${demo_libcxx_package} ${demo_libcxxabi_package}"
                     clang++ -stdlib=libc++)
