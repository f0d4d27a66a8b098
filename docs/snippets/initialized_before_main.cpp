// main, built with banner_in_unused_file.cpp, of which it uses nothing: the
// banner there is built before main all the same.
#include "banner.h"

#include <iostream>

int main()
{
    std::cout << "main starts; the count is " << Banner::getObjectCount() << std::endl;
}
