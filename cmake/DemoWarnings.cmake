# The warnings every C++ target is built with, each with its reason: the
# programs' build and the exercises' build both include this, so that the
# two cannot drift apart.
# DEMO_WARNINGS_ERROR_FLAG is the option that makes them errors.
if(MSVC)
    set(DEMO_WARNING_FLAGS /W4)
    set(DEMO_WARNINGS_ERROR_FLAG /WX)
else()
    set(DEMO_WARNINGS_ERROR_FLAG -Werror)
    set(DEMO_WARNING_FLAGS
        -Wall -Wextra           # the commonly agreed set
        -Wpedantic              # stay within ISO C++, no extensions
        -Wshadow                # a local that hides a member reads the wrong one
        -Wconversion            # silent narrowing loses amounts
        -Wsign-conversion       # ... and turns counts negative
        -Wnon-virtual-dtor      # deleting through a base without a virtual destructor is undefined behaviour
        -Wold-style-cast        # a cast should say which kind it is
        -Woverloaded-virtual)   # an overload that hides a virtual is almost always a typo
endif()
