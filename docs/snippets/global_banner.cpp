// A banner made before main, in a file other than banner.cpp: the count it
// adds to already holds 0, whichever file's objects are built first.
#include "banner.h"

#include <iostream>

namespace {

const Banner early("Go");

} // namespace

int main()
{
    std::cout << "main starts; the count is " << Banner::getObjectCount() << std::endl;
    std::cout << "I love " << early.getLanguage() << std::endl;
}
