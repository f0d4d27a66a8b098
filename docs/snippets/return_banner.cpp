// Returns a banner by value from a function that makes it.
#include "banner.h"

#include <iostream>

namespace {

Banner makeBanner()
{
    return Banner("Go");
}

} // namespace

int main()
{
    const Banner banner = makeBanner();
    std::cout << "I love " << banner.getLanguage() << std::endl;
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
}
