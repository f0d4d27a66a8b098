#include "banner.h"

#include <atomic>
#include <cstdint>
#include <iostream>
#include <utility>

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    // Read, then written only where no other thread wrote in between:
    // compare_exchange_weak puts what it found in seen, and the loop tries
    // again from there.
    for (std::int32_t seen = objectCount.load();
         !objectCount.compare_exchange_weak(seen, seen + 1);) { }
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    for (std::int32_t seen = objectCount.load();
         !objectCount.compare_exchange_weak(seen, seen + 1);) { }
}

Banner::~Banner()
{
    std::cout << "Banner's Destructor" << std::endl;
}

const std::string& Banner::getLanguage() const
{
    return language;
}

std::int32_t Banner::getObjectCount()
{
    return objectCount.load(std::memory_order_relaxed);
}
