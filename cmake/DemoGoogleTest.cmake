# Provides GTest::gtest_main for the tests: the installed GoogleTest where it
# fits this toolchain, else one built from its sources with this toolchain
# (needed for another C++ library, such as libc++, or another platform).
option(DEMO_GTEST_FROM_SOURCE "Build GoogleTest from DEMO_GTEST_SOURCE_DIR even if one is installed" OFF)
set(DEMO_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's source tree, built when no installed GoogleTest is used")

if(NOT DEMO_GTEST_FROM_SOURCE)
    find_package(GTest QUIET)
endif()

if(GTest_FOUND)
    return()
endif()

if(DEMO_GTEST_FROM_SOURCE OR CMAKE_DISABLE_FIND_PACKAGE_GTest)
    set(installed "no installed GoogleTest was looked for")
else()
    set(installed "no installed GoogleTest was found")
endif()

if(NOT EXISTS ${DEMO_GTEST_SOURCE_DIR}/CMakeLists.txt)
    demo_package(package gtest)
    message(FATAL_ERROR
        "The tests need GoogleTest, and ${installed}, nor were its sources found "
        "in DEMO_GTEST_SOURCE_DIR (${DEMO_GTEST_SOURCE_DIR}). Either install it "
        "(Debian: apt-get install ${package}), or configure with "
        "-DBUILD_TESTING=OFF to build just the programs.")
endif()

if(NOT DEMO_GTEST_FROM_SOURCE)
    message(STATUS "As ${installed}, building GoogleTest from ${DEMO_GTEST_SOURCE_DIR}")
endif()
# GoogleTest's own options, set before it reads them: no mocks, nothing installed
# with the programs, and with MSVC the same C runtime library as the tests.
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
set(gtest_force_shared_crt ON)
# It defines GTest::gtest_main itself. SYSTEM: its headers are not held to
# this project's warnings.
add_subdirectory(${DEMO_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
