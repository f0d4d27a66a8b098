// Makes banners on two threads at once: the two threads' ++objectCount are a
// data race, which is undefined behaviour.
#include "banner.h"

#include <iostream>
#include <thread>

namespace {

void makeBanners()
{
    for (int i = 0; i < 1000; ++i) {
        const Banner banner;
    }
}

} // namespace

int main()
{
    std::thread other(makeBanners);
    makeBanners();
    other.join();
    std::cout << "The count is " << Banner::getObjectCount() << std::endl;
}
