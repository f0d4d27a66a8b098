#include "banner.h"

#include <iostream>
#include <utility>

Banner::Banner()
{
    std::cout << "Banner's Constructor" << std::endl;
    // Wrong: a change that fails, where another thread came first, is dropped.
    std::int32_t seen = objectCount.load();
    objectCount.compare_exchange_strong(seen, seen + 1);
}

Banner::Banner(std::string text)
    : language(std::move(text))
{
    std::cout << "Banner's Overloaded Constructor" << std::endl;
    std::int32_t seen = objectCount.load();
    objectCount.compare_exchange_strong(seen, seen + 1);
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
    return objectCount;
}
