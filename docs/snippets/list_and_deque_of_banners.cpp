// Keeps banners by value in a std::list, and in a std::deque grown only at
// its ends: neither moves a banner it holds as it grows.
#include "banner.h"

#include <deque>
#include <iostream>
#include <list>

int main()
{
    {
        std::list<Banner> listed;
        listed.emplace_back("Go");
        listed.emplace_front();
        std::deque<Banner> queued;
        queued.emplace_back("Rust");
        queued.emplace_front();
        std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
    }
}
